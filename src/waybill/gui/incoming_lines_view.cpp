#include "waybill/gui/incoming_lines_view.h"

#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/prices/landed_cost.h"
#include "db/recordset_model.h"
#include "documents/line_expansion.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/palette_colors.h"
#include "ui/sort_text.h"
#include "waybill/incoming_lines_columns.h"
#include "waybill/markup.h"
#include "waybill/waybill_totals.h"
#include "workstation/context.h"

#include <QVBoxLayout>

namespace orv {

namespace {

const QString kWindowName = QStringLiteral("nakl_prihod");
const QString kGridName = QStringLiteral("perech");
const QString kPercentFormat = QStringLiteral("0.00%");
const QString kDefaultMoneyFormat = QStringLiteral("#,##0.00;-#,##0.00");
constexpr WinColor kLossColor = 255;   // red

// The fields the computed columns read, in the order of LineSource.
const std::array<const char*, 8> kSourceFields{"articul", "tovar_bar_code", "tovar_code_number", "cena_zak",
                                                "cena_zak_dol", "cena_rozn", "cena_dol", "kol"};

double nz(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The grid's current row as the line routines see it: the line set's current row, which the
// grid moved there before the event.
class GridLineRow : public LineRow {
public:
    explicit GridLineRow(DataGrid& grid) : m_grid(grid) {}
    QVariant value(const QString& field) const override { return rows().value(field); }
    void setValue(const QString& field, const QVariant& value) override { rows().setValue(field, value); }
    bool looseUnitsShown() const override
    {
        const GridColumn* c = m_grid.columnByField(QStringLiteral("kol_add"));
        return c && c->visible();
    }

private:
    Recordset& rows() const
    {
        Recordset* rs = m_grid.dataSource();
        if (!rs)
            throw errors::objectClosed();
        return *rs;
    }
    DataGrid& m_grid;
};

} // namespace

IncomingLinesView::IncomingLinesView(WaybillFrame& frame, QWidget* parent) : WaybillLinesView(parent), m_frame(frame)
{
    setObjectName(kGridName + QStringLiteral("_pane"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGridName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAllowAddNew(true);
    m_grid->setColumnFooters(true);
    m_grid->setFetchRowStyle(true);
    for (const LineColumnDef& def : incomingLineColumns()) {
        GridColumn* c = m_grid->addColumn(QLatin1String(def.field), word(QLatin1String(def.caption), kGridName));
        c->setNumberFormat(QLatin1String(def.numberFormat));
        c->setCheckBox(def.checkBox);
    }
    m_grid->column(IncomingColumn::ListNumber)->setLocked(true);
    m_grid->columnByField(QStringLiteral("nakl_number"))->setLocked(true);
    m_grid->column(IncomingColumn::Code)->setTypedInput(true);
    m_grid->column(IncomingColumn::GoodsName)->setEditorButton(true);

    m_grid->setUnboundFetch([this](int row, int column) { return computedValue(row, column); });
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        switch (profitMark(m_grid->fieldValue(row, QStringLiteral("cena_rozn")), m_grid->fieldValue(row, QStringLiteral("cena_zak")))) {
        case ProfitMark::Negative: style.foreColor = toQColor(kLossColor); break;
        case ProfitMark::Zero: style.foreColor = toQColor(m_frame.context().state().NullProfitColor); break;
        case ProfitMark::Normal: break;
        }
    });
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_frame.context(), kGridName, -1, e); });

    connect(m_grid, &DataGrid::beforeColEdit, this, &IncomingLinesView::beforeColEdit);
    connect(m_grid, &DataGrid::beforeColUpdate, this, [this](int column, const QVariant&, bool& cancel) { beforeColUpdate(column, cancel); });
    connect(m_grid, &DataGrid::afterColUpdate, this, &IncomingLinesView::afterColUpdate);
    connect(m_grid, &DataGrid::afterUpdate, this, &IncomingLinesView::rowSaved);
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_grid, &DataGrid::selChange, this, [this] {
        m_selFooterActive = true;
        guarded(m_frame.context(), QStringLiteral("perech_SelChange"), [&] { footerCalc(); });
    });
    connect(m_grid, &DataGrid::headClick, this, &IncomingLinesView::headClick);
    connect(m_grid, &DataGrid::keyUp, this, &IncomingLinesView::keyUp);
    connect(m_grid, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (column == IncomingColumn::GoodsName)
            guarded(m_frame.context(), QStringLiteral("btnTovarSelect_Click"), [&] { selectGoods(); });
    });
}

