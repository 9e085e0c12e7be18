#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/ribbon/ribbon_group.h"

namespace orv::ribbon {

class RibbonControl;

// One ribbon group on the screen: its controls laid out in columns (large controls a
// column each, small ones three to a column) or, in grouped layout, in compact rows; its
// caption under them and the option button in the caption's corner.
class RibbonGroupView : public QWidget {
    Q_OBJECT
public:
    RibbonGroupView(RibbonGroup* group, QWidget* parent);

    // A reduced group draws its large controls small, to make room on a narrow ribbon.
    bool isReduced() const { return m_reduced; }
    void setReduced(bool on);
    // Gives borrowed windows (of custom controls) back to their owners.
    void releaseBorrowed();

    RibbonGroup* group() const { return m_group; }
    QWidget* widgetOf(const RibbonControl* control) const;
    QWidget* optionButtonView() const { return m_optionView; }
    // Whether a control is drawn large on this group (32-pixel picture).
    static bool showsLarge(const RibbonControl* control, const RibbonGroup* group,
                           bool reduced = false);

    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();

    QPointer<RibbonGroup> m_group;
    QList<QWidget*> m_views;
    QList<QRect> m_separators;   // vertical lines between columns
    QList<QRect> m_rowFrames;    // frames around compact rows of buttons
    QWidget* m_optionView = nullptr;
    QSize m_size;
    bool m_reduced = false;
};

} // namespace orv::ribbon
