/*
 * Runs the cash document window in a real workspace, from opening a stored document to approving
 * it and rolling it back, and compares what it shows with what it leaves in the database. A click
 * on an approval button sends a command to the fake shell, which records it and passes it to the
 * dispatcher, where the approval commands are registered. Tests change a document through the
 * widgets and close the window to have it saved. The registry, the workspace and the shell must
 * all be in place before the first document is opened, so the fixture builds them in that setup.
 */
#include "cash/gui/cash_order_window.h"
#include "cash/gui/cash_windows.h"

#include "commands/approval_commands.h"
#include "windowkit/dispatcher.h"
#include "commands/document_slots.h"
#include "windowkit/document_routines.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "support/gui/fake_window_shell.h"
#include "support/gui/number_box_typing.h"
#include "lang/message_ids.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "posting/expected_rows.h"
#include "schema/schema_def.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

// The one name used to open, to reopen and to report the active form, so these always mean the
// same window.
const QString kCash = QStringLiteral("CashOrder");

// The cash document window in a workspace, with the approval and roll-back commands and the
// postings behind them, as the program wires them.
class CashOrderWindowTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The table is called user, a reserved word in SQL, so its name goes through
        // sqlIdentifier.
        db().execute(QStringLiteral("update %1 set cli_zad=1 where user_number=?").arg(sqlIdentifier(QStringLiteral("user"))), {m_user});
        workspace = std::make_unique<QMdiArea>();
        workspace->resize(1200, 800);
        workspace->show();
        // The workspace must be on screen before a document window is put into it, since the tests
        // rely on focus and on laid-out positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
        windows = std::make_unique<WindowRegistry>();
        dispatcher = std::make_unique<Dispatcher>(ctx());
        routines = programDocumentRoutines(ctx(), *windows);
        // The commands are given the same registry as the windows, so the registry has to exist
        // first.
        addApprovalCommands(*dispatcher, ctx(), *windows);
        // Lets a button press run the real command. The dispatcher is looked up when a command
        // arrives, not when this is set.
        shell.passOn = [this](CommandId id) { return dispatcher->doActiveMenu(id); };
        CashWindowServices cash;
        cash.shell = &shell;
        defineCashWindows(*windows, ctx(), workspace.get(), cash);
        ui().activeForm = kCash;
        ctx().setActivePointNumber(m_department);
    }
    // The registry and the workspace with its windows go before the base class takes down what
    // they were built on. This also runs after a skipped SetUp, where both pointers are empty and
    // reset does nothing.
    void TearDown() override
    {
        windows.reset();
        workspace.reset();
        PostingTest::TearDown();
    }
    // Answers null when the workspace holds no such window, which the last test relies on.
    CashOrderWindow* window() { return workspace->findChild<CashOrderWindow*>(); }
    // Opens the document the way the program does and lets queued events run, so the window is
    // filled when it is returned. After another document is opened, use the new reference: the
    // workspace keeps a single cash window.
    CashOrderWindow& open(int doc)
    {
        EXPECT_TRUE(MenuCompiler::openDocument(ctx(), *windows, kCash, doc));
        QCoreApplication::processEvents();
        CashOrderWindow* w = window();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Types into a box as the user does: into the box, over what it shows, then the box is left
    // for the document number.
    void type(ORVTextBox* box, const QString& text) { typeIntoNumberBox(*box, text, *window()->docNumber()); }
    // Reads the column the combo displays, from each record of its list. Sorting makes the
    // comparison independent of the order in which the rows came from the database.
    QStringList listed(DataCombo* c)
    {
        QStringList out;
        for (int r = 0; r < c->grid()->recordRowCount(); ++r)
            out << c->grid()->fieldValue(r, c->listField()).toString();
        out.sort();
        return out;
    }
    // Puts the amount into both sums, whatever the rate. Fields in more win over these, because
    // QVariantMap::insert replaces the value of a key already present.
    int cash(DocType type, double amount, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("sum_rozn"), amount}, {QStringLiteral("sum_dol"), amount}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(type, v);
    }
    // Leaves out the columns whose values change from run to run, each with its reason. Anything
    // else that differs between two snapshots shows up in their diff.
    Snapshot rows()
    {
        return snap({{QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")},
                     {QStringLiteral("jrn_opl"), {QStringLiteral("jrn_opl_number")}, QStringLiteral("a counter")}});
    }

    // Parent of the document windows: Qt deletes them along with it.
    std::unique_ptr<QMdiArea> workspace;
    std::unique_ptr<WindowRegistry> windows;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<DocumentRoutines> routines;
    // The windows get this object's address. It is the first of these members to be destroyed, so
    // TearDown has to remove the windows before that.
    FakeWindowShell shell;
};

