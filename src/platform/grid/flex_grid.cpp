/*
 * A table whose first rows and columns stay in view while the rest scrolls. Cell contents live in
 * one model, shared by the grid and three overlay views for the fixed rows, the fixed columns and
 * their corner; sizes, hidden rows, spans and scroll positions belong to each view and are copied
 * from the grid by syncFrozen(), placeFrozen() and mergeNow(). Moves of the current cell by key,
 * mouse or setCurrentCell() pass through offerMove(), where a listener can refuse them, and are
 * reported by currentChanged(). Edits end in finishEdit(), which stores the text and then signals.
 */
#include "platform/grid/flex_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace orv {

namespace {

// Added by autoSizeCols() to the widest text, in pixels, for both sides together.
constexpr int kTextMargin = 8;
constexpr int kCurrentFrame = 2;

// Paints a cell (its colour, its picture, its text) and edits it with the grid's combo list or
// as text.
class FlexDelegate : public QStyledItemDelegate {
public:
    // framesCurrent is true for the grid's own delegate and false for the overlays, so just the
    // grid draws the frame round the current cell.
    FlexDelegate(FlexGrid& grid, bool framesCurrent) : QStyledItemDelegate(&grid), m_grid(grid), m_framesCurrent(framesCurrent) {}

    // Paints in layers: background, picture stretched to the whole cell, then text through the
    // style, then the frame. Later layers cover earlier ones, so the order matters.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QVariant back = index.data(Qt::BackgroundRole);
        painter->fillRect(opt.rect, back.isValid() ? back.value<QColor>() : m_grid.gridBackColor());
        const QVariant picture = index.data(FlexGridModel::PictureRole);
        if (picture.isValid())
            painter->drawPixmap(opt.rect, picture.value<QPixmap>());
        // The background is already painted. Left in place, the brush would let the style fill the
        // cell again, over the picture, and the two state flags would add its own selection and
        // focus marks.
        opt.backgroundBrush = Qt::NoBrush;
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (!index.data(Qt::TextAlignmentRole).isValid())
            opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (m_framesCurrent && index == m_grid.currentIndex()) {
            painter->save();
            QPen pen(opt.palette.color(QPalette::WindowText));
            pen.setWidth(kCurrentFrame);
            painter->setPen(pen);
            // The pen is centred on the outline, so the rectangle is drawn one pixel in to keep
            // the frame inside the cell. For a cell 20 wide the outline starts at 1 and is 18
            // wide; the two strokes cover pixels 0-1 and 18-19.
            painter->drawRect(opt.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }

    // The combo list is read when the editor opens, so a list set later takes effect at the next
    // edit. An empty list means a plain text box.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        if (m_grid.comboList().isEmpty())
            return new QLineEdit(parent);
        auto* combo = new QComboBox(parent);
        combo->addItems(m_grid.comboList());
        // A pick is the end of the edit.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto* self = const_cast<FlexDelegate*>(this);
            // Taken before the commit: commitData leads to finishEdit(), whose afterEdit listeners
            // may move the current cell, and comboCloseUp has to name the cell that was edited.
            const int row = m_grid.row();
            const int col = m_grid.col();
            emit self->commitData(combo);
            emit self->closeEditor(combo);
            emit m_grid.comboCloseUp(row, col);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // MatchFixedString ignores case. A text that is not in the list gives -1, which
            // becomes 0, so the combo then shows its first entry.
            const int at = combo->findText(text, Qt::MatchFixedString);
            combo->setCurrentIndex(std::max(at, 0));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
        }
    }

    // Goes through the grid and not the model it is handed, so that afterEdit follows the stored
    // text.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            m_grid.finishEdit(index.row(), index.column(), combo->currentText());
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_grid.finishEdit(index.row(), index.column(), line->text());
    }

private:
    FlexGrid& m_grid;
    bool m_framesCurrent;
};

} // namespace

