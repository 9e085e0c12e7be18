/*
 * Prints the "Discount Card" report for partners with different discount settings and checks the
 * holder, the discount text, the number and the bars. Each case creates its own partner, prints
 * through cardOf() and reads the named controls of the returned document. Where the number is an
 * EAN, the bars are decoded and compared with it.
 */
#include "reports/forms/gui/ean_reader.h"
#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

// The discount card a client card prints: the firm, the holder, what the card gives and its
// number, in figures and as bars.
class DiscountCardFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp() only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("name_firm"), 0, QStringLiteral("Main Firm"));
    }
    const report::ReportDocument& cardOf(int client)
    {
        ReportParams p;
        p.start = today();
        p.end = today();
        p.addSql = QStringLiteral("point_number=%1").arg(client);
        // Emptied first, so that last() below can only be the card of this call.
        output.shown.clear();
        ui().clear();
        EXPECT_TRUE(ReportFastByName(ctx(), *m_engine, QStringLiteral("Discount Card"), p)) << said();
        static const report::ReportDocument none;
        // The result refers to what output.shown holds, so use it before the next call clears the
        // list. If nothing was shown, the caller gets an empty document and its page count check
        // fails.
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    // Returns null when there is no page or no Barcode1 on the first page. The item belongs to doc
    // and must not outlive it.
    static const report::DisplayItem* barsOf(const report::ReportDocument& doc)
    {
        const QList<const report::DisplayItem*> items = doc.pages.isEmpty() ? QList<const report::DisplayItem*>{} : doc.pages[0].findAll(QStringLiteral("Barcode1"));
        return items.isEmpty() ? nullptr : items[0];
    }
};

TEST_P(DiscountCardFormTest, TheCardShowsItsHolderItsDiscountAndItsNumber)
{
    struct Case {
        const char* what;
        QVariantMap client;
        QString discount;   // empty: the price level's name, whatever it is called
        bool ean;           // the bars read as the number
    };
    // The first two numbers carry valid EAN-13 check digits: for 2800000000004 the weighted sum is
    // 2 + 3 * 8 = 26, and 4 brings it to 30. A changed digit needs a new check digit.
    const Case cases[] = {
        {"a fixed discount", {{"discount_type", 0}, {"discount_card_percent", 0.05}, {"card_number", "2800000000004"}}, QStringLiteral("Discount 5.00%"), true},
        {"cumulative steps", {{"discount_type", 1}, {"card_number", "2800000000011"}}, QStringLiteral("Variable Discount"), true},
        // A number typed by hand is no EAN: its bars are another code.
        {"a price level, a number typed by hand", {{"discount_type", 3}, {"card_number", "CARD-7"}}, QString(), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own holder name, so a card printed for another client would be
        // noticed.
        const QString holder = QStringLiteral("Holder %1").arg(++n);
        const int client = partner(holder, c.client);
        const report::ReportDocument& card = cardOf(client);
        ASSERT_EQ(card.pages.size(), 1);
        EXPECT_EQ(textOf(card, QStringLiteral("NameFirmLabel")), QStringLiteral("Main Firm"));
        EXPECT_EQ(textOf(card, QStringLiteral("HolderField")), holder);
        EXPECT_EQ(textOf(card, QStringLiteral("CardNumberField")), c.client.value(QStringLiteral("card_number")).toString());
        if (c.discount.isEmpty()) {
            EXPECT_FALSE(textOf(card, QStringLiteral("DiscountField")).isEmpty());
        } else {
            EXPECT_EQ(textOf(card, QStringLiteral("DiscountField")), c.discount);
        }
        const report::DisplayItem* bars = barsOf(card);
        ASSERT_NE(bars, nullptr);
        ASSERT_FALSE(bars->bars.isEmpty());
        if (c.ean) {
            EXPECT_EQ(readEan(bars->bars), c.client.value(QStringLiteral("card_number")).toString());
        }
        EXPECT_EQ(ui().numbers(), QList<int>{});
    }
}

ORV_ON_BOTH_ENGINES(DiscountCardFormTest);

} // namespace
} // namespace orv::test
