/*
 * Puts together the SQL behind a cash document: its updatable header row, the lists to choose from
 * and the documents a payment can be bound to. Some texts are named queries fetched through the
 * context and extended here with a where clause, others are written out in full. Apart from the
 * header row, which is opened at once, the functions only return text and values for the caller to
 * run.
 */
#include "cash/cash_order_data.h"

#include "db/error.h"
#include "db/query_runner.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

namespace {

QString named(Context& ctx, const QString& name)
{
    // Trimming makes a query of blanks count as missing, and lets callers append their own clause.
    const QString sql = GetSql(ctx, name).trimmed();
    if (sql.isEmpty())
        throw errors::statementFailed(QStringLiteral("The named query %1 is missing.").arg(name));
    return sql;
}

// The types a payment settles, by its kind and direction.
QString settledTypes(int typeCode, bool writeOff)
{
    // These conditions are joined by a bare "or" with no brackets around the whole, so whoever
    // puts them beside an "and" must bracket them, as boundDocuments does.
    const QString outgoing = QStringLiteral("(nakl.nakl_type=0)or(nakl.nakl_type=23)or((nakl.nakl_type=10)and(rash_prih=0))");
    const QString incoming = QStringLiteral("(nakl.nakl_type=1)or(nakl.nakl_type=16)or((nakl.nakl_type=10)and(rash_prih<>0))");
    if (is(typeCode, DocType::PayInSlip))
        return outgoing;
    if (is(typeCode, DocType::PaymentOrder))
        return incoming;
    return writeOff ? outgoing + QStringLiteral("or(nakl.nakl_type=8)") : incoming + QStringLiteral("or(nakl.nakl_type=7)");
}

} // namespace

bool isCashWindowType(int typeCode)
{
    return is(typeCode, DocType::PayInSlip) || is(typeCode, DocType::PaymentOrder) || is(typeCode, DocType::CashTransferIssue) ||
           is(typeCode, DocType::ClientDebtCorrection);
}

RecordsetPtr openCashDocument(Context& ctx, int naklNumber)
{
    // The where clause is appended to the stored text, so CashOrderQuery must end where one can
    // follow: it can have no where or order by of its own at that level.
    RecordsetPtr row = OpenRecordset(ctx.mainConnection(), named(ctx, QStringLiteral("CashOrderQuery")) + QStringLiteral(" where nakl.nakl_number=?"),
                                     {naklNumber}, LockType::Optimistic);
    // Names the one table that edits are written to and the key that finds its row.
    row->setUpdateTable(QStringLiteral("nakl"), {QStringLiteral("nakl_number")});
    return row;
}

CashStatement pointList(Context& ctx, bool partners)
{
    return {named(ctx, partners ? QStringLiteral("CliListQuery") : QStringLiteral("ListPointQuery")), {}};
}

CashStatement articleList(bool approved)
{
    return {approved ? QStringLiteral("select * from articl order by articl_name") : QStringLiteral("select * from articl where closed=0 order by articl_name"),
            {}};
}

CashStatement agentList()
{
    // The added row has an empty name, so the agent lists can offer "none" as an ordinary choice
    // with number 0.
    return {QStringLiteral("select * from (select point_number, name_point from point where comm_agent<>0 "
                           "union all select 0 as point_number, '' as name_point) union_query order by name_point"),
            {}};
}

CashStatement boundDocuments(Context& ctx, const BoundDocumentsOf& of)
{
    // The statement returned here has no text, so a caller has to test for that before running it.
    if (!secondListHasPartners(of.typeCode))
        return {};
    const QString base = named(ctx, QStringLiteral("BundleDocPaymentQuery"));
    // An approved document is looked up by boundDocument alone; partner and writeOff matter only
    // in the branch below.
    if (of.approved)
        return {base + QStringLiteral(" where nakl_number=?"), {of.boundDocument}};
    return {base + QStringLiteral(" where (point2_number=?)and(utv<>0)and(sum_opl>0)and(") + settledTypes(of.typeCode, of.writeOff) +
                QStringLiteral(") order by date_utv, nakl_number"),
            {of.partner}};
}

} // namespace orv
