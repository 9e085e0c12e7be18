/*
 * Reads the reports and report_call tables into lists for choosing a report, and writes the chosen
 * defaults back. Rows become ReportListEntry or ReportVariant values with translated names and are
 * sorted by those names in memory, as the database holds the untranslated ones. The stored
 * defaults stay QVariants until defaultVariantRow, paperRow and currencyRow turn them into list
 * rows, each with its own answer for Null and unlisted values. SaveDefaultReport stores what those
 * three read on the next run.
 */
#include "reports/report_variants.h"

#include <algorithm>

#include "db/connection.h"
#include "db/cursor.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/language.h"

namespace orv {

namespace {

const QString kWizard = QStringLiteral("report_wizard");
// entryOf reads these columns by position, so their order is fixed: 0 to 7 are single fields and 8
// to 14 the seven filter flags.
const QString kReportColumns = QStringLiteral(
    "report_number, report_name, fav, start_date_on, end_date_on, def_value, vid_money, paper_size,"
    " point_select, cli_group_select, client_select, kat_select, tovar_select, articl_select, agent_select");

ReportListEntry entryOf(Context& ctx, const Cursor& q)
{
    ReportListEntry e;
    e.number = q.value(0).toInt();
    e.name = q.value(1).toString();
    e.shownName = TranslateWord(ctx, e.name, kWizard, QStringLiteral("rep_list"));
    e.favourite = q.value(2).toInt() != 0;
    e.asksStart = q.value(3).toInt() != 0;
    e.asksEnd = q.value(4).toInt() != 0;
    // Kept as QVariant so that Null stays distinct from 0, which paperRow depends on.
    e.defValue = q.value(5);
    e.vidMoney = q.value(6);
    e.paperSize = q.value(7);
    // The flag's place among the seven is the filter kind: tovar_select is column 12, so it adds
    // kind 4.
    for (int kind = 0; kind < 7; ++kind)
        if (q.value(8 + kind).toInt() != 0)
            e.filterKinds << kind;
    return e;
}

bool byShownName(const QString& a, const QString& b)
{
    // Names that differ only in letter case count as equal here, and the stable sorts then leave
    // them in the order the query gave.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

QStringList reportPaperNames()
{
    return {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("80mm Ribbon")};
}

QList<ReportListEntry> visibleReports(Context& ctx)
{
    QList<ReportListEntry> out;
    Cursor q = ctx.local(LocalDatabase::Reports).query(QStringLiteral("select %1 from reports where visible<>0").arg(kReportColumns));
    while (q.next())
        out << entryOf(ctx, q);
    std::stable_sort(out.begin(), out.end(), [](const ReportListEntry& a, const ReportListEntry& b) { return byShownName(a.shownName, b.shownName); });
    return out;
}

SqlStatement reportListQuery(const QList<ReportListEntry>& reports)
{
    SqlStatement out;
    if (reports.isEmpty()) {
        // A values list needs at least one row, so an empty list gets a query with the same four
        // columns that returns nothing.
        out.sql = QStringLiteral("select 0 as report_number, '' as trans_report_name, '' as report_name, 0 as fav where 1=0");
        return out;
    }
    // One row of values per report (no compound select, which the engine limits in length),
    // kept in the given order by its position.
    QStringList rows;
    rows.reserve(reports.size());
    for (int i = 0; i < reports.size(); ++i) {
        const ReportListEntry& e = reports.at(i);
        // The position is written into the text as column5 while the other four values are bound.
        // Two reports give rows ending in 0 and 1, with eight parameters.
        rows << QStringLiteral("(?, cast(? as varchar(255)), cast(? as varchar(255)), ?, %1)").arg(i);
        // The order must follow the four placeholders of the row above: number, translated name,
        // stored name, favourite.
        out.params << e.number << e.shownName << e.name << (e.favourite ? 1 : 0);
    }
    out.sql = QStringLiteral("select column1 as report_number, column2 as trans_report_name, column3 as report_name, column4 as fav"
                             " from (values %1) as list order by column5")
                  .arg(rows.join(QStringLiteral(", ")));
    return out;
}

std::optional<ReportListEntry> reportEntry(Context& ctx, int number)
{
    // Visibility is not tested here, so a report hidden from visibleReports is still found by its
    // number.
    Cursor q = ctx.local(LocalDatabase::Reports).query(QStringLiteral("select %1 from reports where report_number=?").arg(kReportColumns), {number});
    if (!q.next())
        return std::nullopt;
    return entryOf(ctx, q);
}

QList<ReportVariant> reportVariants(Context& ctx, int report)
{
    QList<ReportVariant> out;
    // Ordering by vid_rep decides between variants whose shown names are equal, since the sort
    // below is stable.
    Cursor q = ctx.local(LocalDatabase::Reports)
                   .query(QStringLiteral("select report_call_number, report_number, vid_rep, rep_vid_name, user_report, path_to_report, report_style"
                                         " from report_call where report_number=? and lang_number=? order by vid_rep"),
                          {report, code_lng(ctx)});
    while (q.next()) {
        ReportVariant v;
        v.callNumber = q.value(0).toInt();
        v.report = q.value(1).toInt();
        v.vid = q.value(2).toInt();
        v.name = q.value(3).toString();
        v.shownName = TranslateWord(ctx, v.name, kWizard, QStringLiteral("rep_list"));
        v.userReport = q.value(4).toInt() != 0;
        v.path = q.value(5).toString();
        v.style = q.value(6).toInt();
        out << v;
    }
    std::stable_sort(out.begin(), out.end(), [](const ReportVariant& a, const ReportVariant& b) { return byShownName(a.shownName, b.shownName); });
    return out;
}

int defaultVariantRow(const QList<ReportVariant>& variants, const QVariant& defValue)
{
    if (variants.isEmpty())
        return -1;
    // The stored default is a vid, not a position: with vids 3, 1, 2 in the list, a default of 2
    // gives row 2 and a default of 7 falls back to row 0.
    const int wanted = defValue.isNull() ? 0 : defValue.toInt();
    for (int i = 0; i < variants.size(); ++i)
        if (variants.at(i).vid == wanted)
            return i;
    return 0;
}

int paperRow(const QVariant& paperSize)
{
    if (paperSize.isNull())
        return 0;
    bool ok = false;
    const int row = paperSize.toInt(&ok);
    // With three paper names, rows 0 to 2 pass; 3, a stored -1 or text that is no number gives -1.
    return ok && row >= 0 && row < reportPaperNames().size() ? row : -1;
}

int currencyRow(const QVariant& vidMoney)
{
    bool ok = false;
    const int row = vidMoney.toInt(&ok);
    // Unlike paperRow this never answers -1: Null, 2 or unreadable text all become 0.
    return ok && !vidMoney.isNull() && (row == 0 || row == 1) ? row : 0;
}

void SaveDefaultReport(Context& ctx, int report, std::optional<int> variant, int currencyRow, int paperRow)
{
    Connection& reports = ctx.local(LocalDatabase::Reports);
    // The variant must be given as its vid, because defaultVariantRow compares def_value with that
    // and not with callNumber. An update for a missing report matches no row and raises nothing.
    if (variant)
        reports.execute(QStringLiteral("update reports set def_value=?, vid_money=?, paper_size=? where report_number=?"),
                        {*variant, currencyRow, paperRow, report});
    else
        reports.execute(QStringLiteral("update reports set vid_money=?, paper_size=? where report_number=?"), {currencyRow, paperRow, report});
}

void storeVariantStyle(Context& ctx, int callNumber, int style)
{
    // The key is the single report_call row, so the same layout listed for another language keeps
    // its own style.
    ctx.local(LocalDatabase::Reports).execute(QStringLiteral("update report_call set report_style=? where report_call_number=?"), {style, callNumber});
}

} // namespace orv
