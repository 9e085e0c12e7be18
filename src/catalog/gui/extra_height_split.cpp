#include "catalog/gui/extra_height_split.h"

#include <QResizeEvent>
#include <algorithm>

namespace orv {

ExtraHeightSplit::ExtraHeightSplit(QWidget* upper, int upperBase, QWidget* lower, int lowerBase, int gap, QWidget* parent)
    : QWidget(parent), m_upper(upper), m_lower(lower), m_upperBase(upperBase), m_lowerBase(lowerBase), m_gap(gap)
{
    m_upper->setParent(this);
    m_lower->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

int ExtraHeightSplit::baseHeight() const
{
    return m_upperBase + m_gap + m_lowerBase;
}

namespace {

bool fixedWidth(const QWidget* w)
{
    return w->maximumWidth() < QWIDGETSIZE_MAX;
}

} // namespace

QSize ExtraHeightSplit::sizeHint() const
{
    const auto hint = [](const QWidget* w) { return fixedWidth(w) ? w->maximumWidth() : w->sizeHint().width(); };
    return {std::max(hint(m_upper), hint(m_lower)), baseHeight()};
}

QSize ExtraHeightSplit::minimumSizeHint() const
{
    return {std::max(m_upper->minimumWidth(), m_lower->minimumWidth()), baseHeight()};
}

void ExtraHeightSplit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An odd pixel of the extra goes to the upper one.
    const int extra = std::max(0, height() - baseHeight());
    const int upper = m_upperBase + (extra + 1) / 2;
    const int lower = m_lowerBase + extra / 2;
    // A widget of a fixed width keeps it; any other takes the pair's.
    const auto widthOf = [this](const QWidget* w) { return fixedWidth(w) ? w->maximumWidth() : width(); };
    m_upper->setGeometry(0, 0, widthOf(m_upper), upper);
    m_lower->setGeometry(0, upper + m_gap, widthOf(m_lower), lower);
}

} // namespace orv
