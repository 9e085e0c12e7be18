/*
 * Implements the two hall pages of the department card, one for the hall's tables and one for the
 * goods whose orders go to another department. Both pages ask the HallCard for the department
 * number at each query, so a card that has just been stored is picked up by the next requery. Each
 * page owns the recordset its grid shows, and swaps it by opening a fresh one, giving it to the
 * grid and only then letting the old one go. Deletes follow one path: read the selection, ask,
 * cancel the row edit, delete by key, clear the selection and requery. On the redirection page
 * RedirectionTarget links the grid to the goods selector, and GridNavigator keeps the sorting.
 */
#include "clients/gui/hall_pages.h"

#include "catalog/gui/new_goods_request.h"

#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_navigator.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

const QString kForm = QStringLiteral("PointCard");
const QString kTablesGrid = QStringLiteral("DelivePointGrid");
const QString kRedirectionGrid = QStringLiteral("listOrdersRedirection");
const QString kSelector = QStringLiteral("TovarSelector");
// Command number of the first destination in the context menu; the following entries count up from
// it, as UpdateDestinationPoints relies on.
constexpr int kFirstDestination = 5505;
constexpr int kDefaultSortColumn = 4;

struct Column {
    const char* caption;
    const char* field;
};

// The order here is the order of the grid's columns. Code that needs a certain column finds it by
// field name through columnByField or isField, so a row can be moved without touching the
// handlers.
constexpr Column kRedirectionColumns[] = {
    {"Internal Number", "OrdersRedirection_number"},
    {"restaurant_number", "restaurant_number"},
    {"Destination Point", "point_number"},
    {"tovar_number", "tovar_number"},
    {"kat_name", "e_kat_name"},
    {"Articul", "articul"},
    {"tovar_name", "tovar_name"},
    {"izmer_name", "izmer_name"},
    {"tovar_type", "tovar_type"},
    {"cena_rozn_sprav", "cena_rozn_sprav"},
    {"cena_rozn2", "cena_rozn2"},
    {"cena_rozn3", "cena_rozn3"},
    {"cena_rozn4", "cena_rozn4"},
    {"cena_rozn5", "cena_rozn5"},
};

// The keys (first field) of the grid's selected rows in selection order.
QList<int> keysOf(const DataGrid& grid, const Recordset& rows)
{
    // The bookmarks are visited on a clone, so the current record of the grid's own rows does not
    // move. Field 0 must be the key in the queries of both pages; a null key comes out as 0.
    QList<int> keys;
    RecordsetPtr clone = rows.clone();
    for (const DataGrid::Bookmark b : grid.selBookmarks()) {
        clone->setBookmark(b);
        keys << NzValue(clone->value(0), 0).toInt();
    }
    return keys;
}

// A null column counts as no match, so callers may pass the result of a lookup unchecked. Case is
// ignored.
bool isField(const GridColumn* column, const char* field)
{
    return column && column->dataField().compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- Tables ----

HallTablesPage::HallTablesPage(Context& ctx, HallCard& card, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_card(card)
{
    auto* layout = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kTablesGrid);
    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Simple);
    m_grid->addColumn(QStringLiteral("delive_point_number"), QStringLiteral("delive_point_number"))->setLocked(true);
    m_grid->addColumn(QStringLiteral("point_number"), QStringLiteral("point_number"))->setLocked(true);
    m_grid->addColumn(QStringLiteral("delive_address"), QStringLiteral("Table"))->setWidth(300);
    layout->addWidget(m_grid);
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, kTablesGrid + QStringLiteral("_Error"), -1, e); });
    // Every row belongs to the hall, whatever the user typed into it.
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int) {
        guarded(m_ctx, QStringLiteral("DelivePointGrid_AfterColUpdate"), [&] {
            if (m_rows && !m_rows->eof() && !m_rows->bof())
                m_rows->setValue(QStringLiteral("point_number"), m_card.pointNumber());
        });
    });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    m_grid->installEventFilter(this);
}

// The grid is a child widget and is destroyed by the QWidget base class, after m_rows has been
// released. It has to let go of the recordset here, or it would point at freed rows in between.
HallTablesPage::~HallTablesPage() { m_grid->setDataSource(nullptr); }

// The grid gets the fresh rows before m_rows is replaced, because replacing m_rows may free the
// old recordset. If opening fails, neither assignment is reached and the old rows stay on show.
void HallTablesPage::Requery()
{
    guarded(m_ctx, QStringLiteral("DelivePointRequery"), [&] {
        RecordsetPtr fresh = OpenHallTables(m_ctx, m_card.pointNumber());
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
    });
}

bool HallTablesPage::eventFilter(QObject* watched, QEvent* event)
{
    // A new department is stored before its tables.
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        m_card.storeIfNew();
    return QWidget::eventFilter(watched, event);
}

