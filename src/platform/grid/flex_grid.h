#pragma once
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include "platform/grid/flex_grid_model.h"

namespace orv {

class FlexFrozenView;

// A grid of cells that hold texts, not records: the sheet views of the spreadsheet import and
// the supplier price comparison. Every cell has its text, background and text colour, marks
// (bold, italic, underline, strike-through), font size, alignment and a picture stretched behind
// it. The first fixed rows and columns are headings: drawn in the button colour, never current,
// never edited, and kept in view while the rest scrolls. Neighbouring cells with equal texts are
// merged in the rows and columns chosen for it (each run of equal, non-empty texts spans one
// cell; columns first, then rows around what they took).
//
// The current cell moves by mouse, keyboard or setCurrentCell; each move is first offered to
// beforeRowColChange, which may refuse it (the cell stays where it was), and then told by
// afterRowColChange. An editable grid edits the current cell in place: with a drop-down of the
// combo list when one is set, else as free text; the finished edit stores the text and raises
// afterEdit, and a pick from the drop-down then raises comboCloseUp. Scrolling raises afterScroll with the first scrolling row and column.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Size. Growing keeps the cells there are; shrinking drops those outside.
    int rows() const { return m_model->rowCount(); }
    int cols() const { return m_model->columnCount(); }
    void setRows(int rows);
    void setCols(int cols);
    // Empties every cell (texts and looks); size, widths and fixed counts stay.
    void clearCells();
    // Inserts an empty row before `row`; the rows from there move down one.
    void insertRow(int row);
    // Puts the texts in, row by row from (row, column), growing the grid to hold them.
    void setTexts(const QList<QStringList>& rows, int row = 0, int column = 0);

    int fixedRows() const { return m_model->fixedRows(); }
    int fixedCols() const { return m_model->fixedColumns(); }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    bool isFixed(int row, int col) const { return m_model->isFixed(row, col); }

    // Cells; a cell outside the grid reads as empty and takes nothing.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    void setRangeBackColor(int row1, int col1, int row2, int col2, const QColor& color);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    bool hasMark(int row, int col, FlexMark mark) const;
    void setMark(int row, int col, FlexMark mark, bool on);
    void setRangeMark(int row1, int col1, int row2, int col2, FlexMark mark, bool on);
    void setCellFontSize(int row, int col, qreal points);
    qreal cellFontSize(int row, int col) const;
    void setRangeAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment);
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    bool hasPicture(int row, int col) const;
    // The colour behind cells without their own: white, and the button colour for headings.
    QColor gridBackColor() const;

    // Widths and heights in pixels.
    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width);
    int rowHeightOf(int row) const { return rowHeight(row); }
    void setRowHeightOf(int row, int height);
    void hideRow(int row, bool hidden);
    // Fits the columns to their widest text (headings included).
    void autoSizeCols(int firstCol, int lastCol);

    // Merging of equal neighbours, in the chosen rows and columns; mergeNow applies it to the
    // texts there are (call it once they are in).
    void setMergeRow(int row, bool on);
    void setMergeCol(int col, bool on);
    // Only the headings' cells merge (the fixed rows and columns), never the cells under them.
    void setMergeFixedOnly(bool on) { m_mergeFixedOnly = on; }
    void mergeNow();
    int spanOfRow(int row, int col) const { return rowSpan(row, col); }
    int spanOfCol(int row, int col) const { return columnSpan(row, col); }

    // The current cell; -1 when there is none.
    int row() const;
    int col() const;
    // Moves the current cell as a click would; false when refused (or not a cell to be current).
    bool setCurrentCell(int row, int col);
    // The first row and column below and right of the headings that is in view.
    int topRow() const;
    int leftCol() const;

    // Editing.
    bool isEditable() const { return m_model->isEditable(); }
    void setEditable(bool on);
    QStringList comboList() const { return m_comboList; }
    void setComboList(const QStringList& items) { m_comboList = items; }
    // A finished edit of a cell, as the editor ends it: stores the text, raises afterEdit.
    void finishEdit(int row, int col, const QString& text);

    FlexGridModel* flexModel() const { return m_model; }

signals:
    void beforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void afterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void afterEdit(int row, int col);
    // The drop-down of the cell's editor has closed on an item picked (after afterEdit).
    void comboCloseUp(int row, int col);
    void afterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyboardSearch(const QString& search) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    bool inGrid(int row, int col) const { return row >= 0 && col >= 0 && row < rows() && col < cols(); }
    bool offerMove(const QModelIndex& to);
    void placeFrozen();
    void syncFrozen();
    void scrolled();
    int fixedHeight() const;
    int fixedWidth() const;

    FlexGridModel* m_model = nullptr;
    FlexFrozenView* m_top = nullptr;
    FlexFrozenView* m_left = nullptr;
    FlexFrozenView* m_corner = nullptr;
    QStringList m_comboList;
    QSet<int> m_mergeRows;
    QSet<int> m_mergeCols;
    bool m_mergeFixedOnly = false;
    int m_lastTop = -1;
    int m_lastLeft = -1;
    bool m_moving = false;
};

} // namespace orv
