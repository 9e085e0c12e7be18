#pragma once
#include <QObject>
#include <QPointer>

class QMdiArea;

namespace orv {

// Keeps the workspace in step with child windows that close by hiding (they outlive their
// documents): a hidden window's tab leaves the row of tabs and comes back when the window is
// shown again, and a hidden active window hands the activation on to the shown window active
// before it, or to none, so each window's own activation steps (its ribbon tabs, the working
// state) follow what the user sees.
class WorkspaceClosing : public QObject {
public:
    explicit WorkspaceClosing(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QPointer<QMdiArea> m_area;
    bool m_queued = false;
};

} // namespace orv
