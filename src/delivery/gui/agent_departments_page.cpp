/*
 * Lets the clerk give an agent its departments in an editable grid whose one open column is a
 * drop-down of departments. Two recordsets are at work: m_points feeds the drop-down for the life
 * of the page, while m_rows holds the agent's own rows and is replaced by PointAgentRequery. That
 * requery has to come before any edit, because the handler that checks a row before it is written
 * dereferences m_rows. Focus on the grid stores a new client first, so that the rows have a number
 * to belong to.
 */
#include "delivery/gui/agent_departments_page.h"

#include "delivery/delivery_lists.h"
#include "common/lookup.h"
#include "delivery/delivery_points.h"
#include "db/value.h"
#include "delivery/agent_settings.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QEvent>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("client_form");

} // namespace

AgentDepartmentsPage::AgentDepartmentsPage(Context& ctx, EditedClient& client, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_client(client)
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    auto* layout = new QVBoxLayout(this);
    m_grid = makeChildRowsGrid(ctx, this, QStringLiteral("PointAgentList"));
    // Locked because both are numbers the clerk does not choose; point_agent_number is what
    // deleteSelected finds the rows by.
    for (const char* field : {"point_agent_number", "agent_number"})
        m_grid->addColumn(QLatin1String(field), QLatin1String(field))->setLocked(true);
    m_grid->addColumn(QStringLiteral("point_number"), word("Department"))->setWidth(300);
    m_drop = makeListDropDown(this, QStringLiteral("PointDrop"), QStringLiteral("point_number"),
                              {{QStringLiteral("point_number"), word("point_number")}, {QStringLiteral("name_point"), word("Department")}});
    GridColumn* point = m_grid->columnByField(QStringLiteral("point_number"));
    point->setDropDown(m_drop);
    // The cell shows the department's name.
    point->setTranslateValueItems(true);
    layout->addWidget(m_grid);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_points = openAgentDepartments(m_ctx);
        m_drop->setDataSource(m_points.get());
        QList<GridValueItem> names;
        // The cell holds the department's number; this list pairs each number with the name to
        // show for it.
        for (const NamedNumber& d : departments(m_ctx))
            names.append({d.number, d.name});
        point->setValueItems(names);
    });
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) {
        // The row goes through only if the user may edit client data and prepareAgentDepartment
        // accepts it; the right is checked first, so a refused user's row is not prepared.
        cancel = !guarded(m_ctx, QStringLiteral("PointAgentList_BeforeUpdate"), false, [&] {
            return mayEditClientData(m_ctx) && prepareAgentDepartment(m_ctx, *m_rows, m_client.pointNumber());
        });
    });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    m_grid->installEventFilter(this);
}

// Both recordsets are members and go before the child widgets do, so the drop-down and the grid
// are taken off them here.
AgentDepartmentsPage::~AgentDepartmentsPage()
{
    m_drop->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

void AgentDepartmentsPage::PointAgentRequery()
{
    guarded(m_ctx, QStringLiteral("PointAgentRequery"), [&] {
        RecordsetPtr fresh = openAgentDepartments(m_ctx, m_client.pointNumber());
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
    });
}

bool AgentDepartmentsPage::eventFilter(QObject* watched, QEvent* event)
{
    // A new agent is written before a row names it, so no row is kept under 0.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_client.pointNumber() <= 0 && m_client.storeIfNew())
        PointAgentRequery();
    // The event is passed on in either case, so the grid still takes the focus itself.
    return QWidget::eventFilter(watched, event);
}

void AgentDepartmentsPage::deleteSelected()
{
    guarded(m_ctx, QStringLiteral("PointAgentList_KeyUp"), [&] {
        if (!m_rows || m_grid->selBookmarks().isEmpty())
            return;
        // An edit still open in the current row is settled before the selected numbers are read
        // from the recordset.
        m_grid->commitRow();
        if (!deleteAgentDepartments(m_ctx, m_client.pointNumber(), selectedNumbers(*m_grid, *m_rows, QStringLiteral("point_agent_number"))))
            return;
        // The bookmarks belong to the recordset that the requery is about to replace, so they are
        // dropped first. After a refused delete this is not reached and the selection stays.
        m_grid->clearSelBookmarks();
        PointAgentRequery();
    });
}

} // namespace orv
