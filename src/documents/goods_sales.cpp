/*
 * Works out the net sales of one goods item with a single aggregate query over the stock movements
 * in jrn, reached from the item's batches (reestr) and their departments (point). The SQL text and
 * its parameter list grow side by side, so each added condition must append its value at the same
 * moment. One row comes back with sold and returned quantities and values, and the `values` flag
 * picks which pair is subtracted.
 */
#include "documents/goods_sales.h"

#include <QDateTime>

#include "common/lookup.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

double GetTovarSales(Context& ctx, int tovarNumber, const SalesScope& scope, const QDate& first, const QDate& last, bool values)
{
    return inProcedure("GetTovarSales", [&]() -> double {
        if (!lookup::anyRow(ctx, QStringLiteral("select tovar_number from tovar where tovar_number=?"), {tovarNumber})) {
            ShowMessage(ctx, Msg::GoodsCardToUpdateNotFound, {tovarNumber});
            return 0;
        }
        // Transfer issues are sales only where one department is asked for.
        const bool transfers = scope.clientGroup <= 0 && scope.pointNumber > 0 && scope.includeTransfers;
        // This fragment replaces both %1 marks in the query below, so its number of placeholders
        // must match what soldParams adds.
        const QString sold = transfers ? QStringLiteral("(jrn.nakl_type=? or jrn.nakl_type=?)") : QStringLiteral("jrn.nakl_type=?");
        QVariantList params;
        // Placeholders are filled by position. With transfers the values run sales, transfer,
        // return, sales, transfer, return; without them sales, return, sales, return. The goods
        // number and the conditions follow.
        const auto soldParams = [&] {
            params << code(DocType::SalesInvoice);
            if (transfers)
                params << code(DocType::TransferIssue);
        };
        soldParams();
        params << code(DocType::ReturnReport);
        soldParams();
        params << code(DocType::ReturnReport);
        QString sql = QStringLiteral("select sum(case when %1 then jrn.kol else 0 end) as kol_prod,"
                                     " sum(case when jrn.nakl_type=? then jrn.kol else 0 end) as kol_return,"
                                     " sum(case when %1 then jrn.kol*jrn.cena_opt else 0 end) as sum_prod_opt,"
                                     " sum(case when jrn.nakl_type=? then jrn.kol*jrn.cena_opt else 0 end) as sum_prod_opt_return"
                                     " from point inner join (reestr inner join jrn on reestr.reestr_number=jrn.reestr_number)"
                                     " on point.point_number=reestr.point_number where reestr.tovar_number=?")
                          .arg(sold);
        params << tovarNumber;
        if (scope.clientGroup > 0) {
            sql += QStringLiteral(" and point.cli_group_number=?");
            params << scope.clientGroup;
        } else if (scope.pointNumber > 0) {
            sql += QStringLiteral(" and point.point_number=?");
            params << scope.pointNumber;
        }
        // The last day counts whole: everything before the next midnight.
        sql += QStringLiteral(" and jrn.date_move>=? and jrn.date_move<?");
        // For 1 to 31 March the bounds are 1 March 00:00 and 1 April 00:00, so a movement at
        // 23:59:30 on the 31st still counts.
        params << QDateTime(first, QTime(0, 0)) << QDateTime(last.addDays(1), QTime(0, 0));
        RecordsetPtr sums = lookup::open(ctx, sql, params);
        if (sums->eof())
            return 0;
        // With 10 sold and 3 returned the quantity is 7; a period with more returns than sales
        // gives a negative result.
        return values ? amountOf(*sums, "sum_prod_opt") - amountOf(*sums, "sum_prod_opt_return")
                      : amountOf(*sums, "kol_prod") - amountOf(*sums, "kol_return");
    });
}

} // namespace orv
