/*
 * Runs the Approve command on different active windows, with real postings behind it and fake
 * windows in front, and checks the messages, the approved flags and the calls the windows
 * received. A test creates documents, sets the active window, its document and its selection in
 * m_windows, and calls approve(), which registers a window of that name and runs the command.
 * Journal and Settlements approve a selection as a batch; the cash and act windows approve the one
 * document they show. Answers for the questions are queued beforehand; with none queued, a
 * question counts as accepted.
 */
#include "commands/document_approval.h"
#include "documents/documents_fixture.h"
#include "windowkit/command_window_members.h"
#include "windowkit/program_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "lang/message_ids.h"
#include "support/posting_invariants.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// A window of the registry over the fake windows: the active one shows the fake's document and
// hands the fake its selection, its saves and rereads.
class RegisteredFakeWindow : public ProgramWindow,
                             public ShowsDocument,
                             public DocumentSelection,
                             public SavesPendingEdits,
                             public RefreshesData {
public:
    RegisteredFakeWindow(QString name, FakeDocumentWindows& windows) : m_name(std::move(name)), m_windows(windows) {}
    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return true; }
    void showWindow() override {}
    void unloadWindow() override { m_windows.unload(m_name); }
    // All registered windows share one set of fakes, so whichever is active reports the same
    // document, and a test changes it in m_windows alone.
    int headerNaklNumber() const override { return m_windows.document; }
    int headerNaklType() const override { return 0; }
    ChosenDocuments chosenDocuments() const override { return m_windows.chosenDocuments(); }
    void restoreChoice(const ChosenDocuments& chosen) override { m_windows.restoreChoice(chosen); }
    void requery() override { m_windows.requery(); }
    // The name goes into the recorded call, so a test can check both which window was saved and
    // whether that came before its unload or refresh.
    void savePendingEdits() override { m_windows.calls << QStringLiteral("save ") + m_name; }
    void DataRefresh() override { m_windows.refresh(m_name); }

private:
    QString m_name;
    FakeDocumentWindows& m_windows;
};

// Pay-in slips approved through the real cash posting: one of 0 is refused (nothing to pay).
class BatchApprovalTest : public DocumentsTest {
protected:
    void TearDown() override
    {
        // The registry is given plain pointers while m_registered owns the windows and, being
        // declared last, is destroyed first. Detaching here keeps the registry from holding
        // pointers to destroyed windows.
        for (auto& w : m_registered)
            m_registry.detach(w.get());
        DocumentsTest::TearDown();
    }
    // The Approve command (the fiscal one with `asFiscal`) on the window the fakes make active.
    void approve(bool asFiscal = false)
    {
        ui().activeForm = m_windows.active;
        // A window is registered once per name and kept until TearDown, so a test that loops over
        // cases reuses it. An unload is only passed on to the fakes and does not detach it.
        if (!m_registry.loaded(m_windows.active)) {
            m_registered.push_back(std::make_unique<RegisteredFakeWindow>(m_windows.active, m_windows));
            m_registry.attach(m_registered.back().get());
        }
        approveActiveDocument(ctx(), m_registry, entryPostings(), asFiscal);
    }
    int slip(double amount, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("sum_rozn"), amount}, {QStringLiteral("sum_dol"), amount}};
        // Insert replaces a key that is already there, so `more` can override the sums as well as
        // add fields such as utv.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(DocType::PayInSlip, v);
    }
    // The journal shows these documents, this selection chosen, scrolled to row 7.
    void journal(const QList<int>& docs, const QList<int>& selected)
    {
        m_windows.active = WindowNames::Journal;
        m_windows.documents = docs;
        // The selection holds positions in `docs`, not document numbers, and their order is the
        // order in which the batch takes them.
        m_windows.selected = selected;
        m_windows.firstVisible = 7;
        m_windows.calls.clear();
        m_windows.document = docs.value(0);
    }
    bool approved(int doc) { return docField(doc, QStringLiteral("utv")).toInt() != 0; }
    Snapshot rows()
    {
        return snap({{QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                     {QStringLiteral("jrn_opl"), {QStringLiteral("jrn_opl_number")}, QStringLiteral("a counter")}});
    }
    // The changed rows that belong to the document (its header, or rows naming it).
    static QStringList rowsOf(const QStringList& diff, int doc)
    {
        QStringList out;
        // Matches a whole field such as nakl_number=12 between bars, also with a prefix or one
        // digit after nakl. The closing bar or end of text keeps document 1 from matching the rows
        // of document 12.
        const QRegularExpression names(QStringLiteral("(^|\\|)[a-z0-9_]*nakl[0-9]?_number=%1(\\||$)").arg(doc));
        for (const QString& r : diff) {
            // Only the text after the first ": " is searched, so what stands before it can't
            // match.
            if (names.match(r.section(QLatin1String(": "), 1)).hasMatch())
                out << r;
        }
        return out;
    }

    WindowRegistry m_registry;
    std::vector<std::unique_ptr<RegisteredFakeWindow>> m_registered;
};

