#pragma once
#include <QString>

#include "catalog/selector_apply.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/lines_pane.h"
#include "waybill/incoming_lines.h"

namespace orv {

// The lines pane of the incoming waybill (purchase invoice, return report): the 39-column line
// grid over the document's lines, its computed columns and colours, code input, recalculation
// of the typed cells, the totals after a saved line, deleting lines, sorting an approved
// document's lines and markup pricing. The goods item selector writes its goods into the lines
// through it.
class IncomingLinesView : public LinesPane {
    Q_OBJECT
public:
    explicit IncomingLinesView(WaybillFrame& frame, QWidget* parent = nullptr);

    void rateChanged() override;
    void applyMarkup(double markup) override;
    void expandRowByQuantity() override;
    std::optional<LinePasteWindow> pastedLinesKind() const override { return LinePasteWindow::Incoming; }

    GoodsPicker& goodsPicker() { return m_picker; }
    GoodsPicker* picker() override { return &m_picker; }

    // The goods item selector's line: filled from the goods card.
    QVariant currentRowValue() const override { return currentField(QStringLiteral("tovar_number")); }
    void fillRow(const SelectedGoods& item) override;

protected:
    RecordsetPtr openLines() override;
    QVariant computedValue(int row, int column) const override;
    bool fillPastedLine(const PastedLine& line) override;
    void writeFooters() override;
    void writeTotals() override;
    void writeHeaderSums() override;
    // The landed-cost factor follows the saved line.
    void lineTotalsShown() override { refreshLandedFactor(); }
    void currentLineChanged() override;
    void beforeColEdit(int column, int key, bool& cancel) override;
    void beforeColUpdate(int column, bool& cancel) override;
    void afterColUpdate(int column) override;

private:
    IncomingHeader header() const;
    // Fills the line in edit from the goods item.
    void fillLine(int tovarNumber);
    void refreshLandedFactor();

    bool m_goToNewRow = false;
    GoodsPicker m_picker{QStringLiteral("TovarSelector")};
};

} // namespace orv
