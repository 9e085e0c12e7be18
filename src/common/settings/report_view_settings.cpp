/*
 * Reads one typed workstation setting for report previews and lets a failed read reach the caller.
 */
#include "common/settings/report_view_settings.h"

#include "db/error.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

bool TOCShow(Workstation& workstation)
{
    return inProcedure("TOCShow", [&] { return setting::read(workstation, setting::TocVisible); });
}

} // namespace orv
