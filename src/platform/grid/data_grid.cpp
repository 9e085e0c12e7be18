#include "platform/grid/data_grid.h"

#include "db/recordset_model.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/editor_button.h"
#include "platform/grid/filter_bar.h"
#include "platform/grid/grid_delegate.h"
#include "platform/grid/grid_footer.h"
#include "platform/grid/grid_header.h"
#include "platform/grid/grid_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <utility>

namespace orv {

namespace {
constexpr int kRowPadding = 4;
// Narrow technical columns (the selector of editor grids) keep the width they are given.
constexpr int kMinimumColumnWidth = 4;
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    m_source = new RecordsetModel(this);
    m_model = new GridModel(*this);
    m_header = new GridHeader(*this);
    setHorizontalHeader(m_header);
    m_header->setMinimumSectionSize(kMinimumColumnWidth);
    setModel(m_model);
    m_model->setSource(m_source);
    setItemDelegate(new GridDelegate(*this));
    m_filterBar = new FilterBar(*this);
    m_filterBar->hide();
    m_footer = new GridFooter(*this);
    m_footer->hide();

    m_headingFont = font();
    m_footerFont = font();
    m_selectedFont = font();
    m_evenRowColor = palette().color(QPalette::AlternateBase);
    m_rowDividerColor = palette().color(QPalette::Mid);
    m_deadAreaColor = palette().color(QPalette::Base);

    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontRowHeight());
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    applySelectionMode();
    applyEditTriggers();

    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical >= 0 && logical < columnCount() && column(logical)->buttonHeader())
            emit headClick(logical);
    });
    connect(m_header, &QHeaderView::sectionResized, this, [this] { placeBars(); });
    connect(m_header, &QHeaderView::sectionMoved, this, [this] { placeBars(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeBars(); });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (int r = first; r <= last; ++r)
            if (const auto b = rowBookmark(r))
                m_selBookmarks.removeAll(*b);
    });
}

DataGrid::~DataGrid()
{
    // The parts deleted with the view must not call back into it.
    m_header->disconnect(this);
    horizontalScrollBar()->disconnect(this);
    m_model->disconnect(this);
    m_model->setSource(nullptr);
    m_source->setRecordset(nullptr);
}

// ---- data source and columns ----

void DataGrid::setDataSource(Recordset* recordset)
{
    // What the open cell editor holds is not taken.
    if (m_editor)
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    if (!recordset) {
        detach();
        return;
    }
    commitRow();
    m_selBookmarks.clear();
    if (m_autoColumns || columnCount() == 0)
        takeColumnsFrom(recordset);
    m_source->setRecordset(recordset);
    m_model->rebindFields();
    if (m_model->rowCount() > 0 && columnCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, columnCount() - 1));
}

// A grid let go of its rows (its window closing, or about to show other rows) keeps nothing
// the user has not saved: the row being typed is dropped, not written, and the rows going tell
// nobody of a row change, so that no handler writes to the books on the way out.
void DataGrid::detach()
{
    dropPendingRow();
    const QSignalBlocker quiet(this);
    m_selBookmarks.clear();
    m_source->setRecordset(nullptr);
    m_model->rebindFields();
}

void DataGrid::dropPendingRow()
{
    Recordset* rs = dataSource();
    if (!rs || !rs->isOpen() || rs->editMode() == EditMode::None)
        return;
    try {
        rs->cancelUpdate();
    } catch (const std::exception&) {
        // A row that cannot be put back is not written either.
    }
}

Recordset* DataGrid::dataSource() const
{
    return m_source->recordset();
}

// A grid without columns of its own shows every field, captioned with its name.
void DataGrid::takeColumnsFrom(Recordset* recordset)
{
    if (!recordset || !recordset->isOpen())
        return;
    QStringList fields;
    for (int i = 0; i < recordset->fieldCount(); ++i)
        fields << recordset->fieldName(i);
    QStringList have;
    for (const auto& c : m_columns)
        have << c->dataField();
    if (m_autoColumns && have == fields)
        return;
    clearColumns();
    for (const QString& f : fields)
        addColumn(f, f);
    m_autoColumns = true;
    emit columnsTakenFromData();
}

GridColumn* DataGrid::column(int index) const
{
    return index >= 0 && index < columnCount() ? m_columns[size_t(index)].get() : nullptr;
}