// Opens one document of each of the four types in turn and checks what depends on the type: the
// title, the second list, the visible controls and the side the partner stands on.
TEST_P(CashOrderWindowTest, EachTypeShowsItsTitleListsAndControls)
{
    // A second department, so that a transfer has somewhere to go and the department lists hold
    // two names.
    const int branch = department(QStringLiteral("Branch"));
    // partnersSecond tells whether the second list holds partners or departments. binding covers
    // the agent, automatic payment and bound document controls, correction the write-off box and
    // the zero button. Only the pay-in slip has its second list on the left.
    const struct {
        DocType type;
        const char* title;
        bool partnersSecond;
        bool binding;
        bool correction;
        bool partnerOnTheLeft;
    } cases[] = {
        {DocType::PayInSlip, "Pay-In Slip No.", true, true, false, true},
        {DocType::PaymentOrder, "Payment Order No.", true, true, false, false},
        {DocType::CashTransferIssue, "Transfer Order No.", false, false, false, false},
        {DocType::ClientDebtCorrection, "Write-Off Order No.", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const int doc = cash(c.type, 10, {{QStringLiteral("doc_number"), QStringLiteral("C-7")},
                                          {QStringLiteral("point2_number"), c.partnersSecond ? m_partner : branch}});
        CashOrderWindow& w = open(doc);
        EXPECT_EQ(w.title()->Caption(), QLatin1String(c.title));
        EXPECT_EQ(w.windowTitle(), QLatin1String(c.title) + QStringLiteral(" C-7"));
        EXPECT_EQ(listed(w.point1List()), (QStringList{"Branch", "Store"}));
        EXPECT_EQ(listed(w.point2List()), c.partnersSecond ? QStringList{"Partner"} : (QStringList{"Branch", "Store"}));
        EXPECT_EQ(w.point2List()->text(), c.partnersSecond ? QStringLiteral("Partner") : QStringLiteral("Branch"));
        // isVisibleTo asks whether the control would show if the window did, so the answer does
        // not depend on the state of the window or workspace.
        EXPECT_EQ(w.agentList()->isVisibleTo(&w), c.binding);
        EXPECT_EQ(w.autoPayment()->isVisibleTo(&w), c.binding);
        EXPECT_EQ(w.bundleList()->isVisibleTo(&w), c.binding);
        EXPECT_EQ(w.writeOff()->isVisibleTo(&w), c.correction);
        EXPECT_EQ(w.zeroButton()->isVisibleTo(&w), c.correction);
        // Positions are computed at once here; otherwise x() could still give the places from
        // before the last change of layout.
        w.layout()->activate();
        EXPECT_EQ(w.point2List()->x() < w.point1List()->x(), c.partnerOnTheLeft);
        // Holds on each pass, so opening the next document must not leave the window of the
        // previous one behind.
        EXPECT_EQ(workspace->findChildren<CashOrderWindow*>().size(), 1);
    }
}

TEST_P(CashOrderWindowTest, AnApprovedDocumentIsLockedAndListsOnlyItsBoundDocument)
{
    const int sale = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("doc_number"), QStringLiteral("S-1")}});
    approvedDocument(DocType::SalesInvoice, 200, {{QStringLiteral("doc_number"), QStringLiteral("S-2")}});
    // The underscore keeps this variable from hiding open(), which is called on the next line.
    const int open_ = cash(DocType::PayInSlip, 10);
    CashOrderWindow& editable = open(open_);
    EXPECT_EQ(listed(editable.bundleList()), (QStringList{"S-1", "S-2"}));
    EXPECT_FALSE(editable.summa()->Locked());
    EXPECT_TRUE(editable.approveButton()->isEnabled());
    EXPECT_FALSE(editable.rollBackButton()->isEnabled());
    EXPECT_TRUE(editable.point2List()->isEnabled());

    // Created with utv already 1 instead of being approved in the window, so this test covers only
    // how an approved document is shown.
    const int done = cash(DocType::PayInSlip, 10, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), sale}});
    CashOrderWindow& approved = open(done);
    // The editable order offered both sales; this one lists S-1 alone, the sale it is bound to.
    EXPECT_EQ(listed(approved.bundleList()), QStringList{"S-1"});
    EXPECT_EQ(approved.bundleList()->text(), QStringLiteral("S-1"));
    for (ORVTextBox* box : {approved.summa(), approved.summaDol(), approved.kurs()})
        EXPECT_TRUE(box->Locked()) << box->objectName().toStdString();
    EXPECT_TRUE(approved.docNumber()->isReadOnly());
    for (QWidget* w : std::initializer_list<QWidget*>{approved.approveButton(), approved.point1List(), approved.point2List(), approved.articleList(),
                                                      approved.bundleList(), approved.paymentInUsd(), approved.adjustRate(), approved.approvalDate()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(approved.rollBackButton()->isEnabled());
    EXPECT_EQ(approved.state()->palette().color(QPalette::Base), approved.palette().color(QPalette::Highlight));

    // Closing an approved document writes nothing to it.
    const Snapshot before = rows();
    // The snapshot was taken after opening, so the diff covers only what closing does. An order
    // still open for editing is saved at this point, as the binding test shows.
    approved.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

// Covers the two sums and the rate between them: the sum typed last stands and the other is
// computed from it, while a rate that cannot be used changes neither.
TEST_P(CashOrderWindowTest, AmountsFollowTheRateAndARateNotAboveZeroIsRefused)
{
    const int doc = cash(DocType::PaymentOrder, 0, {{QStringLiteral("kurs"), 25.0}});
    CashOrderWindow& w = open(doc);
    type(w.summa(), QStringLiteral("1000"));
    // 1000 at the rate of 25 gives 1000 / 25 = 40; typing 50 into the other box then gives 50 * 25
    // = 1250.
    EXPECT_DOUBLE_EQ(w.amounts().summaDol, 40);
    EXPECT_EQ(w.summaDol()->text1()->text(), QStringLiteral("40") + QLocale().decimalPoint() + QStringLiteral("00"));
    // Bold marks the sum that was typed. Typing the dollar sum moves the mark there and also ticks
    // payment in USD.
    EXPECT_TRUE(w.summa()->Font().bold());
    type(w.summaDol(), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(w.amounts().summa, 1250);
    EXPECT_TRUE(w.paymentInUsd()->isChecked());
    EXPECT_TRUE(w.summaDol()->Font().bold());
    EXPECT_TRUE(ui().messages.isEmpty());

    // 0, -1 and a blank rate: message 75 each time, the rate as it was, no error report.
    for (const char* rate : {"0", "-1", ""}) {
        SCOPED_TRACE(rate);
        ui().clear();
        w.kurs()->setFocus();
        // The handler is called directly, so the case does not depend on a focus event reaching
        // the box in the test.
        w.kursGotFocus();
        type(w.kurs(), QLatin1String(rate));
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::PaymentRateNotPositive});
        EXPECT_DOUBLE_EQ(w.amounts().kurs, 25);
        EXPECT_DOUBLE_EQ(w.amounts().summa, 1250);
    }
    // A document stored at rate 0: typing a sum says so instead of failing.
    const int zero = cash(DocType::PaymentOrder, 0, {{QStringLiteral("kurs"), 0.0}});
    CashOrderWindow& z = open(zero);
    ui().clear();
    type(z.summa(), QStringLiteral("300"));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::PaymentRateNotPositive});
    // The typed 300 is kept although nothing can be computed from it: dividing by a rate of 0 is
    // not possible, so the dollar sum stays 0.
    EXPECT_DOUBLE_EQ(z.amounts().summa, 300);
    EXPECT_DOUBLE_EQ(z.amounts().summaDol, 0);
    // Entering the empty rate box fills it from the amounts.
    type(z.summaDol(), QStringLiteral("12"));
    ui().clear();
    // With 300 and 12 in the boxes the rate becomes 300 / 12 = 25.
    z.kursGotFocus();
    EXPECT_DOUBLE_EQ(z.amounts().kurs, 25);
}

