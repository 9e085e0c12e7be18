/*
 * Runs a layout's script alongside a report run. ScriptHost publishes the sections, controls, run
 * object and caller's objects as globals, evaluates the script at report start, and then turns
 * each run event into a call of the script function with the matching name. Calls back from the
 * script go through ScriptRunObject, which turns C++ exceptions into script errors; check() turns
 * script errors into a C++ exception for the run. The run pointer is set before script code
 * executes, so "rpt" refers to the current run.
 */
#include "platform/report/script_host.h"

#include "lang/message_ids.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"

namespace orv::report {

namespace {

// Decides which names become globals. A control named "Total-1" fails the test and gets no global,
// but rpt.Control("Total-1") still looks it up.
bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == QLatin1Char('_')))
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

QString eventName(SectionEvent event)
{
    switch (event) {
    case SectionEvent::Format: return QStringLiteral("Format");
    case SectionEvent::BeforePrint: return QStringLiteral("BeforePrint");
    case SectionEvent::AfterPrint: return QStringLiteral("AfterPrint");
    }
    return QString();
}

} // namespace

// A failure inside a call from the script becomes a script exception: no C++ exception may
// cross the engine's frames.
template <class Body>
auto ScriptRunObject::guardedCall(Body&& body) -> decltype(body())
{
    try {
        // Section and Control need a run too, although they read just the layout.
        if (!m_run)
            throw errors::invalidProcedureCall();
        return body();
    } catch (const std::exception& e) {
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QString::fromStdString(e.what()));
        // Gives an empty value, null pointer or nothing, by return type; the pending error is what
        // the script notices.
        return decltype(body())();
    }
}

QVariant ScriptRunObject::Fields(const QString& name)
{
    return guardedCall([&] { return m_run->field(name); });
}

void ScriptRunObject::SetField(const QString& name, const QVariant& value)
{
    guardedCall([&] { m_run->setField(name, value); });
}

void ScriptRunObject::AddField(const QString& name)
{
    guardedCall([&] { m_run->addField(name); });
}

void ScriptRunObject::AddTocEntry(const QString& text)
{
    guardedCall([&] { m_run->addTocEntry(text); });
}

QObject* ScriptRunObject::Section(const QString& name)
{
    return guardedCall([&]() -> QObject* { return &m_report.section(name); });
}

QObject* ScriptRunObject::Control(const QString& name)
{
    return guardedCall([&]() -> QObject* { return &m_report.control(name); });
}

// Not guarded, so the Layout property works even before a run is set.
QObject* ScriptRunObject::layout() const
{
    return &m_report;
}

ScriptHost::ScriptHost(Report& report, const QHash<QString, QObject*>& objects) : m_report(report), m_rpt(report)
{
    // Later names replace earlier equal ones: a control called "rpt" is hidden by the run object,
    // and an object from the caller can replace either.
    for (ReportSection* s : report.sections()) {
        expose(s->objectName(), s);
        for (ReportControl* c : s->controls())
            expose(c->objectName(), c);
    }
    expose(QStringLiteral("rpt"), &m_rpt);
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it)
        expose(it.key(), it.value());
}

ScriptHost::~ScriptHost()
{
    m_engine.collectGarbage();
}

void ScriptHost::expose(const QString& name, QObject* object)
{
    if (!object || !isIdentifier(name))
        return;
    // Must come before newQObject, because the engine otherwise takes ownership of an object
    // without a parent, and its garbage collector could delete a control or the m_rpt member.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    m_engine.globalObject().setProperty(name, m_engine.newQObject(object));
}

void ScriptHost::check(const QJSValue& result)
{
    QJSValue error;
    // A pending error is taken first, which also clears it from the engine. A function that merely
    // returns an Error object counts as failed as well.
    if (m_engine.hasError())
        error = m_engine.catchError();
    else if (result.isError())
        error = result;
    else
        return;
    const QString line = error.hasProperty(QStringLiteral("lineNumber")) ? error.property(QStringLiteral("lineNumber")).toString()
                                                                         : QStringLiteral("?");
    // A script may throw a plain value: for a thrown string "stop" the message is "stop" and the
    // line is "?".
    const QString message = error.isError() ? error.property(QStringLiteral("message")).toString() : error.toString();
    throw engineError(Msg::ReportScriptFailed, {m_report.name(), line, message});
}

void ScriptHost::call(ReportRun& run, const QString& function, const QJSValueList& args)
{
    // Looked up afresh for each event, so a handler the script defines later is found; a missing
    // one is skipped silently.
    QJSValue fn = m_engine.globalObject().property(function);
    if (!fn.isCallable())
        return;
    m_rpt.setRun(&run);
    check(fn.call(args));
}

void ScriptHost::reportStart(ReportRun& run)
{
    // Set here as well as in call(), since the script's top-level code may already use "rpt" while
    // it is evaluated.
    m_rpt.setRun(&run);
    check(m_engine.evaluate(m_report.script(), m_report.name()));
    call(run, QStringLiteral("ActiveReport_ReportStart"));
}

void ScriptHost::dataInitialize(ReportRun& run)
{
    call(run, QStringLiteral("ActiveReport_DataInitialize"));
}

void ScriptHost::fetchData(ReportRun& run)
{
    // The argument is the state before the call, while rpt.Eof reads the run live.
    call(run, QStringLiteral("ActiveReport_FetchData"), {QJSValue(run.eof())});
}

void ScriptHost::pageStart(ReportRun& run)
{
    call(run, QStringLiteral("ActiveReport_PageStart"));
}

void ScriptHost::sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event)
{
    // The Format event of a section named "Detail" calls Detail_Format.
    call(run, section.objectName() + QLatin1Char('_') + eventName(event));
}

void ScriptHost::reportEnd(ReportRun& run)
{
    call(run, QStringLiteral("ActiveReport_ReportEnd"));
}

} // namespace orv::report
