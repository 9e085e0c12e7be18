#pragma once
#include <QList>
#include <functional>

#include "commands/print_commands.h"

namespace orv::test {

// The report run as a test sees it: every request is kept; the hook, when set, runs first (it
// may throw) and answers; without one every report is shown.
class FakeReportLauncher final : public ReportLauncher {
public:
    std::function<bool(const ReportRequest& request)> onLaunch;
    QList<ReportRequest> launched;

    bool launch(const ReportRequest& request) override
    {
        const bool shown = onLaunch ? onLaunch(request) : true;
        launched << request;
        return shown;
    }
};

} // namespace orv::test
