/*
 * Runs the expired certificates report for several end dates and one goods filter, and checks its
 * rows, contents entries and printed date. The fixture adds the certificates to the inventory
 * books before it builds the engine, and each case empties the filter and the recorded output so
 * that it sees its own run alone.
 */
#include <gtest/gtest.h>

#include "reports/registers/inventory_books.h"
#include "reports/report_filter_store.h"

namespace orv::test {
namespace {

class ExpiredCertificatesRun : public InventoryBooks {
protected:
    void SetUp() override
    {
        InventoryBooks::SetUp();
        // Stop here when the base was skipped or failed, before certificates() and the engine rely
        // on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        certificates();
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (report date, filter) -> the items whose certificate ended on or before the date, by category,
// the number as stored and a missing end date as an empty cell; one contents entry a category.
TEST_P(ExpiredCertificatesRun, ItemsWhoseCertificateEndedByTheReportDate)
{
    const QString d2Text = d2.toString(QStringLiteral("dd/MM/yyyy"));
    // last is the report date, and an empty goods means no filter.
    struct Case {
        const char* what;
        QDate last;
        QString goods;
        QStringList rows;
        QStringList toc;
    };
    // Tea's certificate ends on D2, so it is listed for D2 and D3 but not for D1. Candy has no end
    // date and is listed on all three days, with an empty last cell.
    const QList<Case> cases{
        {"on D3", d3, {}, {QStringLiteral("Tea|kg|25.00|12345|") + d2Text, QStringLiteral("Candy|pcs|25.00|Z-1|")},
         {QStringLiteral("Drinks"), QStringLiteral("Sweets")}},
        {"on D2 itself the certificate has run out", d2, {}, {QStringLiteral("Tea|kg|25.00|12345|") + d2Text, QStringLiteral("Candy|pcs|25.00|Z-1|")},
         {QStringLiteral("Drinks"), QStringLiteral("Sweets")}},
        {"on D1 Tea's still holds", d1, {}, {QStringLiteral("Candy|pcs|25.00|Z-1|")}, {QStringLiteral("Sweets")}},
        {"a goods filter", d3, QStringLiteral("Tea"), {QStringLiteral("Tea|kg|25.00|12345|") + d2Text}, {QStringLiteral("Drinks")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        store.emptyCurrent();
        if (!c.goods.isEmpty())
            store.addCurrent({int(FilterKind::GoodsItem), c.goods, 0});
        output.shown.clear();
        ReportParams p;
        p.number = 49;
        p.variant = 0;
        // The start stays at D1 in every case; only the end moves, and the date printed as OnDate
        // must follow it.
        p.start = QDateTime(d1, QTime(0, 0));
        p.end = endOf(c.last);
        engine->ReportOnAir(p);
        // This has to be an ASSERT, since last() on the next line needs a list that is not empty.
        ASSERT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        const report::ReportDocument& doc = *output.shown.last().document;
        EXPECT_EQ(inventoryLines(detailRows(doc, {QStringLiteral("tovar_name"), QStringLiteral("izmer_name"), QStringLiteral("cena_rozn"),
                                                  QStringLiteral("Field1"), QStringLiteral("Field2")})),
                  inventoryLines(c.rows));
        // A category without rows must leave no entry: on D1, with Tea gone, only Sweets remains.
        QStringList toc;
        for (const report::TocEntry& e : doc.toc)
            toc << e.text;
        EXPECT_EQ(inventoryLines(toc), inventoryLines(c.toc));
        EXPECT_EQ(controlTexts(doc, {QStringLiteral("OnDate")}).value(QStringLiteral("OnDate")),
                  ctx().systemLocale().toString(c.last, QStringLiteral("dd MMMM yyyy")));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(ExpiredCertificatesRun);

} // namespace
} // namespace orv::test
