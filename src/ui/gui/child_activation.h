#pragma once
#include <functional>

class QWidget;

namespace orv {

class Context;

// What a list window of the workspace does at its first show: from then on `activated` runs
// when its frame becomes the workspace's active child window and `deactivated` when another one
// does, and the window takes its stored place (LoadFormLayout). Called from every show; acts
// once. A window outside a workspace only takes its place.
class ChildActivation {
public:
    void firstShow(Context& ctx, QWidget* window, std::function<void()> activated, std::function<void()> deactivated);

private:
    bool m_done = false;
};

} // namespace orv
