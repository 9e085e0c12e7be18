#pragma once
#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "catalog/selector_apply.h"
#include "db/recordset.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/waybill_lines.h"

namespace orv {

class DataGrid;
class GridColumn;
class GridNavigator;

// What both waybill lines panes share: the line grid over the document's lines with its layout,
// the requery that keeps the cursor, the computed columns read from the line set, the footers
// in the program's number format, heading sort of an approved document, Delete and Ctrl+Delete,
// the row change's working state, pasted goods and the grid copy. A pane names its columns and
// brings its own line set, line fill, cell rules and totals.
class LinesPane : public WaybillLinesView, public GoodsSelectorTarget {
    Q_OBJECT
public:
    ~LinesPane() override;

    void requery() override;
    void release() override;
    int currentGoods() const override;
    int currentBatch() const override;
    void refetchColumns() override;
    // The totals through the pane's writeTotals, then the footers; the window is told.
    void readTotals() override;
    // After a saved line of a document being edited: the header's sums through the pane's
    // writeHeaderSums, the header saved, the totals shown and the computed columns refetched.
    // An approved document is shown afresh instead.
    void afterUpdate() override;
    // The pane's picker opens, unless the document is approved.
    void selectGoods() override;
    void setApproved(bool approved) override;
    void commitPendingEdit() override;
    void setAfterUpdateSuspended(bool suspended) override { m_suspended = suspended; }
    bool afterUpdateSuspended() const override { return m_suspended; }
    QWidget* lineGrid() override;

    void deleteSelected() override;
    void addPastedLine(const PastedLine& line) override;
    std::optional<QString> clipboardCopyText() override;

    // GoodsSelectorTarget: the lines grid of the pane's window. The key that started an edit of
    // the goods-name cell waits in the pane's picker; a pane names what its current line holds
    // and fills a line by its own fill.
    int newTovarKey() const override;
    void clearNewTovarKey() override;
    bool refusesGoods() override { return documentApproved(); }
    void addRow() override;
    void setAfterUpdateSuppressed(bool suppressed) override { m_suspended = suppressed; }
    void commitRow() override;
    void setGridVisible(bool visible) override;
    void refetch() override { refetchColumns(); }
    void requestNewGoods(const QString& name) override;

    DataGrid& grid() const { return *m_grid; }
    GridNavigator& navigator() const { return *m_navigator; }
    Recordset* lines() const { return m_lines.get(); }
    // Writes the footers: over the selected lines when more than one is selected, else the
    // document's totals.
    void footerCalc();

protected:
    // What a pane is made of: its window's name, its columns in their order, the fields its
    // computed columns read (in the order the pane's computedValue asks for them) and the
    // computed columns refetched after a line changed.
    struct Layout {
        QString windowName;
        std::span<const LineColumnDef> columns;
        std::span<const char* const> sourceFields;
        std::span<const int> refetched;
        int codeColumn = 0;
        int goodsNameColumn = 0;
    };
    LinesPane(WaybillFrame& frame, const Layout& layout, QWidget* parent);

    // The document's lines as the pane shows them; raises when they cannot be read.
    virtual RecordsetPtr openLines() = 0;
    // The line set was read again and bound to the grid.
    virtual void linesOpened() {}
    virtual QVariant computedValue(int row, int column) const = 0;
    // A line the pane's own fill completes; false when nothing was filled (the line is dropped).
    virtual bool fillPastedLine(const PastedLine& line) = 0;
    // Deletes the lines (all or none) and shows what is stored after it, the document's totals
    // too, whether the delete went through or not.
    virtual void removeLines(const QList<int>& listNumbers);
    // The pane's part of the footers.
    virtual void writeFooters() = 0;
    // The pane's totals in the header grid's bottom line (readTotals).
    virtual void writeTotals() {}
    // The header's sums of the lines as stored (afterUpdate, before the header is saved), and
    // what follows the totals shown there.
    virtual void writeHeaderSums() {}
    virtual void lineTotalsShown() {}
    // The columns a line without goods may be typed into: the code and the goods name.
    virtual bool typedWithoutGoods(int column) const;
    // The current cell changed: where the pane puts the cursor before the working state is read
    // from the line.
    virtual void placeCursor() {}
    // The current line changed: what the pane does beyond the shared working state.
    virtual void currentLineChanged() {}
    virtual void beforeColEdit(int column, int key, bool& cancel) = 0;
    virtual void beforeColUpdate(int column, bool& cancel) = 0;
    virtual void afterColUpdate(int column) = 0;

