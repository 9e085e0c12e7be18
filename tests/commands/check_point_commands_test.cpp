#include "commands/check_point_commands.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

QDateTime day(int d)
{
    return QDateTime(QDate(2026, 3, d), QTime(0, 0));
}

// Two departments; A's documents around the new check point's date, one of them holding the old
// check point, B's with marks of their own.
class CheckPointCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        admin = addUser(QStringLiteral("anna"), {{QStringLiteral("admin"), 1}});
        clerk = addUser(QStringLiteral("boris"), {{QStringLiteral("admin"), 0}});
        const int a = addDepartment(QStringLiteral("A"));
        const int b = addDepartment(QStringLiteral("B"));
        early = doc(a, 0, day(1), true, QVariant());
        oldCheckPoint = doc(a, 0, day(2), true, 2);
        unapprovedEarly = doc(a, 0, day(2), false, 0);
        sameDateLower = doc(a, 0, day(3), true, 0);
        checkPoint = doc(a, 0, day(3), true, 0);
        sameDateHigher = doc(a, 0, day(3), true, 1);
        later = doc(a, 0, day(4), true, 1);
        unapproved = doc(a, 0, day(5), false, 0);
        otherCheckPoint = doc(b, 0, day(1), true, 2);
        otherBefore = doc(b, 0, day(1), true, 1);
        // A transfer from B to A belongs to B's marks only.
        transferToA = doc(b, a, day(1), true, QVariant());
        dispatcher = std::make_unique<Dispatcher>(ctx());
        addCheckPointCommands(*dispatcher, ctx(), windows);
        // The commands come from the journal, on its current document.
        journal = std::make_unique<FakeCommandWindow>(DocWindows::Journal, calls);
        windows.attach(journal.get());
        ui().activeForm = DocWindows::Journal;
    }
    void TearDown() override
    {
        if (journal)
            windows.detach(journal.get());
        MainSchemaTest::TearDown();
    }
    int doc(int point1, int point2, const QDateTime& date, bool approved, const QVariant& mark)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("point1_number"), point1},
                       {QStringLiteral("point2_number"), point2},
                       {QStringLiteral("date_utv"), date},
                       {QStringLiteral("utv"), approved ? 1 : 0},
                       {QStringLiteral("check_point"), mark}});
    }
    // Every document's mark, Null as -1.
    QMap<int, int> marks()
    {
        QMap<int, int> out;
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select nakl_number, check_point from nakl"));
        for (; !rs->eof(); rs->moveNext()) {
            const QVariant v = rs->value(QStringLiteral("check_point"));
            out[rs->value(QStringLiteral("nakl_number")).toInt()] = v.isNull() ? -1 : v.toInt();
        }
        return out;
    }
    bool run(CommandId id, int user, int current)
    {
        ctx().setActiveUser(user);
        journal->naklNumber = current;
        return dispatcher->doActiveMenu(id);
    }

    int admin = 0, clerk = 0;
    int early = 0, oldCheckPoint = 0, unapprovedEarly = 0, sameDateLower = 0, checkPoint = 0, sameDateHigher = 0, later = 0,
        unapproved = 0, otherCheckPoint = 0, otherBefore = 0, transferToA = 0;
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    QStringList calls;
    std::unique_ptr<FakeCommandWindow> journal;
};

TEST_P(CheckPointCommandsTest, SettingMovesTheDepartmentsCheckPointAndMarksWhatLiesBefore)
{
    EXPECT_FALSE(run(Cmd::SetCheckPoint, admin, checkPoint));
    QMap<int, int> want = marks();
    // The old check point and everything dated before, approved or not, or on the date with a
    // lower number; the rest of A at 0 (its Null cleared); B as it was.
    for (int d : {early, oldCheckPoint, unapprovedEarly, sameDateLower})
        want[d] = 1;
    want[checkPoint] = 2;
    for (int d : {sameDateHigher, later, unapproved})
        want[d] = 0;
    want[otherCheckPoint] = 2;
    want[otherBefore] = 1;
    want[transferToA] = -1;
    EXPECT_EQ(marks(), want);
    EXPECT_TRUE(ui().numbers().isEmpty());
    EXPECT_EQ(calls, QStringList{QStringLiteral("nakl_list.Requery")});

    // Removing clears A whole and leaves B alone.
    calls.clear();
    run(Cmd::RemoveCheckPoint, admin, sameDateHigher);
    for (int d : {early, oldCheckPoint, unapprovedEarly, sameDateLower, checkPoint})
        want[d] = 0;
    EXPECT_EQ(marks(), want);
    EXPECT_EQ(calls, QStringList{QStringLiteral("nakl_list.Requery")});
}

TEST_P(CheckPointCommandsTest, RefusalsChangeNoMark)
{
    const QMap<int, int> before = marks();
    const struct {
        CommandId id;
        bool isAdmin;
        int current;  // -1: a document that does not exist
        QList<int> messages;
    } cases[] = {
        {Cmd::SetCheckPoint, false, checkPoint, {Msg::AdministratorsOnly}},
        {Cmd::RemoveCheckPoint, false, checkPoint, {Msg::AdministratorsOnly}},
        {Cmd::SetCheckPoint, true, 0, {Msg::NoCurrentDocument}},
        {Cmd::SetCheckPoint, true, unapproved, {Msg::CheckPointNotApproved}},
        {Cmd::SetCheckPoint, true, -1, {Msg::CheckPointNotApproved}},
        // Removing without a current document changes nothing and says nothing.
        {Cmd::RemoveCheckPoint, true, 0, {}},
    };
    for (const auto& c : cases) {
        ui().clear();
        EXPECT_FALSE(run(c.id, c.isAdmin ? admin : clerk, c.current < 0 ? 9999 : c.current)) << c.id;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " current " << c.current;
        EXPECT_EQ(marks(), before) << c.id << " current " << c.current;
    }
}

ORV_ON_BOTH_ENGINES(CheckPointCommandsTest);

} // namespace
