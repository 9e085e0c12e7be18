/*
 * Runs the outgoing waybill window over a real database and checks each action twice: in what the
 * window shows and in the rows it leaves behind. One window is made on the first open and then
 * reloaded for each later document, so whatever a previous document leaves in it would show up in
 * the next check. Approvals go through the window with queued answers, while posting and rolling
 * back directly give the rows to compare them with. The shop fixture adds local parameters and a
 * temporary printer folder on top of the same window. The shell, desk and lines pane are reached
 * through fixture members, which have to outlive the window.
 */
#include "waybill/gui/registered_waybill_window.h"
#include "support/working_state_probe.h"
#include "documents/clipboard/clipboard_windows.h"
#include "commands/print_commands.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/ribbon_harness.h"
#include "platform/report/display_list.h"
#include "posting/transfer_fixture.h"
#include "reports/report_on_air.h"
#include "session/business_date.h"
#include "waybill/gui/header_grid_rows.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/outgoing_lines_view.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/gui/waybill_windows.h"
#include "waybill/outgoing_header_items.h"
#include "support/gui/fake_waybill_parts.h"
#include "support/gui/fake_window_shell.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// The outgoing window as the program makes it (its real lines pane), over the transfer
// fixture's tea: a Store batch of 24 the user may sell, return to its vendor or move to the Shop.
class OutgoingWindowTest : public TransferTest {
protected:
    // A skip or fatal failure inside the base set-up returns from the base alone, so it is tested
    // again here before the context is touched. The active department is set before a window
    // exists, so the first document already loads with it.
    void SetUp() override
    {
        TransferTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
    }
    // The order matters: the window was built on the context and may hold the ribbon's pointer
    // through the shell, so it goes first, then the ribbon, and last the base with its context and
    // database.
    void TearDown() override
    {
        m_window.reset();
        m_ribbon.reset();
        TransferTest::TearDown();
    }

    // The pointers handed over are borrowed from fixture members. The ribbon is read at the moment
    // of the call, so a test that wants tabs has to fill m_ribbon before the window is made;
    // otherwise the shell carries a null ribbon.
    WaybillWindowServices services()
    {
        WaybillWindowServices s;
        s.windows = &m_windows;
        m_shell.ribbonBar = m_ribbon ? m_ribbon->ribbon : nullptr;
        s.shell = &m_shell;
        s.desk = &m_desk;
        return s;
    }
    // The outgoing lines pane, kept for the test to reach.
    std::shared_ptr<HookedWaybillParts> parts()
    {
        auto p = std::make_shared<HookedWaybillParts>();
        // The hook runs when a window asks for its lines pane, not here, which is why parts() can
        // serve as a member initialiser while m_lines is still unset. Each window built from the
        // parts replaces m_lines with its own pane. The widget's owner is the parent passed in,
        // not the fixture.
        p->lines = [this](WaybillFrame& frame, QWidget* parent) {
            m_lines = new OutgoingLinesView(frame, parent);
            return WaybillLinesPane{m_lines, &m_lines->document(), [this](int column) { m_lines->partyHeadClick(column); }};
        };
        return p;
    }
    WaybillWindow& open(int doc)
    {
        // The window is made once and reused, so a reference returned by an earlier call stays
        // good after later ones. The current document is closed in Hide mode before the next is
        // loaded.
        if (!m_window)
            m_window = std::make_unique<WaybillWindow>(ctx(), outgoingWaybillFamily(), *m_parts, services());
        m_window->closeDocument(WaybillWindow::CloseMode::Hide);
        m_window->LoadData(doc);
        return *m_window;
    }
    PropertyGrid& grid() { return m_window->pane().grid(); }
    static QString id(OutgoingItem item) { return HeaderPane::idOf(key(item)); }
    // Reads the text as the grid displays it, so a check made with it covers formatting and
    // translation as well as the stored value.
    QString shown(OutgoingItem item) { return grid().shownText(id(item)); }
    // Approves from the window with the answers given to its questions.
    void approve(bool fiscal, QList<int> answers = {vbOK})
    {
        // Clearing first means that the recorded messages afterwards belong to this approval
        // alone. The answers are taken in the order of the questions, and the default is a single
        // OK for the confirmation.
        ui().clear();
        for (int a : answers)
            ui().answers.enqueue(a);
        RegisteredWaybillWindow(WindowNames::OutgoingWaybill, *m_window).approve(ctx(), ui(), fiscal);
    }
    // Posts without the window, choosing the posting by the type stored in the document: a
    // transfer issue takes the transfer's, and a sale or a return takes the shipment's. The base
    // names are spelled out because approve(bool, ...) above hides them; a plain approve(doc)
    // would compile, turn the number into true and start a fiscal approval from the window.
    bool postDirectly(int doc)
    {
        if (docField(doc, QStringLiteral("nakl_type")).toInt() == code(DocType::TransferIssue))
            return TransferTest::approve(doc);
        return ShipmentTest::approve(doc);
    }
    // Undoes either kind of approval, the window's or the direct one, by the same choice of type.
    // The type is read again at each call, so a document that changed from a sale to a return is
    // still sent the right way.
    bool rollBackDirectly(int doc)
    {
        if (docField(doc, QStringLiteral("nakl_type")).toInt() == code(DocType::TransferIssue))
            return TransferTest::rollBack(doc);
        return ShipmentTest::rollBack(doc);
    }
    // The lookup goes by document number and names no line, so it suits documents with a single
    // line.
    double lineField(int doc, const char* column) { return field(QStringLiteral("list"), QStringLiteral("nakl_number"), doc, QLatin1String(column)).toDouble(); }

