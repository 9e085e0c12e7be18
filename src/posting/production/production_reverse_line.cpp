/*
 * Turns one product line of an act into component stock and back again. takeApartLine works out
 * quantities and costs from the recipe, while putTogetherLine goes by the journal rows and
 * component lines written then, so a recipe changed since has no effect on the reversal. The link
 * between the two is list_prih_number: component lines and their journal rows carry the product
 * line's number in it. New batch quantities are held as finished amounts, not differences, so a
 * held batch must be written before it is read again. The product's own batch is changed after the
 * held writes.
 */
#include "posting/production/production_reverse_line.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_templates.h"
#include "common/goods/goods_lookups.h"
#include "common/goods/recipes.h"
#include "common/lookup.h"
#include "common/prices/price_rules.h"
#include "common/prices/rounding.h"
#include "common/stock/batch_lookups.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/held_writes.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/stock/receipt_rows.h"
#include "posting/stock/stock_issue.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/users.h"
#include "workstation/context.h"

#include <QDateTime>
#include <QHash>

namespace orv {

using namespace posting;

namespace {

constexpr int kReserveAttributes = 8;

RecordsetPtr batchByNumber(Session& session, int reestr)
{
    return openForChange(session, QStringLiteral("select * from reestr where reestr_number=?"), {reestr});
}

} // namespace

// The header is kept by reference and must outlive this object. It has to stand on the act already
// here, because m_drawnOn takes the act's number at once, while the other header fields are read
// anew for each line.
ReverseProductLine::ReverseProductLine(Context& ctx, const Recordset& header)
    : m_ctx(ctx),
      m_header(header),
      m_attributes(GetRezOn1_8(ctx)),
      m_batchWrites(QStringLiteral("reestr"), QStringLiteral("reestr_number"), {QStringLiteral("kol"), QStringLiteral("last_edit_date")}),
      m_rows(QStringLiteral("jrn"), stockJournalColumns(true)),
      m_rowDeletes(QStringLiteral("jrn"), QStringLiteral("jrn_number")),
      m_drawnOn(wholeOf(header, "nakl_number"))
{
}

// Any outcome but success empties the held queues, so a line that was refused cannot have its rows
// written along with a later one.
bool ReverseProductLine::takeApart(Recordset& line, int position)
{
    return forgetHeldUnlessDone([&] { return inProcedure("ProdReverse", [&] { return takeApartLine(line, position); }); },
                                [this] { forgetHeld(); });
}

bool ReverseProductLine::putTogether(Recordset& line, int position)
{
    return forgetHeldUnlessDone([&] { return inProcedure("ProdReverseOtk", [&] { return putTogetherLine(line, position); }); },
                                [this] { forgetHeld(); });
}

// Can run more than once within a line, as componentBatch calls it when goods repeat. Emptying
// m_heldGoods records that the stored batches are up to date again and may be read.
void ReverseProductLine::writeHeld()
{
    Connection& connection = m_ctx.mainConnection();
    m_batchWrites.write(connection);
    m_rows.write(connection);
    m_rowDeletes.write(connection);
    m_heldGoods.clear();
}

// A refused or failed line leaves what it held to the caller's roll-back.
void ReverseProductLine::forgetHeld()
{
    m_batchWrites.clear();
    m_rows.clear();
    m_rowDeletes.clear();
    m_heldGoods.clear();
}

// The department's fullest batch of the component, whatever its prices and attributes; a new
// empty one at the goods card's price when it has none.
RecordsetPtr ReverseProductLine::componentBatch(const Recordset& line, int tovarNumber)
{
    // If a recipe names the same goods twice, giving 3 and then 2 to a batch of 10, the first
    // leaves 13 held. Written first, it is read back as 13 and becomes 15; read too early, the
    // batch would still show 10 and end at 12.
    const int department = wholeOf(m_header, "point1_number");
    // An earlier component of the same goods changed a batch of it: written before the fullest is chosen.
    if (m_heldGoods.contains(tovarNumber))
        writeHeld();
    // Any batch found will do, even one at zero or below; a new one is made only when the
    // department has no row for these goods.
    RecordsetPtr batch =
        openForChange(m_ctx, QStringLiteral("select * from reestr where point_number=? and tovar_number=? order by kol desc"), {department, tovarNumber});
    if (!batch->eof())
        return batch;
    const double rate = current_kurs(m_ctx);
    RecordsetPtr made = lookup::open(m_ctx, QStringLiteral("select * from reestr where reestr_number=0"), {}, LockType::Optimistic);
    made->addNew();
    setField(*made, "point_number", department);
    setField(*made, "tovar_number", tovarNumber);
    setField(*made, "post_number", 0);
    setField(*made, "kol", 0);
    // valP decides which price is taken from the goods card and which is worked out at the current
    // rate. At a rate of 40, a card price of 2.5 in cena_dol gives 100 in cena_rozn, and 100 in
    // cena_rozn gives 2.5 in cena_dol.
    if (m_ctx.valP() != 0) {
        const double dol = GetPriceItemCard(m_ctx, tovarNumber, 0, true);
        setField(*made, "cena_dol", dol);
        setField(*made, "cena_rozn", dol * rate);
    } else {
        const double rozn = GetPriceItemCard(m_ctx, tovarNumber, 0, false);
        setField(*made, "cena_rozn", rozn);
        setField(*made, "cena_dol", rozn / rate);
    }
    // Only attributes that are switched on are copied, and from the product line, since the
    // component has no line of its own yet.
    for (int n = 1; n <= kReserveAttributes; ++n) {
        if (m_attributes.rezOn(n))
            made->setValue(QStringLiteral("rezerv%1").arg(n), storedReserveValue(textOf(line, QStringLiteral("rez_list%1").arg(n).toLatin1().constData())));
    }
    setField(*made, "last_edit_date", GetNowFromDataBase(m_ctx));
    made->update();
    return batchByNumber(m_ctx, wholeOf(*made, "reestr_number"));
}

// Tests the recipe, the receipt, the rest and the prices before the first write of the line. Only
// the component quantities are tested while writing, so a refusal there leaves rows behind for the
// roll-back.
bool ReverseProductLine::takeApartLine(Recordset& line, int position)
{
    const int tovar = wholeOf(line, "tovar_number");
    const int reestr = wholeOf(line, "reestr_number");
    RecordsetPtr batch = batchByNumber(m_ctx, reestr);
    if (batch->eof())
        return refuse(m_ctx, Msg::BatchNoLongerExists, {reestr});
    const Recipe recipe = ChosenRecipe(m_ctx, tovar, wholeOf(line, "recipe_number"));
    if (!recipe.found())
        return refuse(m_ctx, Msg::RecipeNotFound, {GetTovarName(m_ctx, tovar)});
    const QString& product = recipe.productName;
    const double size = recipe.size;
    if (size <= 0)
        return refuse(m_ctx, Msg::RecipeOutputNotPositive, {product});
    if (wholeOf(*batch, "tovar_number") != tovar)
        return refuse(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
    if (recipe.components.isEmpty())
        return refuse(m_ctx, Msg::RecipeHasNoComponents, {product});
    double shares = 0;
    for (const RecipeComponent& c : recipe.components)
        shares += c.costShare;
    // Shares of 0.6 and 0.4 pass; 0.6 and 0.3 leave -0.1 and are refused. Rounding the difference
    // to nine decimals keeps floating-point noise in the sum from refusing a whole recipe.
    if (corr_op(m_ctx, shares - 1, kNineDecimals) != 0)
        return refuse(m_ctx, Msg::CostSharesNotWhole);
    const int drawnFrom = wholeOf(line, "list_prih_number");
    if (drawnFrom <= 0)
        return refuse(m_ctx, Msg::ReverseLineNamesNoReceipt, {product});

    // If the incoming line has several receipt rows, the earliest by date_move supplies the batch
    // tested below and the serial number for the issue row.
    RecordsetPtr receipt = lookup::open(m_ctx,
                                        QStringLiteral("select jrn_number, serial_number, list_number, reestr_number, reestr2_number, nakl_type from jrn"
                                                       " where list_number=? and %1 order by date_move, list_number")
                                            .arg(receiptRowsCondition()),
                                        {drawnFrom});
    if (receipt->eof())
        return refuse(m_ctx, Msg::LineReceiptNotFound, {product, position});
    // The product must have come into this department. A transfer's receipt row names the
    // receiving department's batch, so it is tested alike.
    const int department = wholeOf(m_header, "point1_number");
    const int receivedAt = GetPointOfReestr(m_ctx, wholeOf(*receipt, "reestr_number"));
    if (receivedAt != department)
        return refuse(m_ctx, Msg::NamedReceiptAtOtherDepartment, {product, GetNameOfPoint(m_ctx, department), GetNameOfPoint(m_ctx, receivedAt)});

    const double q = amountOf(line, "kol");
    RecordsetPtr incoming = openForChange(m_ctx, QStringLiteral("select list_number, nakl_number, kol_current, cena_opt, cena_opt_dol from list where list_number=?"),
                                          {fieldOf(*receipt, "list_number")});
    if (incoming->eof())
        throw errors::rowGone();
    const double held = amountOf(*incoming, "kol_current");
    const int user = m_ctx.activeUser();
    // A rest equal to the quantity passes. With 5 held and 7 asked for, -2 is left: the user needs
    // the right and must also say yes, and kol_current then goes down to -2.
    if (corr_op(m_ctx, held - q, kNineDecimals) < 0) {
        // No answer takes the line below nothing for a user without the right: refused unasked.
        if (!NegativeRestsIsAccess(m_ctx, user))
            return refuse(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, user)});
        if (!ask(m_ctx, Msg::IssueBeyondBatchGoOn, {product, held - q, position}))
            return false;
    }
    const double cost = amountOf(*incoming, "cena_opt");
    const double costDol = amountOf(*incoming, "cena_opt_dol");
    // Both sale prices are held against the incoming line's cost, each in its own column; a sale
    // price equal to the cost passes.
    if (SaleMorePurchase(m_ctx, user)) {
        if (corr_op(m_ctx, cost - amountOf(line, "cena_rozn"), kNineDecimals) > 0)
            return refuse(m_ctx, Msg::SalePriceBelowPurchase, {product, fieldOf(line, "cena_rozn"), GetUserName(m_ctx, user)});
        if (corr_op(m_ctx, costDol - amountOf(line, "cena_dol"), kNineDecimals) > 0)
            return refuse(m_ctx, Msg::SalePriceDolBelowPurchase, {product, fieldOf(line, "cena_dol"), GetUserName(m_ctx, user)});
    }

