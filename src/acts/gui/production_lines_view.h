#pragma once
#include <QString>

#include "acts/gui/line_drop_down.h"
#include "catalog/selector_apply.h"
#include "db/recordset.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/lines_pane.h"

namespace orv {

class CalculationGrid;
class LineAids;
struct ProductionHeader;

// The lines pane of the production act window: the line grid over the act's lines, the code
// column that finds a goods item by barcode, packs and currency twins of a typed cell, the
// act's sums after a saved line, the markup column and the footers; the recipe drop-down of
// every line and the party drop-down of a reverse act's line. The goods picker (production
// items only) fills a production act's lines through it, the stock picker a reverse act's.
class ProductionLinesView : public LinesPane {
    Q_OBJECT
public:
    explicit ProductionLinesView(WaybillFrame& frame, QWidget* parent = nullptr);
    ~ProductionLinesView() override;
    void release() override;

    // Also sets the party column by the act's type and the columns a shop may type into.
    void setApproved(bool approved) override;
    void rateChanged() override {}
    // The sale prices of the selected product lines (the current one when none is selected)
    // from the goods card's level, in a production act being edited that has lines; the totals
    // follow once, at the end.
    void applyPriceLevel(int priceLevel) override;
    std::optional<LinePasteWindow> pastedLinesKind() const override { return LinePasteWindow::Incoming; }
    GoodsPicker* picker() override { return &m_picker; }

    // The recipe drop-down: the recipes of the current line's goods item, filled anew each
    // time it opens, in the order of the heading last clicked.
    void DoRecipeFilter();
    // The party drop-down of a reverse act: the approved incoming lines of the current line's
    // batch that still hold goods (a rest above 0).
    void DoPartyFilter();
    // The order the two lists start in at each load: the heading the workstation keeps for
    // each (the party list's given, the recipe list's read here); 0 leaves the rows as they come.
    void presetSorts(int partyColumn);
    DataDropDown* recipeList() const { return m_recipes.list(); }
    DataDropDown* partyList() const { return m_parties.list(); }
    // The sale price drop-down of the price cells: earlier prices, then the card's levels.
    LineAids* lineAids() const { return m_aids; }
    // The calculation under a line of an approved production act, level by level.
    CalculationGrid* calculation() const { return m_calc; }

    // The pickers: a production act's line holds a goods item, a reverse act's a batch.
    bool productionItemsOnly() const override { return !reverse(); }
    QVariant currentRowValue() const override;
    QVariant compareValueOf(const SelectedGoods& item) const override;
    void fillRow(const SelectedGoods& item) override;

protected:
    RecordsetPtr openLines() override;
    void linesOpened() override;
    QVariant computedValue(int row, int column) const override;
    bool fillPastedLine(const PastedLine& line) override;
    void writeFooters() override;
    void writeTotals() override;
    void writeHeaderSums() override;
    void beforeColEdit(int column, int key, bool& cancel) override;
    void beforeColUpdate(int column, bool& cancel) override;
    void afterColUpdate(int column) override;

private:
    int actType() const;
    bool reverse() const;
    ProductionHeader header() const;
    // Fills the current line (in edit) from a goods item or a batch by the act's type; false
    // when the fill refused (its message said why).
    bool fillLine(int tovarNumber, int reestrNumber);

    GoodsPicker m_picker{QStringLiteral("TovarSelector")};
    LineDropDown m_recipes;
    LineDropDown m_parties;
    LineAids* m_aids = nullptr;
    CalculationGrid* m_calc = nullptr;
};

} // namespace orv
