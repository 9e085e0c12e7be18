#include "common/settings/report_view_settings.h"

#include "session/error_report.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

bool TOCShow(Context& ctx)
{
    try {
        return GetLocalParam(ctx, QStringLiteral("TOCVisible"), false).toBool();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("TOCShow"), -1, e);
        return false;
    }
}

} // namespace orv
