#include "posting/production/production_line.h"

#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/prices/price_rules.h"
#include "common/prices/rounding.h"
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
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QVector>

namespace orv {

using namespace posting;

namespace {

constexpr int kProductionItem = 1;

// The stock-journal rows that bring goods into a batch, each with the incoming line that holds
// what is left of them and its values: the row's own line (a reverse production's component
// row names the product line it came from as its source, while the stock it brought sits on the
// component line). `lock` locks the incoming lines on the server.
QString incomingRowsOf(const QString& extra, const QString& lock)
{
    return QStringLiteral("select jrn.jrn_number, list.list_number, list.nakl_number, list.kol_current, list.cena_opt, list.cena_opt_dol,"
                          " list.serial_number from jrn inner join list on jrn.list_number=list.list_number"
                          " where jrn.reestr_number=? and %1%2"
                          " order by jrn.date_move, jrn.list_number%3")
        .arg(receiptRowsCondition(), extra, lock);
}

// An incoming line a component is drawn from, as read with the batch's receipt rows.
struct Incoming {
    QVariant listNumber;
    QVariant naklNumber;
    double kolCurrent = 0;
    double cenaOpt = 0;
    double cenaOptDol = 0;
    QString serialNumber;
};

// A consumption row of a product line being taken back, with what its incoming line says.
struct Consumed {
    QVariant jrnNumber;
    int reestr = 0;
    int drawnFrom = 0;
    double kol = 0;
    bool sourceFound = false;
    bool fromNestedLine = false;   // the incoming line is a nested line serving this product line
};

RecordsetPtr batchByNumber(Session& session, int reestr)
{
    return openForChange(session, QStringLiteral("select * from reestr where reestr_number=?"), {reestr});
}

} // namespace

ProductLine::ProductLine(Context& ctx, const Recordset& header, const PartnerBalances& balances)
    : m_ctx(ctx),
      m_header(header),
      m_balances(balances),
      m_lineWrites(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("kol_current")}),
      m_batchWrites(QStringLiteral("reestr"), QStringLiteral("reestr_number"), {QStringLiteral("kol"), QStringLiteral("last_edit_date")}),
      m_issueRows(QStringLiteral("jrn"), stockJournalColumns(true)),
      m_receiptRows(QStringLiteral("jrn"), stockJournalColumns(false)),
      m_rowDeletes(QStringLiteral("jrn"), QStringLiteral("jrn_number"))
{
}

bool ProductLine::make(Recordset& line)
{
    return forgetHeldUnlessDone([&] { return inProcedure("SimpleProd", [&] { return makeLine(line); }); },
                                [this] { forgetHeld(); });
}

bool ProductLine::takeBack(Recordset& line, int position)
{
    return forgetHeldUnlessDone([&] { return inProcedure("SimpleProdOtk", [&] { return takeBackLine(line, position); }); },
                                [this] { forgetHeld(); });
}

// Sends what is held back: the incoming lines and batches first, then the journal rows in the
// order they were made (the consumption rows before the receipt row they went into).
void ProductLine::writeHeld()
{
    Connection& connection = m_ctx.mainConnection();
    m_lineWrites.write(connection);
    m_batchWrites.write(connection);
    m_issueRows.write(connection);
    m_receiptRows.write(connection);
    m_rowDeletes.write(connection);
    m_heldBatches.clear();
    m_heldGoods.clear();
}

// A refused or failed line leaves what it held to the caller's roll-back.
void ProductLine::forgetHeld()
{
    m_lineWrites.clear();
    m_batchWrites.clear();
    m_issueRows.clear();
    m_receiptRows.clear();
    m_rowDeletes.clear();
    m_heldBatches.clear();
    m_heldGoods.clear();
}

