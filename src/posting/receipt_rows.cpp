/*
 * Builds the SQL condition for receipt rows: one of five document types, with rash_prih not 0.
 */
#include "posting/receipt_rows.h"

#include "schema/document_type.h"

namespace orv {

QString receiptRowsCondition()
{
    // Built on the first call and reused; the query must name the table `jrn`.
    static const QString condition = QStringLiteral("jrn.nakl_type in (%1, %2, %3, %4, %5) and jrn.rash_prih<>0")
                                         .arg(code(DocType::PurchaseInvoice))
                                         .arg(code(DocType::TransferReceipt))
                                         .arg(code(DocType::ReturnReport))
                                         .arg(code(DocType::ProductionAct))
                                         .arg(code(DocType::ReverseProductionAct));
    return condition;
}

} // namespace orv
