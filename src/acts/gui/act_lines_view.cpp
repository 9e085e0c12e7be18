#include "acts/gui/act_lines_view.h"

#include "acts/act_header.h"
#include "acts/act_lines.h"
#include "acts/negative_parties.h"
#include "common/documents/doc_types.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/sort_text.h"
#include "waybill/incoming_lines.h"
#include "waybill/outgoing_line_edits.h"
#include "waybill/outgoing_lines.h"
#include "workstation/context.h"

#include <QColor>
#include <QSet>

namespace orv {

namespace {

// The fields the computed columns read, in the order of Source.
constexpr const char* kSourceFields[] = {"articul", "tovar_bar_code", "tovar_code_number", "kol", "kol_after", "cena_rozn", "cena_dol",
                                         "cena_rozn_after", "cena_dol_after", "cena_opt", "cena_opt_dol", "cena_opt_after", "cena_opt_dol_after"};
enum Source : size_t { Articul, BarCode, CodeNumber, Kol, KolAfter, CenaRozn, CenaDol, CenaRoznAfter, CenaDolAfter, CenaOpt, CenaOptDol, CenaOptAfter, CenaOptDolAfter };
constexpr int kRefetched[] = {ActColumn::Code, ActColumn::Summa, ActColumn::SummaDol};
const QColor kNegativeTotal(255, 0, 0);

// The columns of the party drop-down: field, caption word, "Standard" number format.
struct PartyListColumn {
    const char* field;
    const char* caption;
    bool standard;
};
constexpr PartyListColumn kPartyListColumns[] = {
    {"list_number", "list_number", false}, {"name_point", "supplier", false},    {"doc_number", "doc_number", false},
    {"kol_current", "kol_current", false}, {"cena_opt", "cena_opt", true},       {"cena_opt_dol", "cena_opt_dol", true},
    {"date_utv", "date_utv", false},       {"reestr_number", "reestr_number", false}, {"serial_number", "Serial Number", false},
};

double nz(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

} // namespace

ActLinesView::ActLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame, {kActWindowName, actLineColumns(), kSourceFields, kRefetched, ActColumn::Code, ActColumn::GoodsName}, parent)
{
    m_picker.setTarget(this);
    m_partyDropDown = new DataDropDown(this);
    m_partyDropDown->setObjectName(QStringLiteral("party_list"));
    m_partyDropDown->setListField(QStringLiteral("list_number"));
    DataGrid& list = *m_partyDropDown->grid();
    for (const PartyListColumn& c : kPartyListColumns) {
        const QString caption = TranslateWord(frame.context(), QLatin1String(c.caption), kActWindowName, QStringLiteral("party_list"));
        GridColumn* column = list.addColumn(QLatin1String(c.field), caption);
        if (c.standard)
            column->setNumberFormat(QStringLiteral("Standard"));
    }
    m_grid->column(ActColumn::Party)->setDropDown(m_partyDropDown);
    connect(m_partyDropDown, &DataDropDown::aboutToDrop, this,
            [this] { guarded(m_frame.context(), QStringLiteral("party_list_DropDownOpen"), [&] { DoPartyFilter(); }); });
    connect(&list, &DataGrid::headClick, this, &ActLinesView::partyHeadClick);
}

ActLinesView::~ActLinesView() { m_partyDropDown->setDataSource(nullptr); }

void ActLinesView::release()
{
    m_partyDropDown->setDataSource(nullptr);
    m_party.reset();
    LinesPane::release();
}

int ActLinesView::actType() const { return m_frame.hasDocument() ? int(nz(m_frame.headerValue(QStringLiteral("nakl_type")))) : 0; }

RecordsetPtr ActLinesView::openLines() { return openActLines(m_frame.context(), m_frame.documentNumber()); }

void ActLinesView::setApproved(bool approved)
{
    LinesPane::setApproved(approved);
    applyColumnStates();
}

void ActLinesView::applyColumnStates()
{
    const int type = actType();
    for (int c = 0; c < ActColumn::Count; ++c) {
        GridColumn* column = m_grid->column(c);
        switch (actColumnState(type, c)) {
        case ActColumnState::Unchanged: break;
        case ActColumnState::Hidden: column->setVisible(false); break;
        case ActColumnState::Shown:
            column->setVisible(true);
            column->setLocked(false);
            break;
        case ActColumnState::Locked:
            column->setVisible(true);
            column->setLocked(true);
            break;
        }
    }
}

QVariant ActLinesView::computedValue(int row, int column) const
{
    if (m_suspended)
        return {};
    auto at = [&](Source s) { return sourceValue(row, s); };
    if (column == ActColumn::Code)
        return lineCodeValue(at(Articul), at(BarCode), at(CodeNumber));
    if (column != ActColumn::Summa && column != ActColumn::SummaDol)
        return {};
    const ActLineValues line{at(Kol), at(KolAfter), at(CenaRozn), at(CenaDol), at(CenaRoznAfter), at(CenaDolAfter),
                             at(CenaOpt), at(CenaOptDol), at(CenaOptAfter), at(CenaOptDolAfter)};
    const std::optional<double> change = actLineValueChange(actType(), line, column == ActColumn::SummaDol);
    return change ? QVariant(*change) : QVariant();
}

// ---- totals ----

void ActLinesView::readTotals()
{
    inProcedure("ItogRead", [&] {
        const std::pair<ActItem, const char*> totals[] = {{ActItem::Total, "sum_rozn"}, {ActItem::TotalDol, "sum_dol"}};
        for (const auto& [item, field] : totals) {
            const double value = nz(m_frame.headerValue(QLatin1String(field)));
            m_frame.setItemValue(key(item), value);
            m_frame.setItemValueColor(key(item), value < 0 ? kNegativeTotal : QColor());
        }
        footerCalc();
    });
    emit totalsChanged();
}

void ActLinesView::writeFooters()
{
    const auto selected = m_grid->selBookmarks();
    const int type = actType();
    ActFooters f;
    if (selected.size() > 1) {
        QList<ActLineValues> lines;
        for (const auto b : selected) {
            const int r = m_grid->rowOfBookmark(b);
            auto v = [&](const char* field) { return m_grid->fieldValue(r, QLatin1String(field)); };
            lines.push_back({v("kol"), v("kol_after"), v("cena_rozn"), v("cena_dol"), v("cena_rozn_after"), v("cena_dol_after"), {}, {}, {}, {}});
        }
        f = actSelectionFooters(type, lines);
    } else {
        f = actDocumentFooters(m_frame.context(), m_frame.documentNumber(), type, m_frame.headerValue(QStringLiteral("sum_rozn")),
                               m_frame.headerValue(QStringLiteral("sum_dol")));
    }
    setFooterCaption(f.selection ? QStringLiteral("Selected") : QStringLiteral("Total"));
    setFooter(ActColumn::Kol, f.kol);
    setFooter(ActColumn::KolAfter, f.kolAfter);
    setFooter(ActColumn::Difference, f.difference);
    setFooter(ActColumn::CenaRozn, f.before);
    setFooter(ActColumn::CenaDol, f.beforeDol);
    setFooter(ActColumn::CenaRoznAfter, f.after);
    setFooter(ActColumn::CenaDolAfter, f.afterDol);
    setFooter(ActColumn::Summa, f.summa);
    setFooter(ActColumn::SummaDol, f.summaDol);
}

void ActLinesView::afterUpdate()
{
    inProcedure("perech_AfterUpdate", [&] {
        if (m_suspended)
            return;
        if (documentApproved()) {
            m_frame.refresh();
            return;
        }
        const ActSums sums = actHeaderSums(m_frame.context(), m_frame.documentNumber(), actType());
        m_frame.setHeaderValue(sums.field, sums.value);
        m_frame.setHeaderValue(sums.fieldDol, sums.valueDol);
        m_frame.saveHeader();
        readTotals();
        refetchColumns();
    });
}

void ActLinesView::selectGoods()
{
    if (documentApproved())
        return;
    m_picker.open(m_frame.context());
}

void ActLinesView::applyPriceLevel(int priceLevel)
{
    rewriteSelectedPrices("CenaRoznSelect", [&] { m_frame.setHeaderValue(QStringLiteral("cena_rozn_select"), priceLevel); },
                          [&] { return actPricesFromLevel(m_frame.context(), *m_lines, priceLevel); });
}

void ActLinesView::applyPercent(double percent, int roundTo)
{
    rewriteSelectedPrices("MakeRevDiscountMarkup", [] {}, [&] { return actPricesByPercent(m_frame.context(), *m_lines, percent, roundTo); });
}

void ActLinesView::rewriteSelectedPrices(const char* procedure, const std::function<void()>& started, const std::function<bool()>& rewriteLine)
{
    inProcedure(procedure, [&] {
        if (!m_lines || !is(actType(), DocType::Revaluation) || documentApproved() || m_lines->recordCount() == 0)
            return;
        rewriteSelectedLines(started, rewriteLine);
    });
}

void ActLinesView::negativePartiesCorrection()
{
    if (!m_lines)
        return;
    m_grid->cancelRow();
    const bool rebuilt = NegativePartiesCorrection(m_frame.context(), m_frame.documentNumber());
    if (!rebuilt)
        return;
    requery();
    afterUpdate();
}

// ---- the party list ----

void ActLinesView::DoPartyFilter()
{
    inProcedure("DoPartyFilter", [&] {
        const int reestr = int(nz(currentField(QStringLiteral("reestr_number"))));
        // A line without a batch has no parties: the list opens empty.
        RecordsetPtr fresh = openPartyList(m_frame.context(), reestr, m_zeroBalance, m_partySort.trimmed());
        m_partyDropDown->setDataSource(fresh.get());
        m_party = std::move(fresh);
    });
}

void ActLinesView::partyHeadClick(int column)
{
    guarded(m_frame.context(), QStringLiteral("party_list_HeadClick"), [&] {
        DataGrid& list = *m_partyDropDown->grid();
        // 0, the line number, is the order the list comes in (and the load's "no sort saved").
        if (column <= 0 || column >= list.columnCount())
            return;
        const QString field = list.column(column)->dataField();
        if (field.isEmpty())
            return;
        bool descending = false;
        if (m_party) {
            descending = SortReverse(*m_party, field);
            m_partySort = m_party->sort();
        } else {
            // Before the list has rows the order is only kept for its filling.
            descending = m_partySort.trimmed() == field;
            m_partySort = sortTextOf(field, descending);
        }
        ListHeadClick(list, column, descending);
    });
}

// ---- lines from outside the grid ----

void ActLinesView::fillRow(const SelectedGoods& item)
{
    beginSelectorLine();
    try {
        m_lines->setValue(QStringLiteral("reestr_number"), item.reestrNumber);
        m_lines->setValue(QStringLiteral("tovar_number"), item.tovarNumber);
        m_lines->setValue(QStringLiteral("tovar_code_number"), -1);
        m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
        m_lines->setValue(QStringLiteral("list_prih_number"), 0);
        AktPerCenaFill(m_frame.context(), actType(), *m_lines, item.reestrNumber);
    } catch (...) {
        m_grid->cancelRow();
        throw;
    }
}

bool ActLinesView::fillPastedLine(const PastedLine& line)
{
    AktPerCenaFill(m_frame.context(), actType(), *m_lines, line.reestrNumber);
    if (line.priceAfter)
        m_lines->setValue(QStringLiteral("cena_rozn_after"), *line.priceAfter);
    if (line.priceDolAfter)
        m_lines->setValue(QStringLiteral("cena_dol_after"), *line.priceDolAfter);
    if (line.kolAfter) {
        m_lines->setValue(QStringLiteral("kol_after"), *line.kolAfter);
        m_lines->setValue(QStringLiteral("new_rest"), nz(m_lines->value(QStringLiteral("kol"))) - *line.kolAfter);
    }
    return true;
}

// ---- grid events ----

void ActLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    if (!startCellEdit(column, key, QStringLiteral("CallReestrSelector"), cancel))
        return;
    if (nz(currentField(QStringLiteral("tovar_number"))) <= 0 && !typedWithoutGoods(column))
        cancel = true;
}

void ActLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    const bool ok = guarded(ctx, QStringLiteral("perech_BeforeColUpdate"), [&] {
        if (documentApproved()) {
            cancel = true;
            ShowMessage(ctx, Msg::ApprovedDocumentNotEditable);
            return;
        }
        if (column == ActColumn::Party && m_lines) {
            // A party typed that is not one of the batch's is refused with 167 and reads 0.
            const RecordsetPtr parties = openPartyList(ctx, int(nz(m_lines->value(QStringLiteral("reestr_number")))), m_zeroBalance, QString());
            checkTypedIncomingLine(ctx, *m_lines, m_lines->value(QStringLiteral("list_prih_number")).toString(), parties.get());
            return;
        }
        if (column != ActColumn::Code)
            return;
        const std::optional<ActCodeMatch> found =
            findActCode(ctx, int(nz(m_frame.headerValue(QStringLiteral("point1_number")))), m_grid->typedValue().toString());
        if (!found || !m_grid->beginRowEdit() || !m_lines) {
            cancel = true;
            return;
        }
        m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
        m_lines->setValue(QStringLiteral("tovar_code_number"), found->tovarCodeNumber);
        m_lines->setValue(QStringLiteral("reestr_number"), found->reestrNumber);
        m_lines->setValue(QStringLiteral("tovar_number"), found->tovarNumber);
        AktPerCenaFill(ctx, actType(), *m_lines, found->reestrNumber);
        // A weighed code counts its weight in a correction.
        if (found->weight && is(actType(), DocType::Correction)) {
            m_lines->setValue(QStringLiteral("kol_after"), *found->weight);
            m_lines->setValue(QStringLiteral("new_rest"), nz(m_lines->value(QStringLiteral("kol"))) - *found->weight);
        }
    });
    if (!ok)
        cancel = true;
}

void ActLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == ActColumn::Code) {
            if (nz(currentField(QStringLiteral("tovar_number"))) > 0 || (m_lines->editMode() != EditMode::None && nz(m_lines->value(QStringLiteral("tovar_number"))) > 0))
                saveLineMadeByCode();
            return;
        }
        if (column == ActColumn::Party) {
            PartyFill(ctx, *m_lines, int(nz(m_lines->value(QStringLiteral("list_prih_number")))));
            return;
        }
        actCellEdited(ctx, *m_lines, m_grid->column(column)->dataField());
    });
}

} // namespace orv
