/*
 * Runs the print commands through a Dispatcher with fake windows and checks which reports they ask
 * for and which messages they raise. SetUp registers the commands with a fake launcher whose hook
 * stores each ReportRequest in `reports`, so nothing is printed and a request can be compared
 * field by field. A test attaches its windows to the shared registry, names the active one in
 * ui().activeForm and then issues a command by id. The handlers take the document, page, key and
 * period from that active window. Windows belong to the test body, so they are detached before
 * they go out of scope.
 */
#include "windowkit/dispatcher.h"
#include "commands/print_commands.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "common/documents/document_date_range.h"
#include "lang/message_ids.h"
#include "support/fake_report_launcher.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class PrintCommandsTest : public MainSchemaTest {
protected:
    // Registration comes last because the handlers are given the registry and the launcher here.
    // Windows are attached later, inside the tests, and the handlers still have to find them.
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function. Without this
        // check the code below would go on with a context that may not be ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        // Answering true tells the command that the launch succeeded. The request is copied into
        // `reports`, which each case clears before it issues its command.
        launcher.onLaunch = [this](const ReportRequest& r) {
            reports << r;
            return true;
        };
        addPrintCommands(*dispatcher, ctx(), windows, launcher);
    }
    // Adds a document row of the given type and returns its number. The approval date is filled in
    // even when `approved` is false, so `utv` is the one column that separates an approved
    // document from an open one.
    int doc(int type, bool approved)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type},
                       {QStringLiteral("utv"), approved ? 1 : 0},
                       {QStringLiteral("date_utv"), QDateTime(QDate(2026, 2, 1), QTime(0, 0))}});
    }
    FakeReportLauncher launcher;
    WindowRegistry windows;
    // Declared after the launcher and the registry, so it is destroyed before them, and the
    // handlers it holds do not outlive what they were given.
    std::unique_ptr<Dispatcher> dispatcher;
    QList<ReportRequest> reports;
    QStringList calls;
};

