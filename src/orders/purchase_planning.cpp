/*
 * Turns past sales or stock minimums into the quantities of an order's lines.
 * applyPurchasePlanning() checks the request, then either deletes the order's lines and writes new
 * ones from candidates(), or recomputes the selected ones. Both ways go through plan(), which
 * works out the numbers for one goods item, and writePlanned(), which stores them in the current
 * line. Lines and parameters are written in one transaction on the main connection, so the
 * order_ext row matches the lines it was planned with. The functions at the end read that row back
 * and fill it with defaults the first time.
 */
#include "orders/purchase_planning.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "documents/goods_sales.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "orders/order_line_fill.h"
#include "orders/order_lines.h"
#include "schema/document_type.h"
#include "catalog/selector_apply.h"
#include "common/settings/document_view.h"
#include "lang/translate.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "workstation/context.h"
#include "workstation/run_progress.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

QDateTime midnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Decides which side of a document is the supplier: point1_number for a transfer query,
// point2_number for other orders. It also picks the kind of document that counts as a supply.
bool transferQuery(const PlanningOrder& order) { return is(order.naklType, DocType::TransferQuery); }

// The movements the candidates and the last supply are read from, with the conditions every
// reading shares: open goods, the chosen categories (bound patterns), and the sales period
// unless every period counts.
struct MovementQuery {
    // The text starts at "from" and already has its where, so a caller puts its own select list in
    // front and adds further conditions as " and (...)". The placeholders are positional: whoever
    // adds a "?" to the text must append its value to params in the same order. The inner joins
    // leave out goods that have no movement at all.
    QString from = QStringLiteral(
        " from kat inner join (tovar inner join (reestr inner join (jrn inner join nakl on jrn.nakl_number = nakl.nakl_number)"
        " on reestr.reestr_number = jrn.reestr_number) on tovar.tovar_number = reestr.tovar_number) on kat.kat_number = tovar.kat_number"
        " where (tovar.tov_closed=0)");
    QVariantList params;
};

