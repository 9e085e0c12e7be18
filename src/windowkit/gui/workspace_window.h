#pragma once
#include <QMetaObject>
#include <QPointer>

#include "windowkit/gui/widget_windows.h"

class QMdiArea;
class QMdiSubWindow;

namespace orv {

// A window kept in the workspace that is told when it is entered and left: entered when its
// frame becomes the workspace's active window (once the workspace has told every window of the
// change, so that what the window left behind clears does not undo what this one sets), left
// when another becomes active or the frame was hidden.
class WorkspaceWindow : public WidgetWindow {
public:
    WorkspaceWindow(const QString& name, Maker make, QMdiArea* workspace);
    ~WorkspaceWindow() override;

    void showWindow() override;

protected:
    virtual void entered() = 0;
    virtual void left() = 0;

private:
    QMdiSubWindow* frame() const;
    void enter();
    void leave();

    QPointer<QMdiArea> m_workspace;
    QMetaObject::Connection m_connection;
    bool m_active = false;
    // The widget that was entered: a widget made anew (a renewed window) has not been, even
    // when the one before it went without being left.
    QPointer<QWidget> m_entered;
};

} // namespace orv