    WindowRegistry m_windows;
    std::unique_ptr<ribbon::testing::RibbonHarness> m_ribbon;
    FakeWindowShell m_shell;
    // The desk counts the next sales and hands the slips to the test's report run (none prints
    // nothing).
    struct CountingDesk final : ShopDesk {
        int nextSales = 0;
        std::function<void(const ReportRequest&)> report;
        void printReport(const ReportRequest& request) override
        {
            if (report)
                report(request);
        }
        void newSalesInvoice() override { ++nextSales; }
    };
    CountingDesk m_desk;
    std::shared_ptr<HookedWaybillParts> m_parts = parts();
    // Declared after the shell, the desk and the parts: members are destroyed in reverse order, so
    // the window still goes before them if TearDown has not ended it already.
    std::unique_ptr<WaybillWindow> m_window;
    // Null until a window builds its lines pane, and usable for as long as that window lives.
    OutgoingLinesView* m_lines = nullptr;
    // This and m_report are references into the desk, so writing through them changes the desk
    // itself: setting m_nextSales to 0 restarts its count, and assigning m_report puts a report
    // run in place.
    int& m_nextSales = m_desk.nextSales;
    std::function<void(const ReportRequest&)>& m_report = m_desk.report;
};

// The header grid of each kind of outgoing document, row for row, as the window shows it.
TEST_P(OutgoingWindowTest, TheHeaderGridOfEachKindReadsExactly)
{
    const int hall = department(QStringLiteral("Hall"));
    // This type is what gives the hall's sale below its Table row ahead of the receiver, in place
    // of the Delivery Address row that the other sales have.
    db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {hall});
    const int table = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                             {{QStringLiteral("point_number"), hall}, {QStringLiteral("delive_address"), QStringLiteral("Table 2")}});
    // Tables and delivery addresses are kept in the same table, told apart by their point. With
    // one row for the hall and one for the partner, the choices checked below show that each list
    // keeps to its own point.
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
           {{QStringLiteral("point_number"), m_partner}, {QStringLiteral("delive_address"), QStringLiteral("Back door")}});
    const int sale = invoice(2, {}, {{QStringLiteral("doc_number"), QStringLiteral("125")}, {QStringLiteral("prim"), QStringLiteral("morning")}});
    const int ret = invoice(1, {}, {{QStringLiteral("return"), 1}}, DocType::ReturnToVendor);
    const int hallSale = document(DocType::SalesInvoice, {{QStringLiteral("point1_number"), hall}, {QStringLiteral("delive_point_number"), table}});
    const int gtn = transfer(3, {}, {{QStringLiteral("doc_number"), QStringLiteral("7")}});
    // A property of the one sale. It has to appear as a row of its own after Operator, and must be
    // gone again when the same window shows the next document.
    insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
           {{QStringLiteral("nakl_number"), sale}, {QStringLiteral("property_name"), QStringLiteral("Colour")}, {QStringLiteral("property_value"), QStringLiteral("red")}});

    const QString date = QLocale().toString(today().date(), QLocale::ShortFormat);
    // What the four kinds share: the head of the main rows, the dates and article, the
    // additional rows and the bottom line (its quantity from the lines).
    const auto head = [](const char* number, const char* location) {
        // The capitals that end some rows are part of the text gridRows gives, so a change in them
        // fails the comparison just as a changed value does. %doc stands for the document's number
        // and is filled in by the loop.
        return QStringList{QStringLiteral("[Main Properties]"), QStringLiteral("Document No. = %1 C").arg(QLatin1String(number)),
                           QStringLiteral("Internal Number = %doc R"), QStringLiteral("Status = Suspended RV"),
                           QStringLiteral("Department = %1 R").arg(QLatin1String(location))};
    };
    const QStringList dates{QStringLiteral("Delivery Note Date = %date"), QStringLiteral("Date Approved = %date"), QStringLiteral("Article = Goods"),
                            QStringLiteral("Commercial Agent = ")};
    const auto saleRows = [](const char* note, const char* isReturn) {
        return QStringList{QStringLiteral("Automatic Payment Binding = no"), QStringLiteral("Bundle Document No. = No Data"),
                           QStringLiteral("Support. doc-t = "), QStringLiteral("Note = %1").arg(QLatin1String(note)),
                           QStringLiteral("Zero balance items = no"), QStringLiteral("Sale exchange rate = 1 R"),
                           QStringLiteral("Discount Type Select = Fixed Discount"), QStringLiteral("Client Discount, % = 0 B"),
                           QStringLiteral("Return = %1").arg(QLatin1String(isReturn))};
    };
    // The same rows as a sale's, without the automatic payment binding, the bundle document and
    // the return switch.
    const QStringList transferRows{QStringLiteral("Support. doc-t = "), QStringLiteral("Note = "), QStringLiteral("Zero balance items = no"),
                                   QStringLiteral("Sale exchange rate = 1 R"), QStringLiteral("Discount Type Select = Fixed Discount"),
                                   QStringLiteral("Client Discount, % = 0 B")};
    // The document's own properties are slotted in between the fixed additional rows and the
    // bottom line. Quantity is the one total that varies: the invoice of 2 reads 2 while its money
    // totals still read 0.
    const auto tail = [](const QStringList& properties, int quantity) {
        return QStringList{QStringLiteral("[Additional Properties]"), QStringLiteral("Fiscal Invoice Number = "), QStringLiteral("Fiscal Document = no R"),
                           QStringLiteral("Payment Method = "), QStringLiteral("Delivery Condition = "), QStringLiteral("Power of Attorney No. = "),
                           QStringLiteral("Operator = ")} +
               properties +
               QStringList{QStringLiteral("[Bottom Line]"), QStringLiteral("Total in Sale Prices = 0 R"), QStringLiteral("Total in Sale Prices USD = 0 R"),
                           QStringLiteral("Total Tare Issued = 0 R"), QStringLiteral("Total Tare Issued USD = 0 R"),
                           QStringLiteral("Transportation charges = 0"), QStringLiteral("Transportation charges USD = 0"), QStringLiteral("SI Total = 0 R"),
                           QStringLiteral("SI Total USD = 0 R"), QStringLiteral("Total Quantity = %1 R").arg(quantity), QStringLiteral("Total Weight = 0 R"),
                           QStringLiteral("Total Volume = 0 R"), QStringLiteral("Discount, % = 0 R")};
    };
    const QStringList client{QStringLiteral("Receiver = Partner LB"), QStringLiteral("Delivery Address = ")};
    struct Case {
        const char* what;
        int doc;
        QString caption;
        QStringList rows;
        OutgoingItem list;      // a list item whose choices are checked
        QStringList choices;
    };
    // The return and the hall's sale are given no document number and both read 1. The hall's sale
    // is made without lines, hence its quantity of 0. The transfer offers departments as
    // receivers, so the hall created above is among its choices.
    const Case cases[] = {
        {"a sales invoice", sale, QStringLiteral("Sales Invoice (SI) No.125"),
         head("125", "Store") + client + dates + saleRows("morning", "no") + tail({QStringLiteral("Colour = red")}, 2), OutgoingItem::DeliveryAddress,
         {QStringLiteral("Back door")}},
        {"a return to vendor", ret, QStringLiteral("Sales Invoice (SI) No.1"), head("1", "Store") + client + dates + saleRows("", "yes") + tail({}, 1),
         OutgoingItem::DeliveryAddress, {QStringLiteral("Back door")}},
        {"a restaurant hall's sale", hallSale, QStringLiteral("Sales Invoice (SI) No.1"),
         head("1", "Hall") + QStringList{QStringLiteral("Table = Table 2"), QStringLiteral("Receiver = Partner LB")} + dates + saleRows("", "no") +
             tail({}, 0),
         OutgoingItem::Table, {QStringLiteral("Table 2")}},
        {"a transfer note", gtn, QStringLiteral("Goods Transfer Note №7"),
         head("7", "Store") + QStringList{QStringLiteral("Receiver = Shop L"), QStringLiteral("Table =  H")} + dates + transferRows + tail({}, 3),
         OutgoingItem::Receiver, {QStringLiteral("Hall"), QStringLiteral("Shop"), QStringLiteral("Store")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaybillWindow& w = open(c.doc);
        EXPECT_EQ(w.caption(), c.caption);
        QStringList expected;
        for (const QString& r : c.rows)
            expected << QString(r).replace(QStringLiteral("%date"), date).replace(QStringLiteral("%doc"), QString::number(c.doc));
        // Both lists are joined into one text, so a missing, extra or misplaced row fails as well
        // as a wrong value, and the failure prints the two grids whole.
        EXPECT_EQ(gridRows(grid()).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        QStringList choices;
        for (const PropertyChoice& choice : grid().choices(id(c.list)))
            choices << choice.shown;
        EXPECT_EQ(choices, c.choices);
    }
}

// The header grid's edits through the window: each writes its field and brings its follow-up
// into the window (caption, the lines' prices, the totals shown, the discount item, the
// zero-balance switch of the lines pane).
TEST_P(OutgoingWindowTest, EditsOfTheHeaderGridReachTheDocumentAndTheWindow)
{
    db().execute(QStringLiteral("update \"user\" set allow_sales_kurs=1 where user_number=?"), {m_user});
    const int doc = invoice(2);
    WaybillWindow& w = open(doc);
    struct Case {
        const char* what;
        OutgoingItem item;
        QVariant typed;
        std::function<void()> check;
    };
    // The cases are steps on one document, and each starts from what the last one left. The tea
    // sells at 20: at a rate of 2.5, typed with a decimal comma, the second-currency price is 20 /
    // 2.5 = 8, and two pieces plus charges of 5 come to 45. Level 3 has to come before level 0,
    // which brings the hidden discount row back. The return comes last, as it changes the
    // document's type.
    const Case cases[] = {
        {"document number", OutgoingItem::DocumentNo, QStringLiteral("A-7"),
         [&] {
             EXPECT_EQ(docField(doc, QStringLiteral("doc_number")).toString(), QStringLiteral("A-7"));
             EXPECT_EQ(w.caption(), QStringLiteral("Sales Invoice (SI) No.A-7"));
         }},
        {"note", OutgoingItem::Note, QStringLiteral("by the back door"),
         [&] { EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("by the back door")); }},
        {"rate: the lines' second-currency prices follow", OutgoingItem::Rate, QStringLiteral("2,5"),
         [&] {
             EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("kurs")).toDouble(), 2.5);
             EXPECT_DOUBLE_EQ(lineField(doc, "cena_dol"), 8);
         }},
        {"typed transport charges: in the totals and shown", OutgoingItem::TransportCharges, QStringLiteral("5"),
         [&] {
             EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("nakl_rash")).toDouble(), 5);
             EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 45);
             EXPECT_EQ(shown(OutgoingItem::SiTotal), QLocale().toString(45.0));
         }},
        {"a price level hides the client discount", OutgoingItem::DiscountType, 3,
         [&] {
             EXPECT_EQ(docField(doc, QStringLiteral("cena_rozn_select")).toInt(), 3);
             EXPECT_TRUE(grid().isHidden(id(OutgoingItem::ClientDiscount)));
         }},
        {"the fixed discount shows it again", OutgoingItem::DiscountType, 0,
         [&] { EXPECT_FALSE(grid().isHidden(id(OutgoingItem::ClientDiscount))); }},
        {"zero balance items", OutgoingItem::ZeroBalance, true, [&] { EXPECT_TRUE(m_lines->zeroBalanceShown()); }},
        {"return: the sale becomes a return to vendor", OutgoingItem::Return, true,
         [&] { EXPECT_EQ(docField(doc, QStringLiteral("nakl_type")).toInt(), code(DocType::ReturnToVendor)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages of earlier steps are dropped, so an unexpected one is blamed on the right edit.
        // A value the grid does not take ends the test, since the later steps build on it.
        ui().clear();
        ASSERT_TRUE(grid().typeValue(id(c.item), c.typed));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
        c.check();
    }

    // The receiver's button: the client picker is not there yet; it says so and nothing changes.
    ui().clear();
    grid().clickButton(id(OutgoingItem::Receiver));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
    EXPECT_EQ(docField(doc, QStringLiteral("point2_number")).toInt(), m_partner);
}

// The outgoing context tabs are built with the first document and rebuilt only when the family
// changes between transfers and sales (a return belongs with the sales); the active window
// selects its editor tab once the document is loaded.
TEST_P(OutgoingWindowTest, TheContextTabsFollowTheDocumentsFamily)
{
    // Has to exist before the window does, because services() reads the ribbon's pointer while the
    // window is being made. The tabs counted next are those present without any document.
    m_ribbon = std::make_unique<ribbon::testing::RibbonHarness>();
    const int mainTabs = m_ribbon->ribbon->tabCount();
    struct Step {
        const char* what;
        int doc;
        bool rebuilt;
        const char* context;
        ribbon::ContextColor colour;
    };
    // All five documents are created here, before the first is opened, so the steps differ only in
    // which one the window loads. The return keeps the sales tabs although its type differs, and
    // going back to a sale after the transfers builds them anew.
    const Step steps[] = {
        {"a sales invoice first", invoice(1), true, "Sales Invoice", ribbon::ContextColor::Green},
        {"a return after it", invoice(1, {}, {}, DocType::ReturnToVendor), false, "Sales Invoice", ribbon::ContextColor::Green},
        {"a transfer note", transfer(1), true, "Goods Transfer Report", ribbon::ContextColor::Purple},
        {"another transfer note", transfer(1), false, "Goods Transfer Report", ribbon::ContextColor::Purple},
        {"a sales invoice again", invoice(1), true, "Sales Invoice", ribbon::ContextColor::Green},
    };
    // The window is active before its first document comes (it is shown, then loads).
    m_window = std::make_unique<WaybillWindow>(ctx(), outgoingWaybillFamily(), *m_parts, services());
    // open() finds this window and reuses it, so the first load happens in a window that is
    // already active and has to select the editor tab by itself.
    m_window->Form_Activate();
    // A QPointer turns null when its tab is deleted. With a plain pointer, a new tab placed at the
    // old one's address would pass for the same tab. It starts null, so the first step counts as a
    // rebuild.
    QPointer<ribbon::RibbonTab> editor;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        WaybillWindow& w = open(s.doc);
        ASSERT_NE(w.editorTab(), nullptr);
        EXPECT_EQ(m_ribbon->ribbon->selectedTab(), w.editorTab());
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, s.doc);
        EXPECT_EQ(w.editorTab() != editor.data(), s.rebuilt);
        EXPECT_EQ(w.editorTab()->contextCaption(), QLatin1String(s.context));
        EXPECT_EQ(w.editorTab()->contextColor(), s.colour);
        EXPECT_EQ(w.toolsTab()->contextCaption(), QLatin1String(s.context));
        // The editor and tools tabs are the two on top of the main ones. The count stays the same
        // after a rebuild, which shows that the old pair was removed and not left beside the new
        // one.
        EXPECT_EQ(m_ribbon->ribbon->tabCount(), mainTabs + 2);
        editor = w.editorTab();
    }
}