MovementQuery movements(const PlanningParams& p)
{
    MovementQuery q;
    if (!p.categoryPatterns.isEmpty()) {
        QStringList ors;
        // "%" and "_" are the patterns' wildcards; the path's own backslash matches itself.
        for (const QString& pattern : p.categoryPatterns) {
            ors << QStringLiteral("(kat.ext_kat_name like ? escape '\\')");
            QString bound = pattern;
            // Backslash is the escape character of the like, so it is doubled here: the path A\B%
            // is bound as A\\B% and matches paths that begin with A\B. The replacement works in
            // place, hence the copy of the pattern.
            q.params << bound.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        }
        q.from += QStringLiteral(" and (") + ors.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    if (!p.addAllGoods) {
        // The last day of the period counts whole.
        q.from += QStringLiteral(" and (jrn.date_move>=?) and (jrn.date_move<?)");
        // A period of 1 to 31 December becomes date_move >= 1 December 0:00 and < 1 January 0:00,
        // so a movement at 18:30 on the 31st is still inside.
        q.params << midnight(p.startSales) << midnight(p.endSales.addDays(1));
    }
    return q;
}

// The grouping folds an item's many movements into one row, so an item comes up once however often
// it moved. The order by category path and name becomes the order in which applyPurchasePlanning()
// adds the lines.
QList<int> candidates(Context& ctx, const PlanningOrder& order, const PlanningParams& p)
{
    MovementQuery q = movements(p);
    QString sql = QStringLiteral("select reestr.tovar_number, kat.ext_kat_name, tovar.tovar_name") + q.from;
    if (p.onlyThisSupplier) {
        sql += transferQuery(order) ? QStringLiteral(" and (nakl.point1_number=?)") : QStringLiteral(" and (nakl.point2_number=?)");
        q.params << order.supplierNumber;
    }
    sql += QStringLiteral(" group by reestr.tovar_number, kat.ext_kat_name, tovar.tovar_name order by kat.ext_kat_name, tovar.tovar_name");
    RecordsetPtr rs = lookup::open(ctx, sql, q.params);
    QList<int> out;
    for (; !rs->eof(); rs->moveNext())
        out << int(nz(rs->value(0)));
    return out;
}

// Whether the goods item was last supplied by someone other than the order's supplier.
bool lastSuppliedByOther(Context& ctx, const PlanningOrder& order, const PlanningParams& p, int tovarNumber)
{
    // The shared conditions hold here too: unless addAllGoods is set, a supply outside the sales
    // period is not looked at.
    MovementQuery q = movements(p);
    const QString supplier = transferQuery(order) ? QStringLiteral("nakl.point1_number") : QStringLiteral("nakl.point2_number");
    // The newest document comes first, and the document number settles two of the same moment, so
    // reading the first row is enough.
    const QString sql = QStringLiteral("select nakl.nakl_number, %1 as supplier_id").arg(supplier) + q.from +
                        QStringLiteral(" and (tovar.tovar_number=?) and (nakl.nakl_type=?) order by nakl.date_utv desc, nakl.nakl_number desc");
    q.params << tovarNumber << code(transferQuery(order) ? DocType::TransferReceipt : DocType::PurchaseInvoice);
    RecordsetPtr rs = lookup::open(ctx, sql, q.params);
    // With no supply found the answer is false, and the item stays among the candidates.
    return !rs->eof() && int(nz(rs->value(QStringLiteral("supplier_id")))) != order.supplierNumber;
}

// Both end days count: 1 to 31 December is 30 days apart and gives 31. planningParamsFault() has
// refused reversed periods before plan() divides by this, so the result is at least 1.
int salesDays(const PlanningParams& p) { return int(p.startSales.daysTo(p.endSales)) + 1; }

// What plan() works out for one goods item and writePlanned() stores. The quantity is already
// rounded and not below 0; sales and cost cover the whole sales period, not one day.
struct Planned {
    double quantity = 0;
    double sales = 0;
    double rest = 0;
    double cost = 0;   // the purchase value of the sales
};

Planned plan(Context& ctx, const PlanningOrder& order, const PlanningParams& p, int tovarNumber)
{
    // At most one of the two limits is set; for all departments both keep their initial values.
    // The rest and the sales are read with the same limits, so that stock is set against the sales
    // of the same departments.
    SalesScope scope;
    if (p.salesScope == PlanningParams::SalesScope::Department)
        scope.pointNumber = order.pointNumber;
    else if (p.salesScope == PlanningParams::SalesScope::DepartmentGroup)
        scope.clientGroup = int(GetClientGroupNumber(ctx, order.pointNumber));
    scope.includeTransfers = p.transfersIncluded;

    Planned out;
    out.rest = RestTovar(ctx, tovarNumber, scope.pointNumber, scope.clientGroup);
    out.sales = GetTovarSales(ctx, tovarNumber, scope, p.startSales, p.endSales, false);
    // The sales are read for every day of the period, its first and last day whole, and the
    // sales a day are counted over those days: 19 to 19 December is a period of one day.
    const double days = salesDays(p);
    const double perDay = out.sales / days;
    double q = 0;
    if (p.algorithm == PlanningParams::Algorithm::BySales) {
        // The need of the purchase period, both end days counted, times the spare factor, less
        // what is in stock. Sales of 60 in 30 days are 2 a day; for a purchase period of 7 days
        // and a factor of 1.5 that is 21, and with a rest of 5 the order is for 16.
        q = p.spareFactor * (perDay * (p.startPurchase.daysTo(p.endPurchase) + 1)) - out.rest;
    } else {
        // The minimum is kept by the order's own department, whatever the sales scope.
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select sum(kol_min) as s_kol_min, sum(kol) as s_kol from reestr where tovar_number=? and point_number=?"),
                                       {tovarNumber, order.pointNumber});
        // The shortfall against the minimum: a kol_min sum of 10 and a kol sum of 4 give 6. The
        // purchase period, the spare factor and the sales have no part in this quantity.
        if (!rs->eof())
            q = nz(rs->value(QStringLiteral("s_kol_min"))) - nz(rs->value(QStringLiteral("s_kol")));
        if (corr_op(ctx, q, kNineDecimals) <= 0)
            q = 0;
    }
    // The cut at 0 comes before the rounding: a need of 21 with a rest of 30 gives -9, which is
    // planned as 0. Rounding can also bring a small quantity down to 0, and the caller then treats
    // the item as one with nothing to order.
    out.quantity = roundPlanned(std::max(0.0, q), p.roundIndex);
    out.sales = perDay * days;
    // The last argument asks for the purchase value of the same sales in place of their quantity.
    // It is read only when something was sold, as writePlanned() divides it by the sales.
    if (out.sales > 0)
        out.cost = GetTovarSales(ctx, tovarNumber, scope, p.startSales, p.endSales, true);
    return out;
}

