#include "ui/gui/active_grid.h"

#include "workstation/context.h"

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace orv {

namespace {

const char* const kActiveGrid = "orvActiveGrid";

// The window a widget belongs to: the widget a workspace frame holds, or the top of its parents.
QWidget& windowOf(QWidget& widget)
{
    QWidget* w = &widget;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return *w;
}

} // namespace

void setActiveGrid(Context& ctx, QWidget& widget, const QString& grid)
{
    windowOf(widget).setProperty(kActiveGrid, grid);
    ctx.state().setActiveDBGrid(grid);
}

void withdrawActiveGrid(Context& ctx, QWidget& widget, const QString& grid)
{
    QWidget& window = windowOf(widget);
    if (window.property(kActiveGrid).toString() == grid)
        window.setProperty(kActiveGrid, QString());
    ctx.state().withdrawActiveDBGrid(grid);
}

QString activeGridOf(const QWidget& window)
{
    return window.property(kActiveGrid).toString();
}

} // namespace orv
