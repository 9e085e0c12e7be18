/*
 * Shows and edits the lines of an incoming waybill on top of the shared lines pane. Header values,
 * the bottom line and the landed cost factor live in the frame; the lines live in the m_lines
 * recordset, and the grid's computed columns are worked out from both. Cell edits, scanned codes,
 * picked goods and pasted lines are written through a RecordsetLineRow. Changes to the whole
 * document, such as a new rate or markup, first commit the pending edit, then change the lines and
 * requery.
 */
#include "waybill/gui/incoming_lines_view.h"

#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/prices/landed_cost.h"
#include "db/error.h"
#include "db/value.h"
#include "documents/line_expansion.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "ui/gui/palette_colors.h"
#include "waybill/gui/waybill_line_aids.h"
#include "waybill/incoming_lines_columns.h"
#include "waybill/markup.h"
#include "waybill/waybill_totals.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Windows colours keep red in the lowest byte, hence the conversion by toQColor before use.
constexpr WinColor kLossColor = 255;   // red

// The fields the computed columns read, in the order of LineSource.
constexpr const char* kSourceFields[] = {"articul", "tovar_bar_code", "tovar_code_number", "cena_zak",
                                         "cena_zak_dol", "cena_rozn", "cena_dol", "kol"};

} // namespace

IncomingLinesView::IncomingLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame,
                {QStringLiteral("nakl_prihod"), incomingLineColumns(), kSourceFields, kIncomingRefetchedColumns, IncomingColumn::Code,
                 IncomingColumn::GoodsName},
                parent)
{
    // The aids get a function, not the pointer, so they see whatever recordset m_lines holds at
    // the time of the call, including none.
    attachIncomingLineAids(*this, frame, *m_grid, [this] { return m_lines.get(); });
    m_picker.setTarget(this);
    m_grid->setFetchRowStyle(true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        switch (profitMark(m_grid->fieldValue(row, QStringLiteral("cena_rozn")), m_grid->fieldValue(row, QStringLiteral("cena_zak")))) {
        case ProfitMark::Negative: style.foreColor = toQColor(kLossColor); break;
        case ProfitMark::Zero: style.foreColor = toQColor(m_frame.context().nullProfitColor()); break;
        case ProfitMark::Normal: break;
        }
    });
}

IncomingHeader IncomingLinesView::header() const
{
    IncomingHeader h = incomingHeaderOf(m_frame.context(), [this](const QString& f) { return m_frame.headerValue(f); });
    // The number comes from the frame's current document and replaces whatever the header values
    // gave.
    h.naklNumber = m_frame.documentNumber();
    return h;
}

RecordsetPtr IncomingLinesView::openLines() { return openIncomingLines(m_frame.context(), m_frame.documentNumber()); }

