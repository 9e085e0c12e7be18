#include "import/xls_sheet.h"

#include "import/fixture_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Each workbook read whole, as the import windows show it.
TEST(XlsSheet, CellTextsOfTheFixtures)
{
    struct Case {
        const char* file;
        QList<QStringList> rows;
    };
    const QList<Case> cases = {
        {"cells.xls",
         {{"Merged header", "", "", "Заголовок"},
          {"Text", "Число", "Дробь", "Дата"},
          {"Молоко 1 л", "42", "12.5", "15.03.2024"},
          {"  padded  ", "-7", "-3.25", "15.03.2024 14:30:05"},
          {"12,50", "1234567", "0.3", "08:05:00"},
          {"", "", "", ""},
          {"Last", "0", "1e+20", "end"}}},
        {"delivery_note_percent.xls",
         {{"Накладная №", "", "ПН-0042", "", "", ""},
          {"Дата", "", "15.03.2024", "", "", ""},
          {"Поставщик", "", "%", "", "", ""},
          {"Основание", "", "Договор 7", "", "", ""},
          {"", "", "", "", "", ""},
          {"№", "Штрих-код", "Артикул", "Наименование", "Кол-во", "Цена"},
          {"1", "4820000000011", "M-1", "Молоко 1 л", "10", "31.5"},
          {"2", "", "K-05", "Кефир 0,5 л", "12", "26,00"},
          {"", "", "", "", "", ""},
          {"3", "4820000000066", "", "Сметана 20%", "4", "55"},
          {"", "", "", "Итого", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SheetTexts sheet = readXlsSheet(importFixture(QString::fromLatin1(c.file)));
        EXPECT_EQ(sheet.rows, c.rows);
    }
}

TEST(XlsSheet, FractionsTakeTheGivenDecimalSeparator)
{
    const SheetTexts sheet = readXlsSheet(importFixture(QStringLiteral("cells.xls")), QStringLiteral(","));
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("12,5"));
    EXPECT_EQ(sheet.text(3, 2), QStringLiteral("-3,25"));
    // Text cells are never touched, whole numbers have no separator.
    EXPECT_EQ(sheet.text(4, 0), QStringLiteral("12,50"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("42"));
    EXPECT_EQ(sheet.text(99, 0), QString());
}

TEST(XlsSheet, NumberTexts)
{
    const QList<QPair<double, const char*>> cases = {
        {3, "3"}, {-0.5, "-0.5"}, {1234567890123.0, "1234567890123"}, {2.0 / 3.0, "0.666666666666667"},
        {1e15, "1e+15"}, {0.1 + 0.2, "0.3"}, {-1e-7, "-1e-07"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(sheetNumberText(value, QStringLiteral(".")), QLatin1String(text)) << value;
}

TEST(XlsSheet, AFileThatIsNoWorkbookIsRefusedNamingIt)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("prices.xls"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("name;price\nmilk;30\n");
    }
    for (const QString& path : {text, dir.filePath(QStringLiteral("missing.xls"))}) {
        try {
            readXlsSheet(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const SheetReadError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_FALSE(e.reason().isEmpty());
            EXPECT_EQ(e.message(), path == text ? Msg::SpreadsheetNotReadableXls : Msg::SpreadsheetNotRead);
        }
    }
}

// A damaged workbook is refused as no readable .xls, the message the user reads, whatever its
// reading does: the reader runs apart from the program, which goes on. The damage is made to a
// workbook written by a spreadsheet program's library; the reader's own failures are those of
// a stand-in that crashes (as a reader of a malformed file may), or answers nonsense or a sheet
// larger than its answer.
TEST(XlsSheet, DamagedWorkbooksAreRefusedAndTheProgramGoesOn)
{
    QTemporaryDir dir;
    QFile fixture(importFixture(QStringLiteral("cells.xls")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray whole = fixture.readAll();
    QByteArray noDirectory = whole;
    noDirectory.replace(512, 512, QByteArray(512, char(0xFF)));
    const QString crashing = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orv_xls_crash_reader"));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reader;
    };
    const QList<Case> cases = {
        {"cut_to_a_tenth.xls", whole.left(whole.size() / 10), {}},
        {"cut_in_half.xls", whole.left(whole.size() / 2), {}},
        {"last_sector_missing.xls", whole.left(whole.size() - 512), {}},
        {"no_directory.xls", noDirectory, {}},
        {"fault.xls", whole, crashing},
        {"nonsense.xls", whole, crashing},
        {"short.xls", whole, crashing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            readXlsSheet(path, QStringLiteral("."), c.reader);
            ADD_FAILURE() << "read";
        } catch (const SheetReadError& e) {
            EXPECT_EQ(e.message(), Msg::SpreadsheetNotReadableXls);
            EXPECT_EQ(e.path(), path);
            EXPECT_FALSE(e.reason().contains(QStringLiteral("FreeXL"))) << e.reason().toStdString();
        }
    }
    // And the next workbook reads as before.
    EXPECT_EQ(readXlsSheet(importFixture(QStringLiteral("cells.xls"))).text(2, 1), QStringLiteral("42"));
}

} // namespace
} // namespace orv::test
