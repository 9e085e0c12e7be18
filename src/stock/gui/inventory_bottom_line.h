#pragma once
#include <QPointer>
#include <QWidget>

#include "stock/inventory_totals.h"

class QLabel;
class ORVTextBox;

namespace orv {

class Context;
class StockRegisterWindow;

// "InventoryBottomLine": the totals of the batches the stock register holds, figured once when
// it opens, over every row of the register (rows its filter bar hides too): quantity, number of
// batches, value at purchase and at sale prices in both currencies, the anticipated profit and
// its percentage. While the register is still reading its rows the totals wait for them.
class InventoryBottomLine : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    InventoryBottomLine(Context& ctx, StockRegisterWindow& stock, QWidget* parent = nullptr);
    ~InventoryBottomLine() override;

    // Whether the figures are in (they wait for the register's rows).
    bool figured() const { return m_figured; }
    const InventoryTotals& totals() const { return m_totals; }
    // The text a box shows, by its name (kol, pos_kol, summa_opt, summa_opt_dol, summa_rozn,
    // summa_dol, profit, profit_dol, PercProfit).
    QString boxText(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ORVTextBox* box(const QString& name, const QString& format, int row, int column);
    void figure();

    Context& m_ctx;
    QPointer<StockRegisterWindow> m_stock;
    InventoryTotals m_totals;
    QLabel* m_moneyName = nullptr;
    bool m_figured = false;
    bool m_unloaded = false;
};

} // namespace orv
