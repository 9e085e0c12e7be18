/*
 * Draws the layout as a stack of sections with their controls and turns mouse actions into edits.
 * Scene units are twips, and a control's item is a child of its section's item, so its position is
 * the control's left and top. The items keep plain pointers to sections and controls, so rebuild
 * has to run after these are added, removed or replaced. Drags show in the items first and reach
 * the layout through DesignerDocument on release. m_selected is the lasting record of the
 * selection, while m_rebuilding mutes the scene's own signals during changes made by code.
 */
#include "reports/designer/gui/design_canvas.h"

#include <QGraphicsItem>
#include <functional>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "platform/report/drawing_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "reports/designer/designer_document.h"

namespace orv {

namespace {

constexpr double kTitle = 240;    // the title bar over each section, twips
constexpr double kHandle = 120;   // the resize corner of a selected control, twips
constexpr double kGap = 30;

// A section: its title bar above its top, its body with the grid dots.
class BandItem : public QGraphicsItem {
public:
    BandItem(report::ReportSection& section, double width, const DesignerDocument& doc) : m_section(&section), m_width(width), m_doc(doc)
    {
        setFlag(ItemIsSelectable);
    }
    report::ReportSection* section() const { return m_section; }
    // Starts at -kTitle so that y 0 is the top of the body and section coordinates need no offset.
    QRectF boundingRect() const override { return QRectF(0, -kTitle, m_width, kTitle + m_section->height()); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF title(0, -kTitle, m_width, kTitle);
        p->fillRect(title, isSelected() ? QColor(0x9c, 0xc3, 0xe6) : QColor(0xdd, 0xdd, 0xdd));
        p->setPen(Qt::black);
        QFont f = p->font();
        // The pixel size is measured in scene units before the view scales it, so this is 150
        // twips inside a title bar of 240.
        f.setPixelSize(150);
        p->setFont(f);
        p->drawText(title.adjusted(60, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    m_section->objectName() + (m_section->dataField().isEmpty() ? QString() : QStringLiteral(" [") + m_section->dataField() + QLatin1Char(']')));
        const QRectF body(0, 0, m_width, m_section->height());
        p->fillRect(body, Qt::white);
        // A pen of width 0 stays one device pixel wide at any scale. The dots stand at every
        // second grid step, 180 twips apart; with snapping off the outer loop starts at its end
        // value and draws none.
        p->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0));
        // The grid shows while controls snap to it.
        for (double y = m_doc.snapping() ? kDesignGrid * 2 : body.height(); y < body.height(); y += kDesignGrid * 2)
            for (double x = kDesignGrid * 2; x < body.width(); x += kDesignGrid * 2)
                p->drawPoint(QPointF(x, y));
        p->setPen(QPen(Qt::gray, 0));
        p->drawRect(body);
    }

private:
    report::ReportSection* m_section;
    double m_width;
    const DesignerDocument& m_doc;
};

// The first non-empty property in this order labels the control, so one with an empty Caption and
// the DataField "Total" shows "Total". A property the control lacks gives an invalid value and is
// passed over; the object name is the last resort.
QString shownText(const report::ReportControl& c)
{
    for (const char* name : {"Caption", "DataField", "Text", "ReportName", "Source"}) {
        const QVariant v = c.property(name);
        if (v.isValid() && !v.toString().isEmpty())
            return v.toString();
    }
    return c.objectName();
}

// A control on its section, moved on the grid and resized by its corner.
class ControlItem : public QGraphicsItem {
public:
    ControlItem(report::ReportControl& control, DesignerDocument& doc, std::function<void()> changed)
        : m_control(&control), m_doc(doc), m_changed(std::move(changed)), m_size(control.width(), control.height())
    {
        setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
        setPos(control.left(), control.top());
        setZValue(1);
    }
    report::ReportControl* control() const { return m_control; }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF r = boundingRect();
        p->setPen(QPen(isSelected() ? QColor(0x1e, 0x5a, 0xc8) : QColor(0x80, 0x80, 0x80), 0, isSelected() ? Qt::SolidLine : Qt::DotLine));
        p->fillRect(r, m_control->kind() == report::ControlKind::DataControl ? QColor(0xfa, 0xf0, 0xd2) : QColor(0xf4, 0xf8, 0xff));
        // A picture shows itself, fitted into the control, so the user sees which one it holds.
        if (const auto* picture = qobject_cast<const report::Picture*>(m_control); picture && !picture->image().isNull()) {
            // Keeps the proportions: an image of 200 x 100 in a control of 1440 x 1440 is drawn
            // 1440 x 720 from the top left corner.
            const QSizeF fitted = QSizeF(picture->image().size()).scaled(r.size(), Qt::KeepAspectRatio);
            p->drawImage(QRectF(r.topLeft(), fitted), picture->image());
            p->drawRect(r);
            paintHandle(p, r);
            return;
        }
        p->drawRect(r);
        QFont f = p->font();
        // The text takes 60 percent of the height, held between 60 and 180 twips: a height of 270
        // gives 162, 90 gives 60 and 400 gives 180.
        f.setPixelSize(std::max(60, int(std::min(r.height() * 0.6, 180.0))));
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(r.adjusted(30, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    QStringLiteral("%1: %2").arg(report::controlKindName(m_control->kind()), shownText(*m_control)));
        paintHandle(p, r);
    }
    void paintHandle(QPainter* p, const QRectF& r) const
    {
        // The painted square is half as wide and high as the corner that reacts to the mouse in
        // mousePressEvent.
        if (isSelected())
            p->fillRect(QRectF(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle / 2, kHandle / 2), QColor(0x1e, 0x5a, 0xc8));
    }
    // Puts the model's place into the layout after a drag.
    void commit()
    {
        // pos() is relative to the section's item, so the box is already in section coordinates.
        const QRectF box(pos(), m_size);
        m_doc.placeControl(*m_control, box);
        // placeControl may have snapped or limited the box, so the item takes its place and size
        // back from the control.
        setPos(m_control->left(), m_control->top());
        // Has to come before m_size changes, because boundingRect is built from it and the scene
        // must learn of the change beforehand.
        prepareGeometryChange();
        m_size = QSizeF(m_control->width(), m_control->height());
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        // Qt asks before the item moves and uses the returned point instead. With snapping on,
        // (100, -30) becomes (90, 0). Only left and top are limited, and the item stays a child of
        // its section, so a drag never hands a control to another section.
        if (change == ItemPositionChange) {
            const QPointF p = value.toPointF();
            if (!m_doc.snapping())
                return QPointF(std::max(0.0, p.x()), std::max(0.0, p.y()));
            return QPointF(std::max(0.0, snapToGrid(p.x())), std::max(0.0, snapToGrid(p.y())));
        }
        return QGraphicsItem::itemChange(change, value);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override
    {
        const QRectF r = boundingRect();
        // Decided before the base class handles the press, since that may select the item: the
        // first click on an unselected control cannot start a resize. On a selected control of
        // 1440 x 270 the corner begins beyond x 1320 and y 150.
        m_resizing = isSelected() && e->pos().x() > r.right() - kHandle && e->pos().y() > r.bottom() - kHandle;
        QGraphicsItem::mousePressEvent(e);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override
    {
        if (!m_resizing) {
            QGraphicsItem::mouseMoveEvent(e);
            return;
        }
        // The base class is not called while resizing, so the item stays in place. Its origin is
        // the top left corner, which makes the mouse position the new size: with snapping on, x
        // 1000 gives a width of 990. The control itself changes only on release.
        prepareGeometryChange();
        const auto snap = [this](double v) { return m_doc.snapping() ? snapToGrid(v) : v; };
        m_size = QSizeF(std::max(kDesignGrid, snap(e->pos().x())), std::max(kDesignGrid, snap(e->pos().y())));
        update();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        QGraphicsItem::mouseReleaseEvent(e);
        m_resizing = false;
        bool moved = false;
        // Dragging one item moves the whole selection, but only the item holding the mouse gets
        // the release, so it commits all controls. The callback runs at most once per release, and
        // only if some rectangle changed.
        for (QGraphicsItem* item : scene()->items())
            if (auto* c = dynamic_cast<ControlItem*>(item)) {
                const QRectF before = c->m_control->rect();
                c->commit();
                moved = moved || c->m_control->rect() != before;
            }
        if (moved && m_changed)
            m_changed();
    }

private:
    report::ReportControl* m_control;
    DesignerDocument& m_doc;
    std::function<void()> m_changed;
    // The size shown on the canvas; it runs ahead of the control's own size during a resize until
    // commit brings the two together.
    QSizeF m_size;
    bool m_resizing = false;
};

} // namespace

DesignCanvas::DesignCanvas(DesignerDocument& doc, QWidget* parent) : QGraphicsView(parent), m_doc(doc), m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("ARDesigner1"));
    setScene(m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(QColor(0xa0, 0xa0, 0xa0));
    setDragMode(QGraphicsView::RubberBandDrag);
    // An inch has 1440 twips, so at 96 dpi the scale is 1/15 and a control 1440 twips wide covers
    // 96 pixels.
    const double scale = logicalDpiX() / 1440.0;
    setTransform(QTransform::fromScale(scale, scale));
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &DesignCanvas::sceneSelectionChanged);
    rebuild();
}