    // Rounded to nine decimals before it is stored, so that a line drawn on in pieces, such as 0.1
    // and 0.2 out of 0.3, ends at zero and not at a tiny remainder.
    setField(*incoming, "kol_current", corr_op(m_ctx, held - q, kNineDecimals));
    incoming->update();
    setField(line, "cena_opt", cost);
    setField(line, "cena_opt_dol", costDol);
    line.update();

    const QVariant act = fieldOf(m_header, "nakl_number");
    const QVariant date = fieldOf(m_header, "date_utv");
    const int fiscal = flagOf(m_header, "fiscal_document") ? 1 : 0;
    const QDateTime now = GetNowFromDataBase(m_ctx);
    bool ownGoods = false;   // a component of the product's own goods passes through its batch
    RecordsetPtr part = lookup::open(m_ctx, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
    for (const RecipeComponent& component : recipe.components) {
        if (component.kol <= 0)
            return refuse(m_ctx, Msg::RecipeComponentQuantityNotPositive, {component.tovarName, position});
        // With a recipe for 10 that takes 4 of the component, a line of 25 gives 4 / 10 * 25 = 10.
        const double c = component.kol / size * q;
        RecordsetPtr target = componentBatch(line, component.tovarNumber);
        const QVariant targetNumber = fieldOf(*target, "reestr_number");
        m_batchWrites.set(targetNumber, {amountOf(*target, "kol") + c, now});
        m_heldGoods.insert(component.tovarNumber);
        ownGoods = ownGoods || component.tovarNumber == tovar;

        // The component's share of the product's cost, per unit of the component.
        const double unit = cost * size * component.costShare / component.kol;
        // In the same example, a costDol of 6 and a cost share of 0.5 give 6 * 10 * 0.5 / 4 = 7.5
        // per unit; the 10 units carry 75, half of the 150 that the 25 products cost.
        const double unitDol = costDol * size * component.costShare / component.kol;
        part->addNew();
        setField(*part, "nakl_number", act);
        setField(*part, "tovar_number", component.tovarNumber);
        setField(*part, "reestr_number", targetNumber);
        setField(*part, "kol", c);
        // Starts equal to kol: putTogetherLine takes a difference between the two as a sign that
        // the component was used.
        setField(*part, "kol_current", c);
        setField(*part, "cena_rozn", fieldOf(*target, "cena_rozn"));
        setField(*part, "cena_dol", fieldOf(*target, "cena_dol"));
        setField(*part, "cena_zak", unit);
        setField(*part, "cena_zak_dol", unitDol);
        setField(*part, "cena_opt", unit);
        setField(*part, "cena_opt_dol", unitDol);
        // Ties the component line to its product line; putTogetherLine deletes by this link.
        setField(*part, "list_prih_number", fieldOf(line, "list_number"));
        part->update();

        // The values follow the column order of stockJournalColumns(true), which m_rows was built
        // with. The row is added after part has been saved, because it needs the new component
        // line's number.
        m_rows.add({targetNumber, act, fieldOf(*part, "list_number"), act, fieldOf(line, "list_number"), 0, date, c, unit, unitDol,
                    amountOf(*target, "cena_rozn"), amountOf(*target, "cena_dol"), 1, code(DocType::ReverseProductionAct), QString(QLatin1String("")),
                    fiscal});
    }

    // The piece taken apart carries the serial number it came with.
    m_rows.add({reestr, act, fieldOf(line, "list_number"), fieldOf(*incoming, "nakl_number"), fieldOf(*incoming, "list_number"), 0, date, q, cost,
                costDol, amountOf(line, "cena_rozn"), amountOf(line, "cena_dol"), 0, code(DocType::ReverseProductionAct), textOf(*receipt, "serial_number"),
                fiscal});
    // Must come before the product's batch is changed. Say the batch holds 20, 5 are taken apart
    // and a component of the same goods returns 1 to it: 21 is written, the resync reads 21, and
    // 16 is stored. Working on from the 20 read at the start would store 15 and lose the 1.
    writeHeld();

    // A component of the product's own goods may have passed through the batch's row.
    if (ownGoods)
        batch->resync();
    setField(*batch, "kol", amountOf(*batch, "kol") - q);
    setField(*batch, "last_edit_date", now);
    batch->update();
    return true;
}

bool ReverseProductLine::putTogetherLine(Recordset& line, int position)
{
    const int tovar = wholeOf(line, "tovar_number");
    const int listNumber = wholeOf(line, "list_number");
    const QVariant act = fieldOf(m_header, "nakl_number");
    const int reestr = wholeOf(line, "reestr_number");
    RecordsetPtr batch = batchByNumber(m_ctx, reestr);
    if (batch->eof())
        return refuse(m_ctx, Msg::BatchNoLongerExists, {reestr});
    const QString product = GetTovarName(m_ctx, tovar);
    if (wholeOf(*batch, "tovar_number") != tovar)
        return refuse(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
    // The component batches, locked together by number after the product's, as the approval
    // locks them, before the component lines are read: an issue drawing on one of those
    // meanwhile has then either committed, and shows as a use, or waits for this roll-back.
    // Read before the lock, a line could look untouched and its batch give up what it no
    // longer holds.
    const QString lock = m_ctx.mainConnection().isPostgres() ? QStringLiteral(" for update") : QString();
    // Each batch comes once here, even when several component rows point to it; the quantities are
    // kept in a table below and reduced row by row.
    RecordsetPtr targets = lookup::open(m_ctx,
                                        QStringLiteral("select reestr_number, kol from reestr where reestr_number in"
                                                       " (select reestr_number from jrn where list_prih_number=? and rash_prih<>0 and nakl_number=?)"
                                                       " order by reestr_number%1")
                                            .arg(lock),
                                        {listNumber, act});
    // The component rows with their component lines, in the order they were written.
    RecordsetPtr parts = lookup::open(m_ctx,
                                      QStringLiteral("select jrn.jrn_number, jrn.reestr_number, jrn.list_number, jrn.kol, part.list_number as part_number,"
                                                     " part.tovar_number as part_tovar, part.kol as part_kol, part.kol_current as part_current"
                                                     " from jrn left join list part on part.list_number=jrn.list_number"
                                                     " where jrn.list_prih_number=? and jrn.rash_prih<>0 and jrn.nakl_number=? order by jrn.jrn_number"),
                                      {listNumber, act});
    if (parts->eof())
        return refuse(m_ctx, Msg::LineHasNoIssueRows, {product, position});
    // Nothing of a component may have left stock; checked before anything is given back.
    for (; !parts->eof(); parts->moveNext()) {
        const int partLine = wholeOf(*parts, "list_number");
        // The left join keeps a journal row whose component line is gone, with part_number null.
        // The goods' name is then found through the batch, as the line cannot give it.
        if (isNullOrEmpty(fieldOf(*parts, "part_number")))
            return refuse(m_ctx, Msg::IssuedFromReceiptNotFound,
                          {GetTovarName(m_ctx, TovarNumberOfReestr(m_ctx, wholeOf(*parts, "reestr_number"))), partLine, position});
        // Used is what another document's rows draw on, not only a rest short of the line.
        if (corr_op(m_ctx, amountOf(*parts, "part_kol") - amountOf(*parts, "part_current"), kNineDecimals) != 0
            || m_drawnOn.drawnOn(m_ctx, partLine))
            return refuse(m_ctx, Msg::ReceivedGoodsConsumed, {GetTovarName(m_ctx, wholeOf(*parts, "part_tovar")), position});
    }

    // Running quantities by batch number. If two rows of 3 and 2 belong to a batch of 15, it is
    // set to 12 and then to 10; subtracting each from the stored 15 would lose the first.
    QHash<int, double> held;
    for (; !targets->eof(); targets->moveNext())
        held.insert(wholeOf(*targets, "reestr_number"), amountOf(*targets, "kol"));
    const QDateTime now = GetNowFromDataBase(m_ctx);
    RowsDelete partLines(QStringLiteral("list"), QStringLiteral("list_number"), QStringLiteral("nakl_number=? and list_prih_number=? and list_number<>list_prih_number"),
                         {act, listNumber});
    for (parts->moveFirst(); !parts->eof(); parts->moveNext()) {
        const int target = wholeOf(*parts, "reestr_number");
        const auto at = held.find(target);
        // A journal row whose batch was not among the rows read above raises, since there is no
        // quantity to reduce.
        if (at == held.end())
            throw errors::rowGone();
        *at -= amountOf(*parts, "kol");
        m_batchWrites.set(target, {*at, now});
        m_rowDeletes.add(fieldOf(*parts, "jrn_number"));
        partLines.add(fieldOf(*parts, "list_number"));
    }
    const bool ownBatch = held.contains(reestr);
    writeHeld();
    Connection& connection = m_ctx.mainConnection();
    partLines.write(connection);

    // A component of the product's own goods may have left through the batch's row.
    if (ownBatch)
        batch->resync();
    // The mirror of taking apart: of the 16 in the example there, 1 leaves with the component, the
    // resync reads 15, and adding 5 restores 20.
    setField(*batch, "kol", amountOf(*batch, "kol") + amountOf(line, "kol"));
    setField(*batch, "last_edit_date", now);
    batch->update();

    const int drawnFrom = wholeOf(line, "list_prih_number");
    RecordsetPtr incoming = openForChange(m_ctx, QStringLiteral("select * from list where list_number=?"), {drawnFrom});
    if (incoming->eof())
        return refuse(m_ctx, Msg::IssuedFromReceiptNotFound, {product, drawnFrom, position});
    setField(*incoming, "kol_current", amountOf(*incoming, "kol_current") + amountOf(line, "kol"));
    incoming->update();

    // The issue row goes; more than one is refused, and the caller's roll-back keeps them.
    const int issues = connection.execute(QStringLiteral("delete from jrn where nakl_number=? and list_number=? and rash_prih=0"), {act, listNumber});
    // By now the stock has been given back, so a missing issue row is left to the user: yes
    // accepts the line as done, no answers false and leaves it all to the roll-back.
    if (issues == 0)
        return ask(m_ctx, Msg::ReceiptRowMissingGoOn, {product, position});
    if (issues > 1)
        return refuse(m_ctx, Msg::ReceiptRowsSeveral, {product, position});
    return true;
}

} // namespace orv
