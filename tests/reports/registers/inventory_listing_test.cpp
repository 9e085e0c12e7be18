/*
 * Runs report 8 over the stock of the inventory books and compares what it prints with expected
 * text. A test first sets its conditions, a row in the local filter store or a workstation
 * parameter, and then runs the report, so a condition set after the run would have no effect on
 * the document in hand. The helpers flatten the document into lists of strings, one for the rows
 * and one for the table of contents, so that a mismatch shows as readable lines.
 */
#include <gtest/gtest.h>

#include "reports/registers/inventory_books.h"
#include "reports/report_filter_store.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// The order fixes the row text. The last two controls are expected empty, so a row ends in two
// bars: 1, Candy, pcs, 4.00 and two empty cells read "1|Candy|pcs|4.00||".
const QStringList kSheetControls{QStringLiteral("pos_number"), QStringLiteral("tovar_name"), QStringLiteral("izmer_name"), QStringLiteral("cena_rozn"),
                                 QStringLiteral("Field2"), QStringLiteral("Field1")};

class InventoryListingRun : public ReportRunOn<InventoryBooks> {
protected:
    // The period starts on D1 whatever the case; its last day decides which stock is listed. The
    // tests check the result for null before they read it.
    const report::ReportDocument* run(const QDate& end, bool second = false, int variant = 2) { return runReport(8, variant, d1, end, second); }
    void filter(FilterKind kind, const QString& value)
    {
        // Emptied before anything is added, so the row of the previous case cannot narrow this
        // one. With an empty value nothing is added and the kind has no effect: that is how a case
        // asks for the whole stock.
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        store.emptyCurrent();
        if (!value.isEmpty())
            store.addCurrent({int(kind), value, 0});
    }
};

// The Detail rows with "red" after a row printed in red.
QStringList sheetRows(const report::ReportDocument& doc)
{
    QStringList rows = detailRows(doc, kSheetControls);
    // One flag for each printed goods name, page by page. The flags are matched to the rows by
    // position, so this relies on detailRows giving the rows in the same page order.
    QList<bool> red;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem* item : page.findAll(QStringLiteral("tovar_name")))
            red << (item->foreColor == QColor(Qt::red));
    for (int i = 0; i < rows.size() && i < red.size(); ++i)
        if (red.at(i))
            rows[i] += QStringLiteral(" red");
    return rows;
}

// Indents by two spaces a level: a department at level 0 stands flush left, its category at level
// 1 reads "  Drinks".
QStringList listingToc(const report::ReportDocument& doc)
{
    QStringList out;
    for (const report::TocEntry& e : doc.toc)
        out << QString(e.level * 2, QLatin1Char(' ')) + e.text;
    return out;
}

