#pragma once
#include <QList>
#include <QString>
#include <array>

#include "db/recordset.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/incoming_lines.h"

namespace orv {

class DataGrid;

// The lines pane of the incoming waybill (purchase invoice, return report): the 39-column line
// grid over the document's lines, its computed columns and colours, code input, recalculation
// of the typed cells, the totals after a saved line, deleting lines, sorting an approved
// document's lines and markup pricing.
class IncomingLinesView : public WaybillLinesView {
    Q_OBJECT
public:
    explicit IncomingLinesView(WaybillFrame& frame, QWidget* parent = nullptr);
    ~IncomingLinesView() override;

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
    void applyMarkup(double markup) override;
    void expandRowByQuantity() override;
    QWidget* lineGrid() override;

    DataGrid& grid() const { return *m_grid; }
    Recordset* lines() const { return m_lines.get(); }
    // Writes the footers: over the selected lines when more than one is selected, else the
    // document's totals.
    void footerCalc();
    // The key that started an edit of the goods-name cell, for the goods picker.
    int newTovarKey() const { return m_newTovarKey; }

private:
    IncomingHeader header() const;
    QVariant computedValue(int row, int column) const;
    void beforeColEdit(int column, int key, bool& cancel);
    void beforeColUpdate(int column, bool& cancel);
    void afterColUpdate(int column);
    void rowSaved();
    void rowColChange();
    void headClick(int column);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void deleteSelectedLines();
    void refreshLandedFactor();
    QString word(const QString& baseWord, const QString& control) const;
    QString money(double value) const;

    WaybillFrame& m_frame;
    DataGrid* m_grid;
    RecordsetPtr m_lines;
    // The field places the computed columns read, resolved once per requery.
    std::array<int, 8> m_sourceFields{};
    bool m_approved = false;
    bool m_suspended = false;
    bool m_selFooterActive = false;
    bool m_goToNewRow = false;
    bool m_requeryPending = false;
    int m_newTovarKey = 0;
};

} // namespace orv
