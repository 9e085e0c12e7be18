#pragma once
#include <exception>
#include <utility>

namespace orv {

// Runs a step whose failure changes nothing the user relies on: a display-only step (a colour,
// a column's look, a place in a list, a caption, the status text, a progress figure), or a
// tidying write that the next run does again (a secret moved to its new store, a mark of work
// done). A failure skips the step, unreported, and the work goes on. Each call says why its
// step is such a one. Never for a step that reads or writes an amount, a total, a document or
// a right, nor for a read whose result the user sees: such a failure is reported once where
// the user's action entered (guarded) or stops the work.
template <class Step>
void BestEffort(Step&& step)
{
    try {
        std::forward<Step>(step)();
    } catch (const std::exception&) {
        // The step said why it may fail unseen; the work goes on without it.
    }
}

} // namespace orv
