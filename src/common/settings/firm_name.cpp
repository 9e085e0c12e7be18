/*
 * Fetches the firm's name through its typed global setting; errors pass up to the caller.
 */
#include "common/settings/firm_name.h"

#include "db/error.h"
#include "session/global_params.h"
#include "session/global_setting.h"

namespace orv {

QString NameFirm(Session& session)
{
    return inProcedure("NameFirm", [&] { return setting::read(session, setting::FirmName); });
}

} // namespace orv
