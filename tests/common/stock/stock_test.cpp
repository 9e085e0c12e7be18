/*
 * Runs the stock readers against a test database and compares the quantities, unit costs and stock
 * values they answer with figures worked out by hand. Each test first inserts its own goods,
 * batches, lines or moves through the fixture's helpers, then passes the returned row numbers to
 * the readers along with ctx(). Unknown numbers and used-up batches must answer 0, while a read
 * that fails must raise under the reader's name. Where the message list is checked, it must stay
 * empty.
 */
#include "common/stock/stock_rests.h"
#include "common/stock/stock_value.h"

#include "schema/document_type.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

#include <functional>

namespace orv::test {
namespace {

// Adds nothing to the base fixture; the separate type gives these tests a suite of their own to be
// instantiated at the end.
class StockTest : public CalcsTest {};

TEST_P(StockTest, StockQuantitiesAndDefaultLineQuantity)
{
    const int groupA = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("A")}});
    const int groupB = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("B")}});
    const int p1 = addPoint(QStringLiteral("P1"), 0, {{QStringLiteral("cli_group_number"), groupA}});
    const int p2 = addPoint(QStringLiteral("P2"), 0, {{QStringLiteral("cli_group_number"), groupA}});
    const int p3 = addPoint(QStringLiteral("P3"), 0, {{QStringLiteral("cli_group_number"), groupB}});
    // all_kol and kol_default are both set here, so the KolDefault checks below can show which of
    // the two decides: all_kol when a batch is given, kol_default when none is.
    const int whole = addGoods(QStringLiteral("Whole"), {{QStringLiteral("all_kol"), 1}, {QStringLiteral("kol_default"), 2.0}});
    const int none = addGoods(QStringLiteral("None"), {{QStringLiteral("kol_default"), -1.0}});
    const int b1 = addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p1}, {QStringLiteral("kol"), 5.0}});
    addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p2}, {QStringLiteral("kol"), 3.0}});
    addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p3}, {QStringLiteral("kol"), 7.0}});
    // An emptied batch of the same goods adds 0 to the totals and must make KolDefault answer 0,
    // not fall back to the kol_default of 2.
    const int empty = addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p3}, {QStringLiteral("kol"), 0.0}});

    EXPECT_DOUBLE_EQ(RestReestr(ctx(), b1), 5);
    EXPECT_DOUBLE_EQ(RestReestr(ctx(), 99999), 0);
    // With no point and no group all four batches count: 5 + 3 + 7 + 0 = 15. A point of -1 filters
    // no more than 0 does.
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, 0, 0), 15);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, -1, 0), 15);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, p1, 0), 5);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, p1, groupA), 8);   // the group wins over the point
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, 0, groupB), 7);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), none, 0, 0), 0);

    EXPECT_DOUBLE_EQ(KolDefault(ctx(), whole, b1), 5);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), whole, empty), 0);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), whole), 2);
    // A negative kol_default comes back as 0, and without all_kol the 5 left in the batch is not
    // used.
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), none, b1), 0);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), 99999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(StockTest, UnitCostOfWhatRemainsOfABatch)
{
    const int batch = addBatch({{QStringLiteral("kol"), 4.0}});
    const int consumed = addBatch({{QStringLiteral("kol"), 0.0}});
    // Both lines count towards the batch, one linked by reestr_number and the other by
    // reestr2_number. The cost is weighted by kol_current: (3 * 10 + 1 * 14) / 4 = 11, and with
    // the flag set (3 * 1 + 1 * 3) / 4 = 1.5.
    addLine({{QStringLiteral("reestr_number"), batch}, {QStringLiteral("kol_current"), 3.0}, {QStringLiteral("cena_opt"), 10.0}, {QStringLiteral("cena_opt_dol"), 1.0}});
    addLine({{QStringLiteral("reestr2_number"), batch}, {QStringLiteral("kol_current"), 1.0}, {QStringLiteral("cena_opt"), 14.0}, {QStringLiteral("cena_opt_dol"), 3.0}});
    // The quantities of this batch sum to zero, so there is nothing to divide by and the cost must
    // be 0.
    addLine({{QStringLiteral("reestr_number"), consumed}, {QStringLiteral("kol_current"), 0.0}, {QStringLiteral("cena_opt"), 10.0}});
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), batch, false), 11);
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), batch, true), 1.5);
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), consumed, false), 0);
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), 99999, false), 0);
}

