/*
 * Runs the line grid that waybill views build on: it makes the columns from a layout, reads the
 * lines and wires the grid's signals to handlers and to hooks that derived views fill in. requery
 * replaces the recordset and puts the cursor back. A saved row goes through rowSaved, which runs
 * afterUpdate for sums, header and totals and then queues a requery; m_suspended holds both back
 * while a paste or a tool writes many lines. Goods from a picker or the clipboard are written into
 * a row in edit, which is cancelled when filling it raises.
 */
#include "waybill/gui/lines_pane.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/documents/doc_types.h"
#include "db/error.h"
#include "db/recordset_model.h"
#include "db/value.h"
#include "documents/clipboard/clipboard_text.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_copy.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "platform/grid/grid_footer.h"
#include "ui/color_work.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/palette_colors.h"
#include "ui/sort_text.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/incoming_lines.h"
#include "workstation/context.h"

namespace orv {

namespace {

// More than an object name: word looks up translations under it, and the grid's error handler
// reports under it.
const QString kGridName = QStringLiteral("perech");
const QString kDefaultMoneyFormat = QStringLiteral("#,##0.00;-#,##0.00");
const QString kPercentFormat = QStringLiteral("0.00%");
// The column a grid copy of the lines starts with.
const QString kCopyKeyField = QStringLiteral("tovar_name");

constexpr const char* kPriceFields[] = {"cena_zak", "cena_zak_dol", "cena_rozn", "cena_dol"};

// The receipt line a line is bound to is no such key: the user chooses it from its list.
constexpr const char* kKeyFields[] = {"list_number", "nakl_number", "tovar_number", "reestr_number", "tovar_code_number"};

} // namespace

// m_sourceFields starts with -1 for each source field, so sourceValue answers an empty value until
// requery has looked up the real places.
LinesPane::LinesPane(WaybillFrame& frame, const Layout& layout, QWidget* parent)
    : WaybillLinesView(parent), m_frame(frame), m_layout(layout), m_sourceFields(layout.sourceFields.size(), -1)
{
    setObjectName(kGridName + QStringLiteral("_pane"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGridName);
    auto* navigatorFrame = new QWidget(this);
    navigatorFrame->setObjectName(kGridName + QStringLiteral("_NavigatorFrame"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_grid);
    box->addWidget(navigatorFrame);

    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAllowAddNew(true);
    m_grid->setColumnFooters(true);
    for (const LineColumnDef& def : layout.columns) {
        GridColumn* c = m_grid->addColumn(QLatin1String(def.field), word(QLatin1String(def.caption)));
        c->setNumberFormat(QLatin1String(def.numberFormat));
        c->setCheckBox(def.checkBox);
    }
    // Deletion, reselection and the cursor's return after a requery go by list_number, and
    // nakl_number ties the line to its document, so neither may be typed over.
    for (const char* locked : {"list_number", "nakl_number"})
        if (GridColumn* c = m_grid->columnByField(QLatin1String(locked)))
            c->setLocked(true);
    // The keys of a line mean nothing to the user: hidden unless a stored layout shows them.
    for (const char* key : kKeyFields)
        if (GridColumn* c = m_grid->columnByField(QLatin1String(key)))
            c->setVisible(false);
    // A price is never below 0: a typed one is refused with a word, as the goods import refuses
    // it, and stays in its cell for correction.
    for (const char* price : kPriceFields)
        if (GridColumn* c = m_grid->columnByField(QLatin1String(price)))
            c->setLowest(0.0);
    m_grid->column(layout.codeColumn)->setTypedInput(true);
    m_grid->column(layout.goodsNameColumn)->setEditorButton(true);

    // The totals under the lines in blue, as light or dark as the window's text.
    QPalette footer = m_grid->footerWidget()->palette();
    footer.setColor(QPalette::ButtonText, toQColor(LikeBlue(PaletteColors(m_grid->palette()))));
    m_grid->footerWidget()->setPalette(footer);

    // Rows are selected by the navigator's selector column; the pane sorts its lines by its own
    // heading clicks, so the navigator's sort stays on the selector column, which sorts nothing.
    m_navigator = new GridNavigator(frame.context(), this);
    m_navigator->NavigatorCreate(m_grid, navigatorFrame);
    if (m_navigator->selectorColumn())
        m_navigator->setSortingColumn(m_grid->indexOf(m_navigator->selectorColumn()));

    // computedValue is virtual, so a derived view supplies its own computed cells; refetchColumns
    // makes the grid ask again for those the layout lists as refetched.
    m_grid->setUnboundFetch([this](int row, int column) { return computedValue(row, column); });
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_frame.context(), kGridName, -1, e); });

