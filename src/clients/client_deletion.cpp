/*
 * Removes a client and the rows that hang on it as one transaction. The right to edit clients is
 * checked before the transaction opens; the checks that need the database run inside it, and what
 * they refuse is only noted there and told after the block has ended.
 */
#include "clients/client_deletion.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

bool DeleteContractor(Context& ctx, int clientNumber)
{
    return inProcedure("DeleteContractor", [&] {
        if (!ClientListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightClients);
            return false;
        }
        Connection& db = ctx.mainConnection();
        QString refusal;
        MessageId message{};
        {
            // Lives only as long as this block: leaving it without commit(), by a return or an
            // error, undoes the deletes.
            Transaction unit(db);
            // A row whose post is 0 counts as no client, so the function answers false without a
            // message.
            RecordsetPtr client = lookup::open(ctx, QStringLiteral("select point_number, name_point from point where point_number=? and post<>0"), {clientNumber});
            if (client->isEmpty())
                return false;
            const QString name = NzValue(client->value(1), QString()).toString();
            if (lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where point2_number=?"), {clientNumber})) {
                refusal = name;
                message = Msg::ClientHasDocuments;
            } else {
                try {
                    // Deleted apart from the other tables because a database error here has its
                    // own message; an error in the later deletes is raised to the caller.
                    db.execute(QStringLiteral("delete from delive_point where point_number=?"), {clientNumber});
                } catch (const Error&) {
                    // Told as the refusal below: the points are in use.
                    refusal = name;
                    message = Msg::ClientDeliveryPointsNotDeleted;
                }
            }
            if (refusal.isNull()) {
                // The row of point goes last, after the rows that carry its number.
                for (const char* sql : {"delete from discount_rules where point_number=?", "delete from point_agent where agent_number=? or point_number=?",
                                        "delete from route_agent where point_number=?", "delete from kat_agent where point_number=?",
                                        "delete from point where point_number=?"}) {
                    const QString statement = QLatin1String(sql);
                    // The client may stand in point_agent as agent or as point, so that statement
                    // has two placeholders and gets the number twice; the others get it once.
                    db.execute(statement, statement.count(QLatin1Char('?')) == 2 ? QVariantList{clientNumber, clientNumber} : QVariantList{clientNumber});
                }
                unit.commit();
                return true;
            }
        }
        // Said once the transaction is over, so nothing stays locked while the user reads.
        ShowMessage(ctx, message, {refusal});
        return false;
    });
}

} // namespace orv
