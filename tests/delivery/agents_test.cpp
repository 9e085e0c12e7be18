// A sales agent's categories, departments and routes without the windows, over the delivery
// fixture and a small category tree.
#include "delivery/agent_routes.h"
#include "delivery/agent_settings.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "lang/message_ids.h"

#include <algorithm>

namespace orv::test {
namespace {

// Adds an agent and a category tree to the delivery data: Food holds Dairy and Bread, Dairy holds
// Cheese, and Tools stands apart. The tree is stored as parent numbers in top_kat, with 0 for a
// category at the top.
class AgentsTest : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        // After a skipped or failed base SetUp there is no data to build on, and the return inside
        // the base does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        agent = addPoint(QStringLiteral("Agent"), 1, {{QStringLiteral("comm_agent"), 1}});
        food = kat(QStringLiteral("Food"), 0);
        dairy = kat(QStringLiteral("Dairy"), food);
        cheese = kat(QStringLiteral("Cheese"), dairy);
        bread = kat(QStringLiteral("Bread"), food);
        tools = kat(QStringLiteral("Tools"), 0);
        // The active user is the dispatcher chosen by DeliveryTest. This gives that user the
        // client right, which clerk lacks; the tests switch between the two to try both cases.
        db().execute(QStringLiteral("update \"user\" set cli_sprav=1 where user_number=?"), {ctx().activeUser()});
        // The tests compare the whole list of messages, so any left over from the setup must go.
        ui().clear();
    }
    // Returns the new category's number, which serves as the parent of the next one; a parent must
    // therefore be created before its children.
    int kat(const QString& name, int parent)
    {
        return insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), parent}});
    }
    QList<int> categoriesOf(int who)
    {
        // The rows come in the order of category numbers, not the order they were added, so an
        // expected list has to be sorted the same way.
        QList<int> out;
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select kat_number from kat_agent where point_number=? order by kat_number"), {who});
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(0).toInt();
        return out;
    }
    int addRouteRow(int route, int day)
    {
        // Writes the row directly, without prepareAgentRoute, so neither the route nor the weekday
        // is checked here.
        return insert(QStringLiteral("route_agent"), QStringLiteral("route_agent_number"),
                      {{QStringLiteral("route_number"), route}, {QStringLiteral("point_number"), agent}, {QStringLiteral("day_of_route"), day}});
    }
    int agent = 0, food = 0, dairy = 0, cheese = 0, bread = 0, tools = 0;
};

// A category comes with its whole branch, each once per agent; the root and a user without the
// client right add nothing; deleting a parent's row keeps its branch.
TEST_P(AgentsTest, CategoriesComeWithTheirBranchOnce)
{
    // The steps build on each other: after lists all the agent's categories so far, not just those
    // the step adds. "below one there" adds nothing, for instance, because Cheese came with Dairy.
    struct Step {
        const char* name;
        int category;
        bool mayEdit;
        QList<int> messages;
        QList<int> after;
    };
    const QList<Step> steps{
        {"root", 0, true, {Msg::ChooseCategoryForAgent}, {}},
        {"no right", dairy, false, {Msg::NoRightClients}, {}},
        {"a branch", dairy, true, {}, {dairy, cheese}},
        {"below one there", cheese, true, {}, {dairy, cheese}},
        {"its parent", food, true, {}, {food, dairy, cheese, bread}},
        {"again", food, true, {}, {food, dairy, cheese, bread}},
    };
    const int sales = ctx().activeUser();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ui().clear();
        // clerk has no client right, so the same call must be refused with a message and leave the
        // rows alone.
        ctx().setActiveUser(s.mayEdit ? sales : clerk);
        const int id = addCategoryToAgent(ctx(), agent, s.category);
        EXPECT_EQ(ui().numbers(), s.messages);
        QList<int> sorted = s.after;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(categoriesOf(agent), sorted);
        // A successful call returns the row of the category asked for, not of one below it, and
        // does so even when that row was there already. A refused call returns 0.
        const int expected =
            s.messages.isEmpty()
                ? scalar(QStringLiteral("select kat_agent_number from kat_agent where point_number=? and kat_number=?"), {agent, s.category}).toInt()
                : 0;
        EXPECT_EQ(id, expected);
    }
    // Another agent's rows are its own.
    EXPECT_TRUE(categoriesOf(expeditor).isEmpty());
    // A loop in the parents ends.
    db().execute(QStringLiteral("update kat set top_kat=? where kat_number=?"), {cheese, tools});
    // The parents now form a ring: Tools holds Food, Food holds Dairy, Dairy holds Cheese and
    // Cheese holds Tools, with Bread still under Food. Starting at Tools, the walk must stop when
    // it meets Tools again, having added each of the five categories once.
    db().execute(QStringLiteral("update kat set top_kat=? where kat_number=?"), {tools, food});
    ui().clear();
    EXPECT_GT(addCategoryToAgent(ctx(), expeditor, tools), 0);
    EXPECT_EQ(categoriesOf(expeditor).size(), 5);

    const int foodRow = scalar(QStringLiteral("select kat_agent_number from kat_agent where point_number=? and kat_number=?"), {agent, food}).toInt();
    // The row belongs to agent, so a call in the name of expeditor must fail and leave it for the
    // next call to delete.
    EXPECT_FALSE(deleteAgentCategory(ctx(), expeditor, foodRow));
    EXPECT_TRUE(deleteAgentCategory(ctx(), agent, foodRow));
    EXPECT_EQ(categoriesOf(agent), (QList<int>{dairy, cheese, bread}));
}

