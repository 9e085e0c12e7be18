#include "posting/production_reverse_line.h"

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
#include "posting/locked_rows.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;
constexpr int kReserveAttributes = 8;

bool refuse(Context& ctx, int message, const QVariantList& params = {})
{
    ShowMessage(ctx, message, params);
    return false;
}

RecordsetPtr batchByNumber(Session& session, int reestr)
{
    return openForChange(session, QStringLiteral("select * from reestr where reestr_number=?"), {reestr});
}

} // namespace

ReverseProductLine::ReverseProductLine(Context& ctx, const Recordset& header) : m_ctx(ctx), m_header(header), m_attributes(GetRezOn1_8(ctx)) {}

bool ReverseProductLine::takeApart(Recordset& line, int position)
{
    return inProcedure("ProdReverse", [&] { return takeApartLine(line, position); });
}

bool ReverseProductLine::putTogether(Recordset& line, int position)
{
    return inProcedure("ProdReverseOtk", [&] { return putTogetherLine(line, position); });
}

// The department's fullest batch of the component, whatever its prices and attributes; a new
// empty one at the goods card's price when it has none.
RecordsetPtr ReverseProductLine::componentBatch(const Recordset& line, int tovarNumber)
{
    const int department = wholeOf(m_header, "point1_number");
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
    if (m_ctx.valP() != 0) {
        const double dol = GetPriceItemCard(m_ctx, tovarNumber, 0, true);
        setField(*made, "cena_dol", dol);
        setField(*made, "cena_rozn", dol * rate);
    } else {
        const double rozn = GetPriceItemCard(m_ctx, tovarNumber, 0, false);
        setField(*made, "cena_rozn", rozn);
        setField(*made, "cena_dol", rozn / rate);
    }
    for (int n = 1; n <= kReserveAttributes; ++n) {
        if (m_attributes.rezOn(n))
            made->setValue(QStringLiteral("rezerv%1").arg(n), storedReserveValue(textOf(line, QStringLiteral("rez_list%1").arg(n).toLatin1().constData())));
    }
    setField(*made, "last_edit_date", GetNowFromDataBase(m_ctx));
    made->update();
    return batchByNumber(m_ctx, wholeOf(*made, "reestr_number"));
}

