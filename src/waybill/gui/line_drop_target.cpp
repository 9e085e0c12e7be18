/*
 * Filters the drag events of the grid's viewport and takes those whose data carriesLines
 * recognises; other drags are answered with false and pass on. The colour shown lives in the
 * grid's own palette, which setHover switches between yellow and the colour saved at construction.
 * A drop is decoded and handed to the callback.
 */
#include "waybill/gui/line_drop_target.h"

#include <QDropEvent>
#include <QMimeData>

#include "platform/grid/data_grid.h"

namespace orv {

namespace {

bool carriesLines(const QMimeData* data) { return data && data->hasFormat(QLatin1String(LineDrag::mimeType)); }

} // namespace

LineDropTarget::LineDropTarget(DataGrid& grid, Drop drop, QObject* parent)
    : QObject(parent), m_grid(grid), m_drop(std::move(drop)), m_systemHighlight(grid.palette().color(QPalette::Highlight))
{
    m_grid.setAcceptDrops(true);
    m_grid.viewport()->setAcceptDrops(true);
    m_grid.watchPart(m_grid.viewport(), this);
}

QColor LineDropTarget::dropColor() const { return m_grid.palette().color(QPalette::Highlight); }

void LineDropTarget::setHover(bool on)
{
    QPalette p = m_grid.palette();
    p.setColor(QPalette::Highlight, on ? hoverColor() : m_systemHighlight);
    m_grid.setPalette(p);
}

bool LineDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid.viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // Yellow starts with the first move, not on entering.
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        setHover(false);
        if (!carriesLines(e->mimeData()))
            return false;
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (!carriesLines(e->mimeData()))
            return false;
        setHover(true);
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        setHover(false);
        return false;
    // The colour goes back before m_drop runs, so the grid is not yellow while the handler works.
    // Data that does not decode is still consumed, but m_drop is not called.
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        setHover(false);
        if (!carriesLines(e->mimeData()))
            return false;
        const auto drag = LineDrag::decode(e->mimeData()->data(QLatin1String(LineDrag::mimeType)));
        e->acceptProposedAction();
        if (drag)
            m_drop(*drag);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace orv