void HallTablesPage::deleteSelected()
{
    guarded(m_ctx, QStringLiteral("DelivePointGrid_KeyUp"), [&] {
        if (!m_rows || m_grid->selBookmarks().isEmpty())
            return;
        if (ShowMessage(m_ctx, Msg::DeleteDeliveryPointsQuestion, {}, vbOKCancel) != vbOK)
            return;
        // The edit in progress is cancelled only after the user has agreed, so answering Cancel
        // leaves the typing as it was.
        m_grid->cancelRow();
        const QList<DataGrid::Bookmark> selected = m_grid->selBookmarks();
        // The row position is read before the delete, while the bookmark still names a row. It is
        // the first row in selection order, not the topmost. With the first selected row at
        // position 3 the grid ends on row 2; with position 0, the -1 is clamped to 0. The clamp
        // needs at least one remaining row, hence the test of recordRowCount.
        int firstRow = m_grid->rowOfBookmark(selected.first());
        DeleteHallTables(m_ctx, m_card.pointNumber(), keysOf(*m_grid, *m_rows));
        m_grid->clearSelBookmarks();
        Requery();
        // The row above the first deleted one, the top row when that was the first.
        if (m_grid->recordRowCount() > 0)
            m_grid->setRow(std::clamp(firstRow - 1, 0, m_grid->recordRowCount() - 1));
    });
}

// ---- Orders redirection ----

RedirectionPage::RedirectionPage(Context& ctx, HallCard& card, WindowRegistry* windows, WindowShell& shell, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_card(card), m_windows(windows), m_shell(shell)
{
    // These callbacks let RedirectionTarget work on the page without knowing it. They read m_grid
    // when they are called; at this point it is still null, because buildGrid runs afterwards.
    RedirectionTarget::Grid grid;
    grid.hall = [this] { return m_card.pointNumber(); };
    grid.currentRow = [this] { return currentRow(); };
    grid.setVisible = [this](bool visible) { m_grid->setVisible(visible); };
    grid.requery = [this] { OrdersRedirectionRequery(); };
    m_target = std::make_unique<RedirectionTarget>(ctx, std::move(grid));
    buildGrid();
}

// unload comes first, since storing the sorting needs the navigator and the grid as they are. Then
// the grid and the drop-down let go of m_rows and m_points, which are released before Qt destroys
// the child widgets.
RedirectionPage::~RedirectionPage()
{
    unload();
    m_pointDrop->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

// Builds the grid, the destination drop-down and the navigator bar, then connects the handlers.
// The columns must exist before goodsNameColumn and columnByField look them up, and before the
// saved sorting is restored.
void RedirectionPage::buildGrid()
{
    auto* layout = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kRedirectionGrid);
    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Simple);
    for (const Column& c : kRedirectionColumns) {
        GridColumn* column = m_grid->addColumn(QLatin1String(c.field), QLatin1String(c.caption));
        // Only the destination is typed; the goods item comes from the selector, the rest
        // belongs to the goods item.
        column->setLocked(!isField(column, "point_number") && !isField(column, "tovar_name"));
        // Matches the catalogue price and the four numbered prices, cena_rozn2 to cena_rozn5.
        if (QLatin1String(c.field).startsWith(QLatin1String("cena_rozn")))
            column->setNumberFormat(QStringLiteral("Standard"));
    }
    // The goods name column is left unlocked although no typing lands in it: beforeColEdit cancels
    // the edit and opens the selector, and this button is the mouse's way to the same selector.
    m_grid->column(goodsNameColumn())->setEditorButton(true);
    m_pointDrop = new DataDropDown(this);
    m_pointDrop->setObjectName(QStringLiteral("PointDrop"));
    m_pointDrop->setListField(QStringLiteral("point_number"));
    m_grid->columnByField(QStringLiteral("point_number"))->setDropDown(m_pointDrop);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    frame->setLayout(new QHBoxLayout);
    frame->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(frame);
    AddTovarTypeToGrid(m_ctx, *m_grid);
    m_navigator = new GridNavigator(m_ctx, this);
    m_navigator->NavigatorCreate(m_grid, frame);
    // The sorting is kept under "PointCard!listOrdersRedirection". unload stores it under the same
    // key, so the two must be changed together.
    m_navigator->restoreSorting(kForm + QLatin1Char('!') + kRedirectionGrid, kDefaultSortColumn);

    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, kRedirectionGrid + QStringLiteral("_Error"), -1, e); });
    connect(m_grid, &DataGrid::beforeColEdit, this, [this](int column, int key, bool& cancel) { beforeColEdit(column, key, cancel); });
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers modifiers) { listOrdersRedirection_KeyUp(key, modifiers); });
    connect(m_grid, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (column == goodsNameColumn())
            CallTovarSelector();
    });
    // The grid is made the active one on any mouse button, before the context menu opens, so that
    // commands chosen there find it.
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
        setActiveGrid(m_ctx, *this, kRedirectionGrid);
        if (button == Qt::RightButton)
            showContextMenu();
    });
    m_grid->installEventFilter(this);
}

