/*
 * Edits one delivery route: its comment and the ordered list of its points. The constructor builds
 * the controls and then loads, creating the route first if none was given, so every later step has
 * a route number to work with. Point rows are written by the grid itself, whereas the comment is
 * stored by saveRoute(). Moving or deleting points commits the typed row, changes the database and
 * reads the points again through RoutePointRequery(). The receiver column is filled from a table
 * built along with the delivery point choices.
 */
#include "delivery/gui/route_card.h"
#include "windowkit/gui/unsaved_work.h"

#include "delivery/delivery_lists.h"
#include "windowkit/gui/widget_windows.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "delivery/routes.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "session/named_sql.h"
#include "ui/gui/grid_navigator.h"
#include "workstation/context.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace orv {

namespace {

const QString kForm = QStringLiteral("RouteCard");
const QString kGrid = QStringLiteral("RoutePointList");

struct Column {
    const char* field;
    const char* caption;
};
// The receiver has no field of its own: it is the owner of the row's delivery point.
const Column kColumns[] = {{"route_point_number", "route_point_number"}, {"route_number", "route_number"},
                           {"delive_point_number", "Delivery Point"},   {"", "Receiver"},
                           {"up_point_distance", "Up Point Distance"},  {"return_distance", "Return Distance"},
                           {"sort_number", "sort_number"}};

} // namespace

RouteCard::RouteCard(Context& ctx, int route, WindowShell& shell, QWidget* parent)
    : WorkspaceListWindow(ctx, kForm, parent), m_shell(shell), m_route(route)
{
    setWindowTitle(TranslateWord(ctx, QStringLiteral("Route Card"), kForm));
    setMinimumSize(640, 340);
    buildControls();
    // Loading needs the controls, which it fills, so buildControls() comes first.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadSequence(); });
    new UnsavedWork(ctx, this, {[this] { return saveRoute(); }, {}, {}, true});
}

bool RouteCard::saveRoute()
{
    return guarded(m_ctx, QStringLiteral("btnApply_Click"), false, [&] {
        // Ends the edit in the grid first, so that a point still being typed is handled together
        // with the comment.
        m_grid->commitRow();
        if (!storeRouteComment(m_ctx, m_route, m_comment->text()))
            return false;
        // Reached only once the comment is stored; after a failed save the typing still counts as
        // unsaved.
        markTypingClean(this);
        return true;
    });
}

