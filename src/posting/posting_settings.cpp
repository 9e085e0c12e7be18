/*
 * Loads into the session, by name, the general parameters and the given user's own columns that
 * postings work with.
 */
#include "posting/posting_settings.h"

#include "session/global_params.h"
#include "session/users.h"

namespace orv {

void readPostingSettings(Session& session, int userNumber)
{
    ReadORVParamsForPosting(session, {QStringLiteral("StartDocumentView"), QStringLiteral("DocumentSequenceCheck"), QStringLiteral("current_kurs")});
    ReadUserColumnsForPosting(session, {QStringLiteral("days_backward"), QStringLiteral("days_forward"), QStringLiteral("sale_more_purchase")}, userNumber);
}

} // namespace orv
