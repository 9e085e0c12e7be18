/*
 * Puts values into a line's cells, calls afterLineCellEdit with the name of the edited column and
 * checks the cells that depend on it. Quantity, packs, loose units and rest form one group; the
 * two prices and two discounts form the other, tied together by the batch prices and the header's
 * rate. The row must hold the typed value before the call, because the call receives only the
 * column's name. The last test covers the tare flag, which asks for the row to be saved, and a
 * rate of 0, which raises.
 */
#include "support/raises.h"
#include "waybill/outgoing_fixture.h"
#include "waybill/outgoing_line_edits.h"

using namespace orv;
using namespace orv::test;

namespace {

using OutgoingRecalcTest = OutgoingTest;

// A typed cell and what the row holds afterwards, on a batch of 10 priced 15 (3.75 in the
// second currency) at rate 4.
TEST_P(OutgoingRecalcTest, ATypedCellKeepsTheRowConsistent)
{
    // All cases share this batch. Its prices agree with the rate, 3.75 times 4 being 15, so
    // discounts convert like prices: a local price of 12 gives 3 in the second currency, with
    // discounts of 15 - 12 = 3 and 3.75 - 3 = 0.75.
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 15, 3.75);
    setHeader(QStringLiteral("kurs"), 4.0);
    struct Case {
        const char* what;
        const char* field;
        // Cells not named here stay as newLine leaves them, and expected is just as partial:
        // columns it omits are not compared.
        QVariantMap row;        // the row's cells, the typed one included
        bool kolAddVisible;
        QVariantMap expected;
    };
    // Lets the table write cells as plain name and value pairs; without it each key would need its
    // own QString conversion.
    const auto v = [](std::initializer_list<std::pair<const char*, QVariant>> cells) {
        QVariantMap m;
        for (const auto& [k, value] : cells)
            m.insert(QLatin1String(k), value);
        return m;
    };
    // The rest is 10 less the quantity and may go negative: 3 packs of 10 and 4 loose units make
    // 34, leaving -24. With loose units hidden the 4 is dropped and the quantity is 30. Typing
    // works in both directions: a rest of 4 gives a quantity of 6, and a discount of 2 gives a
    // price of 13.
    const Case cases[] = {
        {"quantity into packs and loose units", "kol", v({{"kol", 25.0}, {"kol_in_pak", 10.0}}), true,
         v({{"kol", 25.0}, {"kol_pak", 2.0}, {"kol_add", 5.0}, {"new_rest", -15.0}})},
        {"quantity with loose units hidden", "kol", v({{"kol", 25.0}, {"kol_in_pak", 10.0}}), false,
         v({{"kol", 25.0}, {"kol_pak", 2.0}, {"kol_add", 0.0}})},
        {"quantity without units per pack keeps the packs", "kol", v({{"kol", 25.0}, {"kol_in_pak", 0.0}, {"kol_pak", 7.0}}), false,
         v({{"kol_pak", 7.0}})},
        {"an emptied quantity is 0", "kol", v({{"kol", QVariant()}, {"kol_in_pak", 10.0}}), true,
         v({{"kol", 0.0}, {"kol_pak", 0.0}, {"new_rest", 10.0}})},
        {"packs with loose units", "kol_pak", v({{"kol_pak", 3.0}, {"kol_in_pak", 10.0}, {"kol_add", 4.0}}), true,
         v({{"kol", 34.0}, {"new_rest", -24.0}})},
        {"packs with loose units hidden", "kol_pak", v({{"kol_pak", 3.0}, {"kol_in_pak", 10.0}, {"kol_add", 4.0}}), false,
         v({{"kol", 30.0}, {"kol_add", 0.0}})},
        {"no packs, loose units hidden: the quantity stays", "kol_pak", v({{"kol_pak", 0.0}, {"kol_in_pak", 10.0}, {"kol", 12.0}}), false,
         v({{"kol", 12.0}})},
        {"negative loose units are dropped", "kol_add", v({{"kol_add", -3.0}, {"kol_in_pak", 10.0}, {"kol_pak", 2.0}}), true,
         v({{"kol_add", 0.0}, {"kol", 20.0}})},
        {"the rest follows the quantity, free of noise", "kol", v({{"kol", 7.0000000000001}}), true, v({{"new_rest", 3.0}})},
        {"a typed rest gives the quantity", "new_rest", v({{"new_rest", 4.0}}), true, v({{"kol", 6.0}})},
        {"a local price", "cena_rozn", v({{"cena_rozn", 12.0}}), true,
         v({{"cena_dol", 3.0}, {"sum_skid", 3.0}, {"sum_skid_dol", 0.75}})},
        {"a discount", "sum_skid", v({{"sum_skid", 2.0}}), true,
         v({{"sum_skid_dol", 0.5}, {"cena_rozn", 13.0}, {"cena_dol", 3.25}, {"sum_skid", 2.0}})},
        {"a second-currency price", "cena_dol", v({{"cena_dol", 3.5}}), true,
         v({{"cena_rozn", 14.0}, {"sum_skid", 1.0}, {"sum_skid_dol", 0.25}})},
        {"a second-currency discount", "sum_skid_dol", v({{"sum_skid_dol", 0.25}}), true,
         v({{"sum_skid", 1.0}, {"cena_dol", 3.5}, {"cena_rozn", 14.0}})},
        {"an emptied price is 0", "cena_rozn", v({{"cena_rozn", QVariant()}}), true,
         v({{"cena_rozn", 0.0}, {"cena_dol", 0.0}, {"sum_skid", 15.0}, {"sum_skid_dol", 3.75}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset& row = newLine(reestr);
        for (auto it = c.row.cbegin(); it != c.row.cend(); ++it)
            row.setValue(it.key(), it.value());
        const LineCellOutcome out = afterLineCellEdit(ctx(), header(), row, QLatin1String(c.field), c.kolAddVisible);
        // No quantity or price edit may ask for an immediate save.
        EXPECT_FALSE(out.commitRow);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            // A null converts to 0, so without this check an emptied cell left null would pass as
            // the expected 0.
            EXPECT_FALSE(row.value(it.key()).isNull()) << it.key().toStdString();
            EXPECT_NEAR(row.value(it.key()).toDouble(), it.value().toDouble(), 1e-12) << it.key().toStdString();
        }
    }
}

TEST_P(OutgoingRecalcTest, TheTareFlagSavesAtOnceAndARateOf0Raises)
{
    const int reestr = goodsWithBatch(QStringLiteral("Crate"), 10, 15, 3.75);
    Recordset& row = newLine(reestr);
    row.setValue(QStringLiteral("tara"), 1);
    EXPECT_TRUE(afterLineCellEdit(ctx(), header(), row, QStringLiteral("tara"), true).commitRow);

    // Set after the tare check, so that the rate matters to the price edit alone. A local price is
    // divided by the rate to get the second-currency one, which a rate of 0 does not allow.
    setHeader(QStringLiteral("kurs"), 0.0);
    row.setValue(QStringLiteral("cena_rozn"), 12.0);
    // The error carries the name perech_AfterColUpdate, not that of the function called; changing
    // that name breaks this expectation.
    EXPECT_TRUE(raisesIn(QStringLiteral("perech_AfterColUpdate"), [&] { afterLineCellEdit(ctx(), header(), row, QStringLiteral("cena_rozn"), true); }));
}

ORV_ON_BOTH_ENGINES(OutgoingRecalcTest);

} // namespace
