#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/error.h"
#include "platform/report/display_list.h"
#include "reports/report_export.h"

namespace orv::test {
namespace {

report::DisplayItem exportText(double left, double top, const QString& text)
{
    report::DisplayItem item;
    item.rect = QRectF(left, top, 2000, 250);
    item.text = text;
    return item;
}

// Two pages with a title, a heading and a row whose texts were drawn right to left, a line
// between them, and texts that need quoting or escaping.
report::ReportDocument exportSample()
{
    report::ReportDocument doc;
    report::ReportPage first;
    first.items << exportText(0, 100, QStringLiteral("Price List"));
    report::DisplayItem line;
    line.kind = report::ItemKind::Line;
    line.rect = QRectF(0, 400, 5000, 0);
    first.items << line << exportText(3000, 500, QStringLiteral("Price")) << exportText(0, 500, QStringLiteral("Name"))
                << exportText(3000, 800, QStringLiteral("12.50")) << exportText(0, 800, QString::fromUtf8("Молоко; fresh"))
                << exportText(0, 1100, QString());
    report::ReportPage second;
    second.items << exportText(0, 100, QStringLiteral("Say \"hi\"")) << exportText(3000, 100, QStringLiteral("{x}\\y"));
    doc.pages << first << second;
    return doc;
}

QByteArray reference(const char* name)
{
    QFile f(QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../reports/references/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(ReportExport, TextAndRtfOfTheSampleAreTheCheckedInFiles)
{
    EXPECT_EQ(reportToCsv(exportSample()), reference("export_sample.csv"));
    EXPECT_EQ(reportToRtf(exportSample()), reference("export_sample.rtf"));
    EXPECT_EQ(reportToCsv(report::ReportDocument{}), QByteArray("\xEF\xBB\xBF"));
}

TEST(ReportExport, FileNamesFromCaptionsAreSafeAndNew)
{
    struct Case {
        const char* caption;
        QString name;
    };
    for (const Case& c : std::vector<Case>{{"Price List", "Price List"},
                                           {"Sales 01/02: A*B?", "Sales 01_02_ A_B_"},
                                           {"..\\..\\etc\\passwd", "_.._etc_passwd"},
                                           {"Tab\there\x01", "Tabhere"},
                                           {"", "report"},
                                           {"  ...  ", "report"}})
        EXPECT_EQ(exportFileName(QString::fromLatin1(c.caption)), c.name) << c.caption;

    QTemporaryDir dir;
    const QDateTime at(QDate(2026, 5, 4), QTime(0, 1, 5));
    const QString first = timedExportPath(dir.path(), QStringLiteral("Price List"), at, QStringLiteral(".tiff"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Price List00065.tiff"));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(dir.path()).absolutePath());
    writeExportFile(first, "one");
    const QString second = timedExportPath(dir.path(), QStringLiteral("Price List"), at, QStringLiteral(".tiff"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Price List00065_2.tiff")) << "a second export in the same second";
    EXPECT_THROW(writeExportFile(dir.filePath(QStringLiteral("no/such/folder/x.csv")), "x"), Error);
}

} // namespace
} // namespace orv::test
