#include "commands/ribbon/control_state.h"

#include "commands/clipboard_commands.h"
#include "commands/delete_commands.h"
#include "commands/edit_commands.h"
#include "commands/refresh_commands.h"

#include <exception>
#include <span>

namespace orv::MenuCompiler {

namespace {

using Apply = void (*)(const ControlStateInputs& in, int id, ControlState& s);

// A rule and the identifiers it is for.
struct StateRule {
    int first;
    int last;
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
    namespace W = StateWindows;
    return activeIsOneOf(in, {W::DocumentJournal, W::Settlements, W::IncomingEditor, W::OutgoingEditor, W::ActEditor, W::ProductionAct, W::OrderEditor});
}

// The windows that approve their document or the documents selected in them.
bool approvingWindow(const ControlStateInputs& in)
{
    return documentWindow(in) || active(in, StateWindows::CashDocument);
}

// A command that acts only in some windows is disabled in the others, rather than do nothing.
void onlyIn(const QStringList& windows, const ControlStateInputs& in, ControlState& s)
{
    if (!activeIsOneOf(in, windows))
        s.enabled = false;
}

void openDocument(const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in); }

constexpr int FirstColumnId = 2000;
constexpr int FirstPrinterId = 120;

const StateRule Rules[] = {
    {101, 101, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeTovar > 0; }},
    // Sending to a report acts on the current document.
    {68, 68, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = doc(in); }},
    {300, 300, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, StateWindows::ReportWizard); }},
    {103, 103, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, StateWindows::StockRegister); }},
    {5161, 5161, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = in.clipboardHasText && activeIsOneOf(in, pastedIntoWindows());
     }},
    {51, 51, [](const ControlStateInputs& in, int, ControlState& s) {
         if (active(in, StateWindows::StockRegister)) {
             if (in.registerEditEnabled)
                 s.enabled = in.registerEditEnabled();
         } else if (active(in, StateWindows::StockCard) || active(in, StateWindows::DocumentJournal)) {
             s.enabled = doc(in);
         }
         onlyIn(editedInWindows(), in, s);
     }},
    // A list's own command does nothing while the list is the active window.
    {71, 71, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, StateWindows::GoodsList); }},
    // The settlements list shares the client list's menu, but a discount is pasted into clients
    // of the client list only.
    {110, 110, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, StateWindows::ClientList); }},
    {74, 74, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, StateWindows::Units); }},
    {83, 83, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, StateWindows::GoodsImport); }},
    {81, 81, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = !active(in, StateWindows::Users); }},
    {5141, 5141, openDocument},
    {52, 52, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && approvingWindow(in); }},
    {64, 64, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = open(in) && approvingWindow(in) && (in.docType == 0 || in.docType == 1);
     }},
    {53, 53, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = approved(in); }},
    {5145, 5145, openDocument},
    {54, 54, [](const ControlStateInputs& in, int, ControlState& s) {
         // Decided in every window, so the state another window left never holds here.
         if (documentWindow(in))
             s.enabled = !in.docApproved;
         else if (active(in, StateWindows::GoodsList) && in.goodsListDeleteEnabled)
             s.enabled = in.goodsListDeleteEnabled();
         else if (!active(in, StateWindows::PointCard))
             // The goods card's category tree takes no deletions yet; the department card
             // deletes only on one of its pages and is left as it is.
             s.enabled = !active(in, StateWindows::GoodsCard);
         onlyIn(windowsDeletingSelected(), in, s);
     }},
    {58, 58, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = activeIsOneOf(in, refreshedWindows()); }},
    {302, 302, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = activeIsOneOf(in, copiedFromWindows()); }},
    {235, 235, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeGrid; }},
    {100, 100, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeReestr > 0 || in.activeTovar > 0; }},
    {65, 65, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = doc(in); }},
    {5162, 5162, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = doc(in); }},
    {5234, 5234, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, StateWindows::DocumentJournal); }},
    {340, 340, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, StateWindows::DocumentJournal); }},
    // The flags go on the selected rows of the journal or the settlements list.
    {105, 108, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = activeIsOneOf(in, {StateWindows::DocumentJournal, StateWindows::Settlements});
     }},
    {5174, 5174, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && active(in, StateWindows::IncomingEditor); }},
    {5146, 5146, [](const ControlStateInputs& in, int, ControlState& s) {
         if (active(in, StateWindows::OrderEditor))
             s.enabled = !in.docApproved;
     }},
    {2000, 2999, [](const ControlStateInputs& in, int id, ControlState& s) {
         if (in.columnVisible)
             s.checked = in.columnVisible(id - FirstColumnId);
     }},
    {315, 315, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page > 0; }},
    {317, 317, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page > 0; }},
    {316, 316, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page < in.viewer->pageCount - 1; }},
    {318, 318, [](const ControlStateInputs& in, int, ControlState& s) { if (in.viewer) s.enabled = in.viewer->page < in.viewer->pageCount - 1; }},
    {306, 306, [](const ControlStateInputs& in, int, ControlState& s) {
         if (!in.viewer)
             return;
         if (in.viewer->zoom == Zoom::WholePage)
             s.listIndex = 1;
         else if (in.viewer->zoom == Zoom::PageWidth)
             s.listIndex = 2;
         else if (in.viewer->zoom > 0)
             s.text = QString::number(in.viewer->zoom) + QLatin1Char('%');
     }},
    {206, 206, [](const ControlStateInputs& in, int, ControlState& s) { if (in.tocShown) s.checked = in.tocShown(); }},
    {198, 198, [](const ControlStateInputs& in, int, ControlState& s) { s.checked = in.copyOnlyExisting; }},
    {199, 199, [](const ControlStateInputs& in, int, ControlState& s) { s.checked = in.copyReverseDirection; }},
    // An act's lines are batches of the department: a tare line without one has no place there.
    {145, 145, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && !active(in, StateWindows::ActEditor); }},
    {158, 158, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = open(in) && in.docType == 2; }},
    {137, 137, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = active(in, StateWindows::DocumentJournal); }},
    {1069, 1069, [](const ControlStateInputs& in, int, ControlState& s) { if (in.designerOrientation) s.checked = *in.designerOrientation == 1; }},
    {1070, 1070, [](const ControlStateInputs& in, int, ControlState& s) { if (in.designerOrientation) s.checked = *in.designerOrientation == 2; }},
    {120, 136, [](const ControlStateInputs& in, int id, ControlState& s) {
         const int position = id - FirstPrinterId;
         if (in.viewer && position < in.viewer->printers.size())
             s.checked = in.viewer->printers.at(position).compare(in.viewer->currentPrinter, Qt::CaseInsensitive) == 0;
     }},
    {89, 89, [](const ControlStateInputs& in, int, ControlState& s) {
         s.enabled = false;
         if (in.viewer && in.viewer->userReport)
             s.enabled = *in.viewer->userReport;
     }},
    {104, 104, [](const ControlStateInputs& in, int, ControlState& s) { s.enabled = in.activeClient > 0; }},
    {333, 333, [](const ControlStateInputs& in, int, ControlState& s) {
         // The reservation is read only when the document is an approved one.
         s.enabled = approved(in) && in.orderReserved && !in.orderReserved();
     }},
    {334, 334, [](const ControlStateInputs& in, int, ControlState& s) {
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
