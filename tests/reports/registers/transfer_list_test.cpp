/*
 * Prints report 13 over d1 to d3 in two variants and checks its single transfer row, the totals,
 * the place of the sale column and the silence of the status bar. Each case clears the recorded
 * output and the recorded interface before its run, so that what is checked belongs to that run.
 */
#include <gtest/gtest.h>

#include "reports/registers/inventory_books.h"

namespace orv::test {
namespace {

class TransferListRun : public InventoryBooks {
protected:
    void SetUp() override
    {
        InventoryBooks::SetUp();
        // The base SetUp may have skipped or failed without stopping this one, and the engine
        // needs its context.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (variant) -> the transfer note of D3 with the sending department under "Supplier", the
// totals, and where the sale sums stand when the purchase sums are dropped; the list leaves
// the progress pane and the status bar alone.
TEST_P(TransferListRun, TransferNotesOfThePeriod)
{
    const QString three = d3.toString(QStringLiteral("dd.MM.yyyy"));
    struct Case {
        int variant;
        QStringList rows;
        QStringList totals;
        double saleLeft, saleWidth;
    };
    // Without purchase sums the sale column starts 1134 further left, 9354 - 8220, and doubles its
    // width to 2268. Its right edge stays put: 9354 + 1134 and 8220 + 2268 are both 10488.
    const QList<Case> cases{
        {0, {three + QStringLiteral("|1|Store|Shop 2||5.00|9.00")}, {QStringLiteral("5.00"), QStringLiteral("9.00")}, 9354, 1134},
        {1, {three + QStringLiteral("|1|Store|Shop 2|||9.00")}, {QString(), QStringLiteral("9.00")}, 8220, 2268},
    };
    const QStringList controls{QStringLiteral("date_utv"), QStringLiteral("doc_number"), QStringLiteral("receiver"), QStringLiteral("supplier"),
                               QStringLiteral("Field2"),   QStringLiteral("Field3"),     QStringLiteral("Field4")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        output.shown.clear();
        ui().clear();
        ReportParams p;
        p.number = 13;
        p.variant = c.variant;
        p.start = QDateTime(d1, QTime(0, 0));
        p.end = endOf(d3);
        engine->ReportOnAir(p);
        // Fatal, because last() on the next line needs an entry.
        ASSERT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        const report::ReportDocument& doc = *output.shown.last().document;
        EXPECT_EQ(inventoryLines(detailRows(doc, controls)), inventoryLines(c.rows));
        const QMap<QString, QString> totals = controlTexts(doc, {QStringLiteral("summa_total"), QStringLiteral("Field5"), QStringLiteral("lblTotal")});
        // value() gives an empty string for a control that did not print, so variant 1 accepts
        // summa_total either absent or blank.
        EXPECT_EQ((QStringList{totals.value(QStringLiteral("summa_total")), totals.value(QStringLiteral("Field5"))}), c.totals);
        EXPECT_EQ(totals.value(QStringLiteral("lblTotal")), QStringLiteral("GTN Total"));
        const report::ReportPage& page = doc.pages.value(0);
        const report::DisplayItem* date = page.find(QStringLiteral("date_utv"));
        const report::DisplayItem* sale = page.find(QStringLiteral("Field4"));
        // The rectangles are read through these pointers next, so a missing control must end the
        // test here.
        ASSERT_TRUE(date && sale);
        // Measured from the date column, which keeps the page margin out of the expected figure.
        EXPECT_DOUBLE_EQ(sale->rect.left() - date->rect.left(), c.saleLeft);
        EXPECT_DOUBLE_EQ(sale->rect.width(), c.saleWidth);
        for (const QString& text : ui().statusTexts)
            EXPECT_FALSE(text.contains(QStringLiteral("All Records"))) << text.toStdString();
        EXPECT_FALSE(ui().progressVisible);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(TransferListRun);

} // namespace
} // namespace orv::test
