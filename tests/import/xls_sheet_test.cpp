#include "import/xls_sheet.h"

#include "import/fixture_files.h"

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
        }
    }
}

} // namespace
} // namespace orv::test