// The batch drop-down takes the sort column saved for the window at each load; 0 leaves it as
// the query gives it.
TEST_P(OutgoingWindowTest, TheBatchListTakesItsSavedSort)
{
    const int doc = invoice(1);
    for (const int column : {0, 2}) {
        SCOPED_TRACE(column);
        // Saved before the load that has to pick it up. The window stays the same for both rounds,
        // so the second one passes only if the parameter is read again at each load and not just
        // when the window is made.
        SetLocalParam(ctx(), QStringLiteral("nakl_rashod!party_data.Sort"), QString::number(column));
        open(doc);
        ASSERT_NE(m_lines->partyList(), nullptr);
        EXPECT_EQ(m_lines->partyList()->sort().isEmpty(), column == 0) << m_lines->partyList()->sort().toStdString();
    }
}

// Approved from the window, a sale, a return and a transfer write exactly what their postings
// write; the roll-back gives the rows back but for what it is known to leave. The window then
// shows the document approved, its lines locked.
TEST_P(OutgoingWindowTest, ApprovalFromTheWindowWritesThePostingsRows)
{
    shopBatch(5);
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<Leftover> leaves;
    };
    // Each document is made inside the loop, not here, so it comes after the previous one has been
    // rolled back and finds the full batch of 24 to take its 6 from.
    const Case cases[] = {
        {"a sales invoice", [&] { return invoice(6); }, ShipmentTest::rollBackLeaves()},
        {"a return to vendor", [&] { return invoice(6, {}, {}, DocType::ReturnToVendor); }, ShipmentTest::rollBackLeaves()},
        {"a transfer note", [&] { return transfer(6); }, TransferTest::rollBackLeaves()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        WaybillWindow& w = open(doc);
        // Taken after the document is loaded, so anything written by opening it is not put down to
        // the approval. The leftovers listed for the case are what the roll-back may leave
        // changed.
        const Snapshot before = snap(c.leaves);
        approve(false);
        EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
        EXPECT_TRUE(naklApproved(ctx(), doc));
        EXPECT_EQ(shown(OutgoingItem::Status), TranslateWord(ctx(), QStringLiteral("Approved"), kOutgoingWindowName, QStringLiteral("utver")));
        EXPECT_FALSE(m_lines->grid().allowUpdate());
        EXPECT_TRUE(w.isShowingDocument());
        // The roll-back between the two approvals leaves the lines the rests their batches keep.
        const QList<Leftover> rests{{QStringLiteral("list"), {QStringLiteral("new_rest")}, QStringLiteral("the rest the roll-back wrote")}};
        // The rows are compared in two pairs: those before the approval with those after the
        // roll-back, and those the window wrote with those of the direct posting. The last
        // roll-back frees the batch for the next case.
        const Snapshot viaWindow = rows(rests);

        ASSERT_TRUE(rollBackDirectly(doc));
        EXPECT_EQ(snapshotDiff(before, snap(c.leaves)), QStringList());
        ASSERT_TRUE(postDirectly(doc));
        EXPECT_EQ(snapshotDiff(viaWindow, rows(rests)), QStringList());
        ASSERT_TRUE(rollBackDirectly(doc));
    }
    // None of these approvals opens a next sale, as ShopMode is set in the shop fixture alone.
    EXPECT_EQ(m_nextSales, 0);
}

