#include "common/documents/doc_types.h"

#include "common/lookup.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "db/value.h"
#include "lang/translate.h"

namespace orv {

namespace {

const char* const kTypeNames[] = {
    "SI",                    // 0
    "PI",                    // 1
    "GTN (Issue)",           // 2
    "GTN (Receipt)",         // 3
    "Revaluation",           // 4
    "Correction",            // 5
    "Currency Revaluation",  // 6
    "Pay-In Slip",           // 7
    "Payment Order",         // 8
    "Cash Transfer (Issue)", // 9
    "Client Debt Correction",// 10
    "",                      // 11
    "",                      // 12
    "",                      // 13
    "Rev (Purchasing)",      // 14
    "Cash Transfer (Receipt)",// 15
    "Return Report",         // 16
    "Production Act",        // 17
    "Client Order",          // 18
    "Purchase Order",        // 19
    "Reverse Production Act",// 20
    "Transfer Query",        // 21
    "Transfer Query (Receipt)",// 22
    "SI (Return to Vendor)", // 23
};

bool flag(Context& ctx, const char* procedure, const char* sql, int number, const char* column)
{
    if (number <= 0)
        return false;
    try {
        return lookup::firstValue(ctx, QString::fromLatin1(sql), {number}, QString::fromLatin1(column), false).toBool();
    } catch (const std::exception& e) {
        ReportError(ctx, QString::fromLatin1(procedure), -1, e);
        return false;
    }
}

} // namespace

QString TypeDocumentName(int typeCode)
{
    if (typeCode < 0 || typeCode >= int(std::size(kTypeNames)))
        return QString();
    return QString::fromLatin1(kTypeNames[typeCode]);
}

int TypeDocument(Context& ctx, int naklNumber, int pointNumber)
{
    int result = -1;
    try {
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select nakl_type, point2_number from nakl where nakl.nakl_number=?"), {naklNumber});
        if (rs->eof())
            return -1;
        const QVariant type = rs->value(QStringLiteral("nakl_type"));
        if (isNullOrEmpty(type))
            throw Error(94, QStringLiteral("Invalid use of Null"));
        result = type.toInt();
        const QVariant receiver = rs->value(QStringLiteral("point2_number"));
        if (pointNumber != 0 && !isNullOrEmpty(receiver) && receiver.toInt() == pointNumber) {
            if (result == 2)
                result = 3;
            else if (result == 9)
                result = 15;
        }
        return result;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("TypeDocument"), -1, e);
        return result;
    }
}

bool naklApproved(Context& ctx, int naklNumber)
{
    return flag(ctx, "naklApproved", "select utv from nakl where nakl_number=?", naklNumber, "utv");
}

bool IsOrderRezerved(Context& ctx, int naklNumber)
{
    return flag(ctx, "IsOrderRezerved", "select order_rezerved from nakl where nakl_number=?", naklNumber, "order_rezerved");
}

bool RouteNaklApproved(Context& ctx, int routeListNumber)
{
    return flag(ctx, "RouteNaklApproved", "select utv from route_list where route_list_number=?", routeListNumber, "utv");
}

QString naklApprovedText(Context& ctx, int naklNumber, const QString& formName, const QString& controlName, bool approved)
{
    (void)naklNumber;
    try {
        return approved ? TranslateWord(ctx, QStringLiteral("Approved"), formName, controlName)
                        : TranslateWord(ctx, QStringLiteral("Suspended"), formName, controlName);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("naklApprovedText"), -1, e);
        return QString();
    }
}

} // namespace orv