// The headings kept in view: a view of the same cells over the grid's edge that shows only the
// fixed rows, the fixed columns or their corner. Clicks on it do nothing; the wheel scrolls the
// grid under it.
class FlexFrozenView : public QTableView {
public:
    // Needs the grid's model to exist already, since it shares it. The scroll modes match the
    // grid's too: both sides count in pixels, so a scroll bar value can be copied from one to the
    // other unchanged.
    FlexFrozenView(FlexGrid& grid) : QTableView(&grid), m_grid(grid)
    {
        // As narrow as the grid's own columns and rows may be, or the heading would not follow.
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        setModel(grid.flexModel());
        setItemDelegate(new FlexDelegate(grid, false));
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setFrameShape(QFrame::NoFrame);
        setGridStyle(grid.gridStyle());
        viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent on to the grid's viewport and then stopped here. The overlay's own scroll bars must
        // not move by themselves, or its cells would no longer line up with the grid.
        if (watched == viewport() && event->type() == QEvent::Wheel) {
            QCoreApplication::sendEvent(m_grid.viewport(), event);
            return true;
        }
        if (watched == viewport() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
                                      event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove))
            return true;
        return QTableView::eventFilter(watched, event);
    }

private:
    FlexGrid& m_grid;
};

// The model is set before the overlays are made, because they read it in their constructor. The
// signal connections come after them, as the handlers use all three, and syncFrozen() runs last to
// bring them to the grid's starting state.
FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent)
{
    m_model = new FlexGridModel(this);
    m_model->setFixedColor(palette().color(QPalette::Button));
    m_model->setBaseFont(font());
    setModel(m_model);
    setItemDelegate(new FlexDelegate(*this, true));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    // CurrentChanged opens the editor as soon as the current cell moves, provided the model lets
    // that cell be edited.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    m_top = new FlexFrozenView(*this);
    m_left = new FlexFrozenView(*this);
    m_corner = new FlexFrozenView(*this);
    // Texts the model reports as edited take the same path as those from the delegate's editors.
    connect(m_model, &FlexGridModel::edited, this, [this](int row, int col, const QString& text) { finishEdit(row, col, text); });
    // Widths set in code and widths dragged by the user both arrive here, so the overlays follow
    // without the callers having to sync them. A resized fixed column also changes the overlays'
    // own width, hence placeFrozen().
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        for (QTableView* v : {static_cast<QTableView*>(m_top), static_cast<QTableView*>(m_left), static_cast<QTableView*>(m_corner)})
            v->setColumnWidth(col, size);
        placeFrozen();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView* v : {static_cast<QTableView*>(m_top), static_cast<QTableView*>(m_left), static_cast<QTableView*>(m_corner)})
            v->setRowHeight(row, size);
        placeFrozen();
    });
    // The top overlay follows sideways scrolling only and the left one up and down only. The
    // corner is tied to neither bar, as it holds nothing but fixed cells.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);
    syncFrozen();
}

FlexGrid::~FlexGrid() = default;

// Rows that are new to the overlays start out shown and at default height there, so each change of
// the row or column count is followed by syncFrozen().
void FlexGrid::setRows(int rows)
{
    m_model->resize(rows, cols());
    syncFrozen();
}

void FlexGrid::setCols(int cols)
{
    m_model->resize(rows(), cols);
    syncFrozen();
}

void FlexGrid::clearCells()
{
    m_model->clearCells();
}

void FlexGrid::insertRow(int row)
{
    m_model->insertRowAt(row);
    syncFrozen();
}

// Writes a block of texts with its top left cell at row, column. The grid grows to hold the block
// but does not shrink: three lines at row 2 need at least 5 rows. Lines may differ in length;
// cells past the end of a shorter line keep their text.
void FlexGrid::setTexts(const QList<QStringList>& texts, int row, int column)
{
    int width = 0;
    for (const QStringList& r : texts)
        width = std::max(width, int(r.size()));
    if (rows() < row + texts.size() || cols() < column + width) {
        m_model->resize(std::max(rows(), row + int(texts.size())), std::max(cols(), column + width));
        syncFrozen();
    }
    for (int r = 0; r < texts.size(); ++r)
        for (int c = 0; c < texts.at(r).size(); ++c)
            m_model->cellRef(row + r, column + c).text = texts.at(r).at(c);
    // One notice for the whole block, with inclusive bounds: three lines from row 2 end at row 4.
    // An empty block has no last cell, so it gives no notice.
    if (!texts.isEmpty() && width > 0)
        m_model->changed(row, column, row + int(texts.size()) - 1, column + width - 1);
}

