#include "waybill/gui/incoming_lines_view.h"

#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/prices/landed_cost.h"
#include "db/error.h"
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

constexpr WinColor kLossColor = 255;   // red

// The fields the computed columns read, in the order of LineSource.
constexpr const char* kSourceFields[] = {"articul", "tovar_bar_code", "tovar_code_number", "cena_zak",
                                         "cena_zak_dol", "cena_rozn", "cena_dol", "kol"};

double nz(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

IncomingLinesView::IncomingLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame,
                {QStringLiteral("nakl_prihod"), incomingLineColumns(), kSourceFields, kIncomingRefetchedColumns, IncomingColumn::Code,
                 IncomingColumn::GoodsName},
                parent)
{
    attachIncomingLineAids(*this, frame, *m_grid, [this] { return m_lines.get(); });
    m_picker.setTarget(this);
    m_grid->setFetchRowStyle(true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        switch (profitMark(m_grid->fieldValue(row, QStringLiteral("cena_rozn")), m_grid->fieldValue(row, QStringLiteral("cena_zak")))) {
        case ProfitMark::Negative: style.foreColor = toQColor(kLossColor); break;
        case ProfitMark::Zero: style.foreColor = toQColor(m_frame.context().state().NullProfitColor); break;
        case ProfitMark::Normal: break;
        }
    });
}

QVariant IncomingLinesView::editedField(const QString& field) const
{
    const int r = m_grid->row();
    return r >= 0 ? m_grid->fieldValue(r, field) : QVariant();
}

IncomingHeader IncomingLinesView::header() const
{
    IncomingHeader h = incomingHeaderOf(m_frame.context(), [this](const QString& f) { return m_frame.headerValue(f); });
    h.naklNumber = m_frame.documentNumber();
    return h;
}

RecordsetPtr IncomingLinesView::openLines() { return openIncomingLines(m_frame.context(), m_frame.documentNumber()); }

