/*
 * Writes the documents with which the new database starts: cash, stock and partner balances as
 * they stood just before the first date, and then the present batch quantities. Figures are read
 * from the main connection and rows are written through run.target. Later movements and
 * settlements that hang on documents from before the start are pointed to the new ones by their
 * old keys, so the copied tables must already be in the target. OpeningRun carries what the steps
 * share, among it the departments, the period's limits and the settlements the copy could not
 * write, which are crossed off as they get written here.
 */
#include "maintenance/opening_documents.h"

#include "common/documents/doc_totals.h"
#include "common/money/cash_rests.h"
#include "common/partners/partner_balances.h"
#include "common/prices/rounding.h"
#include "common/row_insert.h"
#include "common/settings/currency.h"
#include "common/stock/batch_history.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "maintenance/table_copy.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QPair>
#include <cmath>

namespace orv {

namespace {

const QString kForm = QStringLiteral("SQLFreshCopyWizard");
const QString kStatusBar = QStringLiteral("StatusBar");
// Quantities are compared and kept at nine decimals: what is left below is floating-point dust.
constexpr int kQuantityScale = 1000000000;
// Every opening document carries the number 1.
const QString kOpeningDocNumber = QStringLiteral("1");

using Columns = RowValues;

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

void progress(OpeningRun& run, const QString& phase, const QString& key, int n, int total)
{
    Context& ctx = run.ctx;
    // The third of 12 gives 100.0 * 3 / 12 = 25. A total of 0 counts as finished instead of being
    // divided by.
    run.progress.step(total > 0 ? int(100.0 * n / total) : 100,
                      TranslateWord(ctx, phase, kForm, kStatusBar) + QLatin1Char(' ') + key + QLatin1Char(' ') +
                          TranslateWord(ctx, QStringLiteral("Records Affected:"), kForm, kStatusBar) + QLatin1Char(' ') + QString::number(n) +
                          QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("All Records:"), kForm, kStatusBar) + QLatin1Char(' ') +
                          QString::number(total));
}

// A price derived through the exchange rate; a rate of 0 gives no price but a clear failure.
double perRate(double value, double rate)
{
    // A floating-point division by 0 raises no error but gives infinity or NaN, which would go on
    // into the price columns. Normally 410 at a rate of 41 gives 10.
    if (rate == 0)
        throw errors::invalidArgument(QStringLiteral("the current exchange rate is 0: the prices of the other currency cannot be derived"));
    return value / rate;
}

// The columns every opening document starts with.
Columns documentHead(OpeningRun& run, int department, int counterparty, DocType type, const QVariant& article)
{
    // The queries here take date_utv < firstMoment() as "before the start". An opening document is
    // stamped with that very moment, so it does not count as earlier itself. Callers append their
    // own columns to this list.
    return {{QStringLiteral("doc_number"), kOpeningDocNumber},
            {QStringLiteral("point1_number"), department},
            {QStringLiteral("point2_number"), counterparty},
            {QStringLiteral("articl_number"), article},
            {QStringLiteral("date_utv"), run.firstMoment()},
            {QStringLiteral("date_nakl"), QDateTime(ActiveDate(run.ctx), QTime(0, 0))},
            {QStringLiteral("nakl_type"), code(type)},
            {QStringLiteral("utv"), 1}};
}

// What is left of one batch. The two sums are signed totals of quantity times price, so dividing
// them by `rest` gives the batch's average price in each currency.
struct RestRow {
    int goods = 0;
    int batch = 0;
    double rest = 0;
    double optSumma = 0;
    double optSummaDol = 0;
};

// Nets the movements of each batch strictly before the first moment, with rash_prih 0 subtracted
// and other rows added. A batch with 10 in and 4 out, all at a cena_opt of 5, gives a rest of 6
// and an optSumma of 50 - 20 = 30.
QList<RestRow> stockRests(OpeningRun& run, int department)
{
    Cursor q = run.ctx.mainConnection().query(
        QStringLiteral("SELECT reestr.tovar_number, reestr.reestr_number,"
                       " SUM(CASE WHEN jrn.rash_prih = 0 THEN -jrn.kol ELSE jrn.kol END) AS rest,"
                       " SUM(CASE WHEN jrn.rash_prih = 0 THEN -jrn.cena_opt * jrn.kol ELSE jrn.kol * jrn.cena_opt END) AS opt_summa,"
                       " SUM(CASE WHEN jrn.rash_prih = 0 THEN -jrn.cena_opt_dol * jrn.kol ELSE jrn.kol * jrn.cena_opt_dol END) AS opt_summa_dol"
                       " FROM reestr INNER JOIN jrn ON reestr.reestr_number = jrn.reestr_number"
                       " WHERE jrn.date_move < ? AND reestr.point_number = ?"
                       " GROUP BY reestr.tovar_number, reestr.reestr_number ORDER BY reestr.reestr_number"),
        {run.firstMoment(), department});
    QList<RestRow> rows;
    while (q.next()) {
        // Movements that should cancel, such as 0.1 + 0.2 - 0.3, can leave about 5.6e-17 in
        // floating point. Unrounded, that would pass the test below as stock and become the
        // divisor of a price.
        RestRow r{q.value(0).toInt(), q.value(1).toInt(), corr_op(run.ctx, q.value(2).toDouble(), kQuantityScale), q.value(3).toDouble(),
                  q.value(4).toDouble()};
        // Only a zero rest is dropped, which is what lets writeStockDocument divide by it. A
        // negative one is kept, and its price still comes out positive: -10 / -2 = 5.
        if (r.rest != 0)
            rows << r;
    }
    return rows;
}

// Hands the later movements of a batch that came from an earlier receipt over to the opening
// line; answers the line's current quantity after the outgoing ones.
double handOverMovements(OpeningRun& run, int batch, int doc, int line, double kolCurrent)
{
    // Finds movements of the new period whose receipt lies before it, with the batch in either of
    // the two batch columns. The rows are read from the main database and changed in the target,
    // so the updates do not disturb the cursor.
    Cursor later = run.ctx.mainConnection().query(
        QStringLiteral("SELECT jrn.jrn_number, jrn.rash_prih, jrn.kol FROM jrn INNER JOIN nakl ON jrn.nakl_prih_number = nakl.nakl_number"
                       " WHERE jrn.date_move >= ? AND nakl.date_utv < ? AND (jrn.reestr_number = ? OR jrn.reestr2_number = ?)"
                       " ORDER BY jrn.jrn_number"),
        {run.firstMoment(), run.firstMoment(), batch, batch});
    while (later.next()) {
        const int moved = run.target.execute(QStringLiteral("UPDATE jrn SET nakl_prih_number = ?, list_prih_number = ? WHERE jrn_number = ?"),
                                             {doc, line, later.value(0)});
        // A movement the target does not hold changes no row and therefore does not reduce the
        // line either. From an opening quantity of 10, outgoing movements of 3 and 2 leave 5; an
        // incoming one is pointed to the new line but not subtracted.
        if (moved > 0 && later.value(1).toInt() == 0)
            kolCurrent -= later.value(2).toDouble();
    }
    return kolCurrent;
}

void writeStockDocument(OpeningRun& run, const Department& department, double kurs)
{
    Context& ctx = run.ctx;
    Columns head = documentHead(run, department.number, run.startSupplier.toInt(), DocType::PurchaseInvoice, run.startArticle);
    head << Columns{{QStringLiteral("osn"), TranslateWord(ctx, QStringLiteral("Start Rests Input"), kForm, QString())},
                    {QStringLiteral("rash_prih"), 1},
                    {QStringLiteral("kurs"), kurs},
                    {QStringLiteral("sys_kurs"), kurs}};
    // Inserted before its lines because they carry its key, and without totals because these
    // follow from the lines. A department without stock gets the document too, with no lines.
    const int doc = insertRow(run.target, QStringLiteral("nakl"), QStringLiteral("nakl_number"), head);

    const QList<RestRow> rests = stockRests(run, department.number);
    const QDateTime dayBefore = run.lastMomentBefore();
    int n = 0;
    for (const RestRow& r : rests) {
        ++n;
        double zak = 0, zakDol = 0, rozn = 0, dol = 0;
        // Val_P decides which currency leads: the average and the last price are taken in that
        // currency, and the other one is derived through the rate. With a rest of 6 and a rate of
        // 41, an optSumma of 246 gives zak 41 and zakDol 1; in the other case an optSummaDol of 12
        // gives zakDol 2 and zak 82.
        if (Val_P(ctx) == 0) {
            zak = r.optSumma / r.rest;
            zakDol = perRate(zak, kurs);
            // Asked for as of the last moment before the start, so that a price set within the new
            // period does not slip into the opening line.
            rozn = LastCenaReestrOnDate(ctx, r.batch, false, true, dayBefore);
            dol = perRate(rozn, kurs);
        } else {
            zakDol = r.optSummaDol / r.rest;
            zak = zakDol * kurs;
            dol = LastCenaReestrOnDate(ctx, r.batch, true, true, dayBefore);
            rozn = dol * kurs;
        }
        const int line = insertRow(run.target, QStringLiteral("list"), QStringLiteral("list_number"),
                                   {{QStringLiteral("nakl_number"), doc},
                                    {QStringLiteral("tovar_number"), r.goods},
                                    {QStringLiteral("reestr_number"), r.batch},
                                    {QStringLiteral("kol"), r.rest},
                                    {QStringLiteral("kol_current"), r.rest},
                                    {QStringLiteral("cena_zak"), zak},
                                    {QStringLiteral("cena_zak_dol"), zakDol},
                                    {QStringLiteral("cena_rozn"), rozn},
                                    {QStringLiteral("cena_dol"), dol},
                                    {QStringLiteral("cena_opt"), zak},
                                    {QStringLiteral("cena_opt_dol"), zakDol}});
        // The movement names the opening document and line twice, as its own place and as its
        // receipt, because for this batch the receipt in the new database is the opening line
        // itself.
        insertRow(run.target, QStringLiteral("jrn"), QStringLiteral("jrn_number"),
                  {{QStringLiteral("reestr_number"), r.batch},
                   {QStringLiteral("nakl_number"), doc},
                   {QStringLiteral("list_number"), line},
                   {QStringLiteral("nakl_prih_number"), doc},
                   {QStringLiteral("list_prih_number"), line},
                   {QStringLiteral("reestr2_number"), 0},
                   {QStringLiteral("date_move"), run.firstMoment()},
                   {QStringLiteral("kol"), r.rest},
                   {QStringLiteral("cena_opt"), zak},
                   {QStringLiteral("cena_opt_dol"), zakDol},
                   {QStringLiteral("cena_rozn"), rozn},
                   {QStringLiteral("cena_dol"), dol},
                   {QStringLiteral("rash_prih"), 1},
                   {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)},
                   {QStringLiteral("serial_number"), QString()},
                   {QStringLiteral("fiscal_document"), 0}});
        // Must follow the insert of the line, whose key the movements receive. `kol` keeps the
        // opening quantity, and only kol_current falls by what has gone out since.
        const double kolCurrent = handOverMovements(run, r.batch, doc, line, r.rest);
        // An exact comparison is enough here: with nothing subtracted the very same value comes
        // back, and the extra update is saved.
        if (kolCurrent != r.rest)
            run.target.execute(QStringLiteral("UPDATE list SET kol_current = ? WHERE list_number = ?"), {kolCurrent, line});
        progress(run, QStringLiteral("Start Purchase Invoice Creating. Point:"), department.name, n, int(rests.size()));
    }

