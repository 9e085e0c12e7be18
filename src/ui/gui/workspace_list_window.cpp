#include "ui/gui/workspace_list_window.h"

#include "windowkit/gui/widget_windows.h"
#include "session/guarded.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QPushButton>

namespace orv {

WorkspaceListWindow::WorkspaceListWindow(Context& ctx, const QString& name, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(name);
}

WorkspaceListWindow::~WorkspaceListWindow()
{
    unload();
}

void WorkspaceListWindow::addButtonRow(QBoxLayout* row, QWidget* owner, const QList<Button>& commands, const QString& closeCaption)
{
    const auto add = [&](const Button& b) {
        auto* button = new QPushButton(b.caption, owner);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, this, b.click);
        row->addWidget(button);
    };
    for (const Button& b : commands)
        add(b);
    row->addStretch(1);
    add({"btnClose", closeCaption, [this] { closeWithFrame(this); }});
}

void WorkspaceListWindow::activateFromFirstShow(std::function<void()> activated, std::function<void()> deactivated)
{
    m_activation.firstShow(m_ctx, this, std::move(activated), std::move(deactivated));
}

void WorkspaceListWindow::publishGrid(const QString& grid)
{
    setActiveGrid(m_ctx, *this, grid);
}

void WorkspaceListWindow::withdrawGrid(const QString& grid)
{
    withdrawActiveGrid(m_ctx, *this, grid);
}

void WorkspaceListWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

void WorkspaceListWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        unloading();
        SaveFormLayout(m_ctx, this);
    });
}

} // namespace orv