int RedirectionPage::goodsNameColumn() const { return m_grid->columnByField(QStringLiteral("tovar_name"))->index(); }

bool RedirectionPage::eventFilter(QObject* watched, QEvent* event)
{
    // A new department is stored before rows name it as their hall.
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        m_card.storeIfNew();
    return QWidget::eventFilter(watched, event);
}

// Fills the destination column in two ways: the drop-down offers the departments, and the value
// items pair each number with its name, so the stored number can be shown as a name. A null name
// becomes an empty text. It runs again once a new department is stored, because until then the
// department to leave out had no number.
void RedirectionPage::LoadDestinations()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_points = OpenDestinationPoints(m_ctx, m_card.pointNumber());
        m_pointDrop->setDataSource(m_points.get());
        GridColumn* destination = m_grid->columnByField(QStringLiteral("point_number"));
        QList<GridValueItem> names;
        RecordsetPtr copy = m_points->clone();
        for (copy->moveFirst(); !copy->eof(); copy->moveNext())
            names.append({copy->value(0), NzValue(copy->value(1), QString()).toString()});
        destination->setValueItems(names);
    });
}

void RedirectionPage::OrdersRedirectionRequery()
{
    guarded(m_ctx, QStringLiteral("OrdersRedirectionRequery"), [&] {
        // The sort order lives in the recordset, so it is carried over by hand; otherwise each
        // requery would lose the order the user had chosen.
        const QString sort = m_rows ? m_rows->sort() : QString();
        RecordsetPtr fresh = OpenOrdersRedirection(m_ctx, m_card.pointNumber());
        if (!sort.isEmpty())
            fresh->setSort(sort);
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
        // The navigator gets a clone of its own, so its moves do not shift the grid's current
        // record. It receives a bare pointer, which is why the clone is kept in a member.
        m_clone = m_rows->clone();
        m_navigator->NavigatorRequery(m_clone.get());
    });
}

// Gives {0, 0} where there is no stored row: no recordset, before the first or after the last
// record, or the empty row for adding. Callers test the goods number for being above 0, so the new
// row and a row without goods are treated alike.
QPair<int, int> RedirectionPage::currentRow() const
{
    if (!m_rows || m_rows->eof() || m_rows->bof() || m_grid->isAddNewRow(m_grid->row()))
        return {0, 0};
    return {NzValue(m_rows->value(0), 0).toInt(), NzValue(m_rows->value(QStringLiteral("tovar_number")), 0).toInt()};
}

QList<int> RedirectionPage::selectedKeys() const { return m_rows ? keysOf(*m_grid, *m_rows) : QList<int>(); }

void RedirectionPage::beforeColEdit(int column, int key, bool& cancel)
{
    // The goods item is chosen first, and only through the selector.
    if (column == goodsNameColumn()) {
        cancel = true;
        // The key that started the edit is handed to the target before the selector opens, so the
        // first typed character is not lost with the cancelled edit.
        m_target->setNewTovarKey(key);
        CallTovarSelector();
        return;
    }
    // Without a goods item the other columns cannot be edited, so no destination is entered for a
    // row that names no goods.
    if (currentRow().second <= 0)
        cancel = true;
}

void RedirectionPage::rowColChange()
{
    guarded(m_ctx, QStringLiteral("listOrdersRedirection_RowColChange"), [&] {
        const int tovar = currentRow().second;
        // The active goods number follows the row and is set to 0 on a row without goods, so that
        // commands do not act on the goods of the row just left.
        m_ctx.state().setActiveTovarNumber(tovar > 0 ? tovar : 0);
        // On a row without goods the cursor is moved to the goods name, except from the name
        // itself and the articul. If the move raises this handler again, the second pass finds
        // tovar_name and stops.
        const GridColumn* current = m_grid->col() >= 0 ? m_grid->column(m_grid->col()) : nullptr;
        if (tovar <= 0 && current && !isField(current, "tovar_name") && !isField(current, "articul"))
            m_grid->setCol(goodsNameColumn());
        // The goods item card and the other commands follow the row's goods item.
        m_shell.menuUpdate();
    });
}