bool ProductLine::makeLine(Recordset& line)
{
    // The workstation's warning switch is read afresh for every line, nested ones too.
    m_warn = setting::read(m_ctx, setting::ShowNegativeRestsWarning);
    const int tovar = wholeOf(line, "tovar_number");
    const int reestr = wholeOf(line, "reestr_number");
    RecordsetPtr batch = batchByNumber(m_ctx, reestr);
    if (batch->eof())
        return refuse(m_ctx, Msg::BatchNoLongerExists, {reestr});
    const Recipe recipe = ChosenRecipe(m_ctx, tovar, wholeOf(line, "recipe_number"));
    if (!recipe.found())
        return refuse(m_ctx, Msg::RecipeNotFound, {GetTovarName(m_ctx, tovar)});
    const QString& product = recipe.productName;
    if (recipe.size <= 0)
        return refuse(m_ctx, Msg::RecipeOutputNotPositive, {product});
    if (wholeOf(*batch, "tovar_number") != tovar)
        return refuse(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
    if (recipe.components.isEmpty())
        return refuse(m_ctx, Msg::RecipeHasNoComponents, {product});

    const RecipeChain::Scope making(m_chain, tovar);
    m_now = GetNowFromDataBase(m_ctx);
    if (m_ctx.mainConnection().isPostgres()) {
        // The components' batches are locked together, by number, before any incoming line.
        QString marks;
        QVariantList params{fieldOf(m_header, "point1_number")};
        for (const RecipeComponent& component : recipe.components) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            params << component.tovarNumber;
        }
        lookup::open(m_ctx,
                     QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number in (%1) order by reestr_number for update").arg(marks),
                     params);
    }
    double cost = 0, costDol = 0;
    int position = 1;
    for (const RecipeComponent& component : recipe.components) {
        if (!issueComponent(line, recipe, component, position++, cost, costDol))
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
    m_receiptRows.add({reestr, fieldOf(m_header, "nakl_number"), fieldOf(line, "list_number"), fieldOf(m_header, "nakl_number"),
                       fieldOf(line, "list_number"), 0, isNullOrEmpty(date) ? QVariant(QDateTime(ActiveDate(m_ctx), QTime(0, 0))) : date, kol,
                       amountOf(line, "cena_opt"), amountOf(line, "cena_opt_dol"), amountOf(line, "cena_rozn"), amountOf(line, "cena_dol"), 1,
                       code(DocType::ProductionAct), textOf(line, "serial_number")});

    // No component is of the product's goods at any depth (the chain check refuses it): the
    // batch still holds what it held when it was read.
    m_batchWrites.set(reestr, {amountOf(*batch, "kol") + kol, m_now});
    writeHeld();
    return true;
}

bool ProductLine::mayGoNegative(MessageId message, const QVariantList& params)
{
    // No answer takes stock below nothing for a user without the right: refused unasked.
    const int user = wholeOf(m_header, "user_number");
    if (!NegativeRestsIsAccess(m_ctx, user))
        return refuse(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, user)});
    return m_ctx.shopServerMode() || !m_warn || ask(m_ctx, message, params);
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

