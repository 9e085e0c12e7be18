#pragma once
#include <QString>
#include <functional>

#include "acts/gui/line_drop_down.h"
#include "catalog/selector_apply.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/lines_pane.h"

namespace orv {

// The lines pane of the act window: the line grid over the act's lines with its columns set by
// the act's type, the code column that finds a batch of the act's department by article or
// barcode, the recomputation of a typed cell, the act's value change after a saved line and the
// footers. The stock picker writes its batches into the lines through it.
class ActLinesView : public LinesPane {
    Q_OBJECT
public:
    explicit ActLinesView(WaybillFrame& frame, QWidget* parent = nullptr);
    ~ActLinesView() override;
    void release() override;

    // Also sets the columns by the act's type, over the user's stored layout.
    void setApproved(bool approved) override;
    void rateChanged() override {}
    // The header's "Zero balance items": the party column takes parties of any rest.
    bool zeroBalanceShown() const override { return m_zeroBalance; }
    void setZeroBalanceShown(bool shown) override { m_zeroBalance = shown; }
    // The new sale prices of the selected lines (the current one, selected, when none is) from a
    // price level, with the level stored in the header; only in a revaluation being edited that
    // has lines. The totals follow once, at the end.
    void applyPriceLevel(int priceLevel) override;
    // The new sale prices of the selected lines (as above) raised or lowered by a percentage of
    // their current prices, rounded by the mode (0 none, 1 to 5 for 0.01 to 100).
    void applyPercent(double percent, int roundTo);
    // Replaces the lines of a correction being edited by the evening out of the department's
    // negative parties, and shows the act's sums after it.
    void negativePartiesCorrection();
    // The party drop-down of the party column: the approved incoming lines of the current line's
    // batch, filled anew each time it opens (parties of any rest while "Zero balance items" is
    // on, otherwise those with a rest other than 0), in the order of the heading last clicked.
    void DoPartyFilter();
    // The order the party list starts in at each load: ascending by the heading the workstation
    // keeps for it; a click on any heading then sorts it, ascending, descending the second time.
    void presetPartySort(int column) { m_party.presetSort(column); }
    DataDropDown* partyList() const { return m_party.list(); }
    std::optional<LinePasteWindow> pastedLinesKind() const override { return LinePasteWindow::Act; }
    GoodsPicker* picker() override { return &m_picker; }

    // The stock picker's line: filled from the chosen batch.
    QVariant currentRowValue() const override { return currentField(QStringLiteral("reestr_number")); }
    QVariant compareValueOf(const SelectedGoods& item) const override { return item.reestrNumber; }
    void fillRow(const SelectedGoods& item) override;

protected:
    RecordsetPtr openLines() override;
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
    PartyRests partyRests() const { return m_zeroBalance ? PartyRests::Any : PartyRests::NotZero; }
    // Runs `rewriteLine` on each selected line of a revaluation being edited that has lines (the
    // current line selected when none is), after `started`, with the totals computed once at the
    // end; a line refused ends the walk, the lines before it keep their prices.
    void rewriteSelectedPrices(const char* procedure, const std::function<void()>& started, const std::function<bool()>& rewriteLine);
    void applyColumnStates();

    GoodsPicker m_picker{QStringLiteral("ReestrSelector")};
    bool m_zeroBalance = false;
    LineDropDown m_party;
};

} // namespace orv
