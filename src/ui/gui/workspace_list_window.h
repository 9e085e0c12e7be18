#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/gui/child_activation.h"

class QBoxLayout;

namespace orv {

class Context;

// What the list windows and cards of the workspace share: the row of buttons under the list, the
// window's activation from its first show, its grid published as the active grid while the
// window is, and its unload, once, whether it is closed or destroyed: the window's own steps,
// then its place stored. A window with own unload steps calls unload() from its destructor,
// while unloading() is still its own.
class WorkspaceListWindow : public QWidget {
    Q_OBJECT
public:
    ~WorkspaceListWindow() override;

protected:
    WorkspaceListWindow(Context& ctx, const QString& name, QWidget* parent);

    struct Button {
        const char* name;
        QString caption;
        std::function<void()> click;
    };
    // The buttons into `row`, made children of `owner`: the window's commands, a stretch, then
    // the window's Close (captioned `closeCaption`), which closes it together with its frame.
    void addButtonRow(QBoxLayout* row, QWidget* owner, const QList<Button>& commands, const QString& closeCaption);

    // From every show: at the first, `activated` and `deactivated` follow the window's frame in
    // the workspace and the window takes its stored place.
    void activateFromFirstShow(std::function<void()> activated, std::function<void()> deactivated = [] {});
    // The grid the grid commands act on while the window is active; given up only by its owner.
    void publishGrid(const QString& grid);
    void withdrawGrid(const QString& grid);

    void closeEvent(QCloseEvent* event) override;
    void unload();
    virtual void unloading() {}

    Context& m_ctx;

private:
    ChildActivation m_activation;
    bool m_unloaded = false;
};

} // namespace orv
