#include "ui/gui/window_layout.h"

#include "lang/gui/form_translation.h"
#include "ui/form_layout.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "workstation/context.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace orv {

namespace {

FormKind kindOf(const QWidget* window)
{
    if (isMainFormName(formNameOf(window)))
        return FormKind::Main;
    if (qobject_cast<const QMdiSubWindow*>(window->parentWidget()))
        return FormKind::MdiChild;
    return FormKind::Other;
}

// The frame that is maximised or minimised: the sub-window of a child window, else the window.
QWidget* frameOf(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

FormState stateOf(const QWidget* frame)
{
    if (frame->isMinimized())
        return FormState::Minimized;
    if (frame->isMaximized())
        return FormState::Maximized;
    return FormState::Normal;
}

QSize containerSize(const QWidget* window, FormKind kind)
{
    if (kind != FormKind::Main) {
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top != window && isMainFormName(top->objectName()))
                return top->size();
    }
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

QSize inTwips(const QWidget* w, const QSize& pixels)
{
    return {toTwips(w, pixels.width()), toTwips(w, pixels.height())};
}

} // namespace

void LoadFormLayout(Context& ctx, QWidget* window)
{
    if (!window)
        return;
    const FormKind kind = kindOf(window);
    QWidget* frame = frameOf(window);
    const FormPlacement placement = planFormLayout(ctx, formNameOf(window), kind, stateOf(frame), inTwips(window, window->size()),
                                                   inTwips(window, containerSize(window, kind)));
    if (placement.state == FormState::Maximized) {
        frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (placement.geometry) {
        const QRect g = *placement.geometry;
        frame->move(toPixels(window, g.left()), toPixels(window, g.top()));
        frame->resize(toPixels(window, g.width()), toPixels(window, g.height()));
    }
}

void SaveFormLayout(Context& ctx, QWidget* window, const QString& suffix)
{
    if (!window)
        return;
    const FormKind kind = kindOf(window);
    const QWidget* frame = frameOf(window);
    const QRect g(toTwips(window, frame->x()), toTwips(window, frame->y()), toTwips(window, frame->width()),
                  toTwips(window, frame->height()));
    storeFormLayout(ctx, formNameOf(window), suffix, kind, stateOf(frame), g);
    for (const GridControl& control : gridControlsOf(window))
        SaveGridColumns(ctx, window, control, suffix);
}

} // namespace orv
