/*
 * Spends a holder's reservations on a batch, oldest order first. The candidate lines are listed
 * first, then each is locked and read again before its quantity is used, so the amounts come from
 * the locked row.
 */
#include "posting/reservation_use.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "posting/locked_rows.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "workstation/context.h"

#include <QList>

namespace orv {

using namespace posting;

double UseReservations(Context& ctx, Recordset& batch, int issuingLine, double need, int department, int holder)
{
    const int reestr = wholeOf(batch, "reestr_number");
    RecordsetPtr orderLines = lookup::open(ctx,
                                           QStringLiteral("select list.list_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                                          " where nakl.nakl_type=? and list.reestr_number=? and nakl.utv<>0 and nakl.order_rezerved<>0"
                                                          " and nakl.point1_number=? and nakl.point2_number=?"
                                                          " order by nakl.date_utv, nakl.nakl_number, list.list_number"),
                                           {code(DocType::ClientOrder), reestr, department, holder});
    QList<int> numbers;
    for (; !orderLines->eof(); orderLines->moveNext())
        numbers << wholeOf(*orderLines, "list_number");

    Connection& connection = ctx.mainConnection();
    double reserved = amountOf(batch, "kol_rezerv");
    double kept = 0;
    // With 5 needed and two lines holding 3 and 4, the first gives 3 and drops to 0, the second
    // gives 2 and keeps 2. A kol_rezerv of 7 becomes 2, and the answer is 2.
    for (int number : numbers) {
        if (need <= 0)
            break;
        RecordsetPtr orderLine = openForChange(ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {number});
        // A line that is gone by the time it is locked is skipped and gets no jrn_rezerv row.
        if (orderLine->eof())
            continue;
        const double holds = amountOf(*orderLine, "kol_current");
        double used = holds;
        if (holds > need) {
            used = need;
            setField(*orderLine, "kol_current", holds - need);
            // Added to at most once: need becomes 0 here, so the next pass leaves the loop.
            kept += holds - need;
            need = 0;
        } else {
            need -= holds;
            setField(*orderLine, "kol_current", 0.0);
        }
        reserved -= used;
        connection.execute(QStringLiteral("insert into jrn_rezerv (list_number, list_rezerv_number, kol_rezerv) values (?, ?, ?)"),
                           {issuingLine, number, used});
        orderLine->update();
    }
    setField(batch, "kol_rezerv", reserved < 0 ? 0.0 : reserved);
    return kept;
}

} // namespace orv
