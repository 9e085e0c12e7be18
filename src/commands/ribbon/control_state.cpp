#include "commands/ribbon/control_state.h"

#include "commands/clipboard_commands.h"
#include "commands/delete_commands.h"
#include "commands/edit_commands.h"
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

// The page of the stock card that lists the batch's movements.
constexpr int kStockCardMovements = 1;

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

// A command that acts only in some windows is disabled in the others, rather than do nothing.
void onlyIn(const QStringList& windows, const ControlStateInputs& in, ControlState& s)
{
    if (!activeIsOneOf(in, windows))
        s.enabled = false;
}

void openDocument(const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in); }

const StateRule Rules[] = {
    {Cmd::GoodsItemCard, Cmd::GoodsItemCard, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeTovar > 0; }},
    // Sending to a report acts on the current document; the cards print their own record (the
    // stock card its movements, on their page), the settlement card the client's settlements.
    {Cmd::DocumentToReport, Cmd::DocumentToReport, [](const ControlStateInputs& in, int, ControlState& s) {
         namespace W = WindowNames;
         const bool record = in.activeRecord && in.activeRecord();
         if (active(in, W::Settlements))
             s.enabled = true;
         else if (active(in, W::StockRecordCard))
             s.enabled = record && in.activePage && in.activePage() == kStockCardMovements;
         else if (activeIsOneOf(in, {W::ClientCard, W::RouteCard, W::RouteWaybillCard}))
             s.enabled = record;
         else
             s.enabled = doc(in);
     }},
    {Cmd::ReportWizard, Cmd::ReportWizard, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, WindowNames::ReportWizard); }},
    {Cmd::InventoryReestr, Cmd::InventoryReestr, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, WindowNames::StockRegister); }},
    // Offered whenever there is text to paste; a window that takes none lets it pass.
    {Cmd::Paste, Cmd::Paste, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.clipboardHasText; }},
    // Decided in every window Edit acts in, so the state another window left never holds here:
    // the document of the current row, the register tree's category; in the lists the card of
    // the current row (a new one in an empty list), in the goods list and card the current item
    // or category.
    {Cmd::Edit, Cmd::Edit, [](const ControlStateInputs& in, int, ControlState& s) {
         if (active(in, WindowNames::StockRegister))
             s.enabled = in.registerEditEnabled && in.registerEditEnabled();
         else if (activeIsOneOf(in, windowsEditingTheirDocument()))
             s.enabled = doc(in);
         else
             s.enabled = true;
         onlyIn(editedInWindows(), in, s);
     }},
    // A list's own command does nothing while the list is the active window.
    {Cmd::Goods, Cmd::Goods, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, WindowNames::GoodsList); }},
    // The settlements list shares the client list's menu, but a discount is pasted into clients
    // of the client list only.
    {Cmd::PasteDiscount, Cmd::PasteDiscount, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, WindowNames::ClientList); }},
    {Cmd::Uom, Cmd::Uom, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, WindowNames::Units); }},
    {Cmd::ExcelImportWizard, Cmd::ExcelImportWizard, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, WindowNames::GoodsImport); }},
    {Cmd::Users, Cmd::Users, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, WindowNames::UserList); }},
    {Cmd::DiscountCard, Cmd::DiscountCard, openDocument},
    // The approval commands follow the active window's document, whichever window shows it.
    {Cmd::Approve, Cmd::Approve, openDocument},
    {Cmd::ApproveAsFiscal, Cmd::ApproveAsFiscal, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = open(in) && (in.docType == 0 || in.docType == 1);
     }},
    {Cmd::RollBack, Cmd::RollBack, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = approved(in); }},
    {Cmd::ForecastingCalculation, Cmd::ForecastingCalculation, openDocument},
    {Cmd::Delete, Cmd::Delete, [](const ControlStateInputs& in, int, ControlState& s) {
         // Decided in every window, so the state another window left never holds here. The
         // document windows and lists take it unless their document is approved: a list with no
         // current document keeps it, and there it deletes nothing.
         if (documentWindow(in))
             s.enabled = !in.docApproved;
         else if (active(in, WindowNames::GoodsList) && in.goodsListDeleteEnabled)
             s.enabled = in.goodsListDeleteEnabled();
         else if (!active(in, WindowNames::PointCard))
             // The department card deletes only on one of its pages and is left as it is; the
             // goods card deletes its tree's category, which says itself why one cannot go.
             s.enabled = true;
         onlyIn(windowsDeletingSelected(), in, s);
     }},
    {Cmd::Copy, Cmd::Copy, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = activeIsOneOf(in, copiedFromWindows()) && (!in.copyOffered || in.copyOffered());
     }},
    {Cmd::GridPreview, Cmd::GridPreview, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeGrid; }},
    // The check points have no rule: they stay enabled and tell a user who is no administrator
    // why nothing was marked; with no current document Set says there is none to mark, and
    // Remove finds no department whose marks go.
    {Cmd::AddLinkedTareFromList, Cmd::AddLinkedTareFromList, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, WindowNames::Journal); }},
    {Cmd::UniteCorrectionActs, Cmd::UniteCorrectionActs, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, WindowNames::Journal); }},
    {Cmd::ExpandRowsByQuantity, Cmd::ExpandRowsByQuantity, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && active(in, WindowNames::IncomingWaybill); }},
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
        // A read that fails skips its rule: the control keeps what it shows.
        ControlState attempt = state;
        try {
            rule.apply(in, id, attempt);
            state = attempt;
        } catch (const std::exception&) {
        }
    }
    return state;
}

} // namespace orv::MenuCompiler