GridColumn* DataGrid::columnByField(const QString& field) const
{
    for (const auto& c : m_columns)
        if (c->dataField().compare(field, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

int DataGrid::indexOf(const GridColumn* column) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (m_columns[size_t(i)].get() == column)
            return i;
    return -1;
}

GridColumn* DataGrid::addColumn(const QString& dataField, const QString& caption, int at)
{
    m_autoColumns = false;
    if (at < 0 || at > columnCount())
        at = columnCount();
    m_model->beginInsertColumn(at);
    m_columns.insert(m_columns.begin() + at, std::make_unique<GridColumn>(*this, dataField, caption.isEmpty() ? dataField : caption));
    m_model->endInsertColumn();
    m_filterBar->syncColumns();
    placeBars();
    emit columnsChanged();
    return column(at);
}

void DataGrid::removeColumn(int index)
{
    if (!column(index))
        return;
    m_model->beginRemoveColumn(index);
    m_columns.erase(m_columns.begin() + index);
    m_model->endRemoveColumn();
    m_filterBar->syncColumns();
    placeBars();
    emit columnsChanged();
}

void DataGrid::clearColumns()
{
    while (columnCount() > 0)
        removeColumn(columnCount() - 1);
    m_autoColumns = false;
}

void DataGrid::columnChanged(int column)
{
    if (column >= 0)
        m_model->columnDataChanged(column);
}

void DataGrid::columnHeadingChanged(int column)
{
    if (column >= 0)
        m_model->headingChanged(column);
    m_header->viewport()->update();
}

void DataGrid::footersChanged()
{
    m_footer->update();
}

// ---- kind and behaviour ----

void DataGrid::setMarqueeStyle(MarqueeStyle style)
{
    m_marquee = style;
    applySelectionMode();
    viewport()->update();
}

void DataGrid::setMultiSelect(MultiSelect mode)
{
    m_multiSelect = mode;
    applySelectionMode();
}

// The user selects rows only as MultiSelect allows, and never in an editor grid's cell editing;
// the program selects rows in any mode.
void DataGrid::applySelectionMode()
{
    setSelectionBehavior(isEditorGrid() ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    if (isEditorGrid() || m_multiSelect == MultiSelect::None)
        setSelectionMode(QAbstractItemView::NoSelection);
    else if (m_multiSelect == MultiSelect::Simple)
        setSelectionMode(QAbstractItemView::MultiSelection);
    else
        setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void DataGrid::applyEditTriggers()
{
    setEditTriggers(m_allowUpdate || m_allowAddNew ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                                         QAbstractItemView::DoubleClicked
                                                   : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setAllowUpdate(bool on)
{
    m_allowUpdate = on;
    applyEditTriggers();
}

void DataGrid::setAllowAddNew(bool on)
{
    m_allowAddNew = on;
    m_model->setAddNewRow(on);
    applyEditTriggers();
}

void DataGrid::setTabMovesBetweenColumns(bool on)
{
    m_tabAcrossColumns = on;
    setTabKeyNavigation(on);
}

// ---- look ----

void DataGrid::setHeadLines(double lines)
{
    m_headLines = std::max(0.0, lines);
    m_header->setVisible(m_headLines > 0);
    m_header->fitLines(m_headLines);
    updateGeometries();
}

void DataGrid::setHeadingFont(const QFont& font)
{
    m_headingFont = font;
    m_header->setFont(font);
    if (columnCount() > 0)
        emit m_model->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    updateGeometries();
}

void DataGrid::setFooterFont(const QFont& font)
{
    m_footerFont = font;
    updateGeometries();
    m_footer->update();
}

void DataGrid::setSelectedFont(const QFont& font)
{
    m_selectedFont = font;
    viewport()->update();
}

void DataGrid::setAlternatingRowStyle(bool on)
{
    m_alternating = on;
    viewport()->update();
}

void DataGrid::setEvenRowColor(const QColor& color)
{
    m_evenRowColor = color;
    viewport()->update();
}

void DataGrid::setRowDividerStyle(DividerStyle style)
{
    m_rowDivider = style;
    viewport()->update();
}

void DataGrid::setRowDividerColor(const QColor& color)
{
    m_rowDividerColor = color;
    viewport()->update();
}

void DataGrid::setEmptyRows(bool on)
{
    m_emptyRows = on;
    viewport()->update();
}

void DataGrid::setHeadingBackground(const QPixmap& picture)
{
    m_headingBackground = picture;
    m_header->viewport()->update();
}

void DataGrid::setFooterBackground(const QPixmap& picture)
{
    m_footerBackground = picture;
    m_footer->update();
}

void DataGrid::setColumnFooters(bool on)
{
    m_columnFooters = on;
    m_footer->setVisible(on);
    updateGeometries();
}

void DataGrid::setDeadAreaColor(const QColor& color)
{
    m_deadAreaColor = color;
    viewport()->update();
}

int DataGrid::fontRowHeight() const
{
    return QFontMetrics(font()).height() + kRowPadding;
}

int DataGrid::rowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void DataGrid::setRowHeight(int pixels)
{
    m_rowHeight = pixels;
    verticalHeader()->setDefaultSectionSize(pixels > 0 ? pixels : fontRowHeight());
}

void DataGrid::setFetchRowStyle(bool on)
{
    m_fetchRowStyle = on;
    viewport()->update();
}

void DataGrid::setRowStyleCallback(RowStyleCallback callback)
{
    m_rowStyle = std::move(callback);
    viewport()->update();
}

void DataGrid::setCellStyleCallback(CellStyleCallback callback)
{
    m_cellStyle = std::move(callback);
    viewport()->update();
}

CellStyle DataGrid::cellStyle(int row, int column) const
{
    CellStyle style;
    style.font = font();
    if (m_alternating && row % 2 == 1)
        style.backColor = m_evenRowColor;
    if (const GridColumn* c = this->column(column); c && c->backColor().isValid())
        style.backColor = c->backColor();
    if (row >= recordRowCount())
        return style;
    if (m_fetchRowStyle && m_rowStyle)
        m_rowStyle(row, style);
    if (const GridColumn* c = this->column(column); c && c->fetchStyle() && m_cellStyle)
        m_cellStyle(row, column, style);
    return style;
}

// ---- rows and position ----

int DataGrid::recordRowCount() const
{
    return m_model->recordRows();
}

bool DataGrid::isAddNewRow(int row) const
{
    return m_model->hasAddNewRow() && row == m_model->recordRows();
}

std::optional<DataGrid::Bookmark> DataGrid::rowBookmark(int row) const
{
    if (row < 0 || row >= recordRowCount())
        return std::nullopt;
    return m_source->bookmarkAt(row);
}

int DataGrid::rowOfBookmark(Bookmark bookmark) const
{
    return m_source->rowOf(bookmark);
}

std::optional<DataGrid::Bookmark> DataGrid::bookmark() const
{
    return rowBookmark(row());
}

void DataGrid::setBookmark(Bookmark bookmark)
{
    const int r = rowOfBookmark(bookmark);
    if (r >= 0)
        setRow(r);
}

int DataGrid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DataGrid::setRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    int c = currentIndex().isValid() ? currentIndex().column() : -1;
    if (c < 0)
        for (int i = 0; i < columnCount() && c < 0; ++i)
            if (!isColumnHidden(horizontalHeader()->logicalIndex(i)) && column(horizontalHeader()->logicalIndex(i))->canFocus())
                c = horizontalHeader()->logicalIndex(i);
    moveCurrentTo(m_model->index(row, std::max(0, c)));
}

// A move by the program leaves the selected rows as they are (the user's own moves select as
// the selection mode says).
void DataGrid::moveCurrentTo(const QModelIndex& index)
{
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

int DataGrid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DataGrid::setCol(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    const int r = std::max(0, row());
    if (r < m_model->rowCount())
        moveCurrentTo(m_model->index(r, column));
}

void DataGrid::setRowCol(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= columnCount())
        return;
    moveCurrentTo(m_model->index(row, column));
}

std::optional<DataGrid::Bookmark> DataGrid::firstRow() const
{
    return rowBookmark(rowAt(0));
}

void DataGrid::setFirstRow(Bookmark bookmark)
{
    const int r = rowOfBookmark(bookmark);
    if (r >= 0)
        verticalScrollBar()->setValue(r);
}

int DataGrid::leftCol() const
{
    return columnAt(0);
}

void DataGrid::setLeftCol(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(column));
}

int DataGrid::rowContaining(int y) const
{
    return rowAt(y);
}

int DataGrid::colContaining(int x) const
{
    return columnAt(x);
}

void DataGrid::followRecordset()
{
    const int r = m_source->currentRow();
    if (r >= 0 && r != row())
        setRow(r);
}

void DataGrid::moveFirst()
{
    if (recordRowCount() > 0)
        setRow(0);
}

void DataGrid::moveLast()
{
    if (recordRowCount() > 0)
        setRow(recordRowCount() - 1);
}

// ---- values ----

QVariant DataGrid::cellValue(int row, int column) const
{
    return m_model->value(row, column);
}

QString DataGrid::cellText(int row, int column) const
{
    return m_model->index(row, column).data(Qt::DisplayRole).toString();
}

QVariant DataGrid::fieldValue(int row, const QString& field) const
{
    Recordset* rs = dataSource();
    if (!rs || !rs->isOpen() || row < 0 || row >= recordRowCount())
        return {};
    const int f = rs->fieldIndex(field);
    if (f < 0)
        return {};
    return m_source->data(m_source->index(row, f), Qt::EditRole);
}

QString DataGrid::text() const
{
    if (m_editor)
        return m_editor->text();
    return currentIndex().isValid() ? currentIndex().data(Qt::DisplayRole).toString() : QString();
}

void DataGrid::setText(const QString& text)
{
    if (!m_editor && currentIndex().isValid())
        edit(currentIndex());
    if (m_editor)
        m_editor->setText(text);
}

bool DataGrid::editActive() const
{
    return !m_editor.isNull();
}

QRect DataGrid::cellButtonRect(const QModelIndex& index) const
{
    const GridColumn* c = index.isValid() ? column(index.column()) : nullptr;
    if (!c || !c->editorButton() || m_editor || !m_allowUpdate || c->locked() || !c->canFocus() || index != currentIndex())
        return {};
    return editorButtonRect(visualRect(index));
}

void DataGrid::setEditActive(bool on)
{
    if (on && !m_editor && currentIndex().isValid()) {
        edit(currentIndex());
    } else if (!on && m_editor) {
        QWidget* editor = m_editor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::cancelEdit()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_refused.reset();
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
    }
}

void DataGrid::editorOpened(QLineEdit* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editIndex = index;
    emit editStarted(index.column());
    connect(editor, &QLineEdit::textEdited, this, [this] { emit change(); });
}

// ---- selected rows ----

bool DataGrid::isSelected(int row) const
{
    const auto b = rowBookmark(row);
    return b && m_selBookmarks.contains(*b);
}

void DataGrid::addSelBookmark(Bookmark bookmark)
{
    if (!m_selBookmarks.contains(bookmark))
        m_selBookmarks.push_back(bookmark);
    syncSelectionFromBookmarks();
}

void DataGrid::removeSelBookmark(Bookmark bookmark)
{
    m_selBookmarks.removeAll(bookmark);
    syncSelectionFromBookmarks();
}

void DataGrid::clearSelBookmarks()
{
    m_selBookmarks.clear();
    syncSelectionFromBookmarks();
}

void DataGrid::syncSelectionFromBookmarks()
{
    m_syncingSelection = true;
    QItemSelection selection;
    for (const Bookmark b : m_selBookmarks) {
        const int r = rowOfBookmark(b);
        if (r >= 0)
            selection.select(m_model->index(r, 0), m_model->index(r, std::max(0, columnCount() - 1)));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncingSelection = false;
    viewport()->update();
}

void DataGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_syncingSelection)
        return;
    QSet<int> gone;
    for (const QModelIndex& i : deselected.indexes())
        gone.insert(i.row());
    for (const int r : gone)
        if (!selectionModel()->isRowSelected(r, QModelIndex()))
            if (const auto b = rowBookmark(r))
                m_selBookmarks.removeAll(*b);
    QList<int> added;
    for (const QModelIndex& i : selected.indexes())
        if (!added.contains(i.row()))
            added.push_back(i.row());
    std::sort(added.begin(), added.end());
    for (const int r : added)
        if (const auto b = rowBookmark(r); b && !m_selBookmarks.contains(*b))
            m_selBookmarks.push_back(*b);
    viewport()->update();
    emit selChange();
}

// ---- filter bar ----

bool DataGrid::filterBar() const
{
    return !m_filterBar->isHidden();
}

void DataGrid::setFilterBar(bool on)
{
    m_filterBar->syncColumns();
    m_filterBar->setVisible(on);
    updateGeometries();
}

QString DataGrid::filterText(int column) const
{
    return m_filterBar->text(column);
}

void DataGrid::setFilterText(int column, const QString& text)
{
    m_filterBar->setText(column, text);
}

bool DataGrid::filterActive() const
{
    return filterBar() && m_filterBar->hasFocusInside();
}

void DataGrid::setFilterActive(bool on)
{
    if (on && filterBar()) {
        if (QLineEdit* box = m_filterBar->box(std::max(0, col())))
            box->setFocus();
    } else if (!on && m_filterBar->hasFocusInside()) {
        setFocus();
    }
}

// ---- edits ----

void DataGrid::reportError(const std::exception& e)
{
    if (m_onError)
        m_onError(e);
    else
        qWarning("%s", e.what());
}

bool DataGrid::writeCell(int row, int column, const QVariant& value)
{
    Recordset* rs = dataSource();
    const int field = m_model->fieldOf(column);
    if (!rs || m_committing)
        return false;
    if (field < 0)
        return writeTypedInput(row, column, value);
    bool cancel = false;
    emit beforeColUpdate(column, m_model->value(row, column), cancel);
    if (cancel)
        return false;
    try {
        prepareRowForEdit(row);
        rs->setValue(field, value);
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
    emit afterColUpdate(column);
    return true;
}

// A typed-input column stores nothing itself: its handlers read the typed value and write
// what it stands for into the row's fields.
bool DataGrid::writeTypedInput(int row, int column, const QVariant& value)
{
    const GridColumn* c = this->column(column);
    if (!c || !c->typedInput() || !c->dataField().isEmpty())
        return false;
    bool cancel = false;
    m_typedValue = value;
    emit beforeColUpdate(column, m_model->value(row, column), cancel);
    m_typedValue = QVariant();
    if (cancel) {
        m_typedInputRefused = true;
        return false;
    }
    emit afterColUpdate(column);
    return true;
}

void DataGrid::prepareRowForEdit(int row)
{
    Recordset* rs = dataSource();
    if (isAddNewRow(row)) {
        if (rs->editMode() != EditMode::None && !commitRow())
            throw errors::invalidProcedureCall();
        m_model->setAddingNew(true);
        try {
            rs->addNew();
        } catch (...) {
            m_model->setAddingNew(false);
            throw;
        }
        m_model->setAddingNew(false);
    } else if (rs->editMode() == EditMode::None || m_source->currentRow() != row) {
        if (rs->editMode() != EditMode::None && !commitRow())
            throw errors::invalidProcedureCall();
        m_source->moveTo(row);
    }
}

bool DataGrid::beginRowEdit()
{
    Recordset* rs = dataSource();
    const int r = row();
    if (!rs || !rs->isOpen() || r < 0 || m_committing)
        return false;
    try {
        prepareRowForEdit(r);
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
    return true;
}

void DataGrid::setUnboundFetch(UnboundFetch fetch)
{
    m_unboundFetch = std::move(fetch);
    m_model->refetch(-1);
}

void DataGrid::refetchColumn(int column)
{
    m_model->refetch(column);
}

QVariant DataGrid::unboundValue(int row, int column) const
{
    if (!m_unboundFetch)
        return {};
    try {
        return m_unboundFetch(row, column);
    } catch (const std::exception&) {
        return {};   // a cell that cannot be computed shows nothing
    }
}

bool DataGrid::rowChanged() const
{
    Recordset* rs = dataSource();
    return rs && rs->isOpen() && rs->editMode() != EditMode::None;
}

bool DataGrid::commitRow()
{
    if (!rowChanged() || m_committing)
        return true;
    Recordset* rs = dataSource();
    bool cancel = false;
    emit beforeUpdate(cancel);
    if (cancel) {
        cancelRow();
        return false;
    }
    m_committing = true;
    try {
        rs->update();
    } catch (const std::exception& e) {
        cancelRow();
        m_committing = false;
        reportError(e);
        return false;
    }
    m_committing = false;
    emit afterUpdate();
    return true;
}

// The row goes back to what the database holds: the change is dropped and the row read again,
// so after a conflict it shows the other writer's values.
void DataGrid::cancelRow()
{
    Recordset* rs = dataSource();
    if (!rs || !rs->isOpen() || rs->editMode() == EditMode::None)
        return;
    const bool wasNew = rs->editMode() == EditMode::Add;
    try {
        rs->cancelUpdate();
        if (!wasNew && !rs->eof() && !rs->bof())
            rs->resync();
    } catch (const std::exception&) {
        // The row stays as the cancel left it; the write's own failure is what is reported.
    }
}

bool DataGrid::deleteRow()
{
    Recordset* rs = dataSource();
    const int r = row();
    if (!rs || !m_allowDelete || r < 0 || r >= recordRowCount())
        return false;
    try {
        if (rowChanged())
            cancelRow();
        m_source->moveTo(r);
        rs->deleteCurrent();
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
    return true;
}

// ---- events ----

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current.row() != previous.row())
        commitRow();
    if (current.isValid() && current.row() < recordRowCount() && !rowChanged())
        m_source->moveTo(current.row());
    viewport()->update();
    emit rowColChange(previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1);
}

CellKind DataGrid::cellKindAt(int column) const
{
    const Recordset* rs = dataSource();
    const int field = m_model->fieldOf(column);
    if (!rs || field < 0)
        return CellKind{};
    CellKind kind = cellKindOf(*rs, field);
    const GridColumn* c = this->column(column);
    if (c && c->lowest() && kind.range)
        kind.range->lowest = std::max(kind.range->lowest, *c->lowest());
    return kind;
}

TypedValue DataGrid::typedValue(int column, const QString& text) const { return valueOfTypedText(text, cellKindAt(column), locale()); }

// A text the cell's column cannot hold is not committed: the cell is opened again with it. So is
// a text a typed-input column's handler refuses (a code that finds nothing): it stays in the cell
// for correction, never dropped unseen.
void DataGrid::commitData(QWidget* editor)
{
    const bool fromEditor = editor == m_editor && m_editIndex.isValid();
    const QString text = fromEditor ? m_editor->text() : QString();
    if (fromEditor) {
        const TypedValue value = typedValue(m_editIndex.column(), text);
        if (value.refused()) {
            m_refused = Refused{m_editIndex, text, value.refusal};
            return;
        }
    }
    m_typedInputRefused = false;
    QTableView::commitData(editor);
    if (std::exchange(m_typedInputRefused, false) && fromEditor && !text.isEmpty())
        m_refused = Refused{m_editIndex, text, TypedRefusal::None};
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool enter = static_cast<GridDelegate*>(itemDelegate())->takeEnterPressed();
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
        m_refusalReopened = false;
    }
    if (m_refused) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        keepRefusedCell();
        return;
    }
    const bool keep = std::exchange(m_keepCursor, false);
    // Escape in a cell the user has not typed into puts the whole row back, as Escape outside
    // a cell does: the row shows what its record holds (an editor that opened on its own after
    // Tab is no reason to keep the typed values of the cells behind).
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (hint == QAbstractItemDelegate::RevertModelCache && line && !line->isModified() && rowChanged()) {
        QTableView::closeEditor(editor, hint);
        cancelRow();
        return;
    }
    QTableView::closeEditor(editor, enter || keep ? QAbstractItemDelegate::NoHint : hint);
    if (enter && !keep && isEditorGrid())
        moveAfterEnter();
}

void DataGrid::keepRefusedCell()
{
    const Refused refused = *m_refused;
    m_refused.reset();
    // A grid going away (its window closing) drops the text.
    if (!isVisible() || !refused.index.isValid())
        return;
    const QModelIndex at = refused.index;
    if (currentIndex() != at)
        moveCurrentTo(at);
    QTableView::edit(at, AllEditTriggers, nullptr);
    if (m_editor) {
        m_editor->setText(refused.text);
        // What the user typed: Escape then takes back this cell, not the whole row.
        m_editor->setModified(true);
        m_editor->selectAll();
        m_editor->setFocus();
        m_refusalReopened = true;
        connect(m_editor, &QLineEdit::textEdited, this, [this] { m_refusalReopened = false; });
    }
    const GridColumn* c = column(at.column());
    TypedRefusalReport report{c ? c->caption() : QString(), refused.text, refused.why, {}};
    report.range = cellKindAt(at.column()).range;
    // The handler that refused a typed input has said what it had to say.
    if (refused.why != TypedRefusal::None) {
        m_reportingRefusal = true;
        reportTypedRefusal(this, report);
        m_reportingRefusal = false;
    }
    if (m_editor)
        m_editor->setFocus();
}

void DataGrid::moveAfterEnter()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    if (m_enterDirection == EnterDirection::NextColumn) {
        const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
        // From the last cell the walk goes on below (the new-line row), never round to the top.
        if (next.isValid() && next.row() >= at.row())
            setCurrentIndex(next);
    } else if (at.row() + 1 < m_model->rowCount()) {
        setCurrentIndex(m_model->index(at.row() + 1, at.column()));
    }
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) && isEditorGrid() && state() != EditingState) {
        moveAfterEnter();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && rowChanged()) {
        cancelRow();
        event->accept();
        return;
    }
    if (openCellAid(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The keys of a drop-down work on the cell as they work in its editor: a cell with a "..."
// button does the button's work, a cell with a list opens its editor with the list dropped.
bool DataGrid::openCellAid(const QKeyEvent& key)
{
    const bool opens = key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Down && (key.modifiers() & Qt::AltModifier));
    const QModelIndex at = currentIndex();
    if (!opens || m_editor || !at.isValid())
        return false;
    if (!cellButtonRect(at).isEmpty()) {
        emit editorButtonClicked(at.column());
        return true;
    }
    DataDropDown* list = column(at.column()) ? column(at.column())->dropDown() : nullptr;
    if (!list)
        return false;
    setEditActive(true);
    if (!m_editor)
        return false;
    list->dropFor(m_editor);
    return true;
}

void DataGrid::keyboardSearch(const QString& search)
{
    if (m_allowUpdate || m_allowAddNew)
        return;
    QTableView::keyboardSearch(search);
}

void DataGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    emit keyUp(event->key(), event->modifiers());
}

