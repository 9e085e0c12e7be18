/*
 * Adds, renames and deletes a report's variants in the report_call table of the local Reports
 * database. Adding and renaming get their name from one loop, which asks, looks the name up in the
 * table and asks again until it is free or the user gives up. Every question comes before the
 * write, so a cancel at any point leaves the table as it was, and the return value tells whether
 * the write was made.
 */
#include "reports/designer/user_report_commands.h"

#include <QFileInfo>

#include "db/connection.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "reports/report_plugins.h"
#include "workstation/context.h"
#include "workstation/language.h"

namespace orv {

namespace {

const QString kForm = QStringLiteral("report_wizard");

QString word(Context& ctx, const char* text)
{
    return TranslateWord(ctx, QLatin1String(text), kForm, QStringLiteral("vid_rep"));
}

// Asks until the name is free in the report: none on a cancel, an empty answer or a Cancel to
// message 316.
std::optional<QString> freeName(Context& ctx, int report, UserReportAsks& asks, const QString& proposed, int except)
{
    // Each round proposes the same text again, not the name just refused.
    for (;;) {
        const std::optional<QString> name = asks.askName(proposed);
        if (!name || name->isEmpty())
            return std::nullopt;
        if (!variantNameTaken(ctx, report, *name, except))
            return name;
        if (ShowMessage(ctx, Msg::VariantNameTaken, {name->trimmed()}, vbOKCancel) != vbOK)
            return std::nullopt;
    }
}

} // namespace

bool variantNameTaken(Context& ctx, int report, const QString& name, int except)
{
    // Letter case is compared here rather than in SQL, whose lower() knows only Latin letters.
    Cursor q = ctx.local(LocalDatabase::Reports)
                   .query(QStringLiteral("select report_call_number, rep_vid_name from report_call where report_number=?"), {report});
    // The row with the call number `except` is passed over, so a variant can keep its own name or
    // change only its letter case: renaming "Sales" to "SALES" meets its own row alone and is
    // allowed.
    while (q.next())
        if (q.value(0).toInt() != except && q.value(1).toString().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<int> AddUserReport(Context& ctx, int report, UserReportAsks& asks)
{
    const std::optional<QString> path = asks.chooseFile();
    if (!path || path->isEmpty())
        return std::nullopt;
    if (!QFileInfo(*path).isFile()) {
        ShowMessage(ctx, Msg::FileNotFound, {*path});
        return std::nullopt;
    }
    const std::optional<QString> name = freeName(ctx, report, asks, word(ctx, "Default Report"), 0);
    if (!name)
        return std::nullopt;
    // The number is taken after the last question, right before the insert, so that no open dialog
    // stands between finding it and using it.
    const int vid = NewVidRepNumber(ctx, report);
    ctx.local(LocalDatabase::Reports)
        .execute(QStringLiteral("insert into report_call (report_number, vid_rep, rep_vid_name, path_to_report, lang_number, user_report) "
                                "values (?, ?, ?, ?, ?, 1)"),
                 {report, vid, *name, *path, code_lng(ctx)});
    return vid;
}

bool ChangeUserReportName(Context& ctx, const ReportVariant& variant, UserReportAsks& asks)
{
    const std::optional<QString> name = freeName(ctx, variant.report, asks, variant.name, variant.callNumber);
    if (!name)
        return false;
    // Goes by the call number, so a variant of the same report in another language keeps its name.
    ctx.local(LocalDatabase::Reports)
        .execute(QStringLiteral("update report_call set rep_vid_name=? where report_call_number=?"), {*name, variant.callNumber});
    return true;
}

bool DeleteUserReport(Context& ctx, const ReportVariant& variant)
{
    // Checked before the question, so the user is not asked to confirm a deletion that is then
    // refused.
    if (!variant.userReport) {
        ShowMessage(ctx, Msg::BuiltInVariantNotDeleted, {variant.name});
        return false;
    }
    // A plain question, no numbered message.
    MessageRequest ask;
    ask.text = TranslateWord(ctx, QStringLiteral("Do you really want to delete the report"), QStringLiteral("report_wizard"), QStringLiteral("vid_rep")) +
               QLatin1Char(' ') + variant.name + QLatin1Char('?');
    ask.title = TranslateWord(ctx, QStringLiteral("Delete Report Type"), QStringLiteral("report_wizard"), QStringLiteral("vid_rep"));
    ask.buttons = vbOKCancel;
    // Anything but OK keeps the row.
    if (ctx.ui.showMessage(ask) != vbOK)
        return false;
    ctx.local(LocalDatabase::Reports).execute(QStringLiteral("delete from report_call where report_call_number=?"), {variant.callNumber});
    return true;
}

} // namespace orv