    connect(m_grid, &DataGrid::beforeColEdit, this, [this](int column, int key, bool& cancel) { beforeColEdit(column, key, cancel); });
    connect(m_grid, &DataGrid::beforeColUpdate, this, [this](int column, const QVariant&, bool& cancel) { beforeColUpdate(column, cancel); });
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int column) { afterColUpdate(column); });
    connect(m_grid, &DataGrid::afterUpdate, this, &LinesPane::rowSaved);
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_grid, &DataGrid::selChange, this, [this] {
        guarded(m_frame.context(), QStringLiteral("perech_SelChange"), [&] { footerCalc(); });
    });
    connect(m_grid, &DataGrid::headClick, this, &LinesPane::headClick);
    connect(m_grid, &DataGrid::filterChange, this, &LinesPane::filterChange);
    // While a cell is typed into, a number stays a number in the system's decimal separator.
    // The last accepted text belongs to one cell's edit.
    connect(m_grid, &DataGrid::editStarted, this, [this] { m_typedText.clear(); });
    connect(m_grid, &DataGrid::change, this, [this] { GridChange(m_frame.context(), *m_grid, m_typedText); });
    connect(m_grid, &DataGrid::keyUp, this, &LinesPane::keyUp);
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& position) {
        mouseDown(button, position);
    });
    connect(m_grid, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (column == m_layout.goodsNameColumn)
            guarded(m_frame.context(), QStringLiteral("btnTovarSelect_Click"), [&] { selectGoods(); });
    });
}

LinesPane::~LinesPane()
{
    // The pane's own parts are gone by now: nothing the grid does while its rows go may call
    // back into them.
    disconnect(m_grid, nullptr, this, nullptr);
    m_navigator->release();
    // In this destructor the derived view is already destroyed, so a call to computedValue would
    // no longer reach its override. The callbacks are therefore cleared before the data source is
    // taken away.
    m_grid->setUnboundFetch({});
    m_grid->setRowStyleCallback({});
    m_grid->setDataSource(nullptr);
}

QWidget* LinesPane::lineGrid() { return m_grid; }

QString LinesPane::word(const QString& baseWord) const
{
    return TranslateWord(m_frame.context(), baseWord, m_layout.windowName, kGridName);
}

QString LinesPane::money(double value) const { return footerText(value, FooterFormat::Money); }

QString LinesPane::footerText(double value, FooterFormat format) const
{
    switch (format) {
    case FooterFormat::Money: {
        const QString programFormat = m_frame.context().newValueFormat();
        return formatCellValue(value, programFormat.isEmpty() ? kDefaultMoneyFormat : programFormat, m_grid->locale());
    }
    case FooterFormat::Percent: return formatCellValue(value, kPercentFormat, m_grid->locale());
    case FooterFormat::Plain: break;
    }
    return QString::number(value);
}

// No value clears the footer. The column must exist here, whereas setFooterOf goes by field name
// and passes over a field the grid has no column for.
void LinesPane::setFooter(int column, std::optional<double> value, FooterFormat format)
{
    m_grid->column(column)->setFooterText(value ? footerText(*value, format) : QString());
}

void LinesPane::setFooterOf(const char* field, std::optional<double> value, FooterFormat format)
{
    if (GridColumn* c = m_grid->columnByField(QLatin1String(field)))
        c->setFooterText(value ? footerText(*value, format) : QString());
}

