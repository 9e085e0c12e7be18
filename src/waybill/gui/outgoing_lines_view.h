#pragma once
#include <QString>
#include <memory>

#include "waybill/gui/goods_picker.h"
#include "waybill/gui/lines_pane.h"
#include "waybill/outgoing_header.h"

namespace orv {

class DataDropDown;
class OutgoingDocument;

// The window's header as the outgoing rules read and write it.
class FrameHeader : public HeaderAccess {
public:
    explicit FrameHeader(WaybillFrame& frame) : m_frame(frame) {}
    QVariant value(const QString& field) const override { return m_frame.headerValue(field); }
    void setValue(const QString& field, const QVariant& value) override { m_frame.setHeaderValue(field, value); }
    void save() override { m_frame.saveHeader(); }

private:
    WaybillFrame& m_frame;
};

// The lines pane of the outgoing waybill (sales invoice, return to vendor, transfer note): the
// 35-column line grid over the document's lines, goods from a typed article, barcode or serial
// number, the row recalculated after a typed cell, the totals after a saved line, deleting
// lines, sorting an approved document's lines, the selection footer and the drop-down of the
// incoming lines the current line's batch came from.
class OutgoingLinesView : public LinesPane {
    Q_OBJECT
public:
    explicit OutgoingLinesView(WaybillFrame& frame, QWidget* parent = nullptr);
    ~OutgoingLinesView() override;

    void release() override;
    void setApproved(bool approved) override;
    void afterUpdate() override;
    void rateChanged() override;
    bool zeroBalanceShown() const override { return m_noNull; }
    void setZeroBalanceShown(bool shown) override;
    std::optional<LinePasteWindow> pastedLinesKind() const override { return LinePasteWindow::Outgoing; }

    // The document's money side (discounts, client, charges), over the window's header.
    OutgoingDocument& document() { return *m_document; }
    Recordset* partyList() const { return m_party.get(); }
    // Fills the current line from a stock batch (the stock picker and the clipboard paste call
    // it); false when nothing was filled.
    bool RashRecordFill(int reestrNumber);
    // Reopens the drop-down of the current line's incoming lines.
    void DoPartyFilter();
    // Sorts the drop-down's incoming lines by the clicked heading, the next click the other way
    // round; the line number column (0) leaves them as they are. The window calls it once on
    // loading with the column it saved.
    void partyHeadClick(int column);
    // The stock picker the goods-name cell opens.
    GoodsPicker& goodsPicker() { return m_picker; }
    GoodsPicker* picker() override { return &m_picker; }
    // The stock picker's line: the batch it holds, filled from a batch by RashRecordFill.
    QVariant currentRowValue() const override { return currentField(QStringLiteral("reestr_number")); }
    QVariant compareValueOf(const SelectedGoods& item) const override { return item.reestrNumber; }
    void fillRow(const SelectedGoods& item) override;

protected:
    RecordsetPtr openLines() override;
    void linesOpened() override;
    QVariant computedValue(int row, int column) const override;
    bool fillPastedLine(const PastedLine& line) override;
    void removeLines(const QList<int>& listNumbers) override;
    void writeFooters() override;
    void writeTotals() override;
    void placeCursor() override;
    void currentLineChanged() override;
    bool typedWithoutGoods(int column) const override;
    void beforeColEdit(int column, int key, bool& cancel) override;
    void beforeColUpdate(int column, bool& cancel) override;
    void afterColUpdate(int column) override;

private:
    FrameHeader m_header;
    std::unique_ptr<OutgoingDocument> m_document;
    DataDropDown* m_partyDropDown;
    RecordsetPtr m_party;
    bool m_noNull = false;
    // The workstation is a shop desk (read with the document).
    bool m_shopMode = false;
    GoodsPicker m_picker{QStringLiteral("ReestrSelector")};
};

} // namespace orv
