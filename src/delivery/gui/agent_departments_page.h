#pragma once
#include <QWidget>

#include "db/recordset.h"
#include "delivery/gui/child_grid_setup.h"

namespace orv {

class Context;
class DataDropDown;
class DataGrid;

// The client card's "Point Access": the departments the agent works with, chosen in the grid
// from the departments' list and written when the row is left (a new client first); the Delete
// key deletes the selected rows after a question.
class AgentDepartmentsPage : public QWidget {
    Q_OBJECT
public:
    AgentDepartmentsPage(Context& ctx, EditedClient& client, QWidget* parent = nullptr);
    ~AgentDepartmentsPage() override;

    void PointAgentRequery();
    void deleteSelected();

    DataGrid* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Context& m_ctx;
    EditedClient& m_client;
    DataGrid* m_grid = nullptr;
    DataDropDown* m_drop = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_points;
};

} // namespace orv
