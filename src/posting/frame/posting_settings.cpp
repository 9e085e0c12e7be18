#include "posting/frame/posting_settings.h"

#include "audit/user_and_rights.h"
#include "db/connection.h"
#include "session/global_params.h"
#include "session/users.h"
#include "workstation/session.h"

namespace orv {

void readPostingSettings(Session& session, int userNumber, int department)
{
    if (session.mainConnection().inPosting())
        readUserAndRights(session.mainConnection(), userNumber, department);
    ReadORVParamsForPosting(session, {QStringLiteral("StartDocumentView"), QStringLiteral("DocumentSequenceCheck"), QStringLiteral("current_kurs")});
    ReadUserColumnsForPosting(session, {QStringLiteral("days_backward"), QStringLiteral("days_forward"), QStringLiteral("sale_more_purchase")}, userNumber);
}

} // namespace orv
