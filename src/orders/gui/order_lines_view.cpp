/*
 * Shows an order's lines in the grid and keeps three things in step with them: the column layout,
 * the totals and the active batch. The base pane drives it through the overridden methods:
 * requery() sets the columns by the order's type before the lines are read, the column events find
 * goods for a typed code or recalculate the cell, and the write methods put the bottom line into
 * the window's items, the footers and the header. The frame is the shared source of the document
 * number, the header values and the bottom line. Code that changes stored lines commits the
 * pending edit first, then requeries and calls afterUpdate().
 */
#include "orders/gui/order_lines_view.h"

#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/stock/batch_lookups.h"
#include "common/prices/rounding.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "orders/order_header_items.h"
#include "orders/order_line_calc.h"
#include "orders/order_lines.h"
#include "waybill/gui/waybill_line_aids.h"
#include "waybill/incoming_lines.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_types.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "workstation/context.h"

#include <QColor>
#include <algorithm>

namespace orv {

namespace {

// The fields the computed columns read, in the order orderComputedValue takes them.
constexpr const char* kSourceFields[] = {"articul", "tovar_bar_code", "tovar_code_number", "cena_rozn", "cena_dol", "kol"};

} // namespace

OrderLinesView::OrderLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame, {kOrderWindowName, orderLineColumns(), kSourceFields, kOrderRefetchedColumns, OrderColumn::Code, OrderColumn::GoodsName},
                parent)
{
    // The aids get functions and not values: the recordset and the order's type can change while
    // the pane lives, so both are looked up at each call.
    attachOrderLineAids(*this, frame, *m_grid, [this] { return m_lines.get(); }, kOrderWindowName, [this] {
        return is(int(nz(m_frame.headerValue(QStringLiteral("nakl_type")))), DocType::PurchaseOrder);
    });
    m_picker.setTarget(this);
    // A calculated quantity that is not the line's quantity is shown in red.
    if (GridColumn* calculated = m_grid->columnByField(QStringLiteral("kol_current")))
        calculated->setFetchStyle(true);
    // The grid calls this for cells of any column, so the others leave at once. An exception must
    // not get out into the grid's drawing.
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) {
        try {
            if (m_grid->column(column)->dataField().compare(QLatin1String("kol_current"), Qt::CaseInsensitive) != 0)
                return;
            const double difference = nz(m_grid->fieldValue(row, QStringLiteral("kol_current"))) - nz(m_grid->fieldValue(row, QStringLiteral("kol")));
            // The difference goes through corr_op at nine decimals before the test against zero,
            // so that the tiny remainder of a subtraction of doubles is not taken for a real
            // difference.
            if (corr_op(m_frame.context(), difference, kNineDecimals) != 0)
                style.foreColor = QColor(255, 0, 0);
        } catch (const std::exception&) {
            // A row that cannot be read keeps its look.
        }
    });
}

OrderLinesView::~OrderLinesView()
{
    // The callback holds this object, while the grid belongs to the base part, which is destroyed
    // later. Left in place, it could be called for a pane that is already half gone.
    m_grid->setCellStyleCallback({});
}

OrderPricing OrderLinesView::pricing() const
{
    // Built from the header at each call and not kept, so a rate or another header value changed a
    // moment ago is already in it.
    return orderPricingOf(m_frame.context(), m_frame.documentNumber(), [this](const QString& f) { return m_frame.headerValue(f); });
}

RecordsetPtr OrderLinesView::openLines() { return openOrderLines(m_frame.context(), m_frame.documentNumber()); }

void OrderLinesView::showPlanningColumns()
{
    const QVariant typeValue = m_frame.headerValue(QStringLiteral("nakl_type"));
    // A type that is not known reads as a purchase order.
    const int type = typeValue.isNull() ? code(DocType::PurchaseOrder) : int(nz(typeValue));
    const QString layout = QString::number(type);
    const bool clientOrder = is(type, DocType::ClientOrder);
    // Runs only when the type changes. requery() comes here after repricing and deletions too, and
    // loading the layout each time would undo the widths the user has just set.
    if (layout != m_layoutType) {
        // The old type's columns have to be saved before the loops below overwrite them. At the
        // first order m_layoutType is still empty, so nothing is saved, and the untouched columns
        // are noted in m_madeLayout, once for the life of the pane.
        keepTypeLayout();
        if (m_madeLayout.isEmpty())
            for (int c = 0; c < m_grid->columnCount(); ++c)
                m_madeLayout << ColumnLook{m_grid->column(c)->order(), m_grid->column(c)->width(), m_grid->column(c)->visible()};
        // What the type keeps decides, over the columns as the window made them.
        for (int c = 0; c < m_grid->columnCount() && c < m_madeLayout.size(); ++c) {
            m_grid->column(c)->setWidth(m_madeLayout[c].width);
            m_grid->column(c)->setVisible(m_madeLayout[c].visible);
        }
        // Positions are given out from the lowest up, not in column order. If columns 0, 1 and 2
        // were made at positions 2, 0 and 1, the sorted pairs are (0,1), (1,2), (2,0), so column 1
        // is placed first, then 2, then 0.
        QList<std::pair<int, int>> orders;
        for (int c = 0; c < m_madeLayout.size(); ++c)
            orders << std::pair{m_madeLayout[c].order, c};
        std::sort(orders.begin(), orders.end());
        for (const auto& [position, c] : orders)
            m_grid->column(c)->setOrder(position);
        Context& ctx = m_frame.context();
        guarded(ctx, QStringLiteral("LoadGridColumns"), [&] { LoadGridColumns(ctx, dynamic_cast<QWidget*>(&m_frame), gridControl(*m_grid), layout); });
        m_layoutType = layout;
    }
    // Stands outside the type check and after the load, so a kept layout cannot bring the planning
    // columns back for a client order.
    if (clientOrder)
        for (const QString& field : planningOnlyFields())
            if (GridColumn* c = m_grid->columnByField(field))
                c->setVisible(false);
}

