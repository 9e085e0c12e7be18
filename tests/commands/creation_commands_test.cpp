#include "support/working_state_probe.h"
#include "commands/creation_commands.h"

#include "commands/document_slots.h"
#include "db/query_runner.h"

#include "commands/command_test_fixture.h"
#include "lang/message_ids.h"
#include "session/business_date.h"

#include <stdexcept>

using namespace orv;
using namespace orv::test;

namespace {

class CreationCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addCreationCommands(*dispatcher, ctx(), windows, routines);
        shop = addDepartment(QStringLiteral("Shop"));
        user = addUser(QStringLiteral("clerk"));
        ctx().setActiveUser(user);
        routines.onCreate = [this](DocType type) {
            created << QStringLiteral("create(%1)").arg(code(type));
            return nextDoc;
        };
        routines.onProductionAct = [this](int point, DocType type, int bundle, int userNumber, const QDate& date) {
            created << QStringLiteral("CreateProductionAct(%1,%2,%3,%4)").arg(point).arg(code(type)).arg(bundle).arg(userNumber);
            EXPECT_EQ(date, ActiveDate(ctx()));
            return nextDoc;
        };
        for (const char* name : {"nakl_prihod", "akt_per", "ProdAct", "Order", "CashOrder"})
            window(QLatin1String(name));
    }
    int shop = 0;
    int user = 0;
    int nextDoc = 0;
    QStringList created;
};

// (id, department, rights) -> message and its parameters, creator called, editor opened.
TEST_P(CreationCommandsTest, RightsDepartmentAndCreator)
{
    const QString shopName = QStringLiteral("Shop");
    const struct {
        CommandId id;
        bool department;
        QString right;        // the rights column granted at the shop
        QList<int> messages;
        QStringList params;
        QStringList created;
    } cases[] = {
        {Cmd::NewPurchaseInvoice, true, {}, {Msg::NoRightPurchaseInvoices}, {shopName}, {}},
        // Without a department (of several) each says first that none is chosen, and where.
        {Cmd::NewPurchaseInvoice, false, QStringLiteral("01edit"), {Msg::NoCurrentDepartment}, {}, {}},
        {Cmd::NewSalesInvoice, false, QStringLiteral("00edit"), {Msg::NoCurrentDepartment}, {}, {}},
        {Cmd::NewPurchaseInvoice, true, QStringLiteral("01edit"), {}, {}, {QStringLiteral("create(1)")}},
        {Cmd::NewCorrection, false, QStringLiteral("05edit"), {Msg::NoCurrentDepartment}, {}, {}},
        {Cmd::NewCorrection, true, {}, {Msg::NoRightActs}, {shopName, QStringLiteral("Correction")}, {}},
        // The reverse act is allowed and refused by the production act's right, and named so.
        {Cmd::NewReverseProductionAct, true, QStringLiteral("20edit"), {Msg::NoRightActs}, {shopName, QStringLiteral("Production Act")}, {}},
        {Cmd::NewReverseProductionAct, true, QStringLiteral("17edit"), {}, {}, {QStringLiteral("CreateProductionAct(%1,20,0,%2)")}},
        {Cmd::NewClientOrder, true, {}, {Msg::NoRightClientOrders}, {shopName}, {}},
        // The pay-in slip's creator asks the right itself.
        {Cmd::NewPayInSlip, false, {}, {}, {}, {QStringLiteral("create(7)")}},
    };
    const int store = addDepartment(QStringLiteral("Store"));
    for (const auto& c : cases) {
        ui().clear();
        created.clear();
        db().execute(QStringLiteral("delete from user_rights"));
        if (!c.right.isEmpty())
            addRights(user, shop, {{c.right, 1}});
        ctx().setActivePointNumber(c.department ? shop : 0);
        ctx().state().setActiveDocNumber(77);
        nextDoc = 0;
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id)) << c.id;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " " << c.right.toStdString();
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui().messages.first().params, c.params) << c.id;
        }
        QStringList expected;
        for (const QString& e : c.created)
            expected << (e.contains(QLatin1Char('%')) ? e.arg(shop).arg(user) : e);
        EXPECT_EQ(created, expected) << c.id;
        // A refusal, or a creator that made nothing, leaves the current document.
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, 77) << c.id;
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();

    // Books of one department: a new invoice or pay-in slip with no department chosen is made
    // in it (the slip's creator reads the department chosen).
    db().execute(QStringLiteral("delete from point where point_number=?"), {store});
    addRights(user, shop, {{QStringLiteral("01edit"), 1}});
    for (const auto& [id, made] : {std::pair{Cmd::NewPurchaseInvoice, "create(1)"}, std::pair{Cmd::NewPayInSlip, "create(7)"}}) {
        ui().clear();
        created.clear();
        ctx().setActivePointNumber(0);
        dispatcher->doActiveMenu(id);
        EXPECT_EQ(ui().numbers(), QList<int>{}) << id;
        EXPECT_EQ(created, QStringList{QLatin1String(made)}) << id;
        EXPECT_EQ(ctx().activePointNumber(), shop) << id;
    }
}

