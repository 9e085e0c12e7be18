#pragma once
#include <QHash>

#include "windowkit/gui/window_shell.h"
#include "db/recordset.h"
#include "ui/gui/workspace_list_window.h"

class QLineEdit;
class QPushButton;

namespace orv {

class Context;
class DataDropDown;
class DataGrid;
class GridColumn;
class GridNavigator;

// The route card "RouteCard": one route (the one it is given; 0 or less creates a new, empty route
// at once) with its comment and its delivery points in visiting order. Points are typed into
// the grid, the delivery point chosen from a drop-down, and written when the row is left; Point
// Up and Point Down swap sort numbers with the neighbour; the Delete key removes the selected
// points after a question. Apply stores the comment and closes; Close keeps it as it was; Print
// sends the print command for the route.
class RouteCard : public WorkspaceListWindow {
    Q_OBJECT
public:
    RouteCard(Context& ctx, int route, WindowShell& shell, QWidget* parent = nullptr);
    ~RouteCard() override;

    int routeNumber() const { return m_route; }
    void RoutePointRequery();
    void btnApply_Click();
    // Writes the point being typed and the comment, keeping the card open; false when refused.
    bool saveRoute();
    void movePoint(int step);
    void deleteSelectedPoints();

    DataGrid* grid() const { return m_grid; }
    DataDropDown* pointDrop() const { return m_drop; }
    QPushButton* button(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void unloading() override;

private:
    void buildControls();
    void loadSequence();
    void loadDeliveryPoints();
    int currentPoint() const;

    WindowShell& m_shell;
    int m_route = 0;
    RecordsetPtr m_points;
    RecordsetPtr m_clone;
    RecordsetPtr m_deliveryPoints;
    QHash<int, QString> m_receivers;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_comment = nullptr;
    DataGrid* m_grid = nullptr;
    GridColumn* m_receiver = nullptr;
    DataDropDown* m_drop = nullptr;
    GridNavigator* m_navigator = nullptr;
};

} // namespace orv
