#pragma once
#include <exception>
#include <utility>

namespace orv {

// Runs a display-only step: one whose failure changes nothing the user relies on (a colour, a
// column's look, a place in a list, a caption, the status text, a progress figure). A failure
// skips the step, unreported, and the work goes on. Each call says why its step is display-only.
// Never for a step that reads or writes an amount, a total, a document or a right: such a
// failure is reported once where the user's action entered (guarded) or stops the work.
template <class Step>
void BestEffort(Step&& step)
{
    try {
        std::forward<Step>(step)();
    } catch (const std::exception&) {
    }
}

} // namespace orv