RouteCard::~RouteCard()
{
    // Called while this object is still a RouteCard. From the base destructor a virtual call would
    // no longer reach the override of unloading().
    unload();
    // The grid and the drop-down are child widgets and are destroyed after this class's members,
    // so they let go of the recordsets here.
    m_drop->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

// Gives null when no button has that name.
QPushButton* RouteCard::button(const QString& name) const { return findChild<QPushButton*>(name); }

void RouteCard::buildControls()
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* head = new QFormLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("route_number"));
    m_number->setReadOnly(true);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("comment"));
    head->addRow(word("Route Number"), m_number);
    head->addRow(word("Comment"), m_comment);
    layout->addLayout(head);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Simple);
    for (const Column& c : kColumns) {
        GridColumn* column = m_grid->addColumn(QLatin1String(c.field), word(c.caption));
        const QLatin1String field(c.field);
        // The numbers are the database's and the receiver follows the delivery point.
        column->setLocked(field == QLatin1String("route_point_number") || field == QLatin1String("route_number") || field.isEmpty());
        if (field == QLatin1String("route_number"))
            column->setVisible(false);
        if (field.isEmpty())
            m_receiver = column;
    }
    // The receiver is worked out from the row's delivery point: for point 7 the cell shows the
    // entry stored under 7 in m_receivers. A null point is looked up as 0, and a number without an
    // entry gives the default value.
    m_grid->setUnboundFetch([this](int row, int column) -> QVariant {
        if (m_grid->column(column) != m_receiver)
            return {};
        return m_receivers.value(NzValue(m_grid->fieldValue(row, QStringLiteral("delive_point_number")), 0).toInt());
    });
    m_drop = new DataDropDown(this);
    m_drop->setObjectName(QStringLiteral("DelivePointDrop"));
    m_drop->setListField(QStringLiteral("delive_point_number"));
    for (const auto& [field, caption] : {std::pair{"delive_point_number", "delive_point_number"}, {"full_delive_address", "Delivery Point"},
                                         {"name_point", "Receiver"}})
        m_drop->grid()->addColumn(QLatin1String(field), word(caption));
    // The column stores the point's number, while loadDeliveryPoints() supplies the number and
    // address pairs that it displays.
    GridColumn* deliveryPoint = m_grid->columnByField(QStringLiteral("delive_point_number"));
    deliveryPoint->setDropDown(m_drop);
    // The cell shows the address of the point whose number it holds.
    deliveryPoint->setTranslateValueItems(true);
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, kGrid + QStringLiteral("_Error"), -1, e); });
    // The point is completed in m_points, the same recordset the grid writes from.
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) {
        // A failed preparation keeps the row from being written half-made.
        cancel = !guarded(m_ctx, QStringLiteral("RoutePointList_BeforeUpdate"), false, [&] {
            prepareRoutePoint(m_ctx, m_route, *m_points);
            return true;
        });
    });
    // The receiver is not part of the row's data, so the grid has to be told to fetch it again
    // after a write.
    connect(m_grid, &DataGrid::afterUpdate, this, [this] { m_grid->refetchColumn(m_grid->indexOf(m_receiver)); });
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int column) {
        // Only a change of the delivery point can change the receiver; other columns need no
        // refetch.
        if (m_grid->column(column) == m_grid->columnByField(QStringLiteral("delive_point_number")))
            m_grid->refetchColumn(m_grid->indexOf(m_receiver));
    });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelectedPoints();
    });
    connect(m_grid, &DataGrid::selChange, this, [this] { m_grid->setFocus(); });
    layout->addWidget(m_grid, 1);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    frame->setLayout(new QHBoxLayout);
    frame->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Created before the first load, because RoutePointRequery() hands the navigator its rows.
    m_navigator = new GridNavigator(m_ctx, this);
    guarded(m_ctx, QStringLiteral("NavigatorCreate"), [&] { m_navigator->NavigatorCreate(m_grid, frame); });

    auto* buttons = new QHBoxLayout;
    // Up and Down share movePoint() and differ in the sign of the step: -1 moves towards the
    // start, 1 towards the end.
    addButtonRow(buttons, this,
                 {{"btnApply", word("Apply"), [this] { btnApply_Click(); }},
                  {"PointUpBtn", word("Point Up"), [this] { movePoint(-1); }},
                  {"PointDownBtn", word("Point Down"), [this] { movePoint(1); }},
                  {"btnPrint", word("Print"), [this] { m_shell.run(Cmd::DocumentToReport); }}},
                 word("Close"));
    layout->addLayout(buttons);
}

void RouteCard::loadSequence()
{
    TranslateForm(m_ctx, this);
    // A number of 0 or less means a new route. It is created at once, since point rows need a
    // route number to refer to, and m_route holds the new number from then on.
    if (m_route <= 0)
        m_route = createRoute(m_ctx);
    m_number->setText(QString::number(m_route));
    m_comment->setText(routeComment(m_ctx, m_route));
    // The choices come before the points, so addresses and receivers are at hand when the grid
    // first shows its rows.
    loadDeliveryPoints();
    RoutePointRequery();
}

void RouteCard::loadDeliveryPoints()
{
    m_deliveryPoints = openDeliveryPointChoices(m_ctx);
    m_drop->setDataSource(m_deliveryPoints.get());
    QList<GridValueItem> addresses;
    m_receivers.clear();
    // The loop walks a clone and leaves the current row of the drop-down's own recordset alone.
    RecordsetPtr copy = m_deliveryPoints->clone();
    for (copy->moveFirst(); !copy->eof(); copy->moveNext()) {
        const QVariant point = copy->value(QStringLiteral("delive_point_number"));
        // One pass builds both tables under the same number: the address for the point column and
        // the name for the receiver column. Nulls become empty text.
        addresses.append({point, NzValue(copy->value(QStringLiteral("full_delive_address")), QString()).toString()});
        m_receivers.insert(NzValue(point, 0).toInt(), NzValue(copy->value(QStringLiteral("name_point")), QString()).toString());
    }
    m_grid->columnByField(QStringLiteral("delive_point_number"))->setValueItems(addresses);
}

