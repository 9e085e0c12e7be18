#include "common/sheets/xlsx_writer.h"

#include "db/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <zip.h>

namespace orv::test {
namespace {

QByteArray sheetTestMember(const QString& path, const char* name)
{
    int status = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &status);
    if (!archive)
        return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
            out.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(archive);
    return out;
}

// Texts and numbers come back in their cells, the first cell of a merged range keeps its
// text, the empty and Null cells stay empty, the heading rows stay in view, the sheet's name
// loses what a sheet name may not hold and the workbook carries its title and fixed time.
TEST(XlsxSheet, CellsMergesAndPropertiesReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    const QList<QList<QVariant>> rows{{QStringLiteral("East"), QVariant(), QString::fromUtf8("Молоко")},
                                      {QStringLiteral("0012"), 12.5, 3, QString()},
                                      {QVariant::fromValue(nullptr), QStringLiteral("a \"b\" <c>")}};
    const QList<SheetMerge> merges{{0, 0, 0, 1}};
    writeXlsxSheet(path, QStringLiteral("Rests: East/West [1]"), rows, merges, 1,
                   {QStringLiteral("Rests"), QDateTime(QDate(2026, 5, 4), QTime(10, 0), QTimeZone::utc())});
    const SheetContents read = readXlsxSheet(path);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows.at(0), (QStringList{QStringLiteral("East"), QString(), QString::fromUtf8("Молоко")}));
    EXPECT_EQ(read.rows.at(1), (QStringList{QStringLiteral("0012"), QStringLiteral("12.5"), QStringLiteral("3")}));
    EXPECT_EQ(read.rows.at(2), (QStringList{QString(), QStringLiteral("a \"b\" <c>")}));
    EXPECT_EQ(read.merges, merges);

    EXPECT_TRUE(sheetTestMember(path, "xl/workbook.xml").contains("name=\"Rests_ East_West _1_\""));
    EXPECT_TRUE(sheetTestMember(path, "xl/worksheets/sheet1.xml").contains("state=\"frozen\""));
    const QByteArray core = sheetTestMember(path, "docProps/core.xml");
    EXPECT_TRUE(core.contains("<dc:title>Rests</dc:title>")) << core.toStdString();
    EXPECT_TRUE(core.contains("2026-05-04T10:00:00Z")) << core.toStdString();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));

    EXPECT_THROW(writeXlsxSheet(dir.filePath(QStringLiteral("no/such/folder/x.xlsx")), QString(), rows, {}), Error);
    EXPECT_THROW(readXlsxSheet(dir.filePath(QStringLiteral("none.xlsx"))), Error);
}

} // namespace
} // namespace orv::test