// A department row names a department of the firm and belongs to the agent.
TEST_P(AgentsTest, DepartmentRowsNameADepartment)
{
    // The 0 makes this point count as a department. expeditor is a point as well but not a
    // department, which is why the second case below is refused.
    const int shop = addPoint(QStringLiteral("Shop"), 0);
    struct Case {
        QVariant typed;
        bool written;
    };
    const QList<Case> cases{{shop, true}, {expeditor, false}, {QVariant(), false}, {987654, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toString().toStdString());
        ui().clear();
        RecordsetPtr rs = openAgentDepartments(ctx(), agent);
        rs->addNew();
        // A wrong agent is put in on purpose: the query after update finds the right one only if
        // prepareAgentDepartment has set it.
        rs->setValue(QStringLiteral("agent_number"), 0);
        rs->setValue(QStringLiteral("point_number"), c.typed);
        EXPECT_EQ(prepareAgentDepartment(ctx(), *rs, agent), c.written);
        if (c.written) {
            // Only an accepted row is written; a refused one is dropped with its recordset. That
            // leaves a single row for the deletion below.
            rs->update();
            EXPECT_EQ(scalar(QStringLiteral("select agent_number from point_agent where point_number=?"), {shop}).toInt(), agent);
            EXPECT_TRUE(ui().numbers().isEmpty());
        } else {
            EXPECT_EQ(ui().numbers(), QList<int>{Msg::AgentDepartmentUnknown});
        }
    }
    // Deleting asks 3 for one row; Cancel keeps it.
    const int row = scalar(QStringLiteral("select point_agent_number from point_agent where agent_number=?"), {agent}).toInt();
    ui().clear();
    // The queued Cancel is meant for the first call. The second has no answer queued, and the test
    // UI's own reply lets the deletion go ahead.
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(deleteAgentDepartments(ctx(), agent, {row}));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteRecordQuestion});
    EXPECT_TRUE(deleteAgentDepartments(ctx(), agent, {row}));
    EXPECT_EQ(count(QStringLiteral("point_agent"), QStringLiteral("agent_number=?"), {agent}), 0);
}

// The free weekday is the first of Monday to Saturday no written row uses, then Sunday; a route
// chosen moves the row there, its own written weekday counting as used.
TEST_P(AgentsTest, RoutesTakeTheFirstFreeWeekday)
{
    EXPECT_EQ(FreedayOfWeek(ctx(), agent), 1);
    QList<int> rows;
    // Sunday is 0 and comes last. On the eighth pass all seven days are in use and the answer is
    // still 0, so a full week gives Sunday again and not an error.
    for (int expected : {1, 2, 3, 4, 5, 6, 0, 0}) {
        const int day = FreedayOfWeek(ctx(), agent);
        EXPECT_EQ(day, expected);
        // The row must be stored before the next pass, because the free day is worked out from the
        // written rows.
        rows << addRouteRow(north, day);
    }
    db().execute(QStringLiteral("delete from route_agent where point_number=?"), {agent});
    const int monday = addRouteRow(north, 1);
    addRouteRow(south, 2);
    RecordsetPtr rs = openAgentRoutes(ctx(), agent);
    // The rest of the test edits the current row, so it makes sense only if the recordset opens on
    // Monday's row.
    ASSERT_EQ(rs->value(QStringLiteral("route_agent_number")).toInt(), monday);
    rs->setValue(QStringLiteral("route_number"), south);
    routeChosen(ctx(), *rs, agent);
    // Days 1 and 2 are written, day 1 by this very row. Its own day is not given back to it, so
    // the first free one is 3.
    EXPECT_EQ(rs->value(QStringLiteral("day_of_route")).toInt(), 3);
    EXPECT_TRUE(weekdayTaken(ctx(), agent, 2));
    EXPECT_FALSE(weekdayTaken(ctx(), agent, 5));
    EXPECT_FALSE(weekdayTaken(ctx(), expeditor, 2));
}

