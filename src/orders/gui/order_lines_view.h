#pragma once
#include <QString>

#include "catalog/selector_apply.h"
#include "orders/order_line_fill.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/lines_pane.h"

namespace orv {

// The lines pane of the order window (client order, purchase order, transfer query): the
// 25-column line grid over the order's lines, the code column that finds goods by article or
// barcode, the recalculation of a typed cell, the totals after a saved line, the repricing
// after a new rate, and the goods picker that writes its goods into the lines. A client order
// does not show the purchase-planning columns. Each order type keeps its own column layout (under
// the type's code): it is taken when an order of another type is shown and kept when the order
// is closed or another type's comes.
class OrderLinesView : public LinesPane {
    Q_OBJECT
public:
    explicit OrderLinesView(WaybillFrame& frame, QWidget* parent = nullptr);
    ~OrderLinesView() override;

    void rateChanged() override;
    void requery() override;
    void release() override;
    // Deletes the lines of quantity 0 (not those of no quantity) of an order not approved.
    void deleteEmptyLines() override;
    std::optional<LinePasteWindow> pastedLinesKind() const override { return LinePasteWindow::Order; }
    // Goods picked into an order report their progress in the order's words.
    ApplyWords applyWords() const override { return ApplyWords::Order; }
    GoodsPicker* picker() override { return &m_picker; }
    // The list numbers of the selected lines in the order they were selected.
    QList<int> selectedListNumbers() const;
    bool looseUnitsVisible() const { return looseUnitsShown(); }

    QVariant currentRowValue() const override { return currentField(QStringLiteral("tovar_number")); }
    void fillRow(const SelectedGoods& item) override;

protected:
    RecordsetPtr openLines() override;
    QVariant computedValue(int row, int column) const override;
    bool fillPastedLine(const PastedLine& line) override;
    void writeFooters() override;
    void writeTotals() override;
    void writeHeaderSums() override;
    void currentLineChanged() override;
    void beforeColEdit(int column, int key, bool& cancel) override;
    void beforeColUpdate(int column, bool& cancel) override;
    void afterColUpdate(int column) override;

private:
    OrderPricing pricing() const;
    // Fills the line in edit from the goods item.
    void fillLine(int tovarNumber);
    // The purchase-planning columns follow the order's type.
    void showPlanningColumns();
    // Keeps the columns under the type shown until now, when there is one.
    void keepTypeLayout();

    // The order type whose column layout the grid shows; "" before the first order.
    QString m_layoutType;
    // The columns as the window made them (order, width, shown): a type that keeps nothing yet
    // starts from them, not from another type's.
    struct ColumnLook {
        int order;
        int width;
        bool visible;
    };
    QList<ColumnLook> m_madeLayout;

    GoodsPicker m_picker{QStringLiteral("TovarSelector")};
};

} // namespace orv