TEST_P(CreationCommandsTest, TheNewDocumentOpensInItsEditorAndTheJournalListsProductionActs)
{
    addRights(user, shop, {{QStringLiteral("17edit"), 1}, {QStringLiteral("18edit"), 1}, {QStringLiteral("19edit"), 1}});
    ctx().setActivePointNumber(shop);
    nextDoc = 31;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewClientOrder));
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, 31);
    EXPECT_EQ(log, (QStringList{QStringLiteral("Order.openOn(31)"), QStringLiteral("Order"), QStringLiteral("Order.LoadData")}));

    // A production act from the journal: its kind is switched on and the period reaches today;
    // an open production act editor opens again on the new act.
    log.clear();
    FakeWindow& journal = activate(QStringLiteral("nakl_list"));
    journal.end = ActiveDate(ctx()).addDays(-3);
    window(QStringLiteral("ProdAct")).loaded = true;
    nextDoc = 32;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewProductionAct));
    EXPECT_TRUE(journal.kindShown(JournalKind::Production));
    EXPECT_EQ(journal.end, ActiveDate(ctx()));
    EXPECT_EQ(log, (QStringList{QStringLiteral("ProdAct.unload"), QStringLiteral("ProdAct.openOn(32)"), QStringLiteral("ProdAct"), QStringLiteral("ProdAct.LoadData")}));

    // A period that ends later stays.
    journal.end = ActiveDate(ctx()).addDays(5);
    dispatcher->doActiveMenu(Cmd::NewReverseProductionAct);
    EXPECT_EQ(journal.end, ActiveDate(ctx()).addDays(5));
}

// The documents part's creator writes the row; the command opens its editor on it.
TEST_P(CreationCommandsTest, TheDocumentsCreatorWritesTheRowTheEditorShows)
{
    const std::unique_ptr<DocumentRoutines> real = programDocumentRoutines(ctx(), windows);
    Dispatcher withCreators(ctx());
    addCreationCommands(withCreators, ctx(), windows, *real);
    addDepartment(QStringLiteral("Client"), 1);
    addRights(user, shop, {{QStringLiteral("18edit"), 1}});
    ctx().setActivePointNumber(shop);
    EXPECT_FALSE(withCreators.doActiveMenu(Cmd::NewClientOrder));
    const int doc = recorded(ctx().state()).ActiveDocNumber;
    ASSERT_GT(doc, 0) << ui().numbers().size();
    RecordsetPtr row = OpenRecordset(db(), QStringLiteral("select nakl_type, utv, point1_number from nakl where nakl_number=?"), {doc});
    EXPECT_EQ(row->value(0).toInt(), 18);
    EXPECT_EQ(row->value(1).toInt(), 0);
    EXPECT_EQ(row->value(2).toInt(), shop);
    EXPECT_EQ(log, (QStringList{QStringLiteral("Order.openOn(%1)").arg(doc), QStringLiteral("Order"), QStringLiteral("Order.LoadData")}));

    // A kind no clerk creates empty is the caller's fault: nothing is written.
    const int before = count(QStringLiteral("nakl"));
    EXPECT_THROW(real->createDocument(DocType::TransferReceipt), std::invalid_argument);
    EXPECT_EQ(count(QStringLiteral("nakl")), before);
}

ORV_ON_BOTH_ENGINES(CreationCommandsTest);

} // namespace