void LinesPane::setFooterCaption(const QString& captionWord)
{
    m_grid->column(m_layout.goodsNameColumn)->setFooterText(word(captionWord) + QLatin1Char(':'));
}

void LinesPane::setTotalsCaption(bool selection) { setFooterCaption(selection ? QStringLiteral("Selected") : QStringLiteral("Total")); }

// With no row or a single row selected it answers false without calling the callback, so the
// caller can fall back on all lines. The reader given to the callback refers to the loop's own row
// variable: it must be used during the call and not kept.
bool LinesPane::readSelectedLines(const std::function<void(const LineFields&)>& each) const
{
    const auto selected = m_grid->selBookmarks();
    if (selected.size() <= 1)
        return false;
    for (const auto b : selected) {
        const int r = m_grid->rowOfBookmark(b);
        each([&](const char* field) { return m_grid->fieldValue(r, QLatin1String(field)); });
    }
    return true;
}

void LinesPane::readTotals()
{
    inProcedure("ItogRead", [&] {
        writeTotals();
        footerCalc();
    });
    emit totalsChanged();
}

// While m_suspended is set this does nothing, so whoever sets the flag must see to a later run
// without it. For an approved document nothing is written; the window is refreshed instead.
void LinesPane::afterUpdate()
{
    inProcedure("perech_AfterUpdate", [&] {
        if (m_suspended)
            return;
        if (documentApproved()) {
            m_frame.refresh();
            return;
        }
        // The order matters: the sums must be in the header before it is saved, and the computed
        // columns are fetched last, after lineTotalsShown has renewed what they may rest on, such
        // as the incoming view's landed-cost factor.
        writeHeaderSums();
        m_frame.saveHeader();
        readTotals();
        lineTotalsShown();
        refetchColumns();
    });
}

// Remembers the selection size the footers were written for, so that rowColChange can tell when
// they are out of date.
void LinesPane::footerCalc()
{
    inProcedure("FooterCalc", [&] {
        m_footerSelection = footerSelection();
        writeFooters();
    });
}

// A single selected row counts as no selection, as in readSelectedLines: 1 gives 0, 3 gives 3.
int LinesPane::footerSelection() const
{
    const qsizetype selected = m_grid->selBookmarks().size();
    return selected > 1 ? int(selected) : 0;
}

// Hands out a clone, so that callers do not walk the recordset the grid itself shows. Raises when
// no lines are open.
RecordsetPtr LinesPane::allLines() const
{
    if (!m_lines)
        throw errors::objectClosed();
    return m_lines->clone();
}

bool LinesPane::documentApproved() const { return naklApproved(m_frame.context(), m_frame.documentNumber()); }

void LinesPane::startCellEdit(int column, int key, const QString& pickerProcedure, bool& cancel, const std::function<bool()>& approved)
{
    Context& ctx = m_frame.context();
    // Starts as locked, and a failed approval check also cancels: an edit begins only after a
    // clear answer that the document is not approved.
    bool locked = true;
    if (!guarded(ctx, QStringLiteral("perech_BeforeColEdit"), [&] { locked = approved ? approved() : documentApproved(); })) {
        cancel = true;
        return;
    }
    if (locked) {
        cancel = true;
        ShowMessage(ctx, Msg::ApprovedDocumentNotEditable);
        guarded(ctx, QStringLiteral("perech_BeforeColEdit"), [&] { m_frame.refresh(); });
        return;
    }
    // The goods name is not typed in place. The key that began the edit is left with the picker
    // before it opens, and the cell's own edit is cancelled whatever the picker does.
    if (column == m_layout.goodsNameColumn) {
        if (GoodsPicker* goods = picker())
            goods->setNewTovarKey(key);
        cancel = true;
        guarded(ctx, pickerProcedure, [&] { selectGoods(); });
        return;
    }
    // A line whose goods number is missing, 0 or negative can be begun only in the code or goods
    // name column.
    if (nz(currentField(QStringLiteral("tovar_number"))) <= 0 && !typedWithoutGoods(column))
        cancel = true;
}