    // The value of a computed column's source field of the row (Null when the set has none).
    QVariant sourceValue(int row, size_t field) const;
    // Every line of the document whatever the filter bar shows, sharing the pane's rows: what
    // the routines over the whole document work on.
    RecordsetPtr allLines() const;
    // Whether the document is approved, read from the database now.
    bool documentApproved() const;
    // The start of a cell edit every pane shares. An approved document (asked of the database
    // by `approved`, documentApproved() when none is given: another workstation may have
    // approved it meanwhile) refuses the edit and is shown afresh; when that cannot be told the
    // line stays as it is (the failure is reported once). The goods name column opens the
    // goods picker, under `pickerProcedure`, instead of an editor. A line without goods is
    // typed into only by its code or its goods name.
    void startCellEdit(int column, int key, const QString& pickerProcedure, bool& cancel, const std::function<bool()>& approved = {});
    // The start of a typed cell's update every pane shares: an approved document (`approved`,
    // documentApproved() when none is given) refuses the value with a message; otherwise
    // `check` runs the pane's own checks, which may cancel it. A failure cancels the value
    // (reported once).
    void beforeCellUpdate(bool& cancel, const std::function<void()>& check, const std::function<bool()>& approved = {});
    // Whether the header as loaded is approved.
    bool headerApproved() const;
    bool looseUnitsShown() const;
    // The field of the grid's current record row; Null on the add-new row or without rows.
    QVariant currentField(const QString& field) const;
    QString word(const QString& baseWord) const;
    // Footers: money in the program's number format (its negative section too), a plain number,
    // or a percentage.
    enum class FooterFormat { Money, Plain, Percent };
    void setFooter(int column, std::optional<double> value, FooterFormat format = FooterFormat::Money);
    void setFooterOf(const char* field, std::optional<double> value, FooterFormat format = FooterFormat::Money);
    void setFooterCaption(const QString& captionWord);
    // "Selected:" over a selection of lines, "Total:" over the document.
    void setTotalsCaption(bool selection);
    // The fields of one line of the grid, by name.
    using LineFields = std::function<QVariant(const char* field)>;
    // Over a selection of more than one line, `each` reads every selected line in the order
    // they were selected; false (nothing read) for one line or none, whose footers show the
    // document's totals.
    bool readSelectedLines(const std::function<void(const LineFields&)>& each) const;
    QString money(double value) const;
    // A line made from a typed code is saved at once; the cursor stays in the code column,
    // which shows the code the line was found by.
    void saveLineMadeByCode();
    // After a saved line: the totals at once, the lines read again once control returns to the
    // event loop (so the saved line shows its goods as stored).
    void rowSaved();
    // Moves to the new line at the bottom and starts a record there; false when the grid takes
    // no new line (an approved document).
    bool startNewLine();
    // Starts the edit of the current line, or of a new one; raises when neither can be.
    void beginSelectorLine();
    // The keys a picker's line is given: the document and the goods item (Plain), the code
    // -1 of a line entered by its goods too (Goods), and the batch without an incoming line
    // (Batch).
    enum class SelectorKeys { Plain, Goods, Batch };
    // The picker's line: started (beginSelectorLine), its keys set from `item`, then filled by
    // `fill`; a fill that raises drops the line.
    void fillSelectorLine(SelectorKeys keys, const SelectedGoods& item, const std::function<void()>& fill);
    // Whether the current line holds goods, the line being edited (a new one too) included.
    bool lineHasGoods() const;
    // A tool over the selected lines (the current line, selected, when none is): after
    // `started`, `rewriteLine` writes each line in edit, the totals follow once at the end and
    // the lines read again stay selected. A line refused ends the walk, the lines before it
    // keep what was written. No event runs between the lines.
    void rewriteSelectedLines(const std::function<void()>& started, const std::function<bool()>& rewriteLine);

    WaybillFrame& m_frame;
    DataGrid* m_grid;
    RecordsetPtr m_lines;
    bool m_approved = false;
    bool m_suspended = false;

private:
    QString footerText(double value, FooterFormat format) const;
    void rowColChange();
    void headClick(int column);
    void filterChange();
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void mouseDown(Qt::MouseButton button, const QPoint& position);
    void deleteSelectedLines();
    int footerSelection() const;

    Layout m_layout;
    // The bar under the lines, the find box and the selector column the user selects rows by.
    GridNavigator* m_navigator;
    // The navigator's clone of the lines, read again with them.
    RecordsetPtr m_linesClone;
    std::vector<int> m_sourceFields;
    // The number of selected lines the footers were written for (0: the document's totals).
    int m_footerSelection = 0;
    bool m_requeryPending = false;
    // The text of the cell being typed into as last accepted.
    QString m_typedText;
};

} // namespace orv
