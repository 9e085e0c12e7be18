/*
 * Turns the clicks of two tool buttons into UpClick() and DownClick(), and splits the height
 * between them.
 */
#include "orvfield/spin_button.h"

#include <QToolButton>

namespace {
QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Makes a held arrow emit clicked() repeatedly, and so the step signal too.
    button->setAutoRepeat(true);
    // A press on an arrow leaves the focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    return button;
}
} // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent)
    , up_(makeArrow(Qt::UpArrow, this))
    , down_(makeArrow(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    up_->setObjectName(QStringLiteral("UpArrow"));
    down_->setObjectName(QStringLiteral("DownArrow"));
    connect(up_, &QToolButton::clicked, this, &SpinButton::UpClick);
    connect(down_, &QToolButton::clicked, this, &SpinButton::DownClick);
}

void SpinButton::resizeEvent(QResizeEvent*)
{
    // The arrows share the height; the upper one takes the odd pixel.
    const int upper = (height() + 1) / 2;
    // Height 21 gives 11 pixels above and 10 below.
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}
