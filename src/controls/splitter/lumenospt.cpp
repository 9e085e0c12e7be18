/*
 * Divides a widget into two panes with a draggable bar between them, side by side or, when xy_ is
 * set, stacked. The layout is kept in twips in pane1_, pane2_ and bar_; placeBar() and
 * placeControls() turn it into pixel geometry. Dragging, resizing, loading and the public setter
 * end in SizeControlsX() or SizeControlsY(), which clamp the split, update the areas, move the
 * widgets and emit the signals. The first contained control fills the first pane and any others
 * share the second.
 */
#include "splitter/lumenospt.h"

#include <QChildEvent>
#include <QMouseEvent>

#include <cmath>

#include "hosting/control_units.h"
#include "splitter/splitter_bar.h"

namespace {

constexpr float BarThickness = 60;
constexpr float PaneMinimum = 1500;
// In twips, like the two above. A drag is first held 500 from the edges, then SizeControlsX() or
// SizeControlsY() tightens that to 1500, so the larger limit decides where the bar lands.
constexpr float DragMargin = 500;

} // namespace

LumenoSpt::LumenoSpt(QWidget* parent) : QWidget(parent)
{
    // Made once every member exists, since adding a child reaches childEvent().
    imgSplitter_ = new SplitterBar(this);
    // Creating the bar as a child has already put it in contained_ through childEvent(); left
    // there, it would be laid out as the control of the first pane.
    contained_.clear();
    imgSplitter_->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter_->installEventFilter(this);
    bar_ = {0, 0, BarThickness, heightTwips()};
    placeBar();
    HeightResize();
}

float LumenoSpt::widthTwips() const { return float(control_units::twipsX(width())); }
float LumenoSpt::heightTwips() const { return float(control_units::twipsY(height())); }

// The integer division drops the fraction: 10000 twips give 3333 - 30 = 3303, a third of the width
// less half the bar.
float LumenoSpt::defaultSplitSize() const { return float(int(std::floor(widthTwips())) / 3 - 30); }

float LumenoSpt::FirstSplitSize() const { return xy_ ? pane1_.height : pane1_.width; }

void LumenoSpt::setFirstSplitSize(float size)
{
    if (xy_)
        SizeControlsY(size);
    else
        SizeControlsX(size);
}

void LumenoSpt::setXY(bool stacked)
{
    xy_ = stacked;
    XY_Change();
    emit propertyChanged(QStringLiteral("XY"));
}

void LumenoSpt::HeightResize() {}

// Puts the split back to its default for the direction: for 9000 by 6000, side by side gives 2970
// + 60 + 5970 and stacked gives 2970 + 60 + 2970. Contained controls are not moved here; they
// follow at the next SizeControlsX() or SizeControlsY().
void LumenoSpt::XY_Change()
{
    const float w = widthTwips();
    const float h = heightTwips();
    if (!xy_) {
        const float first = float(int(std::floor(w)) / 3 - 30);
        pane1_ = {0, 0, first, h};
        pane2_ = {first + BarThickness, 0, w - first - BarThickness, h};
        bar_ = {first, 0, BarThickness, h};
    } else {
        const float first = h / 2 - 30;
        pane1_ = {0, 0, w, first};
        pane2_ = {0, first + BarThickness, w, h / 2 - 30};
        bar_ = {0, first, w, BarThickness};
    }
    placeMarkerOnBar();
    imgSplitter_->setVertical(!xy_);
    placeBar();
}

void LumenoSpt::placeMarkerOnBar()
{
    picSplitter_.left = bar_.left;
    picSplitter_.top = bar_.top;
    if (!xy_) {
        picSplitter_.width = float(int(std::floor(bar_.width)) / 2);
        picSplitter_.height = bar_.height - 20;
    } else {
        picSplitter_.width = bar_.width - 20;
        picSplitter_.height = float(int(std::floor(bar_.height)) / 2);
    }
}