// A route row is written only for a route that exists, by a user with the client right; a
// weekday outside 0..6 becomes the first free one.
TEST_P(AgentsTest, RouteRowsAreCheckedBeforeTheyAreWritten)
{
    // The cases share one agent, and rows written by earlier ones stay. storedDay is looked at
    // only when written is true.
    struct Case {
        const char* name;
        QVariant route;
        QVariant day;
        bool mayEdit;
        bool written;
        QList<int> messages;
        int storedDay;
    };
    // When the row with weekday 9 comes up, only day 4 is taken, by "fine", so it gets day 1.
    const QList<Case> cases{
        {"fine", north, 4, true, true, {}, 4},
        {"no such route", 424242, 1, true, false, {Msg::AgentRouteUnknown}, 0},
        {"no route", QVariant(), 1, true, false, {Msg::AgentRouteUnknown}, 0},
        {"weekday out of range", south, 9, true, true, {}, 1},
        {"no right", north, 2, false, false, {Msg::NoRightClients}, 0},
    };
    const int sales = ctx().activeUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        ctx().setActiveUser(c.mayEdit ? sales : clerk);
        // A fresh recordset for each case keeps a refused, unsaved row from reaching the next one.
        RecordsetPtr rs = openAgentRoutes(ctx(), agent);
        rs->addNew();
        rs->setValue(QStringLiteral("route_number"), c.route);
        rs->setValue(QStringLiteral("day_of_route"), c.day);
        EXPECT_EQ(prepareAgentRoute(ctx(), *rs, agent), c.written);
        EXPECT_EQ(ui().numbers(), c.messages);
        if (c.written) {
            rs->update();
            EXPECT_EQ(rs->value(QStringLiteral("day_of_route")).toInt(), c.storedDay);
            // The test never sets point_number; prepareAgentRoute has to fill in the agent.
            EXPECT_EQ(rs->value(QStringLiteral("point_number")).toInt(), agent);
        }
    }
    // Deleting asks 4; the rows go at once.
    ctx().setActiveUser(sales);
    QList<int> all;
    RecordsetPtr rs = openAgentRoutes(ctx(), agent);
    for (; !rs->eof(); rs->moveNext())
        all << rs->value(QStringLiteral("route_agent_number")).toInt();
    // Only "fine" and "weekday out of range" were written. With any other count the question
    // checked below could be a different one.
    ASSERT_EQ(all.size(), 2);
    ui().clear();
    EXPECT_TRUE(deleteAgentRoutes(ctx(), agent, all));
    // Two rows bring the plural question; the single department row in the test above brought
    // DeleteRecordQuestion.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteRecordsQuestion});
    EXPECT_EQ(count(QStringLiteral("route_agent"), QStringLiteral("point_number=?"), {agent}), 0);
}

// The route content lists the route's points in visiting order with address and receiver; a
// route without points, or none, shows nothing.
TEST_P(AgentsTest, RouteContentFollowsTheSortNumbers)
{
    // The fixture gave this stop sort number 1 and the other one 2. Raising it to 9 puts Street 1
    // first, while the distances stay with their stops, so 20 is listed before 10.
    db().execute(QStringLiteral("update route_point set sort_number=9 where route_number=? and delive_point_number=?"), {north, stops[0]});
    RecordsetPtr rs = openRouteContent(ctx(), north);
    QStringList shown;
    for (; !rs->eof(); rs->moveNext())
        shown << rs->value(QStringLiteral("delive_address")).toString() + QLatin1Char('/') + rs->value(QStringLiteral("name_point")).toString() +
                     QLatin1Char('/') + QString::number(rs->value(QStringLiteral("up_point_distance")).toDouble());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Street 1/Client/20"), QStringLiteral("Street 0/Client/10")}));
    EXPECT_EQ(openRouteContent(ctx(), empty)->recordCount(), 0);
    EXPECT_EQ(openRouteContent(ctx(), 0)->recordCount(), 0);
    EXPECT_EQ(weekdayNames().size(), 7);
}

ORV_ON_BOTH_ENGINES(AgentsTest);

} // namespace
} // namespace orv::test
