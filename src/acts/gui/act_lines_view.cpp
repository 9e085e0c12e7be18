/*
 * Ties the act's grid to the rules for its lines: grid events, picked batches and pasted lines
 * become writes to the current row of m_lines, while lookups and the arithmetic of prices and sums
 * are left to the act functions it calls. The act's type, read from the header at each use,
 * decides the column states, what a filled line presets and how the value change is computed. A
 * typed code takes two events: beforeColUpdate finds the batch and fills the row, afterColUpdate
 * saves it. Sums run from the stored lines into the header, and from there to the totals and the
 * document footers.
 */
#include "acts/gui/act_lines_view.h"

#include "acts/act_header.h"
#include "acts/act_lines.h"
#include "acts/negative_parties.h"
#include "catalog/selector_apply.h"
#include "common/documents/doc_types.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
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
#include "workstation/run_progress.h"

#include <QColor>
#include <QSet>

namespace orv {

namespace {

// The fields the computed columns read, in the order of Source.
constexpr const char* kSourceFields[] = {"articul", "tovar_bar_code", "tovar_code_number", "kol", "kol_after", "cena_rozn", "cena_dol",
                                         "cena_rozn_after", "cena_dol_after", "cena_opt", "cena_opt_dol", "cena_opt_after", "cena_opt_dol_after"};
// Each name is the index of its field in kSourceFields, so the two lists change together: Kol is 3
// and kSourceFields[3] is "kol". A field put into one list alone shifts what computedValue reads
// for those after it.
enum Source : size_t { Articul, BarCode, CodeNumber, Kol, KolAfter, CenaRozn, CenaDol, CenaRoznAfter, CenaDolAfter, CenaOpt, CenaOptDol, CenaOptAfter, CenaOptDolAfter };
// These are the columns computedValue has an answer for; a further computed column belongs in both
// places.
constexpr int kRefetched[] = {ActColumn::Code, ActColumn::Summa, ActColumn::SummaDol};
const QColor kNegativeTotal(255, 0, 0);

constexpr LineDropDown::Column kPartyListColumns[] = {
    {"list_number", "list_number", false}, {"name_point", "supplier", false},    {"doc_number", "doc_number", false},
    {"kol_current", "kol_current", false}, {"cena_opt", "cena_opt", true},       {"cena_opt_dol", "cena_opt_dol", true},
    {"date_utv", "date_utv", false},       {"reestr_number", "reestr_number", false}, {"serial_number", "Serial Number", false},
};

} // namespace

ActLinesView::ActLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame, {kActWindowName, actLineColumns(), kSourceFields, kRefetched, ActColumn::Code, ActColumn::GoodsName}, parent),
      m_party(frame.context(), this, kActWindowName, "party_list", "list_number", kPartyListColumns, [this] { DoPartyFilter(); },
             LineDropDown::FirstColumn::Sorts)
{
    m_picker.setTarget(this);
    m_grid->column(ActColumn::Party)->setDropDown(m_party.list());
    // The price under the cursor shows with all its decimals; every other price cell, the one
    // under the cursor once it has moved on included, with the column's number format.
    for (int c = ActColumn::CenaRozn; c <= ActColumn::CenaOptDolAfter; ++c) {
        // The loop counts on the price columns standing together in ActColumn, from CenaRozn (9)
        // to CenaOptDolAfter (16); a column of another kind put between them would take this
        // format too.
        GridColumn* column = m_grid->column(c);
        column->setTextFormat([grid = m_grid, column](int row, const QVariant& value) {
            // The grid is asked for its current column only when col() is not negative, as there
            // may be no current cell.
            const bool underCursor = row == grid->row() && grid->col() >= 0 && grid->column(grid->col()) == column;
            return formatCellValue(value, underCursor ? QString() : column->numberFormat(), grid->locale());
        });
    }
}

ActLinesView::~ActLinesView() = default;

void ActLinesView::release()
{
    // The list goes before the pane, because its fill callback reads the current line through this
    // pane.
    m_party.release();
    LinesPane::release();
}

// Gives 0 when there is no document and when the header's type is Null.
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
        // The same grid serves acts of different types one after another, so Shown also takes off
        // a lock and Locked also makes the column visible. Unchanged touches neither property.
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
                             at(CenaOpt), at(CenaOptDol), at(CenaOptAfter), at(CenaOptDolAfter), {}};
    // Only the currency differs between the two sum columns. The new_rest member is left Null
    // above because it is not among the source fields.
    const std::optional<double> change = actLineValueChange(actType(), line, column == ActColumn::SummaDol);
    // A line with a Null operand gets an empty cell and not 0, which would read as a computed
    // change of nothing.
    return change ? QVariant(*change) : QVariant();
}