QVariant IncomingLinesView::computedValue(int row, int column) const
{
    // Blank while a markup is being written, so half-changed lines are not calculated, and blank
    // for hidden columns, which saves their calculation.
    if (m_suspended || !m_grid->column(column)->visible())
        return {};
    auto at = [&](size_t i) { return sourceValue(row, i); };
    // The positions follow kSourceFields: 3 is cena_zak and 7 is kol. A field added or moved there
    // must be matched here and in LineSource.
    const LineSource line{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
    return computedLineValue(column, line, m_frame.landedCostFactor(), m_frame.context().valP() != 0);
}

// ---- totals ----

void IncomingLinesView::writeTotals()
{
    const auto rows = incomingTotalsRows([this](const QString& f) { return m_frame.headerValue(f); }, m_frame.bottomLine());
    // The sums in the program's money format, the overheads and quantities as plain numbers.
    writeTotalsRows(rows, [this](const TotalsRow& r) { m_frame.setItemValueByCaption(r.word, r.money ? QVariant(money(r.value)) : QVariant(r.value)); });
}

void IncomingLinesView::writeFooters()
{
    QList<FooterLine> lines;
    const bool selection = readSelectedLines([&](const LineFields& v) {
        // The values are positional, so their order must stay that of FooterLine's members.
        lines.push_back({nz(v("kol")), nz(v("kol_pak")), nz(v("cena_zak")), nz(v("cena_zak_dol")), nz(v("cena_rozn")), nz(v("cena_dol"))});
    });
    // Selected lines are summed from the rows just collected; without a selection the footers come
    // from the header and the bottom line, and the collected list is not used.
    const IncomingFooters f = selection ? selectionFooters(lines, m_frame.landedCostFactor())
                                        : documentFooters([this](const QString& field) { return m_frame.headerValue(field); }, m_frame.bottomLine());
    setTotalsCaption(f.selection);
    setFooter(IncomingColumn::SummaZak, f.summaZak);
    setFooter(IncomingColumn::SummaZakDol, f.summaZakDol);
    setFooter(IncomingColumn::SummaOpt, f.summaOpt);
    setFooter(IncomingColumn::SummaOptDol, f.summaOptDol);
    setFooter(IncomingColumn::SummaRozn, f.summaRozn);
    setFooter(IncomingColumn::SummaDol, f.summaDol);
    const FooterFormat quantities = f.kolAsMoney ? FooterFormat::Money : FooterFormat::Plain;
    setFooterOf("kol", f.kol, quantities);
    setFooterOf("kol_pak", f.kolPak, quantities);
    // Without a positive cost base there is no markup to show.
    setFooter(IncomingColumn::Pribil, f.profit, FooterFormat::Percent);
}

void IncomingLinesView::refreshLandedFactor()
{
    // The factor is stored in the frame, where both the computed columns and the selection footers
    // read it, so they work with the same value.
    m_frame.setLandedCostFactor(KNCalc(m_frame.context(), m_frame.documentNumber()));
}

void IncomingLinesView::writeHeaderSums()
{
    // The bottom line must be reread first; the sums below are copied from it into the header
    // fields of the same names.
    m_frame.rereadBottomLine();
    const DocBottomLine& b = m_frame.bottomLine();
    const std::pair<const char*, double> sums[] = {{"sum_opt", b.sum_opt},   {"sum_opt_dol", b.sum_opt_dol},   {"sum_rozn", b.sum_rozn},
                                                   {"sum_dol", b.sum_dol},   {"sum_tara", b.sum_tara},         {"sum_tara_dol", b.sum_tara_dol},
                                                   {"sum_volume", b.sum_volume}, {"sum_weight", b.sum_weight}};
    for (const auto& [field, value] : sums)
        m_frame.setHeaderValue(QLatin1String(field), value);
}

void IncomingLinesView::rateChanged()
{
    inProcedure("nakl_prihod.kurs_AfterUpdate", [&] {
        Context& ctx = m_frame.context();
        // A Null, zero or negative rate is replaced in the header before the conversion, which
        // reads the header value again.
        if (nz(m_frame.headerValue(QStringLiteral("kurs"))) <= 0)
            m_frame.setHeaderValue(QStringLiteral("kurs"), current_kurs(ctx));
        // An edit still open in the grid is stored first, so the conversion does not miss it or
        // get overwritten by it later.
        commitPendingEdit();
        if (m_lines)
            convertPurchasePrices(ctx, *allLines(), effectiveRate(ctx, m_frame.headerValue(QStringLiteral("kurs"))));
        requery();
    });
}

void IncomingLinesView::applyMarkup(double markup)
{
    if (!m_lines)
        return;
    commitPendingEdit();
    bool priced = false;
    // From here until the flag is cleared computedValue answers blanks, so every way out has to
    // clear it, the exception path included.
    m_suspended = true;
    try {
        priced = SetMarkUp(m_frame.context(), header(), *allLines(), markup);
    } catch (...) {
        // Nothing was written: the lines show what is stored again, and totals follow edits.
        m_suspended = false;
        requery();
        throw;
    }
    m_suspended = false;
    // When SetMarkUp answers false, neither the follow-up work nor the reload takes place.
    if (!priced)
        return;
    afterUpdate();
    requery();
}

void IncomingLinesView::expandRowByQuantity()
{
    inProcedure("ExpandRowByQuantity", [&] {
        const int listNumber = currentField(QStringLiteral("list_number")).toInt();
        // A missing or Null list_number converts to 0, so such a line is left as it is.
        if (listNumber <= 0)
            return;
        GoodsExpandRowsByQuantity(m_frame.context(), listNumber);
        // The expansion is done by line number, outside the grid's recordset, so the lines are
        // reread before the totals.
        requery();
        readTotals();
    });
}

// ---- goods from the selector ----

void IncomingLinesView::fillRow(const SelectedGoods& item)
{
    fillSelectorLine(SelectorKeys::Goods, item, [&] { fillLine(item.tovarNumber); });
}

bool IncomingLinesView::fillPastedLine(const PastedLine& line)
{
    fillLine(line.tovarNumber);
    // fillLine has no result to pass on, so the answer is true whenever it returns.
    return true;
}

void IncomingLinesView::fillLine(int tovarNumber)
{
    // m_lines must be set and stand on the line to fill, since the row writes straight into that
    // recordset.
    RecordsetLineRow row(*m_lines, looseUnitsShown());
    PrihRecordFill(m_frame.context(), header(), tovarNumber, row);
}

// ---- grid events ----

void IncomingLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    startCellEdit(column, key, QStringLiteral("CallTovarSelector"), cancel);
}

void IncomingLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    beforeCellUpdate(cancel, [&] {
        if (column != IncomingColumn::Code)
            return;
        const QString code = m_grid->typedValue().toString().trimmed();
        const FoundCode found = findLineCode(ctx, code);
        // Only NotFound brings the message; another result without a match cancels the update
        // below silently.
        if (found.match == CodeMatch::NotFound) {
            ShowMessage(ctx, Msg::NoGoodsWithBarcode, {code});
            // Remembered only when the code was typed on the new line; currentLineChanged uses it
            // to bring the cursor back there. On an existing line the cursor is not moved.
            m_goToNewRow = m_grid->isAddNewRow(m_grid->row()) || (m_lines && m_lines->editMode() == EditMode::Add);
        }
        // The update is refused when the code gives no goods, when the grid will not start a row
        // edit, or when there is no recordset; the line is filled only after all three tests.
        if (!found.found() || !m_grid->beginRowEdit() || !m_lines) {
            cancel = true;
            return;
        }
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        applyLineCode(ctx, header(), found, row);
    }, [this] { return headerApproved(); });
}

void IncomingLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == IncomingColumn::Code) {
            // A positive tovar_number shows that beforeColUpdate has put goods on the line, so it
            // can be saved. The recalculation below is for the other columns.
            if (nz(currentField(QStringLiteral("tovar_number"))) > 0)
                saveLineMadeByCode();
            return;
        }
        const QString field = m_grid->column(column)->dataField();
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        // The edited field's name tells the recalculation which value the user changed, and the
        // landed factor is refreshed only afterwards.
        recalculateLine(ctx, header(), m_frame.markup(), field, row);
        refreshLandedFactor();
        // An edit of tara commits the row at once; after other fields this method leaves the row
        // open.
        if (field.compare(QLatin1String("tara"), Qt::CaseInsensitive) == 0)
            m_grid->commitRow();
    });
}

// A code nothing matched on the new line leaves the cursor on the new line.
void IncomingLinesView::currentLineChanged()
{
    if (m_goToNewRow) {
        // Cleared before the move, so that a further line change caused by setRow ends here
        // instead of moving the cursor again.
        m_goToNewRow = false;
        // Rows count from 0, so with 5 records, in rows 0 to 4, the new line is row 5. Without
        // records the cursor stays where it is.
        if (m_grid->recordRowCount() > 0)
            m_grid->setRow(m_grid->recordRowCount());
    }
}

} // namespace orv
