/*
 * Ties one application-wide focus connection to an object's lifetime by keeping its handle and
 * disconnecting it on destruction.
 */
#include "ui/gui/focus_watch.h"

#include <QApplication>

namespace orv {

FocusWatch::FocusWatch(QObject* context, std::function<void(QWidget* old, QWidget* now)> moved)
    : m_connection(QObject::connect(qApp, &QApplication::focusChanged, context, std::move(moved)))
{
}

FocusWatch::~FocusWatch()
{
    QObject::disconnect(m_connection);
}

} // namespace orv