bool ProductLine::issueComponent(const Recordset& line, const Recipe& recipe, const RecipeComponent& component, int position, double& cost,
                                 double& costDol)
{
    const QString& product = recipe.productName;
    const QString& name = component.tovarName;
    if (component.kol <= 0)
        return refuse(m_ctx, Msg::RecipeComponentQuantityNotPositive, {name, product, component.kol});
    // A product among its own components would be made inside itself without end.
    if (m_chain.contains(component.tovarNumber))
        return refuse(m_ctx, Msg::RecipeContainsItself, {product});
    const double need = component.kol / recipe.size * amountOf(line, "kol");
    const int workshop = wholeOf(m_header, "point1_number");

    // The workshop's fullest batch of the component gives it all; what an earlier component of
    // the same goods took from the batches is written first.
    if (m_heldGoods.contains(component.tovarNumber))
        writeHeld();
    RecordsetPtr batch =
        openForChange(m_ctx, QStringLiteral("select * from reestr where point_number=? and tovar_number=? order by kol desc"), {workshop, component.tovarNumber});
    if (batch->eof()) {
        if (component.tovarType != kProductionItem)
            return refuse(m_ctx, Msg::ComponentHasNoBatch, {product, name});
        batch = newComponentBatch(component);
    }
    const int reestr = wholeOf(*batch, "reestr_number");

    if (corr_op(m_ctx, need - amountOf(*batch, "kol"), kNineDecimals) > 0) {
        if (component.tovarType != kProductionItem) {
            if (!mayGoNegative(Msg::ComponentBelowNeedGoOn, {product, name, amountOf(*batch, "kol"), need}))
                return false;
        } else {
            // The shortfall is made first, by a line of its own that serves this one; it reads
            // what the components before this one changed.
            writeHeld();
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

    // The batch's incoming lines with their values, locked, once: those holding stock, else all.
    if (m_heldBatches.contains(reestr))
        writeHeld();
    const QString lock = m_ctx.mainConnection().isPostgres() ? QStringLiteral(" for update of list") : QString();
    RecordsetPtr rows = lookup::open(m_ctx, incomingRowsOf(QStringLiteral(" and list.kol_current>0"), lock), {reestr});
    if (rows->eof())
        rows = lookup::open(m_ctx, incomingRowsOf(QString(), lock), {reestr});
    if (rows->eof())
        return refuse(m_ctx, Msg::BatchHasNoReceipts, {name, position});
    QVector<Incoming> incoming;
    for (; !rows->eof(); rows->moveNext())
        incoming.push_back({fieldOf(*rows, "list_number"), fieldOf(*rows, "nakl_number"), amountOf(*rows, "kol_current"), amountOf(*rows, "cena_opt"),
                            amountOf(*rows, "cena_opt_dol"), textOf(*rows, "serial_number")});
    rows.reset();

    const double held = amountOf(*batch, "kol");
    const QVariant act = fieldOf(m_header, "nakl_number");
    const QVariant date = fieldOf(m_header, "date_utv");
    const int fiscal = flagOf(m_header, "fiscal_document") ? 1 : 0;
    // What the walk left on an incoming line met twice (a line with more than one receipt row).
    QHash<qlonglong, double> left;
    double remaining = need;
    const int last = int(incoming.size());
    for (int n = 1; n <= last && remaining > 0; ++n) {
        const Incoming& source = incoming.at(n - 1);
        const qlonglong key = source.listNumber.toLongLong();
        const double available = left.value(key, source.kolCurrent);
        const bool isLast = n == last;
        if (!(corr_op(m_ctx, available, kNineDecimals) > 0 || (isLast && corr_op(m_ctx, remaining, kNineDecimals) > 0)))
            continue;
        if (isLast && corr_op(m_ctx, remaining - available, kNineDecimals) > 0
            && !mayGoNegative(Msg::IssueBeyondBatchGoOn, {name, held - need, position}))
            return false;
        double taken = remaining;
        double after = 0;
        if (corr_op(m_ctx, available - remaining, kNineDecimals) < 0 && !isLast) {
            taken = available;
            remaining -= available;
        } else {
            after = corr_op(m_ctx, available - remaining, kNineDecimals);
            remaining = 0;
        }
        left.insert(key, after);
        m_lineWrites.set(source.listNumber, {after});
        m_issueRows.add({reestr, act, fieldOf(line, "list_number"), source.naklNumber, source.listNumber, 0, date, taken, source.cenaOpt,
                         source.cenaOptDol, amountOf(*batch, "cena_rozn"), amountOf(*batch, "cena_dol"), 0, code(DocType::ProductionAct),
                         source.serialNumber, fiscal});

        cost += taken * source.cenaOpt;
        costDol += taken * source.cenaOptDol;
    }

    m_batchWrites.set(reestr, {corr_op(m_ctx, held - need, kNineDecimals), m_now});
    m_heldBatches.insert(reestr);
    m_heldGoods.insert(component.tovarNumber);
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
    if (batch->eof())
        return refuse(m_ctx, Msg::BatchNoLongerExists, {reestr});
    const QString product = GetTovarName(m_ctx, tovar);
    if (wholeOf(*batch, "tovar_number") != tovar)
        return refuse(m_ctx, Msg::ProductBatchHoldsOtherGoods, {product});
    // The line's consumption rows with what their incoming lines say, in the order they were written.
    QVector<Consumed> consumed;
    {
        RecordsetPtr rows = lookup::open(m_ctx,
                                         QStringLiteral("select jrn.jrn_number, jrn.reestr_number, jrn.list_prih_number, jrn.kol, source.list_number as source_number,"
                                                        " source.nakl_number as source_nakl, source.list_prih_number as source_prih"
                                                        " from jrn left join list source on source.list_number=jrn.list_prih_number"
                                                        " where jrn.list_number=? and jrn.rash_prih=0 order by jrn.jrn_number"),
                                         {listNumber});
        for (; !rows->eof(); rows->moveNext()) {
            Consumed row;
            row.jrnNumber = fieldOf(*rows, "jrn_number");
            row.reestr = wholeOf(*rows, "reestr_number");
            row.drawnFrom = wholeOf(*rows, "list_prih_number");
            row.kol = amountOf(*rows, "kol");
            row.sourceFound = !isNullOrEmpty(fieldOf(*rows, "source_number"));
            row.fromNestedLine = row.sourceFound && wholeOf(*rows, "source_nakl") == act && wholeOf(*rows, "source_prih") == listNumber
                                 && row.drawnFrom != listNumber;
            consumed.push_back(row);
        }
    }
    if (consumed.isEmpty())
        return refuse(m_ctx, Msg::LineHasNoIssueRows, {product, position});
    m_now = GetNowFromDataBase(m_ctx);
    // What the component batches and incoming lines hold, locked in that order; read again after
    // a nested line was taken back, which may have given back to them too.
    QHash<int, double> batchKol;
    QHash<int, double> lineKol;
    readGiveBackValues(listNumber, batchKol, lineKol);
    QSet<int> deletedLines;
    bool productBatchTouched = false;
    Connection& connection = m_ctx.mainConnection();
    for (const Consumed& row : consumed) {
        if (!row.sourceFound || deletedLines.contains(row.drawnFrom))
            return refuse(m_ctx, Msg::IssuedFromReceiptNotFound, {product, row.drawnFrom, position});
        const double back = corr_op(m_ctx, lineKol.value(row.drawnFrom) + row.kol, kNineDecimals);
        lineKol.insert(row.drawnFrom, back);
        m_lineWrites.set(row.drawnFrom, {back});
        const auto batchAt = batchKol.find(row.reestr);
        if (batchAt == batchKol.end())
            throw errors::rowGone();
        *batchAt += row.kol;
        productBatchTouched = productBatchTouched || row.reestr == reestr || row.fromNestedLine;
        m_batchWrites.set(row.reestr, {*batchAt, m_now});
        // A nested line of this product line that the piece was drawn from is taken back first,
        // from what has been given back so far.
        if (row.fromNestedLine) {
            writeHeld();
            RecordsetPtr nested = openForChange(m_ctx, QStringLiteral("select * from list where list_number=?"), {row.drawnFrom});
            if (nested->eof())
                throw errors::rowGone();
            if (!takeBack(*nested, position))
                return false;
            nested.reset();
            connection.execute(QStringLiteral("delete from list where list_number=?"), {row.drawnFrom});
            deletedLines.insert(row.drawnFrom);
            m_now = GetNowFromDataBase(m_ctx);
            readGiveBackValues(listNumber, batchKol, lineKol);
        }
        m_rowDeletes.add(row.jrnNumber);
    }
    writeHeld();

    // Only a row of the product's own batch, or a nested line's giving back, passes through it.
    if (productBatchTouched)
        batch->resync();
    const double left = amountOf(*batch, "kol") - amountOf(line, "kol");
    setField(*batch, "kol", left);
    setField(*batch, "last_edit_date", m_now);
    batch->update();

    setField(line, "kol_current", 0);
    setField(line, "reestr_number", 0);
    line.update();

    // The receipt row goes; more than one is refused, and the caller's roll-back keeps them.
    const int receipts = connection.execute(QStringLiteral("delete from jrn where nakl_number=? and list_number=? and list_prih_number=? and rash_prih<>0"),
                                            {act, listNumber, listNumber});
    if (receipts == 0) {
        if (!ask(m_ctx, Msg::ReceiptRowMissingGoOn, {product, position}))
            return false;
    } else if (receipts > 1) {
        return refuse(m_ctx, Msg::ReceiptRowsSeveral, {product, position});
    }
    if (corr_op(m_ctx, left, kNineDecimals) == 0)
        removeIfUnused(reestr);
    return true;
}

// The kol of the batches the line's consumption rows name and the kol_current of their incoming
// lines, each set locked (on the server) in one statement, the batches first.
void ProductLine::readGiveBackValues(int listNumber, QHash<int, double>& batches, QHash<int, double>& lines)
{
    const QString lock = m_ctx.mainConnection().isPostgres() ? QStringLiteral(" for update") : QString();
    batches.clear();
    lines.clear();
    RecordsetPtr rows = lookup::open(m_ctx,
                                     QStringLiteral("select reestr_number, kol from reestr where reestr_number in"
                                                    " (select reestr_number from jrn where list_number=? and rash_prih=0) order by reestr_number%1")
                                         .arg(lock),
                                     {listNumber});
    for (; !rows->eof(); rows->moveNext())
        batches.insert(wholeOf(*rows, "reestr_number"), amountOf(*rows, "kol"));
    rows = lookup::open(m_ctx,
                        QStringLiteral("select list_number, kol_current from list where list_number in"
                                       " (select list_prih_number from jrn where list_number=? and rash_prih=0) order by list_number%1")
                            .arg(lock),
                        {listNumber});
    for (; !rows->eof(); rows->moveNext())
        lines.insert(wholeOf(*rows, "list_number"), amountOf(*rows, "kol_current"));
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
