#pragma once
#include "reports/gui/report_viewer.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace orv::test {

// The walks that print from the program's windows: what the program said, and a PDF copy of the
// viewer's report read back as words.
class PrintedWalkTest : public ShellTest {
protected:
    // The main window loaded and shown at the size the pictures share.
    static void open(MainWindow& w)
    {
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
        w.show();
        w.resize(1500, 950);
    }
    template <class Run>
    static std::string said(const Run& run)
    {
        QStringList out;
        for (const MessageRequest& m : run.host.messages)
            out << QString::number(m.number) + QLatin1Char(' ') + m.text;
        return out.join(QLatin1Char('|')).toStdString();
    }
    // The words of a PDF of the viewer's report; with ORV_WALK_SHOTS set, its first page too.
    QString pdfWords(ReportViewer& viewer, const QString& name)
    {
        const QString pdf = QDir(m_dir.path()).filePath(name + QStringLiteral(".pdf"));
        viewer.savePdf(pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!shots.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                               QStringLiteral("-l"), QStringLiteral("1"), pdf,
                               shots + (engine() == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) + name});
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }
};

} // namespace orv::test
