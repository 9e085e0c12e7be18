#include "shell/gui/application.h"

#include "session/error_report.h"
#include "workstation/context.h"

#include <QEvent>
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

bool Application::notify(QObject* receiver, QEvent* event)
{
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