    // Done after the loop, when all lines are in place, and given the target connection because
    // this document exists only there.
    const DocBottomLine t = GetDocBottomLine(ctx, doc, ctx.valP(), &run.target);
    run.target.execute(QStringLiteral("UPDATE nakl SET sum_opt = ?, sum_opt_dol = ?, sum_rozn = ?, sum_dol = ?, sum_tara = ?, sum_tara_dol = ?,"
                                      " sum_volume = ?, sum_weight = ?, sum_opl = 0, sum_opl_dol = 0, sum_vzr = 0, sum_vzr_dol = 0"
                                      " WHERE nakl_number = ?"),
                       {t.sum_opt, t.sum_opt_dol, t.sum_rozn, t.sum_dol, t.sum_tara, t.sum_tara_dol, t.sum_volume, t.sum_weight, doc});
}

// One balance document: the amounts given are the sizes of the balances it carries.
int writeBalanceDocument(OpeningRun& run, int partner, bool incoming, double amount, double amountDol)
{
    // Balance documents are issued from the first department, so the list must not be empty;
    // writeOpeningBalances makes sure of that.
    Columns c = documentHead(run, run.departments.first().number, partner, DocType::ClientDebtCorrection, QVariant());
    // The article column is taken out altogether, so the insert does not name it instead of
    // writing a null into it.
    c.removeIf([](const QPair<QString, QVariant>& p) { return p.first == QLatin1String("articl_number"); });
    // The sign lives in rash_prih alone: a balance of 250 is written as 1 with 250, one of -250 as
    // 0 with 250. sum_opl and sum_opl_dol start at the full size, and writePartnerBalance lowers
    // them by the later settlements.
    c << Columns{{QStringLiteral("rash_prih"), incoming ? 1 : 0},
                 {QStringLiteral("sum_rozn"), amount},
                 {QStringLiteral("sum_dol"), amountDol},
                 {QStringLiteral("sum_opl"), amount},
                 {QStringLiteral("sum_opl_dol"), amountDol},
                 {QStringLiteral("sum_vzr"), amount},
                 {QStringLiteral("sum_vzr_dol"), amountDol}};
    return insertRow(run.target, QStringLiteral("nakl"), QStringLiteral("nakl_number"), c);
}

