#pragma once
// What a clerk's keyboard does in the window tests: a key or a text to the widget that has the
// keyboard, then the events it sets off run.
#include <QApplication>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace orv::test {

struct KeyboardSteps {
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key, modifiers);
        settle();
    }
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
        settle();
    }
};

} // namespace orv::test
