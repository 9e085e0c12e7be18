#include "waybill/gui/outgoing_lines_view.h"

#include <QVBoxLayout>

#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "db/error.h"
#include "db/recordset_model.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/sort_text.h"
#include "waybill/outgoing_document.h"
#include "waybill/outgoing_line_edits.h"
#include "waybill/outgoing_lines.h"
#include "waybill/outgoing_lines_columns.h"
#include "waybill/outgoing_totals.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

const QString kWindowName = QStringLiteral("nakl_rashod");
const QString kGridName = QStringLiteral("perech");
const QString kDefaultMoneyFormat = QStringLiteral("#,##0.00;-#,##0.00");

// The fields the computed columns read, in the order of OutgoingLineSource.
const std::array<const char*, 7> kSourceFields{"articul", "tovar_bar_code", "tovar_code_number", "cena_rozn", "cena_dol", "kol", "new_rest"};

double nz(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The columns a line without goods may still be typed into: the code, the goods name and the
// serial number.
bool typedWithoutGoods(const DataGrid& grid, int column)
{
    return column == OutgoingColumn::Code || column == OutgoingColumn::GoodsName ||
           grid.column(column)->dataField().compare(QLatin1String("serial_number"), Qt::CaseInsensitive) == 0;
}

} // namespace

OutgoingLinesView::OutgoingLinesView(WaybillFrame& frame, QWidget* parent)
    : WaybillLinesView(parent), m_frame(frame), m_header(frame), m_document(std::make_unique<OutgoingDocument>(frame.context(), m_header))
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
    m_grid->setAlternatingRowStyle(true);
    for (const OutgoingColumnDef& def : outgoingLineColumns()) {
        GridColumn* c = m_grid->addColumn(QLatin1String(def.field), word(QLatin1String(def.caption), kGridName));
        c->setNumberFormat(QLatin1String(def.numberFormat));
        c->setCheckBox(def.checkBox);
    }
    m_grid->column(OutgoingColumn::ListNumber)->setLocked(true);
    m_grid->column(OutgoingColumn::NaklNumber)->setLocked(true);
    m_grid->column(OutgoingColumn::Code)->setTypedInput(true);
    m_grid->column(OutgoingColumn::GoodsName)->setEditorButton(true);

    m_partyDropDown = new DataDropDown(this);
    m_partyDropDown->setObjectName(QStringLiteral("party_list"));
    m_partyDropDown->setListField(QStringLiteral("list_number"));
    m_grid->column(OutgoingColumn::IncomingLine)->setDropDown(m_partyDropDown);

    m_grid->setUnboundFetch([this](int row, int column) { return computedValue(row, column); });
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_frame.context(), kGridName, -1, e); });

    connect(m_grid, &DataGrid::beforeColEdit, this, &OutgoingLinesView::beforeColEdit);
    connect(m_grid, &DataGrid::beforeColUpdate, this, [this](int column, const QVariant&, bool& cancel) { beforeColUpdate(column, cancel); });
    connect(m_grid, &DataGrid::afterColUpdate, this, &OutgoingLinesView::afterColUpdate);
    connect(m_grid, &DataGrid::afterUpdate, this, &OutgoingLinesView::rowSaved);
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_grid, &DataGrid::selChange, this, [this] {
        m_selFooterActive = true;
        guarded(m_frame.context(), QStringLiteral("perech_SelChange"), [&] { footerCalc(); });
    });
    connect(m_grid, &DataGrid::headClick, this, &OutgoingLinesView::headClick);
    connect(m_grid, &DataGrid::keyUp, this, &OutgoingLinesView::keyUp);
    connect(m_grid, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (column == OutgoingColumn::GoodsName)
            guarded(m_frame.context(), QStringLiteral("btnTovarSelect_Click"), [&] { selectGoods(); });
    });
}

OutgoingLinesView::~OutgoingLinesView()
{
    m_partyDropDown->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

QWidget* OutgoingLinesView::lineGrid() { return m_grid; }

QString OutgoingLinesView::word(const QString& baseWord, const QString& control) const
{
    return TranslateWord(m_frame.context(), baseWord, kWindowName, control);
}

QString OutgoingLinesView::money(double value) const
{
    const QString format = m_frame.context().state().NewValueFormat;
    return formatCellValue(value, format.isEmpty() ? kDefaultMoneyFormat : format, m_grid->locale());
}

bool OutgoingLinesView::looseUnitsShown() const
{
    const GridColumn* c = m_grid->columnByField(QStringLiteral("kol_add"));
    return c && c->visible();
}

bool OutgoingLinesView::approved() const { return naklApproved(m_frame.context(), m_frame.documentNumber()); }

// ---- the line set ----

void OutgoingLinesView::requery()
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
        RecordsetPtr fresh = openOutgoingLines(m_frame.context(), m_frame.documentNumber());
        for (size_t i = 0; i < kSourceFields.size(); ++i)
            m_sourceFields[i] = fresh->fieldIndex(QLatin1String(kSourceFields[i]));
        m_requeryPending = false;
        m_grid->setDataSource(fresh.get());
        m_lines = std::move(fresh);
        m_document->setLines(m_lines.get());
        const int target = linePositionAfterRequery(*m_lines, listNumber, position);
        if (target > 0) {
            m_grid->setRow(target - 1);
            if (column < m_grid->columnCount())
                m_grid->setCol(column);
            m_grid->setEditActive(editing);
        }
        refetchColumns();
    });
}