// A settlement the copy could not write (its counter-document was not copied): written now
// with its own key, pointing to the balance document, and the numbering set past that key.
// False when the target still refuses it.
bool insertHandedOverSettlement(OpeningRun& run, const Cursor& row, int doc)
{
    // The column list comes from the row itself, so the whole settlement is carried over, key
    // included. Only nakl2_number is replaced, since the document it named is not in the target.
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < row.columnCount(); ++i) {
        const QString name = row.columnName(i);
        names << quoted(name);
        marks << QStringLiteral("?");
        values << (name == QLatin1String("nakl2_number") ? QVariant(doc) : row.value(i));
    }
    // The attempt has a Transaction of its own, so that a refusal can be rolled back and answered
    // with false instead of ending the run with an error.
    Transaction one(run.target);
    try {
        // An identity column that the database always generates refuses a key given by hand unless
        // the statement says OVERRIDING SYSTEM VALUE.
        run.target.execute(QStringLiteral("INSERT INTO jrn_opl (%1) OVERRIDING SYSTEM VALUE VALUES (%2)")
                               .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           values);
    } catch (const Error&) {
        one.rollback();
        return false;
    }
    one.commit();
    // A key written by hand does not advance the identity numbering. Without this step a later
    // insert, such as the one in splitOffSecondCurrency, could draw a number already in use.
    resetIdentityNumbering(run.target, QStringLiteral("jrn_opl"));
    return true;
}