TEST_P(StockTest, StockValueOnADate)
{
    const int p1 = addPoint(QStringLiteral("P1"), 0);
    const int p2 = addPoint(QStringLiteral("P2"), 0);
    // The 50 stored on the batches appears in no expected value: the retail figure must come from
    // the prices of the moves.
    const int b1 = addBatch({{QStringLiteral("point_number"), p1}, {QStringLiteral("cena_rozn"), 50.0}});
    const int b2 = addBatch({{QStringLiteral("point_number"), p2}, {QStringLiteral("cena_rozn"), 50.0}});
    const int b3 = addBatch({{QStringLiteral("point_number"), p1}, {QStringLiteral("cena_rozn"), 50.0}});
    const int b4 = addBatch({{QStringLiteral("point_number"), p1}, {QStringLiteral("cena_rozn"), 50.0}});
    // Writes one move; in is 1 for a receipt and 0 for an issue. The _dol prices and cena_dol are
    // a tenth of the others, so a reader that takes the wrong column is off by a factor of ten.
    const auto move = [this](int batch, DocType type, int in, double kol, const QDateTime& date, double opt, double rozn) {
        addMove({{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_type"), code(type)}, {QStringLiteral("rash_prih"), in},
                 {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), date}, {QStringLiteral("cena_opt"), opt},
                 {QStringLiteral("cena_opt_dol"), opt / 10}, {QStringLiteral("cena_rozn"), rozn}, {QStringLiteral("cena_dol"), rozn / 10}});
    };
    move(b1, DocType::PurchaseInvoice, 1, 10, day(2021, 3, 1), 5, 8);
    move(b1, DocType::SalesInvoice, 0, 4, day(2021, 3, 2), 5, 9);
    move(b1, DocType::PurchaseRevaluation, 1, 1, day(2021, 3, 3), 100, 20);   // a purchase revaluation: no purchase value
    move(b2, DocType::PurchaseInvoice, 1, 2, day(2021, 3, 2), 7, 12);
    move(b2, DocType::PurchaseInvoice, 1, 1, day(2021, 3, 2), 7, 13);   // same date, later row: its price counts
    move(b3, DocType::PurchaseInvoice, 1, 5, day(2021, 3, 1), 6, 30);
    move(b3, DocType::SalesInvoice, 0, 5, day(2021, 3, 1), 6, 30);   // nothing left
    move(b4, DocType::SalesInvoice, 0, 2, day(2021, 3, 1), 4, 10);   // sold below zero

    struct Case {
        int point;
        QDateTime date;
        double opt;
        double rozn;
    };
    // Moves dated on the asked day count. The opt figure sums quantity times each move's own
    // price, so on the first day b1 gives 10 * 5, b3 cancels out and b4 gives -2 * 4, which makes
    // 42. The rozn figure multiplies what is left of a batch by the price of its latest move: a
    // day later b1 has 6 left at 9. The revaluation then adds one piece, giving 7 * 20, but leaves
    // opt at 43.
    const Case cases[] = {
        {0, day(2021, 2, 28), 0, 0},
        {0, day(2021, 3, 1), 50 - 8, 10 * 8 - 2 * 10},
        {0, day(2021, 3, 2), 30 + 21 - 8, 6 * 9 + 3 * 13 - 2 * 10},
        {0, day(2021, 3, 3), 30 + 21 - 8, 7 * 20 + 3 * 13 - 2 * 10},
        {p1, day(2021, 3, 2), 30 - 8, 6 * 9 - 2 * 10},
        {p2, day(2021, 3, 2), 21, 3 * 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << " " << c.date.toString(Qt::ISODate).toStdString());
        EXPECT_NEAR(RestOptOnDate(ctx(), c.point, c.date, false), c.opt, 1e-9);
        EXPECT_NEAR(RestOptOnDate(ctx(), c.point, c.date, true), c.opt / 10, 1e-9);
        EXPECT_NEAR(RestRoznOnDateNew(ctx(), c.point, c.date, false), c.rozn, 1e-9);
        EXPECT_NEAR(RestRoznOnDateNew(ctx(), c.point, c.date, true), c.rozn / 10, 1e-9);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(StockTest, AFailedReadRaisesNamingTheReaderInsteadOfAnsweringNothingInStock)
{
    const int goods = addGoods(QStringLiteral("Tea"), {{QStringLiteral("all_kol"), 1}});
    const int batch = addBatch({{QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 5.0}});
    // With the table renamed, any query on reestr fails, while the goods row stays readable.
    // KolDefault can therefore still find all_kol and go on to the batch.
    db().execute(QStringLiteral("alter table reestr rename to reestr_gone"));
    // The name is the procedure the error must carry, which for KolDefault is the inner reader.
    // RestTovar is tried both without and with a group.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"RestReestr", [&] { RestReestr(ctx(), batch); }},
        {"RestTovar", [&] { RestTovar(ctx(), goods, 0, 0); }},
        {"RestTovar", [&] { RestTovar(ctx(), goods, 0, 1); }},
        {"RestReestr", [&] { KolDefault(ctx(), goods, batch); }},   // the whole batch is read by the inner reader
        {"RestOptOnDate", [&] { RestOptOnDate(ctx(), 1, day(2021, 3, 1), false); }},
    };
    for (const auto& [procedure, call] : cases)
        EXPECT_TRUE(raisesIn(QLatin1String(procedure), call)) << procedure;
    // The failure has to reach the caller as an exception alone, with no message shown and no
    // report text written.
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(reportText().isEmpty());
}

// The bodies of TEST_P tests run only for parameters their suite is instantiated with, so the
// tests above depend on this line.
ORV_ON_BOTH_ENGINES(StockTest);

} // namespace
} // namespace orv::test
