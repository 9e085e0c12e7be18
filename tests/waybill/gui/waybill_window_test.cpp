#include "commands/document_approval.h"
#include "support/working_state_probe.h"
#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "commands/fake_command_windows.h"
#include "windowkit/window_registry.h"
#include "common/documents/doc_types.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/propertygrid/property_grid.h"
#include "schema/document_type.h"
#include "support/gui/fake_waybill_parts.h"
#include "support/posting_fixture.h"
#include "waybill/gui/header_grid_rows.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/gui/waybill_windows.h"
#include "waybill/incoming_header_items.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QMdiArea>

using namespace orv;
using namespace orv::test;

namespace {

// A lines pane that records what the window asks of it; its pending edit can be made to fail.
class RecordingLines : public WaybillLinesView {
public:
    explicit RecordingLines(QWidget* parent) : WaybillLinesView(parent) {}
    void requery() override { calls << QStringLiteral("requery"); }
    void release() override { calls << QStringLiteral("release"); }
    void refetchColumns() override { calls << QStringLiteral("refetch"); }
    void setApproved(bool approved) override { calls << QStringLiteral("approved %1").arg(approved); }
    void readTotals() override { calls << QStringLiteral("totals"); }
    void commitPendingEdit() override
    {
        calls << QStringLiteral("commit");
        if (failCommit)
            throw errors::rowConflict();
    }
    void afterUpdate() override { calls << QStringLiteral("after update"); }
    void rateChanged() override { calls << QStringLiteral("rate"); }
    void setAfterUpdateSuspended(bool suspended) override { m_suspended = suspended; }
    bool afterUpdateSuspended() const override { return m_suspended; }
    void selectGoods() override { calls << QStringLiteral("goods"); }
    void growDropDowns(int pixels) override { grown << pixels; }
    QWidget* lineGrid() override { return this; }

    QStringList calls;
    QList<int> grown;
    bool failCommit = false;

private:
    bool m_suspended = true;
};

class WaybillWindowTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        m_goods = goods(QStringLiteral("Flour"));
    }
    void TearDown() override
    {
        m_window.reset();
        PostingTest::TearDown();
    }

    // The parts: a lines pane that records what it is asked.
    std::shared_ptr<HookedWaybillParts> parts()
    {
        auto p = std::make_shared<HookedWaybillParts>();
        p->lines = [this](WaybillFrame&, QWidget* parent) {
            m_lines = new RecordingLines(parent);
            return WaybillLinesPane{m_lines, nullptr};
        };
        return p;
    }
    WaybillWindow& open(int doc)
    {
        if (!m_window)
        {
            m_parts = parts();
            m_window = std::make_unique<WaybillWindow>(ctx(), incomingWaybillFamily(), *m_parts);
        }
        m_window->LoadData(doc);
        return *m_window;
    }
    PropertyGrid& grid() { return m_window->pane().grid(); }
    QString shown(IncomingItem k) { return grid().shownText(HeaderPane::idOf(key(k))); }
    void addWord(const QString& base, const QString& form, const QString& field, const QString& word)
    {
        ctx().local(LocalDatabase::Lp)
            .execute(QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (1, ?, ?, ?, ?)"),
                     {base, form, field, word});
    }

    int m_goods = 0;
    RecordingLines* m_lines = nullptr;
    std::shared_ptr<HookedWaybillParts> m_parts;
    std::unique_ptr<WaybillWindow> m_window;
};

