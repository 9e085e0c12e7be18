/*
 * Takes a line's quantity out of the incoming lines that brought the goods in, and writes a
 * journal row for each portion taken. issue() picks candidate receipts, either the one the line
 * names or those of the batch by date, checks serial numbers, shortage and prices, then walks the
 * candidates, lowering kol_current and calling appendRow(). issueJob() writes a single row with no
 * incoming line behind it. The price rule and the serial checks are cached in the object between
 * lines. The batch record is only read here, so reducing its kol is left to the caller.
 */
#include "posting/stock_issue.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_templates.h"
#include "common/goods/serial_numbers.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/stock/batch_lookups.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/locked_rows.h"
#include "posting/price_compare.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;

// The journal rows that bring stock into a batch. The stock a row brought sits on the row's own
// line: a receipt's row names that line as its source too, a reverse production's component
// row names the product line it came from instead.
QString incomingRows()
{
    // The type codes are put into the text itself, so the statements using it pass just their own
    // parameters.
    return QStringLiteral("jrn.nakl_type in (%1, %2, %3, %4, %5) and jrn.rash_prih<>0")
        .arg(code(DocType::PurchaseInvoice))
        .arg(code(DocType::TransferReceipt))
        .arg(code(DocType::ReturnReport))
        .arg(code(DocType::ProductionAct))
        .arg(code(DocType::ReverseProductionAct));
}

bool refuse(Context& ctx, int message, const QVariantList& params)
{
    ShowMessage(ctx, message, params);
    return false;
}

// Reads either a joined candidate row or a row of list opened alone, so both selects must name
// these five columns.
StockIssue::Incoming incomingOf(const Recordset& row)
{
    return {fieldOf(row, "nakl_number"), fieldOf(row, "list_number"), amountOf(row, "kol_current"), amountOf(row, "cena_opt"), amountOf(row, "cena_opt_dol")};
}

} // namespace

StockIssue::StockIssue(Context& ctx, int department, int userNumber) : m_ctx(ctx), m_department(department), m_user(userNumber) {}

// The setting is asked for once, at the first line, and then kept for the object's life; it
// belongs to the user given at construction.
bool StockIssue::priceFloor()
{
    if (!m_priceFloor)
        m_priceFloor = SaleMorePurchase(m_ctx, m_user);
    return *m_priceFloor;
}

