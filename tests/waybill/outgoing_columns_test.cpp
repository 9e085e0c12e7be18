/*
 * Compares computed cells of an outgoing line, taken from hand-built sources with no database,
 * with their expected values, then checks that the column table lines up with the OutgoingColumn
 * enumerators used to index it.
 */
#include <gtest/gtest.h>

#include "waybill/outgoing_lines_columns.h"

using namespace orv;

namespace {

// The code column shows what the line was entered by; the sums read Null as 0.
TEST(OutgoingColumns, ComputedColumns)
{
    struct Case {
        const char* what;
        OutgoingLineSource line;
        int column;
        QVariant expected;
    };
    const QVariant none;
    // The third source field picks the code: -1 takes the article, 7 the barcode, and 0 gives a
    // Null. In the sums 2.5 and 0.5 are the two prices, 4 the quantity and 6 the rest, so 2.5 * 4
    // = 10 and 0.5 * 6 = 3.
    const Case cases[] = {
        {"entered by article", {QStringLiteral("T-1"), QStringLiteral("4600001"), -1, none, none, none, none}, OutgoingColumn::Code, QStringLiteral("T-1")},
        {"entered by barcode", {QStringLiteral("T-1"), QStringLiteral("4600001"), 7, none, none, none, none}, OutgoingColumn::Code,
         QStringLiteral("4600001")},
        {"no barcode row", {QStringLiteral("T-1"), QStringLiteral("4600001"), 0, none, none, none, none}, OutgoingColumn::Code, none},
        {"line sum", {none, none, none, 2.5, 0.5, 4.0, 6.0}, OutgoingColumn::SummaRozn, 10.0},
        {"line sum, second currency", {none, none, none, 2.5, 0.5, 4.0, 6.0}, OutgoingColumn::SummaDol, 2.0},
        {"value of the rest", {none, none, none, 2.5, 0.5, 4.0, 6.0}, OutgoingColumn::RestSumma, 15.0},
        {"value of the rest, second currency", {none, none, none, 2.5, 0.5, 4.0, 6.0}, OutgoingColumn::RestSummaDol, 3.0},
        {"a Null rest", {none, none, none, 2.5, 0.5, 4.0, none}, OutgoingColumn::RestSumma, 0.0},
        {"a bound column", {none, none, none, 2.5, 0.5, 4.0, 6.0}, OutgoingColumn::GoodsName, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outgoingComputedValue(c.column, c.line), c.expected);
    }
    // A column missing from the table would shift the entries after it, so the size is checked
    // along with single entries.
    EXPECT_EQ(outgoingLineColumns().size(), size_t(OutgoingColumn::Count));
    EXPECT_STREQ(outgoingLineColumns()[OutgoingColumn::Code].field, "");
    EXPECT_STREQ(outgoingLineColumns()[OutgoingColumn::IncomingLine].field, "list_prih_number");
}

} // namespace