// The header grid of a purchase invoice, row for row, under a language that renames some words:
// captions translated under the window and the grid, choices and the caption of the window.
TEST_P(WaybillWindowTest, TheIncomingHeaderGridReadsExactlyAsItsTableSays)
{
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    addWord(QStringLiteral("Supplier"), kIncomingWindowName, QStringLiteral("PG"), QStringLiteral("Vendor"));
    addWord(QStringLiteral("Main Properties"), kIncomingWindowName, QStringLiteral("PG"), QStringLiteral("Header"));
    addWord(QStringLiteral("Purchase Invoice (PI) No."), kIncomingWindowName, QStringLiteral("DockingPane1"), QStringLiteral("Invoice #"));
    addWord(QStringLiteral("Supplier"), QStringLiteral("other_form"), QStringLiteral("PG"), QStringLiteral("Not this"));
    InitTTW(ctx());
    const int agent = partner(QStringLiteral("Agent Smith"), {{QStringLiteral("comm_agent"), 1}});
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("doc_number"), QStringLiteral("125")},
                                                        {QStringLiteral("agent_number"), agent},
                                                        {QStringLiteral("post_number"), QStringLiteral("S-9")},
                                                        {QStringLiteral("kurs"), 2.5},
                                                        {QStringLiteral("nakl_rash"), 4.0},
                                                        {QStringLiteral("sum_opt"), 40.0},
                                                        {QStringLiteral("cena_rozn_select"), 3},
                                                        {QStringLiteral("user_number"), m_user}});
    WaybillWindow& w = open(doc);
    EXPECT_EQ(w.caption(), QStringLiteral("Invoice #125"));
    EXPECT_EQ(w.pane().title(), QStringLiteral("Invoice #125"));
    const QString date = QLocale().toString(today().date(), QLocale::ShortFormat);
    const QStringList expected{
        QStringLiteral("[Header]"),
        QStringLiteral("Document No. = 125 C"),
        QStringLiteral("Internal Number = %1 R").arg(doc),
        QStringLiteral("Status = Suspended RV"),
        QStringLiteral("Department = Store R"),
        QStringLiteral("Vendor = Partner LB"),
        QStringLiteral("Supplier Delivery Note No. = S-9"),
        QStringLiteral("Delivery Note Date = ") + date,
        QStringLiteral("Date Approved = ") + date,
        QStringLiteral("Article = Goods"),
        QStringLiteral("Commercial Agent = Agent Smith"),
        QStringLiteral("Automatic Payment Binding = no"),
        QStringLiteral("Bundle Document No. = No Data"),
        QStringLiteral("Support. doc-t = "),
        QStringLiteral("Note = "),
        QStringLiteral("Purchase exchange rate = 2.5 R"),
        QStringLiteral("Select Sale Price = ") + TranslateWord(ctx(), QStringLiteral("cena_rozn3")),
        QStringLiteral("Return = no"),
        QStringLiteral("MarkUp, % = 0"),
        QStringLiteral("[Additional Properties]"),
        QStringLiteral("Fiscal Invoice Number = 0"),
        QStringLiteral("Fiscal Document = no R"),
        QStringLiteral("Payment Method = "),
        QStringLiteral("Delivery Condition = "),
        QStringLiteral("Power of Attorney No. = "),
        QStringLiteral("Operator = poster"),
        QStringLiteral("Source Document Id = 0 LB"),
        QStringLiteral("Source Document Number = "),
        QStringLiteral("[Bottom Line]"),
        QStringLiteral("Total in purch. prices = 40 R"),
        QStringLiteral("Total in purch. prices USD = 0 R"),
        QStringLiteral("Supplier overheads = 4"),
        QStringLiteral("Supplier overheads USD = 0"),
        QStringLiteral("Our overheads = 0"),
        QStringLiteral("Our overheads USD = 0"),
        QStringLiteral("Total Tare Received = 0 R"),
        QStringLiteral("Total Tare Received USD = 0 R"),
        QStringLiteral("Total Expenses = 0 R"),
        QStringLiteral("Total Expenses USD = 0 R"),
        QStringLiteral("Total in Sale Prices = 0 R"),
        QStringLiteral("Total in Sale Prices USD = 0 R"),
        QStringLiteral("Anticipated profit = 0 R"),
        QStringLiteral("Anticipated profit USD = 0 R"),
        QStringLiteral("Total Quantity = 0 R"),
        QStringLiteral("Total Weight = 0 R"),
        QStringLiteral("Total Volume = 0 R"),
    };
    EXPECT_EQ(gridRows(grid()).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// The frame's steps: loading, the first activation that does not reload, later ones that do,
// the working state, resizing, closing with and without approval, a failing save.
TEST_P(WaybillWindowTest, TheFrameLoadsActivatesResizesAndCloses)
{
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("agent_number"), 0}});
    WaybillWindow& w = open(doc);
    ASSERT_TRUE(w.isShowingDocument());
    EXPECT_TRUE(m_lines->calls.contains(QStringLiteral("requery")));
    EXPECT_FALSE(m_lines->afterUpdateSuspended());

    // The first activation after a load publishes the working state and reloads nothing.
    ctx().state() = WorkingState{};
    db().execute(QStringLiteral("update nakl set prim='elsewhere' where nakl_number=?"), {doc});
    w.Form_Activate();
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, doc);
    EXPECT_EQ(ctx().activePointNumber(), m_department);
    EXPECT_EQ(recorded(ctx().state()).ActiveClientNumber, m_partner);
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("perech"));
    EXPECT_EQ(shown(IncomingItem::Note), QString());
    w.Form_Deactivate();
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QString());
    w.Form_Activate();
    EXPECT_EQ(shown(IncomingItem::Note), QStringLiteral("elsewhere"));

    // Resizing: the first resize after the load is passed over; the next is measured against the
    // window's designed size (782 x 473); a window below the smallest size changes nothing and
    // keeps its reference size; height gains grow the drop-downs by half, halves to even; a
    // change of width alone grows nothing.
    struct Size {
        int width, height;
        QList<int> grown;
    };
    const QList<Size> sizes{{900, 600, {}},          {900, 600, {64}},         {900, 605, {64, 2}},    {900, 612, {64, 2, 4}},
                            {950, 612, {64, 2, 4}}, {500, 300, {64, 2, 4}}, {950, 614, {64, 2, 4, 1}}};
    for (const Size& s : sizes) {
        w.resize(s.width, s.height);
        w.Form_Resize();
        EXPECT_EQ(m_lines->grown, s.grown) << s.width << "x" << s.height;
    }

    // Closing an open document: the row being edited is written, the header saved with utv 0,
    // the article and agent remembered by type; the window stays for the next document.
    w.header().setValue(QStringLiteral("prim"), QStringLiteral("kept"));
    m_lines->calls.clear();
    EXPECT_TRUE(w.closeDocument(WaybillWindow::CloseMode::Hide));
    EXPECT_EQ(m_lines->calls, (QStringList{QStringLiteral("commit"), QStringLiteral("release")}));
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("ArticlNumber1"), QVariant()).toInt(), m_article);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("CommAgentNumber1"), QVariant()).toInt(), 0);
    EXPECT_FALSE(w.isShowingDocument());
    EXPECT_TRUE(w.isFirstActivation());
    // A hidden, empty window closes again without writing anything.
    EXPECT_TRUE(w.closeDocument(WaybillWindow::CloseMode::Hide));

    // An approved document's pending changes are dropped.
    const int approved = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("prim"), QStringLiteral("as approved")}});
    open(approved).header().setValue(QStringLiteral("prim"), QStringLiteral("changed"));
    EXPECT_TRUE(w.closeDocument(WaybillWindow::CloseMode::Hide));
    EXPECT_EQ(docField(approved, QStringLiteral("prim")).toString(), QStringLiteral("as approved"));

    // A save that fails keeps the document in the window with its change, reported once.
    open(doc).header().setValue(QStringLiteral("prim"), QStringLiteral("unsaved"));
    m_lines->failCommit = true;
    ui().clear();
    EXPECT_FALSE(w.closeDocument(WaybillWindow::CloseMode::Hide));
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(w.isShowingDocument());
    EXPECT_EQ(w.header().value(QStringLiteral("prim")).toString(), QStringLiteral("unsaved"));
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("kept"));
}

