/*
 * Paints the bar as the current style's splitter grip, with one orientation flag driving both the
 * mouse cursor and the drawn state.
 */
#include "splitter/splitter_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent)
{
    // Goes through the setter so the cursor matches the flag from the start.
    setVertical(true);
}

void SplitterBar::setVertical(bool vertical)
{
    vertical_ = vertical;
    setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    update();
}

void SplitterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A vertical bar separates panes laid out side by side.
    if (vertical_)
        option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}
