#pragma once
#include <QHash>
#include <QJSEngine>
#include <QString>
#include <QVariant>

#include "platform/report/font_border.h"
#include "platform/report/report_run.h"

namespace orv::report {

class Report;

// What a report script reaches of its run, as the global object "rpt": the fields, the table
// of contents, the page number and the layout's sections and controls by name (a missing name
// is a script error).
class ScriptRunObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int PageNumber READ pageNumber)
    Q_PROPERTY(bool Eof READ eof)
    Q_PROPERTY(int Row READ row)
    Q_PROPERTY(QObject* Layout READ layout)
public:
    explicit ScriptRunObject(Report& report) : m_report(report) {}
    void setRun(ReportRun* run) { m_run = run; }

    Q_INVOKABLE QVariant Fields(const QString& name);
    Q_INVOKABLE void SetField(const QString& name, const QVariant& value);
    Q_INVOKABLE void AddField(const QString& name);
    Q_INVOKABLE void AddTocEntry(const QString& text);
    Q_INVOKABLE QObject* Section(const QString& name);
    Q_INVOKABLE QObject* Control(const QString& name);

    int pageNumber() const { return m_run ? m_run->pageNumber() : 0; }
    bool eof() const { return m_run ? m_run->eof() : true; }
    int row() const { return m_run ? m_run->row() : -1; }
    QObject* layout() const;

private:
    template <class Body>
    auto guardedCall(Body&& body) -> decltype(body());

    Report& m_report;
    ReportRun* m_run = nullptr;
};

// The host of a layout's script: a JavaScript engine with no file, network or process access
// (no extensions are installed; the script reaches only what is handed to it). The script sees
// every section and control under its name, the run as "rpt" and the objects given by name
// (the script object "VBCode"). It is evaluated once when the report starts; then the run
// calls its functions named after the events, when it defines them: ActiveReport_ReportStart,
// ActiveReport_DataInitialize, ActiveReport_FetchData(eof), ActiveReport_PageStart,
// ActiveReport_ReportEnd, and <section>_Format, <section>_BeforePrint, <section>_AfterPrint.
// A script error stops the run with one error that names the layout and the line.
class ScriptHost : public ReportHandlers {
public:
    ScriptHost(Report& report, const QHash<QString, QObject*>& objects);
    ~ScriptHost() override;

    void reportStart(ReportRun& run) override;
    void dataInitialize(ReportRun& run) override;
    void fetchData(ReportRun& run) override;
    void pageStart(ReportRun& run) override;
    void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event) override;
    void reportEnd(ReportRun& run) override;

private:
    void call(ReportRun& run, const QString& function, const QJSValueList& args = {});
    void check(const QJSValue& result);
    void expose(const QString& name, QObject* object);

    Report& m_report;
    QJSEngine m_engine;
    ScriptRunObject m_rpt;
};

} // namespace orv::report
