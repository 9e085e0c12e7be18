#include "posting/later_movements.h"

#include "common/lookup.h"
#include "db/error.h"
#include "schema/document_type.h"

namespace orv {

int countLaterRevaluations(Session& session, int reestrNumber, const QDateTime& after, LaterActOwners owners)
{
    return inProcedure("countLaterRevaluations", [&] {
        QString ownerTest = QStringLiteral("bundle.nakl_type is null or bundle.nakl_type=? or (bundle.nakl_type=? and act.point1_number<>bundle.point1_number)");
        QVariantList params{code(DocType::PurchaseInvoice), code(DocType::TransferIssue)};
        if (owners == LaterActOwners::WithReturnsToVendor) {
            ownerTest += QStringLiteral(" or bundle.nakl_type=?");
            params << code(DocType::ReturnToVendor);
        }
        params << after << reestrNumber << code(DocType::Revaluation) << code(DocType::Correction);
        return lookup::firstValue(session,
                                  QStringLiteral("select count(jrn.jrn_number) as count_jrn from jrn"
                                                 " inner join nakl act on jrn.nakl_number=act.nakl_number"
                                                 " left join nakl bundle on act.bundle_nakl_number=bundle.nakl_number"
                                                 " where (%1) and jrn.date_move>? and jrn.reestr_number=? and (jrn.nakl_type=? or jrn.nakl_type=?)")
                                      .arg(ownerTest),
                                  params, QStringLiteral("count_jrn"), 0)
            .toInt();
    });
}

int countLaterMovements(Session& session, int reestrNumber, const QDateTime& after)
{
    return inProcedure("countLaterMovements", [&] {
        return lookup::firstValue(session, QStringLiteral("select count(jrn_number) as count_jrn from jrn where date_move>? and reestr_number=?"),
                                  {after, reestrNumber}, QStringLiteral("count_jrn"), 0)
            .toInt();
    });
}

} // namespace orv
