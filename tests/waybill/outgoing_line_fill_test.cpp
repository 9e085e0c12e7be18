/*
 * Fills outgoing lines from a batch through RashRecordFill and checks quantities, prices,
 * discounts and copied attributes. A case sets up the goods card with its batch, the document
 * header and the leading currency first, because the fill combines all three, and then reads the
 * result from the row. The other two tests cover the border of the fill: which of the caller's
 * fields survive it, and that a row stays unchanged when no batch is found or the rate is 0.
 */
#include "session/global_params.h"
#include "support/raises.h"
#include "waybill/outgoing_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

using OutgoingLineFillTest = OutgoingTest;

// One batch of 10 filled into a new line, the row read back as the grid would show it.
TEST_P(OutgoingLineFillTest, FillCases)
{
    // One row of the table is a complete setup followed by the complete result. Columns missing
    // from card or header keep what the fixture or the reset at the end of the loop gives them.
    struct Case {
        const char* what;
        QVariantMap card;                    // goods card columns
        // price and priceDol are the batch's prices in the first and second currency, and the
        // discounts are measured from them. With prices 20 and 5 and a line at 18 and 4.5, sumSkid
        // is 2 and sumSkidDol 0.5.
        double batchKol, price, priceDol;
        QVariantMap header;                  // nakl columns
        // Chooses the leading currency: in the cases below 0 lets the first lead and -1 the
        // second. At -1, a price of 4 and a rate of 4.5 give 18 locally; at 0, a price of 20 and a
        // rate of 4 give 5 in the second currency.
        int valP;
        bool kolAddVisible;
        // Packs are whole and the remainder is loose: 30 at 12 a pack is 2 packs and 6 units. With
        // loose units hidden the 6 becomes 0 while kol stays 30, so packs times units need not
        // equal the quantity. A price above the batch's makes the discount negative: 20 less 30 is
        // -10.
        double kol, kolInPak, kolPak, kolAdd, newRest, cenaRozn, cenaDol, sumSkid, sumSkidDol;
    };
    // At rate 1 with equal batch prices both currencies give the same figures, which keeps the
    // quantity and rounding cases free of conversion.
    const QVariantMap rate1{{QStringLiteral("kurs"), 1.0}};
    // A null kol_in_pak and one left out of the card differ: null fills as 1 per pack, left out as
    // 0, with the whole quantity loose. The floor is the batch price less the permitted share: a
    // limit of 0.1 on 20 gives 18, so a level price of 12 is raised to 18, and a limit of 0 on
    // 9.99 allows no discount at all.
    const Case cases[] = {
        {"a card without units per pack: one per pack, every unit a pack",
         {{QStringLiteral("kol_default"), 3.0}, {QStringLiteral("kol_in_pak"), QVariant()}}, 10, 5, 5, rate1, 0, true, 3, 1, 3, 0, 7, 5, 5, 0, 0},
        {"12 a pack, 30 by default, loose units shown",
         {{QStringLiteral("kol_default"), 30.0}, {QStringLiteral("kol_in_pak"), 12.0}}, 40, 5, 5, rate1, 0, true, 30, 12, 2, 6, 10, 5, 5, 0, 0},
        {"12 a pack, 30 by default, loose units hidden: the quantity stays whole",
         {{QStringLiteral("kol_default"), 30.0}, {QStringLiteral("kol_in_pak"), 12.0}}, 40, 5, 5, rate1, 0, false, 30, 12, 2, 0, 10, 5, 5, 0, 0},
        {"the whole rest: nothing left",
         {{QStringLiteral("all_kol"), 1}, {QStringLiteral("kol_default"), 2.0}}, 7.5, 5, 5, rate1, 0, true, 7.5, 0, 0, 7.5, 0, 5, 5, 0, 0},
        {"more than the batch holds: a negative rest, nothing refused",
         {{QStringLiteral("kol_default"), 12.0}}, 10, 5, 5, rate1, 0, true, 12, 0, 0, 12, -2, 5, 5, 0, 0},
        {"10 % off 9.99 rounds to 8.99",
         {{QStringLiteral("kol_default"), 1.0}}, 10, 9.99, 9.99,
         {{QStringLiteral("kurs"), 1.0}, {QStringLiteral("client_discount"), 0.1}}, 0, true, 1, 0, 0, 1, 9, 8.99, 8.99, 1.0, 1.0},
        {"a discount the goods item forbids is undone at the floor",
         {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("discount_limitation"), 0.0}}, 10, 9.99, 9.99,
         {{QStringLiteral("kurs"), 1.0}, {QStringLiteral("client_discount"), 0.1}}, 0, true, 1, 0, 0, 1, 9, 9.99, 9.99, 0, 0},
        {"price level 4 (type 5) without the client discount",
         {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("cena_rozn4"), 18.0}, {QStringLiteral("cena_rozn4_dol"), 4.5}}, 10, 20, 5,
         {{QStringLiteral("kurs"), 4.0}, {QStringLiteral("cena_rozn_select"), 5}, {QStringLiteral("client_discount"), 0.5}}, 0, true,
         1, 0, 0, 1, 9, 18, 4.5, 2, 0.5},
        {"a level below the floor is raised to it: the discount is the batch price less the floor",
         {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("discount_limitation"), 0.1}, {QStringLiteral("cena_rozn4"), 12.0}}, 10, 20, 5,
         {{QStringLiteral("kurs"), 4.0}, {QStringLiteral("cena_rozn_select"), 5}}, 0, true, 1, 0, 0, 1, 9, 18, 4.5, 2, 0.5},
        {"price level 15 (type 16)",
         {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("cena_rozn15"), 30.0}, {QStringLiteral("cena_rozn15_dol"), 7.5}}, 10, 20, 5,
         {{QStringLiteral("kurs"), 4.0}, {QStringLiteral("cena_rozn_select"), 16}}, 0, true, 1, 0, 0, 1, 9, 30, 7.5, -10, -2.5},
        {"second currency leads: the local price is rate times the second-currency price",
         {{QStringLiteral("kol_default"), 1.0}}, 10, 20, 4,
         {{QStringLiteral("kurs"), 4.5}}, -1, true, 1, 0, 0, 1, 9, 18, 4, 2, 0},
        {"first currency leads: the second-currency price is the local one over the rate",
         {{QStringLiteral("kol_default"), 1.0}}, 10, 20, 4,
         {{QStringLiteral("kurs"), 4.0}}, 0, true, 1, 0, 0, 1, 9, 20, 5, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's description doubles as the goods name, so the name read back after saving
        // proves that the line points to this case's goods. The call also leaves the new goods
        // number in m_goods, which is compared below.
        const int reestr = goodsWithBatch(QString::fromLatin1(c.what), c.batchKol, c.price, c.priceDol, c.card);
        for (auto it = c.header.cbegin(); it != c.header.cend(); ++it)
            setHeader(it.key(), it.value());
        ctx().setValP(c.valP);
        Recordset& row = newLine(reestr);
        // Must be an ASSERT: without a filled row the comparisons below would mean nothing.
        ASSERT_TRUE(RashRecordFill(ctx(), header(), row, reestr, c.kolAddVisible));
        EXPECT_DOUBLE_EQ(num(row, "kol"), c.kol);
        EXPECT_DOUBLE_EQ(num(row, "kol_in_pak"), c.kolInPak);
        EXPECT_DOUBLE_EQ(num(row, "kol_pak"), c.kolPak);
        EXPECT_DOUBLE_EQ(num(row, "kol_add"), c.kolAdd);
        EXPECT_DOUBLE_EQ(num(row, "new_rest"), c.newRest);
        // Prices and discounts get a tolerance because they come from decimal fractions: 9.99 less
        // 8.99 need not be exactly 1 in binary.
        EXPECT_NEAR(num(row, "cena_rozn"), c.cenaRozn, 1e-9);
        EXPECT_NEAR(num(row, "cena_dol"), c.cenaDol, 1e-9);
        EXPECT_NEAR(num(row, "sum_skid"), c.sumSkid, 1e-9);
        EXPECT_NEAR(num(row, "sum_skid_dol"), c.sumSkidDol, 1e-9);
        EXPECT_EQ(row.value(QStringLiteral("tovar_number")).toInt(), m_goods);
        EXPECT_EQ(row.value(QStringLiteral("list_prih_number")).toInt(), 0);
        // The filled line saves; read again, it shows its goods.
        row.update();
        Recordset& again = lines();
        // Holds because the lines of the previous case are deleted at the end of the loop.
        ASSERT_EQ(again.recordCount(), 1);
        EXPECT_EQ(again.value(QStringLiteral("tovar_name")).toString(), QString::fromLatin1(c.what));
        db().execute(QStringLiteral("delete from list"));
        // Puts back the three header columns that the cases change. A case that sets another
        // column needs it added here, or its value leaks into the cases after it. The leading
        // currency needs no reset, as it is set anew for each case.
        db().execute(QStringLiteral("update nakl set kurs=1, client_discount=0, cena_rozn_select=0 where nakl_number=?"), {m_doc});
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The batch's comment and its reserve attributes in use; the row keeps the ones switched off,
// and what the caller set (batch link, barcode row, serial number).
TEST_P(OutgoingLineFillTest, AttributesInUseAreCopiedAndTheCallersFieldsKept)
{
    // The two switches differ on purpose: attribute 1 is on and must be copied from the batch,
    // attribute 3 is off and must not be, although the batch has a value for both.
    setParam(QStringLiteral("rez_on1"), ParamBool, true);
    setParam(QStringLiteral("rez_on3"), ParamBool, false);
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 5, 5, {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("tara"), 1}},
                                      {{QStringLiteral("comment"), QStringLiteral("from the north")},
                                       {QStringLiteral("rezerv1"), QStringLiteral("red")},
                                       {QStringLiteral("rezerv3"), QStringLiteral("big")}});
    Recordset& row = newLine(reestr);
    row.setValue(QStringLiteral("rez_list3"), QStringLiteral("kept"));
    row.setValue(QStringLiteral("serial_number"), QStringLiteral("S-9"));
    row.setValue(QStringLiteral("tovar_code_number"), -1);
    // Unlike the caller's other fields this one does not survive: the fill sets the incoming line
    // back to 0, so a caller that wants one has to set it after the fill.
    row.setValue(QStringLiteral("list_prih_number"), 77);
    ASSERT_TRUE(RashRecordFill(ctx(), header(), row, reestr, true));
    EXPECT_EQ(row.value(QStringLiteral("comment")).toString(), QStringLiteral("from the north"));
    EXPECT_EQ(row.value(QStringLiteral("rez_list1")).toString(), QStringLiteral("red"));
    EXPECT_EQ(row.value(QStringLiteral("rez_list3")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(row.value(QStringLiteral("serial_number")).toString(), QStringLiteral("S-9"));
    EXPECT_EQ(row.value(QStringLiteral("tovar_code_number")).toInt(), -1);
    EXPECT_EQ(row.value(QStringLiteral("reestr_number")).toInt(), reestr);
    EXPECT_EQ(row.value(QStringLiteral("list_prih_number")).toInt(), 0);
    // The tare flag comes from the goods card, not from the batch.
    EXPECT_EQ(row.value(QStringLiteral("tara")).toInt(), 1);
}

// No batch, a batch that is gone, and a fill that fails: the row is as it was, and the answer
// says so (a failure raises under the procedure's name for the caller to report and abandon).
TEST_P(OutgoingLineFillTest, AnUnfilledRowIsUntouched)
{
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 5, 5, {{QStringLiteral("kol_default"), 1.0}});
    // The fill is a callable so that one loop can run the cases that answer false and the one that
    // raises, and hold all of them to the same untouched row.
    struct Case {
        const char* what;
        std::function<bool(Recordset&)> fill;
        bool raises;
    };
    const Case cases[] = {
        {"batch 0", [&](Recordset& row) { return RashRecordFill(ctx(), header(), row, 0, true); }, false},
        {"a batch that is gone", [&](Recordset& row) { return RashRecordFill(ctx(), header(), row, reestr + 100, true); }, false},
        {"a rate of 0", [&](Recordset& row) {
             // The rate stays 0 afterwards, as this loop does not restore the header; that is why
             // the case comes last.
             setHeader(QStringLiteral("kurs"), 0.0);
             return RashRecordFill(ctx(), header(), row, reestr, true);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset& row = newLine(reestr);
        // Values a completed fill would not leave: the card's default quantity is 1, not 4. A fill
        // that wrote the quantity before failing would show up here.
        row.setValue(QStringLiteral("kol"), 4.0);
        row.setValue(QStringLiteral("cena_rozn"), 2.5);
        if (c.raises)
            EXPECT_TRUE(raisesIn(QStringLiteral("RashRecordFill"), [&] { c.fill(row); }));
        else
            EXPECT_FALSE(c.fill(row));
        EXPECT_EQ(num(row, "kol"), 4.0);
        EXPECT_EQ(num(row, "cena_rozn"), 2.5);
        // The goods number was never set, so 0 shows that the fill did not get as far as linking
        // the row to its goods.
        EXPECT_EQ(row.value(QStringLiteral("tovar_number")).toInt(), 0);
    }
}

ORV_ON_BOTH_ENGINES(OutgoingLineFillTest);

} // namespace