// (variant, period end, filter, currency) -> the sheet's rows by department and category,
// numbered anew in every category, the negative rest in red (the sheet of the stock in hand
// leaves it out), the counted columns empty, and the table of contents: a department, then its
// categories.
TEST_P(InventoryListingRun, BatchesByDepartmentAndCategoryOnTheLastDay)
{
    struct Case {
        const char* what;
        bool lastDayD1;
        FilterKind kind;
        QString filter;
        bool second;
        QStringList rows;
        QStringList toc;
        // Last and with a default, so a case may leave it out and run variant 2; the stock in hand
        // asks for 5.
        int variant = 2;
    };
    const QStringList shopToc{QStringLiteral("Shop 2"), QStringLiteral("  Drinks"), QStringLiteral("  Sweets")};
    const QStringList storeToc{QStringLiteral("Store"), QStringLiteral("  Drinks"), QStringLiteral("  Sweets")};
    // Numbers restart with the category: at Store, Juice is 1 and Tea 2 in Drinks, then Candy is 1
    // in Sweets. Filtered to Tea alone, Tea becomes 1, and Shop 2, which has none, loses its
    // heading too.
    const QList<Case> cases{
        {"both departments on D3: the sale after the period leaves Tea at 3", false, FilterKind::Location, {}, false,
         {QStringLiteral("1|Juice|pcs|9.00||"), QStringLiteral("1|Candy|pcs|4.00|| red"), QStringLiteral("1|Juice|pcs|9.00||"),
          QStringLiteral("2|Tea|kg|20.00||"), QStringLiteral("1|Candy|pcs|3.00||")},
         shopToc + storeToc},
        {"a department filter", false, FilterKind::Location, QStringLiteral("Store"), false,
         {QStringLiteral("1|Juice|pcs|9.00||"), QStringLiteral("2|Tea|kg|20.00||"), QStringLiteral("1|Candy|pcs|3.00||")}, storeToc},
        {"a category filter", false, FilterKind::Category, QStringLiteral("Sweets"), false,
         {QStringLiteral("1|Candy|pcs|4.00|| red"), QStringLiteral("1|Candy|pcs|3.00||")},
         {QStringLiteral("Shop 2"), QStringLiteral("  Sweets"), QStringLiteral("Store"), QStringLiteral("  Sweets")}},
        {"a goods filter", false, FilterKind::GoodsItem, QStringLiteral("Tea"), false, {QStringLiteral("1|Tea|kg|20.00||")},
         {QStringLiteral("Store"), QStringLiteral("  Drinks")}},
        {"on D1 only Tea was in stock", true, FilterKind::Location, {}, false, {QStringLiteral("1|Tea|kg|20.00||")},
         {QStringLiteral("Store"), QStringLiteral("  Drinks")}},
        {"the stock in hand: Candy sold beyond its batch at Shop 2 is left out", false, FilterKind::Location, {}, false,
         {QStringLiteral("1|Juice|pcs|9.00||"), QStringLiteral("1|Juice|pcs|9.00||"), QStringLiteral("2|Tea|kg|20.00||"), QStringLiteral("1|Candy|pcs|3.00||")},
         QStringList{QStringLiteral("Shop 2"), QStringLiteral("  Drinks")} + storeToc, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filter(c.kind, c.filter);
        const report::ReportDocument* doc = run(c.lastDayD1 ? d1 : d3, c.second, c.variant);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(inventoryLines(sheetRows(*doc)), inventoryLines(c.rows));
        EXPECT_EQ(inventoryLines(listingToc(*doc)), inventoryLines(c.toc));
        const QMap<QString, QString> texts = controlTexts(*doc, {QStringLiteral("OnDate"), QStringLiteral("Field88"), QStringLiteral("Field89")});
        EXPECT_EQ(texts.value(QStringLiteral("OnDate")), ctx().systemLocale().toString(c.lastDayD1 ? d1 : d3, QStringLiteral("dd MMMM yyyy")));
        // The map answers an empty string for a control it does not hold, so this accepts both an
        // empty control and one that was not printed.
        EXPECT_EQ(texts.value(QStringLiteral("Field88")), QString());
        EXPECT_EQ(texts.value(QStringLiteral("Field89")), QString());
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The commission's lines are in the page footer: they print on every page with the page
// numbers, and not at all when the workstation hides the page footer.
TEST_P(InventoryListingRun, CommissionLinesFollowThePageFooter)
{
    for (bool numbered : {true, false}) {
        SCOPED_TRACE(numbered);
        SetLocalParam(ctx(), QStringLiteral("PageNumeration"), numbered);
        const report::ReportDocument* doc = run(d3);
        ASSERT_NE(doc, nullptr);
        for (const report::ReportPage& page : doc->pages) {
            const report::DisplayItem* chairman = page.find(QStringLiteral("lblChairman"));
            EXPECT_EQ(chairman != nullptr, numbered);
            // The expectation above does not stop the test, so the pointer is checked again before
            // its text is read.
            if (chairman) {
                EXPECT_TRUE(chairman->text.startsWith(QStringLiteral("Председатель комиссии:")));
            }
            EXPECT_EQ(page.find(QStringLiteral("txtPage")) != nullptr, numbered);
        }
    }
}

ORV_ON_BOTH_ENGINES(InventoryListingRun);

} // namespace
} // namespace orv::test