void OutgoingLinesView::release()
{
    m_partyDropDown->setDataSource(nullptr);
    m_party.reset();
    m_grid->setDataSource(nullptr);
    m_document->setLines(nullptr);
    m_lines.reset();
}

void OutgoingLinesView::refetchColumns()
{
    if (m_suspended)
        return;
    for (const int column : kOutgoingRefetchedColumns)
        m_grid->refetchColumn(column);
}

void OutgoingLinesView::setApproved(bool approved)
{
    m_approved = approved;
    m_noNull = approved;
    m_grid->setAllowUpdate(!approved);
    m_grid->setAllowAddNew(!approved);
    if (approved)
        m_grid->setAllowDelete(false);
    else if (GetLocalParam(m_frame.context(), QStringLiteral("ShopMode"), false).toBool()) {
        const auto& defs = outgoingLineColumns();
        for (int c = 0; c < OutgoingColumn::Count; ++c)
            m_grid->column(c)->setVisible(outgoingShopColumn(c, defs[size_t(c)].field));
    }
}

void OutgoingLinesView::setZeroBalanceShown(bool shown)
{
    m_noNull = shown;
    requery();
}

QVariant OutgoingLinesView::computedValue(int row, int column) const
{
    if (m_suspended || !m_grid->column(column)->visible())
        return {};
    const RecordsetModel* source = m_grid->recordsetModel();
    auto at = [&](size_t i) { return m_sourceFields[i] < 0 ? QVariant() : source->data(source->index(row, m_sourceFields[i]), Qt::EditRole); };
    return outgoingComputedValue(column, {at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
}

// ---- totals ----

void OutgoingLinesView::readTotals()
{
    inProcedure("ItogRead", [&] {
        for (const BottomLineRow& r : outgoingBottomLineRows(m_header, m_frame.bottomLine()))
            m_frame.setItemValueByCaption(r.baseWord, r.value);
        footerCalc();
    });
    emit totalsChanged();
}

void OutgoingLinesView::footerCalc()
{
    inProcedure("FooterCalc", [&] {
        const auto selected = m_grid->selBookmarks();
        OutgoingFooter f;
        if (selected.size() > 1 && m_lines) {
            QList<int> marks;
            for (const auto b : selected)
                marks << int(b);
            f = outgoingSelectionFooter(*m_lines, marks);
        } else {
            f = outgoingDocumentFooter(m_header, m_frame.bottomLine());
        }
        const auto text = [&](const FooterCell& cell) { return cell.formatted ? money(cell.value) : QString::number(cell.value); };
        const auto byField = [&](const char* field, const QString& t) {
            if (GridColumn* c = m_grid->columnByField(QLatin1String(field)))
                c->setFooterText(t);
        };
        byField("tovar_name", word(f.captionWord, kGridName) + QLatin1Char(':'));
        m_grid->column(OutgoingColumn::SummaRozn)->setFooterText(text(f.sumRozn));
        m_grid->column(OutgoingColumn::SummaDol)->setFooterText(text(f.sumDol));
        m_grid->column(OutgoingColumn::RestSumma)->setFooterText(text(f.restRozn));
        m_grid->column(OutgoingColumn::RestSummaDol)->setFooterText(text(f.restDol));
        byField("kol", text(f.kol));
        byField("kol_pak", text(f.kolPak));
        byField("weight", text(f.weight));
        byField("volume", text(f.volume));
    });
}

void OutgoingLinesView::afterUpdate()
{
    inProcedure("perech_AfterUpdate", [&] {
        if (m_suspended)
            return;
        m_document->setBottomLineRecord(m_frame.bottomLine());
        if (!m_document->afterLineSaved()) {
            m_frame.refresh();
            return;
        }
        m_frame.rereadBottomLine();
        readTotals();
        refetchColumns();
    });
}

// A saved line: the totals follow at once; the lines are read again once control returns to
// the event loop, so that the saved line shows its goods as stored.
void OutgoingLinesView::rowSaved()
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

void OutgoingLinesView::commitPendingEdit()
{
    m_grid->setEditActive(false);
    if (!m_grid->commitRow())
        throw Error(ErrorNumber::RowConflict, QStringLiteral("The line being edited could not be saved."));
}

void OutgoingLinesView::rateChanged()
{
    inProcedure("kurs_AfterUpdate", [&] {
        commitPendingEdit();
        m_document->setBottomLineRecord(m_frame.bottomLine());
        if (!m_document->kursAfterUpdate())
            return;
        requery();
        m_frame.rereadBottomLine();
        readTotals();
    });
}

void OutgoingLinesView::selectGoods()
{
    Context& ctx = m_frame.context();
    if (approved())
        return;
    ShowMessage(ctx, Msg::NotAvailableYet, {QStringLiteral("ReestrSelector")});
}

bool OutgoingLinesView::RashRecordFill(int reestrNumber)
{
    if (!m_lines || !m_grid->beginRowEdit())
        return false;
    return orv::RashRecordFill(m_frame.context(), m_header, *m_lines, reestrNumber, looseUnitsShown());
}

void OutgoingLinesView::DoPartyFilter()
{
    inProcedure("DoPartyFilter", [&] {
        const QString sort = m_party ? m_party->sort() : QString();
        const int r = m_grid->row();
        const int reestr = r >= 0 && r < m_grid->recordRowCount() ? int(nz(m_grid->fieldValue(r, QStringLiteral("reestr_number")))) : 0;
        RecordsetPtr fresh = openPartyList(m_frame.context(), reestr, m_noNull, sort);
        m_partyDropDown->setDataSource(fresh.get());
        m_party = std::move(fresh);
    });
}

// ---- grid events ----

void OutgoingLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    Context& ctx = m_frame.context();
    if (column == OutgoingColumn::GoodsName) {
        cancel = true;
        (void)key;
        guarded(ctx, QStringLiteral("CallReestrSelector"), [&] { selectGoods(); });
    }
    const int r = m_grid->row();
    const double goods = r >= 0 && r < m_grid->recordRowCount() ? nz(m_grid->fieldValue(r, QStringLiteral("tovar_number"))) : 0;
    if (goods <= 0 && !typedWithoutGoods(*m_grid, column))
        cancel = true;
}

void OutgoingLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    const bool ok = guarded(ctx, QStringLiteral("perech_BeforeColUpdate"), [&] {
        if (approved()) {
            cancel = true;
            return;
        }
        if (column == OutgoingColumn::Code) {
            if (!m_grid->beginRowEdit() || !m_lines) {
                cancel = true;
                return;
            }
            if (!fillLineFromCode(ctx, m_header, *m_lines, m_grid->typedValue().toString(), looseUnitsShown()))
                cancel = true;
            return;
        }
        if (column == OutgoingColumn::IncomingLine && m_lines) {
            if (!m_party)
                DoPartyFilter();
            checkTypedIncomingLine(ctx, *m_lines, m_lines->value(QStringLiteral("list_prih_number")).toString(), m_party.get());
        }
    });
    if (!ok)
        cancel = true;
}

void OutgoingLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == OutgoingColumn::Code) {
            const int r = m_grid->row();
            if (r >= 0 && nz(m_grid->fieldValue(r, QStringLiteral("reestr_number"))) > 0) {
                m_grid->commitRow();
                m_grid->setCol(OutgoingColumn::Code);
                m_grid->refetchColumn(OutgoingColumn::Code);
            }
            return;
        }
        const LineCellOutcome out = afterLineCellEdit(ctx, m_header, *m_lines, m_grid->column(column)->dataField(), looseUnitsShown());
        if (out.commitRow)
            m_grid->commitRow();
    });
}

void OutgoingLinesView::rowColChange()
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
        // The drop-down of the incoming lines follows the current line's batch.
        DoPartyFilter();
    });
}

void OutgoingLinesView::headClick(int column)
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

void OutgoingLinesView::keyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Delete)
        return;
    guarded(m_frame.context(), QStringLiteral("perech_KeyUp"), [&] {
        if (approved())
            return;
        if (modifiers == Qt::ControlModifier) {
            m_grid->clearSelBookmarks();
            if (const auto b = m_grid->bookmark())
                m_grid->addSelBookmark(*b);
        }
        deleteSelectedLines();
    });
}

void OutgoingLinesView::deleteSelectedLines()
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
    m_document->setBottomLineRecord(m_frame.bottomLine());
    m_document->deleteLines(numbers);
    requery();
    m_frame.rereadBottomLine();
    readTotals();
}

} // namespace orv
