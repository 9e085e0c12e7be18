#pragma once
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/report/display_list.h"
#include "platform/report/section_layout.h"
#include "platform/report/text_box.h"

namespace orv::report {

class Field;
class Report;
class ReportRun;
class ReportSection;
class RowSource;
class ScriptHost;
class SummaryAccumulator;

enum class SectionEvent { Format, BeforePrint, AfterPrint };

// What a form does at the events of a run; every handler is optional. A handler that raises
// stops the run, and the error goes to the caller of execute().
class ReportHandlers {
public:
    virtual ~ReportHandlers() = default;
    virtual void reportStart(ReportRun& run) { (void)run; }
    virtual void dataInitialize(ReportRun& run) { (void)run; }
    virtual void fetchData(ReportRun& run) { (void)run; }
    virtual void pageStart(ReportRun& run) { (void)run; }
    virtual void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event)
    {
        (void)run, (void)section, (void)event;
    }
    virtual void reportEnd(ReportRun& run) { (void)run; }
};

// One run of a report: the rows of its data control through its sections onto pages.
//
// Events, in order: ReportStart; DataInitialize (before the first row: add calculated fields
// here); then for each row FetchData once the row is current and before any section that
// shows it is formatted; PageStart at the start of every page, before the page header; for
// each section as it prints Format (its bound fields hold the current values; change texts,
// visibility, heights here), BeforePrint (the section's Height is its final height; changes
// of control geometry last for this print only) and AfterPrint; ReportEnd. A section hidden
// in its Format event does not print.
//
// Print order: on the first page the report header, then the page header (every page starts
// with PageStart and the page header); per row the headers of the groups that start with it
// (outermost first), Detail, the footers of the groups that end with it (innermost first,
// while the fields still hold the row); after the last row the report footer; each page ends
// with its page footer at the bottom margin. A group's key is a column of the rows; a group
// header without one prints once before the first row, its footer once after the last.
// A section that does not fit in what is left of the page starts a new one (sections are
// not split); NewPage and enabled page break controls start pages as they say.
//
// The field collection is the rows' columns and the calculated fields added by name; names
// match without regard to letter case, and an unknown name is an error naming the report.
class ReportRun {
public:
    explicit ReportRun(Report& report, const QLocale& locale = QLocale());
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Handlers are called in the order they were added; the report's own script, when it has
    // one, after them. The run does not own them.
    void addHandlers(ReportHandlers& handlers);
    // An object the report's script (and its sub-reports' scripts) reach under the name, such
    // as the script object "VBCode". The run does not own it.
    void addScriptObject(const QString& name, QObject* object);

    // Runs the report and answers its pages; a run runs once. Raises what a handler, the
    // script or a control raised; nothing of a failed run is kept.
    ReportDocument execute();
    // Runs the report into a band of the width without pages (a sub-report).
    Band executeBand(double width);

    Report& report() const { return m_report; }
    const QLocale& locale() const { return m_locale; }

    // The field collection.
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
    // A field of the current row; after the last row the fields still hold it.
    QVariant field(const QString& name) const;
    // Sets a field for the current row (a calculated field keeps its value until set again).
    void setField(const QString& name, const QVariant& value);
    // Adds a calculated field (Null until set); a name the collection has is left as it is.
    // It keeps its value from row to row until set again (a running figure of the run).
    void addField(const QString& name);
    // Adds a calculated field of the row: Null again at every new row, before the fetch
    // handlers run, so a row whose step fails shows nothing rather than the row before's value.
    // A name the collection has as a column or a field of the run is left as it is.
    void addRowField(const QString& name);

    // The current row from 0 (-1 before the first); whether the rows are through.
    int row() const { return m_row; }
    int rowCount() const;
    bool eof() const { return m_row >= rowCount(); }
    // The page being made, from 1 (0 before the first).
    int pageNumber() const { return int(m_doc.pages.size()); }
    // Adds an entry pointing at the current place; "\" in the text separates levels.
    void addTocEntry(const QString& text);

private:
    struct Group;
    struct Summary;

    void prepare();
    void runRows();
    void fetch(int row);
    void fireSection(ReportSection& section, SectionEvent event);
    template <class Call>
    void fire(Call&& call);

    void startPage(bool first);
    void endPage();
    void newPage();
    // Prints the section where the run stands; `keepWithNext` is the height that must fit
    // below it on the same page.
    void printSection(ReportSection* section, double keepWithNext = 0);
    void printDetail();
    void place(ReportSection& section, const SectionLayout& layout, double x, double y);
    void endColumns();
    void bindControls(ReportSection& section);
    QVariant summaryValue(const Field& field);
    void accumulate(bool pageScope);
    int groupStartLevel(int row) const;
    double bottomLimit() const;
    QVariant rowValue(int row, const QString& name) const;
    Band renderSubReport(class SubReport& control, double width);

    Report& m_report;
    QLocale m_locale;
    QList<ReportHandlers*> m_handlers;
    QHash<QString, QObject*> m_scriptObjects;
    std::unique_ptr<ScriptHost> m_script;

    std::shared_ptr<RowSource> m_rows;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;          // lower-case name -> column
    QHash<QString, QVariant> m_calculated;      // lower-case name -> value
    QStringList m_calculatedNames;
    QStringList m_rowFields;                    // lower-case names, Null at every new row
    QHash<QString, QVariant> m_overrides;       // columns set for the current row
    int m_row = -1;

    ReportSection* m_reportHeader = nullptr;
    ReportSection* m_pageHeader = nullptr;
    ReportSection* m_detail = nullptr;
    ReportSection* m_pageFooter = nullptr;
    ReportSection* m_reportFooter = nullptr;
    std::vector<Group> m_groups;                // outermost first
    std::vector<Summary> m_summaries;

    bool m_continuous = false;
    double m_width = 0;
    QSizeF m_pageSize;
    double m_left = 0;
    double m_top = 0;
    double m_bottomMargin = 0;
    ReportDocument m_doc;
    TextHeights m_heights;                      // the texts of every section measured
    double m_y = 0;
    bool m_pageHasContent = false;
    bool m_breakPending = false;
    bool m_inPageFrame = false;                 // printing a page's header or footer

    // Detail columns of the current block.
    bool m_inColumns = false;
    int m_column = 0;
    double m_columnTop = 0;
    double m_columnY = 0;
    double m_columnRowHeight = 0;
    double m_columnsBottom = 0;

    QStringList m_tocPath;
    QList<int> m_tocPending;                    // entries that point where the next section prints
};

} // namespace orv::report