IncomingLinesView::~IncomingLinesView()
{
    m_grid->setDataSource(nullptr);
}

QWidget* IncomingLinesView::lineGrid()
{
    return m_grid;
}

QString IncomingLinesView::word(const QString& baseWord, const QString& control) const
{
    return TranslateWord(m_frame.context(), baseWord, kWindowName, control);
}

QString IncomingLinesView::money(double value) const
{
    const QString format = m_frame.context().state().NewValueFormat;
    return formatCellValue(value, format.isEmpty() ? kDefaultMoneyFormat : format, m_grid->locale());
}

IncomingHeader IncomingLinesView::header() const
{
    IncomingHeader h = incomingHeaderOf(m_frame.context(), [this](const QString& f) { return m_frame.headerValue(f); });
    h.naklNumber = m_frame.documentNumber();
    return h;
}

// ---- the line set ----

void IncomingLinesView::requery()
{
    inProcedure("PerechDataRequery", [&] {
        int listNumber = 0;
        int position = 1;
        int column = 0;
        bool editing = false;
        if (m_lines && m_lines->isOpen() && m_lines->recordCount() > 0 && m_grid->dataSource() == m_lines.get()) {
            const int r = m_grid->row();
            listNumber = r >= 0 && r < m_grid->recordRowCount() ? m_grid->fieldValue(r, QStringLiteral("list_number")).toInt() : 0;
            position = r + 1;
            column = m_grid->col();
            editing = m_grid->editActive();
        }
        ListHeadClick(*m_grid, -1, false);
        RecordsetPtr fresh = openIncomingLines(m_frame.context(), m_frame.documentNumber());
        for (size_t i = 0; i < kSourceFields.size(); ++i)
            m_sourceFields[i] = fresh->fieldIndex(QLatin1String(kSourceFields[i]));
        m_requeryPending = false;
        m_grid->setDataSource(fresh.get());
        m_lines = std::move(fresh);

        const int count = m_grid->recordRowCount();
        if (count > 0) {
            // A remembered place that still exists wins over the remembered line.
            int target = 0;
            if (position > 0 && position <= count) {
                target = position - 1;
            } else {
                for (int r = 0; r < count; ++r)
                    if (m_grid->fieldValue(r, QStringLiteral("list_number")).toInt() == listNumber)
                        target = r;
            }
            m_grid->setRow(target);
            if (column < m_grid->columnCount())
                m_grid->setCol(column);
            m_grid->setEditActive(editing);
        }
        refetchColumns();
    });
}

void IncomingLinesView::release()
{
    m_grid->setDataSource(nullptr);
    m_lines.reset();
}

void IncomingLinesView::refetchColumns()
{
    for (const int column : kIncomingRefetchedColumns)
        m_grid->refetchColumn(column);
}

void IncomingLinesView::setApproved(bool approved)
{
    m_approved = approved;
    m_grid->setAllowUpdate(!approved);
    m_grid->setAllowAddNew(!approved);
}

