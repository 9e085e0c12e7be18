#include "posting/frame/refusal.h"
#include "posting/stock/stock_issue.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_templates.h"
#include "common/goods/serial_numbers.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/stock/batch_lookups.h"
#include "db/connection.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/stock/document_batches.h"
#include "posting/stock/receipt_rows.h"
#include "schema/document_type.h"
#include "session/users.h"
#include "workstation/context.h"

#include <algorithm>

namespace orv {

using namespace posting;

namespace {

StockIssue::Incoming incomingOf(const Recordset& row)
{
    return {fieldOf(row, "nakl_number"), fieldOf(row, "list_number"), amountOf(row, "kol_current"), amountOf(row, "cena_opt"), amountOf(row, "cena_opt_dol")};
}

// The walk's candidates: the receipt rows of batches (%1) joined to their incoming lines, oldest
// receipt first and by line number on one date. %2 is receiptRowsCondition(), %3 narrows the
// incoming lines, %4 orders by batch first, %5 locks the incoming lines on the server.
const QString& candidatesSql()
{
    static const QString sql = QStringLiteral(
        "select jrn.reestr_number, jrn.list_number, list.nakl_number, list.kol_current, list.cena_opt, list.cena_opt_dol"
        " from jrn inner join list on jrn.list_number=list.list_number where %1 and %2%3 order by %4jrn.date_move, jrn.list_number%5");
    return sql;
}

// The oldest incoming line holding stock on every batch of document ?, with `need` the quantity
// of the document's lines on the batch: it mostly covers them all, and then the batch's other
// incoming lines, however many its history holds, are never read. On the server the receipt rows
// come from the journal's index of receipt rows (its predicate is the "rash_prih<>0" of
// receiptRowsCondition()), so the batch's issue rows are never read; a file database walks its
// batch-and-date index.
const QString& leadingCandidatesSql()
{
    static const QString sql = QStringLiteral(
        "select doc.reestr_number, list.list_number, list.nakl_number, list.kol_current, list.cena_opt, list.cena_opt_dol, doc.kol as need"
        " from (select d.reestr_number, sum(d.kol) as kol from list d where d.nakl_number=? group by d.reestr_number) doc"
        " inner join list on list.list_number=(select jrn.list_number from jrn inner join list l on jrn.list_number=l.list_number"
        " where jrn.reestr_number=doc.reestr_number and %1 and l.kol_current>0 order by jrn.date_move, jrn.list_number limit 1)"
        " order by doc.reestr_number")
        .arg(receiptRowsCondition());
    return sql;
}

} // namespace

SqlStatement leadingIncomingRead(Session& session, int naklNumber)
{
    const bool server = session.mainConnection().isPostgres();
    return {server ? leadingCandidatesSql() + QStringLiteral(" for update of list") : leadingCandidatesSql(), {naklNumber}};
}

QStringList stockJournalColumns(bool fiscal)
{
    QStringList columns{QStringLiteral("reestr_number"), QStringLiteral("nakl_number"),     QStringLiteral("list_number"),
                        QStringLiteral("nakl_prih_number"), QStringLiteral("list_prih_number"), QStringLiteral("reestr2_number"),
                        QStringLiteral("date_move"),     QStringLiteral("kol"),             QStringLiteral("cena_opt"),
                        QStringLiteral("cena_opt_dol"),  QStringLiteral("cena_rozn"),       QStringLiteral("cena_dol"),
                        QStringLiteral("rash_prih"),     QStringLiteral("nakl_type"),       QStringLiteral("serial_number")};
    if (fiscal)
        columns << QStringLiteral("fiscal_document");
    return columns;
}

StockIssue::StockIssue(Context& ctx, int department, int userNumber)
    : m_ctx(ctx),
      m_department(department),
      m_user(userNumber),
      m_incomingWrites(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("kol_current")}),
      m_rows(QStringLiteral("jrn"), stockJournalColumns(false)),
      m_fiscalRows(QStringLiteral("jrn"), stockJournalColumns(true))
{
}