// The second-currency part of a settlement, moved off the row (which keeps the main currency)
// onto a settlement row of its own that settles the second currency's balance document.
void splitOffSecondCurrency(OpeningRun& run, const Cursor& row, int key, int docDol)
{
    // A settlement of 410 with 10 in the second currency keeps 410 and 0 here, and the new row
    // carries 0 and 10. `row` still holds the values read from the main database, so this update
    // does not change the amount copied below.
    run.target.execute(QStringLiteral("UPDATE jrn_opl SET sum_opl_dol = 0 WHERE jrn_opl_number = ?"), {key});
    Columns c;
    for (int i = 0; i < row.columnCount(); ++i) {
        const QString name = row.columnName(i);
        // The new row must get a number of its own; the old key stays with the part that remains.
        if (name == QLatin1String("jrn_opl_number"))
            continue;
        if (name == QLatin1String("nakl2_number"))
            c << Columns::value_type{name, docDol};
        else if (name == QLatin1String("sum_opl"))
            c << Columns::value_type{name, 0.0};
        else
            c << Columns::value_type{name, row.value(i)};
    }
    insertRow(run.target, QStringLiteral("jrn_opl"), QStringLiteral("jrn_opl_number"), c);
}

// Works in a fixed order: the balances before the start, the documents that carry them, the later
// settlements pointed to these documents, and last the open amounts reduced by what was settled.
// The documents must come first because the settlements receive their keys.
void writePartnerBalance(OpeningRun& run, int partner)
{
    Context& ctx = run.ctx;
    const QDateTime before = run.lastMomentBefore();
    const double b = CliSaldoCalcOnDate(ctx, partner, before, false);
    const double b2 = CliSaldoCalcOnDate(ctx, partner, before, true);
    // A zero balance counts as not incoming and still gets its document, since later settlements
    // may need one to point to.
    const bool incoming = b > 0;
    // A second-currency balance of the other sign cannot share the direction of the main one.
    const bool ownDocumentForDol = b2 != 0 && (b2 > 0) != incoming;
    // With balances of 100 and -5 this document carries 100 and 0 as incoming, and a second one
    // carries 0 and 5 as outgoing. With 100 and 5 one document carries both. With 0 and 5 there
    // are two again, because the zero counts as not incoming.
    const int doc = writeBalanceDocument(run, partner, incoming, std::abs(b), ownDocumentForDol ? 0.0 : std::abs(b2));
    const int docDol = ownDocumentForDol ? writeBalanceDocument(run, partner, b2 > 0, 0.0, std::abs(b2)) : doc;

    // Picks the partner's settlements made in the new period for documents from before it. Those
    // documents are replaced by the balance documents, so the link has to move.
    Cursor later = ctx.mainConnection().query(
        QStringLiteral("SELECT jrn_opl.* FROM jrn_opl INNER JOIN nakl ON jrn_opl.nakl2_number = nakl.nakl_number"
                       " WHERE nakl.date_utv < ? AND jrn_opl.date_opl >= ? AND nakl.point2_number = ? ORDER BY jrn_opl.jrn_opl_number"),
        {run.firstMoment(), run.firstMoment(), partner});
    const int keyColumn = later.columnIndex(QStringLiteral("jrn_opl_number"));
    double settled = 0, settledDol = 0;
    while (later.next()) {
        const int key = later.value(keyColumn).toInt();
        const double amount = later.value(QStringLiteral("sum_opl")).toDouble();
        const double amountDol = later.value(QStringLiteral("sum_opl_dol")).toDouble();
        // Where the second currency's balance has a document of its own, a settlement's
        // second-currency part settles that document: each document's open amounts stay its
        // settlement amounts less the settlements bound to it.
        const bool apart = docDol != doc && amountDol != 0;
        // A settlement with nothing in the main currency goes straight to the second currency's
        // document. One with both parts goes to the main document first and is split further down.
        const int bindTo = apart && amount == 0 ? docDol : doc;
        // As a rule the row was copied and the update is enough. If no row changed, only a
        // settlement noted as refused by the copy is inserted; another missing one is passed over
        // and must not reduce the open amounts either.
        bool handedOver = run.target.execute(QStringLiteral("UPDATE jrn_opl SET nakl2_number = ? WHERE jrn_opl_number = ?"), {bindTo, key}) > 0;
        if (!handedOver && run.refusedSettlements.contains(key) && insertHandedOverSettlement(run, later, bindTo)) {
            // Crossed off at once, so the set ends up holding only settlements that are still
            // unwritten.
            run.refusedSettlements.remove(key);
            handedOver = true;
        }
        if (!handedOver)
            continue;
        // Only a row bound to the main document still carries both parts; one already bound to
        // docDol needs no split.
        if (apart && bindTo == doc)
            splitOffSecondCurrency(run, later, key, docDol);
        settled += amount;
        settledDol += amountDol;
    }
    // An opening sum_opl of 250 with later settlements of 100 and 50 ends at 100.
    if (settled != 0)
        run.target.execute(QStringLiteral("UPDATE nakl SET sum_opl = sum_opl - ? WHERE nakl_number = ?"), {settled, doc});
    // When both currencies share a document, docDol equals doc and this lowers the second amount
    // on the same row.
    if (settledDol != 0)
        run.target.execute(QStringLiteral("UPDATE nakl SET sum_opl_dol = sum_opl_dol - ? WHERE nakl_number = ?"), {settledDol, docDol});
}

} // namespace

