#include "commands/approval_commands.h"

#include "commands/command_test_fixture.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "posting/entry/document_posting.h"
#include "session/posting_transaction.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// The postings' entry with the routines faked: the entry's own checks (a kind without a
// roll-back, the right) as they are, then each routine in its posting transaction noted by name
// and clearing the approval, so that a rolled-back transaction shows; a document in `refusing`
// is refused.
class FakePostings : public DocumentPostings {
public:
    FakePostings(QStringList& called, QList<int>& refusing) : m_called(called), m_refusing(refusing) {}
    Outcome post(Context& ctx, const PostingRequest& r) const override
    {
        if (std::optional<Outcome> refused = refusedBeforePosting(ctx, r))
            return *refused;
        const QString name = postingProcedure(r.type, r.direction);
        return RunPosting(ctx, name, r.options.answers, [&] {
            m_called << QStringLiteral("%1(%2)").arg(name).arg(r.naklNumber);
            ctx.mainConnection().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {r.naklNumber});
            return !m_refusing.contains(r.naklNumber);
        });
    }

private:
    QStringList& m_called;
    QList<int>& m_refusing;
};

class ApprovalCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addApprovalCommands(*dispatcher, ctx(), windows, postings);
        shop = addDepartment(QStringLiteral("Shop"));
        store = addDepartment(QStringLiteral("Store"));
        user = addUser(QStringLiteral("clerk"));
        QVariantMap rights;
        for (int type : {0, 1, 2, 4, 5, 7, 8, 14, 17, 18})
            rights.insert(QStringLiteral("%1rollback").arg(type, 2, 10, QLatin1Char('0')), 1);
        addRights(user, shop, rights);
        ctx().setActiveUser(user);
        ctx().setActivePointNumber(shop);
    }
    int document(int type, bool approved, int point = 0)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type},
                       {QStringLiteral("utv"), approved ? 1 : 0},
                       {QStringLiteral("point1_number"), point ? point : shop},
                       {QStringLiteral("point2_number"), store},
                       {QStringLiteral("doc_number"), QStringLiteral("1")}});
    }
    bool approved(int doc)
    {
        return OpenRecordset(db(), QStringLiteral("select utv from nakl where nakl_number=?"), {doc})->value(0).toInt() != 0;
    }
    // Selects the documents in the list window, bookmarks 1, 2, 3 ... in this order.
    FakeWindow& selectIn(const QString& list, const QList<int>& docs)
    {
        FakeWindow& w = activate(list);
        w.selected.clear();
        for (int i = 0; i < docs.size(); ++i) {
            w.rows.insert(i + 1, docs[i]);
            w.selected << QVariant(i + 1);
        }
        w.firstVisible = 1;
        showDocument(docs.value(0));
        return w;
    }
    int shop = 0;
    int store = 0;
    int user = 0;
    QStringList called;
    QList<int> refusing;
    FakePostings postings{called, refusing};
};

TEST_P(ApprovalCommandsTest, BatchStopsAtTheFirstRefusalEachDocumentInItsOwnTransaction)
{
    const int a = document(7, true);
    const int b = document(18, true);
    const int c = document(8, true);
    refusing = {b};
    FakeWindow& journal = selectIn(QStringLiteral("nakl_list"), {c, a, b});
    // Bookmarks 1 = c, 2 = a, 3 = b, selected a, b, c in that order.
    journal.selected = {2, 3, 1};
    journal.firstVisible = 2;
    journal.current = 1;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack));
    EXPECT_EQ(called, (QStringList{QStringLiteral("CashOrderOtk(%1)").arg(a), QStringLiteral("OrderOtk(%1)").arg(b)}));
    EXPECT_FALSE(approved(a));
    EXPECT_TRUE(approved(b)) << "the refused document's transaction is rolled back";
    EXPECT_TRUE(approved(c));
    // The selection as it was, its first row current; no requery.
    EXPECT_EQ(journal.selected, (QList<QVariant>{2, 3, 1}));
    EXPECT_EQ(journal.firstVisible, QVariant(2));
    EXPECT_EQ(journal.current, QVariant(2));
    EXPECT_FALSE(log.contains(QStringLiteral("nakl_list.Requery")));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RollBackSelectedQuestion});
}

