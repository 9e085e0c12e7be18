/*
 * Checks the text functions behind grid cells and the filter bar, and the fixed value lists,
 * without opening a window or a database. The longer tests are tables of input and expected
 * output, walked by a loop that prints the failing case. Numbers are tried under both comma and
 * point as the system separator, which is passed as an argument and not taken from the machine.
 */
#include "ui/cell_input.h"
#include "ui/grid_filter.h"
#include "ui/value_lists.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Typing into a number cell, keystroke by keystroke, under either system separator.
TEST(CellInput, NumberCellTextUnderBothSeparators)
{
    const struct {
        const char* system;
        const char* typed;
        // The text held before this keystroke, to which the cell can go back: "a12" after "12"
        // shows "12", but "abc" after "ab" stays, since "ab" was no number either.
        const char* last;
        const char* shown;
    } cases[] = {
        {",", "1.5", "1", "1,5"},
        {".", "1,5", "1", "1.5"},
        {",", "1.2.3", "1.2", "1,2.3"},      // only the first separator is replaced
        {".", "1,2,3", "1,2", "1.2,3"},
        {",", "-", "", "-"},                  // the start of a number is left alone
        {",", ",", "", ","},
        {".", "+", "", "+"},
        {".", "", "5", ""},
        {".", "12kg", "12k", "12kg"},         // letters after a number stay
        {".", "a12", "12", "12"},             // no number any more: back to the last accepted number
        {".", "abc", "ab", "abc"},            // never a number: left as typed, for the cell to refuse
        {",", "x", "", "x"},
        {",", "x7", "x", "x7"},
        {",", ",5", "", ",5"},
        {".", ".5", "", ".5"},
        {",", ".5", "", ",5"},
        {".", "-2,75", "-2", "-2.75"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(correctNumberText(QString::fromUtf8(c.typed), QString::fromUtf8(c.last), QString::fromUtf8(c.system)),
                  QString::fromUtf8(c.shown))
            << c.system << " " << c.typed;
}

TEST(CellInput, NumberTypedWithEitherSeparator)
{
    // A number is read from the start of the text up to the first character that does not fit: "3
    // kg" gives 3, "1.2.3" gives 1.2. Text with no number at its start gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},       {"   ", 0},    {"abc", 0},    {"12,50", 12.5}, {"12.50", 12.5},
                 {"3 kg", 3},   {"1.2.3", 1.2}, {"-1,5", -1.5}, {",5", 0.5},     {"7", 7}};
    // The expected value is the same under both separators: "12,50" is 12.5 even where the system
    // uses a point.
    for (const char* system : {",", "."})
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(numberTypedWithEitherSeparator(QString::fromUtf8(c.text), QString::fromLatin1(system)), c.value)
                << system << " " << c.text;
}

TEST(CellInput, LineBreaksLeaveTextCellsAndALoneLineFeedStays)
{
    // A carriage return and line feed go as a pair with nothing put in their place, so "Milk" and
    // "1 l" run together. Either character alone stays.
    EXPECT_EQ(withoutLineBreaks(QStringLiteral("Milk\r\n1 l\r\n")), QStringLiteral("Milk1 l"));
    EXPECT_EQ(withoutLineBreaks(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
    EXPECT_EQ(withoutLineBreaks(QStringLiteral("a\rb")), QStringLiteral("a\rb"));
}

TEST(GridFilter, FilterBarTextsPerColumnKind)
{
    using K = GridFilterKind;
    // Clauses are bracketed and joined with AND. A text without a wildcard is wrapped in asterisks
    // to match anywhere, and an apostrophe inside it is doubled so that the quoted literal does
    // not end early.
    const struct {
        const char* what;
        QList<FilterBarText> columns;
        const char* filter;
    } cases[] = {
        {"text contains, integer leading number",
         {{QStringLiteral("name_point"), K::Text, QStringLiteral("ab")}, {QStringLiteral("point_number"), K::Integer, QStringLiteral("5")}},
         "(name_point LIKE '*ab*') AND (point_number = 5)"},
        {"a wildcard is used as typed", {{QStringLiteral("name_point"), K::Text, QStringLiteral("a*")}}, "(name_point LIKE 'a*')"},
        {"an apostrophe matches itself", {{QStringLiteral("name"), K::Text, QStringLiteral("O'Neil")}}, "(name LIKE '*O''Neil*')"},
        {"no way out of the quotes", {{QStringLiteral("name"), K::Text, QStringLiteral("x') OR (1=1")}}, "(name LIKE '*x'') OR (1=1*')"},
        {"digits then letters", {{QStringLiteral("kol"), K::Integer, QStringLiteral("12ab")}}, "(kol = 12)"},
        {"no number reads 0", {{QStringLiteral("kol"), K::Integer, QStringLiteral("ab")}}, "(kol = 0)"},
        {"true word", {{QStringLiteral("closed"), K::Flag, QStringLiteral("yes")}}, "(closed = 1)"},
        {"false word", {{QStringLiteral("closed"), K::Flag, QStringLiteral("No")}}, "(closed = 0)"},
        {"both words: false wins", {{QStringLiteral("closed"), K::Flag, QStringLiteral("Yes No")}}, "(closed = 0)"},
        {"a number in a flag column", {{QStringLiteral("closed"), K::Flag, QStringLiteral("1")}}, "(closed = 1)"},
        {"dates and decimals add nothing",
         {{QStringLiteral("date_utv"), K::None, QStringLiteral("2024")}, {QStringLiteral("summa"), K::None, QStringLiteral("5")}},
         ""},
        {"blank texts and unbound columns add nothing",
         {{QStringLiteral("name"), K::Text, QStringLiteral("  ")}, {QString(), K::Text, QStringLiteral("a")}},
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterOfTexts(c.columns), QString::fromUtf8(c.filter)) << c.what;
}

TEST(ValueLists, DocumentAndGoodsTypes)
{
    const QList<ValueItem> types = documentTypeItems();
    // An assertion, since at() below must not go past the end of a shorter list.
    ASSERT_EQ(types.size(), 24);
    EXPECT_EQ(types.at(0).displayValue, QStringLiteral("SI"));
    EXPECT_EQ(types.at(23).displayValue, QStringLiteral("SI (Return to Vendor)"));
    // Positions serve as type codes: 11 to 13 have no name but keep their places, so the codes
    // after them do not shift.
    for (int code : {11, 12, 13})
        EXPECT_TRUE(types.at(code).displayValue.isEmpty()) << code;
    const QList<ValueItem> goods = goodsTypeItems();
    ASSERT_EQ(goods.size(), 3);
    EXPECT_EQ(goods.at(1).displayValue, QStringLiteral("Production Item"));
    EXPECT_EQ(goods.at(2).value.toInt(), 2);
}

} // namespace
} // namespace orv::test
