#include "commands/ribbon/control_state.h"

#include "platform/ribbon/command_ids.h"

#include <exception>
#include <span>

namespace orv::MenuCompiler {

namespace {

using Apply = void (*)(const ControlStateInputs& in, int id, ControlState& s);

// A rule and the identifiers it is for.
struct StateRule {
    CommandId first;
    CommandId last;
    Apply apply;
};

bool doc(const ControlStateInputs& in) { return in.activeDoc > 0; }
bool open(const ControlStateInputs& in) { return doc(in) && !in.docApproved; }
bool approved(const ControlStateInputs& in) { return doc(in) && in.docApproved; }
bool active(const ControlStateInputs& in, const QString& window) { return in.activeWindow.compare(window, Qt::CaseInsensitive) == 0; }

bool activeIsOneOf(const ControlStateInputs& in, const QStringList& windows)
{
    for (const QString& w : windows)
        if (in.activeWindow.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool documentWindow(const ControlStateInputs& in)
{
    namespace W = WindowNames;
    return activeIsOneOf(in, {W::Journal, W::Settlements, W::IncomingWaybill, W::OutgoingWaybill, W::Act, W::ProductionAct, W::Order});
}

void openDocument(const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in); }

const StateRule Rules[] = {
    {Cmd::GoodsItemCard, Cmd::GoodsItemCard, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeTovar > 0; }},
    // Offered whenever there is text to paste; a window that takes none lets it pass.
    {Cmd::Paste, Cmd::Paste, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.clipboardHasText; }},
    // The register's tree and the journal and the stock card (their current row's document)
    // decide Edit; every other window has it as built, so the state one of these left never
    // holds in the next, and where a window has nothing for it, it does nothing.
    {Cmd::Edit, Cmd::Edit, [](const ControlStateInputs& in, int, ControlState& s) {
         if (active(in, WindowNames::StockRegister))
             s.enabled = in.registerEditEnabled && in.registerEditEnabled();
         else if (activeIsOneOf(in, {WindowNames::StockRecordCard, WindowNames::Journal}))
             s.enabled = doc(in);
         else
             s.enabled = true;
     }},
    {Cmd::DiscountCard, Cmd::DiscountCard, openDocument},
    // The approval commands follow the active window's document, whichever window shows it.
    {Cmd::Approve, Cmd::Approve, openDocument},
    {Cmd::ApproveAsFiscal, Cmd::ApproveAsFiscal, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = open(in) && (in.docType == 0 || in.docType == 1);
     }},
    {Cmd::RollBack, Cmd::RollBack, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = approved(in); }},
    {Cmd::ForecastingCalculation, Cmd::ForecastingCalculation, openDocument},
    {Cmd::Delete, Cmd::Delete, [](const ControlStateInputs& in, int, ControlState& s) {
         // The document windows and lists take it unless their document is approved (a list
         // with no current document keeps it, and there it deletes nothing), the goods list as
         // its focused pane allows; every other window has it as built, and a window that
         // deletes nothing (or nothing on the page it shows) lets it pass.
         if (documentWindow(in))
             s.enabled = !in.docApproved;
         else if (active(in, WindowNames::GoodsList) && in.goodsListDeleteEnabled)
             s.enabled = in.goodsListDeleteEnabled();
         else
             s.enabled = true;
     }},
    // The check points have no rule: they stay enabled and tell a user who is no administrator
    // why nothing was marked; with no current document Set says there is none to mark, and
    // Remove finds no department whose marks go.
    {Cmd::ExpandRowsByQuantity, Cmd::ExpandRowsByQuantity, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in); }},
    {Cmd::DeleteZeroQuantity, Cmd::DeleteZeroQuantity, [](const ControlStateInputs& in, int, ControlState& s) {
         if (active(in, WindowNames::Order))
             s.enabled = !in.docApproved;
     }},
    {Cmd::FirstGridColumn, Cmd::LastGridColumn, [](const ControlStateInputs& in, int id, ControlState& s) {
         if (in.columnVisible)
             s.checked = in.columnVisible(id - Cmd::FirstGridColumn);
     }},
    {Cmd::PreviousPage, Cmd::PreviousPage, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page > 0; }},
    {Cmd::FirstPage, Cmd::FirstPage, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page > 0; }},
    {Cmd::NextPage, Cmd::NextPage, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page < in.viewer->pageCount - 1; }},
    {Cmd::LastPage, Cmd::LastPage, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page < in.viewer->pageCount - 1; }},
    {Cmd::Zoom, Cmd::Zoom, [](const ControlStateInputs& in, int, ControlState& s) {
         if (!in.viewer)
             return;
         if (in.viewer->zoom == Zoom::WholePage)
             s.listIndex = 1;
         else if (in.viewer->zoom == Zoom::PageWidth)
             s.listIndex = 2;
         else if (in.viewer->zoom > 0)
             s.text = QString::number(in.viewer->zoom) + QLatin1Char('%');
     }},
    {Cmd::TableOfContentInReports, Cmd::TableOfContentInReports, [](const ControlStateInputs& in, int, ControlState& s) { if (in.tocShown) s.checked = in.tocShown(); }},
    {Cmd::OnlyExist, Cmd::OnlyExist, [](const ControlStateInputs& in, int, ControlState& s) { s.checked = in.copyOnlyExisting; }},
    {Cmd::ReverseDirectionOfDocument, Cmd::ReverseDirectionOfDocument, [](const ControlStateInputs& in, int, ControlState& s) { s.checked = in.copyReverseDirection; }},
    // An act's lines are batches of the department: a tare line without one has no place there.
    {Cmd::AddLinkedTare, Cmd::AddLinkedTare, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && !active(in, WindowNames::Act); }},
    {Cmd::AutoFillGtn, Cmd::AutoFillGtn, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && in.docType == 2; }},
    {Cmd::ApprovalDay, Cmd::ApprovalDay, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, WindowNames::Journal); }},
    {Cmd::DesignerPortrait, Cmd::DesignerPortrait, [](const ControlStateInputs& in, int, ControlState& s) { if (in.designerOrientation) s.checked = *in.designerOrientation == 1; }},
    {Cmd::DesignerLandscape, Cmd::DesignerLandscape, [](const ControlStateInputs& in, int, ControlState& s) { if (in.designerOrientation) s.checked = *in.designerOrientation == 2; }},
    {Cmd::FirstPrinter, Cmd::LastPrinter, [](const ControlStateInputs& in, int id, ControlState& s) {
         const int position = id - Cmd::FirstPrinter;
         if (in.viewer && position < in.viewer->printers.size())
             s.checked = in.viewer->printers.at(position).compare(in.viewer->currentPrinter, Qt::CaseInsensitive) == 0;
     }},
    {Cmd::PrinterSelect, Cmd::PrinterSelect, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = false;
         if (in.viewer && in.viewer->userReport)
             s.enabled = *in.viewer->userReport;
     }},
    {Cmd::ClientSettlements, Cmd::ClientSettlements, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeClient > 0; }},
    {Cmd::SetToReserve, Cmd::SetToReserve, [](const ControlStateInputs& in, int, ControlState& s) {
         // The reservation is read only when the document is an approved one.
         s.enabled = approved(in) && in.orderReserved && !in.orderReserved();
     }},
    {Cmd::ReserveRollBack, Cmd::ReserveRollBack, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = approved(in) && in.orderReserved && in.orderReserved();
     }},
};

} // namespace

ControlState MenuItemState(int id, const ControlStateInputs& in)
{
    ControlState state;
    for (const StateRule& rule : Rules) {
        if (id < rule.first || id > rule.last)
            continue;
        ControlState attempt = state;
        try {
            rule.apply(in, id, attempt);
            state = attempt;
        } catch (const std::exception&) {
            // A read that fails skips its rule: the control keeps what it shows, and the
            // command checks again when it is chosen.
        }
    }
    return state;
}

} // namespace orv::MenuCompiler