// Works on the recordset's current row, either one just added or an existing one, and ends with
// the update that stores it. Whatever else the row needs must therefore be set before this call.
void writePlanned(Context& ctx, Recordset& lines, const Planned& planned, bool looseUnitsShown)
{
    const auto set = [&](const char* field, double value) { lines.setValue(QLatin1String(field), value); };
    set("kol", planned.quantity);
    set("kol_current", planned.quantity);
    set("kol_after", planned.sales);
    set("new_rest", planned.rest);
    // The average purchase price of what was sold: a cost of 120 for 60 units gives 2. Without
    // sales there is nothing to divide by, and both price fields stay as they are in the row.
    if (planned.sales > 0) {
        const double zak = planned.cost / planned.sales;
        set("cena_zak", zak);
        set("cena_zak_dol", zak / usableRate(current_kurs(ctx)));
    }
    const double inPak = nz(lines.value(QStringLiteral("kol_in_pak")));
    // Whole packs, with the remainder as loose units: 26 units in packs of 10 are 2 packs and 6
    // loose. A pack size of 0 or less counts no packs, so the whole quantity is loose. When loose
    // units are not shown, kol_add is 0 and the quantity itself stays 26.
    const double pak = inPak > 0 ? std::floor(planned.quantity / inPak) : 0.0;
    set("kol_pak", pak);
    set("kol_add", looseUnitsShown ? planned.quantity - pak * inPak : 0.0);
    lines.update();
}

const QString kPlanningForm = QStringLiteral("OrderPurchasePlanning");

// After every written line: what is being done, the candidates done and all of them.
void showPlanningProgress(Context& ctx, RunProgress& progress, int done, int all)
{
    const WordPlace order{QStringLiteral("OrderUtv"), QStringLiteral("OrderUtv")};
    // Divided as doubles, since whole numbers would give 0 until the last item: 3 of 12 shows 25.
    progress.step(all > 0 ? int(double(done) / all * 100) : 0,
                  TranslateWord(ctx, QStringLiteral("Adding Goods to Document..."), order.form, order.field) + QLatin1Char(' ') +
                      recordsProgressText(ctx, done, all, {QStringLiteral("NaklRashodUtv"), QStringLiteral("NaklRashodUtv")}, order));
}

// Updates the order's row or adds it when there is none. The category patterns, addAllGoods and
// lastSupplyCompare are not stored, so they come back with their initial values. Run from
// applyPurchasePlanning() it belongs to that transaction.
void keepParams(Context& ctx, int naklNumber, const PlanningParams& p)
{
    RecordsetPtr row = OpenRecordset(ctx.mainConnection(), QStringLiteral("select * from order_ext where order_ext_number=?"), {naklNumber},
                                     LockType::Optimistic);
    if (row->eof()) {
        row->addNew();
        row->setValue(QStringLiteral("order_ext_number"), naklNumber);
    }
    row->setValue(QStringLiteral("start_date_sales"), midnight(p.startSales));
    row->setValue(QStringLiteral("end_date_sales"), midnight(p.endSales));
    row->setValue(QStringLiteral("start_date_purchase"), midnight(p.startPurchase));
    row->setValue(QStringLiteral("end_date_purchase"), midnight(p.endPurchase));
    row->setValue(QStringLiteral("only_this_supplier"), p.onlyThisSupplier ? 1 : 0);
    // The enum values are stored as plain numbers, here and for the sales scope; renumbering
    // either enum would change the meaning of rows already kept.
    row->setValue(QStringLiteral("calc_alg"), int(p.algorithm));
    row->setValue(QStringLiteral("spare_factor"), p.spareFactor);
    row->setValue(QStringLiteral("goods_transfer_include"), p.transfersIncluded ? 1 : 0);
    row->setValue(QStringLiteral("sale_analasys"), int(p.salesScope));
    row->setValue(QStringLiteral("round_combo"), p.roundIndex);
    row->update();
}

} // namespace