void FlexGrid::setFixedRows(int rows)
{
    m_model->setFixed(rows, fixedCols());
    syncFrozen();
}

void FlexGrid::setFixedCols(int cols)
{
    m_model->setFixed(fixedRows(), cols);
    syncFrozen();
}

// A cell outside the grid reads as an empty text, and the other readers likewise return an empty
// or zero value, so callers need not check the range.
QString FlexGrid::text(int row, int col) const
{
    return inGrid(row, col) ? m_model->cell(row, col).text : QString();
}

void FlexGrid::setText(int row, int col, const QString& text)
{
    if (!inGrid(row, col))
        return;
    m_model->cellRef(row, col).text = text;
    m_model->changed(row, col, row, col);
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    return inGrid(row, col) ? m_model->cell(row, col).backColor : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    setRangeBackColor(row, col, row, col, color);
}

// The corners may come in either order and may reach past the grid: rows 5 to 2 in a grid of 4
// rows become 2 to 3. A range wholly outside is ignored.
void FlexGrid::setRangeBackColor(int row1, int col1, int row2, int col2, const QColor& color)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows() - 1);
    col2 = std::min(col2, cols() - 1);
    if (row1 > row2 || col1 > col2)
        return;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            m_model->cellRef(r, c).backColor = color;
    m_model->changed(row1, col1, row2, col2);
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    return inGrid(row, col) ? m_model->cell(row, col).foreColor : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    if (!inGrid(row, col))
        return;
    m_model->cellRef(row, col).foreColor = color;
    m_model->changed(row, col, row, col);
}

bool FlexGrid::hasMark(int row, int col, FlexMark mark) const
{
    return inGrid(row, col) && (m_model->cell(row, col).marks & mark);
}

void FlexGrid::setMark(int row, int col, FlexMark mark, bool on)
{
    setRangeMark(row, col, row, col, mark, on);
}

// The range is clipped to the grid but its corners are not put in order: a first row or column
// greater than the last one changes nothing.
void FlexGrid::setRangeMark(int row1, int col1, int row2, int col2, FlexMark mark, bool on)
{
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows() - 1);
    col2 = std::min(col2, cols() - 1);
    if (row1 > row2 || col1 > col2)
        return;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            unsigned& marks = m_model->cellRef(r, c).marks;
            // Marks are bits of one number, so setting one leaves the others: 5 with mark 2 on
            // gives 7, and 7 with mark 4 off gives 3.
            marks = on ? (marks | mark) : (marks & ~unsigned(mark));
        }
    m_model->changed(row1, col1, row2, col2);
}

void FlexGrid::setCellFontSize(int row, int col, qreal points)
{
    if (!inGrid(row, col))
        return;
    m_model->cellRef(row, col).fontSize = points;
    m_model->changed(row, col, row, col);
}

qreal FlexGrid::cellFontSize(int row, int col) const
{
    return inGrid(row, col) ? m_model->cell(row, col).fontSize : 0;
}

// Clips like setRangeMark(), so the first corner must be the top left one.
void FlexGrid::setRangeAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment)
{
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows() - 1);
    col2 = std::min(col2, cols() - 1);
    if (row1 > row2 || col1 > col2)
        return;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            m_model->cellRef(r, c).alignment = alignment;
    m_model->changed(row1, col1, row2, col2);
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const
{
    return inGrid(row, col) ? m_model->cell(row, col).alignment : Qt::Alignment();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture)
{
    if (!inGrid(row, col))
        return;
    m_model->cellRef(row, col).picture = picture;
    m_model->changed(row, col, row, col);
}

bool FlexGrid::hasPicture(int row, int col) const
{
    return inGrid(row, col) && !m_model->cell(row, col).picture.isNull();
}

