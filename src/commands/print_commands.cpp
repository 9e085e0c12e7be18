/*
 * Turns print commands into report requests by looking at which window is active and what it
 * shows. One handler creates a short-lived Printer for each command; the functions below ask it
 * for the active window, the current document, its stored type and its approval, then have it
 * launch a report chosen by number or by name with a row filter. The general print command tries
 * the document windows and then the cards, while the other ids go through a switch. A combination
 * of window, type and command that is not listed prints nothing. Reports cover the period of all
 * documents unless the caller gives dates of its own.
 */
#include "commands/print_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "common/documents/document_date_range.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

namespace {

// Report numbers of the built-in layouts.
constexpr int kRevaluationActReport = 11;
// These numbers are sent to the report launcher as they stand, so they must match the layouts it
// knows; a request by name carries 0 in this place.
constexpr int kCorrectionActReport = 10;
constexpr int kFiscalInvoiceReport = 16;
constexpr int kInvoiceReport = 31;
constexpr int kPriceTagsReport = 35;
constexpr int kBarcodeLabelsReport = 40;
constexpr int kShopSlipReport = 41;
constexpr int kRouteWaybillReport = 42;
constexpr int kRouteReport = 45;

// The stock record card's movement page and the client card's routes page.
constexpr int kMovementPage = 1;
constexpr int kRoutesPage = 6;

const QString kRouteWaybillCard = QStringLiteral("RouteNaklCard");

bool isOneOf(int type, std::initializer_list<DocType> types)
{
    for (DocType t : types)
        if (is(type, t))
            return true;
    return false;
}

// Builds the condition as plain text without spaces: nakl_number and 57 give nakl_number=57. The
// value is an integer, so it needs no quoting; the column name goes in unchanged.
QString keyFilter(const QString& column, int value)
{
    return column + QLatin1Char('=') + QString::number(value);
}

// One print command's run: the window it acts on and the request it makes.
class Printer {
public:
    // Keeps references only, so a Printer must not outlive the services it was given; the current
    // document and items are read afresh at each use rather than stored.
    Printer(Context& ctx, WindowRegistry& windows, ReportLauncher& reports) : m_ctx(ctx), m_windows(windows), m_reports(reports) {}

    // The document of the window the command came from.
    int currentDoc() const { return ActiveWindow::document(m_ctx.ui, m_windows); }
    int storedType() const { return TypeDocument(m_ctx, currentDoc(), 0); }
    // The goods item, client and batch of the window the command came from.
    CurrentItems items() const { return ActiveWindow::items(m_ctx.ui, m_windows); }
    // The approval every document row of a window asks for: message 207 when missing.
    bool approvedOrSaid()
    {
        if (naklApproved(m_ctx, currentDoc()))
            return true;
        MenuCompiler::refuse(m_ctx, Msg::DocumentToPrintNotApproved);
        return false;
    }
    template <class Members>
    Members* active(const QString& name)
    {
        return ActiveWindow::as<Members>(m_ctx, m_windows, name);
    }
    bool isActive(const QString& name) const { return MenuCompiler::isActive(m_ctx.ui, name); }

    // A report over the period of all documents.
    void byNumber(int number, const QString& filter) { run({number, {}, {}, {}, filter}, true); }
    void byName(const QString& name, const QString& filter) { run({0, name, {}, {}, filter}, true); }
    void inPeriod(ReportRequest request) { run(std::move(request), false); }
    // The current document's filter.
    QString docFilter() const { return keyFilter(QStringLiteral("nakl_number"), currentDoc()); }

private:
    void run(ReportRequest request, bool fullPeriod)
    {
        if (fullPeriod) {
            request.start = StartDateMove(m_ctx);
            request.end = EndDateMove(m_ctx);
        }
        m_reports.launch(request);
    }

