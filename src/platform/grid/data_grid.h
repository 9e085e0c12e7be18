#pragma once
#include <QList>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "db/recordset.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_types.h"
#include "platform/grid/typed_value.h"

class QLineEdit;

namespace orv {

class FilterBar;
class GridFooter;
class GridHeader;
class GridModel;
class RecordsetModel;

// The data grid of list and document windows: a table over a recordset (through its
// RecordsetModel) with columns defined by data field, heading lines, alternating rows, row and
// column dividers, empty rows below the last record, heading and footer pictures, a sort
// marker, column footers, a filter bar, an add-new row, row and cell style callbacks and the
// selected rows as bookmarks in the order they were selected.
//
// Edits follow the order the windows rely on: leaving a changed cell raises beforeColUpdate
// (which may refuse the value) and afterColUpdate and keeps the value in the row; leaving the
// row raises beforeUpdate and writes the row (afterUpdate after a good write). A write the
// database refuses goes to the error handler and the row shows its stored values again.
// An editor grid (floating editor) edits cell by cell; a list grid marks the whole row.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    using Bookmark = Recordset::Bookmark;
    using RowStyleCallback = std::function<void(int row, CellStyle& style)>;
    using CellStyleCallback = std::function<void(int row, int column, CellStyle& style)>;
    using ErrorHandler = std::function<void(const std::exception&)>;
    // The value of a column without a data field at a record row.
    using UnboundFetch = std::function<QVariant(int row, int column)>;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;
    using QTableView::edit;

    // The recordset the grid shows (not owned; the window keeps it). A grid without columns
    // takes one per field of the first recordset it gets. A pending row change is written
    // before other rows are shown; none unbinds, and then the pending change is dropped and no
    // row change is told.
    void setDataSource(Recordset* recordset);
    Recordset* dataSource() const;
    RecordsetModel* recordsetModel() const { return m_source; }

    // The columns.
    int columnCount() const { return int(m_columns.size()); }
    GridColumn* column(int index) const;
    // The first column bound to the field (letter case ignored); none when absent.
    GridColumn* columnByField(const QString& field) const;
    // Adds a column bound to the field (empty for an unbound column) at the index (the end
    // when -1).
    GridColumn* addColumn(const QString& dataField, const QString& caption = {}, int at = -1);
    void removeColumn(int index);
    void clearColumns();
    // The column of a heading or cell index of the view.
    int indexOf(const GridColumn* column) const;