DesignCanvas::~DesignCanvas()
{
    // The scene goes after this view; the selection it drops on its way out is nobody's news.
    m_scene->disconnect(this);
}

void DesignCanvas::rebuild()
{
    m_rebuilding = true;
    // Kept aside before the items go. Objects deleted meanwhile have become null in the list and
    // match nothing below.
    const QList<QPointer<QObject>> keep = m_selected;
    m_scene->clear();
    const report::Report& r = m_doc.report();
    const double width = std::max(1440.0, r.printWidth());
    double y = 0;
    for (report::ReportSection* s : r.sections()) {
        // The title bar's height is added before a section is placed and the gap after it: with a
        // first section 1000 high, the bands stand at y 240 and 1510.
        y += kTitle;
        auto* band = new BandItem(*s, width, m_doc);
        band->setPos(0, y);
        m_scene->addItem(band);
        for (report::ReportControl* c : s->controls()) {
            auto* item = new ControlItem(*c, m_doc, [this] { emit layoutChanged(); });
            // The band is already in the scene, so this adds the control's item as well; clearing
            // the scene deletes both.
            item->setParentItem(band);
            item->setSelected(keep.contains(c));
        }
        band->setSelected(keep.contains(s));
        y += s->height() + kGap;
    }
    m_scene->setSceneRect(QRectF(-200, -200, width + 400, y + 400));
    m_rebuilding = false;
    // No selectionChanged goes out from here, as the selected objects are the same as before.
    m_selected = keep;
}

