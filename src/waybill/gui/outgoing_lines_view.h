#pragma once
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "db/recordset.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/outgoing_header.h"

namespace orv {

class DataDropDown;
class DataGrid;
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
class OutgoingLinesView : public WaybillLinesView {
    Q_OBJECT
public:
    explicit OutgoingLinesView(WaybillFrame& frame, QWidget* parent = nullptr);
    ~OutgoingLinesView() override;

    void requery() override;
    void release() override;
    void refetchColumns() override;
    void setApproved(bool approved) override;
    void readTotals() override;
    void commitPendingEdit() override;
    void afterUpdate() override;
    void rateChanged() override;
    void setAfterUpdateSuspended(bool suspended) override { m_suspended = suspended; }
    bool afterUpdateSuspended() const override { return m_suspended; }
    void selectGoods() override;
    bool zeroBalanceShown() const override { return m_noNull; }
    void setZeroBalanceShown(bool shown) override;
    QWidget* lineGrid() override;

    // The document's money side (discounts, client, charges), over the window's header.
    OutgoingDocument& document() { return *m_document; }
    DataGrid& grid() const { return *m_grid; }
    Recordset* lines() const { return m_lines.get(); }
    Recordset* partyList() const { return m_party.get(); }
    // Writes the footers: over the selected lines when more than one is selected, else the
    // document's totals.
    void footerCalc();
    // Fills the current line from a stock batch (the stock picker and the clipboard paste call
    // it); false when nothing was filled.
    bool RashRecordFill(int reestrNumber);
    // Reopens the drop-down of the current line's incoming lines.
    void DoPartyFilter();

private:
    QVariant computedValue(int row, int column) const;
    bool looseUnitsShown() const;
    bool approved() const;
    void beforeColEdit(int column, int key, bool& cancel);
    void beforeColUpdate(int column, bool& cancel);
    void afterColUpdate(int column);
    void rowSaved();
    void rowColChange();
    void headClick(int column);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void deleteSelectedLines();
    QString word(const QString& baseWord, const QString& control) const;
    QString money(double value) const;

    WaybillFrame& m_frame;
    FrameHeader m_header;
    std::unique_ptr<OutgoingDocument> m_document;
    DataGrid* m_grid;
    DataDropDown* m_partyDropDown;
    RecordsetPtr m_lines;
    RecordsetPtr m_party;
    std::array<int, 7> m_sourceFields{};
    bool m_approved = false;
    bool m_noNull = false;
    bool m_suspended = false;
    bool m_selFooterActive = false;
    bool m_requeryPending = false;
};

} // namespace orv
