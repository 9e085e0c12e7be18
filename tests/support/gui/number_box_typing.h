#pragma once
// A figure typed into a number box of the control library as the clerk types it: the box takes
// the keyboard, the figure replaces what it shows, and the keyboard goes on to another control,
// which is when the box takes the figure.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "orvfield/orvtextbox.h"

namespace orv::test {

inline void typeIntoNumberBox(ORVTextBox& box, const QString& text, QWidget& next)
{
    box.window()->activateWindow();
    box.setFocus();
    QCoreApplication::processEvents();
    // The box selects what it shows as it takes the keyboard: the first key replaces it.
    QTest::keyClick(box.text1(), Qt::Key_Backspace);
    QTest::keyClicks(box.text1(), text);
    next.setFocus();
    QCoreApplication::processEvents();
}

} // namespace orv::test