// Follows the switch between the two ways of binding in both directions, and then checks that
// closing stores the last state.
TEST_P(CashOrderWindowTest, ABoundDocumentAndAutomaticBindingExcludeEachOther)
{
    const int agent = partner(QStringLiteral("Agent"), {{QStringLiteral("comm_agent"), 1}});
    const int sale = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("doc_number"), QStringLiteral("S-1")}, {QStringLiteral("agent_number"), agent}});
    // Stored with both set at once, a state the window does not let a user reach.
    const int doc = cash(DocType::PayInSlip, 10, {{QStringLiteral("auto_payment"), 1}, {QStringLiteral("bundle_nakl_number"), sale}});
    CashOrderWindow& w = open(doc);
    // A stored row with both loads with the bound document cleared.
    EXPECT_TRUE(w.autoPayment()->isChecked());
    EXPECT_EQ(w.row()->value(QStringLiteral("bundle_nakl_number")).toInt(), 0);
    EXPECT_FALSE(w.bundleList()->isEnabled());

    w.autoPayment()->click();
    EXPECT_TRUE(w.bundleList()->isEnabled());
    // The combo is bound by the document's key, given as text, while it displays the document
    // number.
    w.bundleList()->setBoundText(QString::number(sale));
    EXPECT_EQ(w.row()->value(QStringLiteral("bundle_nakl_number")).toInt(), sale);
    EXPECT_FALSE(w.autoPayment()->isChecked());
    // The order had no agent of its own; it takes the one of the sale it was bound to.
    EXPECT_EQ(w.agentList()->text(), QStringLiteral("Agent"));
    // Automatic binding clears the bound document but not the agent taken from it, which is still
    // saved with the order below.
    w.autoPayment()->click();
    EXPECT_EQ(w.row()->value(QStringLiteral("bundle_nakl_number")).toInt(), 0);
    EXPECT_FALSE(w.bundleList()->isEnabled());

    // What the window holds is saved when it closes, without a question.
    w.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(docField(doc, QStringLiteral("auto_payment")).toInt(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("bundle_nakl_number")).toInt(), 0);
    EXPECT_EQ(docField(doc, QStringLiteral("agent_number")).toInt(), agent);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A chosen document that cannot be bound (its agent cannot be read) is reported once; the