QList<QObject*> DesignCanvas::selection() const
{
    QList<QObject*> out;
    for (const QPointer<QObject>& o : m_selected)
        if (o)
            out << o.data();
    // With nothing chosen the report itself is the selection, so callers never get an empty list.
    if (out.isEmpty())
        out << &m_doc.report();
    return out;
}

void DesignCanvas::select(QObject* object)
{
    select(object ? QList<QObject*>{object} : QList<QObject*>{});
}

void DesignCanvas::select(const QList<QObject*>& objects)
{
    m_rebuilding = true;
    m_scene->clearSelection();
    m_selected.clear();
    for (QGraphicsItem* item : m_scene->items()) {
        if (auto* c = dynamic_cast<ControlItem*>(item); c && objects.contains(c->control()))
            item->setSelected(true);
        if (auto* b = dynamic_cast<BandItem*>(item); b && objects.contains(b->section()))
            item->setSelected(true);
    }
    // Follows the order of the list given, not that of the scene. The report has no item and is
    // left out; an empty m_selected stands for it.
    for (QObject* o : objects)
        if (o && o != &m_doc.report())
            m_selected << QPointer<QObject>(o);
    m_rebuilding = false;
    // Sent by hand, once, because the scene's own signals were ignored above.
    emit selectionChanged();
}

QPointF DesignCanvas::scenePointOf(const QObject* section, const QPointF& inSection) const
{
    for (QGraphicsItem* item : m_scene->items())
        if (auto* b = dynamic_cast<BandItem*>(item); b && b->section() == section)
            return b->mapToScene(inSection);
    // A section that is not on the canvas gives the point (0, 0).
    return {};
}

void DesignCanvas::sceneSelectionChanged()
{
    // rebuild and select maintain m_selected themselves; reacting to their intermediate steps
    // would overwrite it.
    if (m_rebuilding)
        return;
    // The controls keep the order they were selected in: those still selected first, then the
    // ones added now.
    QList<QObject*> now;
    for (QGraphicsItem* item : m_scene->selectedItems())
        if (auto* c = dynamic_cast<ControlItem*>(item))
            now << c->control();
    // If A and B were selected and the user drops A and adds C, the result is B, C.
    QList<QPointer<QObject>> kept;
    for (const QPointer<QObject>& o : m_selected)
        if (o && now.contains(o.data()))
            kept << o;
    for (QObject* o : now)
        if (!kept.contains(QPointer<QObject>(o)))
            kept << QPointer<QObject>(o);
    m_selected = kept;
    // A section counts only when no control is chosen with it.
    if (m_selected.isEmpty())
        for (QGraphicsItem* item : m_scene->selectedItems())
            if (auto* b = dynamic_cast<BandItem*>(item))
                m_selected << QPointer<QObject>(b->section());
    emit selectionChanged();
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (m_tool) {
        const QPointF at = mapToScene(event->position().toPoint());
        // Controls under the mouse are passed over until their section's item turns up, so a click
        // on an existing control still draws the new one in that section.
        for (QGraphicsItem* item : m_scene->items(at)) {
            auto* band = dynamic_cast<BandItem*>(item);
            if (!band)
                continue;
            const QPointF inBand = band->mapFromScene(at);
            // A click on a title bar counts as one beside the sections and puts the tool away.
            if (inBand.y() < 0)
                break;
            const report::ControlKind kind = *m_tool;
            // A tool draws one control; the next press is an ordinary one again.
            m_tool.reset();
            // The new box is one inch wide and three grid steps high, with its top left corner at
            // the click. With snapping on, a click at (500, 130) places it at (540, 90).
            report::ReportControl& c = m_doc.addControl(*band->section(), kind, QRectF(inBand, QSizeF(1440, 270)));
            // Has to come before select, which can only highlight a control that already has an
            // item.
            rebuild();
            emit layoutChanged();
            select(&c);
            return;
        }
        // A click beside every section puts the tool away.
        m_tool.reset();
        // Sent although the layout is unchanged, so this signal alone does not prove an edit.
        emit layoutChanged();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
}

} // namespace orv
