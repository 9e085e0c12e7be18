/*
 * Runs report 52 over the single day d4 and compares its rows with literal lists. SetUp adds the
 * sales and ties the engine to a recorder; each case then stores its goods filter, runs the engine
 * and reads back the one document recorded.
 */
#include <gtest/gtest.h>

#include "reports/registers/inventory_books.h"
#include "reports/report_filter_store.h"

namespace orv::test {
namespace {

class AccompanyingGoodsRun : public InventoryBooks {
protected:
    void SetUp() override
    {
        InventoryBooks::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        salesTogether();
        // Messages left over from setting up the books would fail the check below that the report
        // itself raised none.
        ui().clear();
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (filter) -> each item with every item sold on the same invoices of the period and the
// quantity of it sold there; a one-line invoice pairs nothing.
TEST_P(AccompanyingGoodsRun, ItemsSoldOnTheSameInvoices)
{
    struct Case {
        const char* what;
        QString goods;
        QStringList rows;
    };
    // The third field counts the second item, so a pair need not read the same both ways: on the
    // invoices they share, Juice with Tea gives 2 teas while Tea with Juice gives 3 juices.
    const QList<Case> cases{
        {"every item", {},
         {QStringLiteral("Candy|Juice|1"), QStringLiteral("Candy|Tea|1"), QStringLiteral("Juice|Candy|1"), QStringLiteral("Juice|Tea|2"),
          QStringLiteral("Tea|Candy|1"), QStringLiteral("Tea|Juice|3")}},
        {"the goods filter names the item, not what goes with it", QStringLiteral("Tea"), {QStringLiteral("Tea|Candy|1"), QStringLiteral("Tea|Juice|3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        // Anything still held in the store would narrow the first case, which expects all six
        // pairs.
        store.emptyCurrent();
        if (!c.goods.isEmpty())
            store.addCurrent({int(FilterKind::GoodsItem), c.goods, 0});
        output.shown.clear();
        ReportParams p;
        p.number = 52;
        p.variant = 0;
        p.start = QDateTime(d4, QTime(0, 0));
        p.end = endOf(d4);
        engine->ReportOnAir(p);
        ASSERT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        const report::ReportDocument& doc = *output.shown.last().document;
        EXPECT_EQ(inventoryLines(detailRows(doc, {QStringLiteral("Original"), QStringLiteral("Field1"), QStringLiteral("Field2")})), inventoryLines(c.rows));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(AccompanyingGoodsRun);

} // namespace
} // namespace orv::test