TEST_P(ApprovalCommandsTest, BatchPassesOverUnapprovedRefusesKindsWithoutRollBackAndRequeriesOnce)
{
    const int a = document(7, true);
    const int open = document(8, false);
    const int c = document(18, true);
    selectIn(QStringLiteral("nakl_list"), {a, open, c});
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack));
    EXPECT_EQ(called, (QStringList{QStringLiteral("CashOrderOtk(%1)").arg(a), QStringLiteral("OrderOtk(%1)").arg(c)}));
    EXPECT_EQ(log.count(QStringLiteral("nakl_list.Requery")), 1);
    EXPECT_EQ(ctx().ui.activeFormName(), QStringLiteral("nakl_list"));

    // A purchase revaluation has no roll-back: refused by name, not passed as done.
    log.clear();
    called.clear();
    ui().clear();
    const int rev = document(14, true);
    const int d = document(7, true);
    selectIn(QStringLiteral("nakl_list"), {rev, d});
    dispatcher->doActiveMenu(Cmd::RollBack);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::RollBackSelectedQuestion, Msg::NoRollBackForType}));
    EXPECT_EQ(ui().messages.last().params, (QStringList{QString::number(rev), QStringLiteral("Rev (Purchasing)")}));
    EXPECT_TRUE(called.isEmpty());
    EXPECT_TRUE(approved(rev));
    EXPECT_TRUE(approved(d));
    EXPECT_TRUE(log.isEmpty());
}

TEST_P(ApprovalCommandsTest, BatchAskingSelectionAndRights)
{
    const int a = document(7, true);
    const int other = document(7, true, store);  // no rights at the store
    const struct {
        QString window;
        QList<int> docs;
        int currentDoc;
        QList<int> answers;
        QList<int> messages;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("nakl_list"), {a}, 0, {}, {Msg::NoDocumentSelected}, {}},
        {QStringLiteral("nakl_list"), {a}, -1, {vbCancel}, {Msg::RollBackSelectedQuestion}, {}},
        // A current document but no selected row: asked first, then told.
        {QStringLiteral("nakl_list"), {}, a, {}, {Msg::RollBackSelectedQuestion, Msg::NoDocumentSelected}, {}},
        {QStringLiteral("vzr"), {other, a}, -1, {}, {Msg::RollBackSelectedQuestion, Msg::NoRightRollBack}, {}},
        {QStringLiteral("vzr"), {a}, -1, {}, {Msg::RollBackSelectedQuestion}, {QStringLiteral("vzr.Requery")}},
    };
    for (const auto& c : cases) {
        log.clear();
        ui().clear();
        called.clear();
        selectIn(c.window, c.docs);
        if (c.currentDoc >= 0)
            showDocument(c.currentDoc);
        for (int answer : c.answers)
            ui().answers.enqueue(answer);
        EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack));
        EXPECT_EQ(ui().numbers(), c.messages) << c.window.toStdString() << " " << c.docs.size();
        EXPECT_EQ(log, c.calls) << c.window.toStdString() << " " << c.docs.size();
    }
    // The refusal names the document's department and kind.
    db().execute(QStringLiteral("update nakl set utv=1"));
    ui().clear();
    selectIn(QStringLiteral("vzr"), {other});
    dispatcher->doActiveMenu(Cmd::RollBack);
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages.last().params, (QStringList{QStringLiteral("Store"), QStringLiteral("Pay-In Slip")}));
    EXPECT_TRUE(approved(other));
}

