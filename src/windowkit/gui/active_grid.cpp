#include "windowkit/gui/active_grid.h"

#include "platform/grid/data_grid.h"
#include "workstation/context.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace orv {

namespace {

const char* const kActiveGrid = "orvActiveGrid";

// The workspace window a widget stands in (the widget a workspace frame holds), through the
// pop-ups it may drop down in; none for a widget of a dialog or of a window of its own.
QWidget* workspaceWindowOf(QWidget& widget)
{
    for (QWidget* w = &widget; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    return nullptr;
}

// The window a widget belongs to: its workspace window, else the top of its parents.
QWidget& windowOf(QWidget& widget)
{
    if (QWidget* window = workspaceWindowOf(widget))
        return *window;
    QWidget* w = &widget;
    while (w->parentWidget() && !w->isWindow())
        w = w->parentWidget();
    return *w;
}

// The named grid a widget belongs to (the grid, its cells' area, an open cell editor).
DataGrid* namedGridOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        // The lists that drop down under a cell editor are the editor's, never a window's grid.
        if (auto* grid = qobject_cast<DataGrid*>(o))
            return grid->objectName().isEmpty() || grid->objectName().startsWith(QLatin1String("qt_")) ? nullptr : grid;
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            return nullptr;
    }
    return nullptr;
}

bool isActiveWorkspaceWindow(QWidget& window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    return area && area->activeSubWindow() == frame;
}

class GridFocusWatch : public QObject {
public:
    GridFocusWatch(Context& ctx, QObject& owner) : QObject(&owner), m_ctx(ctx) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::MouseButtonPress)
            return false;
        DataGrid* grid = namedGridOf(watched);
        if (!grid || !workspaceWindowOf(*grid))
            return false;
        if (takes(*grid)) {
            setActiveGrid(m_ctx, *grid, grid->objectName());
            return false;
        }
        // A click into a window behind the active one brings it forward first: looked at again
        // once that is done. The focus Qt hands on by itself to a grid of a window hidden or left
        // behind another is no choice of the user's, and stays unheard.
        QTimer::singleShot(0, this, [this, grid = QPointer<DataGrid>(grid)] {
            if (grid && takes(*grid))
                setActiveGrid(m_ctx, *grid, grid->objectName());
        });
        return false;
    }

private:
    static bool takes(DataGrid& grid)
    {
        QWidget* window = workspaceWindowOf(grid);
        return window && grid.isVisible() && isActiveWorkspaceWindow(*window);
    }

    Context& m_ctx;
};

} // namespace

void followGridFocus(Context& ctx, QObject& owner)
{
    new GridFocusWatch(ctx, owner);
}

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