// False can come in the middle of the walk, when earlier portions are already written and counted
// in `issued`. The caller must then undo the transaction and ignore the totals.
bool StockIssue::issue(const IssueLine& line, const Recordset& batch, const IssueRowStamp& stamp, IssuedStock& issued)
{
    issued = {};
    const QString& name = line.tovarName;
    const int reestr = line.reestrNumber;
    RecordsetPtr candidates;
    bool withIncoming = false;   // the candidates carry their incoming lines' values

    if (line.listPrihNumber > 0) {
        candidates = lookup::open(m_ctx,
                                  QStringLiteral("select jrn.jrn_number, jrn.serial_number, jrn.list_number, jrn.reestr_number, jrn.reestr2_number,"
                                                 " jrn.nakl_type from jrn where jrn.list_number=? and %1 order by jrn.date_move, jrn.list_number")
                                      .arg(incomingRows()),
                                  {line.listPrihNumber});
        if (candidates->eof())
            return refuse(m_ctx, Msg::LineReceiptNotFound, {name, line.position});
        // The named receipt must have brought the goods into this department; a transfer's
        // receipt row names the receiving department's batch, so it is tested alike.
        const int rowPoint = GetPointOfReestr(m_ctx, wholeOf(*candidates, "reestr_number"));
        if (rowPoint != m_department)
            return refuse(m_ctx, Msg::NamedReceiptAtOtherDepartment, {name, GetNameOfPoint(m_ctx, m_department), GetNameOfPoint(m_ctx, rowPoint)});
        if (checksSerial(line.naklNumber, wholeOf(batch, "tovar_number"))) {
            const QString rowSerial = textOf(*candidates, "serial_number");
            // A missing serial number is only reported at this point. If the receipt has one, the
            // comparison below still refuses the line, so an empty number passes only when the
            // receipt has none either.
            if (line.serialNumber.isEmpty())
                ShowMessage(m_ctx, Msg::SerialNumberMissing, {name, line.position});
            if (!rowSerial.isEmpty() && rowSerial.compare(line.serialNumber, Qt::CaseInsensitive) != 0)
                return refuse(m_ctx, Msg::SerialNumberNotReceipts, {name, line.serialNumber, rowSerial, line.position});
            // The named receipt carries no serial number but the line does. If that number is on
            // another row that brought goods into this batch, the line names the wrong receipt. A
            // transfer's issue row names the batch it filled in reestr2_number, hence the separate
            // test.
            if (rowSerial.isEmpty() && !line.serialNumber.isEmpty()
                && lookup::anyRow(m_ctx,
                                  QStringLiteral("select jrn_number from jrn where ((reestr_number=? and nakl_type in (?, ?)) or (reestr2_number=? and nakl_type=?))"
                                                 " and serial_number=?"),
                                  {reestr, code(DocType::PurchaseInvoice), code(DocType::ReturnReport), reestr, code(DocType::TransferIssue),
                                   line.serialNumber}))
                return refuse(m_ctx, Msg::SerialNumberCameWithOtherReceipt, {name, line.serialNumber, line.position});
        }
    } else {
        // Without a named receipt there is no row to compare the serial number with, so goods
        // under serial control stop here.
        if (checksSerial(line.naklNumber, wholeOf(batch, "tovar_number")))
            return refuse(m_ctx, Msg::SerialNumberNeedsReceipt, {name, line.position});
        // The incoming line is the receipt row's own line, whose rest the walk takes (see
        // incomingRows). The candidates bring their incoming lines' values, locked (after the
        // batch, which the caller holds).
        const QString sql = QStringLiteral("select jrn.jrn_number, jrn.serial_number, jrn.list_number, list.nakl_number, list.kol_current, list.cena_opt,"
                                           " list.cena_opt_dol from jrn inner join list on jrn.list_number=list.list_number"
                                           " where jrn.reestr_number=? and %1%2 order by jrn.date_move, jrn.list_number%3");
        // "of list" limits the lock to the incoming lines and leaves the joined journal rows
        // unlocked.
        const QString lock = m_ctx.mainConnection().isPostgres() ? QStringLiteral(" for update of list") : QString();
        // Receipts with something left are tried first. If there are none, the query runs again
        // without that condition, so that a permitted shortage still has an incoming line to be
        // booked on.
        candidates = lookup::open(m_ctx, sql.arg(incomingRows(), QStringLiteral(" and list.kol_current>0"), lock), {reestr});
        if (candidates->eof())
            candidates = lookup::open(m_ctx, sql.arg(incomingRows(), QString(), lock), {reestr});
        withIncoming = true;
        if (candidates->eof())
            return refuse(m_ctx, Msg::BatchHasNoReceipts, {name, line.position});
    }

    double rest = line.kol;
    const double held = amountOf(batch, "kol");
    // With 5 in the batch and 8 asked for, the question shows -3. Shop server mode skips the
    // question, but the user's right to go negative is checked in both cases.
    if (rest > held) {
        if (!m_ctx.shopServerMode()
            && ShowMessage(m_ctx, Msg::IssueBeyondBatchGoOn, {name, held - line.kol, line.position}, vbOKCancel) == vbCancel)
            return false;
        if (!NegativeRestsIsAccess(m_ctx, m_user))
            return refuse(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, m_user)});
    }

    const bool priceFloor = this->priceFloor();
    const int last = candidates->recordCount();
    // What this walk left on an incoming line, for a second candidate row naming it.
    QHash<int, double> left;
    int n = 1;
    // n counts skipped rows too, so n == last marks the final candidate. A line whose kol is zero
    // or less never enters the loop and succeeds without a journal row.
    for (candidates->moveFirst(); !candidates->eof() && rest > 0; candidates->moveNext(), ++n) {
        Incoming incoming;
        if (withIncoming) {
            incoming = incomingOf(*candidates);
        } else {
            RecordsetPtr row = openForChange(m_ctx, QStringLiteral("select list_number, nakl_number, kol_current, cena_opt, cena_opt_dol from list where list_number=?"),
                                             {wholeOf(*candidates, "list_number")});
            if (row->eof())
                return refuse(m_ctx, Msg::LineReceiptNotFound, {name, line.position});
            incoming = incomingOf(*row);
        }
        const int incomingNumber = incoming.listNumber.toInt();
        // The candidates were fetched before the walk began, so a second row naming the same
        // incoming line would still show the old quantity. The value this walk left there replaces
        // it.
        if (const auto was = left.constFind(incomingNumber); was != left.constEnd())
            incoming.kolCurrent = *was;
        const double current = incoming.kolCurrent;
        // An exhausted line is passed over unless it is the last one, which has to take whatever
        // is still missing.
        if (corr_op(m_ctx, current, kNineDecimals) <= 0 && n < last)
            continue;
        const double opt = incoming.cenaOpt;
        const double optDol = incoming.cenaOptDol;
        // Checked against every receipt actually drawn on, since their purchase prices can differ:
        // a line may pass on its first receipt and be refused on its second.
        if (priceFloor) {
            if (aboveAmount(m_ctx, opt, line.cenaRozn))
                return refuse(m_ctx, Msg::SalePriceBelowPurchase, {name, line.cenaRozn, GetUserName(m_ctx, m_user)});
            if (aboveAmount(m_ctx, optDol, line.cenaDol))
                return refuse(m_ctx, Msg::SalePriceDolBelowPurchase, {name, line.cenaDol, GetUserName(m_ctx, m_user)});
        }
        double taken = rest;
        double after = 0;
        // Any candidate but the last gives no more than it has; the last takes the whole rest,
        // even below zero. For a line of 10 over receipts holding 4 and 3, the first gives 4 and
        // is left at 0, and the second gives 6 and is left at -3.
        if (current < rest && n < last) {
            taken = current;
            rest -= current;
        } else {
            after = corr_op(m_ctx, current - rest, kNineDecimals);
            rest = 0;
        }
        // The row is locked for the posting: its key alone finds it.
        m_ctx.mainConnection().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {after, incoming.listNumber});
        left.insert(incomingNumber, after);

        appendRow(line, stamp, taken, &incoming);

        // The totals are valued at the purchase prices of the receipts used: 4 at 10 and 6 at 12
        // make a value of 112.
        issued.kol += taken;
        issued.value += taken * opt;
        issued.valueDol += taken * optDol;
    }
    return true;
}

