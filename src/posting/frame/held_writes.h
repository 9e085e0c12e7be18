#pragma once

namespace orv {

// Runs a step that holds its writes back to send them together. When the step refuses (answers
// false) or raises, `forget` drops what it held, so that nothing of a refused step goes out
// with a later write.
template <class Step, class Forget>
bool forgetHeldUnlessDone(Step&& step, Forget&& forget)
{
    bool done = false;
    try {
        done = step();
    } catch (...) {
        forget();
        throw;
    }
    if (!done)
        forget();
    return done;
}

} // namespace orv
