#include "posting/stock/reservation_use.h"

#include "db/connection.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

ReservationUse::ReservationUse(Context& ctx, int naklNumber, int department, int holder)
    : m_ctx(ctx),
      m_naklNumber(naklNumber),
      m_department(department),
      m_holder(holder),
      m_orderLineWrites(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("kol_current")}),
      m_uses(QStringLiteral("jrn_rezerv"), {QStringLiteral("list_number"), QStringLiteral("list_rezerv_number"), QStringLiteral("kol_rezerv")})
{
}

// The holder's reserving order lines on the batches the document's lines name, in the order
// they are used: the order posted first, then the lower order number, then the lower line
// number. Only the order lines are locked, not their orders' headers (a release of an order
// locks its header before the batch).
void ReservationUse::read()
{
    m_read = true;
    RecordsetPtr rows = openForChange(m_ctx,
                                      QStringLiteral("select list_number, reestr_number, kol_current from list where list_number in"
                                                     " (select o.list_number from list o inner join nakl on o.nakl_number=nakl.nakl_number"
                                                     " where nakl.nakl_type=? and nakl.utv<>0 and nakl.order_rezerved<>0"
                                                     " and nakl.point1_number=? and nakl.point2_number=?"
                                                     " and o.reestr_number in (select d.reestr_number from list d where d.nakl_number=?))"
                                                     " order by (select nakl.date_utv from nakl where nakl.nakl_number=list.nakl_number),"
                                                     " nakl_number, list_number"),
                                      {code(DocType::ClientOrder), m_department, m_holder, m_naklNumber});
    for (; !rows->eof(); rows->moveNext())
        m_byBatch[wholeOf(*rows, "reestr_number")].append({wholeOf(*rows, "list_number"), amountOf(*rows, "kol_current")});
}

double ReservationUse::use(Recordset& batch, int issuingLine, double need)
{
    if (!m_read)
        read();
    double reserved = amountOf(batch, "kol_rezerv");
    double kept = 0;
    const auto orderLines = m_byBatch.find(wholeOf(batch, "reestr_number"));
    if (orderLines != m_byBatch.end()) {
        for (OrderLine& orderLine : *orderLines) {
            if (need <= 0)
                break;
            const double holds = orderLine.kol;
            double used = holds;
            if (holds > need) {
                used = need;
                orderLine.kol = holds - need;
                kept += orderLine.kol;
                need = 0;
            } else {
                need -= holds;
                orderLine.kol = 0.0;
            }
            reserved -= used;
            m_uses.add({issuingLine, orderLine.number, used});
            m_orderLineWrites.set(orderLine.number, {orderLine.kol});
        }
    }
    setField(batch, "kol_rezerv", reserved < 0 ? 0.0 : reserved);
    return kept;
}

void ReservationUse::write(Connection& connection)
{
    m_orderLineWrites.write(connection);
    m_uses.write(connection);
}

} // namespace orv