bool StockIssue::priceFloor()
{
    if (!m_priceFloor)
        m_priceFloor = SaleMorePurchase(m_ctx, m_user);
    return *m_priceFloor;
}

double StockIssue::currentOf(const Incoming& incoming) const
{
    return m_left.value(incoming.listNumber.toInt(), incoming.kolCurrent);
}

bool StockIssue::issue(const IssueLine& line, const Recordset& batch, const IssueRowStamp& stamp, IssuedStock& issued)
{
    issued = {};
    const QString& name = line.tovarName;
    if (stamp.reestr2Number > 0)
        m_received.insert(stamp.reestr2Number);

    QVector<Incoming> candidates;
    int namedRows = 0;   // the receipt rows of the named incoming line
    if (line.listPrihNumber > 0) {
        if (!namedCandidates(line, batch, namedRows))
            return false;
    } else {
        if (checksSerial(line.naklNumber, batch))
            return refuse(m_ctx, Msg::SerialNumberNeedsReceipt, {name, line.position});
        if (!oldestCandidates(line, candidates))
            return false;
    }

    double rest = line.kol;
    const double held = amountOf(batch, "kol");
    if (rest > held) {
        // No answer takes a batch below nothing for a user without the right: refused unasked.
        if (!NegativeRestsIsAccess(m_ctx, m_user))
            return refuse(m_ctx, Msg::NegativeRestNotAllowed, {GetUserName(m_ctx, m_user)});
        if (!m_ctx.shopServerMode()
            && !posting::ask(m_ctx, Msg::IssueBeyondBatchGoOn, {name, held - line.kol, line.position}))
            return false;
    }

    const bool priceFloor = this->priceFloor();
    if (namedRows > 0) {
        // Every row names the one incoming line: it is read (and locked) once. What the walk
        // left on it earlier is held back and laid over the read quantity (currentOf).
        RecordsetPtr row = openForChange(m_ctx, QStringLiteral("select list_number, nakl_number, kol_current, cena_opt, cena_opt_dol from list where list_number=?"),
                                         {line.listPrihNumber});
        if (row->eof())
            return refuse(m_ctx, Msg::LineReceiptNotFound, {name, line.position});
        candidates.fill(incomingOf(*row), namedRows);
    }

    const int last = int(candidates.size());
    for (int n = 1; n <= last && rest > 0; ++n) {
        const Incoming& incoming = candidates.at(n - 1);
        const double current = currentOf(incoming);
        if (corr_op(m_ctx, current, kNineDecimals) <= 0 && n < last)
            continue;
        const double opt = incoming.cenaOpt;
        const double optDol = incoming.cenaOptDol;
        if (priceFloor) {
            if (aboveAmount(m_ctx, opt, line.cenaRozn))
                return refuse(m_ctx, Msg::SalePriceBelowPurchase, {name, line.cenaRozn, GetUserName(m_ctx, m_user)});
            if (aboveAmount(m_ctx, optDol, line.cenaDol))
                return refuse(m_ctx, Msg::SalePriceDolBelowPurchase, {name, line.cenaDol, GetUserName(m_ctx, m_user)});
        }
        double taken = rest;
        double after = 0;
        if (current < rest && n < last) {
            taken = current;
            rest -= current;
        } else {
            after = corr_op(m_ctx, current - rest, kNineDecimals);
            rest = 0;
        }
        // The row is locked for the posting: its key alone finds it when finish() writes it.
        m_incomingWrites.set(incoming.listNumber, {after});
        m_left.insert(incoming.listNumber.toInt(), after);

        appendRow(line, stamp, taken, &incoming);

        issued.kol += taken;
        issued.value += taken * opt;
        issued.valueDol += taken * optDol;
    }
    return true;
}

