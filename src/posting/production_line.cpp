#include "posting/production_line.h"

#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/prices/price_rules.h"
#include "common/prices/rounding.h"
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
#include "workstation/local_params.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;
constexpr int kProductionItem = 1;

// The stock-journal rows that bring goods into a batch, each with the incoming line that holds
// what is left of them: the row's own line (a reverse production's component row names the
// product line it came from as its source, while the stock it brought sits on the component
// line).
QString incomingRowsOf(const QString& extra)
{
    return QStringLiteral("select jrn.jrn_number, jrn.serial_number, jrn.list_number, list.kol_current from jrn"
                          " inner join list on jrn.list_number=list.list_number"
                          " where jrn.reestr_number=? and jrn.nakl_type in (%1, %2, %3, %4, %5) and jrn.rash_prih<>0%6"
                          " order by jrn.date_move, jrn.list_number")
        .arg(code(DocType::PurchaseInvoice))
        .arg(code(DocType::ReturnReport))
        .arg(code(DocType::TransferReceipt))
        .arg(code(DocType::ProductionAct))
        .arg(code(DocType::ReverseProductionAct))
        .arg(extra);
}

RecordsetPtr batchByNumber(Session& session, int reestr)
{
    return openForChange(session, QStringLiteral("select * from reestr where reestr_number=?"), {reestr});
}

} // namespace

ProductLine::ProductLine(Context& ctx, const Recordset& header, const PartnerBalances& balances)
    : m_ctx(ctx), m_header(header), m_balances(balances)
{
}

bool ProductLine::make(Recordset& line)
{
    return inProcedure("SimpleProd", [&] { return makeLine(line); });
}

bool ProductLine::takeBack(Recordset& line, int position)
{
    return inProcedure("SimpleProdOtk", [&] { return takeBackLine(line, position); });
}

bool ProductLine::makeLine(Recordset& line)
{
    // The workstation's warning switch is read afresh for every line, nested ones too.
    m_warn = GetLocalParam(m_ctx, QStringLiteral("ShowNegativeRestsWarningMessage"), true).toBool();
    const int tovar = wholeOf(line, "tovar_number");
    const int reestr = wholeOf(line, "reestr_number");
    RecordsetPtr batch = batchByNumber(m_ctx, reestr);
    if (batch->eof()) {
        ShowMessage(m_ctx, Msg::QuickInputBatchNotFound, {reestr});
        return false;
    }
    const Recipe recipe = ChosenRecipe(m_ctx, tovar, wholeOf(line, "recipe_number"));
    if (!recipe.found()) {
        ShowMessage(m_ctx, Msg::RecipeNotFound, {GetTovarName(m_ctx, tovar)});
        return false;
    }
    const QString& product = recipe.productName;
    if (recipe.size <= 0) {
        ShowMessage(m_ctx, Msg::RecipeOutputNotPositive, {product});
        return false;
    }
    if (wholeOf(*batch, "tovar_number") != tovar) {
        ShowMessage(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
        return false;
    }
    if (recipe.components.isEmpty()) {
        ShowMessage(m_ctx, Msg::RecipeHasNoComponents, {product});
        return false;
    }

    const RecipeChain::Scope making(m_chain, tovar);
    RecordsetPtr journal = lookup::open(m_ctx, QStringLiteral("select * from jrn where nakl_number=0"), {}, LockType::Optimistic);
    double cost = 0, costDol = 0;
    int position = 1;
    for (const RecipeComponent& component : recipe.components) {
        if (!issueComponent(line, recipe, component, position++, *journal, cost, costDol))
            return false;
    }

    const double kol = amountOf(line, "kol");
    if (kol > 0) {
        setField(line, "kol_current", kol);
        setField(line, "cena_opt", cost / kol);
        setField(line, "cena_opt_dol", costDol / kol);
        setField(line, "cena_zak", cost / kol);
        setField(line, "cena_zak_dol", costDol / kol);
        line.update();
    }

    const QVariant date = fieldOf(m_header, "date_utv");
    Recordset& row = *journal;
    row.addNew();
    setField(row, "nakl_number", fieldOf(m_header, "nakl_number"));
    setField(row, "reestr_number", reestr);
    setField(row, "list_number", fieldOf(line, "list_number"));
    setField(row, "list_prih_number", fieldOf(line, "list_number"));
    setField(row, "nakl_prih_number", fieldOf(m_header, "nakl_number"));
    setField(row, "reestr2_number", 0);
    setField(row, "date_move", isNullOrEmpty(date) ? QVariant(QDateTime(ActiveDate(m_ctx), QTime(0, 0))) : date);
    setField(row, "kol", kol);
    for (const char* column : {"cena_opt", "cena_opt_dol", "cena_rozn", "cena_dol"})
        setField(row, column, amountOf(line, column));
    setField(row, "rash_prih", 1);
    setField(row, "nakl_type", code(DocType::ProductionAct));
    setField(row, "serial_number", textOf(line, "serial_number"));
    row.update();

    // What the components' production wrote may have passed through this batch's row.
    batch->resync();
    setField(*batch, "kol", amountOf(*batch, "kol") + kol);
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
    batch->update();
    return true;
}

bool ProductLine::mayGoNegative(int message, const QVariantList& params)
{
    if (!m_ctx.shopServerMode() && m_warn && ShowMessage(m_ctx, message, params, vbOKCancel) == vbCancel)
        return false;
    const int user = wholeOf(m_header, "user_number");
    if (!NegativeRestsIsAccess(m_ctx, user)) {
        ShowMessage(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, user)});
        return false;
    }
    return true;
}

