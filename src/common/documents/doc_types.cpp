#include "common/documents/doc_types.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

namespace {

bool flag(Session& session, const char* procedure, const char* sql, int number, const char* column)
{
    if (number <= 0)
        return false;
    return inProcedure(procedure, [&] {
        return lookup::firstValue(session, QString::fromLatin1(sql), {number}, QString::fromLatin1(column), false).toBool();
    });
}

} // namespace

QString TypeDocumentName(int typeCode)
{
    const auto name = [](DocType type) -> const char* {
        switch (type) {
        case DocType::SalesInvoice: return "SI";
        case DocType::PurchaseInvoice: return "PI";
        case DocType::TransferIssue: return "GTN (Issue)";
        case DocType::TransferReceipt: return "GTN (Receipt)";
        case DocType::Revaluation: return "Revaluation";
        case DocType::Correction: return "Correction";
        case DocType::CurrencyRevaluation: return "Currency Revaluation";
        case DocType::PayInSlip: return "Pay-In Slip";
        case DocType::PaymentOrder: return "Payment Order";
        case DocType::CashTransferIssue: return "Cash Transfer (Issue)";
        case DocType::ClientDebtCorrection: return "Client Debt Correction";
        case DocType::LegacyCash: return "";   // the program never names it
        case DocType::PurchaseRevaluation: return "Rev (Purchasing)";
        case DocType::CashTransferReceipt: return "Cash Transfer (Receipt)";
        case DocType::ReturnReport: return "Return Report";
        case DocType::ProductionAct: return "Production Act";
        case DocType::ClientOrder: return "Client Order";
        case DocType::PurchaseOrder: return "Purchase Order";
        case DocType::ReverseProductionAct: return "Reverse Production Act";
        case DocType::TransferQuery: return "Transfer Query";
        case DocType::TransferQueryReceipt: return "Transfer Query (Receipt)";
        case DocType::ReturnToVendor: return "SI (Return to Vendor)";
        }
        return "";   // a code that names no kind
    };
    return QString::fromLatin1(name(DocType(typeCode)));
}

int TypeDocument(Session& session, int naklNumber, int pointNumber)
{
    return inProcedure("TypeDocument", [&] {
        RecordsetPtr rs = lookup::open(session, QStringLiteral("select nakl_type, point2_number from nakl where nakl.nakl_number=?"), {naklNumber});
        if (rs->eof())
            return -1;
        const QVariant type = rs->value(QStringLiteral("nakl_type"));
        if (isNullOrEmpty(type))
            throw errors::invalidUseOfNull();
        const int stored = type.toInt();
        const QVariant receiver = rs->value(QStringLiteral("point2_number"));
        if (pointNumber == 0 || isNullOrEmpty(receiver) || receiver.toInt() != pointNumber)
            return stored;
        if (is(stored, DocType::TransferIssue))
            return code(DocType::TransferReceipt);
        if (is(stored, DocType::CashTransferIssue))
            return code(DocType::CashTransferReceipt);
        return stored;
    });
}

bool naklApproved(Session& session, int naklNumber)
{
    return flag(session, "naklApproved", "select utv from nakl where nakl_number=?", naklNumber, "utv");
}

bool documentExists(Session& session, int naklNumber)
{
    if (naklNumber <= 0)
        return false;
    return inProcedure("documentExists", [&] { return lookup::anyRow(session, QStringLiteral("select nakl_number from nakl where nakl_number=?"), {naklNumber}); });
}

bool IsOrderRezerved(Session& session, int naklNumber)
{
    return flag(session, "IsOrderRezerved", "select order_rezerved from nakl where nakl_number=?", naklNumber, "order_rezerved");
}

bool RouteNaklApproved(Session& session, int routeListNumber)
{
    return flag(session, "RouteNaklApproved", "select utv from route_list where route_list_number=?", routeListNumber, "utv");
}

QString naklApprovedText(Context& ctx, int naklNumber, const QString& formName, const QString& controlName, bool approved)
{
    (void)naklNumber;
    return inProcedure("naklApprovedText", [&] {
        return TranslateWord(ctx, approved ? QStringLiteral("Approved") : QStringLiteral("Suspended"), formName, controlName);
    });
}

} // namespace orv