// Takes the points with post = 0, while writeOpeningBalances takes those with post <> 0, so no
// point is handled as both department and partner. The order by number matters: the first
// department issues all balance documents.
QList<Department> ownDepartments(Context& ctx)
{
    Cursor q = ctx.mainConnection().query(QStringLiteral("SELECT point_number, name_point FROM point WHERE post = 0 ORDER BY point_number"));
    QList<Department> out;
    while (q.next())
        out << Department{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

// Each department's cash becomes one slip per currency, told apart by r_dol. The main one is
// written even for a zero rest, the other only when there is an amount: rests of 500 and 20 give
// two documents, 500 and 0 give one.
void writeOpeningCash(OpeningRun& run)
{
    Context& ctx = run.ctx;
    const double kurs = current_kurs(ctx);
    const QString osn = TranslateWord(ctx, QStringLiteral("Start Cash Input"), kForm, QString());
    const QDateTime before = run.lastMomentBefore();
    int n = 0;
    for (const Department& d : run.departments) {
        ++n;
        const double rest = RestKassa(ctx, d.number, before, false, false);
        const double restDol = RestKassa(ctx, d.number, before, true, false);
        Columns c = documentHead(run, d.number, run.startSupplier.toInt(), DocType::PayInSlip, run.startArticle);
        c << Columns{{QStringLiteral("osn"), osn},         {QStringLiteral("rash_prih"), 1},   {QStringLiteral("kurs"), kurs},
                     {QStringLiteral("sys_kurs"), kurs},   {QStringLiteral("sum_opl"), 0},     {QStringLiteral("sum_opl_dol"), 0},
                     {QStringLiteral("sum_vzr"), 0},       {QStringLiteral("sum_vzr_dol"), 0}};
        // Both slips start as copies of the same columns, so what is added for one currency does
        // not end up in the other's insert.
        Columns main = c;
        main << Columns{{QStringLiteral("r_dol"), 0}, {QStringLiteral("sum_rozn"), rest}, {QStringLiteral("sum_dol"), 0}};
        insertRow(run.target, QStringLiteral("nakl"), QStringLiteral("nakl_number"), main);
        if (!sameAmount(ctx, restDol, 0)) {
            Columns dol = c;
            dol << Columns{{QStringLiteral("r_dol"), 1}, {QStringLiteral("sum_rozn"), 0}, {QStringLiteral("sum_dol"), restDol}};
            insertRow(run.target, QStringLiteral("nakl"), QStringLiteral("nakl_number"), dol);
        }
        progress(run, QStringLiteral("Start Cash Rests Creating. Point:"), d.name, n, int(run.departments.size()));
    }
}

void writeOpeningStock(OpeningRun& run)
{
    // Read once for all departments, so their derived prices rest on the same rate.
    const double kurs = current_kurs(run.ctx);
    for (const Department& d : run.departments)
        writeStockDocument(run, d, kurs);
}

void writeOpeningBalances(OpeningRun& run)
{
    // Without a department there is nobody to issue the balance documents, and first() on an empty
    // list is not allowed.
    if (run.departments.isEmpty())
        return;
    Cursor partners = run.ctx.mainConnection().query(
        QStringLiteral("SELECT point_number, name_point FROM point WHERE post <> 0 ORDER BY point_number"));
    // The partners are collected first, which gives the progress its total and finishes this
    // cursor before writePartnerBalance sends its own queries over the same connection.
    QList<Department> all;
    while (partners.next())
        all << Department{partners.value(0).toInt(), partners.value(1).toString()};
    int n = 0;
    for (const Department& p : all) {
        ++n;
        writePartnerBalance(run, p.number);
        progress(run, QStringLiteral("Start Client Saldo Creating. Client:"), p.name, n, int(all.size()));
    }
}

// Unlike stockRests, this sums the movements without a date limit, so each batch gets its quantity
// as of now and not as of the start. The sums come from the main database, and the inner join
// leaves out batches without movements.
void setBatchQuantities(OpeningRun& run)
{
    Context& ctx = run.ctx;
    // One time for the whole run, so all batches get the same last_edit_date.
    const QDateTime now = GetNowFromDataBase(ctx);
    Cursor q = ctx.mainConnection().query(
        QStringLiteral("SELECT reestr.reestr_number, SUM(CASE WHEN jrn.rash_prih = 0 THEN -jrn.kol ELSE jrn.kol END) AS rest"
                       " FROM reestr INNER JOIN jrn ON reestr.reestr_number = jrn.reestr_number"
                       " GROUP BY reestr.reestr_number ORDER BY reestr.reestr_number"));
    QList<QPair<int, double>> rests;
    while (q.next())
        rests << qMakePair(q.value(0).toInt(), q.value(1).toDouble());
    int n = 0;
    for (const auto& [batch, rest] : rests) {
        ++n;
        const int changed = run.target.execute(QStringLiteral("UPDATE reestr SET kol = ?, last_edit_date = ? WHERE reestr_number = ?"),
                                               {corr_op(ctx, rest, kQuantityScale), now, batch});
        // Every batch with movements has to be in the target. No changed row means that it is not
        // there, and the error stops the work instead of leaving a batch without its quantity.
        if (changed == 0)
            throw errors::unspecified(QStringLiteral("the batch %1 is not in the new database").arg(batch));
        progress(run, QStringLiteral("Inventory Rests Check. Inventory No.:"), QString::number(batch), n, int(rests.size()));
    }
}

} // namespace orv
