#pragma once
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "platform/report/report_sql.h"

namespace orv::report {
class Report;
class RowSource;
struct ReportDocument;
enum class SqlAuthor;
}

namespace orv {

class Connection;
class Context;

// What a report run is asked for: the report, its period, a condition on the rows of its
// result ("nakl_number=12"; comparisons of result columns with numbers joined by and, or and
// parentheses), and whether it goes straight to the printer. The variant, the currency and the
// paper are those of the report list unless given.
struct ReportParams {
    int number = 0;
    QDateTime start;
    QDateTime end;
    QString addSql;
    bool directPrint = false;
    std::optional<int> variant;
    std::optional<bool> secondCurrency;
    std::optional<int> paper;
};

// A finished report on its way to the screen.
struct ReportShown {
    int number = 0;
    QString caption;
    QString reportFileName;   // the user's layout file; empty for a built-in report
    bool isUserReport = false;
    std::shared_ptr<const report::ReportDocument> document;
    ReportParams params;       // what the run was asked for, to run it again
    std::shared_ptr<const report::RowSource> rows;   // the records it was filled from (none: a preview)
};

// Where a run's result goes: the viewer, the printer, or (report 20) the comparison of rests
// between departments, which takes the final query instead of a layout.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual void show(const ReportShown& shown) = 0;
    // Answers whether the report went to the printer; when it did not, the output has told the
    // user why (no such printer).
    virtual bool print(const report::ReportDocument& document, const QString& printerName) = 0;
    virtual void compareRests(const SqlStatement& query, int variant) = 0;
    // The device name of the installed printer of that name, letter case ignored; none when
    // no such printer is installed here.
    virtual std::optional<QString> installedPrinter(const QString& printerName)
    {
        (void)printerName;
        return std::nullopt;
    }
    // The page size (twips) of the installed printer of that device name; none when there is
    // no such printer.
    virtual std::optional<QSizeF> printerPaper(const QString& printerName)
    {
        (void)printerName;
        return std::nullopt;
    }
};

// The text of the condition with its numbers as "?" marks and their values (a number with a
// fraction typed as double precision, so that it compares with a whole-number column as a
// fraction on both engines); anything but
// column names, numbers, comparisons, and, or, not and parentheses is refused
// (ReportConditionRefused). Empty for an empty text.
SqlStatement boundCondition(const QString& condition);

// The report run: reads the report's definition and variant from the report list, makes its
// layout (a built-in one by number and variant, or the user's layout file), adapts the stored
// SQL (dialect, period, the working filter as bound values, currency), wraps it as
// "select * from (<sql>) Mysql where <condition>  order by <sort>", writes that text to
// repsql.txt in the data folder (UTF-8, owner-only, one line), runs it on a read-only
// connection and lays the rows out; the report then goes to the output. A user layout gets the
// script object as "VBCode", a fresh one every run. A layout on the printer's own paper size
// (255 and above) takes the page size of the installed printer it names; without one it keeps
// its own; a layout that names a printer not installed here prints on the workstation's own.
// Reading many rows shows its progress on the status bar.
class ReportEngine {
public:
    ReportEngine(Context& ctx, ReportOutput& output);
    ~ReportEngine();

    // A number of 0 or less does nothing; no definition of the variant gives message 149, a
    // layout file that cannot be loaded message 429; any other failure is reported once under
    // "ReportOnAir". Nothing is shown or printed after a failure. Answers whether the report
    // reached its output (shown, printed, or handed to the comparison of rests).
    bool ReportOnAir(const ReportParams& params);

    // The condition of the last run, for the viewer's run of the same report again.
    const QString& AddSqlStr() const { return m_addSql; }
    const QString& title() const { return m_title; }
    // The report object of the last run that reached the output.
    report::Report* currentReport() const { return m_current.get(); }
    QString repSqlPath() const;

private:
    bool run(const ReportParams& params);
    // The report connection, kept from run to run; SQL a user wrote is refused on it as
    // openReportConnection refuses it.
    Connection& reportConnection(report::SqlAuthor author);

    Context& m_ctx;
    ReportOutput& m_output;
    std::unique_ptr<Connection> m_reportConnection;
    QString m_reportConnectionOf;   // the main connection's string it was opened for
    std::unique_ptr<report::Report> m_current;
    QString m_addSql;
    QString m_title;
};

// Whether the list holds the report and at least one variant of it, as a launch needs before
// anything is shown; `vidMoney` gets the report's currency when it is there.
enum class ReportLaunchable { Ready, NotInList, NoVariants };
ReportLaunchable reportLaunchable(Context& ctx, int number, int* vidMoney = nullptr);
// The launch by number: message 149 without the report, 168 without a variant (false then);
// otherwise the working filter is emptied, the report remembered as LastReport and run.
// Answers whether the report reached its output.
bool ReportFast(Context& ctx, ReportEngine& engine, const ReportParams& params);
// The number of the report of that name in the list (any letter case); 0 when none.
int listedReportNumber(Context& ctx, const QString& name);
// The launch by the report's name in the list (message 149 when none); the labels of
// "Barcodes from Document" (any letter case) are prepared first for the document that the
// condition "nakl_number=N" names. Answers whether the report reached its output.
bool ReportFastByName(Context& ctx, ReportEngine& engine, const QString& name, const ReportParams& params);
// One price label a unit of every line of the document (a fraction counts as one more, at least
// one a line; a correction act counts the quantity after correction, a revaluation act takes
// the prices after revaluation), replacing the document's labels; all or nothing. A document
// number of 0 or less is refused (PriceShieldsNeedDocument).
void PreparePriceShields(Context& ctx, int naklNumber);
void last_rep_write(Context& ctx, int reportNumber);

} // namespace orv
