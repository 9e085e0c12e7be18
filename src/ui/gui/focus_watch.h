#pragma once
#include <QMetaObject>
#include <functional>

class QObject;
class QWidget;

namespace orv {

// A window's ear for where the keyboard goes (QApplication::focusChanged): `moved` is told of
// every move of the focus while the watch lives. Held as a member of the window, it stops
// listening once the window's own destructor has run and before the window's children go: their
// teardown moves the focus too, and a window half destroyed must not hear of it.
class FocusWatch {
public:
    FocusWatch(QObject* context, std::function<void(QWidget* old, QWidget* now)> moved);
    ~FocusWatch();
    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

private:
    QMetaObject::Connection m_connection;
};

} // namespace orv
