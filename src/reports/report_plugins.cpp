/*
 * Matches the user rows of report_call against the XML layouts in the report folder, probing a
 * layout by loading it and reading its UserData text. FindReportPlugIns runs two phases over the
 * same Reports connection: rows that lost their layout are deleted first, then the folder is
 * scanned and unlisted files are inserted. A new file is resolved to a report number, which may
 * insert a row into reports, before its own variant row is numbered and written. A failure that
 * escapes the first phase ends the run, while in the second it costs one file.
 */
#include "reports/report_plugins.h"

#include <QDir>
#include <QFileInfo>

#include "db/connection.h"
#include "db/cursor.h"
#include "lang/translate.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "reports/user_data.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/file_choice.h"
#include "workstation/language.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

void log(Context& ctx, const QString& word, const QString& what)
{
    if (ctx.ui.startWindowLoaded())
        ctx.ui.startLogUpdate(TranslateWord(ctx, word, QStringLiteral("Start"), QStringLiteral("Log")) + what);
}

// The layout's UserData; none when the file is not a layout.
std::optional<QString> layoutUserData(const QString& path)
{
    report::Report r;
    try {
        report::loadLayout(r, path);
    } catch (const std::exception&) {
        return std::nullopt;   // a probe: a file that does not load is no layout of ours
    }
    // An empty text is still a value here: dropVanished keeps the row of such a layout, while
    // registerFile declines to add one.
    return r.userData();
}

// Phase one: variants whose file no longer loads (gone from a folder that is there, or no
// layout any more) lose their row.
void dropVanished(Context& ctx, Connection& reports)
{
    // Keys are collected first and deleted after the inner block has closed the cursor, so the
    // table does not change while it is being read.
    QList<int> gone;
    {
        // Rows with user_report 0 are not tested, and the language is not part of the condition,
        // so variants of the other languages are checked too.
        Cursor q = reports.query(QStringLiteral("select report_call_number, path_to_report from report_call where user_report<>0"));
        while (q.next()) {
            const QString path = q.value(1).toString();
            const QFileInfo file(path);
            if (file.exists()) {
                if (layoutUserData(path)) {
                    log(ctx, QStringLiteral("Report Loaded:"), path);
                } else {
                    gone << q.value(0).toInt();
                }
                continue;
            }
            // A folder that cannot be reached (a network share offline) says nothing of its files.
            if (!path.isEmpty() && file.dir().exists())
                gone << q.value(0).toInt();
        }
    }
    for (int key : gone) {
        try {
            reports.execute(QStringLiteral("delete from report_call where report_call_number=?"), {key});
        } catch (const std::exception&) {
            // The row stays for the next start-up; the other rows are still put right.
        }
    }
}

// Looks the report up by name, taking the lowest number when several share it, and otherwise
// inserts it and returns the new number. userData is a non-const reference because reading a key
// may append the closing semicolon to it.
int reportNumberOf(Context& ctx, Connection& reports, const QString& name, QString& userData)
{
    {
        Cursor q = reports.query(QStringLiteral("select report_number from reports where report_name=? order by report_number"), {name});
        if (q.next())
            return q.value(0).toInt();
    }
    // The three grow together and must stay in step: visible is the literal 1, so the finished
    // insert has 11 columns but 10 placeholders for 10 values, the name and nine flags.
    QVariantList values{name};
    QString columns = QStringLiteral("report_name, visible");
    QString marks = QStringLiteral("?, 1");
    static const struct {
        const char* column;
        UserDataKey key;
    } flags[] = {{"point_select", UserDataKey::PointSelect},   {"cli_group_select", UserDataKey::CliGroupSelect},
                 {"client_select", UserDataKey::ClientSelect}, {"kat_select", UserDataKey::KatSelect},
                 {"tovar_select", UserDataKey::TovarSelect},   {"articl_select", UserDataKey::ArticlSelect},
                 {"agent_select", UserDataKey::AgentSelect},   {"start_date_on", UserDataKey::StartDateSelect},
                 {"end_date_on", UserDataKey::EndDateSelect}};
    for (const auto& f : flags) {
        columns += QStringLiteral(", ") + QLatin1String(f.column);
        marks += QStringLiteral(", ?");
        // A key that is missing or cannot be read comes back as an invalid QVariant, whose
        // toBool() is false, so its flag is stored as 0.
        values << (GetReportUserData(ctx, userData, f.key).toBool() ? 1 : 0);
    }
    reports.execute(QStringLiteral("insert into reports (%1) values (%2)").arg(columns, marks), values);
    // The insert leaves report_number to the database, so it is read back by name; the lookup
    // above found no such name, which makes the highest number the new row's.
    Cursor q = reports.query(QStringLiteral("select max(report_number) from reports where report_name=?"), {name});
    q.next();
    return q.value(0).toInt();
}

// Phase two: a layout file not listed for the language joins the list.
void registerFile(Context& ctx, Connection& reports, const QString& path, int language)
{
    std::optional<QString> userData = layoutUserData(path);
    if (!userData || userData->isEmpty())
        return;
    const QString name = readReportUserData(*userData, UserDataKey::ReportName).toString();
    const int number = reportNumberOf(ctx, reports, name, *userData);
    {
        // The path is compared as text together with report and language: a later run finds the
        // row and adds nothing, while another interface language gets a row of its own for the
        // same file.
        Cursor q = reports.query(QStringLiteral("select report_call_number from report_call where report_number=? and path_to_report=? and lang_number=?"),
                                 {number, path, language});
        if (q.next())
            return;
    }
    const QString variantName = readReportUserData(*userData, UserDataKey::ReportVidName).toString();
    // user_report is set to 1, which puts the row among those dropVanished tests on the next run.
    reports.execute(QStringLiteral("insert into report_call (report_number, rep_vid_name, vid_rep, path_to_report, user_report, lang_number) "
                                   "values (?, ?, ?, ?, 1, ?)"),
                    {number, variantName, NewVidRepNumber(ctx, number), path, language});
    log(ctx, QStringLiteral("New Report Loaded:"), name + QLatin1Char(':') + variantName);
}

} // namespace

int NewVidRepNumber(Context& ctx, int reportNumber)
{
    return guarded(ctx, QStringLiteral("NewVidRepNumber"), 1, [&] {
        // The highest number is taken across all languages and gaps are not refilled: variants 1,
        // 2 and 5 give 6.
        Cursor q = ctx.local(LocalDatabase::Reports).query(QStringLiteral("select max(vid_rep) as max_vid_rep from report_call where report_number=?"), {reportNumber});
        // max() over no rows still yields one row, holding Null; toInt() reads that as 0, so the
        // first variant gets 1.
        return q.next() ? q.value(0).toInt() + 1 : 1;
    });
}

void FindReportPlugIns(Context& ctx)
{
    Connection* reports = nullptr;
    // The pointer is set inside the guarded call, so it may be used below only because a failed
    // call returns here.
    if (!guarded(ctx, QStringLiteral("FindReportPlugIns"), [&] {
            reports = &ctx.local(LocalDatabase::Reports);
            dropVanished(ctx, *reports);
        }))
        return;
    const QDir folder(ReportPath(ctx));
    const int language = code_lng(ctx);
    // Sorting by name makes new variants of one report take their numbers in file name order;
    // subfolders are not searched.
    for (const QString& file : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        try {
            registerFile(ctx, *reports, folder.filePath(file), language);
        } catch (const std::exception&) {
            // One file that cannot be listed leaves the others to be.
        }
    }
}

} // namespace orv
