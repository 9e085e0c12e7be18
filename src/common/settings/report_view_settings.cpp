#include "common/settings/report_view_settings.h"

#include "db/error.h"
#include "workstation/local_params.h"

namespace orv {

bool TOCShow(Workstation& workstation)
{
    return inProcedure("TOCShow", [&] { return GetLocalParam(workstation, QStringLiteral("TOCVisible"), false).toBool(); });
}

} // namespace orv
