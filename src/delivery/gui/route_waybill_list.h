#pragma once
#include <QWidget>

#include "catalog/gui/catalog_menus.h"
#include "catalog/gui/child_activation.h"
#include "db/recordset.h"

class QDateEdit;

namespace orv {

class Context;
class DataGrid;
class DateViewer;

// The route waybill list "RouteNaklList": the waybills dated within a period with their route,
// car, expeditor and stored totals, summed under the grid; a waybill not approved is bold.
// New and Edit send their commands (the card for a new waybill, for the current one); Delete
// takes the selected waybills away with their bindings, an approved one stays. The current row
// is ActiveRouteListNumber; the list is read again on every activation.
class RouteWaybillList : public QWidget {
    Q_OBJECT
public:
    RouteWaybillList(Context& ctx, CatalogMenus menus, QWidget* parent = nullptr);
    ~RouteWaybillList() override;

    void DoMySelect();
    void btnDelete_Click();
    QList<int> selectedKeys() const;

    DataGrid* grid() const { return m_grid; }
    QDateEdit* picker(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void rowChanged();
    void unload();

    Context& m_ctx;
    CatalogMenus m_menus;
    ChildActivation m_activation;
    RecordsetPtr m_rows;
    DataGrid* m_grid = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DateViewer* m_period = nullptr;
    bool m_unloaded = false;
    bool m_loaded = false;
};

} // namespace orv
