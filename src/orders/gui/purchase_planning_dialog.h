#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class ORVTextBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace orv {

class Context;
class WaybillWindow;

// The purchase planning dialog ("OrderPurchasePlanning") of the order window's purchase order or
// transfer query: the quantity method, the sales and purchase intervals, the spare factor and the
// rounding step, the supplier and the sales scope, and the category filter (a pattern a row,
// chosen from the category tree or typed). It opens with the order's kept parameters (stored
// with the defaults on the first opening); Apply plans the order's lines (the selected ones, or
// all anew) and closes; Cancel closes. The layout is kept when it closes.
class PurchasePlanningDialog : public QDialog {
    Q_OBJECT
public:
    // `orderWindow` finds the order window the dialog plans (none: the dialog closes at once and
    // Apply does nothing).
    PurchasePlanningDialog(Context& ctx, std::function<WaybillWindow*()> orderWindow, QWidget* parent = nullptr);

    void btnApply_Click();
    // Shows the category tree over the filter for the current row, or hides it when shown.
    void TreeDrop();
    // The chosen category's path and "%" become the current row's pattern; the root is refused.
    void btnTreeOk_Click();
    void btnTreeCancel_Click();
    // The filter's patterns, in row order, empty rows left out.
    QStringList categoryPatterns() const;

protected:
    void done(int result) override;

private:
    void load();
    void calcAlgClick(int index);
    void onlyThisSupplierClick();
    void option3Rule();
    // The filter keeps one empty row at its end for the next pattern.
    void keepEmptyLastRow();
    void treeClosed();

    Context& m_ctx;
    std::function<WaybillWindow*()> m_orderWindow;
    QRadioButton* m_bySales;
    QRadioButton* m_byMinimum;
    QGroupBox* m_salesFrame;
    QGroupBox* m_purchaseFrame;
    QDateEdit* m_startSales;
    QDateEdit* m_endSales;
    QDateEdit* m_startPurchase;
    QDateEdit* m_endPurchase;
    ORVTextBox* m_spare;
    QComboBox* m_round;
    QCheckBox* m_onlySupplier;
    QCheckBox* m_addAll;
    QCheckBox* m_lastSupply;
    QLineEdit* m_clientName;
    QGroupBox* m_scope;
    QRadioButton* m_scopeAll;
    QRadioButton* m_scopeGroup;
    QRadioButton* m_scopeDepartment;
    QCheckBox* m_transfers;
    QTableWidget* m_katFilter;
    QWidget* m_treePanel;
    QTreeWidget* m_tree;
    int m_treeRow = -1;
    bool m_closed = false;
};

} // namespace orv