double roundPlanned(double quantity, int roundIndex)
{
    // Steps of the list: 1e-4, 1e-3, 1e-2, 1e-1, 1, 10, 100, 1000.
    if (roundIndex < 1 || roundIndex > 8)
        return quantity;
    // Index 5 is the step 1, and each index up or down is one power of ten. With index 6 the step
    // is 10: 25 becomes 2.5 steps, then 2, so 20, while 35 becomes 3.5 steps, then 4, so 40.
    const double step = std::pow(10.0, roundIndex - 5);
    return std::nearbyint(quantity / step) * step;
}

std::optional<MessageId> planningParamsFault(const PlanningParams& p)
{
    // The validity tests are needed beside the comparison, as daysTo() gives 0 for an invalid date
    // and would let it pass. A period that begins and ends on the same day is accepted.
    if (!p.startSales.isValid() || !p.endSales.isValid() || p.startSales.daysTo(p.endSales) < 0)
        return Msg::PlanningSalesIntervalReversed;
    // The purchase period matters only when planning by sales; by minimum its dates may be missing
    // or reversed.
    if (p.algorithm == PlanningParams::Algorithm::BySales &&
        (!p.startPurchase.isValid() || !p.endPurchase.isValid() || p.startPurchase.daysTo(p.endPurchase) < 0))
        return Msg::PlanningPurchaseIntervalReversed;
    return std::nullopt;
}

bool applyPurchasePlanning(Context& ctx, const PlanningOrder& order, const PlanningParams& asked, const QList<int>& selectedLines,
                           bool looseUnitsShown)
{
    // Every goods item of every period, and the last supply, are the chosen supplier's: without
    // the supplier they would bring every goods item the department ever moved.
    PlanningParams params = asked;
    if (!params.onlyThisSupplier) {
        params.addAllGoods = false;
        params.lastSupplyCompare = false;
    }
    return inProcedure("btnApply_Click", [&] {
        // Everything that can end with false stands before the transaction, so a refusal leaves
        // the order as it was.
        if (naklApproved(ctx, order.naklNumber))
            return false;
        if (const auto fault = planningParamsFault(params)) {
            ShowMessage(ctx, *fault);
            return false;
        }
        if (selectedLines.isEmpty() && ShowMessage(ctx, Msg::PlanningReplacesLines, {}, vbOKCancel) == vbCancel)
            return false;
        Transaction transaction(ctx.mainConnection());
        RunProgress progress(ctx.ui);
        if (selectedLines.isEmpty()) {
            // The old lines go first, so the recordset opened below starts without them. The
            // candidates come from stock movements and not from the order's lines, so the delete
            // takes nothing from them.
            ctx.mainConnection().execute(QStringLiteral("delete from list where nakl_number=?"), {order.naklNumber});
            WriteStatusBarText(ctx, TranslateWord(ctx, QStringLiteral("Please wait! Assortment calculation is running..."), kPlanningForm, QString()));
            ctx.ui.processEvents();
            const QList<int> goods = candidates(ctx, order, params);
            RecordsetPtr lines = openOrderLines(ctx, order.naklNumber);
            OrderPricing pricing = orderPricingOf(ctx, order.naklNumber, [&](const QString& field) {
                // The field name goes into the text because a column name cannot be bound as a
                // parameter; it has to be a column of nakl.
                return lookup::firstValue(ctx, QStringLiteral("select %1 from nakl where nakl_number=?").arg(field), {order.naklNumber}, field, QVariant());
            });
            for (int i = 0; i < goods.size(); ++i) {
                const int tovarNumber = goods[i];
                if (params.lastSupplyCompare && lastSuppliedByOther(ctx, order, params, tovarNumber))
                    continue;
                const Planned planned = plan(ctx, order, params, tovarNumber);
                // Without addAllGoods an item whose quantity is not above 0 gets no line; the test
                // comes before addNew(), so no half-made row is left behind.
                if (!params.addAllGoods && corr_op(ctx, planned.quantity, kNineDecimals) <= 0)
                    continue;
                lines->addNew();
                lines->setValue(QStringLiteral("tovar_code_number"), -1);
                RecordsetLineRow row(*lines, looseUnitsShown);
                // The general filling runs before writePlanned(), so the planned quantities and
                // prices are set last and its update stores the finished row.
                orderLineFill(ctx, pricing, tovarNumber, row);
                writePlanned(ctx, *lines, planned, looseUnitsShown);
                showPlanningProgress(ctx, progress, i + 1, int(goods.size()));
            }
        } else {
            // Selected lines are matched in the order they were selected against the lines in
            // their own order.
            RecordsetPtr lines = openOrderLines(ctx, order.naklNumber);
            int matched = 0;
            for (lines->moveFirst(); !lines->eof() && matched < selectedLines.size(); lines->moveNext()) {
                if (int(nz(lines->value(QStringLiteral("list_number")))) != selectedLines[matched])
                    continue;
                // Counted before the quantity is tested, so that a selected line skipped below
                // does not stop the search for the next one. Such a line keeps its earlier values.
                ++matched;
                const Planned planned = plan(ctx, order, params, int(nz(lines->value(QStringLiteral("tovar_number")))));
                if (!params.addAllGoods && corr_op(ctx, planned.quantity, kNineDecimals) <= 0)
                    continue;
                writePlanned(ctx, *lines, planned, looseUnitsShown);
                showPlanningProgress(ctx, progress, lines->absolutePosition(), lines->recordCount());
            }
        }
        progress.end(RunProgress::Ending::ClearsText);
        keepParams(ctx, order.naklNumber, params);
        // Comes after the parameters are written, so that lines and parameters are stored
        // together.
        transaction.commit();
        return true;
    });
}