// (editor, type, approved, answer, roll-back done, close after) -> messages, windows' calls.
TEST_P(ApprovalCommandsTest, EditorsRollBackTheirOneDocument)
{
    const struct {
        QString editor;
        int type;
        bool approvedBefore;
        int answer;
        bool done;
        bool closeAfter;
        QList<int> messages;
        QStringList calls;
        bool rolledBack;
    } cases[] = {
        {QStringLiteral("nakl_prihod"), 1, true, vbOK, true, false, {Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack},
         {QStringLiteral("nakl_prihod.DataRefresh")}, true},
        {QStringLiteral("nakl_prihod"), 1, true, vbOK, true, true, {Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack},
         {QStringLiteral("nakl_prihod.DataRefresh"), QStringLiteral("nakl_prihod.unload")}, true},
        // The purchase invoice's roll-back refused: rolled back, nothing more.
        {QStringLiteral("nakl_prihod"), 1, true, vbOK, false, false, {Msg::RollBackDocumentQuestion}, {}, false},
        {QStringLiteral("nakl_prihod"), 1, true, vbCancel, true, false, {Msg::RollBackDocumentQuestion}, {}, false},
        {QStringLiteral("nakl_prihod"), 1, false, vbOK, true, false, {Msg::CashDocumentNotApproved}, {}, false},
        // A kind the editor does not roll back: nothing, no message.
        {QStringLiteral("nakl_prihod"), 5, true, vbOK, true, false, {}, {}, false},
        {QStringLiteral("nakl_rashod"), 0, true, vbOK, true, false, {Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack},
         {QStringLiteral("nakl_rashod.DataRefresh")}, true},
        {QStringLiteral("akt_per"), 5, false, vbOK, true, false, {Msg::ActToRollBackNotApproved}, {}, false},
        {QStringLiteral("akt_per"), 5, true, vbOK, true, false, {Msg::RollBackQuestion, Msg::RollBackDone}, {QStringLiteral("akt_per.DataRefresh")},
         true},
        // The currency revaluation's editor closes first and stays closed.
        {QStringLiteral("akt_per"), 6, true, vbOK, true, true, {Msg::RollBackQuestion, Msg::RollBackDone}, {QStringLiteral("akt_per.unload")}, true},
        // A purchase revaluation in the act editor: asked, then nothing.
        {QStringLiteral("akt_per"), 14, true, vbOK, true, false, {Msg::RollBackQuestion}, {}, false},
        // The cash editor rereads its document also after a refused roll-back.
        {QStringLiteral("CashOrder"), 7, true, vbOK, false, false, {Msg::RollBackQuestion}, {QStringLiteral("CashOrder.DataRefresh")}, false},
        {QStringLiteral("CashOrder"), 7, true, vbOK, true, true, {Msg::RollBackQuestion, Msg::RollBackDone}, {QStringLiteral("CashOrder.unload")}, true},
        {QStringLiteral("Order"), 18, true, vbOK, true, false, {Msg::RollBackQuestion, Msg::RollBackDone}, {QStringLiteral("Order.DataRefresh")}, true},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 type %2 done %3 close %4").arg(c.editor).arg(c.type).arg(c.done).arg(c.closeAfter);
        log.clear();
        ui().clear();
        const int doc = document(c.type, c.approvedBefore);
        refusing = c.done ? QList<int>{} : QList<int>{doc};
        SetLocalParam(ctx(), QStringLiteral("close_approve"), c.closeAfter);
        activate(c.editor);
        showDocument(doc);
        ui().answers.enqueue(c.answer);
        EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack)) << what.toStdString();
        EXPECT_EQ(ui().numbers(), c.messages) << what.toStdString();
        EXPECT_EQ(log, c.calls) << what.toStdString();
        EXPECT_EQ(approved(doc), c.approvedBefore && !c.rolledBack) << what.toStdString();
        ui().answers.clear();
    }
}

