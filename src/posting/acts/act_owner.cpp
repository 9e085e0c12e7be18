/*
 * Tells how an act's owner document bears on batch prices, for one act by lookup and for many as
 * SQL text; a change to ActOwner::setsBatchPrices() has to be repeated in that text.
 */
#include "posting/acts/act_owner.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"

namespace orv {

ActOwner actOwner(Session& session, int bundleNaklNumber, int actDepartment)
{
    ActOwner owner;
    if (bundleNaklNumber <= 0)
        return owner;
    owner.standalone = false;
    owner.type = TypeDocument(session, bundleNaklNumber, 0);
    owner.receivedHere = orv::is(owner.type, DocType::TransferIssue) && GetPoint2Nakl(session, bundleNaklNumber) == actDepartment;
    return owner;
}

QString priceSettingActCondition(const QString& act, const QString& owner)
{
    // A null bundle number counts as standalone. An owner missing from the left join has a null
    // type, so the condition does not hold, just as type -1 fails in ActOwner.
    return QStringLiteral("(coalesce(%1.bundle_nakl_number, 0) <= 0 or %2.nakl_type in (%3, %4) or (%2.nakl_type = %5 and %2.point2_number = %1.point1_number))")
        .arg(act, owner)
        .arg(code(DocType::PurchaseInvoice))
        .arg(code(DocType::ProductionAct))
        .arg(code(DocType::TransferIssue));
}

} // namespace orv