QVariant IncomingLinesView::computedValue(int row, int column) const
{
    if (m_suspended || !m_grid->column(column)->visible())
        return {};
    auto at = [&](size_t i) { return sourceValue(row, i); };
    const LineSource line{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
    return computedLineValue(column, line, m_frame.landedCostFactor(), m_frame.context().valP() != 0);
}

// ---- totals ----

void IncomingLinesView::readTotals()
{
    inProcedure("ItogRead", [&] {
        const auto rows = incomingTotalsRows([this](const QString& f) { return m_frame.headerValue(f); }, m_frame.bottomLine());
        writeTotalsRows(rows, [this](const TotalsRow& r) {
            m_frame.setItemValueByCaption(r.word, r.money ? QVariant(money(r.value)) : QVariant(r.value));
        });
        footerCalc();
    });
    emit totalsChanged();
}

void IncomingLinesView::writeFooters()
{
    const auto selected = m_grid->selBookmarks();
    IncomingFooters f;
    if (selected.size() > 1) {
        QList<FooterLine> lines;
        for (const auto b : selected) {
            const int r = m_grid->rowOfBookmark(b);
            auto v = [&](const char* field) { return nz(m_grid->fieldValue(r, QLatin1String(field))); };
            lines.push_back({v("kol"), v("kol_pak"), v("cena_zak"), v("cena_zak_dol"), v("cena_rozn"), v("cena_dol")});
        }
        f = selectionFooters(lines, m_frame.landedCostFactor());
    } else {
        f = documentFooters([this](const QString& field) { return m_frame.headerValue(field); }, m_frame.bottomLine());
    }
    setFooterCaption(f.selection ? QStringLiteral("Selected") : QStringLiteral("Total"));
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
    m_frame.setLandedCostFactor(KNCalc(m_frame.context(), m_frame.documentNumber()));
}

void IncomingLinesView::afterUpdate()
{
    inProcedure("perech_AfterUpdate", [&] {
        if (m_suspended)
            return;
        if (documentApproved()) {
            m_frame.refresh();
            return;
        }
        m_frame.rereadBottomLine();
        const DocBottomLine& b = m_frame.bottomLine();
        m_frame.setHeaderValue(QStringLiteral("sum_opt"), b.sum_opt);
        m_frame.setHeaderValue(QStringLiteral("sum_opt_dol"), b.sum_opt_dol);
        m_frame.setHeaderValue(QStringLiteral("sum_rozn"), b.sum_rozn);
        m_frame.setHeaderValue(QStringLiteral("sum_dol"), b.sum_dol);
        m_frame.setHeaderValue(QStringLiteral("sum_tara"), b.sum_tara);
        m_frame.setHeaderValue(QStringLiteral("sum_tara_dol"), b.sum_tara_dol);
        m_frame.setHeaderValue(QStringLiteral("sum_volume"), b.sum_volume);
        m_frame.setHeaderValue(QStringLiteral("sum_weight"), b.sum_weight);
        m_frame.saveHeader();
        readTotals();
        refreshLandedFactor();
        refetchColumns();
    });
}

void IncomingLinesView::rateChanged()
{
    inProcedure("nakl_prihod.kurs_AfterUpdate", [&] {
        Context& ctx = m_frame.context();
        if (nz(m_frame.headerValue(QStringLiteral("kurs"))) <= 0)
            m_frame.setHeaderValue(QStringLiteral("kurs"), current_kurs(ctx));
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
    if (!priced)
        return;
    afterUpdate();
    requery();
}

void IncomingLinesView::expandRowByQuantity()
{
    inProcedure("ExpandRowByQuantity", [&] {
        const int listNumber = currentField(QStringLiteral("list_number")).toInt();
        if (listNumber <= 0)
            return;
        GoodsExpandRowsByQuantity(m_frame.context(), listNumber);
        requery();
        readTotals();
    });
}

void IncomingLinesView::selectGoods()
{
    if (documentApproved())
        return;
    m_picker.open(m_frame.context());
}

// ---- goods from the selector ----

void IncomingLinesView::fillRow(const SelectedGoods& item)
{
    beginSelectorLine();
    try {
        m_lines->setValue(QStringLiteral("tovar_code_number"), -1);
        m_lines->setValue(QStringLiteral("tovar_number"), item.tovarNumber);
        m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        PrihRecordFill(m_frame.context(), header(), item.tovarNumber, row);
    } catch (...) {
        m_grid->cancelRow();
        throw;
    }
}

bool IncomingLinesView::fillPastedLine(const PastedLine& line)
{
    RecordsetLineRow row(*m_lines, looseUnitsShown());
    PrihRecordFill(m_frame.context(), header(), line.tovarNumber, row);
    return true;
}

// ---- grid events ----

void IncomingLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    if (!startCellEdit(column, key, QStringLiteral("CallTovarSelector"), cancel))
        return;
    if (nz(editedField(QStringLiteral("tovar_number"))) <= 0 && !typedWithoutGoods(column))
        cancel = true;
}

void IncomingLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    const bool ok = guarded(ctx, QStringLiteral("perech_BeforeColUpdate"), [&] {
        if (nz(m_frame.headerValue(QStringLiteral("utv"))) != 0) {
            cancel = true;
            ShowMessage(ctx, Msg::ApprovedDocumentNotEditable);
            return;
        }
        if (column != IncomingColumn::Code)
            return;
        const QString code = m_grid->typedValue().toString().trimmed();
        const FoundCode found = findLineCode(ctx, code);
        if (found.match == CodeMatch::NotFound) {
            ShowMessage(ctx, Msg::NoGoodsWithBarcode, {code});
            m_goToNewRow = m_grid->isAddNewRow(m_grid->row()) || (m_lines && m_lines->editMode() == EditMode::Add);
        }
        if (!found.found() || !m_grid->beginRowEdit() || !m_lines) {
            cancel = true;
            return;
        }
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        applyLineCode(ctx, header(), found, row);
    });
    if (!ok)
        cancel = true;
}

void IncomingLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == IncomingColumn::Code) {
            if (nz(editedField(QStringLiteral("tovar_number"))) > 0)
                saveLineMadeByCode();
            return;
        }
        const QString field = m_grid->column(column)->dataField();
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        recalculateLine(ctx, header(), m_frame.markup(), field, row);
        refreshLandedFactor();
        if (field.compare(QLatin1String("tara"), Qt::CaseInsensitive) == 0)
            m_grid->commitRow();
    });
}

// A code nothing matched on the new line leaves the cursor on the new line.
void IncomingLinesView::currentLineChanged()
{
    if (m_goToNewRow) {
        m_goToNewRow = false;
        if (m_grid->recordRowCount() > 0)
            m_grid->setRow(m_grid->recordRowCount());
    }
}

} // namespace orv
