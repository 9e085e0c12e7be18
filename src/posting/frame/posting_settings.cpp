/*
 * Gathers the settings and the user's row that a posting's later checks use. readPostingSettings
 * reads them at once, while postingSettingsReads only returns the statements, so that a caller can
 * send them together with others. Both take the parameter names from one list, which keeps what is
 * read ahead in line with what is read later.
 */
#include "posting/frame/posting_settings.h"

#include "audit/user_and_rights.h"
#include "db/connection.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/reads_ahead.h"
#include "session/users.h"
#include "workstation/session.h"

namespace orv {

namespace {
// Built once, at the first call; a setting added here reaches both functions.
const QStringList& postingParams()
{
    // PaymentByAgent: the settlement of a payment with its document reads it.
    static const QStringList names{setting::StartDocumentView.name, setting::DocumentSequenceCheck.name, setting::CurrentRate.name,
                                   setting::PaymentByAgent.name};
    return names;
}
} // namespace

std::vector<SqlStatement> postingSettingsReads(Session& session, int userNumber, int department)
{
    std::vector<SqlStatement> reads;
    Connection& main = session.mainConnection();
    // Outside a posting the user's row is left out, matching the condition in readPostingSettings.
    if (main.inPosting() && !keptUserAndRights(main, userNumber, department))
        reads.push_back(userAndRightsRead(userNumber, department));
    // With no statement for the parameters nothing is added, so the result can be empty.
    if (std::optional<SqlStatement> params = postingParamsRead(session, postingParams()))
        reads.push_back(std::move(*params));
    return reads;
}

void readPostingSettings(Session& session, int userNumber, int department)
{
    if (session.mainConnection().inPosting())
        readUserAndRights(session.mainConnection(), userNumber, department);
    ReadORVParamsForPosting(session, postingParams());
    ReadUserColumnsForPosting(session, {QStringLiteral("days_backward"), QStringLiteral("days_forward"), QStringLiteral("sale_more_purchase")}, userNumber);
}

} // namespace orv
