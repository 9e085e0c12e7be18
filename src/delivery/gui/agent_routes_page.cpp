/*
 * Edits the routes of an agent in the left grid and shows the points of the current route in a
 * read-only grid on the right. Each change of route or current row ends in showRouteContent, which
 * reloads the right side only when the route number differs from m_shownRoute. Edits pass through
 * three steps: before a cell changes, the old weekday is kept; after it, the route or weekday is
 * worked on; before the row is written, prepareAgentRoute decides. RouteAgentRequery has to run
 * before any edit, since these handlers dereference m_rows.
 */
#include "delivery/gui/agent_routes_page.h"

#include "delivery/delivery_lists.h"
#include "common/lookup.h"
#include "db/value.h"
#include "delivery/agent_routes.h"
#include "delivery/gui/split_page.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("client_form");

} // namespace

AgentRoutesPage::AgentRoutesPage(Context& ctx, EditedClient& client, WindowShell& shell, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_client(client), m_shell(shell)
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    // The agent's routes on the left, the current route's points on the right, each pane under
    // its caption.
    auto* routesPane = new QWidget(this);
    auto* left = new QVBoxLayout(routesPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(word("Routes by Commercial Agents"), routesPane));
    m_grid = makeChildRowsGrid(ctx, routesPane, QStringLiteral("RouteAgentList"));
    for (const char* field : {"route_agent_number", "point_number"}) {
        GridColumn* c = m_grid->addColumn(QLatin1String(field), QLatin1String(field));
        c->setLocked(true);
        c->setVisible(false);
        c->setCanFocus(false);   // a key the rows are found by, not offered to the clerk
    }
    GridColumn* route = m_grid->addColumn(QStringLiteral("route_number"), word("Route"));
    GridColumn* day = m_grid->addColumn(QStringLiteral("day_of_route"), word("Day Of Route"));
    m_grid->addColumn(QStringLiteral("date_of_route"), word("Date of Route"));
    m_routeDrop = makeListDropDown(this, QStringLiteral("RouteDrop"), QStringLiteral("route_number"),
                                   {{QStringLiteral("route_number"), word("Route")}, {QStringLiteral("comment"), word("Comment")}});
    route->setDropDown(m_routeDrop);
    m_dayDrop = makeListDropDown(this, QStringLiteral("DayDrop"), QStringLiteral("day_of_route"), {{QStringLiteral("day_of_route"), word("Day Of Route")}});
    day->setDropDown(m_dayDrop);
    // A weekday is stored as its index in weekdayNames(), so a stored 2 shows the third name. The
    // grid column and the drop-down's own column get the same list, so both show names instead of
    // numbers.
    QList<GridValueItem> names;
    const QStringList weekdays = weekdayNames();
    for (int i = 0; i < weekdays.size(); ++i)
        names.append({i, weekdays[i]});
    day->setValueItems(names);
    day->setTranslateValueItems(true);
    m_dayDrop->grid()->columnByField(QStringLiteral("day_of_route"))->setValueItems(names);
    m_dayDrop->grid()->columnByField(QStringLiteral("day_of_route"))->setTranslateValueItems(true);
    left->addWidget(m_grid, 1);

    auto* contentPane = new QWidget(this);
    auto* right = new QVBoxLayout(contentPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(new QLabel(word("Route Content"), contentPane));
    m_content = new DataGrid(contentPane);
    m_content->setObjectName(QStringLiteral("RoutePointList"));
    m_content->setAllowUpdate(false);
    m_content->setAllowAddNew(false);
    m_content->setAllowDelete(false);
    // A null caption marks a column that is carried but hidden; its field name then serves as the
    // heading.
    const std::pair<const char*, const char*> shown[] = {{"route_point_number", nullptr}, {"route_number", nullptr},
                                                         {"delive_address", "Delivery Point"}, {"name_point", "Receiver"},
                                                         {"up_point_distance", "Up Point Distance"}, {"return_distance", "Return Distance"},
                                                         {"sort_number", nullptr}};
    for (const auto& [field, caption] : shown)
        m_content->addColumn(QLatin1String(field), caption ? word(caption) : QString(QLatin1String(field)))->setVisible(caption != nullptr);
    right->addWidget(m_content, 1);
    // Print Route stands under the route's points, at their left edge.
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(word("Print Route"), contentPane);
    print->setObjectName(QStringLiteral("btnPrintRoute"));
    // The page does no printing itself: it only passes the command to the window shell. The route
    // can be asked for from outside through currentRoute().
    connect(print, &QPushButton::clicked, this, [this] { m_shell.run(Cmd::DocumentToReport); });
    buttons->addWidget(print);
    buttons->addStretch(1);
    right->addLayout(buttons);
    m_splitter = splitPage(this, routesPane, contentPane);
    m_splitter->setObjectName(QStringLiteral("imgSplitter2"));

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_routes = openRoutesByNumber(m_ctx);
        m_routeDrop->setDataSource(m_routes.get());
        m_days = openRouteDays(m_ctx);
        m_dayDrop->setDataSource(m_days.get());
    });

    // Runs before the new value is taken, which is the last moment the old weekday can be had;
    // afterColUpdate may need to put it back.
    connect(m_grid, &DataGrid::beforeColUpdate, this, [this](int column, const QVariant& old, bool& cancel) {
        // Nothing is written for a client not written yet (the grid's focus writes it first).
        cancel = m_client.pointNumber() <= 0;
        if (m_grid->column(column) == m_grid->columnByField(QStringLiteral("day_of_route")))
            m_dayBefore = old;
    });
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int column) {
        guarded(m_ctx, QStringLiteral("RouteAgentList_AfterColUpdate"), [&] {
            const GridColumn* c = m_grid->column(column);
            if (c == m_grid->columnByField(QStringLiteral("route_number"))) {
                // The current row does not change when a route is picked in it, so the points on
                // the right are refreshed here and not left to rowColChange.
                routeChosen(m_ctx, *m_rows, m_client.pointNumber());
                showRouteContent();
            } else if (c == m_grid->columnByField(QStringLiteral("day_of_route"))) {
                // A weekday that another written row of the agent uses is not taken.
                const QVariant typed = m_rows->value(QStringLiteral("day_of_route"));
                // An emptied weekday is accepted without a check. If the row had 1 and the clerk
                // picks 3, which another row uses, 1 is written back into the recordset.
                if (!typed.isNull() && weekdayTaken(m_ctx, m_client.pointNumber(), typed.toInt()))
                    m_rows->setValue(QStringLiteral("day_of_route"), m_dayBefore);
            }
            // The recordset may now hold another value than the one picked, so the column is read
            // again for the cell to show it.
            m_grid->refetchColumn(column);
        });
    });
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) {
        // The write is cancelled unless prepareAgentRoute returns true.
        cancel = !guarded(m_ctx, QStringLiteral("RouteAgentList_BeforeUpdate"), false,
                          [&] { return prepareAgentRoute(m_ctx, *m_rows, m_client.pointNumber()); });
    });
    // This signal also comes when only the column changes; showRouteContent then finds the same
    // route and returns without a query.
    connect(m_grid, &DataGrid::rowColChange, this, [this](int, int) { showRouteContent(); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    // Without the filter, eventFilter would not see the grid's focus event, and a new client would
    // not be stored before its routes are entered.
    m_grid->installEventFilter(this);
}

// The recordsets are members and are destroyed before the child widgets, so each grid and
// drop-down lets go of its data here.
AgentRoutesPage::~AgentRoutesPage()
{
    m_routeDrop->setDataSource(nullptr);
    m_dayDrop->setDataSource(nullptr);
    m_content->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

void AgentRoutesPage::RouteAgentRequery()
{
    guarded(m_ctx, QStringLiteral("RouteAgentRequery"), [&] {
        RecordsetPtr fresh = openAgentRoutes(m_ctx, m_client.pointNumber());
        // The grid is given the new rows before m_rows drops the old ones, so it does not point at
        // a freed recordset in between.
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
        // An equal route number would keep the old points on screen. With -1 even an agent without
        // rows, whose route counts as 0, gets the right side loaded again.
        m_shownRoute = -1;
        showRouteContent();
    });
}

// Exactly one of the two columns is visible after the call. Only the display changes; the values
// in the rows stay.
void AgentRoutesPage::chkRoutesByDates_Click(bool byDates)
{
    m_grid->columnByField(QStringLiteral("date_of_route"))->setVisible(byDates);
    m_grid->columnByField(QStringLiteral("day_of_route"))->setVisible(!byDates);
}

// No value means there are no rows at all, while 0 means a row whose route is still empty; a
// caller has to tell the two apart.
std::optional<int> AgentRoutesPage::currentRoute() const
{
    if (!m_rows || m_grid->recordRowCount() == 0)
        return std::nullopt;
    // The blank row for adding has no route of its own, so the first row's is given. With three
    // rows and the cursor on the blank one, the answer is the route of row 0.
    const int row = m_grid->isAddNewRow(m_grid->row()) ? 0 : m_grid->row();
    return NzValue(m_grid->fieldValue(row, QStringLiteral("route_number")), 0).toInt();
}

void AgentRoutesPage::showRouteContent()
{
    guarded(m_ctx, QStringLiteral("RouteAgentList_RowColChange"), [&] {
        // 0 stands for no route: no rows, the blank row for adding, or a row with an empty
        // route_number. The content is then opened for route 0, which replaces the points of the
        // route shown before.
        int route = 0;
        if (m_rows && m_grid->recordRowCount() > 0 && !m_grid->isAddNewRow(m_grid->row()))
            route = NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("route_number")), 0).toInt();
        if (route == m_shownRoute)
            return;
        m_shownRoute = route;
        RecordsetPtr fresh = openRouteContent(m_ctx, route);
        // As with the routes, the grid changes over first and m_points lets the old recordset go
        // afterwards.
        m_content->setDataSource(fresh.get());
        m_points = std::move(fresh);
    });
}

bool AgentRoutesPage::eventFilter(QObject* watched, QEvent* event)
{
    // A new agent is written before its routes.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_client.pointNumber() <= 0 && m_client.storeIfNew())
        RouteAgentRequery();
    // The focus event goes on to the grid whether or not a client was stored.
    return QWidget::eventFilter(watched, event);
}

void AgentRoutesPage::deleteSelected()
{
    guarded(m_ctx, QStringLiteral("RouteAgentList_KeyUp"), [&] {
        if (!m_rows || m_grid->selBookmarks().isEmpty())
            return;
        // The open edit is settled first, so that the numbers are not taken from a recordset with
        // a half-entered row.
        m_grid->commitRow();
        if (!deleteAgentRoutes(m_ctx, m_client.pointNumber(), selectedNumbers(*m_grid, *m_rows, QStringLiteral("route_agent_number"))))
            return;
        // Selection marks point into the recordset that is about to be replaced, so they go before
        // the requery; a refused delete leaves them in place.
        m_grid->clearSelBookmarks();
        RouteAgentRequery();
    });
}

} // namespace orv