// ---- totals ----

void ActLinesView::writeTotals()
{
    const std::pair<ActItem, const char*> totals[] = {{ActItem::Total, "sum_rozn"}, {ActItem::TotalDol, "sum_dol"}};
    for (const auto& [item, field] : totals) {
        const double value = nz(m_frame.headerValue(QLatin1String(field)));
        m_frame.setItemValue(key(item), value);
        // Zero and positive totals pass an invalid QColor, so that the red of an earlier negative
        // total does not stay.
        m_frame.setItemValueColor(key(item), value < 0 ? kNegativeTotal : QColor());
    }
}

void ActLinesView::writeFooters()
{
    const int type = actType();
    QList<ActLineValues> lines;
    const bool selection = readSelectedLines([&](const LineFields& v) {
        // The members are filled by position: quantities, the four sale prices, four empty
        // purchase prices, then new_rest. A member added to ActLineValues in the middle has to be
        // added here too.
        lines.push_back({v("kol"), v("kol_after"), v("cena_rozn"), v("cena_dol"), v("cena_rozn_after"), v("cena_dol_after"), {}, {}, {}, {},
                         v("new_rest")});
    });
    // Without a selection the value change comes from the header and not from the lines, so it is
    // only as fresh as the last writeHeaderSums.
    const ActFooters f = selection ? actSelectionFooters(type, lines)
                                   : actDocumentFooters(m_frame.context(), m_frame.documentNumber(), type, m_frame.headerValue(QStringLiteral("sum_rozn")),
                                                        m_frame.headerValue(QStringLiteral("sum_dol")));
    setTotalsCaption(f.selection);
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

void ActLinesView::writeHeaderSums()
{
    // The sums are taken from the stored lines, so a row still being edited counts only after it
    // is saved. The function also names the two header fields, which depend on the act's type.
    const ActSums sums = actHeaderSums(m_frame.context(), m_frame.documentNumber(), actType());
    m_frame.setHeaderValue(sums.field, sums.value);
    m_frame.setHeaderValue(sums.fieldDol, sums.valueDol);
}

void ActLinesView::applyPriceLevel(int priceLevel)
{
    Context& ctx = m_frame.context();
    // The lines counted as the tool goes: the selected ones, or the current one alone.
    const int all = m_grid->selBookmarks().isEmpty() ? 1 : int(m_grid->selBookmarks().size());
    int done = 0;
    const WordPlace place{kActWindowName, QStringLiteral("CenaRoznSelect")};
    RunProgress progress(ctx.ui);
    rewriteSelectedPrices(
        "CenaRoznSelect",
        [&] {
            // This step runs only after rewriteSelectedPrices has let the act through, so for an
            // approved act or one without lines the header keeps its old price level.
            m_frame.setHeaderValue(QStringLiteral("cena_rozn_select"), priceLevel);
            progress.showPane();
        },
        [&] {
            // A refused rate ends the walk before the line is counted, so the progress shows only
            // lines that got their prices.
            if (!actPricesFromLevel(ctx, *m_lines, priceLevel))
                return false;
            ++done;
            // The division is done in double, since whole numbers would give 0 until the last
            // line: with 3 lines the steps are 33, 66 and 100.
            progress.step(int(double(done) / all * 100), recordsProgressText(ctx, done, all, place, place));
            return true;
        });
}

void ActLinesView::applyPercent(double percent, int roundTo)
{
    rewriteSelectedPrices("MakeRevDiscountMarkup", [] {}, [&] { return actPricesByPercent(m_frame.context(), *m_lines, percent, roundTo); });
}

void ActLinesView::rewriteSelectedPrices(const char* procedure, const std::function<void()>& started, const std::function<bool()>& rewriteLine)
{
    inProcedure(procedure, [&] {
        // A call that does not apply ends here without a message. The test for m_lines comes first
        // because recordCount is asked of it last.
        if (!m_lines || !is(actType(), DocType::Revaluation) || documentApproved() || m_lines->recordCount() == 0)
            return;
        rewriteSelectedLines(started, rewriteLine);
    });
}

void ActLinesView::negativePartiesCorrection()
{
    if (!m_lines)
        return;
    // The correction replaces the stored lines, so an unsaved edit of a row is dropped first, and
    // it stays dropped even when nothing is rebuilt.
    m_grid->cancelRow();
    const bool rebuilt = NegativePartiesCorrection(m_frame.context(), m_frame.documentNumber());
    if (!rebuilt)
        return;
    // The new lines are read before afterUpdate runs, so that what follows an update works on them
    // and not on the replaced ones.
    requery();
    afterUpdate();
}

// ---- the party list ----

void ActLinesView::DoPartyFilter()
{
    inProcedure("DoPartyFilter", [&] {
        const int reestr = int(nz(currentField(QStringLiteral("reestr_number"))));
        // A line without a batch has no parties: the list opens empty.
        m_party.showParties(reestr, partyRests());
    });
}

// ---- lines from outside the grid ----

void ActLinesView::fillRow(const SelectedGoods& item)
{
    fillSelectorLine(SelectorKeys::Batch, item, [&] { AktPerCenaFill(m_frame.context(), actType(), *m_lines, item.reestrNumber); });
}

bool ActLinesView::fillPastedLine(const PastedLine& line)
{
    // The fill comes first because it presets the after values, which the pasted ones then
    // overwrite; in the other order they would be lost. A value the pasted line lacks keeps its
    // preset, and neither price is derived from the other here.
    AktPerCenaFill(m_frame.context(), actType(), *m_lines, line.reestrNumber);
    if (line.priceAfter)
        m_lines->setValue(QStringLiteral("cena_rozn_after"), *line.priceAfter);
    if (line.priceDolAfter)
        m_lines->setValue(QStringLiteral("cena_dol_after"), *line.priceDolAfter);
    if (line.kolAfter) {
        m_lines->setValue(QStringLiteral("kol_after"), *line.kolAfter);
        // new_rest is the quantity before less the quantity after: 10 before and 7 after give 3,
        // and a surplus gives a negative number. It is written here because actCellEdited does not
        // run for pasted lines.
        m_lines->setValue(QStringLiteral("new_rest"), nz(m_lines->value(QStringLiteral("kol"))) - *line.kolAfter);
    }
    return true;
}

// ---- grid events ----

void ActLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    startCellEdit(column, key, QStringLiteral("CallReestrSelector"), cancel);
}

void ActLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    beforeCellUpdate(cancel, [&] {
        if (column == ActColumn::Party && m_lines) {
            // The check gets the same choice of rests as the drop-down list, so typing a party and
            // picking one follow one rule.
            checkTypedParty(ctx, *m_lines, partyRests());
            return;
        }
        if (column != ActColumn::Code)
            return;
        const std::optional<ActCodeMatch> found =
            findActCode(ctx, int(nz(m_frame.headerValue(QStringLiteral("point1_number")))), m_grid->typedValue().toString());
        // The order matters: the row edit begins only once a batch is found, so an unknown code
        // does not start a new line. Any failure cancels the update of the cell.
        if (!found || !m_grid->beginRowEdit() || !m_lines) {
            cancel = true;
            return;
        }
        m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
        m_lines->setValue(QStringLiteral("tovar_code_number"), found->tovarCodeNumber);
        m_lines->setValue(QStringLiteral("reestr_number"), found->reestrNumber);
        m_lines->setValue(QStringLiteral("tovar_number"), found->tovarNumber);
        // The batch's goods, quantity and prices follow from its number. This also presets the
        // after values, so the weight below has to be written later.
        AktPerCenaFill(ctx, actType(), *m_lines, found->reestrNumber);
        // A weighed code counts its weight in a correction.
        if (found->weight && is(actType(), DocType::Correction)) {
            // The weight is the quantity counted: with 5 in stock and a weight of 1.25, kol_after
            // becomes 1.25 and new_rest 3.75.
            m_lines->setValue(QStringLiteral("kol_after"), *found->weight);
            m_lines->setValue(QStringLiteral("new_rest"), nz(m_lines->value(QStringLiteral("kol"))) - *found->weight);
        }
    });
}

void ActLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == ActColumn::Code) {
            // beforeColUpdate has already filled the row from the code, so it only remains to save
            // it, and a row without goods is not saved.
            if (lineHasGoods())
                saveLineMadeByCode();
            return;
        }
        if (column == ActColumn::Party) {
            // An emptied party cell reads as 0, for which PartyFill leaves the line alone.
            PartyFill(ctx, *m_lines, int(nz(m_lines->value(QStringLiteral("list_prih_number")))));
            return;
        }
        // The result is not needed: on a refused rate the message has been shown and the twin
        // price is simply not written.
        actCellEdited(ctx, *m_lines, m_grid->column(column)->dataField());
    });
}

} // namespace orv
