#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QPlainTextEdit;
class QRadioButton;

namespace orv {

class Context;
class WaybillWindow;

// The purchase planning dialog ("OrderPurchasePlanning") of the order window's purchase order or
// transfer query: the quantity method, the sales and purchase periods, the spare factor and the
// rounding step, the supplier and the sales scope, and the category patterns (one a line). It
// opens with the order's kept parameters (or the defaults); Apply plans the order's lines (the
// selected ones, or all anew) and closes; Cancel closes.
class PurchasePlanningDialog : public QDialog {
    Q_OBJECT
public:
    // `orderWindow` finds the order window the dialog plans (none: Apply does nothing).
    PurchasePlanningDialog(Context& ctx, std::function<WaybillWindow*()> orderWindow, QWidget* parent = nullptr);

    void btnApply_Click();

private:
    void load();

    Context& m_ctx;
    std::function<WaybillWindow*()> m_orderWindow;
    QRadioButton* m_bySales;
    QRadioButton* m_byMinimum;
    QDateEdit* m_startSales;
    QDateEdit* m_endSales;
    QDateEdit* m_startPurchase;
    QDateEdit* m_endPurchase;
    QDoubleSpinBox* m_spare;
    QComboBox* m_round;
    QCheckBox* m_onlySupplier;
    QCheckBox* m_addAll;
    QCheckBox* m_lastSupply;
    QCheckBox* m_transfers;
    QRadioButton* m_scopeAll;
    QRadioButton* m_scopeGroup;
    QRadioButton* m_scopeDepartment;
    QPlainTextEdit* m_categories;
};

} // namespace orv
