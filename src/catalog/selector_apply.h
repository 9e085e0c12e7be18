#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>

namespace orv {

class Context;

// Apply of the goods item selector: the goods the user selected become rows of the window that
// opened the selector (the lines of an incoming waybill; orders, production acts, recipes, the
// report filter and a hall's order redirection as their windows come), each filled by that
// window's own fill and committed through its grid.

// One goods item selected in the selector's list.
struct SelectedGoods {
    int tovarNumber = 0;
    QString tovarName;
    int reestrNumber = 0;   // the batch, in a list of stock batches
};

// The words of the progress line Apply writes, by the kind of window it fills.
enum class ApplyWords {
    Document,      // a waybill or a production act
    Order,         // an order, the goods card, the department card
    ReportWizard,  // the report wizard's filter
};

// A window that takes goods from the selector: its grid, the grid's row recordset and its fill.
// The window stays the main window's active child while the selector is shown, which is how the
// selector finds it.
class GoodsSelectorTarget {
public:
    virtual ~GoodsSelectorTarget() = default;

    virtual ApplyWords applyWords() const { return ApplyWords::Document; }
    // Only production items may be chosen (the lines of a production act).
    virtual bool productionItemsOnly() const { return false; }
    // The goods of one Apply are written all together or not at all.
    virtual bool appliesAsOneUnit() const { return false; }
    // The character code typed into the goods-name cell before the selector opened (0: none);
    // the selector starts its name filter with it. Cleared when the selector is done.
    virtual int newTovarKey() const { return 0; }
    virtual void clearNewTovarKey() {}
    // The name the selector's search starts with when no key was typed (empty: none); the
    // selector reads its list for it at once.
    virtual QString searchText() const { return {}; }

    // True when nothing may be added (an approved document); Apply then stops and the selector
    // stays open.
    virtual bool refusesGoods() = 0;
    // The value of the grid's current row that tells whether it already holds an item (Null
    // when it holds none), and the same value of a selected item; compared as text.
    virtual QVariant currentRowValue() const = 0;
    virtual QVariant compareValueOf(const SelectedGoods& item) const { return item.tovarNumber; }
    // The goods item (for a goods selector) or the batch (for a batch selector) of the current
    // row, 0 for none: the selector opens on it.
    virtual int currentItem() const { return std::max(0, currentRowValue().toInt()); }
    // A target that takes one goods item, the selector's current row, whatever is selected
    // (the goods card's linked tare): it takes it here and answers true; the selection is then
    // not written. Any other target answers false.
    virtual bool takeCurrentItem(int tovarNumber)
    {
        (void)tovarNumber;
        return false;
    }
    // Whether the selected item may go in; a refused one is told by the target, and is not
    // written nor counted in the progress.
    virtual bool takesItem(const SelectedGoods& item)
    {
        (void)item;
        return true;
    }
    // A new row becomes the grid's current row.
    virtual void addRow() = 0;
    // Writes the item into the current row and fills the row by the window's own fill.
    virtual void fillRow(const SelectedGoods& item) = 0;
    // While suppressed, committing a row skips the window's after-update step (totals, header).
    virtual void setAfterUpdateSuppressed(bool suppressed) { (void)suppressed; }
    // Writes the current row through the grid; raises when it is refused.
    virtual void commitRow() = 0;
    // The grid is hidden between progress steps, so it is not painted for every row.
    virtual void setGridVisible(bool visible) = 0;
    // Reads the grid's rows (or computed columns) again once the rows are in.
    virtual void refetch() = 0;
    // The user asked for a new goods item of that name instead of choosing one; the window acts
    // on it after the selector has closed.
    virtual void requestNewGoods(const QString& name) { (void)name; }
};

// A window that opens the selector: the target it serves while it is the active child window
// (none while it cannot take goods).
class OpensGoodsSelector {
public:
    virtual ~OpensGoodsSelector() = default;
    virtual GoodsSelectorTarget* goodsSelectorTarget() = 0;
};

// The selector's list when Apply is pressed.
struct SelectorList {
    bool exists = false;        // a list was asked for
    bool open = false;          // its rows are there
    int rowCount = 0;
    QVariant currentTovar;      // tovar_number of the grid's current row
    QList<SelectedGoods> selected;  // in the order they were selected
    QString filterText;         // as typed
    // A list of stock batches (the stock picker): the current row's batch becomes the active
    // one instead of its goods item, and an empty list says so (329) with the picker open.
    bool stockBatches = false;
    QVariant currentBatch;      // reestr_number of the grid's current row
};

enum class ApplyResult { StaysOpen, Closes };

// Hands the selected goods to the target (none: the selector closes without writing). The first
// item goes into the target's current row unless that row holds it already; every other item
// into a new row, in selection order; an item the target refuses is left out and not counted.
// A target of one item takes the current row's instead. Only the last row runs the target's
// after-update step.
// The status bar and progress pane show the progress, every row below 15 selected items and
// about ten times above; the target's grid is hidden between progress steps. An empty list
// offers a new goods item named by the filter (359) or says nothing was chosen (329) and
// closes; a list not read yet (441), an approved target or a current row without goods stop
// Apply with the selector open. ActiveTovarNumber becomes the current row's item. A failure
// raises: rows committed before it stay, the grid is shown again.
ApplyResult ApplyGoods(Context& ctx, const SelectorList& list, GoodsSelectorTarget* target);

// Cancel: no item is active any more and the typed key is cleared.
void CancelSelector(Context& ctx, GoodsSelectorTarget* target);

// New Goods Item: the target is asked for a new goods item named by the trimmed filter text,
// then the selector is cancelled.
void RequestNewGoods(Context& ctx, GoodsSelectorTarget* target, const QString& filterText);

// Where a word is translated: the form and the field.
struct WordPlace {
    QString form;
    QString field;
};

// The status text of a list being read or written: the "Records Affected:" and "All Records:"
// words, each translated at its place, each count after a blank ("Records Affected: 5 All
// Records: 9").
QString recordsProgressText(Context& ctx, int done, int all, const WordPlace& affected, const WordPlace& total);

} // namespace orv
