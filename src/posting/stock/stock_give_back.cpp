#include "posting/frame/refusal.h"
#include "posting/stock/stock_give_back.h"

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The document's lines, as the statements below name them.
const QString kDocumentLines = QStringLiteral("select list_number from list where nakl_number=?");

// What a roll-back writes to a batch.
const QStringList kBatchColumns{QStringLiteral("kol"), QStringLiteral("kol_rezerv"), QStringLiteral("last_edit_date")};

// The batch gives up `kol`, stamped `stamp` (the server's time when not given), after question
// 22 when that takes it below zero; `left` is what it holds afterwards. The caller saves it.
bool lowerBatch(Context& ctx, Recordset& batch, double kol, const QString& tovarName, int position, const QDateTime& stamp, double& left)
{
    left = corr_op(ctx, amountOf(batch, "kol") - kol, kNineDecimals);
    setField(batch, "kol", left);
    if (left < 0 && !posting::ask(ctx, Msg::BatchGoesNegativeGoOn, {tovarName, left, position}))
        return false;
    setField(batch, "last_edit_date", stamp.isValid() ? stamp : GetNowFromDataBase(ctx));
    return true;
}

} // namespace

StockGiveBack::StockGiveBack(Context& ctx, int naklNumber, Sides sides, const QStringList& lineColumns)
    : m_ctx(ctx),
      m_naklNumber(naklNumber),
      m_stamp(GetNowFromDataBase(ctx)),
      m_incomingWrites(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("kol_current")}),
      m_lineWrites(QStringLiteral("list"), QStringLiteral("list_number"), lineColumns),
      m_orderLineWrites(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("kol_current")}),
      m_batchWrites(QStringLiteral("reestr"), QStringLiteral("reestr_number"), kBatchColumns),
      m_goneRows(QStringLiteral("jrn"), QStringLiteral("jrn_number")),
      m_goneUses(QStringLiteral("jrn_rezerv"), QStringLiteral("list_number"))
{
    if (sides == Sides::Receiving)
        return;
    const std::vector<SqlStatement> reads = issuingReads(ctx, naklNumber);
    RecordsetPtr rows = lookup::open(ctx, reads[0].sql, reads[0].params);
    for (; !rows->eof(); rows->moveNext())
        m_issueRows[wholeOf(*rows, "list_number")].append({fieldOf(*rows, "jrn_number"), amountOf(*rows, "kol"), wholeOf(*rows, "list_prih_number")});

    RecordsetPtr incoming = lookup::open(ctx, reads[1].sql, reads[1].params, LockType::Optimistic);
    for (; !incoming->eof(); incoming->moveNext())
        m_incoming.insert(wholeOf(*incoming, "list_number"), amountOf(*incoming, "kol_current"));

    RecordsetPtr uses = lookup::open(ctx, reads[2].sql, reads[2].params);
    for (; !uses->eof(); uses->moveNext())
        m_uses[wholeOf(*uses, "list_number")].append({wholeOf(*uses, "list_rezerv_number"), amountOf(*uses, "kol_rezerv")});
    if (m_uses.isEmpty())
        return;
    // The order lines the uses name, locked after the incoming lines.
    RecordsetPtr orderLines = openForChange(ctx,
                                            QStringLiteral("select list_number, kol_current from list where list_number in"
                                                           " (select jrn_rezerv.list_rezerv_number from jrn_rezerv where jrn_rezerv.list_number in (%1))"
                                                           " order by list_number")
                                                .arg(kDocumentLines),
                                            {naklNumber});
    for (; !orderLines->eof(); orderLines->moveNext())
        m_orderLines.insert(wholeOf(*orderLines, "list_number"), amountOf(*orderLines, "kol_current"));
}

std::vector<SqlStatement> StockGiveBack::issuingReads(Session& session, int naklNumber)
{
    return {{QStringLiteral("select list_number, jrn_number, kol, list_prih_number from jrn where rash_prih=0 and list_number in (%1)"
                            " order by list_number, jrn_number")
                 .arg(kDocumentLines),
             {naklNumber}},
            forChange(session,
                      QStringLiteral("select list_number, kol_current from list where list_number in"
                                     " (select jrn.list_prih_number from jrn where jrn.rash_prih=0 and jrn.list_number in (%1)) order by list_number")
                          .arg(kDocumentLines),
                      {naklNumber}),
            {QStringLiteral("select list_number, list_rezerv_number, kol_rezerv from jrn_rezerv where list_number in (%1)"
                            " order by jrn_rezerv_number")
                 .arg(kDocumentLines),
             {naklNumber}}};
}

const QList<IssueRow>& StockGiveBack::issueRowsOf(int listNumber) const
{
    static const QList<IssueRow> none;
    const auto rows = m_issueRows.constFind(listNumber);
    return rows == m_issueRows.cend() ? none : *rows;
}

bool StockGiveBack::giveBack(const Recordset& line, int position, Recordset& batch)
{
    const QString name = textOf(line, "tovar_name");
    const int listNumber = wholeOf(line, "list_number");
    const QList<IssueRow>& rows = issueRowsOf(listNumber);
    if (rows.isEmpty())
        return refuse(m_ctx, Msg::LineHasNoIssueRows, {name, position});
    const double kol = amountOf(line, "kol");
    double issued = 0;
    for (const IssueRow& row : rows)
        issued += row.kol;
    if (corr_op(m_ctx, kol - issued, kNineDecimals) != 0)
        return refuse(m_ctx, Msg::CorrectionRowsDoNotAddUp, {name, kol, issued, position});
    for (const IssueRow& row : rows) {
        const auto incoming = m_incoming.find(row.receipt);
        if (incoming == m_incoming.end())
            return refuse(m_ctx, Msg::IssuedFromReceiptNotFound, {name, row.receipt, position});
        *incoming = corr_op(m_ctx, *incoming + row.kol, kNineDecimals);
        m_incomingWrites.set(row.receipt, {*incoming});
    }
    for (const IssueRow& row : rows)
        m_goneRows.add(row.jrnNumber);
    giveReservationsBack(listNumber, batch);
    setField(batch, "kol", corr_op(m_ctx, amountOf(batch, "kol") + kol, kNineDecimals));
    setField(batch, "last_edit_date", m_stamp);
    batch.updateWith(m_batchWrites);
    return true;
}