bool ReverseProductLine::takeApartLine(Recordset& line, int position)
{
    const int tovar = wholeOf(line, "tovar_number");
    const int reestr = wholeOf(line, "reestr_number");
    RecordsetPtr batch = batchByNumber(m_ctx, reestr);
    if (batch->eof())
        return refuse(m_ctx, Msg::QuickInputBatchNotFound, {reestr});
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
    if (corr_op(m_ctx, shares - 1, kNineDecimals) != 0)
        return refuse(m_ctx, Msg::CostSharesNotWhole);
    const int drawnFrom = wholeOf(line, "list_prih_number");
    if (drawnFrom <= 0)
        return refuse(m_ctx, Msg::ReverseLineNamesNoReceipt, {product});

    RecordsetPtr receipt = lookup::open(m_ctx,
                                        QStringLiteral("select jrn_number, serial_number, list_number, reestr_number, reestr2_number, nakl_type from jrn"
                                                       " where list_number=? and nakl_type in (%1, %2, %3, %4, %5) and rash_prih<>0"
                                                       " order by date_move, list_number")
                                            .arg(code(DocType::PurchaseInvoice))
                                            .arg(code(DocType::TransferReceipt))
                                            .arg(code(DocType::ReturnReport))
                                            .arg(code(DocType::ProductionAct))
                                            .arg(code(DocType::ReverseProductionAct)),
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
    if (corr_op(m_ctx, held - q, kNineDecimals) < 0) {
        if (ShowMessage(m_ctx, Msg::IssueBeyondBatchGoOn, {product, held - q, position}, vbOKCancel) == vbCancel)
            return false;
        if (!NegativeRestsIsAccess(m_ctx, user))
            return refuse(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, user)});
    }
    const double cost = amountOf(*incoming, "cena_opt");
    const double costDol = amountOf(*incoming, "cena_opt_dol");
    if (SaleMorePurchase(m_ctx, user)) {
        if (corr_op(m_ctx, cost - amountOf(line, "cena_rozn"), kNineDecimals) > 0)
            return refuse(m_ctx, Msg::SalePriceBelowPurchase, {product, fieldOf(line, "cena_rozn"), GetUserName(m_ctx, user)});
        if (corr_op(m_ctx, costDol - amountOf(line, "cena_dol"), kNineDecimals) > 0)
            return refuse(m_ctx, Msg::SalePriceDolBelowPurchase, {product, fieldOf(line, "cena_dol"), GetUserName(m_ctx, user)});
    }

    setField(*incoming, "kol_current", corr_op(m_ctx, held - q, kNineDecimals));
    incoming->update();
    setField(line, "cena_opt", cost);
    setField(line, "cena_opt_dol", costDol);
    line.update();

    const QVariant act = fieldOf(m_header, "nakl_number");
    const QVariant date = fieldOf(m_header, "date_utv");
    const int fiscal = flagOf(m_header, "fiscal_document") ? 1 : 0;
    RecordsetPtr journal = lookup::open(m_ctx, QStringLiteral("select * from jrn where nakl_number=0"), {}, LockType::Optimistic);
    for (const RecipeComponent& component : recipe.components) {
        if (component.kol <= 0)
            return refuse(m_ctx, Msg::RecipeComponentQuantityNotPositive, {component.tovarName, position});
        const double c = component.kol / size * q;
        RecordsetPtr target = componentBatch(line, component.tovarNumber);
        setField(*target, "kol", amountOf(*target, "kol") + c);
        setField(*target, "last_edit_date", GetNowFromDataBase(m_ctx));
        target->update();

        // The component's share of the product's cost, per unit of the component.
        const double unit = cost * size * component.costShare / component.kol;
        const double unitDol = costDol * size * component.costShare / component.kol;
        RecordsetPtr part = lookup::open(m_ctx, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
        part->addNew();
        setField(*part, "nakl_number", act);
        setField(*part, "tovar_number", component.tovarNumber);
        setField(*part, "reestr_number", fieldOf(*target, "reestr_number"));
        setField(*part, "kol", c);
        setField(*part, "kol_current", c);
        setField(*part, "cena_rozn", fieldOf(*target, "cena_rozn"));
        setField(*part, "cena_dol", fieldOf(*target, "cena_dol"));
        setField(*part, "cena_zak", unit);
        setField(*part, "cena_zak_dol", unitDol);
        setField(*part, "cena_opt", unit);
        setField(*part, "cena_opt_dol", unitDol);
        setField(*part, "list_prih_number", fieldOf(line, "list_number"));
        part->update();

        Recordset& row = *journal;
        row.addNew();
        setField(row, "reestr_number", fieldOf(*target, "reestr_number"));
        setField(row, "nakl_number", act);
        setField(row, "list_number", fieldOf(*part, "list_number"));
        setField(row, "nakl_prih_number", act);
        setField(row, "list_prih_number", fieldOf(line, "list_number"));
        setField(row, "reestr2_number", 0);
        setField(row, "date_move", date);
        setField(row, "kol", c);
        setField(row, "cena_opt", unit);
        setField(row, "cena_opt_dol", unitDol);
        setField(row, "cena_rozn", amountOf(*target, "cena_rozn"));
        setField(row, "cena_dol", amountOf(*target, "cena_dol"));
        setField(row, "rash_prih", 1);
        setField(row, "nakl_type", code(DocType::ReverseProductionAct));
        setField(row, "serial_number", QString(QLatin1String("")));
        setField(row, "fiscal_document", fiscal);
        row.update();
    }

    Recordset& row = *journal;
    row.addNew();
    setField(row, "reestr_number", reestr);
    setField(row, "nakl_number", act);
    setField(row, "list_number", fieldOf(line, "list_number"));
    setField(row, "nakl_prih_number", fieldOf(*incoming, "nakl_number"));
    setField(row, "list_prih_number", fieldOf(*incoming, "list_number"));
    setField(row, "reestr2_number", 0);
    setField(row, "date_move", date);
    setField(row, "kol", q);
    setField(row, "cena_opt", cost);
    setField(row, "cena_opt_dol", costDol);
    setField(row, "cena_rozn", amountOf(line, "cena_rozn"));
    setField(row, "cena_dol", amountOf(line, "cena_dol"));
    setField(row, "rash_prih", 0);
    setField(row, "nakl_type", code(DocType::ReverseProductionAct));
    // The piece taken apart carries the serial number it came with.
    setField(row, "serial_number", textOf(*receipt, "serial_number"));
    setField(row, "fiscal_document", fiscal);
    row.update();

    // A component of the product's own goods may have passed through the batch's row.
    batch->resync();
    setField(*batch, "kol", amountOf(*batch, "kol") - q);
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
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
        return refuse(m_ctx, Msg::QuickInputBatchNotFound, {reestr});
    const QString product = GetTovarName(m_ctx, tovar);
    if (wholeOf(*batch, "tovar_number") != tovar)
        return refuse(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
    RecordsetPtr parts = lookup::open(m_ctx, QStringLiteral("select * from jrn where list_prih_number=? and rash_prih<>0 and nakl_number=? order by jrn_number"),
                                      {listNumber, act});
    if (parts->eof())
        return refuse(m_ctx, Msg::LineHasNoIssueRows, {product, position});
    Connection& connection = m_ctx.mainConnection();
    for (; !parts->eof(); parts->moveNext()) {
        const int partLine = wholeOf(*parts, "list_number");
        RecordsetPtr part = lookup::open(m_ctx, QStringLiteral("select list_number, tovar_number, kol, kol_current from list where list_number=?"), {partLine});
        if (part->eof())
            return refuse(m_ctx, Msg::IssuedFromReceiptNotFound,
                          {GetTovarName(m_ctx, TovarNumberOfReestr(m_ctx, wholeOf(*parts, "reestr_number"))), partLine, position});
        if (corr_op(m_ctx, amountOf(*part, "kol") - amountOf(*part, "kol_current"), kNineDecimals) != 0)
            return refuse(m_ctx, Msg::ReceivedGoodsConsumed, {GetTovarName(m_ctx, wholeOf(*part, "tovar_number")), position});
        RecordsetPtr target = batchByNumber(m_ctx, wholeOf(*parts, "reestr_number"));
        if (target->eof())
            throw errors::rowGone();
        setField(*target, "kol", amountOf(*target, "kol") - amountOf(*parts, "kol"));
        setField(*target, "last_edit_date", GetNowFromDataBase(m_ctx));
        target->update();
        connection.execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*parts, "jrn_number")});
        connection.execute(QStringLiteral("delete from list where nakl_number=? and list_prih_number=? and list_number<>list_prih_number and list_number=?"),
                           {act, listNumber, partLine});
    }

    batch->resync();
    setField(*batch, "kol", amountOf(*batch, "kol") + amountOf(line, "kol"));
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
    batch->update();

    const int drawnFrom = wholeOf(line, "list_prih_number");
    RecordsetPtr incoming = openForChange(m_ctx, QStringLiteral("select * from list where list_number=?"), {drawnFrom});
    if (incoming->eof())
        return refuse(m_ctx, Msg::IssuedFromReceiptNotFound, {product, drawnFrom, position});
    setField(*incoming, "kol_current", amountOf(*incoming, "kol_current") + amountOf(line, "kol"));
    incoming->update();

    const int issues = lookup::firstValue(m_ctx, QStringLiteral("select count(jrn_number) as n from jrn where nakl_number=? and list_number=? and rash_prih=0"),
                                          {act, listNumber}, QStringLiteral("n"), 0)
                           .toInt();
    if (issues == 0)
        return ShowMessage(m_ctx, Msg::ReceiptRowMissingGoOn, {product, position}, vbOKCancel) != vbCancel;
    if (issues > 1)
        return refuse(m_ctx, Msg::ReceiptRowsSeveral, {product, position});
    connection.execute(QStringLiteral("delete from jrn where nakl_number=? and list_number=? and rash_prih=0"), {act, listNumber});
    return true;
}

} // namespace orv
