#pragma once
#include <QWidget>

#include "windowkit/gui/window_shell.h"
#include "db/recordset.h"
#include "delivery/gui/child_grid_setup.h"

#include <optional>

class QSplitter;

namespace orv {

class Context;
class DataDropDown;
class DataGrid;

// The client card's "Routes by Days": the routes the agent serves, each on a weekday or, for an
// agent who works by dates, on a date; a route chosen puts the row on the agent's first free
// weekday, a weekday another row uses is not taken. Beside them, the points of the current row's
// route in visiting order; Print Route prints that route. Rows are written when left (a new client
// first) and the Delete key deletes the selected ones after a question.
class AgentRoutesPage : public QWidget {
    Q_OBJECT
public:
    AgentRoutesPage(Context& ctx, EditedClient& client, WindowShell& shell, QWidget* parent = nullptr);
    ~AgentRoutesPage() override;

    void RouteAgentRequery();
    // Shows the date column instead of the weekday.
    void chkRoutesByDates_Click(bool byDates);
    void deleteSelected();
    // The route of the current row; none without rows.
    std::optional<int> currentRoute() const;

    DataGrid* grid() const { return m_grid; }
    DataGrid* contentGrid() const { return m_content; }
    QSplitter* splitter() const { return m_splitter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRouteContent();

    Context& m_ctx;
    EditedClient& m_client;
    WindowShell& m_shell;
    DataGrid* m_grid = nullptr;
    DataGrid* m_content = nullptr;
    QSplitter* m_splitter = nullptr;
    DataDropDown* m_routeDrop = nullptr;
    DataDropDown* m_dayDrop = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_routes;
    RecordsetPtr m_days;
    RecordsetPtr m_points;
    QVariant m_dayBefore;
    int m_shownRoute = -1;
};

} // namespace orv