// X is passed by reference and comes back clamped, which invokeMember() hands on to its caller. At
// width 9000, 500 becomes 1500 and 8000 becomes 7500.
void LumenoSpt::SizeControlsX(float& X)
{
    const float w = widthTwips();
    const float h = heightTwips();
    if (X < PaneMinimum)
        X = PaneMinimum;
    // Tested last, so it wins when the control is narrower than 3000: at 2000 the split ends at
    // 500, and below 1500 it turns negative.
    if (X > w - PaneMinimum)
        X = w - PaneMinimum;
    pane1_.width = X;
    bar_.left = X;
    pane2_.left = X + BarThickness;
    pane2_.width = w - X - BarThickness;
    pane1_.height = pane2_.height = h;
    bar_.height = picSplitter_.height = h;
    placeBar();
    placeControls();
    emit propertyChanged(QStringLiteral("FirstSplitSize"));
    emit SplitCnange();
}

void LumenoSpt::SizeControlsY(float& Y)
{
    const float w = widthTwips();
    const float h = heightTwips();
    if (Y < PaneMinimum)
        Y = PaneMinimum;
    if (Y > h - PaneMinimum)
        Y = h - PaneMinimum;
    pane1_.height = Y;
    bar_.top = Y;
    pane2_.top = Y + BarThickness;
    pane2_.height = h - Y - BarThickness;
    pane1_.width = pane2_.width = w;
    bar_.width = picSplitter_.width = w;
    placeBar();
    placeControls();
    emit propertyChanged(QStringLiteral("FirstSplitSize"));
    emit SplitCnange();
}

void LumenoSpt::placeBar()
{
    using namespace control_units;
    imgSplitter_->setGeometry(pixelsX(bar_.left), pixelsY(bar_.top), std::max(0, pixelsX(bar_.width)),
                              std::max(0, pixelsY(bar_.height)));
    // Keeps the bar above contained controls added after it, so it can still be seen and dragged.
    imgSplitter_->raise();
}

void LumenoSpt::placeControls()
{
    using namespace control_units;
    bool first = true;
    for (QWidget* control : containedControls()) {
        const Area& pane = first ? pane1_ : pane2_;
        first = false;
        // A size below 0 cannot be applied: the control keeps its size in that direction.
        QRect geometry = control->geometry();
        geometry.moveLeft(pixelsX(pane.left));
        if (pane.height >= 0)
            geometry.setHeight(pixelsY(pane.height));
        if (pane.width >= 0)
            geometry.setWidth(pixelsX(pane.width));
        geometry.moveTop(pixelsY(pane.top));
        control->setGeometry(geometry);
    }
}

QList<QWidget*> LumenoSpt::containedControls() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& control : contained_)
        if (control && control->parentWidget() == this)
            out << control.data();
    return out;
}

void LumenoSpt::childEvent(QChildEvent* event)
{
    QObject* child = event->child();
    if (event->added() && child->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(child);
        if (!contained_.contains(widget))
            contained_ << widget;
    } else if (event->removed()) {
        // During deletion the child may be only partly alive, so it is compared by address and not
        // used as a widget; entries already null go too.
        contained_.removeIf([child](const QPointer<QWidget>& c) { return c.isNull() || c.data() == child; });
    }
    QWidget::childEvent(event);
}

