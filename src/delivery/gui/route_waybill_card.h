#pragma once
#include <QList>
#include <functional>

#include "windowkit/gui/window_shell.h"
#include "db/recordset.h"
#include "delivery/route_waybill.h"
#include "ui/gui/workspace_list_window.h"

class QComboBox;
class QDateEdit;
class ORVTextBox;
class QLineEdit;
class QPushButton;

namespace orv {

class Context;
class DataGrid;
class DateViewer;
class ReportLauncher;

// The route waybill card "RouteNaklCard": the header (route, car, expeditor, date, supporting
// document), the sales invoices bound to the waybill with their totals, adding one invoice from
// the list of free ones, taking the selected ones off, filling from the route's points over a
// period, approval and roll-back, and the two printed forms. It opens the waybill it is
// given (0: a new one). The header is stored as soon as route, car and
// expeditor are all chosen, and on every later change while the waybill is open; an approved
// waybill is read-only.
class RouteWaybillCard : public WorkspaceListWindow {
    Q_OBJECT
public:
    // The printed forms go through `reports`, which outlives the card.
    RouteWaybillCard(Context& ctx, int waybill, WindowShell& shell, ReportLauncher& reports, QWidget* parent = nullptr);
    ~RouteWaybillCard() override;

    // Loads the waybill the card is open on; openOn makes the next load take another.
    void LoadData();
    void openOn(int waybill) { m_opened = waybill; }
    const RouteWaybill& waybill() const { return m_waybill; }
    // Stores a pending header; false when it cannot be (the user has been told why).
    bool storeHeader();

    void btnAddSI(int naklNumber);
    void btnDeleteSI_Click();
    void btnRefreshSITable_Click();
    void btnFill_Click();
    void btnApprove_Click();
    void btnRollBack_Click();
    void btnPrint_Click();
    void btnPrintGoods_Click();
    void btnPrintSI_Click();
    // Sorts the invoices by the column's field, the second time the other way; the column is
    // kept for the next opening.
    void perech_HeadClick(int column);

    // The sales invoice of the list's current row; 0 for none.
    int currentDocument() const;

    DataGrid* grid() const { return m_grid; }
    QComboBox* combo(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QDateEdit* picker(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void unloading() override;

private:
    void buildControls();
    void showHeader();
    void headerEdited();
    void requeryDocuments();
    void refreshAddList();
    void applyReadOnly();
    bool headerReady();
    QList<int> selectedDocuments() const;
    void rowChanged();

    int m_opened = 0;   // the waybill loaded: the one given, then the one stored
    WindowShell& m_shell;
    ReportLauncher& m_reports;
    RouteWaybill m_waybill;
    bool m_dirty = false;
    bool m_loading = false;
    RecordsetPtr m_rows;
    DataGrid* m_grid = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_route = nullptr;
    QComboBox* m_car = nullptr;
    QComboBox* m_expeditor = nullptr;
    QComboBox* m_add = nullptr;
    QLineEdit* m_osn = nullptr;
    QDateEdit* m_date = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DateViewer* m_period = nullptr;
    QList<ORVTextBox*> m_totals;
};

} // namespace orv