TEST_P(BatchApprovalTest, TheBatchStopsAtTheFirstFailureWithTheGridAsTheUserLeftIt)
{
    const int done = slip(5, {{QStringLiteral("utv"), 1}});
    const int first = slip(10), refused = slip(0), after = slip(20);
    // Positions 3, 0, 1, 2 give the order done, first, refused, after. The approved one is passed
    // over without a message, the slip of 10 is posted, the slip of 0 is refused, and the last is
    // not reached although it could be posted.
    journal({first, refused, after, done}, {3, 0, 1, 2});
    const Snapshot before = rows();

    approve();
    EXPECT_TRUE(approved(first));
    EXPECT_FALSE(approved(refused));
    EXPECT_FALSE(approved(after));
    const QStringList diff = snapshotDiff(before, rows());
    // The first slip stays posted: a later refusal ends the batch but does not undo the documents
    // before it, while the refused one leaves no changed row.
    EXPECT_FALSE(rowsOf(diff, first).isEmpty());
    EXPECT_TRUE(rowsOf(diff, refused).isEmpty()) << rowsOf(diff, refused).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rowsOf(diff, after).isEmpty());
    EXPECT_TRUE(rowsOf(diff, done).isEmpty());
    // Asked once, then the cash posting's own refusal of the empty slip.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveSelectedDocumentsQuestion, Msg::CashDocumentEmpty}));
    // The batch stopped, so the grid gets its selection back in the same order, with the same
    // first visible row, instead of a requery.
    EXPECT_EQ(m_windows.selected, (QList<int>{3, 0, 1, 2}));
    EXPECT_EQ(m_windows.firstVisible, 7);
    EXPECT_EQ(m_windows.current, 3);
    EXPECT_FALSE(m_windows.calls.contains(QStringLiteral("requery")));
    EXPECT_FALSE(ctx().inTransaction());
    EXPECT_TRUE(settlementInvariantHolds());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(BatchApprovalTest, AWholeSelectionIsApprovedInItsOrderAndTheGridRequeried)
{
    const int a = slip(10), b = slip(20), c = slip(30, {{QStringLiteral("utv"), 1}});
    journal({a, b, c}, {1, 2, 0});
    // Set after journal(), which makes the journal active: the settlements window goes through the
    // same batch.
    m_windows.active = WindowNames::Settlements;
    approve();
    EXPECT_TRUE(approved(a) && approved(b));
    EXPECT_TEXTS(m_windows.calls, QStringList{QStringLiteral("requery")});
    // 66 is 2 x 100 / 3 in whole numbers: with three documents selected, the last progress shown
    // stands at two of them, not at 100.
    EXPECT_EQ(ui().progressValue, 66);
    EXPECT_TRUE(settlementInvariantHolds());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(BatchApprovalTest, EachDocumentGoesThroughThePostingOfItsType)
{
    // Tea in a batch of 24 that one approved purchase brought in.
    const int tea = goods(QStringLiteral("Tea"));
    const int reestr = batch(tea, 24, 20, 20);
    // The batch, the purchase line's kol_current and the move below all say 24, so the stock
    // agrees with its history before the sale is posted.
    const int bought = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), today().addDays(-3)}});
    const int boughtLine = line(bought, tea, 24, 20, {{QStringLiteral("kol_current"), 24.0}, {QStringLiteral("cena_opt"), 12.0},
                                                      {QStringLiteral("cena_opt_dol"), 12.0}, {QStringLiteral("reestr_number"), reestr}});
    addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), bought}, {QStringLiteral("list_number"), boughtLine},
             {QStringLiteral("nakl_prih_number"), bought}, {QStringLiteral("list_prih_number"), boughtLine},
             {QStringLiteral("date_move"), today().addDays(-3)}, {QStringLiteral("kol"), 24.0}, {QStringLiteral("cena_opt"), 12.0},
             {QStringLiteral("cena_opt_dol"), 12.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}});
    const int sale = document(DocType::SalesInvoice);
    line(sale, tea, 5, 20, {{QStringLiteral("reestr_number"), reestr}});
    const int order = document(DocType::ClientOrder, {{QStringLiteral("kurs"), 1.0}});
    line(order, tea, 2, 20);
    const int pay = slip(10);
    journal({sale, order, pay}, {0, 1, 2});

    approve();
    EXPECT_TRUE(approved(sale) && approved(order) && approved(pay));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApproveSelectedDocumentsQuestion});
    // Only the sale takes goods out: 24 - 5 = 19. The order's 2 stay in the batch.
    EXPECT_DOUBLE_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), reestr, QStringLiteral("kol")).toDouble(), 19);
    EXPECT_TEXTS(m_windows.calls, QStringList{QStringLiteral("requery")});
    EXPECT_TRUE(settlementInvariantHolds());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(BatchApprovalTest, ATypeWithoutAPostingHereStopsTheBatchLikeAFailure)
{
    struct Case {
        const char* what;
        DocType type;
        int message;
    };
    const Case cases[] = {
        {"a currency revaluation act", DocType::CurrencyRevaluation, Msg::TypeNotApprovedInBatch},
        {"a purchase revaluation act", DocType::PurchaseRevaluation, Msg::TypeNotApprovedInBatch},
        // Posted here, but refused by their posting: the acts have no lines.
        {"a production act", DocType::ProductionAct, Msg::DocumentHasNoLines},
        {"a reverse production act", DocType::ReverseProductionAct, Msg::DocumentHasNoLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // The slip of 10 could be posted by itself, so finding it unapproved shows that the batch
        // ended at the document before it.
        const int doc = document(c.type), next = slip(10);
        journal({doc, next}, {0, 1});
        approve();
        EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveSelectedDocumentsQuestion, c.message}));
        EXPECT_FALSE(approved(doc));
        EXPECT_FALSE(approved(next));
        EXPECT_FALSE(m_windows.calls.contains(QStringLiteral("requery")));
    }
}

