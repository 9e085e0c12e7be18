/*
 * Checks the figures computed under a waybill: the header grid's bottom line, the document footer
 * and the footer for selected lines. The first two are computed from the header record and a
 * DocBottomLine passed in by the test, so no lines are needed for them; the selection footer walks
 * real line rows by their bookmarks. The cases of the first test all reuse one header row, which
 * has to be zeroed before each of them.
 */
#include "waybill/outgoing_fixture.h"
#include "waybill/outgoing_totals.h"

using namespace orv;
using namespace orv::test;

namespace {

using OutgoingTotalsTest = OutgoingTest;

// Lookup by caption for comparing values. A repeated caption would overwrite the earlier one here,
// so the caller compares the list of captions first.
QVariantMap rowsByWord(const QList<BottomLineRow>& rows)
{
    QVariantMap out;
    for (const BottomLineRow& r : rows)
        out.insert(r.baseWord, r.value);
    return out;
}

// The header grid's bottom line and the document footer, from the header and the totals record.
TEST_P(OutgoingTotalsTest, BottomLineAndDocumentFooter)
{
    struct Case {
        const char* what;
        QVariantMap header;
        DocBottomLine totals;
        QVariantMap rows;       // expected rows (others 0)
        double footer14, footerKol;
    };
    // The share 0.05 has to come out as 5 in the percent row. sum_kol feeds both Total Quantity
    // and the footer's quantity, while sum_rest shows only in the footer.
    DocBottomLine withDiscount;
    withDiscount.perc_skid = 0.05;
    withDiscount.sum_kol = 7;
    withDiscount.sum_kol_pak = 2;
    withDiscount.sum_rest = 40;
    // The sale-price total is the document sum less the charges: 110 - 10 = 100, and 55 - 5 = 50
    // in the second currency. SI Total keeps the full 110, and the footer's sum is the reduced
    // 100.
    const Case cases[] = {
        {"a new document: everything 0", {}, {}, {}, 0, 0},
        {"charges of 10 on a sum of 110",
         {{QStringLiteral("sum_rozn"), 110.0}, {QStringLiteral("nakl_rash"), 10.0}, {QStringLiteral("sum_dol"), 55.0}, {QStringLiteral("nakl_rash_dol"), 5.0}},
         {},
         {{QStringLiteral("SI Total"), 110.0}, {QStringLiteral("Total in Sale Prices"), 100.0}, {QStringLiteral("Transportation charges"), 10.0},
          {QStringLiteral("SI Total USD"), 55.0}, {QStringLiteral("Total in Sale Prices USD"), 50.0}, {QStringLiteral("Transportation charges USD"), 5.0}},
         100, 0},
        {"charges Null count as 0",
         {{QStringLiteral("sum_rozn"), 110.0}, {QStringLiteral("nakl_rash"), QVariant()}},
         {},
         {{QStringLiteral("SI Total"), 110.0}, {QStringLiteral("Total in Sale Prices"), 110.0}},
         110, 0},
        {"discount share, quantity, weight and tare",
         {{QStringLiteral("sum_weight"), 3.5}, {QStringLiteral("sum_volume"), 0.25}, {QStringLiteral("sum_tara"), 6.0}, {QStringLiteral("sum_tara_dol"), 3.0}},
         withDiscount,
         {{QStringLiteral("Discount, %"), 5.0}, {QStringLiteral("Total Quantity"), 7.0}, {QStringLiteral("Total Weight"), 3.5},
          {QStringLiteral("Total Volume"), 0.25}, {QStringLiteral("Total Tare Issued"), 6.0}, {QStringLiteral("Total Tare Issued USD"), 3.0}},
         0, 7},
    };
    // Compared as a whole list, so a missing, extra or moved row fails even when its value is 0.
    const QStringList order{QStringLiteral("Total in Sale Prices"), QStringLiteral("Total in Sale Prices USD"), QStringLiteral("Total Tare Issued"),
                            QStringLiteral("Total Tare Issued USD"), QStringLiteral("Transportation charges"), QStringLiteral("Transportation charges USD"),
                            QStringLiteral("SI Total"), QStringLiteral("SI Total USD"), QStringLiteral("Total Quantity"),
                            QStringLiteral("Total Weight"), QStringLiteral("Total Volume"), QStringLiteral("Discount, %")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote. Otherwise the sum of 110 would still be there in
        // the discount case, which expects 0.
        db().execute(QStringLiteral("update nakl set sum_rozn=0, sum_dol=0, nakl_rash=0, nakl_rash_dol=0, sum_weight=0, sum_volume=0, sum_tara=0, sum_tara_dol=0"));
        for (auto it = c.header.cbegin(); it != c.header.cend(); ++it)
            setHeader(it.key(), it.value());
        const QList<BottomLineRow> rows = outgoingBottomLineRows(header(), c.totals);
        QStringList words;
        for (const BottomLineRow& r : rows)
            words << r.baseWord;
        EXPECT_EQ(words, order);
        const QVariantMap got = rowsByWord(rows);
        // Captions a case does not list are expected to be 0, so each case also proves that its
        // input leaves the other rows alone.
        for (const QString& w : order)
            EXPECT_NEAR(got.value(w).toDouble(), c.rows.value(w, 0.0).toDouble(), 1e-9) << w.toStdString();

        const OutgoingFooter f = outgoingDocumentFooter(header(), c.totals);
        EXPECT_EQ(f.captionWord, QStringLiteral("Total"));
        EXPECT_NEAR(f.sumRozn.value, c.footer14, 1e-9);
        EXPECT_TRUE(f.sumRozn.formatted);
        EXPECT_EQ(f.kol.value, c.footerKol);
        // Quantities are shown as plain numbers in the document's footer.
        EXPECT_FALSE(f.kol.formatted);
        EXPECT_FALSE(f.kolPak.formatted);
        EXPECT_EQ(f.restRozn.value, c.totals.sum_rest);
    }
}

// Several selected lines: their own sums, Null rests counting as 0, the current row kept.
TEST_P(OutgoingTotalsTest, SelectionFooterSumsTheSelectedLines)
{
    const int tea = goods(QStringLiteral("Tea"));
    const int a = line(m_doc, tea, 2, 1.5, {{QStringLiteral("kol_pak"), 1.0}, {QStringLiteral("weight"), 0.5}, {QStringLiteral("new_rest"), 4.0}});
    // Never selected. If it were counted it would add 100 * 100 = 10000 to the sum, far too much
    // to be overlooked.
    line(m_doc, tea, 100, 100);
    // Its rest is Null and must add nothing, rather than turn the whole rest sum into Null.
    const int c = line(m_doc, tea, 3, 2.0, {{QStringLiteral("cena_dol"), 1.0}, {QStringLiteral("new_rest"), QVariant()}});
    Recordset& rs = lines();
    QList<int> marks;
    // Rows are picked by line number, so the test does not depend on the order in which the
    // recordset returns them.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int l = rs.value(QStringLiteral("list_number")).toInt();
        if (l == a || l == c)
            marks << rs.bookmark();
    }
    // The loop left the cursor past the end. It is put on the second row, position 2 counted from
    // 1, so that a footer which moved it without putting it back is noticed.
    rs.moveFirst();
    rs.moveNext();
    const OutgoingFooter f = outgoingSelectionFooter(rs, marks);
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(f.captionWord, QStringLiteral("Selected"));
    // 2 * 1.5 from the first line and 3 * 2.0 from the third make 9.
    EXPECT_DOUBLE_EQ(f.sumRozn.value, 9);
    // The first line sets no cena_dol and is expected at 1.5 here too, so the sum is 3 + 3 = 6.
    EXPECT_DOUBLE_EQ(f.sumDol.value, 2 * 1.5 + 3 * 1.0);
    EXPECT_DOUBLE_EQ(f.kol.value, 5);
    // Quantities of a selection are formatted, unlike those in the document footer.
    EXPECT_TRUE(f.kol.formatted);
    EXPECT_DOUBLE_EQ(f.kolPak.value, 1);
    EXPECT_DOUBLE_EQ(f.weight.value, 0.5);
    EXPECT_DOUBLE_EQ(f.restRozn.value, 4 * 1.5);
}

ORV_ON_BOTH_ENGINES(OutgoingTotalsTest);

} // namespace