// The right comes before anything else an editor does: without it the user is asked nothing
// and told nothing of the document's approval, only that the right is missing; nothing is rolled
// back and the editor keeps its content.
TEST_P(ApprovalCommandsTest, EditorRollBackNeedsTheRightAtTheDocumentsDepartment)
{
    const int doc = document(7, true, store);
    activate(QStringLiteral("CashOrder"));
    showDocument(doc);
    ui().answers.enqueue(vbOK);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack));
    ASSERT_EQ(ui().numbers(), (QList<int>{Msg::NoRightRollBack}));
    EXPECT_EQ(ui().messages.last().params, (QStringList{QStringLiteral("Store"), QStringLiteral("Pay-In Slip")}));
    EXPECT_TRUE(called.isEmpty());
    EXPECT_TRUE(approved(doc));
    EXPECT_TRUE(log.isEmpty());
    ui().answers.clear();

    // Without a window's document the approval and the roll-back each say there is none.
    ui().activeForm.clear();
    ui().clear();
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::Approve));
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::NoDocumentChosen, Msg::NoDocumentSelected}));
}

// Every editor checks the right first, approved or not, whatever the kind of the document (a
// purchase revaluation in the act editor included, which the editor then would not roll back).
TEST_P(ApprovalCommandsTest, EditorsCheckTheRightBeforeTheApprovalAndTheQuestion)
{
    const struct {
        QString editor;
        int type;
    } cases[] = {
        {QStringLiteral("nakl_prihod"), 1}, {QStringLiteral("ProdAct"), 17}, {QStringLiteral("nakl_rashod"), 0}, {QStringLiteral("akt_per"), 5},
        {QStringLiteral("akt_per"), 14},    {QStringLiteral("CashOrder"), 7}, {QStringLiteral("Order"), 18},
    };
    for (const auto& c : cases) {
        for (const bool isApproved : {true, false}) {
            const QString what = QStringLiteral("%1 type %2 approved %3").arg(c.editor).arg(c.type).arg(isApproved);
            log.clear();
            ui().clear();
            called.clear();
            const int doc = document(c.type, isApproved, store);
            activate(c.editor);
            showDocument(doc);
            ui().answers.enqueue(vbOK);
            EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::RollBack)) << what.toStdString();
            EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightRollBack}) << what.toStdString();
            EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("Store")) << what.toStdString();
            EXPECT_TRUE(called.isEmpty()) << what.toStdString();
            EXPECT_TRUE(log.isEmpty()) << what.toStdString();
            EXPECT_EQ(approved(doc), isApproved) << what.toStdString();
            ui().answers.clear();
        }
    }
}

// The receiving half's right at the document's second department lets a user roll back a
// two-sided document from the outgoing waybill and the cash document editors only: a transfer
// query in the order editor needs the right at its own department.
TEST_P(ApprovalCommandsTest, OnlyTheTwoSidedEditorsTakeTheRightOfTheSecondDepartment)
{
    const int depot = addDepartment(QStringLiteral("Depot"));
    addRights(user, store, {{QStringLiteral("03rollback"), 1}, {QStringLiteral("15rollback"), 1}, {QStringLiteral("22rollback"), 1}});
    const struct {
        QString editor;
        int type;
        QList<int> messages;
        bool rolledBack;
    } cases[] = {
        {QStringLiteral("nakl_rashod"), 2, {Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack}, true},
        {QStringLiteral("CashOrder"), 9, {Msg::RollBackQuestion, Msg::RollBackDone}, true},
        {QStringLiteral("Order"), 21, {Msg::NoRightRollBack}, false},
    };
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 type %2").arg(c.editor).arg(c.type);
        ui().clear();
        const int doc = document(c.type, true, depot);
        activate(c.editor);
        showDocument(doc);
        ui().answers.enqueue(vbOK);
        dispatcher->doActiveMenu(Cmd::RollBack);
        EXPECT_EQ(ui().numbers(), c.messages) << what.toStdString();
        EXPECT_EQ(approved(doc), !c.rolledBack) << what.toStdString();
        ui().answers.clear();
    }
}

ORV_ON_BOTH_ENGINES(ApprovalCommandsTest);

} // namespace