// combo goes back to what the order holds and the order is saved as shown.
TEST_P(CashOrderWindowTest, AChoiceThatCannotBeStoredGoesBack)
{
    const int agent = partner(QStringLiteral("Agent"), {{QStringLiteral("comm_agent"), 1}});
    const int sale = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("doc_number"), QStringLiteral("S-1")}, {QStringLiteral("agent_number"), agent}});
    const int doc = cash(DocType::PayInSlip, 10);
    CashOrderWindow& w = open(doc);
    // The texts are kept to compare with after the failure, since the combo must return to exactly
    // what it showed.
    const QString shownBefore = w.bundleList()->text();
    const QString agentBefore = w.agentList()->text();
    ui().clear();
    // With the column renamed, reading the sale's agent fails for certain. The name is put back
    // right after the choice, with no assertion in between that could skip it, because the later
    // choice and the save need the column.
    db().execute(QStringLiteral("alter table nakl rename column agent_number to agent_number_away"));
    w.bundleList()->setBoundText(QString::number(sale));
    db().execute(QStringLiteral("alter table nakl rename column agent_number_away to agent_number"));
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(w.bundleList()->text(), shownBefore);
    EXPECT_NE(w.bundleList()->boundText(), QString::number(sale));
    EXPECT_EQ(w.row()->value(QStringLiteral("bundle_nakl_number")).toInt(), 0);
    EXPECT_EQ(w.agentList()->text(), agentBefore);

    // The next choice stands, and the order is saved with it.
    ui().clear();
    // The same sale as before, now readable, so the earlier failure must not have left the combo
    // or the order blocked.
    w.bundleList()->setBoundText(QString::number(sale));
    EXPECT_EQ(w.bundleList()->text(), QStringLiteral("S-1"));
    EXPECT_EQ(w.row()->value(QStringLiteral("bundle_nakl_number")).toInt(), sale);
    w.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(docField(doc, QStringLiteral("bundle_nakl_number")).toInt(), sale);
    EXPECT_EQ(docField(doc, QStringLiteral("agent_number")).toInt(), agent);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Checks that the button fills the correction from the partner's debt in both currencies, and that