// Approval is asked again here because the document may have been approved since the edit began. A
// check that raises refuses the typed value too, since guarded then answers false.
void LinesPane::beforeCellUpdate(bool& cancel, const std::function<void()>& check, const std::function<bool()>& approved)
{
    Context& ctx = m_frame.context();
    const bool ok = guarded(ctx, QStringLiteral("perech_BeforeColUpdate"), [&] {
        if (approved ? approved() : documentApproved()) {
            cancel = true;
            ShowMessage(ctx, Msg::ApprovedDocumentNotEditable);
            return;
        }
        check();
    });
    if (!ok)
        cancel = true;
}

// Goes by the header value the window holds, while documentApproved asks naklApproved with the
// document number; the two can differ until the window is refreshed.
bool LinesPane::headerApproved() const { return nz(m_frame.headerValue(QStringLiteral("utv"))) != 0; }

// A failed deletion may already have removed some of the lines, so the grid and the totals are
// brought up to date on that path too, before the error goes on to the caller.
void LinesPane::removeLines(const QList<int>& listNumbers)
{
    try {
        deleteLines(m_frame.context(), listNumbers);
    } catch (...) {
        requery();
        afterUpdate();
        throw;
    }
    requery();
    afterUpdate();
}

bool LinesPane::typedWithoutGoods(int column) const
{
    return column == m_layout.codeColumn || column == m_layout.goodsNameColumn;
}

bool LinesPane::looseUnitsShown() const
{
    const GridColumn* c = m_grid->columnByField(QStringLiteral("kol_add"));
    return c && c->visible();
}

// Answers an empty value off the records: with 5 lines, rows 0 to 4 are read, while row 5, the
// new-line row, gives nothing. Callers turn that into 0 with nz.
QVariant LinesPane::currentField(const QString& field) const
{
    const int r = m_grid->row();
    return r >= 0 && r < m_grid->recordRowCount() ? m_grid->fieldValue(r, field) : QVariant();
}

// The field argument is a place in the layout's sourceFields, not a column, and must lie within
// that list. A field the recordset lacks gives an empty value; EditRole asks for the value itself,
// not its display text.
QVariant LinesPane::sourceValue(int row, size_t field) const
{
    const int place = m_sourceFields[field];
    if (place < 0)
        return {};
    const RecordsetModel* source = m_grid->recordsetModel();
    return source->data(source->index(row, place), Qt::EditRole);
}

// ---- the line set ----

void LinesPane::requery()
{
    inProcedure("PerechDataRequery", [&] {
        int listNumber = 0;
        int position = 1;
        int column = 0;
        bool editing = false;
        bool onNewLineRow = false;
        // The place is remembered only if the grid still shows this recordset and it has lines;
        // otherwise the defaults stand: first position, column 0, no editing.
        if (m_lines && m_lines->isOpen() && m_lines->recordCount() > 0 && m_grid->dataSource() == m_lines.get()) {
            onNewLineRow = m_grid->isAddNewRow(m_grid->row());
            listNumber = currentField(QStringLiteral("list_number")).toInt();
            position = m_grid->row() + 1;
            column = m_grid->col();
            editing = m_grid->editActive();
        }
        ListHeadClick(*m_grid, -1, false);
        RecordsetPtr fresh = openLines();
        // What the filter bar holds stays applied to the lines read again.
        if (m_grid->filterBar())
            fresh->setFilter(GetMyFilter(*m_grid));
        // Looked up before the grid gets the new recordset, because showing its rows can call
        // computedValue, which may read through these places.
        for (size_t i = 0; i < m_sourceFields.size(); ++i)
            m_sourceFields[i] = fresh->fieldIndex(QLatin1String(m_layout.sourceFields[i]));
        // This reading also serves a requery queued by rowSaved, which finds the flag cleared and
        // does nothing.
        m_requeryPending = false;
        // The grid changes over to the new recordset before the assignment below frees the old
        // one, so it is not left pointing at a destroyed source.
        m_grid->setDataSource(fresh.get());
        m_lines = std::move(fresh);
        m_linesClone = m_lines->clone();
        m_navigator->NavigatorRequery(m_linesClone.get());
        linesOpened();
        // A clerk who went on to the new-line row stays there: the next line is typed there, not
        // over the first one.
        const int target = onNewLineRow ? m_grid->recordRowCount() + 1 : linePositionAfterRequery(*m_lines, listNumber, position);
        // Targets count from 1 and grid rows from 0: position 3 becomes row 2. From the new-line
        // row, with 4 lines read, the target is 5 and the row 4, again the new-line row. A target
        // of 0 or less leaves the cursor where the grid put it.
        if (target > 0) {
            m_grid->setRow(target - 1);
            if (column < m_grid->columnCount())
                m_grid->setCol(column);
            m_grid->setEditActive(editing);
        }
        refetchColumns();
    });
}