bool StockGiveBack::giveServiceBack(const Recordset& line, int position)
{
    const QList<IssueRow>& rows = issueRowsOf(wholeOf(line, "list_number"));
    if (rows.isEmpty())
        return refuse(m_ctx, Msg::LineHasNoIssueRows, {textOf(line, "tovar_name"), position});
    m_goneRows.add(rows.first().jrnNumber);
    return true;
}

// What the line used of client orders' reservations goes back to the order lines and to the
// batch (saved by the caller).
void StockGiveBack::giveReservationsBack(int listNumber, Recordset& batch)
{
    const auto uses = m_uses.constFind(listNumber);
    if (uses == m_uses.cend())
        return;
    for (const ReservationUse& use : *uses) {
        const auto orderLine = m_orderLines.find(use.orderLine);
        if (orderLine != m_orderLines.end()) {
            *orderLine += use.kol;
            m_orderLineWrites.set(use.orderLine, {*orderLine});
            setField(batch, "kol_rezerv", amountOf(batch, "kol_rezerv") + use.kol);
        }
    }
    m_goneUses.add(listNumber);
}

bool StockGiveBack::takeReceivedBack(Recordset& batch, double kol, const QString& tovarName, int position)
{
    double left = 0;
    if (!lowerBatch(m_ctx, batch, kol, tovarName, position, m_stamp, left))
        return false;
    batch.updateWith(m_batchWrites);
    const int reestr = wholeOf(batch, "reestr_number");
    m_emptied.removeAll(reestr);
    if (left == 0)
        m_emptied.append(reestr);
    return true;
}

bool StockGiveBack::dropReceiptRow(int listNumber, const QString& tovarName, int position)
{
    if (!m_receiptRows) {
        m_receiptRows.emplace();
        RecordsetPtr rows = lookup::open(m_ctx,
                                         QStringLiteral("select list_number, jrn_number from jrn where rash_prih<>0 and list_number in (%1)"
                                                        " order by list_number, jrn_number")
                                             .arg(kDocumentLines),
                                         {m_naklNumber});
        for (; !rows->eof(); rows->moveNext())
            (*m_receiptRows)[wholeOf(*rows, "list_number")].append(fieldOf(*rows, "jrn_number"));
    }
    const QVariantList rows = m_receiptRows->value(listNumber);
    if (rows.isEmpty())
        return posting::ask(m_ctx, Msg::ReceiptRowMissingGoOn, {tovarName, position});
    if (rows.size() > 1)
        return refuse(m_ctx, Msg::ReceiptRowsSeveral, {tovarName, position});
    m_goneRows.add(rows.first());
    return true;
}

void StockGiveBack::saveLine(Recordset& line)
{
    line.updateWith(m_lineWrites);
}

bool StockGiveBack::removeNow(int reestrNumber)
{
    writeRows();
    m_emptied.removeAll(reestrNumber);
    return deleteBatchIfUnused(m_ctx, reestrNumber);
}

void StockGiveBack::write()
{
    writeRows();
    if (!m_emptied.isEmpty())
        deleteBatchesIfUnused(m_ctx, m_emptied);
    m_emptied.clear();
}

// The incoming lines before the document's own lines, as the lines were written when each line
// wrote its own.
void StockGiveBack::writeRows()
{
    Connection& connection = m_ctx.mainConnection();
    m_incomingWrites.write(connection);
    m_lineWrites.write(connection);
    m_goneRows.send(connection);
    m_orderLineWrites.write(connection);
    m_goneUses.send(connection);
    m_batchWrites.write(connection);
}

bool takeReceivedStockBack(Context& ctx, Recordset& batch, double kol, const QString& tovarName, int position, double& left, const QDateTime& stamp)
{
    if (!lowerBatch(ctx, batch, kol, tovarName, position, stamp, left))
        return false;
    batch.update();
    return true;
}

bool deleteReceiptRow(Context& ctx, int listNumber, const QString& tovarName, int position)
{
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select jrn_number from jrn where list_number=? and rash_prih<>0"), {listNumber});
    if (rows->eof())
        return posting::ask(ctx, Msg::ReceiptRowMissingGoOn, {tovarName, position});
    if (rows->recordCount() > 1)
        return refuse(ctx, Msg::ReceiptRowsSeveral, {tovarName, position});
    ctx.mainConnection().execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
    return true;
}

bool deleteBatchIfUnused(Session& session, int reestrNumber)
{
    return deleteBatchesIfUnused(session, {reestrNumber}) > 0;
}

int deleteBatchesIfUnused(Session& session, const QList<int>& reestrNumbers)
{
    RowsDelete unused(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                      QStringLiteral("not exists (select jrn_number from jrn where jrn.reestr_number=reestr.reestr_number)"
                                     " and not exists (select jrn_number from jrn where jrn.reestr2_number=reestr.reestr_number)"
                                     " and not exists (select list.list_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                     " where list.reestr_number=reestr.reestr_number and nakl.nakl_type<>?)"),
                      {code(DocType::PurchaseInvoice)});
    for (int reestr : reestrNumbers)
        unused.add(reestr);
    return unused.write(session.mainConnection());
}

} // namespace orv