// A right-click acts on the row it lands on: that row becomes the current one before anybody
// hears of the click, so a menu opened for it reads its own row, never the one left. On a row
// among those chosen it moves nothing: the menu acts on the choice as it stands.
void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // A press on another cell while a refused text is in the editor: the editor's loss of the
    // focus has just offered the text again and told why it was refused; the press does not
    // offer it a second time, and the cursor stays with the text to correct.
    if (m_editor && m_refusalReopened && indexAt(position) != QModelIndex(m_editIndex)) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const QModelIndex at = indexAt(position);
        if (cellButtonRect(at).contains(position)) {
            event->accept();
            emit editorButtonClicked(at.column());
            return;
        }
    }
    if (event->button() == Qt::RightButton) {
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid() && at.row() != row() && isSelected(at.row())) {
            emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
            event->accept();
            return;
        }
        // In a list whose rows are chosen, a row outside the choice becomes the choice alone,
        // as a left click makes it: the menu acts on the row clicked, not also on those left.
        const std::optional<Bookmark> clicked = at.isValid() ? rowBookmark(at.row()) : std::nullopt;
        const bool outsideChoice = clicked && selectionMode() == QAbstractItemView::ExtendedSelection && !isSelected(at.row());
        if (outsideChoice) {
            m_selBookmarks = {*clicked};
            syncSelectionFromBookmarks();
        }
        if (at.isValid() && at.row() != row()) {
            if (m_editor)
                setEditActive(false);
            const bool cellTakesFocus = column(at.column()) && column(at.column())->canFocus();
            moveCurrentTo(m_model->index(at.row(), cellTakesFocus || !currentIndex().isValid() ? at.column() : currentIndex().column()));
        }
        if (outsideChoice) {
            emit selChange();
            emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
            event->accept();
            return;
        }
    }
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    QTableView::mousePressEvent(event);
}