// The ends of an approval the window acts on: an approved document is told so and reread, a
// cancelled one is left as it was (its pending edits saved), close_approve closes the window.
TEST_P(OutgoingWindowTest, TheWindowActsOnHowTheApprovalEnded)
{
    const int doc = invoice(1);
    WaybillWindow& w = open(doc);
    // The note is set in the window's header and not saved by the test, so finding it in the
    // database after the cancelled question proves that the approval saves pending edits before it
    // asks.
    w.header().setValue(QStringLiteral("prim"), QStringLiteral("pending"));
    approve(false, {vbCancel});
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApproveOutgoingWaybillQuestion});
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("pending"));
    EXPECT_FALSE(naklApproved(ctx(), doc));

    // Approves the document behind the window's back. The window still holds it as unapproved, so
    // the approval has to look at the database; it gives the one message without asking anything,
    // and the reread locks the lines.
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    approve(false);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ThisDocumentAlreadyApproved});
    EXPECT_FALSE(m_lines->grid().allowUpdate());

    SetLocalParam(ctx(), QStringLiteral("close_approve"), true);
    const int second = invoice(1);
    open(second);
    approve(false);
    EXPECT_TRUE(naklApproved(ctx(), second));
    // The second document was opened in the same window, so the earlier reference still tells
    // whether it was closed.
    EXPECT_FALSE(w.isShowingDocument());
}