void StockIssue::finish() {}

// Passing no incoming line leaves the receipt numbers and purchase prices of the row at zero, and
// no kol_current changes.
void StockIssue::issueJob(const IssueLine& line, const IssueRowStamp& stamp)
{
    appendRow(line, stamp, line.kol, nullptr);
}

// Holds the checks of one document at a time and reloads them when another document's number
// arrives, so lines are best issued document by document. Goods absent from the loaded map are
// looked up singly, and that answer is not kept.
bool StockIssue::checksSerial(int naklNumber, int tovarNumber)
{
    if (m_serialChecksOf != naklNumber) {
        m_serialChecks = serialChecksOfDocumentBatches(m_ctx, naklNumber);
        m_serialChecksOf = naklNumber;
    }
    const auto known = m_serialChecks.constFind(tovarNumber);
    return known != m_serialChecks.constEnd() ? *known : GetCheckSerial(m_ctx, tovarNumber);
}

void StockIssue::appendRow(const IssueLine& line, const IssueRowStamp& stamp, double kol, const Incoming* incoming)
{
    // One statement text for each form of the row, so the connection prepares it once.
    static const QString columns = QStringLiteral(
        "insert into jrn (reestr_number, nakl_number, list_number, nakl_prih_number, list_prih_number, reestr2_number, date_move, kol, cena_opt,"
        " cena_opt_dol, cena_rozn, cena_dol, rash_prih, nakl_type, serial_number");
    static const QString withoutFiscal = columns + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const QString withFiscal = columns + QStringLiteral(", fiscal_document) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The values must stay in the order of the column list, fifteen of them. The literal 0 is
    // rash_prih, the mark by which a roll-back finds issue rows.
    QVariantList values{line.reestrNumber,
                        line.naklNumber,
                        line.listNumber,
                        incoming ? incoming->naklNumber : QVariant(0),
                        incoming ? incoming->listNumber : QVariant(0),
                        stamp.reestr2Number,
                        stamp.dateMove,
                        kol,
                        incoming ? incoming->cenaOpt : 0.0,
                        incoming ? incoming->cenaOptDol : 0.0,
                        line.cenaRozn,
                        line.cenaDol,
                        0,
                        stamp.naklType,
                        line.serialNumber};
    // The fiscal document is the last column of the longer statement, so its value is appended at
    // the end. When it is null or empty the column is left out, and the table's default applies.
    const bool fiscal = !isNullOrEmpty(stamp.fiscalDocument);
    if (fiscal)
        values << stamp.fiscalDocument;
    m_ctx.mainConnection().execute(fiscal ? withFiscal : withoutFiscal, values);
}

} // namespace orv
