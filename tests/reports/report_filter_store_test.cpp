/*
 * Walks the working filter and the named templates of a report through a user's actions and
 * compares the whole stored state, written as one line of text, after each of them. The state is
 * read back through a new ReportFilterStore on the same local database, so it shows what reached
 * the tables rather than what the acting object holds. The steps depend on their order, as each
 * starts from what the last one left. A separate test takes a table away to see that a copy which
 * fails halfway changes nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "db/connection.h"
#include "db/error.h"
#include "reports/report_filter_store.h"
#include "support/db_fixture.h"

namespace orv::test {
namespace {

class ReportFilterStoreTest : public DbTest {
protected:
    Connection& filterDb() { return ctx().local(LocalDatabase::Filter); }

    // Writes {0, "Baker's", -1} as 0:Baker's:-1 and an empty list as empty text, hence cur[] in
    // the expectations. The rows are not sorted, so their order is compared too.
    static QString rowsText(const QList<FilterRow>& rows)
    {
        QStringList out;
        for (const FilterRow& r : rows)
            out << QStringLiteral("%1:%2:%3").arg(r.kind).arg(r.value).arg(r.inclExcl);
        return out.join(QLatin1Char(','));
    }
    // The working filter and every template of the report, as one line.
    QString state(int report = 7)
    {
        ReportFilterStore store(filterDb());
        QStringList parts{QStringLiteral("cur[%1]").arg(rowsText(store.currentRows()))};
        // Name and rows go into one arg() call, which fills both places at once; in two chained
        // calls a % with a digit in the name would be taken for a place to fill.
        for (const FilterTemplate& t : store.templates(report))
            parts << QStringLiteral("%1[%2]").arg(t.name, rowsText(store.templateRows(t.number)));
        return parts.join(QStringLiteral(" | "));
    }
    // Looks the number up when a step runs, because the templates do not exist yet while the table
    // of steps is being built. It searches by name alone, so a test must not reuse a name.
    int templateNumber(const QString& name)
    {
        return filterDb().scalar(QStringLiteral("select report_filter_number from report_filter where report_filter_name=?"), {name}).toInt();
    }
};

// The category tree's choice as a pattern of the category's full name and every category below
// it; the tree's root caption is no part of it, even where a category's own name holds it.
TEST(CategoryPathPattern, IsTheLevelsBelowTheRoot)
{
    // Each level gets a backslash before it and the % follows the last one directly, so the
    // category itself matches as well as those below it.
    struct Case {
        QStringList levels;
        QString pattern;
    };
    for (const Case& c : std::vector<Case>{{{QStringLiteral("Food")}, QStringLiteral("\\Food%")},
                                           {{QStringLiteral("Food"), QStringLiteral("Dairy")}, QStringLiteral("\\Food\\Dairy%")},
                                           {{QStringLiteral("All Categories Plus"), QStringLiteral("x")}, QStringLiteral("\\All Categories Plus\\x%")},
                                           {{QString::fromUtf8("Молочные")}, QString::fromUtf8("\\Молочные%")}})
        EXPECT_EQ(categoryPathPattern(c.levels), c.pattern) << c.levels.join(QLatin1Char('/')).toStdString();
}

TEST_P(ReportFilterStoreTest, TemplatesFollowTheUsersActions)
{
    ReportFilterStore store(filterDb());
    struct Step {
        const char* name;
        std::function<void()> act;
        QString expected;
    };
    const QString path = QStringLiteral("\\Food\\Dairy%");
    const std::vector<Step> steps{
        {"save as with an empty filter makes nothing", [&] { EXPECT_EQ(store.saveTemplateAs(7, QStringLiteral("None")), 0); }, "cur[]"},
        {"rows typed",
         [&] {
             store.addCurrent({4, QStringLiteral("Milk%"), 0});
             store.addCurrent({0, QStringLiteral("Baker's"), -1});
         },
         "cur[4:Milk%:0,0:Baker's:-1]"},
        {"save as copies the working filter", [&] { EXPECT_GT(store.saveTemplateAs(7, QStringLiteral("Dairy")), 0); },
         "cur[4:Milk%:0,0:Baker's:-1] | Dairy[4:Milk%:0,0:Baker's:-1]"},
        {"new template is empty and empties the working filter", [&] { EXPECT_GT(store.newTemplate(7, QStringLiteral("Empty")), 0); },
         "cur[] | Dairy[4:Milk%:0,0:Baker's:-1] | Empty[]"},
        {"save with an empty filter keeps the template's rows", [&] { EXPECT_FALSE(store.saveTemplate(templateNumber(QStringLiteral("Dairy")))); },
         "cur[] | Dairy[4:Milk%:0,0:Baker's:-1] | Empty[]"},
        {"make current copies the template", [&] { store.makeCurrent(templateNumber(QStringLiteral("Dairy"))); },
         "cur[4:Milk%:0,0:Baker's:-1] | Dairy[4:Milk%:0,0:Baker's:-1] | Empty[]"},
        {"save replaces the template's rows",
         [&] {
             store.addCurrent({3, path, 0});
             EXPECT_TRUE(store.saveTemplate(templateNumber(QStringLiteral("Dairy"))));
         },
         "cur[4:Milk%:0,0:Baker's:-1,3:" + path + ":0] | Dairy[4:Milk%:0,0:Baker's:-1,3:" + path + ":0] | Empty[]"},
        {"delete takes the template and keeps the working filter", [&] { store.deleteTemplate(templateNumber(QStringLiteral("Dairy"))); },
         "cur[4:Milk%:0,0:Baker's:-1,3:" + path + ":0] | Empty[]"},
        {"an empty template made current empties the working filter", [&] { store.makeCurrent(templateNumber(QStringLiteral("Empty"))); },
         "cur[] | Empty[]"},
    };
    // A failed EXPECT does not stop the loop, so one broken step can make the later ones fail too;
    // look at the first failure.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(state(), s.expected) << s.name;
    }
    EXPECT_TRUE(store.templates(8).isEmpty()) << "another report's templates";
    // state() reaches rows only through their templates and would not show orphans. Dairy held
    // three rows when it was deleted and Empty holds none, so the count must be 0.
    EXPECT_EQ(filterDb().scalar(QStringLiteral("select count(*) from report_filter_list")).toInt(), 0) << "no rows left of deleted templates";
}

TEST_P(ReportFilterStoreTest, AFailedCopyLeavesTheTablesAsTheyWere)
{
    ReportFilterStore store(filterDb());
    store.addCurrent({4, QStringLiteral("Milk%"), 0});
    const int kept = store.saveTemplateAs(7, QStringLiteral("Kept"));
    ASSERT_GT(kept, 0);
    // Makes the working filter differ from Kept, so that before is cur[4:Milk%:0,5:Rent:0] |
    // Kept[4:Milk%:0] and a half-done makeCurrent would show.
    store.addCurrent({5, QStringLiteral("Rent"), 0});
    const QString before = state();
    // The template rows' table gone: every copy fails after its first statement.
    filterDb().execute(QStringLiteral("alter table report_filter_list rename to report_filter_list_away"));
    EXPECT_THROW(store.saveTemplateAs(7, QStringLiteral("Half")), Error);
    EXPECT_THROW(store.makeCurrent(kept), Error);
    // The table must be back before state() runs, since that reads the template rows itself.
    filterDb().execute(QStringLiteral("alter table report_filter_list_away rename to report_filter_list"));
    EXPECT_EQ(state(), before);
}

ORV_ON_BOTH_ENGINES(ReportFilterStoreTest);

} // namespace
} // namespace orv::test