void OrderLinesView::keepTypeLayout()
{
    if (m_layoutType.isEmpty())
        return;
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("SaveGridColumns"), [&] { SaveGridColumns(ctx, dynamic_cast<QWidget*>(&m_frame), gridControl(*m_grid), m_layoutType); });
}

void OrderLinesView::requery()
{
    // Without a document there is no type to choose a layout by, so the columns stay as they are.
    if (m_frame.hasDocument())
        showPlanningColumns();
    LinesPane::requery();
}

void OrderLinesView::release()
{
    // The layout is saved first, while the pane still has its document and columns.
    keepTypeLayout();
    LinesPane::release();
}

QVariant OrderLinesView::computedValue(int row, int column) const
{
    if (m_suspended)
        return {};
    // The index is a position in kSourceFields: 3 is cena_rozn and 5 is kol. Changing the order of
    // that list changes what orderComputedValue receives.
    auto at = [&](size_t i) { return sourceValue(row, i); };
    return orderComputedValue(column, at(0), at(1), at(2), at(3), at(4), at(5));
}

// ---- totals ----

void OrderLinesView::writeTotals()
{
    const DocBottomLine& b = m_frame.bottomLine();
    const int type = int(nz(m_frame.headerValue(QStringLiteral("nakl_type"))));
    // The bottom line's items are numbers: they take the sums, not texts written for the eye
    // (a text with a thousands separator reads as no number).
    if (!orderHasClient(type)) {
        m_frame.setItemValue(key(OrderItem::TotalExpenses), b.sum_opt);
        m_frame.setItemValue(key(OrderItem::TotalExpensesDol), b.sum_opt_dol);
    }
    m_frame.setItemValue(key(OrderItem::TotalSale), b.sum_rozn);
    m_frame.setItemValue(key(OrderItem::TotalSaleDol), b.sum_dol);
    m_frame.setItemValue(key(OrderItem::TotalQuantity), b.sum_kol);
    m_frame.setItemValue(key(OrderItem::TotalWeight), b.sum_weight);
    m_frame.setItemValue(key(OrderItem::TotalVolume), b.sum_volume);
    m_frame.setItemValue(key(OrderItem::Discount), discountPercentShown(b));
}

void OrderLinesView::writeFooters()
{
    const DocBottomLine& b = m_frame.bottomLine();
    setTotalsCaption(false);
    setFooter(OrderColumn::SummaRozn, b.sum_rozn);
    setFooter(OrderColumn::SummaDol, b.sum_dol);
    setFooterOf("kol", b.sum_kol, FooterFormat::Plain);
    setFooterOf("kol_pak", b.sum_kol_pak, FooterFormat::Plain);
    double inZak = 0;
    double inRozn = 0;
    double sold = 0;
    if (m_lines) {
        // These three sums are added up here from the lines themselves, unlike the footers above,
        // which come from the bottom line. With no lines open they are written as 0.
        RecordsetPtr all = allLines();
        for (all->moveFirst(); !all->eof(); all->moveNext()) {
            inZak += nz(all->value(QStringLiteral("summa_sales_in_zak")));
            inRozn += nz(all->value(QStringLiteral("summa_sales_in_rozn")));
            sold += nz(all->value(QStringLiteral("kol_after")));
        }
    }
    setFooterOf("summa_sales_in_zak", inZak);
    setFooterOf("summa_sales_in_rozn", inRozn);
    setFooterOf("kol_after", sold, FooterFormat::Plain);
}

