#pragma once
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "db/connection.h"
#include "reports/gui/report_viewer.h"

namespace orv::test {

// The words a PDF copy of the viewer's report reads as (poppler's text, blanks folded); with
// ORV_WALK_SHOTS set, pictures of its first `pages` pages go there too, named after the engine.
inline QString viewerPdfWords(ReportViewer& viewer, const QString& folder, const QString& name, Engine engine, int pages = 1)
{
    const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    viewer.savePdf(pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (!shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages), pdf,
                                                       shots + (engine == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) + name});
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

} // namespace orv::test