// The header pane collapses but never closes, and starts collapsed when it was left so.
TEST_P(WaybillWindowTest, ACollapsedPaneIsRememberedForTheNextRun)
{
    WaybillWindow& w = open(document(DocType::PurchaseInvoice));
    w.pane().setCollapsed(true);
    EXPECT_FALSE(w.pane().grid().isVisibleTo(&w.pane()));
    w.Form_Unload();
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("nakl_prihod!HidePane"), false).toBool());
    m_window.reset();
    WaybillWindow& again = open(document(DocType::PurchaseInvoice));
    EXPECT_TRUE(again.pane().isCollapsed());
    again.showHeaderPane();
    EXPECT_TRUE(again.pane().grid().isVisibleTo(&again.pane()));
}

// Typed values: taken and saved on an open document, refused on an approved one.
TEST_P(WaybillWindowTest, TypedValuesAreTakenUnlessTheDocumentIsApproved)
{
    struct Case {
        const char* name;
        QVariantMap header;
        bool taken;
    };
    const QList<Case> cases{{"open", {}, true}, {"approved", {{QStringLiteral("utv"), 1}}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int doc = document(DocType::PurchaseInvoice, c.header);
        WaybillWindow& w = open(doc);
        EXPECT_EQ(grid().typeValue(HeaderPane::idOf(key(IncomingItem::DocumentNo)), QStringLiteral("N-5")), c.taken);
        EXPECT_EQ(docField(doc, QStringLiteral("doc_number")).toString(), c.taken ? QStringLiteral("N-5") : QStringLiteral("1"));
        EXPECT_EQ(w.caption().endsWith(QStringLiteral("N-5")), c.taken);
        EXPECT_EQ(shown(IncomingItem::DocumentNo), c.taken ? QStringLiteral("N-5") : QStringLiteral("1"));
    }
}

// The window is made once and reused: the registry opens it by name, a close hides it, the next
// document comes into the same window; approval and payment reach it through the commands'
// abilities.
TEST_P(WaybillWindowTest, OneWindowServesEveryDocumentOfItsKind)
{
    QMdiArea workspace;
    WindowRegistry windows;
    WaybillWindowServices s;
    s.windows = &windows;
    defineWaybillWindows(windows, ctx(), &workspace, parts(), s, incomingWaybillFamily(), outgoingWaybillFamily());

    const int first = document(DocType::PurchaseInvoice);
    line(first, m_goods, 5, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    line(first, m_goods, 2, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    ASSERT_TRUE(MenuCompiler::showOnRecord(ctx(), windows, QStringLiteral("nakl_prihod"), first));
    auto* window = workspace.findChild<WaybillWindow*>(QStringLiteral("nakl_prihod"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->documentNumber(), first);

    // Approved through the window: asked, posted, told, reread (the status reads approved).
    ui().answers.enqueue(vbOK);
    ui().clear();
    ui().activeForm = QStringLiteral("nakl_prihod");
    approveActiveDocument(ctx(), windows, entryPostings(), false);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}));
    EXPECT_TRUE(naklApproved(ctx(), first));
    EXPECT_EQ(window->pane().grid().shownText(HeaderPane::idOf(key(IncomingItem::Status))), QStringLiteral("Approved"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from jrn where nakl_number=?"), {first}).toInt(), 2);

    // Paid: while the cash window is not built nothing is written and it says so; with one,
    // the Payment Order is written and shown there.
    ui().clear();
    auto* pays = dynamic_cast<PaysDocument*>(windows.loaded(QStringLiteral("nakl_prihod")));
    pays->btnPay_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_type=?"), {code(DocType::PaymentOrder)}).toInt(), 0);
    QStringList cashCalls;
    windows.define(QStringLiteral("CashOrder"), [&cashCalls] { return std::make_unique<FakeCommandWindow>(QStringLiteral("CashOrder"), cashCalls); });
    ui().clear();
    pays->btnPay_Click();
    const int payment = recorded(ctx().state()).ActiveDocNumber;
    EXPECT_EQ(docField(payment, QStringLiteral("nakl_type")).toInt(), code(DocType::PaymentOrder));
    EXPECT_TRUE(ui().numbers().isEmpty());
    EXPECT_TRUE(cashCalls.contains(QStringLiteral("CashOrder.show")));

    windows.loaded(QStringLiteral("nakl_prihod"))->unloadWindow();
    EXPECT_FALSE(window->isShowingDocument());
    const int second = document(DocType::ReturnReport);
    ASSERT_TRUE(MenuCompiler::showOnRecord(ctx(), windows, QStringLiteral("nakl_prihod"), second));
    EXPECT_EQ(workspace.findChild<WaybillWindow*>(QStringLiteral("nakl_prihod")), window);
    EXPECT_EQ(window->documentNumber(), second);
}

ORV_ON_BOTH_ENGINES(WaybillWindowTest);

} // namespace