// approving it then brings both balances to zero.
TEST_P(CashOrderWindowTest, SettingTheClientSaldoToZeroWritesOffWhatThePartnerOwes)
{
    // The partner owes 150 and 6 in dollars. The button takes over both sums and sets the rate
    // that joins them, 150 / 6 = 25, in place of the 20 stored with the order.
    approvedDocument(DocType::SalesInvoice, 150, {{QStringLiteral("sum_vzr_dol"), 6.0}});
    const int doc = cash(DocType::ClientDebtCorrection, 0, {{QStringLiteral("rash_prih"), 0}, {QStringLiteral("kurs"), 20.0}});
    CashOrderWindow& w = open(doc);
    EXPECT_FALSE(w.writeOff()->isChecked());
    w.zeroButton()->click();
    EXPECT_TRUE(w.writeOff()->isChecked());
    EXPECT_TRUE(w.adjustRate()->isChecked());
    EXPECT_FALSE(w.paymentInUsd()->isChecked());
    EXPECT_DOUBLE_EQ(w.amounts().summa, 150);
    EXPECT_DOUBLE_EQ(w.amounts().summaDol, 6);
    EXPECT_DOUBLE_EQ(w.amounts().kurs, 25);

    // Approved, the correction leaves the partner owing nothing.
    ui().answers.enqueue(vbOK);
    // Queued before the click, because approving asks for confirmation while the click is being
    // handled.
    w.approveButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(shell.commands, QList<CommandId>{Cmd::Approve});
    EXPECT_TRUE(ui().numbers().contains(Msg::CashDocumentApprovedDone)) << ui().numbers().size();
    // The balances are sums of doubles, so they are compared with a small tolerance and not for
    // equality.
    EXPECT_NEAR(saldo(m_partner), 0, 1e-9);
    EXPECT_NEAR(saldo(m_partner, true), 0, 1e-9);
}

