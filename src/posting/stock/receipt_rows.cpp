#include "posting/stock/receipt_rows.h"

#include "common/lookup.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

QString receiptRowsCondition()
{
    static const QString condition = QStringLiteral("jrn.nakl_type in (%1, %2, %3, %4, %5) and jrn.rash_prih<>0")
                                         .arg(code(DocType::PurchaseInvoice))
                                         .arg(code(DocType::TransferReceipt))
                                         .arg(code(DocType::ReturnReport))
                                         .arg(code(DocType::ProductionAct))
                                         .arg(code(DocType::ReverseProductionAct));
    return condition;
}

bool LinesDrawnOn::drawnOn(Session& session, int listNumber)
{
    if (!m_lines) {
        m_lines = inProcedure("LinesDrawnOn", [&] {
            QSet<int> lines;
            // The rows that bring stock in are found by the line they name; an issue row draws on
            // an incoming line of the batch it issues from, so those are found through the batch
            // the document's own receipt row brought the line into (the sales never write an
            // index of the lines they draw on).
            RecordsetPtr rows = lookup::open(session,
                                             QStringLiteral("select jrn.list_prih_number from list"
                                                            " inner join jrn on jrn.list_prih_number=list.list_number and jrn.rash_prih<>0"
                                                            " where list.nakl_number=? and jrn.nakl_number<>?"
                                                            " union"
                                                            " select issue.list_prih_number from jrn receipt"
                                                            " inner join jrn issue on issue.reestr_number=receipt.reestr_number"
                                                            " and issue.list_prih_number=receipt.list_number and issue.rash_prih=0"
                                                            " where receipt.nakl_number=? and receipt.rash_prih<>0 and issue.nakl_number<>?"),
                                             {m_naklNumber, m_naklNumber, m_naklNumber, m_naklNumber});
            for (; !rows->eof(); rows->moveNext())
                lines.insert(rows->value(0).toInt());
            return lines;
        });
    }
    return m_lines->contains(listNumber);
}

bool refuseUsedReceipt(Context& ctx, int department, const QString& goodsName, int position)
{
    const int user = ctx.activeUser();
    const int sales = code(DocType::SalesInvoice);
    const bool mayRollBackIssues = GetRight(ctx, user, department, sales, QStringLiteral("Approve"))
                                   && GetRight(ctx, user, department, sales, QStringLiteral("RollBack"))
                                   && GetRight(ctx, user, department, code(DocType::PurchaseInvoice), QStringLiteral("RollBack"));
    if (mayRollBackIssues)
        return posting::refuse(ctx, Msg::ReceivedGoodsIssued, {goodsName});
    return posting::refuse(ctx, Msg::ReceivedGoodsConsumed, {goodsName, position});
}

} // namespace orv