RecordsetPtr ProductLine::newComponentBatch(const RecipeComponent& component)
{
    const double rate = current_kurs(m_ctx);
    RecordsetPtr batch = lookup::open(m_ctx, QStringLiteral("select * from reestr where reestr_number=0"), {}, LockType::Optimistic);
    batch->addNew();
    setField(*batch, "tovar_number", component.tovarNumber);
    setField(*batch, "point_number", fieldOf(m_header, "point1_number"));
    setField(*batch, "kol", 0);
    if (m_ctx.valP() != 0) {
        const double dol = GetPriceItemCard(m_ctx, component.tovarNumber, 0, true);
        setField(*batch, "cena_dol", dol);
        setField(*batch, "cena_rozn", dol * rate);
    } else {
        const double rozn = GetPriceItemCard(m_ctx, component.tovarNumber, 0, false);
        setField(*batch, "cena_rozn", rozn);
        setField(*batch, "cena_dol", rozn / rate);
    }
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
    batch->update();
    return batchByNumber(m_ctx, wholeOf(*batch, "reestr_number"));
}

bool ProductLine::issueComponent(const Recordset& line, const Recipe& recipe, const RecipeComponent& component, int position, Recordset& journal,
                                 double& cost, double& costDol)
{
    const QString& product = recipe.productName;
    const QString& name = component.tovarName;
    if (component.kol <= 0) {
        ShowMessage(m_ctx, Msg::RecipeComponentQuantityNotPositive, {name, product, component.kol});
        return false;
    }
    // A product among its own components would be made inside itself without end.
    if (m_chain.contains(component.tovarNumber)) {
        ShowMessage(m_ctx, Msg::RecipeContainsItself, {product});
        return false;
    }
    const double need = component.kol / recipe.size * amountOf(line, "kol");
    const int workshop = wholeOf(m_header, "point1_number");

    // The workshop's fullest batch of the component gives it all.
    RecordsetPtr batch =
        openForChange(m_ctx, QStringLiteral("select * from reestr where point_number=? and tovar_number=? order by kol desc"), {workshop, component.tovarNumber});
    if (batch->eof()) {
        if (component.tovarType != kProductionItem) {
            ShowMessage(m_ctx, Msg::ComponentHasNoBatch, {product, name});
            return false;
        }
        batch = newComponentBatch(component);
    }
    const int reestr = wholeOf(*batch, "reestr_number");

    if (corr_op(m_ctx, need - amountOf(*batch, "kol"), kNineDecimals) > 0) {
        if (component.tovarType != kProductionItem) {
            if (!mayGoNegative(Msg::ComponentBelowNeedGoOn, {product, name, amountOf(*batch, "kol"), need}))
                return false;
        } else {
            // The shortfall is made first, by a line of its own that serves this one.
            RecordsetPtr nested = lookup::open(m_ctx, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
            nested->addNew();
            setField(*nested, "nakl_number", fieldOf(m_header, "nakl_number"));
            setField(*nested, "tovar_number", component.tovarNumber);
            setField(*nested, "reestr_number", reestr);
            setField(*nested, "recipe_number", 0);
            setField(*nested, "kol", need - amountOf(*batch, "kol"));
            setField(*nested, "cena_rozn", fieldOf(*batch, "cena_rozn"));
            setField(*nested, "cena_dol", fieldOf(*batch, "cena_dol"));
            for (const char* column : {"cena_zak", "cena_zak_dol", "cena_opt", "cena_opt_dol"})
                setField(*nested, column, 0.0);
            setField(*nested, "list_prih_number", fieldOf(line, "list_number"));
            nested->update();
            // Read back as the act's lines are posted, with the goods name the journal copies.
            RecordsetPtr made = lookup::open(m_ctx,
                                             QStringLiteral("select list.*, tovar.tovar_name from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                            " where list.list_number=?"),
                                             {fieldOf(*nested, "list_number")}, LockType::Optimistic);
            made->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
            if (!make(*made))
                return false;
            batch->resync();
        }
    }

    RecordsetPtr incoming = lookup::open(m_ctx, incomingRowsOf(QStringLiteral(" and list.kol_current>0")), {reestr});
    if (incoming->eof())
        incoming = lookup::open(m_ctx, incomingRowsOf(QString()), {reestr});
    if (incoming->eof()) {
        ShowMessage(m_ctx, Msg::BatchHasNoReceipts, {name, position});
        return false;
    }

    const double held = amountOf(*batch, "kol");
    double remaining = need;
    const int last = incoming->recordCount();
    int n = 1;
    for (incoming->moveFirst(); !incoming->eof() && remaining > 0; incoming->moveNext(), ++n) {
        RecordsetPtr source = openForChange(m_ctx,
                                            QStringLiteral("select list_number, nakl_number, kol_current, cena_opt, cena_opt_dol, serial_number"
                                                           " from list where list_number=?"),
                                            {wholeOf(*incoming, "list_number")});
        if (source->eof())
            throw errors::rowGone();
        const double available = amountOf(*source, "kol_current");
        const bool isLast = n == last;
        if (!(corr_op(m_ctx, available, kNineDecimals) > 0 || (isLast && corr_op(m_ctx, remaining, kNineDecimals) > 0)))
            continue;
        if (isLast && corr_op(m_ctx, remaining - available, kNineDecimals) > 0
            && !mayGoNegative(Msg::IssueBeyondBatchGoOn, {name, held - need, position}))
            return false;
        double taken = remaining;
        if (corr_op(m_ctx, available - remaining, kNineDecimals) < 0 && !isLast) {
            taken = available;
            remaining -= available;
            setField(*source, "kol_current", 0.0);
        } else {
            setField(*source, "kol_current", corr_op(m_ctx, available - remaining, kNineDecimals));
            remaining = 0;
        }
        source->update();

        journal.addNew();
        setField(journal, "reestr_number", reestr);
        setField(journal, "nakl_number", fieldOf(m_header, "nakl_number"));
        setField(journal, "list_number", fieldOf(line, "list_number"));
        setField(journal, "nakl_prih_number", fieldOf(*source, "nakl_number"));
        setField(journal, "list_prih_number", fieldOf(*source, "list_number"));
        setField(journal, "reestr2_number", 0);
        setField(journal, "date_move", fieldOf(m_header, "date_utv"));
        setField(journal, "kol", taken);
        setField(journal, "cena_opt", amountOf(*source, "cena_opt"));
        setField(journal, "cena_opt_dol", amountOf(*source, "cena_opt_dol"));
        setField(journal, "cena_rozn", amountOf(*batch, "cena_rozn"));
        setField(journal, "cena_dol", amountOf(*batch, "cena_dol"));
        setField(journal, "rash_prih", 0);
        setField(journal, "nakl_type", code(DocType::ProductionAct));
        setField(journal, "serial_number", textOf(*source, "serial_number"));
        setField(journal, "fiscal_document", flagOf(m_header, "fiscal_document") ? 1 : 0);
        journal.update();

        cost += taken * amountOf(*source, "cena_opt");
        costDol += taken * amountOf(*source, "cena_opt_dol");
    }

    setField(*batch, "kol", corr_op(m_ctx, held - need, kNineDecimals));
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
    batch->update();
    journalLine(m_ctx, QStringLiteral("Document Approve"), m_header, line, m_balances);
    return true;
}

bool ProductLine::takeBackLine(Recordset& line, int position)
{
    const int tovar = wholeOf(line, "tovar_number");
    const int listNumber = wholeOf(line, "list_number");
    const int act = wholeOf(m_header, "nakl_number");
    const int reestr = wholeOf(line, "reestr_number");
    RecordsetPtr batch = batchByNumber(m_ctx, reestr);
    if (batch->eof()) {
        ShowMessage(m_ctx, Msg::QuickInputBatchNotFound, {reestr});
        return false;
    }
    const QString product = GetTovarName(m_ctx, tovar);
    if (wholeOf(*batch, "tovar_number") != tovar) {
        ShowMessage(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
        return false;
    }
    RecordsetPtr consumed = lookup::open(m_ctx, QStringLiteral("select * from jrn where list_number=? and rash_prih=0 order by jrn_number"), {listNumber});
    if (consumed->eof()) {
        ShowMessage(m_ctx, Msg::LineHasNoIssueRows, {product, position});
        return false;
    }
    Connection& connection = m_ctx.mainConnection();
    for (; !consumed->eof(); consumed->moveNext()) {
        const int drawnFrom = wholeOf(*consumed, "list_prih_number");
        const double kol = amountOf(*consumed, "kol");
        {
            RecordsetPtr source = openForChange(m_ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {drawnFrom});
            if (source->eof()) {
                ShowMessage(m_ctx, Msg::IssuedFromReceiptNotFound, {product, drawnFrom, position});
                return false;
            }
            setField(*source, "kol_current", corr_op(m_ctx, amountOf(*source, "kol_current") + kol, kNineDecimals));
            source->update();
            RecordsetPtr component = batchByNumber(m_ctx, wholeOf(*consumed, "reestr_number"));
            if (component->eof())
                throw errors::rowGone();
            setField(*component, "kol", amountOf(*component, "kol") + kol);
            setField(*component, "last_edit_date", GetNowFromDataBase(m_ctx));
            component->update();
        }
        // A nested line of this product line that the piece was drawn from is taken back first.
        RecordsetPtr nested = openForChange(m_ctx,
                                            QStringLiteral("select * from list where nakl_number=? and list_prih_number=? and list_number<>list_prih_number"
                                                           " and list_number=? order by list_number"),
                                            {act, listNumber, drawnFrom});
        if (!nested->eof()) {
            if (!takeBack(*nested, position))
                return false;
            connection.execute(QStringLiteral("delete from list where list_number=?"), {drawnFrom});
        }
        connection.execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*consumed, "jrn_number")});
    }

    batch->resync();
    const double left = amountOf(*batch, "kol") - amountOf(line, "kol");
    setField(*batch, "kol", left);
    setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
    batch->update();

    setField(line, "kol_current", 0);
    setField(line, "reestr_number", 0);
    line.update();

    const int receipts = lookup::firstValue(m_ctx,
                                            QStringLiteral("select count(jrn_number) as n from jrn where nakl_number=? and list_number=? and list_prih_number=?"
                                                           " and rash_prih<>0"),
                                            {act, listNumber, listNumber}, QStringLiteral("n"), 0)
                             .toInt();
    if (receipts == 0) {
        if (ShowMessage(m_ctx, Msg::ReceiptRowMissingGoOn, {product, position}, vbOKCancel) == vbCancel)
            return false;
    } else if (receipts > 1) {
        ShowMessage(m_ctx, Msg::ReceiptRowsSeveral, {product, position});
        return false;
    } else {
        connection.execute(QStringLiteral("delete from jrn where nakl_number=? and list_number=? and list_prih_number=? and rash_prih<>0"),
                           {act, listNumber, listNumber});
    }
    if (corr_op(m_ctx, left, kNineDecimals) == 0)
        removeIfUnused(reestr);
    return true;
}

// An emptied product batch goes when no movement names it and no line of a document other than
// a receipt, a return report or a production act does.
void ProductLine::removeIfUnused(int reestr)
{
    if (lookup::anyRow(m_ctx, QStringLiteral("select jrn_number from jrn where reestr_number=? or reestr2_number=?"), {reestr, reestr}))
        return;
    if (lookup::anyRow(m_ctx,
                       QStringLiteral("select list.reestr_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                      " where list.reestr_number=? and nakl.nakl_type not in (?, ?, ?, ?)"),
                       {reestr, code(DocType::PurchaseInvoice), code(DocType::ProductionAct), code(DocType::ReturnReport),
                        code(DocType::ReverseProductionAct)}))
        return;
    m_ctx.mainConnection().execute(QStringLiteral("delete from reestr where reestr_number=?"), {reestr});
}

} // namespace orv
