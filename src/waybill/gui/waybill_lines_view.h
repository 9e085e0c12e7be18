#pragma once
#include <QColor>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "documents/clipboard/clipboard_paste.h"

class QMenu;

namespace orv {

class Context;
class GoodsPicker;
struct DocBottomLine;

// What a waybill window offers the lines pane it holds: the open document's header record, its
// totals and the header grid. Reads and writes go to the window's working copy of the header;
// saveHeader() writes it (raising when the database refuses).
class WaybillFrame {
public:
    virtual ~WaybillFrame() = default;

    virtual Context& context() = 0;
    // "nakl_prihod" or "nakl_rashod": the form name captions are translated under.
    virtual QString windowName() const = 0;
    // The open document (nakl_number); 0 while the window shows none.
    virtual int documentNumber() const = 0;
    virtual bool hasDocument() const = 0;

    // A field of the header record (Null for a Null field); raises for a field it has not.
    virtual QVariant headerValue(const QString& field) const = 0;
    virtual void setHeaderValue(const QString& field, const QVariant& value) = 0;
    // Writes the header record's pending changes; nothing when there are none.
    virtual void saveHeader() = 0;

    // The totals read at the last refresh; rereads them when asked.
    virtual const DocBottomLine& bottomLine() const = 0;
    virtual void rereadBottomLine() = 0;

    // The incoming window's landed-cost factor and markup (a fraction); 0 in the outgoing one.
    virtual double landedCostFactor() const = 0;
    virtual void setLandedCostFactor(double factor) = 0;
    virtual double markup() const = 0;

    // Sets the shown value of a header grid row found by its caption word (translated under the
    // window's name and "PG"); raises when the grid has no such row.
    virtual void setItemValueByCaption(const QString& captionWord, const QVariant& value) = 0;
    // The same for a row found by its key in the family's item table.
    virtual void setItemValue(int key, const QVariant& value) = 0;
    // The colour of that row's value (an invalid colour gives the grid's own).
    virtual void setItemValueColor(int key, const QColor& color) { (void)key, (void)color; }

    // Rereads the whole document (header, totals, lines, header grid); false when the document
    // has no header row any more.
    virtual bool refresh() = 0;

    // Shows the line grid's context menu (the "NaklTovarContext" bar of the main window's
    // command bars) at the screen position and answers it, open; a window without command bars
    // shows none (null).
    virtual QMenu* showLinesContextMenu(const QPoint& globalPos)
    {
        (void)globalPos;
        return nullptr;
    }
};

// The lines pane of a waybill window: the line grid with its navigator, editors and footers.
// The window makes it through a maker, lays it out left of the header pane and calls it at the
// points below; everything else about the lines is the pane's own. Operations that touch the
// database raise; the window reports at the boundary where the user's action entered.
class WaybillLinesView : public QWidget {
    Q_OBJECT
public:
    explicit WaybillLinesView(QWidget* parent = nullptr) : QWidget(parent) {}
    ~WaybillLinesView() override = default;

    // Reopens the lines of the frame's document and binds them to the grid, keeping the row
    // position; ends with refetchColumns().
    virtual void requery() = 0;
    // Lets the lines go (the window hides without a document).
    virtual void release() = 0;
    // Recomputes the grid's computed columns of the rows shown.
    virtual void refetchColumns() = 0;
    // The document's approval at the last refresh: an approved document's lines cannot be
    // added, changed or deleted, and only then does a heading click sort them.
    virtual void setApproved(bool approved) = 0;
    // Writes the document totals into the header grid's bottom line and the grid footers.
    virtual void readTotals() = 0;
    // Writes the row being edited into the lines (raising when it is refused).
    virtual void commitPendingEdit() = 0;
    // Recomputes the document totals into the header after a change outside the grid (the
    // header's overheads), saves the header and shows the totals.
    virtual void afterUpdate() = 0;
    // The header's exchange rate changed: the lines' second-currency values follow it.
    virtual void rateChanged() = 0;
    // While suspended, line changes do not recompute the totals (bulk updates); a window that
    // loads a document resumes them.
    virtual void setAfterUpdateSuspended(bool suspended) = 0;
    virtual bool afterUpdateSuspended() const = 0;

    // Commands the window passes on: pick goods into the lines; the incoming window's markup
    // pricing and the expansion of the current row by its quantity.
    virtual void selectGoods() = 0;
    // The Delete command, as the Delete key: the selected lines go after the question; nothing
    // without a selection or on an approved document.
    virtual void deleteSelected() {}
    virtual void applyMarkup(double markup) { (void)markup; }
    virtual void applyPriceLevel(int priceLevel) { (void)priceLevel; }
    // The order's removal of its lines of quantity 0 (nothing in a waybill).
    virtual void deleteEmptyLines() {}
    virtual void expandRowByQuantity() {}
    // The outgoing window's switch that lists empty batches too.
    virtual bool zeroBalanceShown() const { return false; }
    virtual void setZeroBalanceShown(bool shown) { (void)shown; }
    // The window grew or shrank in height: the pane's drop-down lists grow by that much.
    virtual void growDropDowns(int pixels) { (void)pixels; }

    // The grid the commands act on while the window is active.
    virtual QWidget* lineGrid() = 0;
    // The goods item and batch of the current line, 0 for none (the commands on the current goods
    // item and batch act on them).
    virtual int currentGoods() const { return 0; }
    virtual int currentBatch() const { return 0; }
    // The goods picker the pane opens (none in a pane without goods).
    virtual GoodsPicker* picker() { return nullptr; }

    // Paste and Copy, forwarded by the window. The kind of window the pasted goods are planned
    // for (none: the pane takes no pasted lines); one pasted line added as a new line, filled by
    // the pane's own line fill and written through the grid (a line the fill refuses is
    // dropped), its totals deferred while the line says so; the grid copy of the selected lines
    // while the line grid is the window's active control (none otherwise).
    virtual std::optional<LinePasteWindow> pastedLinesKind() const { return std::nullopt; }
    virtual void addPastedLine(const PastedLine& line) { (void)line; }
    virtual std::optional<QString> clipboardCopyText() { return std::nullopt; }

signals:
    // The totals shown changed (the ribbon's state may follow them).
    void totalsChanged();
};

} // namespace orv