// The grid lets go of the recordset before it is freed. linesOpened runs here as well, so its
// overrides must cope with m_lines being null.
void LinesPane::release()
{
    m_grid->setDataSource(nullptr);
    m_linesClone.reset();
    m_lines.reset();
    linesOpened();
}

void LinesPane::refetchColumns()
{
    if (m_suspended)
        return;
    for (const int column : m_layout.refetched)
        m_grid->refetchColumn(column);
}

// m_approved also makes addPastedLine turn pasted lines away.
void LinesPane::setApproved(bool approved)
{
    m_approved = approved;
    m_grid->setAllowUpdate(!approved);
    m_grid->setAllowAddNew(!approved);
}

// The editor is closed before the row is saved. A row that cannot be saved raises, so the caller
// does not move on while the user's edit is still open.
void LinesPane::commitPendingEdit()
{
    m_grid->setEditActive(false);
    if (!m_grid->commitRow())
        throw Error(ErrorNumber::RowConflict, QStringLiteral("The line being edited could not be saved."));
}

void LinesPane::rowSaved()
{
    guarded(m_frame.context(), QStringLiteral("perech_AfterUpdate"), [&] { afterUpdate(); });
    // A suspended save queues nothing, and several saves before the event loop runs again share
    // one requery.
    if (m_suspended || m_requeryPending)
        return;
    // The requery is queued because this handler runs inside the grid's own afterUpdate signal,
    // where replacing its data source would pull the rows from under it. By the time it runs,
    // release may have closed the lines, hence the test of m_lines.
    m_requeryPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_requeryPending && m_lines)
                guarded(m_frame.context(), QStringLiteral("PerechDataRequery"), [&] { requery(); });
        },
        Qt::QueuedConnection);
}

// Whether the line is new must be read before commitRow ends the edit. With 4 lines, the new one
// is saved as row 4; if the cursor then stands on the new-line row 5, it is moved back to 4.
void LinesPane::saveLineMadeByCode()
{
    const bool added = m_lines && m_lines->editMode() == EditMode::Add;
    m_grid->commitRow();
    // The saved line stays the current one (a new line is the last now), so that Tab goes on
    // along it.
    if (added && m_grid->recordRowCount() > 0 && m_grid->isAddNewRow(m_grid->row()))
        m_grid->setRow(m_grid->recordRowCount() - 1);
    m_grid->setCol(m_layout.codeColumn);
    m_grid->keepCursorAfterEnter();
    m_grid->refetchColumn(m_layout.codeColumn);
}

// ---- the clipboard ----

