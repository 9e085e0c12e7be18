#include "reports/report_filter_store.h"
#include "ui/tree_lookups.h"
#include "ui/value_lists.h"

#include "db/query_runner.h"
#include "support/posting_fixture.h"

namespace orv::test {
namespace {

// What the trees, the drop-downs of fixed choices and the report filter's value lists read, on
// the test's engine.
class TreeLookupsTest : public PostingTest {
protected:
    QStringList column(const QString& sql, const QVariantList& params = {}, int at = 0)
    {
        QStringList out;
        Cursor q = db().query(sql, params);
        while (q.next())
            out << q.value(at).toString();
        return out;
    }
    int category(const QString& name, int top = 0)
    {
        return insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), top}});
    }
};

// Names are bound and compared letter case ignored; a department's name is no group's and a
// partner is no department; numbers nobody has read as 0 or none.
TEST_P(TreeLookupsTest, TheTreesFindDepartmentsGroupsCategoriesAndBatches)
{
    const int stores = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"),
                              {{QStringLiteral("cli_group_name"), QStringLiteral("O'Neil stores")}, {QStringLiteral("post"), 0}});
    insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Buyers")}, {QStringLiteral("post"), 1}});
    struct Case {
        const char* name;
        int department;
        int group;
    };
    for (const Case& c : {Case{"Store", m_department, 0}, Case{"STORE", m_department, 0}, Case{"O'Neil stores", 0, stores}, Case{"Buyers", 0, 0},
                          Case{"", 0, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(departmentNumberNamed(ctx(), QString::fromUtf8(c.name)), c.department);
        EXPECT_EQ(departmentGroupNumberNamed(ctx(), QString::fromUtf8(c.name)), c.group);
    }
    const QString partnerName = field(QStringLiteral("point"), QStringLiteral("point_number"), m_partner, QStringLiteral("name_point")).toString();
    EXPECT_EQ(departmentNumberNamed(ctx(), partnerName), 0);

    const int food = category(QStringLiteral("Food"));
    const int dairy = category(QStringLiteral("Dairy"), food);
    const int bread = category(QStringLiteral("Bread"), food);
    EXPECT_EQ(existingCategory(ctx(), dairy), dairy);
    EXPECT_EQ(existingCategory(ctx(), dairy + bread + 100), 0);
    RecordsetPtr rows = categoryTreeRows(ctx());
    QStringList tree;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        tree << rows->value(QStringLiteral("top_kat")).toString() + QLatin1Char('/') + rows->value(QStringLiteral("kat_name")).toString();
    EXPECT_EQ(tree, (QStringList{QStringLiteral("0/Food"), QStringLiteral("%1/Bread").arg(food), QStringLiteral("%1/Dairy").arg(food)}));

    const int milk = goods(QStringLiteral("Milk"), {{QStringLiteral("kat_number"), dairy}});
    const int held = batch(milk, 3, 10, 1);
    const std::optional<BatchPlace> place = batchPlace(ctx(), held);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->category, dairy);
    EXPECT_EQ(place->department, m_department);
    EXPECT_FALSE(batchPlace(ctx(), held + 100));
}

// Fixed choices come back in the order given with their captions as typed (a quote is a
// character); no choices are no rows.
TEST_P(TreeLookupsTest, AListOfCodesKeepsItsCaptionsAsTyped)
{
    const SqlStatement two = codeListQuery({{1, QStringLiteral("Active")}, {-1, QStringLiteral("O'Brien's \"passive\"")}});
    EXPECT_EQ(column(two.sql, two.params), (QStringList{QStringLiteral("1"), QStringLiteral("-1")}));
    EXPECT_EQ(column(two.sql, two.params, 1), (QStringList{QStringLiteral("Active"), QStringLiteral("O'Brien's \"passive\"")}));
    const SqlStatement none = codeListQuery({});
    EXPECT_TRUE(column(none.sql, none.params).isEmpty());
}

// The report filter's value lists: locations are the departments the user has rights at,
// agents the partners marked so, articles the open ones, groups all; the kinds picked from a
// window have no list.
TEST_P(TreeLookupsTest, TheFilterOffersEachKindsValues)
{
    department(QStringLiteral("Elsewhere"));   // no rights row of the user names it
    partner(QStringLiteral("Agent Smith"), {{QStringLiteral("comm_agent"), 1}});
    const int closedArticle = article(QStringLiteral("Old article"));
    db().execute(QStringLiteral("update articl set closed=1 where articl_number=?"), {closedArticle});
    insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Retail")}, {QStringLiteral("post"), 1}});
    const auto values = [&](FilterKind kind) {
        const SqlStatement list = filterValueListQuery(int(kind), m_user);
        return list.sql.isEmpty() ? QStringList{QStringLiteral("<none>")} : column(list.sql, list.params);
    };
    EXPECT_TRUE(values(FilterKind::Location).contains(QStringLiteral("Store")));
    EXPECT_FALSE(values(FilterKind::Location).contains(QStringLiteral("Elsewhere")));
    EXPECT_EQ(values(FilterKind::CommercialAgent), QStringList{QStringLiteral("Agent Smith")});
    EXPECT_FALSE(values(FilterKind::Article).contains(QStringLiteral("Old article")));
    EXPECT_EQ(values(FilterKind::Article).size(), column(QStringLiteral("select articl_name from articl where closed=0")).size());
    EXPECT_TRUE(values(FilterKind::ClientGroup).contains(QStringLiteral("Retail")));
    for (const FilterKind picked : {FilterKind::Client, FilterKind::Category, FilterKind::GoodsItem})
        EXPECT_EQ(values(picked), QStringList{QStringLiteral("<none>")});
}

} // namespace

ORV_ON_BOTH_ENGINES(TreeLookupsTest);

} // namespace orv::test