void OrderLinesView::writeHeaderSums()
{
    // The reread comes first; otherwise the header would receive the sums from before the last
    // change of the lines.
    m_frame.rereadBottomLine();
    const DocBottomLine& b = m_frame.bottomLine();
    const std::pair<const char*, double> sums[] = {{"sum_opt", b.sum_opt}, {"sum_opt_dol", b.sum_opt_dol}, {"perc_skid", b.perc_skid},
                                                   {"sum_rozn", b.sum_rozn}, {"sum_dol", b.sum_dol},         {"sum_volume", b.sum_volume},
                                                   {"sum_weight", b.sum_weight}};
    for (const auto& [field, value] : sums)
        m_frame.setHeaderValue(QLatin1String(field), value);
}

void OrderLinesView::rateChanged()
{
    inProcedure("kurs_AfterUpdate", [&] {
        if (documentApproved() || !m_lines)
            return;
        // The line in edit is stored before the repricing, so it takes the new rate with the rest.
        // The requery then shows the new prices, and the totals come last because they are made
        // from the stored lines.
        commitPendingEdit();
        repriceOrderLines(m_frame.context(), *allLines(), pricing().rate);
        requery();
        afterUpdate();
    });
}

QList<int> OrderLinesView::selectedListNumbers() const
{
    QList<int> out;
    for (const auto b : m_grid->selBookmarks())
        out << int(nz(m_grid->fieldValue(m_grid->rowOfBookmark(b), QStringLiteral("list_number"))));
    return out;
}

void OrderLinesView::deleteEmptyLines()
{
    if (documentApproved())
        return;
    // A quantity just typed as 0 has to be stored first to count. The deletion goes by document
    // number and not through the open recordset, hence the requery after it.
    commitPendingEdit();
    deleteZeroQuantityLines(m_frame.context(), m_frame.documentNumber());
    requery();
    afterUpdate();
}

// ---- goods from the picker and the clipboard ----

void OrderLinesView::fillRow(const SelectedGoods& item)
{
    fillSelectorLine(SelectorKeys::Goods, item, [&] { fillLine(item.tovarNumber); });
}

bool OrderLinesView::fillPastedLine(const PastedLine& line)
{
    fillLine(line.tovarNumber);
    return true;
}

void OrderLinesView::fillLine(int tovarNumber)
{
    // Writes into the current row of the open recordset, so the lines must be open and the row in
    // edit. The picker and the clipboard both end here.
    RecordsetLineRow row(*m_lines, looseUnitsShown());
    orderLineFill(m_frame.context(), pricing(), tovarNumber, row);
}

// ---- grid events ----

// An order's line names goods, not a batch: the commands on the current batch act on the goods
// item's batch with the most stock at the order's department.
void OrderLinesView::currentLineChanged()
{
    Context& ctx = m_frame.context();
    const int goods = int(nz(currentField(QStringLiteral("tovar_number"))));
    if (goods <= 0 || !m_frame.hasDocument()) {
        // Without goods or a document the active batch is cleared; otherwise the batch commands
        // would go on acting on the batch of the line left before.
        ctx.state().setActiveReestrNumber(0);
        return;
    }
    const int point = int(nz(m_frame.headerValue(QStringLiteral("point1_number"))));
    ctx.state().setActiveReestrNumber(GetReestrOfTovarNumber(ctx, QString::number(goods), point));
}

void OrderLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    startCellEdit(column, key, QStringLiteral("CallTovarSelector"), cancel, [&] { return headerApproved() || documentApproved(); });
}

void OrderLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    beforeCellUpdate(cancel, [&] {
        if (column != OrderColumn::Code)
            return;
        // A code nothing matches leaves the cell in editing, without a message.
        const QString typed = m_grid->typedValue().toString().trimmed();
        // The order of the tests matters: the row is put into edit only after the code was found,
        // so an unknown code does not start an edit of the line.
        if (typed.isEmpty() || !findLineCode(ctx, typed).found() || !m_grid->beginRowEdit() || !m_lines) {
            cancel = true;
            return;
        }
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        if (!applyOrderLineCode(ctx, pricing(), typed, row))
            cancel = true;
    }, [this] { return headerApproved(); });
}

void OrderLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == OrderColumn::Code) {
            // A goods number above 0 shows that the code did fill the line, and only then is it
            // saved.
            if (nz(currentField(QStringLiteral("tovar_number"))) > 0) {
                saveLineMadeByCode();
                // The quantity is typed next.
                if (GridColumn* kol = m_grid->columnByField(QStringLiteral("kol")); kol && kol->visible())
                    m_grid->setCol(m_grid->indexOf(kol));
            }
            // The code column stops here: its values were filled in before the update, and the
            // recalculation below is for a cell typed by hand.
            return;
        }
        const QString field = m_grid->column(column)->dataField();
        // The rates are those of the goods on the current line, so the recalculation has to run
        // while that line is still current.
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        recalculateOrderLine(field, row, orderLineRates(ctx, pricing(), int(nz(currentField(QStringLiteral("tovar_number"))))));
    });
}

} // namespace orv
