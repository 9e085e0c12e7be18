/*
 * Shows and edits the lines of a production act or a reverse one; the header's nakl_type says
 * which. By that type a line is keyed by its goods item or its batch, filled from one picker or
 * the other, and given a party column or none. Picked, pasted and typed goods all end in fillLine,
 * which writes the current record of m_lines. A typed code goes through beforeColUpdate, which
 * fills the row, and then afterColUpdate, which saves it and moves on to the quantity. Sums go
 * into the header in writeHeaderSums, and the document's footers read them from there.
 */
#include "acts/gui/production_lines_view.h"

#include "acts/production_header.h"
#include "acts/production_lines.h"
#include "common/stock/batch_lookups.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "stock/gui/calculation_grid.h"
#include "ui/gui/grid_columns.h"
#include "ui/sort_text.h"
#include "waybill/gui/line_aids.h"
#include "waybill/incoming_lines.h"
#include "waybill/outgoing_line_edits.h"
#include "waybill/price_history.h"
#include "waybill/outgoing_lines.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <span>

namespace orv {

namespace {

// The fields the computed columns read, in the order of Source.
constexpr const char* kSourceFields[] = {"tovar_code_number", "tovar_bar_code", "cena_opt", "cena_rozn"};
enum Source : size_t { CodeNumber, BarCode, CenaOpt, CenaRozn };
constexpr int kRefetched[] = {ProductionColumn::Code, ProductionColumn::Pribil};

// Neither list passes a FirstColumn, so index 0 (recipe_number here, list_number below) does not
// sort and the other headings do.
constexpr LineDropDown::Column kRecipeColumns[] = {
    {"recipe_number", "recipe_number", false}, {"start_date", "Recipe Date", false}, {"description", "Comment", false}, {"active", "Default", false}};
constexpr LineDropDown::Column kPartyColumns[] = {
    {"list_number", "list_number", false},     {"name_point", "supplier", false},   {"doc_number", "doc_number", false},
    {"kol_in_pak", "kol_in_pak", false},       {"kol", "kol", false},               {"kol_current", "kol_current", false},
    {"cena_opt", "cena_opt", true},            {"cena_opt_dol", "cena_opt_dol", true}, {"date_utv", "date_utv", false},
    {"reestr_number", "reestr_number", false}, {"serial_number", "Serial Number", false},
};
// The columns a shop clerk types into: the code, the goods, the quantity and the serial number.
constexpr const char* kShopFields[] = {"tovar_name", "kol", "serial_number"};
constexpr const char* kDesignLocked[] = {"list_number", "nakl_number"};


bool sameField(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

} // namespace

ProductionLinesView::ProductionLinesView(WaybillFrame& frame, QWidget* parent)
    : LinesPane(frame, {kProductionWindowName, productionLineColumns(), kSourceFields, kRefetched, ProductionColumn::Code, ProductionColumn::GoodsName},
                parent),
      m_recipes(frame.context(), this, kProductionWindowName, "RecipeCombo", "recipe_number", kRecipeColumns, [this] { DoRecipeFilter(); }),
      m_parties(frame.context(), this, kProductionWindowName, "party_list", "list_number", kPartyColumns, [this] { DoPartyFilter(); })
{
    Context& ctx = frame.context();
    m_picker.setTarget(this);
    // The recipe list stays on its column for good; the party list is hung and taken off in
    // setApproved, since it depends on the act's type.
    m_grid->column(ProductionColumn::Recipe)->setDropDown(m_recipes.list());
    LineAidsSetup aids;
    aids.priceFields = {QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")};
    aids.caretFields = aids.priceFields + QStringList{QStringLiteral("kol_in_pak"), QStringLiteral("kol_pak"), QStringLiteral("kol_add"), QStringLiteral("kol")};
    aids.historyCountInStatusBar = true;
    // The line and the header are read when prices are asked for, so the answer follows the
    // current line; a null number goes in as 0.
    aids.fillPrices = [this](PriceCell cell, PriceChoices& into) {
        PriceChoiceRequest r;
        r.cell = cell;
        r.tovarNumber = int(nz(currentField(QStringLiteral("tovar_number"))));
        r.reestrNumber = int(nz(currentField(QStringLiteral("reestr_number"))));
        r.pointNumber = int(nz(m_frame.headerValue(QStringLiteral("point1_number"))));
        r.partnerNumber = int(nz(m_frame.headerValue(QStringLiteral("point2_number"))));
        fillProductionPriceChoices(m_frame.context(), r, kProductionWindowName, into);
    };
    // Lines come from the pickers and typed codes: a drop onto the lines adds none.
    aids.drop = [](const LineDrag&) {};
    m_aids = new LineAids(ctx, *m_grid, aids, this);
    // An approved production act's line opens the components its posting took; a reverse act's
    // line the goods that taking the product apart returned.
    m_calc = new CalculationGrid(
        ctx, *m_grid,
        [this](int row) -> std::optional<CalculationGrid::Line> {
            // Reads the row it is given, which need not be the current one. The flag is true for
            // every type but ProductionAct, so also for 0, when there is no document.
            return CalculationGrid::Line{int(nz(m_grid->fieldValue(row, QStringLiteral("list_number")))),
                                         m_grid->fieldValue(row, QStringLiteral("tovar_name")).toString(),
                                         actType() != code(DocType::ProductionAct)};
        },
        dynamic_cast<QWidget*>(&frame), QStringLiteral("Calculation"));
    m_calc->setEnabled(false);
}

ProductionLinesView::~ProductionLinesView() = default;

void ProductionLinesView::release()
{
    m_recipes.release();
    m_parties.release();
    LinesPane::release();
}

// Reads 0 both without a document and for a null nakl_type.
int ProductionLinesView::actType() const { return m_frame.hasDocument() ? int(nz(m_frame.headerValue(QStringLiteral("nakl_type")))) : 0; }

bool ProductionLinesView::reverse() const { return isReverseProduction(actType()); }

// Read from the frame at each call rather than kept, so a line is filled with the price level and
// rate the header holds at that moment.
ProductionHeader ProductionLinesView::header() const
{
    ProductionHeader h;
    h.naklNumber = m_frame.documentNumber();
    h.naklType = actType();
    h.pointNumber = int(nz(m_frame.headerValue(QStringLiteral("point1_number"))));
    h.priceLevel = int(nz(m_frame.headerValue(QStringLiteral("cena_rozn_select"))));
    h.rate = nz(m_frame.headerValue(QStringLiteral("kurs")));
    return h;
}

RecordsetPtr ProductionLinesView::openLines() { return openProductionLines(m_frame.context(), m_frame.documentNumber()); }

void ProductionLinesView::linesOpened() {}

void ProductionLinesView::setApproved(bool approved)
{
    LinesPane::setApproved(approved);
    // A reverse act takes its lines from the stock register, a production act its products
    // from the goods list.
    m_picker.setName(reverse() ? QStringLiteral("ReestrSelector") : QStringLiteral("TovarSelector"));
    // Shop mode restricts only a document not yet approved; for an approved one this loop sets
    // just the two design locks.
    const bool shop = !approved && setting::read(m_frame.context(), setting::ShopMode);
    for (int c = 0; c < m_grid->columnCount() && c < ProductionColumn::Count; ++c) {
        GridColumn* column = m_grid->column(c);
        const QString field = column->dataField();
        bool locked = false;
        for (const char* f : kDesignLocked)
            locked = locked || sameField(field, f);
        // At the shop the cursor goes only where the clerk types: the others take no focus.
        bool reached = true;
        if (shop) {
            // The code column is known by its index, the rest by field name: kol is reached and
            // unlocked, cena_rozn is locked and skipped.
            reached = c == ProductionColumn::Code;
            for (const char* f : kShopFields)
                reached = reached || sameField(field, f);
            locked = !reached;
        }
        column->setLocked(locked);
        // Outside shop mode this stays true even for the locked list_number and nakl_number, so
        // the cursor can still rest there.
        column->setCanFocus(reached);
    }
    m_calc->setEnabled(approved);
    // The party column belongs to a reverse act, whatever the stored layout says.
    GridColumn* party = m_grid->column(ProductionColumn::Party);
    // Has to follow the loop, which treats this column by the general rules. Whatever was set
    // there, a reverse act's party can be typed and a production act's cannot, in shop mode too.
    party->setVisible(reverse());
    party->setLocked(!reverse());
    party->setCanFocus(reverse());
    party->setDropDown(reverse() ? m_parties.list() : nullptr);
}

QVariant ProductionLinesView::computedValue(int row, int column) const
{
    if (m_suspended || !m_grid->column(column)->visible())
        return {};
    auto at = [&](Source s) { return sourceValue(row, s); };
    // The barcode shows only beside a tovar_code_number above 0; with 0 or null the cell stays
    // empty.
    if (column == ProductionColumn::Code)
        return nz(at(CodeNumber)) > 0 ? at(BarCode) : QVariant();
    if (column == ProductionColumn::Pribil)
        return productionMarkup(at(CenaOpt), at(CenaRozn));
    return {};
}

// ---- totals ----

void ProductionLinesView::writeTotals()
{
    // A header without a sale total keeps 0 (stored with its next save).
    if (m_frame.headerValue(QStringLiteral("sum_rozn")).isNull())
        m_frame.setHeaderValue(QStringLiteral("sum_rozn"), 0.0);
    // The header is read through the callback, so this must come after the write above: a reading
    // of sum_rozn then gives 0 and not null.
    const ProductionBottomLine b =
        productionBottomLine(m_frame.context(), m_frame.documentNumber(), [this](const QString& f) { return m_frame.headerValue(f); });
    using K = ProductionItem;
    const std::pair<K, double> moneyItems[] = {{K::TotalExpenses, b.expenses}, {K::TotalExpensesDol, b.expensesDol}, {K::Profit, b.profit},
                                               {K::ProfitDol, b.profitDol},    {K::TotalSale, b.sale},                {K::TotalSaleDol, b.saleDol}};
    for (const auto& [item, value] : moneyItems)
        m_frame.setItemValue(key(item), money(value));
    m_frame.setItemValue(key(K::TotalQuantity), b.quantity);
    m_frame.setItemValue(key(K::TotalWeight), b.weight);
    m_frame.setItemValue(key(K::TotalVolume), b.volume);
}

void ProductionLinesView::writeFooters()
{
    QList<ProductionFooterLine> lines;
    // The values are placed by position, so their order must match the fields of
    // ProductionFooterLine. When the result is false the collected lines are not used.
    const bool selection = readSelectedLines([&](const LineFields& v) {
        lines.push_back({v("kol"), v("kol_pak"), v("cena_opt"), v("cena_opt_dol"), v("cena_rozn"), v("cena_dol")});
    });
    const auto h = [this](const char* field) { return m_frame.headerValue(QLatin1String(field)); };
    // Without a selection the four sums come from the header, which writeHeaderSums updates, so a
    // changed line shows here only after that has run.
    const ProductionFooters f = selection ? productionSelectionFooters(lines)
                                          : productionDocumentFooters(m_frame.context(), m_frame.documentNumber(), h("sum_opt"), h("sum_opt_dol"),
                                                                      h("sum_rozn"), h("sum_dol"));
    setTotalsCaption(f.selection);
    setFooter(ProductionColumn::SummaOpt, f.summaOpt);
    setFooter(ProductionColumn::SummaOptDol, f.summaOptDol);
    setFooter(ProductionColumn::SummaRozn, f.summaRozn);
    setFooter(ProductionColumn::SummaDol, f.summaDol);
    // The act's quantities as plain numbers, a selection's in the money format.
    const FooterFormat quantities = f.selection ? FooterFormat::Money : FooterFormat::Plain;
    setFooterOf("kol", f.kol, quantities);
    setFooterOf("kol_pak", f.kolPak, quantities);
    // Without a cost above 0 (and under a selection) the profit keeps what it showed.
    if (f.profit)
        setFooter(ProductionColumn::Pribil, *f.profit, FooterFormat::Percent);
}

void ProductionLinesView::writeHeaderSums()
{
    // Works from the document number, not from m_lines, and the results replace the header's sums
    // outright rather than adding a difference.
    const ProductionSums s = productionHeaderSums(m_frame.context(), m_frame.documentNumber());
    // A production act's lines carry no tare.
    const std::pair<const char*, double> sums[] = {{"sum_opt", s.sumOpt}, {"sum_opt_dol", s.sumOptDol}, {"sum_rozn", s.sumRozn},
                                                   {"sum_dol", s.sumDol}, {"sum_tara", 0.0},             {"sum_tara_dol", 0.0},
                                                   {"sum_volume", s.volume}, {"sum_weight", s.weight}};
    for (const auto& [field, value] : sums)
        m_frame.setHeaderValue(QLatin1String(field), value);
}

void ProductionLinesView::applyPriceLevel(int priceLevel)
{
    inProcedure("CenaRoznSelect", [&] {
        // m_lines is tested first because the last test uses it. A reverse act, another type, an
        // approved act or one without lines is left alone.
        if (!m_lines || isReverseProduction(actType()) || !is(actType(), DocType::ProductionAct) || documentApproved() || m_lines->recordCount() == 0)
            return;
        rewriteSelectedLines([] {}, [&] {
            RecordsetLineRow row(*m_lines, looseUnitsShown());
            return productionPricesFromLevel(m_frame.context(), priceLevel, row);
        });
    });
}

// ---- the drop-downs ----

void ProductionLinesView::presetSorts(int partyColumn)
{
    // Index 0 does not sort in these lists: a kept 1 starts the recipes by start_date and the
    // parties by name_point, 0 leaves both as they come.
    m_recipes.presetSort(setting::read(m_frame.context(), setting::RecipeSorting(kProductionWindowName)));
    m_parties.presetSort(partyColumn);
}

// Runs each time the list opens. The order goes into the reading itself, so the new rows arrive
// sorted as the last click left them.
void ProductionLinesView::DoRecipeFilter()
{
    inProcedure("DoRecipeFilter", [&] {
        // A line without goods has no recipes: the list opens empty.
        m_recipes.show(openRecipeList(m_frame.context(), int(nz(currentField(QStringLiteral("tovar_number")))), m_recipes.sort()));
    });
}

// Must ask for the same rests as checkTypedParty in beforeColUpdate, or the list would offer
// parties that typing refuses.
void ProductionLinesView::DoPartyFilter()
{
    inProcedure("DoPartyFilter", [&] {
        // A line without a batch has no parties: the list opens empty. A party used up or
        // overdrawn holds nothing to take apart.
        m_parties.showParties(int(nz(currentField(QStringLiteral("reestr_number")))), PartyRests::Holding);
    });
}

// ---- lines from outside the grid ----

QVariant ProductionLinesView::currentRowValue() const
{
    return currentField(reverse() ? QStringLiteral("reestr_number") : QStringLiteral("tovar_number"));
}

QVariant ProductionLinesView::compareValueOf(const SelectedGoods& item) const { return reverse() ? item.reestrNumber : item.tovarNumber; }

// Writes into the current record of m_lines, so the lines must be open. Only the number that fits
// the act is used: the batch for a reverse act, the goods item otherwise.
bool ProductionLinesView::fillLine(int tovarNumber, int reestrNumber)
{
    RecordsetLineRow row(*m_lines, looseUnitsShown());
    return reverse() ? ProdReverseRecordFill(m_frame.context(), header(), reestrNumber, row)
                     : ProdRecordFill(m_frame.context(), header(), tovarNumber, row);
}

void ProductionLinesView::fillRow(const SelectedGoods& item)
{
    fillSelectorLine(reverse() ? SelectorKeys::Batch : SelectorKeys::Plain, item, [&] {
        // Cleared before the fill, so the recipe of the goods held before does not stay and one
        // set by the fill is not wiped out.
        m_lines->setValue(QStringLiteral("recipe_number"), 0);
        // A refused fill gives up the whole row, the cleared recipe included.
        if (!fillLine(item.tovarNumber, item.reestrNumber))
            m_grid->cancelRow();
    });
}

bool ProductionLinesView::fillPastedLine(const PastedLine& line) { return fillLine(line.tovarNumber, line.reestrNumber); }

// ---- grid events ----

void ProductionLinesView::beforeColEdit(int column, int key, bool& cancel)
{
    startCellEdit(column, key, reverse() ? QStringLiteral("CallReestrSelector") : QStringLiteral("CallTovarSelector"), cancel);
}

void ProductionLinesView::beforeColUpdate(int column, bool& cancel)
{
    Context& ctx = m_frame.context();
    // Approval is asked of the database, as the edit's start was: the loaded header may be stale.
    beforeCellUpdate(cancel, [&] {
        if (column == ProductionColumn::Party && m_lines) {
            checkTypedParty(ctx, *m_lines, PartyRests::Holding);
            return;
        }
        if (column != ProductionColumn::Code)
            return;
        const std::optional<ProductionCode> found = findProductionCode(ctx, m_grid->typedValue().toString());
        // The code is looked up first, so an unknown one does not put the row into edit; any of
        // the three failing cancels the update.
        if (!found || !m_grid->beginRowEdit() || !m_lines) {
            cancel = true;
            return;
        }
        m_lines->setValue(QStringLiteral("nakl_number"), m_frame.documentNumber());
        m_lines->setValue(QStringLiteral("tovar_code_number"), found->tovarCodeNumber);
        m_lines->setValue(QStringLiteral("tovar_number"), found->tovarNumber);
        // Looked up for the header's point1_number. fillLine passes the batch on only for a
        // reverse act; for a production act it is just stored in the line.
        const int batch = GetReestrOfTovarNumber(ctx, QString::number(found->tovarNumber), header().pointNumber);
        m_lines->setValue(QStringLiteral("reestr_number"), batch);
        if (!fillLine(found->tovarNumber, batch)) {
            cancel = true;
            return;
        }
        // Set last, so the fill cannot overwrite it: a code that carries a weight of 1.25 gives
        // kol 1.25, one without gives 0 for the clerk to type over.
        m_lines->setValue(QStringLiteral("kol"), found->weight.value_or(0.0));
    });
}

void ProductionLinesView::afterColUpdate(int column)
{
    Context& ctx = m_frame.context();
    guarded(ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        if (!m_lines)
            return;
        if (column == ProductionColumn::Code) {
            if (!lineHasGoods())
                return;
            // Saved before the cursor moves, so the quantity is typed into a line already stored.
            saveLineMadeByCode();
            // The product found, its quantity is what the clerk types next.
            if (m_grid->column(ProductionColumn::Kol)->visible())
                m_grid->setCol(ProductionColumn::Kol);
            return;
        }
        RecordsetLineRow row(*m_lines, looseUnitsShown());
        productionCellEdited(ctx, m_grid->column(column)->dataField(), row);
    });
}

} // namespace orv