TEST_P(PrintCommandsTest, EachWindowPrintsItsReportWithItsFilterAndPeriod)
{
    const int sales = doc(0, true), salesOpen = doc(0, false), purchaseOpen = doc(1, false), order = doc(18, true), orderOpen = doc(18, false),
              query = doc(21, true), cashTransfer = doc(9, true), cashTransferIn = doc(15, true);
    // The general period taken from the context. Most reports are expected over these dates, while
    // the stock record card and the settlements use the window's own January period.
    const QDateTime first = StartDateMove(ctx()), last = EndDateMove(ctx());
    const QDateTime cardStart(QDate(2026, 1, 1), QTime(0, 0)), cardEnd(QDate(2026, 1, 31), QTime(0, 0));
    // Builds an expected request over the general period. Its number and name identify the report:
    // some cases expect number 0 with a name, others a number with an empty name, such as 31 for
    // the invoice.
    auto full = [&](int number, const QString& name, const QString& filter) { return ReportRequest{number, name, first, last, filter}; };
    auto byDoc = [](int n) { return QStringLiteral("nakl_number=%1").arg(n); };

    const struct {
        CommandId id;
        QString active;
        int current;     // the document of a list's current row
        int header;      // the editor's own document number
        // Matters where one editor serves several types: ProdAct expects the reverse act for type
        // 20 and the plain act for type 0, and Order refuses an unapproved 18.
        int headerType;
        int page;
        // Empty braces in a row mean no key at all, which differs from a key of 0. The client card
        // on page 6 prints with key 5 and stays silent without one.
        std::optional<int> key;
        // Empty means that the launcher must not be reached.
        std::optional<ReportRequest> report;
        QList<int> messages;
    } cases[] = {
        {Cmd::DocumentToReport, QStringLiteral("nakl_rashod"), sales, 0, 0, 0, {}, full(0, QStringLiteral("Sales Invoice"), byDoc(sales)), {}},
        {Cmd::DocumentToReport, QStringLiteral("nakl_rashod"), salesOpen, 0, 0, 0, {}, {}, {Msg::DocumentToPrintNotApproved}},
        // The incoming waybill prints unapproved documents too, by its own header.
        {Cmd::DocumentToReport, QStringLiteral("nakl_prihod"), 0, purchaseOpen, 1, 0, {}, full(0, QStringLiteral("Purchase Invoice"), byDoc(purchaseOpen)), {}},
        {Cmd::DocumentToReport, QStringLiteral("Order"), orderOpen, orderOpen, 18, 0, {}, {}, {Msg::DocumentToPrintNotApproved}},
        {Cmd::DocumentToReport, QStringLiteral("Order"), order, order, 18, 0, {}, full(31, {}, byDoc(order)), {}},
        {Cmd::DocumentToReport, QStringLiteral("Order"), query, query, 21, 0, {}, full(0, QStringLiteral("Transfer Query"), byDoc(query)), {}},
        {Cmd::DocumentToReport, QStringLiteral("ProdAct"), 0, 7, 20, 0, {}, full(0, QStringLiteral("Reverse Production Act"), byDoc(7)), {}},
        {Cmd::DocumentToReport, QStringLiteral("ProdAct"), 0, 7, 0, 0, {}, full(0, QStringLiteral("Production Act"), byDoc(7)), {}},
        {Cmd::DocumentToReport, QStringLiteral("CashOrder"), cashTransfer, 0, 0, 0, {}, full(0, QStringLiteral("Cash (Transfer)"), byDoc(cashTransfer)), {}},
        {Cmd::DocumentToReport, QStringLiteral("CashOrder"), cashTransferIn, 0, 0, 0, {}, {}, {}},
        // The journal prints nothing without a current document, and says nothing.
        {Cmd::DocumentToReport, QStringLiteral("nakl_list"), 0, 0, 0, 0, {}, {}, {}},
        {Cmd::DocumentToReport, QStringLiteral("nakl_list"), sales, 0, 0, 0, {}, full(0, QStringLiteral("Sales Invoice"), byDoc(sales)), {}},
        // The stock record card prints its movements, over its own period, on their page only.
        {Cmd::DocumentToReport, QStringLiteral("reestr_card"), 0, 0, 0, 1, 77, ReportRequest{0, QStringLiteral("Card Move"), cardStart, cardEnd, QStringLiteral("reestr_number=77")}, {}},
        {Cmd::DocumentToReport, QStringLiteral("reestr_card"), 0, 0, 0, 0, 77, {}, {}},
        // The client card prints a route only on its routes page with a route row.
        {Cmd::DocumentToReport, QStringLiteral("client_form"), 0, 0, 0, 6, 5, full(45, {}, QStringLiteral("route_number=5")), {}},
        {Cmd::DocumentToReport, QStringLiteral("client_form"), 0, 0, 0, 6, std::nullopt, {}, {}},
        {Cmd::DocumentToReport, QStringLiteral("vzr"), 0, 0, 0, 0, {}, ReportRequest{0, QStringLiteral("Settlements"), cardStart, cardEnd, QStringLiteral("client_number=12")}, {}},
        {Cmd::Invoice, QStringLiteral("nakl_rashod"), salesOpen, 0, 0, 0, {}, full(31, {}, byDoc(salesOpen)), {}},
        {Cmd::FiscalInvoice, QStringLiteral("nakl_rashod"), salesOpen, 0, 0, 0, {}, {}, {Msg::DocumentToPrintNotApproved}},
        {Cmd::FiscalInvoice, QStringLiteral("nakl_rashod"), sales, 0, 0, 0, {}, full(16, {}, byDoc(sales)), {}},
        {Cmd::IssueReport, QStringLiteral("nakl_rashod"), sales, 0, 0, 0, {}, full(0, QStringLiteral("Issue Report from Goods Transfer Note"), byDoc(sales)), {}},
        {Cmd::PriceShieldFromPi, QStringLiteral("akt_per"), sales, 0, 0, 0, {}, full(35, {}, byDoc(sales)), {}},
        {Cmd::PriceShieldFromPi, QStringLiteral("nakl_list"), sales, 0, 0, 0, {}, {}, {}},
    };
    // Held by pointer because the registry is given each window's address, and that address must
    // stay the same while the vector grows.
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    for (const QString& name : {QStringLiteral("nakl_rashod"), QStringLiteral("nakl_prihod"), QStringLiteral("Order"), QStringLiteral("ProdAct"),
                                QStringLiteral("CashOrder"), QStringLiteral("nakl_list"), QStringLiteral("reestr_card"), QStringLiteral("client_form"),
                                QStringLiteral("vzr"), QStringLiteral("akt_per")}) {
        open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
        open.back()->start = cardStart;
        open.back()->end = cardEnd;
        windows.attach(open.back().get());
    }
    // The settlement card prints for its own client, not the one another window showed last.
    for (auto& w : open)
        w->madeFor = 12;
    // Deliberately different from the 12 set on the windows: a settlement report built from the
    // context would carry client_number=13 and fail its case.
    ctx().state().setActiveClientNumber(13);
    for (const auto& c : cases) {
        reports.clear();
        ui().clear();
        ui().activeForm = c.active;
        // Every window gets the same values, so the result depends on which one activeForm names.
        // It also overwrites whatever the previous case left behind.
        for (auto& w : open) {
            // The document the window shows: its own header row, else its current row's.
            w->naklNumber = c.header ? c.header : c.current;
            w->naklType = c.headerType;
            w->page = c.page;
            w->recordKey = c.key;
        }
        // The command answers false whether it printed, refused or did nothing, so the outcome has
        // to be read from the reports and messages.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        // Comparing whole lists also catches a second launch, or a launch in a case that should
        // print nothing.
        EXPECT_EQ(reports, c.report ? QList<ReportRequest>{*c.report} : QList<ReportRequest>{}) << c.id << " " << qPrintable(c.active) << " " << c.current;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " " << qPrintable(c.active) << " " << c.current;
    }
    // The registry is a fixture member and outlives `open`, so the windows are taken out before
    // the vector destroys them.
    for (auto& w : open)
        windows.detach(w.get());
}