void RouteCard::RoutePointRequery()
{
    guarded(m_ctx, QStringLiteral("RoutePointRequery"), [&] {
        if (m_route <= 0)
            return;
        const SqlStatement points = routePointsQuery(m_ctx, m_route);
        RecordsetPtr fresh = OpenRecordset(m_ctx.mainConnection(), points.sql, points.params, LockType::Optimistic);
        // Names the table and key for writing rows back, so an edited row is stored in route_point
        // under its route_point_number.
        fresh->setUpdateTable(QStringLiteral("route_point"), {QStringLiteral("route_point_number")});
        // The grid moves to the new rows before the old recordset is released by the assignment
        // below.
        m_grid->setDataSource(fresh.get());
        m_points = std::move(fresh);
        // The navigator gets a clone with a position of its own. It is kept in a member so that a
        // later activation can hand it over again.
        m_clone = m_points->clone();
        m_navigator->NavigatorRequery(m_clone.get());
    });
}

int RouteCard::currentPoint() const
{
    // Returns 0 when there is no stored point to act on: nothing loaded, no rows, or the grid on
    // its bottom line for new entries.
    if (!m_points || m_points->recordCount() == 0 || m_grid->isAddNewRow(m_grid->row()))
        return 0;
    return NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("route_point_number")), 0).toInt();
}

void RouteCard::movePoint(int step)
{
    guarded(m_ctx, step < 0 ? QStringLiteral("PointUpBtn_Click") : QStringLiteral("PointDownBtn_Click"), [&] {
        // The typed row is written before the number is read, so that a point just entered can be
        // moved as well.
        m_grid->commitRow();
        const int point = currentPoint();
        if (point <= 0 || !moveRoutePoint(m_ctx, point, step))
            return;
        RoutePointRequery();
        // The point is found again by its number, because its row changes with the move. If point
        // 42 stood in row 3 and now reads back in row 2, row 2 becomes current and a further click
        // moves the same point.
        for (int row = 0; row < m_grid->recordRowCount(); ++row)
            if (NzValue(m_grid->fieldValue(row, QStringLiteral("route_point_number")), 0).toInt() == point)
                m_grid->setRow(row);
    });
}

void RouteCard::deleteSelectedPoints()
{
    guarded(m_ctx, QStringLiteral("RoutePointList_KeyUp"), [&] {
        if (!m_points)
            return;
        // Done before the numbers are collected, so no row is left half-typed when the rows are
        // read again.
        m_grid->commitRow();
        QList<int> points;
        RecordsetPtr clone = m_points->clone();
        for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
            // Each selected row is visited by its bookmark on the clone, which doesn't move the
            // grid's current row.
            clone->setBookmark(b);
            points << NzValue(clone->value(QStringLiteral("route_point_number")), 0).toInt();
        }
        // On false the selection stays and nothing is read again.
        if (!deleteRoutePoints(m_ctx, m_route, points))
            return;
        m_grid->clearSelBookmarks();
        RoutePointRequery();
    });
}

void RouteCard::btnApply_Click()
{
    // A failed save leaves the card open with the text still in it.
    if (saveRoute())
        closeWithFrame(this);
}

void RouteCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at every show and is also handed over for later activations. The clone is tested
    // because it stays null when loading the points failed.
    auto activated = [this] {
        publishGrid(kGrid);
        if (m_clone)
            m_navigator->NavigatorRequery(m_clone.get());
    };
    activateFromFirstShow(activated, [this] { withdrawGrid(kGrid); });
    activated();
}

void RouteCard::closeEvent(QCloseEvent* event)
{
    // A point being typed is written before the card goes.
    m_grid->commitRow();
    // The base handles the closing only after the row edit has ended, while the grid still has its
    // rows.
    WorkspaceListWindow::closeEvent(event);
}

void RouteCard::unloading()
{
    // Undoes the publishing done when the card was shown, so the grid is not left published once
    // the card is gone.
    withdrawGrid(kGrid);
    // The navigator may be missing if unloading happens before buildControls() has created it.
    if (m_navigator)
        m_navigator->release();
}

} // namespace orv
