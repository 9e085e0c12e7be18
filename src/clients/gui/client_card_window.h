#pragma once
#include <QWidget>
#include <functional>

#include "windowkit/gui/window_shell.h"
#include "ui/gui/child_activation.h"
#include "clients/client_card.h"
#include "delivery/gui/child_grid_setup.h"

class QCheckBox;
class QComboBox;
class ORVTextBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace orv {

class Context;
class ClientDeliveryTabs;
class DataGrid;
class GridNavigator;
class ReportLauncher;

// The client card "client_form": one client or supplier (the one its opening names, 0 for a new one)
// with its contact, bank and fiscal data, its discount and discount card, its credit and
// debt-period limits and its roles. Apply saves and closes, Cancel and Close drop what was not
// saved. A new client is written before its discount steps are entered. The closed flag
// changes only while the client has no balance; the agent and waiter flags choose the tabs.
class ClientCardWindow : public QWidget, private EditedClient {
    Q_OBJECT
public:
    // The discount card is printed through `reports`, which outlives the card.
    ClientCardWindow(Context& ctx, int client, ReportLauncher& reports, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~ClientCardWindow() override;

    // Loads the client the card was opened on again (a new one for 0), dropping what was not saved.
    void LoadData();
    // Checks and saves; false when refused or not written (the card has said why).
    bool SaveClientData();
    void btnApply_Click();
    // Writes a new client so that child rows can refer to it.
    void TryClientInsert();
    void Form_Activate();

    // The discount buttons.
    void btnDiscountNumberGenerate_Click();
    void btnDiscountCopy_Click();
    void btnDiscountPaste_Click();
    // Saves the card, then shows the "Discount Card" report of the client for today.
    void btnDiscountCardPrint_Click();

    ClientCard& card() { return m_card; }
    QTabWidget* tabs() const { return m_tabs; }
    // The client the card shows, 0 for a new one not yet saved.
    int client() const { return m_client; }
    // The captions of the tabs shown, in order.
    QStringList visibleTabCaptions() const;
    DataGrid* discountRulesGrid() const { return m_rules; }
    ClientDeliveryTabs* deliveryTabs() const { return m_delivery; }
    QLineEdit* lineNamed(const QString& name) const;
    QCheckBox* boxNamed(const QString& name) const;
    ORVTextBox* numberNamed(const QString& name) const;
    QComboBox* groupList() const { return m_group; }
    QComboBox* discountTypeList() const { return m_discountType; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // EditedClient: what the delivery and agent pages ask of the card.
    int pointNumber() override { return m_card.pointNumber(); }
    Recordset& row() override { return m_card.row(); }
    bool storeIfNew() override;

    void buildControls();
    QWidget* header();
    QWidget* communicationPage();
    QWidget* bankPage();
    QWidget* calculationPage();
    QWidget* specialPage();
    void loadData();
    void bindRules();
    void showPercents();
    void ShowAgentControls();
    void closed_Click();
    void DiscountTypeCombo_Click();
    void kreditEdited(bool home);
    void deleteSteps(bool currentOnly);
    void closeCard();

    Context& m_ctx;
    int m_client;
    WindowShell& m_shell;
    ReportLauncher& m_reports;
    ClientCard m_card;
    ChildActivation m_activation;
    bool m_filling = false;
    QLineEdit* m_name = nullptr;
    QComboBox* m_group = nullptr;
    QCheckBox* m_closed = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_discountType = nullptr;
    QLabel* m_percentLabel = nullptr;
    DataGrid* m_rules = nullptr;
    QWidget* m_rulesFrame = nullptr;
    GridNavigator* m_rulesNavigator = nullptr;
    RecordsetPtr m_rulesClone;
    ClientDeliveryTabs* m_delivery = nullptr;
};

} // namespace orv
