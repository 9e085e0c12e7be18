/*
 * Finds which document types each of a user's departments hides and gathers departments that hide
 * the same ones. One query reads the user's rights rows; each row is tested against the type codes
 * 0 to 99, and the resulting list serves as the map key that brings equal departments together.
 */
#include "journal/journal_view_rights.h"

#include "db/connection.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "schema/right_actions.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"

#include <QMap>
#include <QSet>

namespace orv {

namespace {

// The stored codes a document type may have: two digits, as the rights columns name them.
constexpr int kLastTypeCode = 99;

// Pads to two digits: 7 becomes "007" and then "07", 22 becomes "0022" and then "22".
QString viewColumnOf(int type)
{
    return (QStringLiteral("00") + QString::number(type)).right(2) + rightActionWord(RightAction::View);
}

} // namespace

QList<HiddenDocumentKinds> documentKindsHiddenFrom(Context& ctx, int userNumber)
{
    Connection& c = ctx.mainConnection();
    // Held in lower case and searched case-sensitively, so viewColumnOf() has to give lower-case
    // names to match.
    QSet<QString> columns;
    for (const QString& column : c.tableColumns(QStringLiteral("user_rights")))
        columns.insert(column.toLower());
    const bool debtCorrections = CliZadIsAccess(ctx, userNumber);
    // The departments by the types they hide, in the order of the departments' numbers.
    QMap<QList<int>, QList<int>> pointsByHidden;
    RecordsetPtr rows = OpenRecordset(c, QStringLiteral("select * from user_rights where user_number=? order by point_number"), {userNumber});
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        QList<int> hidden;
        for (int type = 0; type <= kLastTypeCode; ++type) {
            // This type follows the user's switch alone, so it is hidden at each of the user's
            // rows or at none.
            if (is(type, DocType::ClientDebtCorrection)) {
                if (!debtCorrections)
                    hidden << type;
                continue;
            }
            const QString column = viewColumnOf(rightsTypeOf(type));
            // A null right reads as 0 and hides the type.
            if (columns.contains(column) && NzValue(rows->value(column), 0).toInt() == 0)
                hidden << type;
        }
        // Types are added in rising order, so equal sets make equal keys: departments 1 and 4 both
        // hiding {2, 5} share one entry.
        if (!hidden.isEmpty())
            pointsByHidden[hidden] << NzValue(rows->value(QStringLiteral("point_number")), 0).toInt();
    }
    QList<HiddenDocumentKinds> out;
    for (auto it = pointsByHidden.cbegin(); it != pointsByHidden.cend(); ++it)
        out << HiddenDocumentKinds{it.value(), it.key()};
    return out;
}

} // namespace orv