// A grid hidden (another tab shown, its window closing) keeps what the cell editor held in the
// row, still unwritten: leaving the row, or the window's own save, writes it; a window closed
// without saving drops it.
void DataGrid::hideEvent(QHideEvent* event)
{
    if (m_editor) {
        QWidget* editor = m_editor;
        if (!windowGoing())
            commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    QTableView::hideEvent(event);
}

// A grid hidden while it has the keyboard hands the focus on to the next control; it does not
// walk its own cells as Tab would (a walk off the row would write the row being typed).
bool DataGrid::focusNextPrevChild(bool next)
{
    if (isHidden())
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

// The window the grid stands in (its workspace frame, or its top-level window) is being hidden
// or deleted: what the cell editor holds is not taken into the row then.
bool DataGrid::windowGoing() const
{
    const QWidget* w = this;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<const QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w->isHidden() || !w->isVisible();
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Tab and Shift+Tab walk the row's columns in the order shown, over those that take the focus.
    const QModelIndex at = currentIndex();
    if (at.isValid() && (action == MoveNext || action == MovePrevious)) {
        const int step = action == MoveNext ? 1 : -1;
        for (int visual = horizontalHeader()->visualIndex(at.column()) + step; visual >= 0 && visual < columnCount(); visual += step) {
            const int logical = horizontalHeader()->logicalIndex(visual);
            if (!isColumnHidden(logical) && column(logical)->canFocus())
                return m_model->index(at.row(), logical);
        }
    }
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    // Columns that cannot take the focus are passed over in the direction of the move.
    for (int guard = 0; next.isValid() && !column(next.column())->canFocus() && guard < columnCount(); ++guard) {
        const QModelIndex saved = currentIndex();
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        const QModelIndex further = QTableView::moveCursor(action, modifiers);
        selectionModel()->setCurrentIndex(saved, QItemSelectionModel::NoUpdate);
        if (!further.isValid() || further == next)
            return saved;
        next = further;
    }
    return next;
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && column(index.column()) && !column(index.column())->canFocus())
        return false;
    // The handlers hear of an edit about to start (not of a cell already being edited).
    // A column bound to a field the recordset cannot write still hears the attempt: its
    // handler may answer it otherwise (a picker in place of the editor).
    const GridColumn* c = index.isValid() ? column(index.column()) : nullptr;
    const bool starts = c && !m_editor && (trigger == AllEditTriggers || (editTriggers() & trigger)) && m_allowUpdate && !c->locked() &&
                        dataSource() && (m_model->fieldOf(index.column()) >= 0 || c->typedInput());
    if (starts) {
        int key = 0;
        if (event && (event->type() == QEvent::KeyPress)) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            key = typed.isEmpty() ? 0 : typed.at(0).unicode();
        }
        bool cancel = false;
        emit beforeColEdit(index.column(), key, cancel);
        if (cancel)
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeBars();
    emit scrolled();
}

// ---- geometry and painting ----

void DataGrid::updateGeometries()
{
    if (m_inGeometry)
        return;
    // The view lays itself out while it is being built, before the bars exist.
    if (!m_filterBar || !m_footer) {
        QTableView::updateGeometries();
        return;
    }
    m_inGeometry = true;
    QTableView::updateGeometries();
    const int filterHeight = filterBar() ? m_filterBar->barHeight() : 0;
    const int footerHeight = m_columnFooters ? m_footer->footerHeight() : 0;
    const int headingHeight = m_header->isHidden() ? 0 : m_header->headingHeight();
    QMargins margins = viewportMargins();
    margins.setTop(headingHeight + filterHeight);
    margins.setBottom(footerHeight);
    setViewportMargins(margins);
    const QRect vg = viewport()->geometry();
    if (!m_header->isHidden())
        m_header->setGeometry(vg.left(), vg.top() - filterHeight - headingHeight, vg.width(), headingHeight);
    verticalHeader()->setGeometry(verticalHeader()->x(), vg.top(), verticalHeader()->width(), vg.height());
    m_inGeometry = false;
    placeBars();
}

void DataGrid::placeBars()
{
    if (!m_filterBar || !m_footer)
        return;
    const QRect vg = viewport()->geometry();
    if (filterBar()) {
        const int h = m_filterBar->barHeight();
        m_filterBar->setGeometry(vg.left(), vg.top() - h, vg.width(), h);
        m_filterBar->placeBoxes();
    }
    if (m_columnFooters) {
        m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), m_footer->footerHeight());
        m_footer->update();
    }
}