// The colour under cells for which the model gives no background. It is read from the palette at
// each paint, so a palette change shows without touching the cells.
QColor FlexGrid::gridBackColor() const
{
    return palette().color(QPalette::Base);
}

// A width of zero or less becomes 1, so the column stays on screen. The sectionResized handler
// passes the width on to the overlays.
void FlexGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col < cols())
        setColumnWidth(col, std::max(1, width));
}

void FlexGrid::setRowHeightOf(int row, int height)
{
    if (row >= 0 && row < rows())
        setRowHeight(row, std::max(1, height));
}

// Hidden rows are held by each view for itself, so syncFrozen() has to copy the state to the
// overlays.
void FlexGrid::hideRow(int row, bool hidden)
{
    if (row < 0 || row >= rows())
        return;
    setRowHidden(row, hidden);
    syncFrozen();
}

// Bounds are inclusive and clipped to the grid. Hidden rows are measured as well. A widest text of
// 52 pixels gives a width of 60; a column without texts shrinks to the margin alone, 8.
void FlexGrid::autoSizeCols(int firstCol, int lastCol)
{
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, cols() - 1);
    for (int c = firstCol; c <= lastCol; ++c) {
        int widest = 0;
        for (int r = 0; r < rows(); ++r) {
            const QString& t = m_model->cell(r, c).text;
            if (t.isEmpty())
                continue;
            // Each cell is measured in the font it is drawn with, since a cell can have its own
            // size; the grid's font stands in when the model names none.
            const QVariant f = m_model->data(m_model->index(r, c), Qt::FontRole);
            const QFontMetrics metrics(f.isValid() ? f.value<QFont>() : font());
            widest = std::max(widest, metrics.horizontalAdvance(t));
        }
        setColWidth(c, widest + kTextMargin);
    }
}

// Just records the wish; the cells on screen change at the next mergeNow(). The number need not be
// in range yet, as mergeNow() skips rows and columns the grid does not have.
void FlexGrid::setMergeRow(int row, bool on)
{
    if (on)
        m_mergeRows.insert(row);
    else
        m_mergeRows.remove(row);
}

void FlexGrid::setMergeCol(int col, bool on)
{
    if (on)
        m_mergeCols.insert(col);
    else
        m_mergeCols.remove(col);
}

// Joins neighbouring cells with the same non-empty text, down the marked columns and then along
// the marked rows. Spans are rebuilt from nothing and do not follow the cells, so this has to be
// called again after texts, the grid's size or the fixed counts change.
void FlexGrid::mergeNow()
{
    const QList<QTableView*> views{this, m_top, m_left, m_corner};
    for (QTableView* v : views)
        v->clearSpans();
    const auto span = [&](int row, int col, int rowCount, int colCount) {
        for (QTableView* v : views)
            v->setSpan(row, col, rowCount, colCount);
    };
    // Cells already joined down a column, stored row by row: in a grid of 4 columns, cell (2, 1)
    // is at 2 * 4 + 1 = 9. The row pass leaves them out, because the spans of a table view must
    // not overlap.
    std::vector<bool> taken(size_t(rows()) * size_t(cols()), false);
    // A run may not cross from fixed to scrolling rows: the overlay shows just the fixed part, so
    // such a span would be cut in two.
    const auto sameSide = [this](int a, int b) { return (a < fixedRows()) == (b < fixedRows()); };
    const auto mergeable = [this](int r, int c) { return !m_mergeFixedOnly || isFixed(r, c); };
    for (const int c : m_mergeCols) {
        if (c < 0 || c >= cols())
            continue;
        for (int r = 0; r < rows();) {
            const QString& t = text(r, c);
            int n = 1;
            // With one fixed row and the texts X, X, X, Y, row 0 stays alone, rows 1 and 2 are
            // joined, and the walk goes on at row 3. An empty text ends the run at once with n =
            // 1, so the walk still moves on.
            while (!t.isEmpty() && mergeable(r, c) && r + n < rows() && sameSide(r, r + n) && mergeable(r + n, c) && text(r + n, c) == t)
                ++n;
            if (n > 1) {
                span(r, c, n, 1);
                for (int k = 0; k < n; ++k)
                    taken[size_t(r + k) * size_t(cols()) + size_t(c)] = true;
            }
            r += n;
        }
    }
    const auto sameColumnSide = [this](int a, int b) { return (a < fixedCols()) == (b < fixedCols()); };
    for (const int r : m_mergeRows) {
        if (r < 0 || r >= rows())
            continue;
        const auto isTaken = [&](int c) { return taken[size_t(r) * size_t(cols()) + size_t(c)]; };
        for (int c = 0; c < cols();) {
            if (isTaken(c)) {
                ++c;
                continue;
            }
            const QString& t = text(r, c);
            int n = 1;
            // The same run as in the column pass, turned sideways, with one more stop: a cell that
            // belongs to a column's span.
            while (!t.isEmpty() && mergeable(r, c) && c + n < cols() && !isTaken(c + n) && sameColumnSide(c, c + n) && mergeable(r, c + n)
                   && text(r, c + n) == t)
                ++n;
            if (n > 1)
                span(r, c, 1, n);
            c += n;
        }
    }
}