PlanningParams storedPlanningParams(Context& ctx, int naklNumber)
{
    PlanningParams p;
    RecordsetPtr row = lookup::open(ctx, QStringLiteral("select * from order_ext where order_ext_number=?"), {naklNumber});
    if (row->eof())
        return p;
    const auto date = [&](const char* f) { return row->value(QLatin1String(f)).toDateTime().date(); };
    p.startSales = date("start_date_sales");
    p.endSales = date("end_date_sales");
    p.startPurchase = date("start_date_purchase");
    p.endPurchase = date("end_date_purchase");
    p.onlyThisSupplier = nz(row->value(QStringLiteral("only_this_supplier"))) != 0;
    // Stored numbers outside the enums are brought back into them: an algorithm other than 1 is
    // read as BySales, and a scope of 5 becomes 2. The rounding index needs no such step, since
    // roundPlanned() leaves the quantity alone for an unknown one.
    p.algorithm = PlanningParams::Algorithm(int(nz(row->value(QStringLiteral("calc_alg")))) == 1 ? 1 : 0);
    p.spareFactor = nz(row->value(QStringLiteral("spare_factor")));
    p.transfersIncluded = nz(row->value(QStringLiteral("goods_transfer_include"))) != 0;
    p.salesScope = PlanningParams::SalesScope(std::clamp(int(nz(row->value(QStringLiteral("sale_analasys")))), 0, 2));
    p.roundIndex = int(nz(row->value(QStringLiteral("round_combo"))));
    return p;
}

// For a business date of 31 March and a view period of 30 days the sales run from 1 to 31 March
// and the purchases from 1 to 8 April. As both end days count, plan() works with 31 and 8 days.
PlanningParams defaultPlanningParams(const QDate& businessDate, int viewPeriodDays)
{
    PlanningParams p;
    p.endSales = businessDate;
    p.startSales = p.endSales.addDays(-viewPeriodDays);
    p.startPurchase = businessDate.addDays(1);
    p.endPurchase = p.startPurchase.addDays(7);
    p.spareFactor = 1.5;
    p.onlyThisSupplier = true;
    p.salesScope = PlanningParams::SalesScope::Department;
    return p;
}

PlanningParams openPlanningParams(Context& ctx, int naklNumber)
{
    PlanningParams p = storedPlanningParams(ctx, naklNumber);
    // A valid end of sales is the sign that parameters were kept. A missing row, or one without
    // that date, gets the defaults, and the second read returns them as the table holds them.
    if (p.endSales.isValid())
        return p;
    p = defaultPlanningParams(ActiveDate(ctx), DateViewPeriod(ctx));
    keepParams(ctx, naklNumber, p);
    return storedPlanningParams(ctx, naklNumber);
}

} // namespace orv
