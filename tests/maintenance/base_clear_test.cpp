#include "lang/message_ids.h"
#include "maintenance/base_clear.h"
#include "session/global_params.h"
#include "support/main_schema_fixture.h"
#include "support/snapshot.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// What each group leaves behind, one table standing for it.
const QStringList kWatched{QStringLiteral("nakl"), QStringLiteral("reestr"), QStringLiteral("tovar"), QStringLiteral("izmer"), QStringLiteral("kat"),
                           QStringLiteral("route"), QStringLiteral("point"), QStringLiteral("user_rights"), QStringLiteral("articl"),
                           QStringLiteral("user"), QStringLiteral("orv_par")};

class BaseClearTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_admin = addUser(QStringLiteral("boss"), {{QStringLiteral("admin"), 1}});
        ctx().setActiveUser(m_admin);
    }
    // A row in every group, a party with a balance and two document number counters.
    void fill()
    {
        const int shop = addDepartment(QStringLiteral("Shop"));
        db().execute(QStringLiteral("update point set saldo = 12.5, saldo_dol = 1"));
        addRights(m_admin, shop);
        addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), 1}, {QStringLiteral("point1_number"), shop}});
        addRow(QStringLiteral("reestr"), QStringLiteral("reestr_number"), {{QStringLiteral("point_number"), shop}, {QStringLiteral("kol"), 3}});
        addRow(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("kg")}});
        addRow(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Tea")}});
        addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Green tea")}});
        addRow(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QStringLiteral("North")}});
        addRow(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Rent")}});
        SetORVParam(ctx(), QStringLiteral("NewDocNumber1_1"), ParamLong, 41);
        SetORVParam(ctx(), QStringLiteral("NewDocNumber2_1"), ParamLong, 7);
        SetORVParam(ctx(), QStringLiteral("clear_base"), ParamBool, true);
        ui().clear();
    }
    int m_admin = 0;
};

TEST_P(BaseClearTest, EachGroupGoesOnlyWithItsOwnAnswer)
{
    struct Case {
        const char* what;
        QList<int> answers;         // documents, goods, [categories], routes, parties, articles
        QList<int> questions;
        QStringList emptied;        // of the watched tables
    };
    const QList<int> allQuestions{Msg::ClearDocuments, Msg::ClearGoods, Msg::ClearCategories, Msg::ClearRoutes, Msg::ClearParties, Msg::ClearArticles};
    const QList<Case> cases{
        {"documents only", {vbOK, vbCancel, vbCancel, vbCancel, vbCancel},
         {Msg::ClearDocuments, Msg::ClearGoods, Msg::ClearRoutes, Msg::ClearParties, Msg::ClearArticles},
         {QStringLiteral("nakl"), QStringLiteral("reestr")}},
        {"goods without their categories", {vbOK, vbOK, vbCancel, vbCancel, vbCancel, vbCancel}, allQuestions,
         {QStringLiteral("nakl"), QStringLiteral("reestr"), QStringLiteral("tovar"), QStringLiteral("izmer")}},
        {"everything", {vbOK, vbOK, vbOK, vbOK, vbOK, vbOK}, allQuestions,
         {QStringLiteral("nakl"), QStringLiteral("reestr"), QStringLiteral("tovar"), QStringLiteral("izmer"), QStringLiteral("kat"),
          QStringLiteral("route"), QStringLiteral("point"), QStringLiteral("user_rights"), QStringLiteral("articl")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_THROW(BaseClear(ctx(), {}), ProgramTerminated);
        QList<int> expected = c.questions;
        expected << Msg::DatabaseCleared;
        EXPECT_EQ(ui().numbers(), expected);
        for (const QString& table : kWatched) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_EQ(count(table) == 0, c.emptied.contains(table));
        }
        // Balances and counters always go; the users stay.
        EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("saldo <> 0 or saldo_dol <> 0")), 0);
        EXPECT_EQ(count(QStringLiteral("orv_par"), QStringLiteral("param_name like 'NewDocNumber%'")), 0);
        EXPECT_EQ(count(QStringLiteral("user")), 1);
        EXPECT_FALSE(GetORVParam(ctx(), QStringLiteral("clear_base"), true).toBool());
        EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("DateOfLastFranchiseSynchro"), 0).toInt(), 29221);
        EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("SaveDataBaseCopyOnExit"), false).toBool());
        SetLocalParam(ctx(), QStringLiteral("SaveDataBaseCopyOnExit"), false);
    }
}

TEST_P(BaseClearTest, RefusedCancelledOrFailedItChangesNothing)
{
    fill();
    const Snapshot before = snapshot(db(), kWatched);
    struct Case {
        const char* what;
        bool admin;
        QList<int> answers;
        QList<int> shown;
    };
    const QList<Case> cases{
        {"no administrator", false, {}, {Msg::ClearForAdministratorsOnly}},
        {"Cancel at the documents", true, {vbCancel}, {Msg::ClearDocuments}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        ctx().setActiveUser(c.admin ? m_admin : addUser(QStringLiteral("clerk")));
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(BaseClear(ctx(), {}));
        EXPECT_EQ(ui().numbers(), c.shown);
    }
    db().execute(QStringLiteral("delete from \"user\" where user_name = 'clerk'"));
    EXPECT_TRUE(snapshotDiff(before, snapshot(db(), kWatched)).isEmpty());

    // A statement of the goods fails after the documents, balances and counters went: all of
    // that comes back.
    db().execute(QStringLiteral("alter table recipe_list rename to recipe_list_elsewhere"));
    ui().clear();
    ctx().setActiveUser(m_admin);
    for (int i = 0; i < 6; ++i)
        ui().answers.enqueue(vbOK);
    EXPECT_FALSE(BaseClear(ctx(), {}));
    EXPECT_TRUE(reportText().contains(QStringLiteral("recipe_list")));
    EXPECT_FALSE(ui().numbers().contains(Msg::DatabaseCleared));
    EXPECT_EQ(snapshotDiff(before, snapshot(db(), kWatched)), QStringList());
    EXPECT_FALSE(db().inTransaction());
}

ORV_ON_BOTH_ENGINES(BaseClearTest);

} // namespace