QVariant IncomingLinesView::computedValue(int row, int column) const
{
    if (m_suspended || !m_grid->column(column)->visible())
        return {};
    const RecordsetModel* source = m_grid->recordsetModel();
    auto at = [&](size_t i) { return m_sourceFields[i] < 0 ? QVariant() : source->data(source->index(row, m_sourceFields[i]), Qt::EditRole); };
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

void IncomingLinesView::footerCalc()
{
    inProcedure("FooterCalc", [&] {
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
        auto footer = [&](int column, const QString& text) { m_grid->column(column)->setFooterText(text); };
        auto footerOf = [&](const char* field, const QString& text) { m_grid->columnByField(QLatin1String(field))->setFooterText(text); };
        footerOf("tovar_name", word(f.selection ? QStringLiteral("Selected") : QStringLiteral("Total"), kGridName) + QLatin1Char(':'));
        footer(IncomingColumn::SummaZak, money(f.summaZak));
        footer(IncomingColumn::SummaZakDol, money(f.summaZakDol));
        footer(IncomingColumn::SummaOpt, money(f.summaOpt));
        footer(IncomingColumn::SummaOptDol, money(f.summaOptDol));
        footer(IncomingColumn::SummaRozn, money(f.summaRozn));
        footer(IncomingColumn::SummaDol, money(f.summaDol));
        footerOf("kol", f.kolAsMoney ? money(f.kol) : QString::number(f.kol));
        footerOf("kol_pak", f.kolAsMoney ? money(f.kolPak) : QString::number(f.kolPak));
        // Without a positive cost base there is no markup to show.
        footer(IncomingColumn::Pribil, f.profit ? formatCellValue(*f.profit, kPercentFormat, m_grid->locale()) : QString());
    });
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
        Context& ctx = m_frame.context();
        if (naklApproved(ctx, m_frame.documentNumber())) {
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

// A saved line: the totals follow at once; the line set is read again once control returns to
// the event loop, so that the saved line shows its goods name, code and sums as stored.
void IncomingLinesView::rowSaved()
{
    guarded(m_frame.context(), QStringLiteral("perech_AfterUpdate"), [&] { afterUpdate(); });
    if (m_suspended || m_requeryPending)
        return;
    m_requeryPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_requeryPending && m_lines)
                guarded(m_frame.context(), QStringLiteral("PerechDataRequery"), [&] { requery(); });
        },
        Qt::QueuedConnection);
}

void IncomingLinesView::commitPendingEdit()
{
    m_grid->setEditActive(false);
    if (!m_grid->commitRow())
        throw Error(ErrorNumber::RowConflict, QStringLiteral("The line being edited could not be saved."));
}

void IncomingLinesView::rateChanged()
{
    inProcedure("nakl_prihod.kurs_AfterUpdate", [&] {
        Context& ctx = m_frame.context();
        if (nz(m_frame.headerValue(QStringLiteral("kurs"))) <= 0)
            m_frame.setHeaderValue(QStringLiteral("kurs"), current_kurs(ctx));
        commitPendingEdit();
        if (m_lines)
            convertPurchasePrices(ctx, *m_lines, effectiveRate(ctx, m_frame.headerValue(QStringLiteral("kurs"))));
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
        priced = SetMarkUp(m_frame.context(), header(), *m_lines, markup);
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
        const int r = m_grid->row();
        if (r < 0 || r >= m_grid->recordRowCount())
            return;
        GoodsExpandRowsByQuantity(m_frame.context(), m_grid->fieldValue(r, QStringLiteral("list_number")).toInt());
        requery();
        readTotals();
    });
}

void IncomingLinesView::selectGoods()
{
    Context& ctx = m_frame.context();
    if (naklApproved(ctx, m_frame.documentNumber()))
        return;
    ShowMessage(ctx, Msg::NotAvailableYet, {QStringLiteral("TovarSelector")});
}

// ---- grid events ----

void IncomingLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    Context& ctx = m_frame.context();
    // Each step goes on after a failure of the one before.
    bool approved = false;
    try {
        approved = naklApproved(ctx, m_frame.documentNumber());
    } catch (const std::exception&) {
    }
    if (approved) {
        cancel = true;
        ShowMessage(ctx, Msg::ApprovedDocumentNotEditable);
        try {
            m_frame.refresh();
        } catch (const std::exception&) {
        }
        return;
    }
    if (column == IncomingColumn::GoodsName) {
        m_newTovarKey = key;
        cancel = true;
        guarded(ctx, QStringLiteral("CallTovarSelector"), [&] { selectGoods(); });
    }
    const int r = m_grid->row();
    const double goods = r >= 0 ? nz(m_grid->fieldValue(r, QStringLiteral("tovar_number"))) : 0;
    if (goods <= 0 && column != IncomingColumn::Code && column != IncomingColumn::GoodsName)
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
        if (!found.found()) {
            cancel = true;
            return;
        }
        if (!m_grid->beginRowEdit()) {
            cancel = true;
            return;
        }
        GridLineRow row(*m_grid);
        applyLineCode(ctx, header(), found, row);
    });
    if (!ok)
        cancel = true;
}

void IncomingLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (column == IncomingColumn::Code) {
            const int r = m_grid->row();
            if (r >= 0 && nz(m_grid->fieldValue(r, QStringLiteral("tovar_number"))) > 0) {
                m_grid->commitRow();
                m_grid->setCol(IncomingColumn::Code);
                m_grid->refetchColumn(IncomingColumn::Code);
            }
            return;
        }
        const QString field = m_grid->column(column)->dataField();
        GridLineRow row(*m_grid);
        recalculateLine(ctx, header(), m_frame.markup(), field, row);
        refreshLandedFactor();
        if (field.compare(QLatin1String("tara"), Qt::CaseInsensitive) == 0)
            m_grid->commitRow();
    });
}

void IncomingLinesView::rowColChange()
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_RowColChange"), [&] {
        if (m_selFooterActive && m_grid->selBookmarks().size() <= 1) {
            m_selFooterActive = false;
            footerCalc();
        }
        const int r = m_grid->row();
        const bool record = r >= 0 && r < m_grid->recordRowCount();
        ctx.state().ActiveReestrNumber = record ? int(nz(m_grid->fieldValue(r, QStringLiteral("reestr_number")))) : 0;
        const int goods = record ? int(nz(m_grid->fieldValue(r, QStringLiteral("tovar_number")))) : 0;
        ctx.state().ActiveTovarNumber = goods > 0 ? goods : 0;
        const int c = m_grid->col();
        if (c != IncomingColumn::Code && c != IncomingColumn::GoodsName && ctx.state().ActiveTovarNumber == 0 && r >= 0)
            m_grid->setCol(IncomingColumn::GoodsName);
        if (m_goToNewRow) {
            m_goToNewRow = false;
            if (m_grid->recordRowCount() > 0)
                m_grid->setRow(m_grid->recordRowCount());
        }
    });
}

void IncomingLinesView::headClick(int column)
{
    guarded(m_frame.context(), QStringLiteral("perech_HeadClick"), [&] {
        // A document still being edited keeps its lines in the order they were entered.
        if (nz(m_frame.headerValue(QStringLiteral("utv"))) == 0 || !m_lines || m_lines->recordCount() == 0)
            return;
        const QString field = m_grid->column(column)->dataField();
        if (field.isEmpty())
            return;
        const auto bookmark = m_grid->bookmark();
        const int current = m_grid->col();
        const bool descending = SortReverse(*m_lines, field);
        ListHeadClick(*m_grid, column, descending);
        if (bookmark)
            m_grid->setBookmark(*bookmark);
        m_grid->setCol(current);
    });
}

void IncomingLinesView::keyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Delete)
        return;
    guarded(m_frame.context(), QStringLiteral("perech_KeyUp"), [&] {
        if (naklApproved(m_frame.context(), m_frame.documentNumber()))
            return;
        if (modifiers == Qt::ControlModifier) {
            m_grid->clearSelBookmarks();
            if (const auto b = m_grid->bookmark())
                m_grid->addSelBookmark(*b);
        }
        deleteSelectedLines();
    });
}

void IncomingLinesView::deleteSelectedLines()
{
    Context& ctx = m_frame.context();
    const auto selected = m_grid->selBookmarks();
    if (selected.isEmpty())
        return;
    if (ShowMessage(ctx, Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) == vbCancel)
        return;
    QList<int> numbers;
    for (const auto b : selected)
        numbers << m_grid->fieldValue(m_grid->rowOfBookmark(b), QStringLiteral("list_number")).toInt();
    m_grid->cancelRow();
    deleteLines(ctx, numbers);
    requery();
    afterUpdate();
}

} // namespace orv