    // Kind and behaviour.
    MarqueeStyle marqueeStyle() const { return m_marquee; }
    void setMarqueeStyle(MarqueeStyle style);
    bool isEditorGrid() const { return m_marquee == MarqueeStyle::FloatingEditor; }
    MultiSelect multiSelect() const { return m_multiSelect; }
    void setMultiSelect(MultiSelect mode);
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool on);
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool on);
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool on) { m_allowDelete = on; }
    EnterDirection directionAfterEnter() const { return m_enterDirection; }
    void setDirectionAfterEnter(EnterDirection direction) { m_enterDirection = direction; }
    // Tab moves between columns (else to the next control).
    bool tabMovesBetweenColumns() const { return m_tabAcrossColumns; }
    void setTabMovesBetweenColumns(bool on);

    // Look.
    double headLines() const { return m_headLines; }
    void setHeadLines(double lines);
    QFont headingFont() const { return m_headingFont; }
    void setHeadingFont(const QFont& font);
    QFont footerFont() const { return m_footerFont; }
    void setFooterFont(const QFont& font);
    // Selected rows and the edited cell.
    QFont selectedFont() const { return m_selectedFont; }
    void setSelectedFont(const QFont& font);
    bool alternatingRowStyle() const { return m_alternating; }
    void setAlternatingRowStyle(bool on);
    QColor evenRowColor() const { return m_evenRowColor; }
    void setEvenRowColor(const QColor& color);
    DividerStyle rowDividerStyle() const { return m_rowDivider; }
    void setRowDividerStyle(DividerStyle style);
    QColor rowDividerColor() const { return m_rowDividerColor; }
    void setRowDividerColor(const QColor& color);
    bool emptyRows() const { return m_emptyRows; }
    void setEmptyRows(bool on);
    QPixmap headingBackground() const { return m_headingBackground; }
    void setHeadingBackground(const QPixmap& picture);
    QPixmap footerBackground() const { return m_footerBackground; }
    void setFooterBackground(const QPixmap& picture);
    bool columnFooters() const { return m_columnFooters; }
    void setColumnFooters(bool on);
    // The colour beyond the last column and row.
    QColor deadAreaColor() const { return m_deadAreaColor; }
    void setDeadAreaColor(const QColor& color);
    // The colour of the marks of expandable rows (kept for child grids).
    QColor expandColor() const { return m_expandColor; }
    void setExpandColor(const QColor& color) { m_expandColor = color; }
    // Row height in pixels; 0 sizes the rows from the cell font.
    int rowHeight() const;
    void setRowHeight(int pixels);
    int fontRowHeight() const;

    // Style callbacks: the row's (when fetchRowStyle is on), then the cell's for columns with
    // fetchStyle on.
    bool fetchRowStyle() const { return m_fetchRowStyle; }
    void setFetchRowStyle(bool on);
    void setRowStyleCallback(RowStyleCallback callback);
    void setCellStyleCallback(CellStyleCallback callback);
    // The look of a cell after the callbacks (what is painted).
    CellStyle cellStyle(int row, int column) const;

    // Rows and position. Rows are the view's rows (the add-new row is the last when allowed).
    int recordRowCount() const;
    bool isAddNewRow(int row) const;
    std::optional<Bookmark> rowBookmark(int row) const;
    int rowOfBookmark(Bookmark bookmark) const;
    // The current row's bookmark; none on the add-new row or without rows.
    std::optional<Bookmark> bookmark() const;
    void setBookmark(Bookmark bookmark);
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int column);
    // Row and column in one move: the handlers hear of the new cell once, not of the row first.
    void setRowCol(int row, int column);
    // The first visible row's bookmark and the leftmost visible column.
    std::optional<Bookmark> firstRow() const;
    void setFirstRow(Bookmark bookmark);
    int leftCol() const;
    void setLeftCol(int column);
    int rowContaining(int y) const;
    int colContaining(int x) const;
    // Makes the recordset's current row the grid's (after the recordset was moved).
    void followRecordset();
    void moveFirst();
    void moveLast();

    // Values.
    QVariant cellValue(int row, int column) const;
    QString cellText(int row, int column) const;
    QVariant fieldValue(int row, const QString& field) const;
    // The current cell's text; the editor's while a cell is edited.
    QString text() const;
    void setText(const QString& text);
    bool editActive() const;
    void setEditActive(bool on);
    // Closes the cell's editor without taking its text.
    void cancelEdit();
    // The "..." button the current cell of a column with an editor button shows while no
    // editor is open and the cell takes typing (viewport coordinates); a click on it raises
    // editorButtonClicked as the editor's own button does. Empty for every other cell.
    QRect cellButtonRect(const QModelIndex& index) const;

    // Columns without a data field take their values from the fetch, asked once per cell and
    // kept until the column is refetched (or the rows change); a fetch that raises shows nothing.
    void setUnboundFetch(UnboundFetch fetch);
    // Asks the fetch again for the column's cells.
    void refetchColumn(int column);
    // What a text typed into a cell of the column stands for, or why it is refused (by the
    // declared kind of the column the field is written to, within the grid column's lowest).
    TypedValue typedValue(int column, const QString& text) const;
    // While beforeColUpdate of a typed-input column runs: the value typed.
    QVariant typedValue() const { return m_typedValue; }
    // A handler that placed the cursor itself while a cell was committed keeps it there: the Enter
    // that closed the cell does not move on.
    void keepCursorAfterEnter() { m_keepCursor = true; }
    // Puts the current row into editing (a new record on the add-new row), so that a handler may
    // write its fields; false when there is no row or the pending change could not be written.
    bool beginRowEdit();

    // Selected rows, in the order they were selected.
    QList<Bookmark> selBookmarks() const { return m_selBookmarks; }
    void addSelBookmark(Bookmark bookmark);
    void removeSelBookmark(Bookmark bookmark);
    void clearSelBookmarks();
    bool isSelected(int row) const;

    // The filter bar: a text box under each heading.
    bool filterBar() const;
    void setFilterBar(bool on);
    QString filterText(int column) const;
    void setFilterText(int column, const QString& text);
    // Typing goes into the filter bar.
    bool filterActive() const;
    void setFilterActive(bool on);

    // Writes the current row's pending change (what leaving the row does); false when it was
    // refused (reported through the error handler, the row shows its stored values again).
    bool commitRow();
    // Drops the pending change of the current row.
    void cancelRow();
    bool rowChanged() const;
    // Deletes the current row (when deletes are allowed); false when refused.
    bool deleteRow();

    // Who hears of a failed write; the program reports it under the window's name.
    void setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }

    // What the view paints for the empty rows and footers (for the tests' eyes and the painter).
    GridHeader* gridHeader() const { return m_header; }
    FilterBar* filterBarWidget() const { return m_filterBar; }
    GridFooter* footerWidget() const { return m_footer; }

