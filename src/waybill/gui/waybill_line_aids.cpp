/*
 * Connects the line grids of the incoming, outgoing and order windows to their price lists and
 * drop rules. Each attach function fills a LineAidsSetup with field names and two callbacks, then
 * hands it to a LineAids. The price callback describes the current row and header in a request and
 * passes it to that window's price filler. The drop callback fetches the line set, writes the row
 * being edited, runs the window's drop rule, and refreshes the pane if lines were added. The
 * callbacks hold references to the frame and grid, and the drop ones to the pane too, so these
 * must outlive the LineAids.
 */
#include "waybill/gui/waybill_line_aids.h"

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "waybill/gui/line_aids.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/incoming_lines.h"
#include "waybill/line_drops.h"
#include "waybill/outgoing_header.h"
#include "waybill/price_history.h"

namespace orv {

namespace {

const QStringList kIncomingPrices{QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol"), QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")};
const QStringList kOutgoingPrices{QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")};
const QStringList kQuantities{QStringLiteral("kol_in_pak"), QStringLiteral("kol_pak"), QStringLiteral("kol_add"), QStringLiteral("kol"),
                              QStringLiteral("new_rest")};

// Null and text that is no number give 0, and fractions are cut towards zero: 12.7 gives 12.
int number(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// A field of the grid's current record row; Null on the add-new row or without rows.
QVariant currentField(const DataGrid& grid, const QString& field)
{
    const int r = grid.row();
    // With 3 record rows, rows 0 to 2 are read; row 3 gives Null, which number() turns into 0 in
    // the request.
    return r >= 0 && r < grid.recordRowCount() ? grid.fieldValue(r, field) : QVariant();
}

// Built anew each time a price list is filled, so it follows the current row and any change of the
// header's parties.
PriceChoiceRequest requestFor(WaybillFrame& frame, const DataGrid& grid, PriceCell cell)
{
    PriceChoiceRequest r;
    r.cell = cell;
    r.tovarNumber = number(currentField(grid, QStringLiteral("tovar_number")));
    r.reestrNumber = number(currentField(grid, QStringLiteral("reestr_number")));
    r.pointNumber = number(frame.headerValue(QStringLiteral("point1_number")));
    r.partnerNumber = number(frame.headerValue(QStringLiteral("point2_number")));
    return r;
}

// The window's header as the outgoing rules read it.
class FrameHeaderAccess : public HeaderAccess {
public:
    explicit FrameHeaderAccess(WaybillFrame& frame) : m_frame(frame) {}
    QVariant value(const QString& field) const override { return m_frame.headerValue(field); }
    // Changes only the window's working copy of the header; save() is what writes it.
    void setValue(const QString& field, const QVariant& value) override { m_frame.setHeaderValue(field, value); }
    void save() override { m_frame.saveHeader(); }

private:
    WaybillFrame& m_frame;
};

// Runs a drop with the row being edited written first; lines added show the totals and are
// read again.
void dropInto(WaybillLinesView& pane, const std::function<int()>& drop)
{
    // A refused row raises here, before the drop has added anything.
    pane.commitPendingEdit();
    // When no line was added, the totals are not recomputed and the grid is not reopened.
    if (drop() > 0) {
        pane.afterUpdate();
        pane.requery();
    }
}

} // namespace

LineAids* attachIncomingLineAids(WaybillLinesView& pane, WaybillFrame& frame, DataGrid& grid, std::function<Recordset*()> lines)
{
    LineAidsSetup setup;
    setup.priceFields = kIncomingPrices;
    setup.caretFields = kIncomingPrices + kQuantities;
    setup.historyCountInStatusBar = true;
    setup.fillPrices = [&frame, &grid](PriceCell cell, PriceChoices& into) { fillIncomingPriceChoices(frame.context(), requestFor(frame, grid, cell), into); };
    setup.drop = [&pane, &frame, lines](const LineDrag& drag) {
        // Asked at each drop rather than once at attachment, because the pane may by then show
        // another document, or none.
        Recordset* rows = lines();
        if (!rows)
            return;
        dropInto(pane, [&] {
            // Read inside the drop, after the pending row is written, so it holds the header as
            // that write left it.
            const IncomingHeader header = incomingHeaderOf(frame.context(), [&frame](const QString& field) { return frame.headerValue(field); });
            return dropOntoIncomingLines(frame.context(), header, *rows, drag);
        });
    };
    return new LineAids(frame.context(), grid, setup, &pane);
}

LineAids* attachOutgoingLineAids(WaybillLinesView& pane, WaybillFrame& frame, DataGrid& grid, std::function<Recordset*()> lines)
{
    LineAidsSetup setup;
    setup.priceFields = kOutgoingPrices;
    setup.caretFields = kOutgoingPrices + kQuantities;
    setup.fillPrices = [&frame, &grid](PriceCell cell, PriceChoices& into) { fillOutgoingPriceChoices(frame.context(), requestFor(frame, grid, cell), into); };
    setup.drop = [&pane, &frame, &grid, lines](const LineDrag& drag) {
        Recordset* rows = lines();
        if (!rows)
            return;
        const GridColumn* looseUnits = grid.columnByField(QStringLiteral("kol_add"));
        // False both for a hidden column and for a grid that has no such column. It is read before
        // dropInto() touches the pane.
        const bool kolAddVisible = looseUnits && looseUnits->visible();
        dropInto(pane, [&] {
            // The outgoing rules get access to the live header and may write to it, where the
            // incoming ones get a header read beforehand. The adapter lives only for this one
            // drop.
            FrameHeaderAccess header(frame);
            return dropOntoOutgoingLines(frame.context(), header, *rows, drag, kolAddVisible);
        });
    };
    return new LineAids(frame.context(), grid, setup, &pane);
}

LineAids* attachOrderLineAids(WaybillLinesView& pane, WaybillFrame& frame, DataGrid& grid, std::function<Recordset*()> lines, const QString& window,
                              std::function<bool()> incoming)
{
    LineAidsSetup setup;
    setup.priceFields = kIncomingPrices;
    setup.caretFields = kIncomingPrices + kQuantities;
    setup.historyCountInStatusBar = true;
    // `incoming` is called at each filling, so the direction is that of the order shown then;
    // `window` is captured by value.
    setup.fillPrices = [&frame, &grid, window, incoming](PriceCell cell, PriceChoices& into) {
        fillOrderPriceChoices(frame.context(), requestFor(frame, grid, cell), incoming(), window, into);
    };
    setup.drop = [&pane, &frame, lines](const LineDrag& drag) {
        Recordset* rows = lines();
        if (!rows)
            return;
        // The order's rules need only the document number from the header; a Null number is passed
        // as 0.
        dropInto(pane, [&] { return dropOntoOrderLines(frame.context(), number(frame.headerValue(QStringLiteral("nakl_number"))), *rows, drag); });
    };
    return new LineAids(frame.context(), grid, setup, &pane);
}

} // namespace orv