// Opens the goods selector as a modal window, so the lines after FormShowModal run once it has
// closed. A selector left open is unloaded first, so each call starts with a new one. With no
// window registry it only says that the selector is not available.
void RedirectionPage::CallTovarSelector()
{
    guarded(m_ctx, QStringLiteral("CallTovarSelector"), [&] {
        if (!m_windows) {
            MenuCompiler::sayNotAvailableYet(m_ctx, kSelector);
            return;
        }
        m_ctx.ui.setBusy(true);
        // The guard ends the busy state on every way out, an exception included.
        const auto normalPointer = qScopeGuard([this] { m_ctx.ui.setBusy(false); });
        MenuCompiler::unloadIfLoaded(*m_windows, kSelector);
        MenuCompiler::FormShowModal(m_ctx, *m_windows, kSelector);
        // The selector may have made another grid the active one, so this grid is named again
        // before the rows are reread.
        setActiveGrid(m_ctx, *this, kRedirectionGrid);
        OrdersRedirectionRequery();
        // A request for new goods is taken from the target after the selector has closed; the
        // goods card is opened first, because the name is then handed to it.
        if (const std::optional<QString> name = m_target->takeNewGoodsRequest()) {
            m_shell.run(Cmd::NewGoodsItem);
            handNewGoodsRequestToCard(m_ctx, *m_windows, kForm, *name);
        }
    });
}

void RedirectionPage::listOrdersRedirection_KeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Delete)
        return;
    guarded(m_ctx, QStringLiteral("listOrdersRedirection_KeyUp"), [&] {
        if (!m_rows)
            return;
        // Ctrl+Delete narrows the selection to the current row, and to nothing on the empty row
        // for adding; the method then ends without a question.
        if (modifiers & Qt::ControlModifier) {
            m_grid->clearSelBookmarks();
            if (const auto current = m_grid->bookmark(); current && !m_grid->isAddNewRow(m_grid->row()))
                m_grid->addSelBookmark(*current);
        }
        const QList<int> keys = selectedKeys();
        if (keys.isEmpty())
            return;
        if (ShowMessage(m_ctx, Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) != vbOK)
            return;
        m_grid->cancelRow();
        DeleteRedirections(m_ctx, m_card.pointNumber(), keys);
        m_grid->clearSelBookmarks();
        OrdersRedirectionRequery();
    });
}

// Turns a menu command into a position in m_points: 5505 is position 0 and 5507 position 2. With
// three destinations, 5508 gives position 3 and is ignored. This works because showContextMenu
// lists the names from the same recordset in the same order.
void RedirectionPage::UpdateDestinationPoints(int command)
{
    guarded(m_ctx, QStringLiteral("UpdateDestinationPoints"), [&] {
        if (!m_points || !m_rows)
            return;
        RecordsetPtr copy = m_points->clone();
        const int position = command - kFirstDestination;
        if (position < 0 || position >= copy->recordCount())
            return;
        copy->moveFirst();
        copy->move(position);
        const int point = copy->value(0).toInt();
        // With nothing selected the current row is selected, so both cases go on through
        // selectedKeys.
        if (m_grid->selBookmarks().isEmpty() && m_rows->recordCount() > 0)
            if (const auto current = m_grid->bookmark(); current && !m_grid->isAddNewRow(m_grid->row()))
                m_grid->addSelBookmark(*current);
        const QList<int> keys = selectedKeys();
        if (keys.isEmpty())
            return;
        // The row being typed is committed before the destination is written to the stored rows,
        // as the requery that follows replaces what the grid holds.
        m_grid->commitRow();
        SetRedirectionDestination(m_ctx, m_card.pointNumber(), keys, point);
        OrdersRedirectionRequery();
    });
}

void RedirectionPage::showContextMenu()
{
    guarded(m_ctx, QStringLiteral("listOrdersRedirection_MouseUp"), [&] {
        // The names live in this method only and args keeps just a pointer to them, so the menu
        // must be built before the method returns.
        QList<QVariant> names;
        if (m_points) {
            RecordsetPtr copy = m_points->clone();
            for (copy->moveFirst(); !copy->eof(); copy->moveNext())
                names << copy->value(1);
        }
        MenuCompiler::BuildArgs args;
        args.grid = m_grid;
        args.points = &names;
        // The whole row is highlighted while the menu is shown, then the cell editor style comes
        // back.
        m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
        m_shell.popup(QStringLiteral("OrdersRedirectionContext"), MenuCompiler::CreateOrdersRedirectionContext, args, QCursor::pos());
        m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    });
}

void RedirectionPage::RestoreFirstRow()
{
    if (m_navigator)
        m_navigator->RestoreFirstRow();
}

// Called when the card closes and again by the destructor; m_unloaded makes the second call do
// nothing, so the navigator is not used after its release.
void RedirectionPage::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        m_navigator->storeSorting(kForm + QLatin1Char('!') + kRedirectionGrid);
        m_navigator->release();
    });
}

} // namespace orv
