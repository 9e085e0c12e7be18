/*
 * Tests what a stock card shows and saves for one batch, using the fixture's ready-made history.
 * Statements come back as SQL with parameters, which the tests run themselves, either listing the
 * rows or wrapping the SQL in a count. Each test arranges data that a looser filter or a wider
 * update would pick up, so the exact results also prove what is left out.
 */
#include "stock/stock_card.h"

#include "stock/stock_card_fixture.h"

namespace orv::test {
namespace {

class StockCardTest : public StockCardFixture {};

TEST_P(StockCardTest, MovementsInDetailOrSummedKeepToThePeriod)
{
    const QDate march(2024, 3, 1), endOfMarch(2024, 3, 31);
    const struct {
        const char* what;
        QDate start, end;
        bool detailed;
        QStringList expected;
    } cases[] = {
        {"each journal row in March", march, endOfMarch, true, {"P-1: 3/0 Supplier Ltd>East", "S-1: 0/1 Client Co>East", "S-1: 0/1 Client Co>East"}},
        {"a line's journal rows summed", march, endOfMarch, false, {"P-1: 3/0 Supplier Ltd>East", "S-1: 0/2 Client Co>East"}},
        {"the receiving side of a transfer sees the parties the other way", QDate(2024, 4, 1), QDate(2024, 4, 30), false,
         {"T-1: 1/0 North>East"}},
        {"the last day is whole", QDate(2024, 4, 2), QDate(2024, 4, 2), true, {"T-1: 1/0 North>East"}},
        {"a period without movements", QDate(2024, 5, 1), QDate(2024, 5, 31), false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moves(c.start, c.end, c.detailed), c.expected) << c.what;
    // The span is made of plain days although the movements are stamped at noon, and a batch that
    // never moved has none.
    const auto span = movementSpan(ctx(), teaBatch);
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(*span, std::pair(QDate(2024, 3, 1), QDate(2024, 4, 2)));
    EXPECT_FALSE(movementSpan(ctx(), batches.value(QStringLiteral("north tea"))).has_value());
}

TEST_P(StockCardTest, TheCardWritesOnlyTheCommentAndMinimumOfItsBatch)
{
    QList<QVariantList> before = reestrRows();
    // A negative minimum is stored as 0; the later call shows that 2.5 is kept as given.
    saveStockCard(ctx(), teaBatch, QStringLiteral("keep cool"), -3);
    QList<QVariantList> after = reestrRows();
    // The query returns no rows but still describes the fields, in the same order as in the
    // snapshots.
    RecordsetPtr shape = OpenRecordset(db(), QStringLiteral("select * from reestr where 1=0"));
    const int comment = shape->fieldIndex(QStringLiteral("comment")), kolMin = shape->fieldIndex(QStringLiteral("kol_min"));
    for (int r = 0; r < before.size(); ++r)
        if (before[r][0].toInt() == teaBatch) {
            EXPECT_EQ(after[r][comment].toString(), QStringLiteral("keep cool"));
            EXPECT_EQ(after[r][kolMin].toDouble(), 0.0);
            // With the two permitted changes put back, comparing the whole table proves that no
            // other column or batch was altered.
            after[r][comment] = before[r][comment];
            after[r][kolMin] = before[r][kolMin];
        }
    EXPECT_EQ(after, before);
    saveStockCard(ctx(), teaBatch, QStringLiteral("keep cool"), 2.5);
    EXPECT_EQ(db().scalar(QStringLiteral("select kol_min from reestr where reestr_number=?"), {teaBatch}).toDouble(), 2.5);
    EXPECT_THROW(saveStockCard(ctx(), 4711, QString(), 1), Error);
}

TEST_P(StockCardTest, ReceiptsAndReservationsAreThoseOfTheCardsOwnBatch)
{
    // Receipts: the purchase line with stock left; the used-up sale line is no receipt at all.
    const StockStatement receipts = cardReceiptsOfBatch(ctx(), teaBatch, false);
    // T-1 also has a line of this batch with 1 still open, yet it is not counted: the result is 1,
    // not 2.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from (") + receipts.sql + QStringLiteral(") r"), receipts.params).toInt(), 1);
    // Among the fixture's lines of this batch only P-1 has a quantity of 3. The same statement is
    // then run again and finds nothing, while the one made with true still finds the used-up line.
    db().execute(QStringLiteral("update list set kol_current=0 where reestr_number=? and kol=3"), {teaBatch});
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from (") + receipts.sql + QStringLiteral(") r"), receipts.params).toInt(), 0);
    const StockStatement all = cardReceiptsOfBatch(ctx(), teaBatch, true);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from (") + all.sql + QStringLiteral(") r"), all.params).toInt(), 1);

    // Reservations of tea at East, whatever department and goods the working state names.
    const int tea = db().scalar(QStringLiteral("select tovar_number from reestr where reestr_number=?"), {teaBatch}).toInt();
    // The order line names its goods and has 0 for the batch, so a reservation can be matched to
    // the card only through goods and department.
    const auto order = [&](int point, int utv, int reserved, const QString& number) {
        const int n = document(18, point, client, number, QDate(2024, 3, 7), {{QStringLiteral("utv"), utv}, {QStringLiteral("order_rezerved"), reserved}});
        line(n, 2, 2, {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("reestr_number"), 0}});
    };
    // Each of the other three orders differs from O-east in one respect: department, utv or
    // order_rezerved.
    order(east, 1, 1, QStringLiteral("O-east"));
    order(north, 1, 1, QStringLiteral("O-north"));
    order(east, 0, 1, QStringLiteral("O-draft"));
    order(east, 1, 0, QStringLiteral("O-unreserved"));
    // North is made active on purpose: a statement that followed the working state would list
    // O-north instead.
    ctx().setActivePointNumber(north);
    const StockStatement reserved = reservationsOfBatch(ctx(), teaBatch);
    RecordsetPtr rows = OpenRecordset(db(), reserved.sql, reserved.params);
    QStringList numbers;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        numbers << rows->value(QStringLiteral("doc_number")).toString();
    EXPECT_EQ(numbers, QStringList{"O-east"});
}

ORV_ON_BOTH_ENGINES(StockCardTest);

} // namespace
} // namespace orv::test