    Context& m_ctx;
    WindowRegistry& m_windows;
    ReportLauncher& m_reports;
};

// The first window that matches settles the command and returns, even when nothing could be
// printed. The production act, the stock card, the order and the incoming waybill take their
// filter keys from the window itself; the table further down uses the current document and its
// stored type.
void documentToReport(Printer& p)
{
    const QString naklNumber = QStringLiteral("nakl_number");
    if (auto* act = p.active<ShowsDocument>(DocWindows::ProductionAct)) {
        // The type in the window's header decides between the two layouts; anything other than the
        // reverse act falls to the ordinary one. No approval is asked here.
        const bool reverse = is(act->headerNaklType(), DocType::ReverseProductionAct);
        p.byName(reverse ? QStringLiteral("Reverse Production Act") : QStringLiteral("Production Act"), keyFilter(naklNumber, act->headerNaklNumber()));
        return;
    }
    if (p.isActive(DocWindows::StockRecordCard)) {
        // Three interfaces are asked of the same window, each only if the previous one was found,
        // so a non-null moves implies that pages and period are valid too. With no current row the
        // key becomes 0 and the filter reads reestr_number=0.
        auto* pages = p.active<HasPages>(DocWindows::StockRecordCard);
        auto* period = pages ? p.active<ShowsPeriod>(DocWindows::StockRecordCard) : nullptr;
        auto* moves = period ? p.active<CurrentRecord>(DocWindows::StockRecordCard) : nullptr;
        if (moves && pages->selectedPage() == kMovementPage)
            p.inPeriod({0, QStringLiteral("Card Move"), period->startDate(), period->endDate(),
                        keyFilter(QStringLiteral("reestr_number"), moves->currentRecordKey().value_or(0))});
        return;
    }
    if (auto* order = p.active<ShowsDocument>(DocWindows::Order)) {
        if (!p.approvedOrSaid())
            return;
        const QString filter = keyFilter(naklNumber, order->headerNaklNumber());
        const int type = order->headerNaklType();
        if (is(type, DocType::TransferQuery))
            p.byName(QStringLiteral("Transfer Query"), filter);
        else if (is(type, DocType::ClientOrder))
            p.byNumber(kInvoiceReport, filter);
        else if (is(type, DocType::PurchaseOrder))
            p.byName(QStringLiteral("Purchase Order"), filter);
        return;
    }
    if (auto* waybill = p.active<ShowsDocument>(DocWindows::IncomingWaybill)) {
        p.byName(QStringLiteral("Purchase Invoice"), keyFilter(naklNumber, waybill->headerNaklNumber()));
        return;
    }
    struct ByType {
        DocType type;
        int number;
        QString name;
    };
    // Rows with a name print by name and ignore the number; rows with an empty name print by
    // number. A new row must fill one of the two.
    const struct {
        QString window;
        QList<ByType> rows;
    } byStoredType[] = {
        {DocWindows::OutgoingWaybill,
         {{DocType::ReturnToVendor, 0, QStringLiteral("Sales Invoice")},
          {DocType::SalesInvoice, 0, QStringLiteral("Sales Invoice")},
          {DocType::TransferIssue, 0, QStringLiteral("Goods Transfer Report")}}},
        {DocWindows::Act, {{DocType::Revaluation, kRevaluationActReport, {}}, {DocType::Correction, kCorrectionActReport, {}}}},
        {DocWindows::CashOrder,
         {{DocType::PayInSlip, 0, QStringLiteral("Pay-in Slip")},
          {DocType::PaymentOrder, 0, QStringLiteral("Payment Order")},
          {DocType::CashTransferIssue, 0, QStringLiteral("Cash (Transfer)")}}},
        {DocWindows::Journal,
         {{DocType::PurchaseInvoice, 0, QStringLiteral("Purchase Invoice")},
          {DocType::SalesInvoice, 0, QStringLiteral("Sales Invoice")},
          {DocType::TransferIssue, 0, QStringLiteral("Goods Transfer Report")},
          {DocType::PaymentOrder, 0, QStringLiteral("Payment Order")}}},
    };
    for (const auto& group : byStoredType) {
        if (!p.isActive(group.window))
            continue;
        // The journal prints only with a current document.
        if (group.window == DocWindows::Journal && p.currentDoc() <= 0)
            return;
        if (!p.approvedOrSaid())
            return;
        const int type = p.storedType();
        // A transfer issue in the outgoing waybill matches the third row and launches Goods
        // Transfer Report by name; a revaluation in the act window has no name and goes out as
        // number 11. The loop does not stop at a match, so a type listed twice in a group would
        // print twice.
        for (const ByType& row : group.rows) {
            if (!is(type, row.type))
                continue;
            if (row.name.isEmpty())
                p.byNumber(row.number, p.docFilter());
            else
                p.byName(row.name, p.docFilter());
        }
        return;
    }
}

// Runs after documentToReport, which does not tell whether it printed; the windows tested here
// must therefore differ from those tested there, or one command could launch two reports.
void documentToReportOfCards(Printer& p)
{
    if (auto* card = p.active<CurrentRecord>(kRouteWaybillCard)) {
        p.byNumber(kRouteWaybillReport, keyFilter(QStringLiteral("route_list_number"), card->currentRecordKey().value_or(0)));
        return;
    }
    if (auto* vzr = p.active<ShowsPeriod>(DocWindows::Settlements)) {
        // The card's own client: another window may have shown a different one since.
        p.inPeriod({0, QStringLiteral("Settlements"), vzr->startDate(), vzr->endDate(), keyFilter(QStringLiteral("client_number"), p.items().client)});
        return;
    }
    if (auto* route = p.active<CurrentRecord>(DocWindows::RouteCard)) {
        p.byNumber(kRouteReport, keyFilter(QStringLiteral("route_number"), route->currentRecordKey().value_or(0)));
        return;
    }
    if (auto* client = p.active<HasPages>(DocWindows::ClientCard)) {
        if (client->selectedPage() != kRoutesPage)
            return;
        // Here a missing current route prints nothing, unlike the route card above, where it
        // becomes a filter on 0.
        if (auto* routes = p.active<CurrentRecord>(DocWindows::ClientCard))
            if (const auto route = routes->currentRecordKey())
                p.byNumber(kRouteReport, keyFilter(QStringLiteral("route_number"), *route));
    }
}

// 5163: the selected goods, or the current item when fewer than two are selected.
QString goodsFilter(int current, const QList<int>& selected)
{
    // A single selected row is passed over in favour of the current item: current 5 with only 7
    // selected gives tovar_number=5. Selecting 5 and 9 gives one bracketed condition for each,
    // joined by "or".
    if (selected.size() < 2)
        return keyFilter(QStringLiteral("tovar_number"), current);
    QString filter;
    for (int tovar : selected) {
        if (!filter.isEmpty())
            filter += QStringLiteral("or");
        filter += QStringLiteral(" (tovar_number=") + QString::number(tovar) + QLatin1Char(')');
    }
    return filter;
}

void otherPrint(Context& ctx, Printer& p, int id)
{
    const bool outgoing = p.isActive(DocWindows::OutgoingWaybill);
    const bool incoming = p.isActive(DocWindows::IncomingWaybill);
    const bool act = p.isActive(DocWindows::Act);
    // The price tags and barcodes of a production act's products.
    const bool production = p.isActive(DocWindows::ProductionAct);
    switch (id) {
    case Cmd::FiscalInvoice:
        // The window is tested first, so this approval message cannot appear elsewhere; approval
        // precedes the type, so an unapproved document of an unlisted kind still gets the message.
        if (outgoing && p.approvedOrSaid() && isOneOf(p.storedType(), {DocType::ReturnToVendor, DocType::SalesInvoice}))
            p.byNumber(kFiscalInvoiceReport, p.docFilter());
        break;
    case Cmd::Invoice:
        if (outgoing
            && isOneOf(p.storedType(), {DocType::SalesInvoice, DocType::PurchaseInvoice, DocType::TransferIssue, DocType::ClientOrder,
                                        DocType::ReturnToVendor}))
            p.byNumber(kInvoiceReport, p.docFilter());
        break;
    case Cmd::PriceShieldFromPi:
        if (outgoing || incoming || act || production)
            p.byNumber(kPriceTagsReport, p.docFilter());
        break;
    case Cmd::CalculationCard:
        if (p.isActive(DocWindows::ProductionAct))
            p.byName(QStringLiteral("Calculation Card"), p.docFilter());
        break;
    case Cmd::BarcodesFromDocument:
        if (outgoing || incoming || act || production)
            p.byName(QStringLiteral("Barcodes from Document"), p.docFilter());
        break;
    case Cmd::IssueReport:
        if (incoming)
            p.byName(QStringLiteral("Issue Report from Purchase Invoice"), p.docFilter());
        else if (outgoing)
            p.byName(QStringLiteral("Issue Report from Goods Transfer Note"), p.docFilter());
        break;
    case Cmd::ShopSlip:
        if (outgoing)
            p.byNumber(kShopSlipReport, p.docFilter());
        break;
    case Cmd::PrintBarCode:
        if (auto* list = p.active<SelectedKeys>(DocWindows::GoodsList)) {
            if (auto* pending = p.active<DefersRequery>(DocWindows::GoodsList))
                pending->setRequeryPending(false);
            // Both ends of the period are today's midnight: at 14:35 the time is dropped, and
            // start and end are equal.
            const QDateTime today(ctx.now().date(), QTime(0, 0));
            p.inPeriod({kBarcodeLabelsReport, {}, today, today, goodsFilter(p.items().goods, list->selectedKeys())});
        }
        break;
    default:
        break;
    }
}

} // namespace

void addPrintCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ReportLauncher& reports)
{
    const CommandIds ids{Cmd::DocumentToReport, Cmd::FiscalInvoice, Cmd::Invoice,    Cmd::PriceShieldFromPi,   Cmd::CalculationCard,
                         Cmd::BarcodesFromDocument, Cmd::IssueReport, Cmd::ShopSlip, Cmd::PrintBarCode};
    // The handler keeps references, so the context, the registry and the launcher must live as
    // long as it can be called. It leaves the call's result alone whether or not something was
    // printed.
    dispatcher.add(CommandStage::SecondHalf, ids, [&ctx, &windows, &reports](CommandCall& call) {
        Printer p(ctx, windows, reports);
        if (call.id == Cmd::DocumentToReport) {
            documentToReport(p);
            documentToReportOfCards(p);
        } else {
            otherPrint(ctx, p, call.id);
        }
        return Finish::Ends;
    });
}

} // namespace orv
