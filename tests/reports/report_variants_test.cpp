/*
 * Checks how a report's variants, its paper and currency rows and its stored defaults are read and
 * written. The set-up puts two reports and four variants into the local Reports database; the
 * tests call the functions through the same context and compare what comes back. The variants
 * listed depend on the code_lng parameter, which is therefore set before they are read.
 */
#include <gtest/gtest.h>

#include "db/connection.h"
#include "reports/report_variants.h"
#include "support/db_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

class ReportVariantsTest : public DbTest {
protected:
    static constexpr int kReport = 9001;
    Connection& reportsDb() { return ctx().local(LocalDatabase::Reports); }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so both
        // are asked for here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
        // The two select flags come back in the list test as filter kinds 3 and 4, and the default
        // 3 is overwritten there with 2.
        reportsDb().execute(QStringLiteral("insert into reports (report_number, report_name, visible, fav, def_value, vid_money, paper_size, kat_select, tovar_select)"
                                           " values (?, 'Zeta sales', 1, 1, 3, 1, 1, 1, 1)"),
                            {kReport});
        reportsDb().execute(QStringLiteral("insert into reports (report_number, report_name, visible) values (?, 'Alpha hidden', 0)"), {kReport + 1});
        // Variants in English (1) and in Russian (0).
        for (const auto& [vid, name, lang] : std::vector<std::tuple<int, const char*, int>>{
                 {1, "Wide", 1}, {2, "compact", 1}, {3, "By days", 1}, {4, "Russian only", 0}})
            reportsDb().execute(QStringLiteral("insert into report_call (report_number, vid_rep, rep_vid_name, lang_number) values (?, ?, ?, ?)"),
                                {kReport, vid, QString::fromLatin1(name), lang});
    }
    QStringList names(const QList<ReportVariant>& variants)
    {
        QStringList out;
        for (const ReportVariant& v : variants)
            out << v.shownName;
        return out;
    }
};

TEST_P(ReportVariantsTest, VariantsOfTheLanguageByNameWithTheStoredDefault)
{
    const QList<ReportVariant> variants = reportVariants(ctx(), kReport);
    // The order ignores letter case: by character code "Wide" would come before "compact".
    EXPECT_EQ(names(variants), (QStringList{"By days", "compact", "Wide"}));
    struct Case {
        const char* name;
        QVariant defValue;
        int row;
    };
    // The rows are By days (3), compact (2) and Wide (1), so a stored 2 gives row 1. Numbers 4 and
    // 99 are not among them and fall back to row 0.
    for (const Case& c : std::vector<Case>{{"listed", 2, 1}, {"another language's", 4, 0}, {"deleted", 99, 0}, {"Null as 0", QVariant(), 0}})
        EXPECT_EQ(defaultVariantRow(variants, c.defValue), c.row) << c.name;
    // With no variants there is no row to fall back to, hence -1.
    EXPECT_EQ(defaultVariantRow({}, 1), -1);
    // The language is read at each call, so the change takes effect at once.
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    EXPECT_EQ(names(reportVariants(ctx(), kReport)), QStringList{"Russian only"});
}

TEST_P(ReportVariantsTest, PaperAndCurrencyRowsOfStoredValues)
{
    // A stored 2 is still a paper row and 3 is not. Null counts as 0, while text that is no number
    // gives -1, no row.
    for (const auto& [stored, row] : std::vector<std::pair<QVariant, int>>{{QVariant(), 0}, {0, 0}, {2, 2}, {3, -1}, {-1, -1}, {"x", -1}})
        EXPECT_EQ(paperRow(stored), row) << stored.toString().toStdString();
    // Unlike paper, currency has no "no row" answer: 1 gives row 1 and the other values tried give
    // row 0.
    for (const auto& [stored, row] : std::vector<std::pair<QVariant, int>>{{QVariant(), 0}, {1, 1}, {0, 0}, {2, 0}, {-1, 0}})
        EXPECT_EQ(currencyRow(stored), row) << stored.toString().toStdString();
}

TEST_P(ReportVariantsTest, TheListShowsVisibleReportsAndTheDefaultsAreStored)
{
    const QList<ReportListEntry> list = visibleReports(ctx());
    // Looked up by number, so other reports in the list do not matter.
    auto found = std::find_if(list.begin(), list.end(), [](const ReportListEntry& e) { return e.number == kReport; });
    ASSERT_NE(found, list.end());
    EXPECT_TRUE(found->favourite);
    EXPECT_EQ(found->filterKinds, (QList<int>{3, 4}));
    EXPECT_FALSE(std::any_of(list.begin(), list.end(), [](const ReportListEntry& e) { return e.number == kReport + 1; })) << "hidden";
    for (int i = 1; i < list.size(); ++i)
        EXPECT_LE(list.at(i - 1).shownName.compare(list.at(i).shownName, Qt::CaseInsensitive), 0) << "sorted by shown name";

    // The arguments after the report are the variant, the currency and the paper size; -1 is
    // stored as it is.
    SaveDefaultReport(ctx(), kReport, 2, 0, -1);
    std::optional<ReportListEntry> e = reportEntry(ctx(), kReport);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->defValue.toInt(), 2);
    EXPECT_EQ(e->vidMoney.toInt(), 0);
    EXPECT_EQ(e->paperSize.toInt(), -1) << "no paper chosen";
    SaveDefaultReport(ctx(), kReport, std::nullopt, 1, 0);
    e = reportEntry(ctx(), kReport);
    EXPECT_EQ(e->defValue.toInt(), 2) << "without a variant the default stays";
    EXPECT_EQ(e->vidMoney.toInt(), 1);
    EXPECT_FALSE(reportEntry(ctx(), 424242));
    SaveDefaultReport(ctx(), 424242, 1, 0, 0);   // a report that has gone: nothing to store
}

ORV_ON_BOTH_ENGINES(ReportVariantsTest);

} // namespace
} // namespace orv::test