void LinesPane::addPastedLine(const PastedLine& line)
{
    if (!m_lines || m_approved)
        return;
    if (!startNewLine())
        return;
    // The keys are set before fillPastedLine, which can rely on them. The document number is this
    // window's, not one carried by the pasted line.
    m_lines->setValue(QStringLiteral("reestr_number"), line.reestrNumber);
    m_lines->setValue(QStringLiteral("tovar_number"), line.tovarNumber);
    m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
    bool filled = false;
    try {
        filled = fillPastedLine(line);
    } catch (...) {
        m_grid->cancelRow();
        throw;
    }
    if (!filled) {
        m_grid->cancelRow();
        return;
    }
    // Near the end of a long paste the totals run again, the last line always.
    m_suspended = line.deferTotals;
    // Saving the row leads to rowSaved, so the flag above must already be set. It also outlasts
    // this call: after a line with deferTotals, totals and requery stay off until a line without
    // it arrives.
    if (!m_grid->commitRow())
        m_grid->cancelRow();
}

// The row after the last record is the new-line row. Answers false when the grid offers no such
// row or the edit cannot begin.
bool LinesPane::startNewLine()
{
    m_grid->setEditActive(false);
    {
        // The move to the new line must not be taken for a record number typed into the bar.
        const QSignalBlocker quiet(m_navigator->recordNumberBox());
        m_grid->setRow(m_grid->recordRowCount());
    }
    return m_grid->isAddNewRow(m_grid->row()) && m_grid->beginRowEdit();
}

// The window's focus widget may be a cell editor inside the grid, which counts as the grid. No
// value means the copy is not this pane's to make.
std::optional<QString> LinesPane::clipboardCopyText()
{
    // Only while the line grid is the window's active control.
    const QWidget* focus = window()->focusWidget();
    if (!focus || (focus != m_grid && !m_grid->isAncestorOf(focus)))
        return std::nullopt;
    const int type = int(nz(m_frame.headerValue(QStringLiteral("nakl_type"))));
    return GridCopyText(type, gridCopyOf(*m_grid, kCopyKeyField));
}

// ---- grid events ----

int LinesPane::currentGoods() const
{
    // An empty, negative or unreadable goods number comes out as 0.
    return guarded(m_frame.context(), QStringLiteral("currentGoods"), 0, [&] { return std::max(0, int(nz(currentField(QStringLiteral("tovar_number"))))); });
}

int LinesPane::currentBatch() const
{
    return guarded(m_frame.context(), QStringLiteral("currentBatch"), 0, [&] { return std::max(0, int(nz(currentField(QStringLiteral("reestr_number"))))); });
}

void LinesPane::rowColChange()
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_RowColChange"), [&] {
        // Moving with a selection may grow it (the navigator takes the new row in) or end it.
        if (footerSelection() != m_footerSelection)
            footerCalc();
        placeCursor();
        ctx.state().setActiveReestrNumber(int(nz(currentField(QStringLiteral("reestr_number")))));
        const int goods = int(nz(currentField(QStringLiteral("tovar_number"))));
        ctx.state().setActiveTovarNumber(goods > 0 ? goods : 0);
        // A line without goods is always entered by its goods or its code.
        if (goods <= 0 && m_grid->row() >= 0 && !typedWithoutGoods(m_grid->col()))
            m_grid->setCol(m_layout.goodsNameColumn);
        // Moving the column above can raise rowColChange again; that nested pass finds the cursor
        // in the goods name column, where typedWithoutGoods holds, and moves it no further.
        currentLineChanged();
    });
}

void LinesPane::headClick(int column)
{
    guarded(m_frame.context(), QStringLiteral("perech_HeadClick"), [&] {
        // A document still being edited keeps its lines in the order they were entered.
        if (!headerApproved() || !m_lines || m_lines->recordCount() == 0)
            return;
        const QString field = m_grid->column(column)->dataField();
        if (field.isEmpty())
            return;
        // The bookmark follows the line itself, whose row number changes with the sort.
        const auto bookmark = m_grid->bookmark();
        const int current = m_grid->col();
        const bool descending = SortReverse(*m_lines, field);
        ListHeadClick(*m_grid, column, descending);
        if (bookmark)
            m_grid->setBookmark(*bookmark);
        m_grid->setCol(current);
    });
}