// A sale paid from the window: exactly the rows of the cash posting, and the roll-back gives
// them back.
TEST_P(CashOrderWindowTest, ASalePaidFromTheWindowWritesTheRowsOfTheCashPostingAndRollBackGivesThemBack)
{
    const int sale = approvedDocument(DocType::SalesInvoice, 500, {{QStringLiteral("doc_number"), QStringLiteral("S-1")}});
    const int slip = cash(DocType::PayInSlip, 0, {{QStringLiteral("kurs"), 10.0}});
    // Taken before the window opens, so any write made by opening it would appear in the
    // comparison too.
    const Snapshot before = rows();
    CashOrderWindow& w = open(slip);
    w.bundleList()->setBoundText(QString::number(sale));
    type(w.summa(), QStringLiteral("300"));

    ui().clear();
    ui().answers.enqueue(vbOK);
    w.approveButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveCashDocumentQuestion, Msg::CashDocumentApprovedDone}));
    // The expected state starts from the earlier snapshot and changes only the named columns. A
    // change anywhere else in the captured tables therefore fails the test.
    Snapshot approved = before;
    // At the rate of 10 the 300 make 30 dollars. The whole payment went to the sale, so sum_opl is
    // 0 in both currencies.
    changeRow(approved, QStringLiteral("nakl"), QStringLiteral("nakl_number"), slip,
              {{QStringLiteral("utv"), 1}, {QStringLiteral("user_number"), m_user}, {QStringLiteral("bundle_nakl_number"), sale},
               {QStringLiteral("sum_rozn"), 300.0}, {QStringLiteral("sum_dol"), 30.0}, {QStringLiteral("sum_vzr"), 300.0},
               {QStringLiteral("sum_vzr_dol"), 30.0}, {QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}});
    // What is left to pay on the sale is 500 - 300 = 200, and in dollars 500 - 30 = 470. The
    // partner's balance is the same with a minus, as the partner is the one who owes.
    changeRow(approved, QStringLiteral("nakl"), QStringLiteral("nakl_number"), sale,
              {{QStringLiteral("sum_opl"), 200.0}, {QStringLiteral("sum_opl_dol"), 470.0}});
    changeRow(approved, QStringLiteral("point"), QStringLiteral("point_number"), m_partner,
              {{QStringLiteral("saldo"), -200.0}, {QStringLiteral("saldo_dol"), -470.0}});
    // The column names are read from the database, so a new column in the table is covered without
    // changing the test. The counter is skipped because rows() leaves it out, and lower case makes
    // the names independent of how the engine reports them.
    QStringList columns;
    for (const QString& c : db().tableColumns(QStringLiteral("jrn_opl")))
        if (c.toLower() != QLatin1String("jrn_opl_number"))
            columns << c.toLower();
    // One journal row ties the slip to the sale with the sum in both currencies.
    addCapturedRow(approved, QStringLiteral("jrn_opl"), columns,
                   {{QStringLiteral("nakl1_number"), slip}, {QStringLiteral("nakl2_number"), sale}, {QStringLiteral("sum_opl"), 300.0},
                    {QStringLiteral("sum_opl_dol"), 30.0}, {QStringLiteral("nakl_type"), code(DocType::PayInSlip)},
                    {QStringLiteral("date_opl"), today()}});
    EXPECT_EQ(snapshotDiff(approved, rows()), QStringList()) << snapshotDiff(approved, rows()).join(QLatin1Char('\n')).toStdString();
    // The window shows the approved document.
    EXPECT_TRUE(w.summa()->Locked());
    // The window has not been opened again, so the approval itself must have refreshed it.
    EXPECT_TRUE(w.rollBackButton()->isEnabled());
    EXPECT_LT(saldo(m_partner), 0);

    ui().clear();
    ui().answers.enqueue(vbOK);
    w.rollBackButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::RollBackQuestion, Msg::RollBackDone}));
    Snapshot restored = before;
    // Rolling back undoes the posting, not the editing: the bound sale, the 300 and the 30 stay on
    // the slip, while utv and the posted sums return to 0. The sale, the partner and the journal
    // are not changed here, so they must match the first snapshot.
    changeRow(restored, QStringLiteral("nakl"), QStringLiteral("nakl_number"), slip,
              {{QStringLiteral("bundle_nakl_number"), sale}, {QStringLiteral("sum_rozn"), 300.0}, {QStringLiteral("sum_dol"), 30.0},
               {QStringLiteral("utv"), 0}, {QStringLiteral("user_number"), m_user}, {QStringLiteral("sum_vzr"), 0.0},
               {QStringLiteral("sum_vzr_dol"), 0.0}, {QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}});
    EXPECT_EQ(snapshotDiff(restored, rows()), QStringList()) << snapshotDiff(restored, rows()).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w.summa()->Locked());
    // The full list of commands, so a button that sent its command twice would fail here.
    EXPECT_EQ(shell.commands, (QList<CommandId>{Cmd::Approve, Cmd::RollBack}));
}

// Reopening with no active document succeeds as a call, but the window must close by itself and
// not leave the program marked as busy.
TEST_P(CashOrderWindowTest, NoDocumentClosesTheWindowAtOnce)
{
    ctx().state().setActiveDocNumber(0);
    EXPECT_TRUE(MenuCompiler::reopen(ctx(), *windows, kCash));
    // Gives the closing, and the deletion of the window after it, time to run in the event loop
    // before the workspace is searched.
    QTest::qWait(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(ui().busy);
}

// Instantiates the suite; without this none of the TEST_P bodies above would run.
ORV_ON_BOTH_ENGINES(CashOrderWindowTest);

} // namespace
} // namespace orv::test
