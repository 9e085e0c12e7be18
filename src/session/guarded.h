#pragma once
#include <QString>
#include <exception>
#include <type_traits>
#include <utility>

#include "session/error_report.h"

namespace orv {

class Context;

// The boundary where a user's action enters the core (a command, a window event, a start-up
// step, the top of a posting): runs the body, and when it fails reports the failure once and
// answers `failed` instead, the "report and answer 0" contract of the callers above it. What
// is not a std::exception (the program ending) passes through.
template <class Failed, class Body>
std::invoke_result_t<Body> guarded(Context& ctx, const QString& procedure, Failed&& failed, Body&& body)
{
    using Result = std::invoke_result_t<Body>;
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        ReportError(ctx, procedure, -1, e);
        return Result(std::forward<Failed>(failed));
    }
}

// The same for a body that answers nothing: true when it ran through, false after a report.
template <class Body>
bool guarded(Context& ctx, const QString& procedure, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        ReportError(ctx, procedure, -1, e);
        return false;
    }
}

} // namespace orv
