#include "common/settings/firm_name.h"

#include "db/error.h"
#include "session/global_params.h"

namespace orv {

QString NameFirm(Session& session)
{
    return inProcedure("NameFirm", [&] { return GetORVParam(session, QStringLiteral("name_firm"), QStringLiteral("My Firm")).toString(); });
}

} // namespace orv
