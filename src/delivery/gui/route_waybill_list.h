#pragma once
#include "windowkit/gui/window_shell.h"
#include "db/recordset.h"
#include "ui/gui/workspace_list_window.h"

class QDateEdit;

namespace orv {

class Context;
class DataGrid;
class DateViewer;
class GridNavigator;

// The route waybill list "RouteNaklList": the waybills dated within a period with their route,
// car, expeditor and stored totals, summed under the grid; a waybill not approved is bold.
// New and Edit send their commands (the card for a new waybill, for the current one); Delete
// takes the selected waybills away with their bindings, an approved one stays. Edit opens the
// card on the current row; the list is read again on every activation. A heading click sorts
// by its column; the column is kept for the next opening (the car's model at first).
class RouteWaybillList : public WorkspaceListWindow {
    Q_OBJECT
public:
    RouteWaybillList(Context& ctx, WindowShell& shell, QWidget* parent = nullptr);
    ~RouteWaybillList() override;

    void DoMySelect();
    void btnDelete_Click();
    QList<int> selectedKeys() const;
    // The waybill of the current row, 0 when the list is empty.
    int currentKey() const;

    DataGrid* grid() const { return m_grid; }
    QDateEdit* picker(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void unloading() override;

private:
    void buildControls();

    WindowShell& m_shell;
    RecordsetPtr m_rows;
    // The rows as the grid shows them, for the navigator and the totals.
    RecordsetPtr m_clone;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    GridNavigator* m_navigator = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DateViewer* m_period = nullptr;
    bool m_loaded = false;
};

} // namespace orv
