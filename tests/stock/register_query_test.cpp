/*
 * Checks how a tree choice becomes a list of batches: the SQL built from a scope, the tree of
 * nodes offered to a user, the progress reported while it is built, and the scope read back from a
 * node's keys. The tests work on the firm set up by RegisterFixture and compare labels or node
 * lines instead of generated numbers. Both engines have to meet the same expectations.
 */
#include "stock/register_query.h"
#include "stock/register_tree.h"

#include "stock/register_fixture.h"

namespace orv::test {
namespace {

class RegisterQueryTest : public RegisterFixture {
protected:
    // Runs the list statement and its count statement with the same parameters and returns both
    // results, so a difference between them shows. The first column has to be the batch number. An
    // empty result ends the loop at once through eof.
    std::pair<QStringList, int> listed(const RegisterScope& scope)
    {
        const RegisterQuery q = buildRegisterQuery(scope);
        RecordsetPtr rows = OpenRecordset(db(), q.sql, q.params);
        QList<int> numbers;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            numbers << rows->value(0).toInt();
        return {labelsOf(numbers), db().scalar(q.countSql(), q.params).toInt()};
    }
    static QStringList sorted(QStringList l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }
    // Turns each node into "parent/key text" in list order, so one comparison covers nesting,
    // order and captions. The root has an empty parent, so its line starts with the slash.
    QStringList shape(const QList<JournalTreeNode>& nodes)
    {
        QStringList out;
        for (const JournalTreeNode& n : nodes)
            out << n.parentKey + QLatin1Char('/') + n.key + QLatin1Char(' ') + n.text;
        return out;
    }
};

TEST_P(RegisterQueryTest, TheNodeNarrowsTheBatchesTheUserMaySee)
{
    // A scope is written as department, group, category, user and whether zero balances are shown;
    // a 0 leaves that level open. Non-zero does not mean positive: South's cola at -2 is listed,
    // North's hammer at 0 is not.
    const struct {
        const char* what;
        RegisterScope scope;
        QStringList expected;
    } cases[] = {
        {"the firm: every non-zero batch", {0, 0, 0, anna, false}, {"east tea", "north orphan", "north tea", "south cola", "wholesale hammer"}},
        {"zero balances shown", {0, 0, 0, anna, true},
         {"east cola", "east tea", "north hammer", "north orphan", "north tea", "south cola", "wholesale hammer"}},
        {"a group: its departments", {0, retail, 0, anna, false}, {"north orphan", "north tea", "south cola"}},
        {"the group named like a department is not that department", {0, wholesale, 0, anna, false}, {"east tea"}},
        {"the department named like a group", {wholesaleShop, 0, 0, anna, false}, {"wholesale hammer"}},
        {"a department in its group", {east, wholesale, 0, anna, true}, {"east cola", "east tea"}},
        {"a category alone, not its sub-categories", {0, 0, drinks, anna, true}, {"east cola", "south cola"}},
        {"a category at a department", {north, retail, tea, anna, false}, {"north tea"}},
        {"rights hide a department", {0, retail, 0, boris, false}, {"north orphan", "north tea"}},
        {"a department without rights lists nothing", {south, retail, 0, boris, true}, {}},
    };
    for (const auto& c : cases) {
        const auto [labels, count] = listed(c.scope);
        EXPECT_EQ(labels, sorted(c.expected)) << c.what;
        EXPECT_EQ(count, labels.size()) << c.what;
    }
    // Two rights rows of one department list its batches once.
    addRights(anna, south);
    // South holds one batch, the cola. A plain join to the two rights rows would count it twice.
    EXPECT_EQ(listed({south, 0, 0, anna, false}).second, 1);
}

TEST_P(RegisterQueryTest, TheTreeShowsCategoriesThatHoldStockUnderTheUsersDepartments)
{
    // The root node takes its text from this parameter.
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values ('name_firm', 0, 'Acme')"));
    const QString g1 = groupKey(retail), g2 = groupKey(wholesale);
    const QString n = departmentKey(north), s = departmentKey(south), e = departmentKey(east), w = departmentKey(wholesaleShop);
    const auto k = [](int kat, int point) { return categoryNodeKey(kat, point); };
    const auto line = [](const QString& parent, const QString& key, const char* text) { return parent + QLatin1Char('/') + key + QLatin1Char(' ') + QLatin1String(text); };
    // Ancestors of a stocked category are shown; a category of a broken chain never is.
    const QStringList counted{
        line({}, kFirmKey, "Acme"),
        line(kFirmKey, g1, "Retail"),
        line(g1, n, "North"),
        line(n, k(food, north), "Food"),
        line(k(food, north), k(drinks, north), "Drinks"),
        line(k(drinks, north), k(tea, north), "Tea"),
        line(g1, s, "South"),
        line(s, k(food, south), "Food"),
        line(k(food, south), k(drinks, south), "Drinks"),
        line(kFirmKey, g2, "Wholesale"),
        line(g2, e, "East"),
        line(e, k(food, east), "Food"),
        line(k(food, east), k(drinks, east), "Drinks"),
        line(k(drinks, east), k(tea, east), "Tea"),
        line(kFirmKey, w, "Wholesale"),
        line(w, k(tools, wholesaleShop), "Tools"),
    };
    EXPECT_EQ(shape(registerTreeNodes(ctx(), anna, false)), counted);

    // Zero balances bring North's tools; Boris does not see South.
    QStringList withZero = counted;
    // Index 6 lies just after North's Tea and before South. East's cola at 0 adds no line, because
    // Drinks is already there as the parent of Tea.
    withZero.insert(6, line(n, k(tools, north), "Tools"));
    EXPECT_EQ(shape(registerTreeNodes(ctx(), anna, true)), withZero);
    QStringList forBoris = counted;
    // Drops entries 6 to 8: South, its Food and its Drinks. Retail stays because North is still
    // under it. The active user is Anna, so the number passed in decides whose tree is built.
    forBoris.erase(forBoris.begin() + 6, forBoris.begin() + 9);
    EXPECT_EQ(shape(registerTreeNodes(ctx(), boris, false)), forBoris);

    // The picker's tree of one department: no firm, no group, no rights.
    EXPECT_EQ(shape(departmentTreeNodes(ctx(), south, false)),
              (QStringList{line({}, s, "South"), line(s, k(food, south), "Food"), line(k(food, south), k(drinks, south), "Drinks")}));
    // A number that belongs to no department gives an empty list, even with zero balances shown.
    EXPECT_TRUE(departmentTreeNodes(ctx(), 4711, true).isEmpty());
}

// While the tree is built each department is counted against all the firm's departments, those
// the user may not see too: the count ends at all of them.
TEST_P(RegisterQueryTest, TheTreeCountsItsDepartmentsAsItIsBuilt)
{
    const int all = db().scalar(QStringLiteral("select count(*) from point where post=0")).toInt();
    ASSERT_GE(all, 4);
    QList<std::pair<int, int>> heard;
    // With four departments in the firm the calls run from (1, 4) to (4, 4), although Boris may
    // see three.
    const auto shown = registerTreeNodes(ctx(), boris, false, [&](int done, int n) { heard.push_back({done, n}); });
    // Listening to the progress must not change the resulting tree.
    EXPECT_EQ(shape(shown), shape(registerTreeNodes(ctx(), boris, false)));
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.first(), std::pair(1, all));
    EXPECT_EQ(heard.last(), std::pair(all, all));
    for (int i = 1; i < heard.size(); ++i)
        EXPECT_GT(heard[i].first, heard[i - 1].first) << i;
    EXPECT_EQ(treeProgressText(ctx(), 3, 10), QStringLiteral("Building Firm Structure:3 All Records: 10"));
}

TEST_P(RegisterQueryTest, ANodesScopeComesFromItsKeys)
{
    const QString k = categoryNodeKey(tea, east);
    const struct {
        const char* what;
        // Keys run from the chosen node up to the root. The category nearest the node counts: Tea
        // under Drinks under Food gives Tea.
        QList<QString> keysUp;
        RegisterChoice expected;
    } cases[] = {
        {"the root", {kFirmKey}, {}},
        {"a group", {groupKey(wholesale), kFirmKey}, {0, wholesale, 0}},
        {"a department in a group", {departmentKey(east), groupKey(wholesale), kFirmKey}, {east, wholesale, 0}},
        {"a department of no group, named like a group", {departmentKey(wholesaleShop), kFirmKey}, {wholesaleShop, 0, 0}},
        {"a category deep in a department of a group",
         {k, categoryNodeKey(drinks, east), categoryNodeKey(food, east), departmentKey(east), groupKey(wholesale), kFirmKey},
         {east, wholesale, tea}},
        {"a category just added, short key", {QStringLiteral("k%1").arg(tools), departmentKey(north), groupKey(retail), kFirmKey}, {north, retail, tools}},
    };
    for (const auto& c : cases) {
        const RegisterChoice got = choiceOfKeys(c.keysUp);
        // Tuples compare the three numbers together without needing an equality operator on
        // RegisterChoice.
        EXPECT_EQ(std::tuple(got.point, got.group, got.category), std::tuple(c.expected.point, c.expected.group, c.expected.category)) << c.what;
    }
}

ORV_ON_BOTH_ENGINES(RegisterQueryTest);

} // namespace
} // namespace orv::test