bool LumenoSpt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != imgSplitter_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Starts the drag at the bar's present place, so that a release with no move in between
        // applies the split already there.
        placeMarkerOnBar();
        moving_ = true;
        return true;
    case QEvent::MouseMove: {
        if (!moving_)
            return true;
        // The position is relative to the bar, so adding bar_.left gives the place in the control.
        // With 15 twips to a pixel, a bar at 2970 and the mouse at 10 give 3120.
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (!xy_) {
            const float position = bar_.left + float(control_units::twipsX(1) * at.x());
            const float limit = widthTwips() - DragMargin;
            picSplitter_.left = position < DragMargin ? DragMargin : (position > limit ? limit : position);
            float x = picSplitter_.left;
            SizeControlsX(x);
        } else {
            const float position = bar_.top + float(control_units::twipsY(1) * at.y());
            const float limit = heightTwips() - DragMargin;
            picSplitter_.top = position < DragMargin ? DragMargin : (position > limit ? limit : position);
            float y = picSplitter_.top;
            SizeControlsY(y);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!moving_)
            return true;
        float size = xy_ ? picSplitter_.top : picSplitter_.left;
        if (xy_)
            SizeControlsY(size);
        else
            SizeControlsX(size);
        moving_ = false;
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void LumenoSpt::resized()
{
    laidOutSize_ = size();
    HeightResize();
    // The bar keeps its distance in twips, not its share. Shrinking the width from 9000 to 6000
    // pulls a bar at 6000 back to 4500, and growing again leaves it there.
    float size = xy_ ? bar_.top : bar_.left;
    if (xy_)
        SizeControlsY(size);
    else
        SizeControlsX(size);
}

QSize LumenoSpt::sizeHint() const
{
    return loadedSize_.isValid() ? loadedSize_ : QWidget::sizeHint();
}

void LumenoSpt::resizeEvent(QResizeEvent*)
{
    if (size() != laidOutSize_)
        resized();
}

const QList<ControlMember>& LumenoSpt::members() const
{
    static const QList<ControlMember> table = {
        {PropertyIdBase + 1, "FirstSplitSize", MemberKind::Property},
        {PropertyIdBase + 0, "XY", MemberKind::Property},
        {MethodIdBase + 3, "HeightResize", MemberKind::Method},
        {MethodIdBase + 4, "XY_Change", MemberKind::Method},
        {MethodIdBase + 9, "SizeControlsX", MemberKind::Method},
        {MethodIdBase + 10, "SizeControlsY", MemberKind::Method},
        {1, "SplitCnange", MemberKind::Event},
    };
    return table;
}

bool LumenoSpt::invokeMember(qint32 id, QVariantList& args, QVariant& result)
{
    result = QVariant();
    // The offsets must match the method ids in members().
    switch (id - MethodIdBase) {
    case 3:
        if (!args.isEmpty())
            return false;
        HeightResize();
        return true;
    case 4:
        if (!args.isEmpty())
            return false;
        XY_Change();
        return true;
    case 9:
    case 10: {
        if (args.size() != 1 || !args.front().canConvert<float>())
            return false;
        float size = args.front().toFloat();
        if (id - MethodIdBase == 9)
            SizeControlsX(size);
        else
            SizeControlsY(size);
        args[0] = size;
        return true;
    }
    default:
        return false;
    }
}

void LumenoSpt::initNew(const QString&) {}

void LumenoSpt::readProperties(const ControlStore& store)
{
    using namespace control_units;
    const double w = store.read(QStringLiteral("Width"), 100.0f).toDouble();
    resize(std::max(0, pixelsX(w)), height());
    // Qt delays the resize event of a hidden widget, so the layout is run here unless
    // resizeEvent() has done it already.
    if (size() != laidOutSize_)
        resized();
    const double h = store.read(QStringLiteral("Height"), 100.0f).toDouble();
    resize(width(), std::max(0, pixelsY(h)));
    if (size() != laidOutSize_)
        resized();
    loadedSize_ = size();
    updateGeometry();
    // XY goes first because it resets the split, which FirstSplitSize then sets; both come after
    // the size, on which the clamping and the default depend.
    setXY(store.read(QStringLiteral("XY"), false).toBool());
    setFirstSplitSize(store.read(QStringLiteral("FirstSplitSize"), defaultSplitSize()).toFloat());
}

void LumenoSpt::writeProperties(ControlStore& store) const
{
    store.write(QStringLiteral("Width"), widthTwips(), 100.0f);
    store.write(QStringLiteral("Height"), heightTwips(), 100.0f);
    store.write(QStringLiteral("XY"), xy_, false);
    // The default follows the present width, as it does in readProperties().
    store.write(QStringLiteral("FirstSplitSize"), FirstSplitSize(), defaultSplitSize());
}
