#include <gtest/gtest.h>

#include "reports/registers/list_report_frame.h"
#include "reports/registers/register_books.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

const QStringList kListControls{QStringLiteral("date_utv"), QStringLiteral("doc_number"), QStringLiteral("receiver"), QStringLiteral("supplier"),
                                QStringLiteral("Field2"),   QStringLiteral("Field3"),     QStringLiteral("Field4")};

class DocumentListRun : public ReportRunOn<RegisterBooks> {
protected:
    const report::ReportDocument* run(int number, int variant) { return runReport(number, variant, d1, d3); }
};

// (report, variant) -> the rows, the totals and where the sale sums stand (from the left edge of
// the date column) when the purchase sums are dropped.
TEST_P(DocumentListRun, RowsTotalsAndTheColumnsOfEachVariant)
{
    const QString one = d1.toString(QStringLiteral("dd.MM.yyyy"));
    const QString two = d2.toString(QStringLiteral("dd.MM.yyyy"));
    const QString three = d3.toString(QStringLiteral("dd.MM.yyyy"));
    const QStringList sales{one + QStringLiteral("|1|Store|Alpha||16.00|40.00"), one + QStringLiteral("|1|Store|Delta||8.00|20.00"),
                            two + QStringLiteral("|1|Store|Alpha||24.00|60.00"), three + QStringLiteral("|1|Store|Beta||8.00|20.00")};
    auto withoutPurchase = [](QStringList rows) {
        for (QString& r : rows) {
            QStringList cells = r.split(QLatin1Char('|'));
            cells[5].clear();
            r = cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    struct Case {
        const char* what;
        int report, variant;
        QStringList rows;
        QStringList totals;   // at purchase prices (empty: not printed), at sale prices
        double saleLeft, saleWidth;
    };
    const QList<Case> cases{
        {"sales invoices", 15, 0, sales, {QStringLiteral("56.00"), QStringLiteral("140.00")}, 9354, 1134},
        {"sales invoices without purchase sums: the sale sums take both places", 15, 1, withoutPurchase(sales), {QString(), QStringLiteral("140.00")}, 8362,
         2126},
        {"purchase invoices: the supplier first", 14, 0, {one + QStringLiteral("|1|Store|Partner||80.00|200.00")},
         {QStringLiteral("80.00"), QStringLiteral("200.00")}, 9400, 1100},
        {"purchase invoices without purchase sums: one column left", 14, 1, {one + QStringLiteral("|1|Store|Partner|||200.00")},
         {QString(), QStringLiteral("200.00")}, 8300, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(c.report, c.variant);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(detailRows(*doc, kListControls), c.rows);
        const QMap<QString, QString> totals = controlTexts(*doc, {QStringLiteral("summa_total"), QStringLiteral("Field5")});
        EXPECT_EQ((QStringList{totals.value(QStringLiteral("summa_total")), totals.value(QStringLiteral("Field5"))}), c.totals);
        const report::ReportPage& page = doc->pages.value(0);
        const report::DisplayItem* date = page.find(QStringLiteral("date_utv"));
        for (const char* control : {"Field4", "Label104", "Field5"}) {
            const report::DisplayItem* item = page.find(QLatin1String(control));
            ASSERT_TRUE(item && date) << control;
            EXPECT_DOUBLE_EQ(item->rect.left() - date->rect.left(), c.saleLeft) << control;
            EXPECT_DOUBLE_EQ(item->rect.width(), c.saleWidth) << control;
        }
        EXPECT_EQ(page.find(QStringLiteral("Label93")) != nullptr, c.variant == 0);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The sales invoices with what was paid against them (the pay-in slips settle the oldest sales
// first) and the days their rest is overdue on the period's last day, D3: Delta's sale of D1
// eight days, the rest of Alpha's sale of D2 three; Beta's sale is of D3 itself. The variants
// keep all of them, those not paid in full, those paid in full, and those not paid in full
// client by client.
TEST_P(DocumentListRun, SalesWithTheirPaymentsAndDaysOverdue)
{
    const QString one = d1.toString(QStringLiteral("dd.MM.yyyy"));
    const QString alphaPaid = one + QStringLiteral("|Store|Alpha|40.00|40.00|0");
    const QString delta = one + QStringLiteral("|Store|Delta|20.00|0.00|8");
    const QString alphaOpen = d2.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("|Store|Alpha|60.00|40.00|3");
    const QString beta = d3.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("|Store|Beta|20.00|0.00|0");
    struct Case {
        const char* what;
        int variant;
        QStringList rows;
        QString saleTotal, paidTotal;
    };
    const QList<Case> cases{
        {"every sale", 4, {alphaPaid, delta, alphaOpen, beta}, QStringLiteral("140.00"), QStringLiteral("80.00")},
        {"not paid in full", 5, {delta, alphaOpen, beta}, QStringLiteral("100.00"), QStringLiteral("40.00")},
        {"paid in full", 6, {alphaPaid}, QStringLiteral("40.00"), QStringLiteral("40.00")},
        {"not paid in full, by client", 7, {alphaOpen, beta, delta}, QStringLiteral("100.00"), QStringLiteral("40.00")},
    };
    const QStringList controls{QStringLiteral("date_utv"), QStringLiteral("receiver"), QStringLiteral("supplier"), QStringLiteral("Field4"),
                               QStringLiteral("Field6"), QStringLiteral("days_debt")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument* doc = run(15, c.variant);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(detailRows(*doc, controls), c.rows);
        const QMap<QString, QString> texts =
            controlTexts(*doc, {QStringLiteral("Field5"), QStringLiteral("Field7"), QStringLiteral("OnDate"), QStringLiteral("StartDate")});
        EXPECT_EQ(texts.value(QStringLiteral("Field5")), c.saleTotal);
        EXPECT_EQ(texts.value(QStringLiteral("Field7")), c.paidTotal);
        EXPECT_EQ(texts.value(QStringLiteral("OnDate")), ctx().systemLocale().toString(d3, QStringLiteral("dd MMMM yyyy")));
        EXPECT_FALSE(texts.contains(QStringLiteral("StartDate")));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// Every register's columns lie within its paper between the margins: the portrait lists keep
// to A4 portrait, the wide ones turn it.
TEST(RegisterPaper, EveryRegisterFitsItsPaperBetweenTheMargins)
{
    struct Case {
        const char* layout;
        bool landscape;
    };
    const Case cases[] = {{"SI_List", false},          {"PI_List", false},         {"GTN_List", false},         {"SI_List_Control", true},
                          {"ReestrNaklOpl", false},    {"ReestrNaklOplExpire", false}, {"CashReportByDate", false}, {"CashReport", true},
                          {"CashReportBrief", false},  {"InventoryListingControl", false}, {"RoutePointAgentReport", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::unique_ptr<report::Report> layout = makeBuiltInLayout(QLatin1String(c.layout), QString());
        ASSERT_FALSE(isStubLayout(*layout));
        const report::PageSettings& paper = *layout->pageSettings();
        const QSizeF size = paper.pageSize();
        EXPECT_EQ(size.width() > size.height(), c.landscape);
        EXPECT_LE(paper.leftMargin() + layout->printWidth() + paper.rightMargin(), size.width());
    }
}

// The plain shading: with the switch on every row is opaque, the second and fourth in the
// shade and the others white; with it off every row is transparent.
TEST_P(DocumentListRun, PlainShadingOfAlternateRows)
{
    const int shade = ListReport::shadeColor();
    const QString shaded = QColor(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF).name();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetLocalParam(ctx(), QStringLiteral("AltRowReport"), on);
        const report::ReportDocument* doc = run(15, 0);
        ASSERT_NE(doc, nullptr);
        QStringList backs;
        for (const report::DisplayItem* item : doc->pages.value(0).findAll(QStringLiteral("doc_number")))
            backs << (item->backColor.isValid() ? item->backColor.name() : QStringLiteral("none"));
        const QString white = QStringLiteral("#ffffff");
        EXPECT_EQ(backs, on ? (QStringList{white, shaded, white, shaded}) : QStringList(4, QStringLiteral("none")));
    }
}

ORV_ON_BOTH_ENGINES(DocumentListRun);

} // namespace
} // namespace orv::test