bool StockIssue::namedCandidates(const IssueLine& line, const Recordset& batch, int& rows)
{
    const QString& name = line.tovarName;
    const int reestr = line.reestrNumber;
    RecordsetPtr candidates = lookup::open(m_ctx,
                                           QStringLiteral("select jrn.jrn_number, jrn.serial_number, jrn.list_number, jrn.reestr_number, jrn.reestr2_number,"
                                                          " jrn.nakl_type from jrn where jrn.list_number=? and %1 order by jrn.date_move, jrn.list_number")
                                               .arg(receiptRowsCondition()),
                                           {line.listPrihNumber});
    if (candidates->eof())
        return refuse(m_ctx, Msg::LineReceiptNotFound, {name, line.position});
    // The named receipt must have brought the goods into this department; a transfer's
    // receipt row names the receiving department's batch, so it is tested alike.
    const int rowPoint = GetPointOfReestr(m_ctx, wholeOf(*candidates, "reestr_number"));
    if (rowPoint != m_department)
        return refuse(m_ctx, Msg::NamedReceiptAtOtherDepartment, {name, GetNameOfPoint(m_ctx, m_department), GetNameOfPoint(m_ctx, rowPoint)});
    if (checksSerial(line.naklNumber, batch)) {
        const QString rowSerial = textOf(*candidates, "serial_number");
        if (line.serialNumber.isEmpty())
            posting::tell(m_ctx, Msg::SerialNumberMissing, {name, line.position});
        if (!rowSerial.isEmpty() && rowSerial.compare(line.serialNumber, Qt::CaseInsensitive) != 0)
            return refuse(m_ctx, Msg::SerialNumberNotReceipts, {name, line.serialNumber, rowSerial, line.position});
        if (rowSerial.isEmpty() && !line.serialNumber.isEmpty()) {
            // The check reads transfers' issue rows, this document's held ones among them.
            writeHeld();
            if (lookup::anyRow(m_ctx,
                               QStringLiteral("select jrn_number from jrn where ((reestr_number=? and nakl_type in (?, ?)) or (reestr2_number=? and nakl_type=?))"
                                              " and serial_number=?"),
                               {reestr, code(DocType::PurchaseInvoice), code(DocType::ReturnReport), reestr, code(DocType::TransferIssue),
                                line.serialNumber}))
                return refuse(m_ctx, Msg::SerialNumberCameWithOtherReceipt, {name, line.serialNumber, line.position});
        }
    }
    rows = candidates->recordCount();
    return true;
}

bool StockIssue::oldestCandidates(const IssueLine& line, QVector<Incoming>& candidates)
{
    const int reestr = line.reestrNumber;
    bool kept = keptCandidates(line.naklNumber, reestr, candidates);
    if (m_leadingOnly.contains(reestr) && (!kept || !covers(candidates, line.kol))) {
        // Kept was the batch's oldest line alone, and it does not cover the line (on the server
        // a writer may have taken stock from it before it was locked): the batch is read whole,
        // as it stands.
        m_kept.remove(reestr);
        m_leadingOnly.remove(reestr);
        candidates.clear();
        kept = false;
    }
    if (kept) {
        const QVector<int> reach = reached(candidates, line.kol);
        if (std::all_of(reach.cbegin(), reach.cend(), [&](int n) { return candidates.at(n).locked; }))
            return true;
        // The line reaches beyond the kept lines locked for the document: the batch's others are
        // locked now, and the walk goes on their values under the lock.
        lockKeptBatch(reestr);
        candidates.clear();
        if (keptCandidates(line.naklNumber, reestr, candidates))
            return true;
    }
    // The batch's incoming lines as they stand now, locked (after the batch, which the caller
    // holds); all of them when none holds stock.
    writeHeld();
    const QString lock = m_ctx.mainConnection().isPostgres() ? QStringLiteral(" for update of list") : QString();
    const QString batchRows = QStringLiteral("jrn.reestr_number=?");
    // A batch whose kept incoming lines all gave up their stock has no other: the walk goes
    // through all of them.
    const bool usedUp = !m_received.contains(reestr) && m_kept.contains(reestr);
    RecordsetPtr rows;
    if (!usedUp)
        rows = lookup::open(m_ctx, candidatesSql().arg(batchRows, receiptRowsCondition(), QStringLiteral(" and list.kol_current>0"), QString(), lock), {reestr});
    if (usedUp || rows->eof())
        rows = lookup::open(m_ctx, candidatesSql().arg(batchRows, receiptRowsCondition(), QString(), QString(), lock), {reestr});
    if (rows->eof())
        return refuse(m_ctx, Msg::BatchHasNoReceipts, {line.tovarName, line.position});
    for (; !rows->eof(); rows->moveNext())
        candidates << incomingOf(*rows);
    return true;
}

