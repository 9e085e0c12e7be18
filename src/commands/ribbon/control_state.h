#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "documents/document_windows.h"

namespace orv::MenuCompiler {

// What the report viewer shows, for the rules of its controls.
struct ReportViewState {
    int pageCount = 0;
    int page = 0;  // index of the page on view, from 0
    // -2 the whole page, -1 the page width, otherwise a percentage.
    int zoom = 100;
    QStringList printers;
    QString currentPrinter;
    // Whether the report on view is a user report; empty when no report variant is read.
    std::optional<bool> userReport;
};

// The zoom codes the viewer uses.
namespace Zoom {
constexpr int WholePage = -2;
constexpr int PageWidth = -1;
} // namespace Zoom

// What the control-state rules read: the current document as the last full refresh found it,
// and what the active windows answer (their current goods item, client and batch among it). A window that is not there (or does
// not answer) leaves its controls as they are.
struct ControlStateInputs {
    int activeDoc = 0;
    int activeTovar = 0;
    int activeClient = 0;
    int activeReestr = 0;
    bool docApproved = false;  // the approval of the current document
    int docType = -1;          // its type; -1 without a current document
    bool clipboardHasText = false;
    // The design name of the active child window; empty for none.
    QString activeWindow;
    // The stock register's tree: whether "Edit" can act on the selected node (the register
    // chooses its first node when none is selected, and answers false while the focus is
    // elsewhere).
    std::function<bool()> registerEditEnabled;
    // The goods list: whether "Delete" can act on what has the focus.
    std::function<bool()> goodsListDeleteEnabled;
    // The active grid: whether its column is shown; empty for a column it does not have. Not
    // set without an active grid.
    std::function<std::optional<bool>(int column)> columnVisible;
    // Set while the report viewer is the active window.
    std::optional<ReportViewState> viewer;
    std::function<bool()> tocShown;
    bool copyOnlyExisting = false;
    bool copyReverseDirection = false;
    // The page orientation of the report in the designer (1 portrait, 2 landscape).
    std::optional<int> designerOrientation;
    // Whether the current order holds a reservation.
    std::function<bool()> orderReserved;
};

// The state one control is to take; what a rule does not set stays as it is.
struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<int> listIndex;  // from 1
    std::optional<QString> text;

    bool any() const { return enabled || checked || listIndex || text; }
};

// The state of the control with the identifier, by the rules in their order. A rule whose
// input fails is skipped.
ControlState MenuItemState(int id, const ControlStateInputs& in);

} // namespace orv::MenuCompiler