signals:
    void headClick(int column);
    void rowColChange(int lastRow, int lastCol);
    void scrolled();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void selChange();
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void filterChange();
    // A cell's editor opened: a new edit begins (what was typed into another cell is behind).
    void editStarted(int column);
    // The current cell's editor text changed (every keystroke).
    void change();
    void beforeColUpdate(int column, const QVariant& oldValue, bool& cancel);
    void afterColUpdate(int column);
    void beforeUpdate(bool& cancel);
    void afterUpdate();
    // A cell is about to enter editing: the column, the character code of the key that starts
    // the edit (0 when none) and a flag that keeps the cell out of editing.
    void beforeColEdit(int column, int key, bool& cancel);
    // The "..." button of the column's cell editor was clicked.
    void editorButtonClicked(int column);
    // The columns were added, removed or re-bound.
    void columnsChanged();
    // The grid took its columns from a new data source's fields, captioned with their names.
    void columnsTakenFromData();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A key typed into a grid whose cells are edited belongs to a cell: when the cell opened no
    // editor (a handler answered it otherwise, or the cell is locked) it does not move the
    // cursor to a row starting with that letter.
    void keyboardSearch(const QString& search) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // The kind of the column's cells: its field's, its range narrowed by the column's lowest.
    CellKind cellKindAt(int column) const;
    friend class GridColumn;
    friend class GridModel;
    friend class GridDelegate;

    void detach();
    bool windowGoing() const;
    // F4 or Alt+Down on the current cell while no editor is open: what the keys do in its editor.
    bool openCellAid(const QKeyEvent& key);
    // The current row's unwritten change, put back without reading the row again.
    void dropPendingRow();
    void applySelectionMode();
    void applyEditTriggers();
    void takeColumnsFrom(Recordset* recordset);
    void columnChanged(int column);
    void columnHeadingChanged(int column);
    void footersChanged();
    void placeBars();
    void reportError(const std::exception& e);
    // The cell write of the model: raises beforeColUpdate/afterColUpdate around it.
    bool writeCell(int row, int column, const QVariant& value);
    bool writeTypedInput(int row, int column, const QVariant& value);
    // Puts the record row (or a new record on the add-new row) into editing.
    void prepareRowForEdit(int row);
    QVariant unboundValue(int row, int column) const;
    void editorOpened(QLineEdit* editor, const QModelIndex& index);
    // Opens the refused cell's editor again with its text and tells the user why.
    void keepRefusedCell();
    void syncSelectionFromBookmarks();
    void moveAfterEnter();
    void moveCurrentTo(const QModelIndex& index);

    RecordsetModel* m_source = nullptr;
    GridModel* m_model = nullptr;
    GridHeader* m_header = nullptr;
    FilterBar* m_filterBar = nullptr;
    GridFooter* m_footer = nullptr;
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    bool m_autoColumns = false;

    MarqueeStyle m_marquee = MarqueeStyle::HighlightRow;
    MultiSelect m_multiSelect = MultiSelect::None;
    bool m_allowUpdate = true;
    bool m_allowAddNew = false;
    bool m_allowDelete = false;
    EnterDirection m_enterDirection = EnterDirection::NextRow;
    bool m_tabAcrossColumns = true;

    double m_headLines = 1;
    QFont m_headingFont;
    QFont m_footerFont;
    QFont m_selectedFont;
    bool m_alternating = false;
    QColor m_evenRowColor;
    DividerStyle m_rowDivider = DividerStyle::LightGrayLine;
    QColor m_rowDividerColor;
    bool m_emptyRows = false;
    QPixmap m_headingBackground;
    QPixmap m_footerBackground;
    bool m_columnFooters = false;
    QColor m_deadAreaColor;
    QColor m_expandColor;
    int m_rowHeight = 0;

    bool m_fetchRowStyle = false;
    RowStyleCallback m_rowStyle;
    CellStyleCallback m_cellStyle;

    QList<Bookmark> m_selBookmarks;
    bool m_syncingSelection = false;
    bool m_committing = false;
    bool m_inGeometry = false;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editIndex;
    // A text the last commit refused, and where: the cell goes back into editing with it.
    struct Refused {
        QPersistentModelIndex index;
        QString text;
        TypedRefusal why = TypedRefusal::None;
    };
    std::optional<Refused> m_refused;
    bool m_typedInputRefused = false;   // the typed-input handler refused the text being committed
    // The editor was opened again on a refused text the user has not changed since.
    bool m_refusalReopened = false;
    bool m_reportingRefusal = false;
    bool m_keepCursor = false;
    ErrorHandler m_onError;
    UnboundFetch m_unboundFetch;
    QVariant m_typedValue;
};

} // namespace orv