// Typing in the filter bar reads the lines again under the new filter and goes on typing.
void LinesPane::filterChange()
{
    guarded(m_frame.context(), QStringLiteral("perech_FilterChange"), [&] {
        // Replacing the data source can take the focus from the filter bar, so the widget being
        // typed into is noted first and gets the focus back at the end.
        QWidget* typing = m_grid->filterActive() ? QApplication::focusWidget() : nullptr;
        const int column = m_grid->col();
        requery();
        // requery keeps the column only if there were lines before. After a filter that matched
        // nothing it would fall back to column 0.
        m_grid->setCol(column);
        if (typing)
            typing->setFocus();
    });
}

void LinesPane::keyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Delete)
        return;
    guarded(m_frame.context(), QStringLiteral("perech_KeyUp"), [&] {
        if (documentApproved())
            return;
        // Ctrl+Delete replaces the selection with the current line; with other modifiers, or none,
        // the lines already selected are deleted.
        if (modifiers == Qt::ControlModifier) {
            m_grid->clearSelBookmarks();
            if (const auto b = m_grid->bookmark())
                m_grid->addSelBookmark(*b);
        }
        deleteSelectedLines();
    });
}

// The Delete command does what the Delete key does: with no line selected, nothing.
void LinesPane::deleteSelected() { keyUp(Qt::Key_Delete, Qt::NoModifier); }

void LinesPane::deleteSelectedLines()
{
    const auto selected = m_grid->selBookmarks();
    if (selected.isEmpty())
        return;
    if (ShowMessage(m_frame.context(), Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) == vbCancel)
        return;
    // The line numbers are collected while the bookmarks still match the rows shown, because
    // removeLines reads the lines anew.
    QList<int> numbers;
    for (const auto b : selected)
        numbers << m_grid->fieldValue(m_grid->rowOfBookmark(b), QStringLiteral("list_number")).toInt();
    // An unfinished edit is dropped first, so that it is not saved into a line about to be
    // deleted.
    m_grid->cancelRow();
    removeLines(numbers);
}

// The context menu marks the whole row while it is open; rows the user selected stay selected.
// The grid has made the clicked row the current one before it told of the click, so the menu's
// commands are those of that row.
void LinesPane::mouseDown(Qt::MouseButton button, const QPoint& position)
{
    if (button != Qt::RightButton)
        return;
    guarded(m_frame.context(), QStringLiteral("perech_MouseUp"), [&] {
        // The old style comes back on each way out: when building the menu raises, when there is
        // no menu, and otherwise when the menu hides.
        const MarqueeStyle before = m_grid->marqueeStyle();
        m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
        QMenu* menu = nullptr;
        try {
            menu = m_frame.showLinesContextMenu(m_grid->viewport()->mapToGlobal(position));
        } catch (...) {
            m_grid->setMarqueeStyle(before);
            throw;
        }
        if (!menu) {
            m_grid->setMarqueeStyle(before);
            return;
        }
        connect(menu, &QMenu::aboutToHide, m_grid, [grid = m_grid, before] { grid->setMarqueeStyle(before); });
    });
}

// ---- goods from a picker ----

int LinesPane::newTovarKey() const
{
    // The cast is needed because picker is not const; the key is only read. Without a picker the
    // answer is 0.
    GoodsPicker* own = const_cast<LinesPane*>(this)->picker();
    return own ? own->newTovarKey() : 0;
}

void LinesPane::clearNewTovarKey()
{
    if (GoodsPicker* own = picker())
        own->setNewTovarKey(0);
}

void LinesPane::requestNewGoods(const QString& name)
{
    if (GoodsPicker* own = picker())
        own->requestNewGoods(name);
}

void LinesPane::addRow()
{
    if (!startNewLine())
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("No new line can be added."));
}

void LinesPane::beginSelectorLine()
{
    // The current line is tried first, so the goods replace those of an existing line; a new line
    // is begun only when the current row cannot be edited.
    if (!m_lines || (!m_grid->beginRowEdit() && !startNewLine()))
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("No line can take the goods item."));
}

