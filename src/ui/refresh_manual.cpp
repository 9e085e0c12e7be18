/*
 * Reads the flag from the workstation parameter on each call, so no copy here can go stale.
 */
#include "ui/refresh_manual.h"

#include "db/error.h"
#include "ui/grid_look.h"
#include "workstation/local_setting.h"

#include <QString>

namespace orv {

bool RefreshManual(Workstation& workstation)
{
    return inProcedure("RefreshManual", [&] { return readFlagParam(workstation, setting::RefreshGrid); });
}

} // namespace orv