int FlexGrid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int FlexGrid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// Asks the listeners whether the current cell may move; the old cell is -1, -1 when there is none.
// The answer comes back through the cancel reference, so it is read right after the emit and a
// listener has to be connected directly.
bool FlexGrid::offerMove(const QModelIndex& to)
{
    const QModelIndex from = currentIndex();
    bool cancel = false;
    emit beforeRowColChange(from.isValid() ? from.row() : -1, from.isValid() ? from.column() : -1, to.row(), to.column(), cancel);
    return !cancel;
}

// Returns whether the cell is current afterwards. Fixed cells and cells outside the grid are
// refused without asking the listeners, and a move to the cell that is already current succeeds
// without signals.
bool FlexGrid::setCurrentCell(int row, int col)
{
    if (!inGrid(row, col) || isFixed(row, col))
        return false;
    const QModelIndex to = m_model->index(row, col);
    if (to == currentIndex())
        return true;
    if (!offerMove(to))
        return false;
    selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
    scrollTo(to);
    return true;
}

// The first row below the fixed ones, found by asking what lies at the pixel just under them: two
// fixed rows of 20 pixels mean y = 40. With nothing there rowAt() gives -1, and the first
// scrolling row number is returned.
int FlexGrid::topRow() const
{
    const int r = rowAt(fixedHeight());
    return r < 0 ? fixedRows() : std::max(r, fixedRows());
}

int FlexGrid::leftCol() const
{
    const int c = columnAt(fixedWidth());
    return c < 0 ? fixedCols() : std::max(c, fixedCols());
}

void FlexGrid::setEditable(bool on)
{
    m_model->setEditable(on);
}

// The text is stored before the signal, so an afterEdit listener reads the new value from the
// grid.
void FlexGrid::finishEdit(int row, int col, const QString& text)
{
    if (!inGrid(row, col))
        return;
    setText(row, col, text);
    emit afterEdit(row, col);
}

// Key moves are decided here, before the view acts on them. A target among the fixed cells is
// pushed to the nearest scrolling one: with one fixed column, (5, 0) becomes (5, 1). Returning the
// current index means staying put, which is also the answer to a refused move.
QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (next.isValid() && isFixed(next.row(), next.column()))
        next = m_model->index(std::max(next.row(), fixedRows()), std::max(next.column(), fixedCols()));
    if (!next.isValid() || next == currentIndex())
        return currentIndex();
    return offerMove(next) ? next : currentIndex();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // The press is swallowed for a fixed cell or a refused move, so the base class never sees it
    // and the current cell stays. A press on the current cell itself is not offered again and goes
    // through, as does one outside the cells.
    if (at.isValid() && at != currentIndex() && (isFixed(at.row(), at.column()) || !offerMove(at))) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag does not carry the current cell along: every move is a click or a key.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