// Checks the filter for the label report against the number of goods selected in the list. With
// two or more, each selected number gets its own bracketed term, in selection order: 12, 15, 3 is
// not sorted.
TEST_P(PrintCommandsTest, BarcodeLabelsOfTheSelectedGoodsForToday)
{
    FakeCommandWindow list(QStringLiteral("tovar_sprav_list"), calls);
    windows.attach(&list);
    ui().activeForm = QStringLiteral("tovar_sprav_list");
    list.goods = 40;
    // Midnight of the context's current day, used as both start and end of the period. Taking the
    // day from the context keeps the expectation on the same clock as the command.
    const QDateTime today(ctx().now().date(), QTime(0, 0));
    const struct {
        QList<int> selected;
        QString filter;
    } cases[] = {
        // Fewer than two selected: the current item, not the selected one.
        {{}, QStringLiteral("tovar_number=40")},
        {{12}, QStringLiteral("tovar_number=40")},
        {{12, 15, 3}, QStringLiteral(" (tovar_number=12)or (tovar_number=15)or (tovar_number=3)")},
    };
    for (const auto& c : cases) {
        reports.clear();
        calls.clear();
        list.keys = c.selected;
        dispatcher->doActiveMenu(Cmd::PrintBarCode);
        // The 40 here is the report's number; the goods item 40 appears only in the filter. The
        // inner parentheses keep the macro from splitting its argument at the commas between the
        // braces.
        EXPECT_EQ(reports, QList<ReportRequest>{(ReportRequest{40, {}, today, today, c.filter})});
        // Each print must also switch off the list's pending requery, once, whichever filter was
        // used.
        EXPECT_EQ(calls, QStringList{QStringLiteral("tovar_sprav_list.setRequeryPending:false")});
    }
    windows.detach(&list);
}

ORV_ON_BOTH_ENGINES(PrintCommandsTest);

} // namespace