void LinesPane::fillSelectorLine(SelectorKeys keys, const SelectedGoods& item, const std::function<void()>& fill)
{
    beginSelectorLine();
    try {
        // Batch passes both tests and so writes the batch number, list_prih_number 0 and
        // tovar_code_number -1. Plain passes neither and leaves these fields as they were.
        if (keys == SelectorKeys::Batch) {
            m_lines->setValue(QStringLiteral("reestr_number"), item.reestrNumber);
            m_lines->setValue(QStringLiteral("list_prih_number"), 0);
        }
        if (keys != SelectorKeys::Plain)
            m_lines->setValue(QStringLiteral("tovar_code_number"), -1);
        m_lines->setValue(QStringLiteral("tovar_number"), item.tovarNumber);
        m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
        // Runs last, with the keys already in the row. On success the row stays in edit, and
        // saving it is left to the caller.
        fill();
    } catch (...) {
        m_grid->cancelRow();
        throw;
    }
}

// The new-line row gives currentField nothing, so a line filled but not yet saved is recognised by
// the goods number in the recordset's open edit.
bool LinesPane::lineHasGoods() const
{
    return nz(currentField(QStringLiteral("tovar_number"))) > 0 ||
           (m_lines && m_lines->editMode() != EditMode::None && nz(m_lines->value(QStringLiteral("tovar_number"))) > 0);
}

void LinesPane::selectGoods()
{
    // The editor button comes here without passing startCellEdit, so approval is checked here as
    // well.
    if (documentApproved())
        return;
    if (GoodsPicker* goods = picker())
        goods->open(m_frame.context());
}

void LinesPane::rewriteSelectedLines(const std::function<void()>& started, const std::function<bool()>& rewriteLine)
{
    // The user's own edit is saved before the loop below moves to other rows.
    commitPendingEdit();
    if (m_grid->selBookmarks().isEmpty())
        if (const auto b = m_grid->bookmark())
            m_grid->addSelBookmark(*b);
    const auto selected = m_grid->selBookmarks();
    // Kept as line numbers because the requery at the end replaces the recordset the bookmarks
    // belong to.
    QSet<int> selectedLines;
    for (const auto b : selected)
        selectedLines.insert(m_grid->fieldValue(m_grid->rowOfBookmark(b), QStringLiteral("list_number")).toInt());
    started();
    // No user input runs between the lines (a tool's progress lets the windows paint, nothing
    // more): the user cannot close the window half-way.
    m_suspended = true;
    try {
        for (const auto b : selected) {
            m_grid->setRow(m_grid->rowOfBookmark(b));
            // A row that cannot be edited is skipped, while a false from rewriteLine ends the run:
            // if it comes on the third of five lines, the third is cancelled, the first two stay
            // as committed and the last two are untouched.
            if (!m_grid->beginRowEdit())
                continue;
            if (!rewriteLine()) {
                m_grid->cancelRow();
                break;
            }
            m_grid->commitRow();
        }
    } catch (...) {
        // Must be cleared before afterUpdate, which would otherwise return at once and leave the
        // totals without the lines already saved.
        m_suspended = false;
        m_grid->cancelRow();
        afterUpdate();
        throw;
    }
    // Row saves inside the loop ran no totals; this single run covers them together.
    m_suspended = false;
    afterUpdate();
    requery();
    // The lines read again stay selected, so the next tool works on the same ones.
    for (int r = 0; r < m_grid->recordRowCount(); ++r)
        if (selectedLines.contains(m_grid->fieldValue(r, QStringLiteral("list_number")).toInt()))
            if (const auto b = m_grid->rowBookmark(r))
                m_grid->addSelBookmark(*b);
}

// Turns the grid's false into an exception, so a caller cannot take an unsaved line for a saved
// one.
void LinesPane::commitRow()
{
    if (!m_grid->commitRow())
        throw Error(ErrorNumber::RowConflict, QStringLiteral("The line could not be saved."));
}

// Stops or resumes painting only: the grid keeps its place in the layout and is not hidden.
void LinesPane::setGridVisible(bool visible)
{
    m_grid->setUpdatesEnabled(visible);
}

} // namespace orv