bool StockIssue::keptCandidates(int naklNumber, int reestrNumber, QVector<Incoming>& candidates)
{
    // Stock an earlier line brought into the batch came with incoming lines read after the kept ones.
    if (m_received.contains(reestrNumber))
        return false;
    if (m_keptOf != naklNumber)
        readDocumentCandidates(naklNumber);
    const auto kept = m_kept.constFind(reestrNumber);
    if (kept == m_kept.constEnd())
        return false;
    // The walk only lowers an incoming line's quantity: those holding nothing now stay out.
    for (const Incoming& incoming : *kept) {
        if (currentOf(incoming) > 0)
            candidates << incoming;
    }
    return !candidates.isEmpty();
}

void StockIssue::readDocumentCandidates(int naklNumber)
{
    // What the walk holds back of an incoming line is laid over what is read here (currentOf):
    // a line it took stock from before may still read as holding stock, and is left out then.
    m_kept.clear();
    m_leadingOnly.clear();
    m_keptOf = naklNumber;
    const bool server = m_ctx.mainConnection().isPostgres();
    QHash<int, double> need;
    QVariantList shortBatches;   // batches whose oldest incoming line does not cover the document's lines
    // A batch's oldest incoming line holding stock is the first its lines take from: on the
    // server it is locked as it is read (with its values as the lock found them).
    const SqlStatement read = leadingIncomingRead(m_ctx, naklNumber);
    RecordsetPtr rows = lookup::open(m_ctx, read.sql, read.params);
    for (; !rows->eof(); rows->moveNext()) {
        const int reestr = wholeOf(*rows, "reestr_number");
        Incoming incoming = incomingOf(*rows);
        const double needed = amountOf(*rows, "need");
        need.insert(reestr, needed);
        if (incoming.kolCurrent >= needed) {
            m_kept[reestr] << incoming;
            m_leadingOnly.insert(reestr);
        } else {
            shortBatches << reestr;
        }
    }
    // The others' incoming lines with stock, all of them.
    if (!shortBatches.isEmpty()) {
        const QString batchRows =
            QStringLiteral("jrn.reestr_number in (%1)").arg(QStringList(shortBatches.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        rows = lookup::open(m_ctx, candidatesSql().arg(batchRows, receiptRowsCondition(), QStringLiteral(" and list.kol_current>0"),
                                                       QStringLiteral("jrn.reestr_number, "), QString()),
                            shortBatches);
        for (; !rows->eof(); rows->moveNext()) {
            Incoming incoming = incomingOf(*rows);
            incoming.locked = !server;
            m_kept[wholeOf(*rows, "reestr_number")] << incoming;
        }
    }
    if (!server || m_kept.isEmpty())
        return;
    // The lines the document's lines on each batch will take from, by the quantities read, are
    // locked together (the batches are locked already, by the caller).
    QVariantList wanted;
    for (auto batch = m_kept.cbegin(); batch != m_kept.cend(); ++batch) {
        for (int n : reached(*batch, need.value(batch.key()))) {
            if (!batch->at(n).locked)
                wanted << batch->at(n).listNumber;
        }
    }
    lockKept(wanted);
    // A writer that took stock from them between the read and the lock leaves them short: the
    // rest of such a batch's lines are locked too.
    QVariantList more;
    for (auto batch = m_kept.cbegin(); batch != m_kept.cend(); ++batch) {
        const QVector<int> reach = reached(*batch, need.value(batch.key()));
        if (std::any_of(reach.cbegin(), reach.cend(), [&](int n) { return !batch->at(n).locked; })) {
            for (const Incoming& incoming : *batch) {
                if (!incoming.locked)
                    more << incoming.listNumber;
            }
        }
    }
    lockKept(more);
}

void StockIssue::lockKept(const QVariantList& listNumbers)
{
    if (listNumbers.isEmpty())
        return;
    const QString marks = QStringList(listNumbers.size(), QStringLiteral("?")).join(QLatin1Char(','));
    RecordsetPtr rows = openForChange(
        m_ctx, QStringLiteral("select list_number, nakl_number, kol_current, cena_opt, cena_opt_dol from list where list_number in (%1) order by list_number").arg(marks),
        listNumbers);
    QHash<int, Incoming> locked;
    for (; !rows->eof(); rows->moveNext()) {
        const Incoming incoming = incomingOf(*rows);
        locked.insert(incoming.listNumber.toInt(), incoming);
    }
    // A line named but not found is gone with its receipt: it holds nothing for the walk.
    QSet<int> named;
    for (const QVariant& listNumber : listNumbers)
        named.insert(listNumber.toInt());
    for (auto batch = m_kept.begin(); batch != m_kept.end();) {
        QVector<Incoming>& lines = *batch;
        for (int n = int(lines.size()) - 1; n >= 0; --n) {
            const int number = lines.at(n).listNumber.toInt();
            if (!named.contains(number))
                continue;
            const auto now = locked.constFind(number);
            if (now == locked.constEnd() || now->kolCurrent <= 0) {
                lines.removeAt(n);
                continue;
            }
            lines[n] = *now;
            lines[n].locked = true;
        }
        batch = lines.isEmpty() ? m_kept.erase(batch) : std::next(batch);
    }
}

void StockIssue::lockKeptBatch(int reestrNumber)
{
    QVariantList rest;
    for (const Incoming& incoming : m_kept.value(reestrNumber)) {
        if (!incoming.locked)
            rest << incoming.listNumber;
    }
    lockKept(rest);
}

bool StockIssue::covers(const QVector<Incoming>& candidates, double need) const
{
    double held = 0;
    for (const Incoming& incoming : candidates)
        held += currentOf(incoming);
    return held >= need;
}

QVector<int> StockIssue::reached(const QVector<Incoming>& candidates, double need) const
{
    // As the walk goes: lines holding nothing are passed over but the last, the line that covers
    // what is left ends it, and the last takes whatever is left.
    QVector<int> out;
    const int last = int(candidates.size());
    double rest = need;
    for (int n = 1; n <= last && rest > 0; ++n) {
        const double current = currentOf(candidates.at(n - 1));
        if (corr_op(m_ctx, current, kNineDecimals) <= 0 && n < last)
            continue;
        out << n - 1;
        if (current < rest && n < last)
            rest -= current;
        else
            rest = 0;
    }
    return out;
}

void StockIssue::writeHeld()
{
    Connection& connection = m_ctx.mainConnection();
    m_incomingWrites.write(connection);
    m_rows.write(connection);
    m_fiscalRows.write(connection);
}

void StockIssue::finish()
{
    writeHeld();
}

void StockIssue::issueJob(const IssueLine& line, const IssueRowStamp& stamp)
{
    appendRow(line, stamp, line.kol, nullptr);
}

bool StockIssue::checksSerial(int naklNumber, const Recordset& batch)
{
    if (const int known = batch.fieldIndex(batchSerialCheckField()); known >= 0)
        return NzValue(batch.value(known), false).toBool();
    const int tovarNumber = wholeOf(batch, "tovar_number");
    if (m_serialChecksOf != naklNumber) {
        m_serialChecks = serialChecksOfDocumentBatches(m_ctx, naklNumber);
        m_serialChecksOf = naklNumber;
    }
    const auto known = m_serialChecks.constFind(tovarNumber);
    return known != m_serialChecks.constEnd() ? *known : GetCheckSerial(m_ctx, tovarNumber);
}

void StockIssue::appendRow(const IssueLine& line, const IssueRowStamp& stamp, double kol, const Incoming* incoming)
{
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
    if (isNullOrEmpty(stamp.fiscalDocument)) {
        m_rows.add(std::move(values));
    } else {
        values << stamp.fiscalDocument;
        m_fiscalRows.add(std::move(values));
    }
}

} // namespace orv