// Below the last record: the empty rows, or the dead area.
void DataGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QPainter p(viewport());
    const int rows = m_model->rowCount();
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight() : 0;
    const int right = columnCount() > 0 ? horizontalHeader()->length() - horizontalOffset() : 0;
    if (right < viewport()->width())
        p.fillRect(QRect(right, 0, viewport()->width() - right, viewport()->height()), m_deadAreaColor);
    if (top >= viewport()->height() || rows < 0)
        return;
    if (!m_emptyRows) {
        p.fillRect(QRect(0, top, std::min(right, viewport()->width()), viewport()->height() - top), m_deadAreaColor);
        return;
    }
    const int h = rowHeight();
    const QColor rowLine = GridDelegate::dividerColor(*this, int(m_rowDivider), m_rowDividerColor);
    for (int r = rows, y = top; y < viewport()->height(); ++r, y += h) {
        const QRect band(0, y, right, h);
        p.fillRect(band, m_alternating && r % 2 == 1 ? m_evenRowColor : palette().color(QPalette::Base));
        for (int c = 0; c < columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            const QColor line = GridDelegate::dividerColor(*this, int(column(c)->dividerStyle()), column(c)->dividerColor());
            if (!line.isValid())
                continue;
            const int x = columnViewportPosition(c) + columnWidth(c) - 1;
            p.setPen(line);
            p.drawLine(x, y, x, y + h - 1);
        }
        if (rowLine.isValid()) {
            p.setPen(rowLine);
            p.drawLine(0, y + h - 1, right, y + h - 1);
        }
    }
}

} // namespace orv