// A quantity typed into the line grid and not yet left is written before the approval asks, and
// the posting takes it.
TEST_P(OutgoingWindowTest, ALineBeingEditedIsApprovedAsTyped)
{
    const int doc = invoice(1);
    WaybillWindow& w = open(doc);
    w.resize(1200, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Keys reach only the active window.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    DataGrid& lines = m_lines->grid();
    lines.setRow(0);
    lines.setCol(lines.columnByField(QStringLiteral("kol"))->index());
    lines.setFocus();
    // The first key opens the cell's editor, which then takes the focus; that is how it is found.
    // Its content is selected before the key is sent again, so the 3 replaces what is there
    // instead of making a number such as 33. The editor is left open, with nothing committed by
    // the test.
    QTest::keyClicks(&lines, QStringLiteral("3"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("3"));
    approve(false);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
    EXPECT_DOUBLE_EQ(lineField(doc, "kol"), 3);
    EXPECT_TRUE(naklApproved(ctx(), doc));
    // The quantity as typed has left the batch: 24 - 3 = 21. With the invoice's original 1 it
    // would be 23.
    EXPECT_DOUBLE_EQ(batchKol(), 21);
    // Lets queued events run first, so the lock is checked in the state the window settles into.
    QApplication::processEvents();
    EXPECT_FALSE(lines.allowUpdate());
}

// Copy and Paste reach the lines pane through the window the commands find: the lines copied
// from one sales invoice become the lines of the next, from the batch the department holds.
TEST_P(OutgoingWindowTest, CopiedLinesArePastedIntoTheNextInvoice)
{
    QMdiArea workspace;
    // Here the window comes from the registry and not from open(), so m_window stays empty. A
    // fresh set of parts is passed, and its hook still fills m_lines, which is how the test
    // reaches the grid of the registered window.
    defineWaybillWindows(m_windows, ctx(), &workspace, parts(), services(), incomingWaybillFamily(), outgoingWaybillFamily());
    const auto show = [&](int doc) {
        return MenuCompiler::showOnRecord(ctx(), m_windows, kOutgoingWindowName, doc);
    };
    const int first = invoice(3);
    ASSERT_TRUE(show(first));
    // Both are faces of the one loaded window, looked up by the interface each command needs. The
    // target is used again after the window has been unloaded and shown anew, so the window object
    // has to survive its unloading.
    auto* source = MenuCompiler::loadedAs<CopiesToClipboard>(m_windows, kOutgoingWindowName);
    auto* target = MenuCompiler::loadedAs<TakesPastedLines>(m_windows, kOutgoingWindowName);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);

    // Nothing is copied while the focus is away from the line grid.
    EXPECT_EQ(source->clipboardCopyText(), std::nullopt);
    DataGrid& lines = m_lines->grid();
    lines.setFocus();
    lines.setRow(0);
    // Copying takes the selected rows, so being on the row is not relied on: its bookmark is added
    // to the selection. Row 0 is a real record, which makes the bookmark fit to dereference.
    lines.addSelBookmark(*lines.bookmark());
    const std::optional<QString> copied = source->clipboardCopyText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_TRUE(copied->contains(QStringLiteral("Tea"))) << copied->toStdString();

    // Unloading ends the first document, so the lines that follow can come from nothing but the
    // copied text. The next invoice starts without lines.
    MenuCompiler::loadedAs<ProgramWindow>(m_windows, kOutgoingWindowName)->unloadWindow();
    const int next = document(DocType::SalesInvoice);
    ASSERT_TRUE(show(next));
    EXPECT_EQ(target->pastedLinesDocument(), next);
    EXPECT_EQ(target->pastedLinesKind(), LinePasteWindow::Outgoing);
    // The text is first turned into a plan of lines for the target's kind and document, then
    // handed over line by line. The count afterwards includes the batch, so a line with the right
    // goods from another batch would not pass.
    for (const PastedLine& line : PlanLinePaste(ctx(), target->pastedLinesKind(), target->pastedLinesDocument(), *copied))
        target->addPastedLine(line);
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=? and tovar_number=? and reestr_number=?"), {next, m_tea, m_batch}), 1);
}

// A shop-desk sale from the window: the sale and its payment in one transaction, the hand-over,
// then the next sales invoice.
class OutgoingWindowShopTest : public OutgoingWindowTest {
protected:
    // The parameters are set before a test opens its window. The printer's path is a temporary
    // folder, so handing a sale over means that a file appears there.
    void SetUp() override
    {
        OutgoingWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
        ASSERT_TRUE(m_printer.isValid());
        SetLocalParam(ctx(), QStringLiteral("PathToFiscalPrinter"), m_printer.path());
    }
    // A file that cannot be opened reads as empty, so two missing files would compare as equal.
    // The caller therefore first makes sure that the written one has content.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file as it arrives in the printer's folder; written() is the program's own copy among
    // its data files. Equal bytes in both show a complete hand-over.
    QString printed() { return QDir(m_printer.path()).filePath(QStringLiteral("in_chk.txt")); }
    QString written() { return ctx().paths().dataFile(QStringLiteral("in_chk.txt")); }
    int sale(double kol) { return invoice(kol, {}, {{QStringLiteral("fiscal_number"), QStringLiteral("F-1")}}); }
    // The pay-in slips after document `since`, approved or not, as "amount bundle approved".
    QStringList payments(int since = 0)
    {
        QStringList out;
        Recordset rs;
        // The approval flag is read and not filtered on, so a slip left unapproved shows up with a
        // 0 at its end instead of going unnoticed. Slips numbered up to `since` are left out.
        rs.open(db(), QStringLiteral("select sum_rozn, bundle_nakl_number, utv from nakl where nakl_type=? and nakl_number>? order by nakl_number"),
                {code(DocType::PayInSlip), since});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3").arg(rs.value(0).toDouble()).arg(rs.value(1).toInt()).arg(rs.value(2).toInt());
        return out;
    }
    // Lets the queued opening of the next sale run.
    void settle() { QApplication::processEvents(); }

    QTemporaryDir m_printer;
};

// Two pieces at 20 make one pay-in slip of 40, approved and tied to the invoice by its bundle
// number. The approval itself shows two messages, the question and the result, so neither the
// payment nor the hand-over announces itself.
TEST_P(OutgoingWindowShopTest, AFiscalSaleIsPaidHandedToThePrinterAndTheNextSaleOpened)
{
    const int doc = sale(2);
    open(doc);
    approve(true);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
    EXPECT_TRUE(naklApproved(ctx(), doc));
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opl")).toDouble(), 0);
    EXPECT_EQ(payments(), QStringList{QStringLiteral("40 %1 1").arg(doc)});
    ASSERT_FALSE(bytes(written()).isEmpty());
    EXPECT_EQ(bytes(printed()), bytes(written()));
    EXPECT_TRUE(settlementInvariantHolds());
    // The next sale is queued and not opened inside the approval, so the count is still 0 here and
    // becomes 1 once the events have run.
    EXPECT_EQ(m_nextSales, 0);
    settle();
    EXPECT_EQ(m_nextSales, 1);
}

// The other roads a shop sale takes, and the refusal that takes everything back.
TEST_P(OutgoingWindowShopTest, SlipsSettledSalesAndRefusedPayments)
{
    struct Case {
        const char* what;
        std::function<int()> make;
        bool printSlips;
        QList<int> messages;     // after the confirmation
        bool approved;
        QStringList payments;    // "" stands for the document
    };
    const int payInSlip = code(DocType::PayInSlip);
    // The last two cases take rights from the user and do not give them back, so a case that needs
    // a payment has to stand before them. In the settled case an approved slip of 1000 already
    // covers the invoice's 40; it is the one slip listed, and its bundle of 0 shows that none was
    // made for the invoice.
    const Case cases[] = {
        {"not fiscal with slips: the slip goes to the report run unannounced", [&] { return sale(1); }, true,
         {Msg::OutgoingWaybillApproved}, true, {QStringLiteral("20 %doc 1")}},
        {"settled by its posting: approved without a payment", [&] {
             approvedDocument(DocType::PayInSlip, 1000);
             return invoice(2, {}, {{QStringLiteral("auto_payment"), 1}});
         }, false, {Msg::OutgoingWaybillApproved}, true, {QStringLiteral("1000 0 1")}},
        {"a cash posting the user may not approve: nothing stays", [&] {
             // The column's name begins with the type's code, padded to two digits: a code of 5
             // would give 05approve.
             db().execute(QStringLiteral("update user_rights set \"%1approve\"=0 where user_number=?").arg(payInSlip, 2, 10, QLatin1Char('0')), {m_user});
             return sale(1);
         }, false, {}, false, {}},
        // The payment row says why once the sale's transaction has rolled back.
        {"a user who may not write pay-in slips: the payment step refuses, nothing stays", [&] {
             db().execute(QStringLiteral("update user_rights set \"%1edit\"=0 where user_number=?").arg(payInSlip, 2, 10, QLatin1Char('0')), {m_user});
             return sale(1);
         }, false, {Msg::NoRightToEditType}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the case makes its documents, so a slip the case creates itself, such as the
        // 1000, is counted while those of earlier cases are not.
        const int since = scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
        SetLocalParam(ctx(), QStringLiteral("PrintSlips"), c.printSlips);
        m_nextSales = 0;
        const int doc = c.make();
        open(doc);
        const Snapshot before = rows();
        approve(false);
        // Run before the counter is read, as a next sale would still be waiting in the queue. For
        // a refused case this also proves that none was queued.
        settle();
        EXPECT_EQ(naklApproved(ctx(), doc), c.approved);
        QStringList expected;
        for (const QString& p : c.payments)
            expected << QString(p).replace(QStringLiteral("%doc"), QString::number(doc));
        EXPECT_EQ(payments(since), expected);
        EXPECT_EQ(m_nextSales, c.approved ? 1 : 0);
        if (c.approved) {
            // The first message is the confirmation question, which is skipped; the case lists
            // what comes after it.
            EXPECT_EQ(ui().numbers().mid(1), c.messages);
            EXPECT_TRUE(settlementInvariantHolds());
        } else {
            // A refused case without listed messages is judged by the checks that follow: the
            // status text, the rows unchanged with no leftovers allowed, the same document still
            // in the window and no file at the printer.
            if (!c.messages.isEmpty()) {
                EXPECT_EQ(ui().numbers().mid(1), c.messages);
            }
            EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Transaction Rolled Back")));
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
            EXPECT_EQ(m_window->documentNumber(), doc);
            EXPECT_FALSE(QFile::exists(printed()));
        }
    }
}

// The reports a run sends to the printer, kept for the test to read.
struct PrintedReports : ReportOutput {
    QList<report::ReportDocument> printed;
    void show(const ReportShown&) override {}
    bool print(const report::ReportDocument& document, const QString&) override
    {
        // The document is kept and reported as printed, so the run goes on as it would after a
        // successful print.
        printed << document;
        return true;
    }
    void compareRests(const SqlStatement&, int) override {}
};

// Not fiscal with PrintSlips on: the sale's shop slip goes straight to the printer through the
// report run, for the business day, and the approval says nothing about a slip.
TEST_P(OutgoingWindowShopTest, ANonFiscalSalesShopSlipIsPrintedStraightAway)
{
    PrintedReports output;
    ReportEngine engine(ctx(), output);
    QList<ReportRequest> asked;
    // Stands in for the desk's report run: it keeps the request and runs it at once with the same
    // values, so the test can check both what was asked for and what came out on the page.
    m_report = [&](const ReportRequest& r) {
        asked << r;
        ReportParams p;
        p.number = r.number;
        p.start = r.start;
        p.end = r.end;
        p.addSql = r.filter;
        p.directPrint = r.directPrint;
        ReportFast(ctx(), engine, p);
    };
    SetLocalParam(ctx(), QStringLiteral("PrintSlips"), true);
    const int doc = sale(1);
    open(doc);
    approve(false);
    settle();
    EXPECT_TRUE(naklApproved(ctx(), doc));
    EXPECT_EQ(ui().numbers().mid(1), QList<int>{Msg::OutgoingWaybillApproved});
    ASSERT_EQ(asked.size(), 1);
    // The range starts and ends at midnight of the business date, so it names a single day, and
    // the filter narrows the report to this one invoice. The closing true asks for printing
    // without a preview.
    const QDateTime day(ActiveDate(ctx()), QTime(0, 0));
    EXPECT_EQ(asked[0], (ReportRequest{41, {}, day, day, QStringLiteral("nakl_number=%1").arg(doc), true}));
    ASSERT_EQ(output.printed.size(), 1);
    const report::ReportPage& slip = output.printed[0].pages.value(0);
    ASSERT_NE(slip.find(QStringLiteral("Field3")), nullptr);
    // The slip names the invoice by its internal number, and its amount is one piece at 20.
    EXPECT_EQ(slip.find(QStringLiteral("Field3"))->text, QString::number(doc));
    EXPECT_EQ(slip.find(QStringLiteral("Field7"))->text, QStringLiteral("20.00"));
    // The window is ended while the engine and the output, which are locals of this test, still
    // exist; the desk's report function refers to both.
    m_window.reset();
}

ORV_ON_BOTH_ENGINES(OutgoingWindowTest);
// Tests are registered under the fixture they name, so the shop fixture needs its own line to run
// on both engines. The tests of its base are not repeated under it.
ORV_ON_BOTH_ENGINES(OutgoingWindowShopTest);

} // namespace
