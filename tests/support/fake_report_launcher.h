#pragma once
#include <QList>
#include <functional>

#include "commands/print_commands.h"

namespace orv::test {

// The report run as a test sees it: the hook, when set, runs first and answers (a hook that
// throws keeps nothing); without one every report is shown. Each request answered is kept.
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
