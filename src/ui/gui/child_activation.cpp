/*
 * When a window is first shown, ties its workspace frame's activation to two callbacks and
 * restores its stored place; a flag turns later shows into no-ops.
 */
#include "ui/gui/child_activation.h"

#include "session/guarded.h"
#include "ui/gui/window_layout.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace orv {

void ChildActivation::firstShow(Context& ctx, QWidget* window, std::function<void()> activated, std::function<void()> deactivated)
{
    if (m_done)
        return;
    // The window's frame is known only once it sits in it.
    m_done = true;
    // The window is the connection's context object, so the link ends with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            QObject::connect(area, &QMdiArea::subWindowActivated, window,
                             [sub, activated = std::move(activated), deactivated = std::move(deactivated)](QMdiSubWindow* active) {
                                 // A null `active`, sent when no child window is active, also runs
                                 // `deactivated`.
                                 if (active == sub)
                                     activated();
                                 else
                                     deactivated();
                             });
    guarded(ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(ctx, window); });
}

} // namespace orv