// Empty on purpose: the base class would jump to a row matching the typed letters without asking
// through offerMove().
void FlexGrid::keyboardSearch(const QString&) {}

// Nothing is emitted when the current cell is lost, for example when there is no valid cell left.
// A previous cell that did not exist is given as -1, -1.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The listeners first: they may make the new cell editable and give it its list before the
    // editor opens.
    if (current.isValid())
        emit afterRowColChange(previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1, current.row(),
                               current.column());
    QTableView::currentChanged(current, previous);
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || isFixed(index.row(), index.column()))
        return;
    // The base class counts a cell as visible even when it lies under an overlay. With fixed
    // columns 50 wide and the cell's left edge at 30, the bar moves by 30 - 50 = -20, which brings
    // the cell out to 50.
    const QRect r = visualRect(index);
    if (r.left() < fixedWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left() - fixedWidth());
    if (r.top() < fixedHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top() - fixedHeight());
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    scrolled();
}

// Scrolling goes by pixels, so many steps leave the same first row and column; those give no
// signal.
void FlexGrid::scrolled()
{
    const int top = topRow();
    const int left = leftCol();
    if (top == m_lastTop && left == m_lastLeft)
        return;
    const int oldTop = m_lastTop;
    const int oldLeft = m_lastLeft;
    // Stored before the emit, so a listener that scrolls the grid again comes back in here with
    // up-to-date values.
    m_lastTop = top;
    m_lastLeft = left;
    emit afterScroll(oldTop, oldLeft, top, left);
}

// The fixed count may be greater than the number of rows, hence the min. Hidden rows take no
// space, so they do not count.
int FlexGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < std::min(fixedRows(), rows()); ++r)
        if (!isRowHidden(r))
            h += rowHeight(r);
    return h;
}

int FlexGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(fixedCols(), cols()); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

// Brings the overlays in line with the grid: the top one shows the fixed rows, the left one the
// fixed columns, and the corner the cells in both. Needed after changes in size, fixed counts or
// hidden rows.
void FlexGrid::syncFrozen()
{
    for (int r = 0; r < rows(); ++r) {
        const bool hidden = isRowHidden(r);
        m_top->setRowHidden(r, hidden || r >= fixedRows());
        m_corner->setRowHidden(r, hidden || r >= fixedRows());
        m_left->setRowHidden(r, hidden);
        for (QTableView* v : {static_cast<QTableView*>(m_top), static_cast<QTableView*>(m_left), static_cast<QTableView*>(m_corner)})
            v->setRowHeight(r, rowHeight(r));
    }
    for (int c = 0; c < cols(); ++c) {
        m_left->setColumnHidden(c, c >= fixedCols());
        m_corner->setColumnHidden(c, c >= fixedCols());
        for (QTableView* v : {static_cast<QTableView*>(m_top), static_cast<QTableView*>(m_left), static_cast<QTableView*>(m_corner)})
            v->setColumnWidth(c, columnWidth(c));
    }
    m_top->setVisible(fixedRows() > 0 && rows() > 0);
    m_left->setVisible(fixedCols() > 0 && cols() > 0);
    m_corner->setVisible(fixedRows() > 0 && fixedCols() > 0 && rows() > 0 && cols() > 0);
    placeFrozen();
}

// The overlays are children of the grid and not of its viewport, so they start inside the frame,
// and their size is capped to the viewport to keep them off the scroll bars. The corner is raised
// last because it lies over both others.
void FlexGrid::placeFrozen()
{
    const int frame = frameWidth();
    const QRect area = viewport()->geometry();
    m_top->setGeometry(frame, frame, area.width(), std::min(fixedHeight(), area.height()));
    m_left->setGeometry(frame, frame, std::min(fixedWidth(), area.width()), area.height());
    m_corner->setGeometry(frame, frame, std::min(fixedWidth(), area.width()), std::min(fixedHeight(), area.height()));
    m_top->raise();
    m_left->raise();
    m_corner->raise();
    // Copied again here because a scroll bar limits its value to its range, and a new geometry can
    // change that range.
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

} // namespace orv
