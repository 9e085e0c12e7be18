#include "shell/gui/application.h"

#include "session/error_report.h"
#include "workstation/context.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaEnum>
#include <cstdio>

namespace orv {

namespace {

// The procedure a failure is reported under when it names none of its own: the object that
// received the event and the event's kind.
QString procedureOf(QObject* receiver, QEvent* event)
{
    QString who = receiver ? receiver->objectName() : QString();
    if (who.isEmpty() && receiver)
        who = QString::fromLatin1(receiver->metaObject()->className());
    const char* kind = event ? QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()) : nullptr;
    return kind ? who + QLatin1Char('.') + QLatin1String(kind) : who;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() = default;

bool Application::keyBelongsTo(QObject* receiver, QEvent* event)
{
    // Only what the windowing system sends: a key event a window sends itself goes where it is
    // sent. The window objects that pass a key on to their focused widget are not its receiver.
    if (!event->spontaneous() || !receiver || !receiver->isWidgetType())
        return true;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const quint32 which = key->nativeScanCode() != 0 ? key->nativeScanCode() : quint32(key->key());
    if (event->type() == QEvent::KeyPress) {
        m_keyPressedOn.insert(which, receiver);
        return true;
    }
    if (key->isAutoRepeat())
        return m_keyPressedOn.value(which) == receiver;
    const QPointer<QObject> pressedOn = m_keyPressedOn.take(which);
    return pressedOn == receiver;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !keyBelongsTo(receiver, event))
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (m_reporting.isEmpty()) {
            std::fprintf(stderr, "orv3: unreported failure: %s\n", e.what());
            return false;
        }
        // The report never raises; the event counts as not handled.
        ReportError(*m_reporting.last(), procedureOf(receiver, event), -1, e);
        return false;
    }
}

Application::Reporting::Reporting(Context& ctx) : m_ctx(ctx)
{
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        app->m_reporting.append(&m_ctx);
}

Application::Reporting::~Reporting()
{
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        app->m_reporting.removeAt(app->m_reporting.lastIndexOf(&m_ctx));
}

} // namespace orv