TEST_P(BatchApprovalTest, NothingIsPostedWithoutADocumentASelectionOrTheUsersYes)
{
    const int doc = slip(10);
    struct Case {
        const char* what;
        int activeDoc;
        QList<int> selected;
        QList<int> answers;
        QList<int> messages;
    };
    // The cases follow the order of the checks. Without a current document the user is told so and
    // not asked; an empty selection is noticed only after the question is accepted, which is why
    // that case expects two messages.
    const Case cases[] = {
        {"no current document", 0, {0}, {}, {Msg::NoDocumentChosen}},
        {"cancelled", doc, {0}, {vbCancel}, {Msg::ApproveSelectedDocumentsQuestion}},
        {"nothing selected", doc, {}, {vbOK}, {Msg::ApproveSelectedDocumentsQuestion, Msg::NoDocumentChosen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // A value that progress doesn't take, so finding it again at the end shows that no
        // progress was reported.
        ui().progressValue = -1;
        journal({doc}, c.selected);
        // Must follow journal(), which sets the current document to the first in the list.
        m_windows.document = c.activeDoc;
        for (int a : c.answers)
            ui().answers.enqueue(a);
        approve();
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_FALSE(approved(doc));
        EXPECT_EQ(ui().progressValue, -1);
        EXPECT_TRUE(m_windows.calls.isEmpty());
    }
}

// A waybill, order or production act window that shows no document in its waybill window has
// nothing to approve: nothing is asked, told or posted.
TEST_P(BatchApprovalTest, AWaybillWindowWithoutItsEditorApprovesNothing)
{
    const int doc = slip(10);
    // The fake does report a document that could be posted, so the command must not fall back on
    // it for these windows.
    m_windows.document = doc;
    for (const QString& window : {WindowNames::IncomingWaybill, WindowNames::OutgoingWaybill, WindowNames::Order, WindowNames::ProductionAct}) {
        SCOPED_TRACE(window.toStdString());
        ui().clear();
        m_windows.active = window;
        m_windows.calls.clear();
        approve(true);
        EXPECT_TRUE(ui().numbers().isEmpty());
        EXPECT_TRUE(m_windows.calls.isEmpty());
        EXPECT_FALSE(approved(doc));
    }
}

TEST_P(BatchApprovalTest, TheCashWindowConfirmsPostsAndClosesOrRereads)
{
    struct Case {
        const char* what;
        double amount;
        bool approvedBefore;
        bool closeAfter;
        QList<int> answers;
        QList<int> messages;
        QStringList calls;
        bool approvedAfter;
    };
    // An approved document is reported at once, with no save and no question. Otherwise the edits
    // are saved before the question, so even a cancelled approval has its save call. After
    // posting, close_approve decides between unload and refresh; a refusal rereads the window even
    // with close_approve on, so it stays open.
    const Case cases[] = {
        {"approved and closed", 10, false, true, {vbOK}, {Msg::ApproveCashDocumentQuestion, Msg::CashDocumentApprovedDone},
         {QStringLiteral("save CashOrder"), QStringLiteral("unload CashOrder")}, true},
        {"approved and reread", 10, false, false, {vbOK}, {Msg::ApproveCashDocumentQuestion, Msg::CashDocumentApprovedDone},
         {QStringLiteral("save CashOrder"), QStringLiteral("refresh CashOrder")}, true},
        {"refused by the posting", 0, false, true, {vbOK}, {Msg::ApproveCashDocumentQuestion, Msg::CashDocumentEmpty},
         {QStringLiteral("save CashOrder"), QStringLiteral("refresh CashOrder")}, false},
        {"cancelled", 10, false, true, {vbCancel}, {Msg::ApproveCashDocumentQuestion}, {QStringLiteral("save CashOrder")}, false},
        {"already approved", 10, true, true, {}, {Msg::ThisDocumentAlreadyApproved}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // Set in every case, as the value would otherwise carry over from the case before.
        SetLocalParam(ctx(), QStringLiteral("close_approve"), c.closeAfter);
        const int doc = slip(c.amount, {{QStringLiteral("utv"), c.approvedBefore ? 1 : 0}});
        m_windows.document = doc;
        m_windows.active = WindowNames::CashOrder;
        m_windows.calls.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        approve();
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_TEXTS(m_windows.calls, c.calls);
        EXPECT_EQ(approved(doc), c.approvedAfter);
    }
}

TEST_P(BatchApprovalTest, TheActWindowSavesEditsFirstAndRefusesAnActItDoesNotPost)
{
    struct Case {
        const char* what;
        DocType type;
        bool approvedBefore;
        QList<int> answers;
        QList<int> messages;
        QStringList calls;
    };
    // As in the cash window, the save comes before the question and an approved act gets neither.
    // The type is checked only after the user agrees, so the purchase revaluation is asked about,
    // refused and then reread.
    const Case cases[] = {
        {"cancelled: the edits stay saved", DocType::Correction, false, {vbCancel}, {Msg::ApproveActQuestion}, {QStringLiteral("save akt_per")}},
        {"a purchase revaluation act", DocType::PurchaseRevaluation, false, {vbOK}, {Msg::ApproveActQuestion, Msg::TypeNotApprovedInBatch},
         {QStringLiteral("save akt_per"), QStringLiteral("refresh akt_per")}},
        {"already approved", DocType::Correction, true, {}, {Msg::ActApprovedAlready}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        const int doc = document(c.type, {{QStringLiteral("utv"), c.approvedBefore ? 1 : 0}});
        m_windows.document = doc;
        m_windows.active = WindowNames::Act;
        m_windows.calls.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        approve();
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_TEXTS(m_windows.calls, c.calls);
        // No case here ends in a posting, so the flag must be what it was at the start.
        EXPECT_EQ(approved(doc), c.approvedBefore);
    }
}

// Instantiates the suite for its parameters; without this the TEST_P bodies above would not run.
ORV_ON_BOTH_ENGINES(BatchApprovalTest);

} // namespace
