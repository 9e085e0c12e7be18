#pragma once
#include <optional>
#include <QDateTime>
#include <QWidget>
#include <functional>

#include "cash/gui/cash_windows.h"
#include "db/recordset.h"

class QDateEdit;
class ORVTextBox;
class QLineEdit;
class QTabWidget;

namespace orv::ribbon {
class RibbonTab;
}

namespace orv {

class Context;
class DataGrid;
class DateViewer;
class GridNavigator;

// The settlement client card "vzr": the client its opening names, for a
// period. "Document List" holds the client's documents at the user's departments (client orders
// aside) with the balances before the period and at its end in both currencies; "Reserve List"
// the client's reserved lines of approved client orders at the user's departments. Documents
// not approved can be deleted; chosen reservations become a new sales invoice (5140). The card
// keeps that client for its whole life. The reserve list sorts by its headings, starting from
// the column the workstation keeps, and shows its filter bar when the workstation says so. While it is active it has a ribbon
// tab of its own.
class SettlementCard : public QWidget {
    Q_OBJECT
public:
    static const QString kName;
    enum Page { Documents = 0, Reservations = 1 };

    SettlementCard(Context& ctx, CashWindowServices services, int client, QWidget* parent = nullptr);
    ~SettlementCard() override;

    int client() const { return m_client; }
    void DoMySelect();
    void DoRezervSelect();
    // A click on a heading of the reserve list.
    void RezervList_HeadClick(int column);
    // Requeries the list of the page shown (a period change, an activation, Refresh).
    void tabChanged();
    void btnDelete_Click();
    void CreateNaklFromRezerv();
    void Form_Activate();
    void Form_Deactivate();

    QDateTime startDate() const;
    QDateTime endDate() const;
    void setStartDate(const QDateTime& date);
    void setEndDate(const QDateTime& date);
    // The document of the current row of the page shown; 0 for none.
    int currentDocument() const;
    // Copy: the grid copy of the selected documents while the document grid has the focus.
    std::optional<QString> clipboardCopyText();

    QTabWidget* tabs() const { return m_tabs; }
    DataGrid* documents() const { return m_docGrid; }
    DataGrid* reservations() const { return m_rezervGrid; }
    QLineEdit* box(const QString& name) const;
    // The balance box of that name (the period's opening and closing balances).
    ORVTextBox* saldo(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void rowChanged();
    void showRibbonTab();
    void removeRibbonTab();
    void unload();

    Context& m_ctx;
    CashWindowServices m_services;
    int m_client = 0;
    QLineEdit* m_name = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DateViewer* m_period = nullptr;
    QTabWidget* m_tabs = nullptr;
    DataGrid* m_docGrid = nullptr;
    DataGrid* m_rezervGrid = nullptr;
    QWidget* m_frame = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_docRows, m_docClone, m_rezervRows, m_rezervClone;
    ribbon::RibbonTab* m_tab = nullptr;
    bool m_firstActivate = true;
    bool m_layoutLoaded = false;
    bool m_unloaded = false;
};

} // namespace orv
