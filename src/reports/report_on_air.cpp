/*
 * Takes a report request through to a shown, printed or compared result. A launch by name finds
 * the number and goes on to the launch by number, which empties the working filter and calls the
 * engine; the engine's run looks up the definition, gets a layout and an SQL text, and rewrites
 * that text step by step. Values are never written into the text by the filter and condition
 * steps: they travel beside it in the order of their "?" marks, so each step has to keep text and
 * values together. The finished query runs on a connection the engine keeps between runs, and its
 * rows are copied into memory before the layout is filled.
 */
#include "reports/report_on_air.h"

#include <QFile>
#include <QRegularExpression>

#include "db/connection.h"
#include "db/cursor.h"
#include "db/sql_dialect.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"
#include "platform/report/display_list.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_connection.h"
#include "platform/report/report_error.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/report_style.h"
#include "platform/report/row_source.h"
#include "platform/report/translate_report.h"
#include "reports/built_in_reports.h"
#include "reports/report_functions.h"
#include "reports/user_data.h"
#include "session/guarded.h"
#include "session/named_sql.h"
#include "workstation/context.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/private_files.h"

namespace orv {

namespace {

const QString kRun = QStringLiteral("ReportOnAir");
constexpr int kRestsCompareReport = 20;

// The definition of a report's variant: the report list's row joined with the variant's.
struct Definition {
    int number = 0;
    QString name;
    int vidMoney = 0;
    int paperSize = 0;
    // The text and sort are used for built-in reports only; a user report takes both from its
    // layout file.
    QString sql;
    QString orderBy;
    QVariantList flags;   // point_select ... end_date_on
    int vidRep = 0;
    QString vidName;
    bool userReport = false;
    // Read as a layout file only when userReport is set.
    QString path;
    int style = 0;
};

// This array and kFlagKeys run in parallel: findDefinition fills the flags in column order, and
// run stores flag i under kFlagKeys[i]. A new flag needs an entry at the same place in both, and
// the bound of 9 in run's loop raised.
const char* const kFlagColumns[] = {"point_select", "cli_group_select", "client_select", "kat_select", "tovar_select",
                                    "articl_select", "agent_select", "start_date_on", "end_date_on"};
const UserDataKey kFlagKeys[] = {UserDataKey::PointSelect,  UserDataKey::CliGroupSelect, UserDataKey::ClientSelect,
                                 UserDataKey::KatSelect,    UserDataKey::TovarSelect,    UserDataKey::ArticlSelect,
                                 UserDataKey::AgentSelect,  UserDataKey::StartDateSelect, UserDataKey::EndDateSelect};

// A variant has a row per interface language, each with its own colour style (the viewer's
// gallery stores the style on the row of the language it shows): the row of the interface's
// language is the variant, another language's row stands in where it has none.
std::optional<Definition> findDefinition(Connection& reports, int number, std::optional<int> variant, int language)
{
    // The inner join means that a report without any variant gives no row, so the caller gets no
    // definition, just as for an unknown number.
    QString sql = QStringLiteral(
        "select reports.*, report_call.vid_rep, report_call.rep_vid_name, report_call.user_report, report_call.path_to_report, "
        "report_call.report_style from reports inner join report_call on reports.report_number=report_call.report_number "
        "where reports.report_number=? and ");
    QVariantList params{number};
    if (variant) {
        sql += QStringLiteral("report_call.vid_rep=?");
        params << *variant;
    } else {
        // Without a variant asked for, the report's own default is matched.
        sql += QStringLiteral("reports.def_value=report_call.vid_rep");
    }
    // The language goes last because its "?" stands in the order by, after those of the where.
    // Report 7, variant 2, language 1 binds as 7, 2, 1.
    params << language;
    Cursor q = reports.query(sql + QStringLiteral(" order by case when report_call.lang_number=? then 0 else 1 end, report_call.report_call_number"), params);
    // Only the first row is read, so the sort makes the choice: the interface's language first,
    // then the lowest report_call_number.
    if (!q.next())
        return std::nullopt;
    Definition d;
    d.number = q.value(QStringLiteral("report_number")).toInt();
    d.name = q.value(QStringLiteral("report_name")).toString();
    d.vidMoney = q.value(QStringLiteral("vid_money")).toInt();
    d.paperSize = q.value(QStringLiteral("paper_size")).toInt();
    d.sql = q.value(QStringLiteral("sql_instruction")).toString();
    d.orderBy = q.value(QStringLiteral("order_by")).toString();
    for (const char* f : kFlagColumns)
        d.flags << (q.value(QLatin1String(f)).toInt() != 0);
    d.vidRep = q.value(QStringLiteral("vid_rep")).toInt();
    d.vidName = q.value(QStringLiteral("rep_vid_name")).toString();
    const QVariant user = q.value(QStringLiteral("user_report"));
    // A null user_report counts as a built-in report.
    d.userReport = !user.isNull() && user.toInt() != 0;
    d.path = q.value(QStringLiteral("path_to_report")).toString();
    d.style = q.value(QStringLiteral("report_style")).toInt();
    return d;
}

// The SQL of a run as the steps leave it, with the values its "?" marks take in text order.
struct Working {
    QString sql;
    QVariantList params;
};

void insertFilter(Context& ctx, Working& w, bool lastWhereOnly, const report::FilterKinds& kinds)
{
    // The text comes back with new "?" marks and their values are appended to those already held,
    // so whatever is added to the SQL later with values of its own must stand after the filter in
    // the text.
    const SqlStatement b = report::Insertfilterstring(ctx.local(LocalDatabase::Filter), w.sql, lastWhereOnly, kinds);
    w.sql = b.sql;
    w.params += b.params;
}

// The text after the first "order by" (any letter case) becomes the sort when none is set;
// the SQL keeps what stands before it.
void takeOrderBy(QString& sql, QString& sort)
{
    // The match needs exactly one space between the two words; without a match both texts stay as
    // they were.
    const int at = sql.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    // "select a from t order by b" with no sort set leaves "select a from t " and the sort " b"; 8
    // is the length of "order by". The "0" is the no-sort value of a layout without UserData.
    if (sort.isEmpty() || sort == QLatin1String("0"))
        sort = sql.mid(at + 8);
    // The clause is cut off even when a sort was already set, and is then dropped in favour of
    // that sort.
    sql = sql.left(at);
}

// The query runs wrapped as the derived table Mysql, where its tables' names are gone: a sort
// term that names a column by its table inside ("p.name_point") names it by the column alone.
QString outerSort(const QString& sort)
{
    // A qualifier has to begin with a letter, an underscore or a quote and be followed by a name,
    // so "p.name_point desc, 2" becomes "name_point desc, 2" while a number such as 1.5 keeps its
    // point.
    static const QRegularExpression qualifier(QStringLiteral(R"((?<![\w."'])(?:[A-Za-z_]\w*|"[^"]+")\.(?=[A-Za-z_"]))"));
    QString out = sort;
    out.replace(qualifier, QString());
    return out;
}

// The rows of the final query, read at once; every hundred rows the status bar says how many,
// and the progress bar fills once a thousand rows and starts again.
std::shared_ptr<report::TableRows> readRows(Context& ctx, Cursor& q)
{
    constexpr int kStep = 100;
    constexpr int kFill = 1000;
    const QString form = QStringLiteral("report_wizard");
    const QString reading = TranslateWord(ctx, QStringLiteral("Reading Data"), form) + QLatin1Char(' ')
                            + TranslateWord(ctx, QStringLiteral("Records Affected:"), form);
    QStringList columns;
    for (int i = 0; i < q.columnCount(); ++i)
        columns << q.columnName(i);
    // The column names are taken before any row, so an empty result still gives a table with
    // columns, which run needs to fill a stub layout.
    auto rows = std::make_shared<report::TableRows>(columns);
    int read = 0;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        rows->append(row);
        if (++read % kStep == 0) {
            WriteStatusBarText(ctx, reading + QString::number(read));
            ctx.ui.setProgressVisible(true);
            // Whole-number arithmetic: at 1300 rows, 1300 % 1000 is 300, and 300 * 100 / 1000 sets
            // the bar to 30; at 1000 rows it is back at 0.
            ctx.ui.setProgressValue(read % kFill * 100 / kFill);
            ctx.ui.processEvents();
        }
    }
    // Below 100 rows the loop never touched the bar or the status text, so there is nothing to put
    // back.
    if (read >= kStep) {
        ctx.ui.setProgressVisible(false);
        WriteStatusBarText(ctx, QString());
    }
    return rows;
}

// A null text just empties the file. run uses this at its start, so that a run failing early does
// not leave the query of the run before it in the file.
void writeRepSql(const QString& path, const QString& text)
{
    QFile f(path);
    if (!openPrivate(f, QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The file %1 cannot be written: %2").arg(path, f.errorString()));
    if (!text.isNull()) {
        QString line = text;
        // Each line-break character becomes one space, which keeps the words apart and the whole
        // query on one line; "a\r\nb" turns into "a", two spaces and "b".
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        f.write(line.toUtf8() + "\r\n");
    }
}

} // namespace

// Works in two passes: the text is split into tokens, then each token is checked against its
// neighbours and written out again with single spaces. "nakl_number=12" gives "nakl_number = ?"
// with the value 12.
SqlStatement boundCondition(const QString& condition)
{
    // The four groups stand in the order of Kind below, since the group number is turned into the
    // kind. The two-character comparisons come before the one-character ones; otherwise "<=" would
    // split into "<" and "=" and be refused.
    static const QRegularExpression token(
        QStringLiteral(R"(\s*(?:([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)|(-?\d+(?:\.\d+)?)|(<>|<=|>=|=|<|>)|(\(|\)))\s*)"));
    static const QStringList joins{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not")};
    enum Kind { Word, Number, Compare, Paren };
    struct Token {
        Kind kind;
        QString text;
    };
    QList<Token> tokens;
    const QString text = condition.trimmed();
    for (int at = 0; at < text.size();) {
        // Anchoring at the offset makes every character belong to a token. Without it the search
        // would skip ahead over characters it does not know, such as a semicolon, instead of
        // refusing them.
        const QRegularExpressionMatch m = token.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0)
            throw report::engineError(Msg::ReportConditionRefused, {condition});
        // The alternatives exclude one another, so exactly one group has text and one token is
        // added for each match.
        for (int k = 1; k <= 4; ++k)
            if (m.capturedLength(k) > 0)
                tokens.push_back({Kind(k - 1), m.captured(k)});
        at = m.capturedEnd();
    }
    // A column stands only before a comparison, a comparison only before a number, a number
    // only after one: the condition compares result columns with values and nothing else.
    SqlStatement out;
    QStringList sql;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens.at(i);
        // Past the last token Paren stands in, which is neither a comparison nor a number, so "a
        // =" is refused.
        const Kind next = i + 1 < tokens.size() ? tokens.at(i + 1).kind : Paren;
        // "12=a" is refused at its first token, "a=b" at the comparison. "a=5-3" is read as 5
        // followed by -3, and the -3 is refused because no comparison stands before it.
        const bool ok = t.kind == Paren || (t.kind == Word && joins.contains(t.text.toLower()))
                        || (t.kind == Word && i + 1 < tokens.size() && next == Compare)
                        || (t.kind == Compare && i + 1 < tokens.size() && next == Number)
                        || (t.kind == Number && i > 0 && tokens.at(i - 1).kind == Compare);
        if (!ok)
            throw report::engineError(Msg::ReportConditionRefused, {condition});
        if (t.kind == Number) {
            // A whole number takes the type of the column it is compared with; a fraction is
            // typed as one, or PostgreSQL would read "1.5" as the whole-number column's type.
            bool whole = !t.text.contains(QLatin1Char('.'));
            // The conversion clears the flag when the digits do not fit 64 bits, so
            // 9223372036854775808 goes the way of a fraction and is bound as a double.
            const qlonglong integer = whole ? t.text.toLongLong(&whole) : 0;
            if (whole) {
                sql << QStringLiteral("?");
                out.params << QVariant(integer);
            } else {
                sql << QStringLiteral("cast(? as double precision)");
                out.params << QVariant(t.text.toDouble());
            }
        } else {
            sql << t.text;
        }
    }
    out.sql = sql.join(QLatin1Char(' '));
    return out;
}

// Both arguments are kept as references and must outlive the engine.
ReportEngine::ReportEngine(Context& ctx, ReportOutput& output) : m_ctx(ctx), m_output(output) {}
// Defined here because the header only declares Connection and Report, and destroying the pointers
// to them needs the full types.
ReportEngine::~ReportEngine() = default;

QString ReportEngine::repSqlPath() const
{
    return m_ctx.paths().dataFile(QStringLiteral("repsql.txt"));
}

// Opens the connection on first use, after a failed run has dropped it, and when the main
// connection's string has changed since it was opened.
Connection& ReportEngine::reportConnection(report::SqlAuthor author)
{
    Connection& main = m_ctx.mainConnection();
    if (!m_reportConnection || m_reportConnectionOf != main.givenConnectionString()) {
        // The old connection is closed first. If opening throws, the pointer stays null and the
        // next call tries again, whatever string is still remembered.
        m_reportConnection.reset();
        m_reportConnection = report::openReportConnection(m_ctx, author);
        m_reportConnectionOf = main.givenConnectionString();
    } else if (author == report::SqlAuthor::User) {
        // The kept connection may have been opened for the program's own SQL, so the check on a
        // user's SQL has to be made again on reuse.
        report::refuseUsersSqlUnderWorkstationLogin(m_ctx, *m_reportConnection);
    }
    return *m_reportConnection;
}

bool ReportEngine::ReportOnAir(const ReportParams& params)
{
    if (params.number <= 0)
        return false;
    return guarded(m_ctx, kRun, false, [&] { return run(params); });
}

// Builds everything in local variables and replaces the current report only near the end. Failures
// are thrown to ReportOnAir, except an unlisted report and an unloadable layout, which show their
// own message and return false.
bool ReportEngine::run(const ReportParams& params)
{
    const std::optional<Definition> def = findDefinition(m_ctx.local(LocalDatabase::Reports), params.number, params.variant, code_lng(m_ctx));
    if (!def) {
        ShowMessage(m_ctx, Msg::ReportNotInList, {params.number});
        return false;
    }
    const QString sqlFile = repSqlPath();
    writeRepSql(sqlFile, QString());
    const Engine engine = m_ctx.mainConnection().engine();
    // A given choice becomes -1 or 0; otherwise the list's value is negated, so a vid_money of 1
    // also gives -1. The forms and script functions are only told whether it is non-zero.
    const int currency = params.secondCurrency ? (*params.secondCurrency ? -1 : 0) : -def->vidMoney;
    const int paper = params.paper.value_or(def->paperSize);

    std::unique_ptr<report::Report> layout;
    QString stored;
    QString sort;
    Working w;
    // Captures by reference, so it works on the SQL as it stands at the moment of the call, in
    // whichever step that is.
    auto period = [&] { w.sql = report::InsertDateInQuery(w.sql, params.start, params.end); };

    if (!def->userReport) {
        // May be null. The SQL then gets the dialect change but none of the steps, and no layout
        // is made, which ends in the missing-layout error after the query unless this is the rests
        // comparison.
        const BuiltInSetup* setup = builtInSetup(def->number, def->vidRep);
        // Keeps the text as stored, before dialect, period, filter and currency; this is what goes
        // into the layout's UserData later.
        stored = def->sql;
        sort = def->orderBy;
        // A variant whose rows are not the report's reads a named query of its own, in the
        // order that query ends with; one that prints rows of the report's own is made from the
        // report's text, unless the local store holds a text under its name.
        if (setup && !setup->namedSql.isEmpty()) {
            const QString named = GetSql(m_ctx, setup->namedSql);
            if (!named.isEmpty()) {
                stored = named;
                // takeOrderBy fills only an empty sort, so the report's own order has to be
                // cleared for the named query's order to win. A named query without one runs
                // unsorted.
                sort.clear();
                takeOrderBy(stored, sort);
            } else if (setup->ownRows) {
                stored = variantOfReportSql(def->sql, *setup->ownRows);
                // An empty sort here leaves the report's own order_by in force.
                if (!setup->ownRows->sort.isEmpty())
                    sort = setup->ownRows->sort;
            } else {
                throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query %1 is missing.").arg(setup->namedSql));
            }
        }
        w.sql = ConvertSqlDialect(stored, engine);
        sort = ConvertSqlDialect(sort, engine);
        if (setup) {
            // The steps run in the order the setup lists them, each on the text the previous one
            // left. LayoutTag does nothing unless Layout came before it.
            for (SetupStep step : setup->steps) {
                switch (step) {
                case SetupStep::Layout:
                    if (!setup->layout.isEmpty())
                        layout = makeBuiltInLayout(setup->layout, setup->title);
                    // The cast gives null for no layout as well as for a plain one, so only forms
                    // with code of their own are set up.
                    if (auto* form = dynamic_cast<BuiltInForm*>(layout.get()))
                        form->setUp({m_ctx, def->vidRep, currency != 0, params.start, params.end});
                    break;
                case SetupStep::LayoutTag:
                    if (layout)
                        m_title = layout->tag();
                    break;
                case SetupStep::Period: period(); break;
                // A period from 1 to 5 March is queried up to 4 March; the layout and the request
                // keep the full period.
                case SetupStep::PeriodDayEarlier: {
                    // A period of one day keeps its day: its end a day earlier would fall before its start.
                    const QDateTime end = params.end.addDays(-1) < params.start ? params.end : params.end.addDays(-1);
                    w.sql = report::InsertDateInQuery(w.sql, params.start, end);
                    break;
                }
                case SetupStep::Filter: insertFilter(m_ctx, w, !setup->filterAfterEveryWhere, setup->filterKinds); break;
                case SetupStep::Currency: w.sql = report::ChangeCurrencySql(w.sql, currency); break;
                case SetupStep::PriceCurrency: w.sql = report::ChangePriceCurrencySql(w.sql, currency); break;
                case SetupStep::VzrCurrency: w.sql = report::ChangeVzrCurrencySql(w.sql, currency); break;
                case SetupStep::OneRowPerItem:
                    // Keeps the row with the lowest list_number for each tovar_number: of rows 11,
                    // 12 and 15 for one item, 11 stays. With a condition given, the condition
                    // picks from all rows instead. The wrapper adds a column item_copy to the
                    // result but no "?" marks, so the bound values still fit.
                    if (boundCondition(params.addSql).sql.isEmpty())
                        w.sql = QStringLiteral("select * from (select item_rows.*, row_number() over (partition by item_rows.tovar_number"
                                               " order by item_rows.list_number) as item_copy from (")
                                + w.sql + QStringLiteral(") item_rows) item_firsts where item_copy=1");
                    break;
                }
            }
        }
        if (layout) {
            // The UserData is edited as a local string, so it has to be set on the layout again
            // afterwards.
            QString ud = layout->userData();
            SetOriginalSQL(ud, UserDataKey::ReportName, def->name);
            SetOriginalSQL(ud, UserDataKey::ReportVidName, def->vidName);
            for (int i = 0; i < 9; ++i)
                SetOriginalSQL(ud, kFlagKeys[i], def->flags.at(i));
            layout->setUserData(ud);
        }
    } else {
        layout = std::make_unique<report::Report>();
        try {
            report::loadLayout(*layout, def->path);
        } catch (const Error& e) {
            // Only this error becomes a message about the file; every other one goes on to the
            // caller.
            if (e.number() != int(Msg::NotALoadableLayout))
                throw;
            ShowMessage(m_ctx, Msg::ReportLayoutNotLoadable, {def->path});
            return false;
        }
        QString ud = layout->userData();
        stored = readReportUserData(ud, UserDataKey::SQLString).toString();
        w.sql = GetSQLfromLayoutSQL(stored);
        // A layout without an SQL text of its own falls back on the source of the control
        // datacontrol1 in its detail section. A missing section, or a control of another type,
        // gives an empty text.
        if (w.sql.isEmpty() || w.sql == QLatin1String("0")) {
            report::ReportSection* detail = layout->detailByName();
            report::ReportControl* source = detail ? detail->findControl(QStringLiteral("datacontrol1")) : nullptr;
            auto* data = qobject_cast<report::DataControl*>(source);
            w.sql = data ? data->source() : QString();
            stored = w.sql;
        }
        // The dialect is adapted on the stored text, before any value of the filter joins it.
        w.sql = ConvertSqlDialect(w.sql, engine);
        report::AddNoLockHints(w.sql);
        period();
        // The flag is passed negated: with IncapsulatedWhere set, the filter is not limited to the
        // last where.
        insertFilter(m_ctx, w, !GetReportUserData(m_ctx, ud, UserDataKey::IncapsulatedWhere).toBool(), std::nullopt);
        w.sql = report::ChangePriceCurrencySql(w.sql, currency);
        w.sql = report::ChangeCurrencySql(w.sql, currency);
        w.sql = report::ChangeVzrCurrencySql(w.sql, currency);
        sort = ud.isEmpty() ? QStringLiteral("0") : readReportUserData(ud, UserDataKey::SortBy).toString();
        // The order by must leave the text before it is wrapped; it becomes the sort only when the
        // layout has none.
        takeOrderBy(w.sql, sort);
        m_title = layout->documentName();
        // The printer the layout was made for, where it is installed here; elsewhere the
        // workstation's own printer.
        const QString printer = readReportUserData(ud, UserDataKey::SelectedPrinter).toString();
        // The name is replaced by the device name the output answers with. This has to happen
        // before the paper size is looked up, which goes by the layout's printer.
        if (!printer.isEmpty() && printer != QLatin1String("0"))
            if (const std::optional<QString> device = m_output.installedPrinter(printer))
                layout->setPrinterName(*device);
        layout->setUserData(ud);
    }

    // A sort of "0" is what a layout without UserData gives: no sort.
    const bool sorted = !sort.trimmed().isEmpty() && sort.trimmed() != QLatin1String("0");
    const QString orderClause = sorted ? QStringLiteral(" order by ") + outerSort(sort) : QString();
    // Stored before the check below, so AddSqlStr also returns a condition that was refused.
    m_addSql = params.addSql;
    const SqlStatement condition = boundCondition(params.addSql);
    SqlStatement final;
    // The filter's values belong to the inner query and come first; the condition's are added
    // after them, as its marks follow the closing parenthesis.
    final.params = w.params;
    if (!condition.sql.isEmpty()) {
        final.sql = QStringLiteral("select * from (") + w.sql + QStringLiteral(") Mysql where ") + condition.sql + QLatin1Char(' ') + orderClause;
        final.params += condition.params;
    } else {
        final.sql = QStringLiteral("select * from (") + w.sql + QStringLiteral(") Mysql ") + orderClause;
    }

    // Leaves before the query is written, so repsql.txt stays empty for this report, and the
    // current report remains that of an earlier run.
    if (def->number == kRestsCompareReport) {
        m_output.compareRests(final, def->vidRep);
        return true;
    }
    // Written before the query runs, so the file also holds the text of a query that fails.
    writeRepSql(sqlFile, final.sql);
    std::shared_ptr<report::TableRows> rows;
    try {
        // A user report's SQL is the user's, a built-in report's the program's.
        Cursor q = report::runReportQuery(reportConnection(def->userReport ? report::SqlAuthor::User : report::SqlAuthor::Program), final);
        // The cursor ends with this block; everything after it works on the copied rows, which the
        // data control and the viewer share.
        rows = readRows(m_ctx, q);
    } catch (...) {
        // The next run opens the connection afresh, so a link lost with the server is not kept.
        m_reportConnection.reset();
        throw;
    }

    if (!layout)
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The report %1 variant %2 has no layout.").arg(def->number).arg(def->vidRep));
    {
        QString ud = layout->userData();
        SetOriginalSQL(ud, UserDataKey::SQLString, stored);
        SetOriginalSQL(ud, UserDataKey::SortBy, sort);
        layout->setUserData(ud);
    }
    // A stub layout gets its contents from the result's columns, which is why this waits for the
    // query. The data control is looked up only afterwards, since filling may have changed the
    // layout.
    if (isStubLayout(*layout) && !layout->dataControl())
        fillStubLayout(*layout, rows->columns());
    report::DataControl* data = layout->dataControl();
    if (!data)
        data = &layout->sectionOfType(report::SectionType::Detail)->add<report::DataControl>(QStringLiteral("DataControl1"));
    data->setRows(rows);

    report::PageSettings& page = *layout->pageSettings();
    // Without an answer from the printer the page keeps its own settings.
    if (page.paperSize() >= report::kPaperNonStandard) {
        if (const std::optional<QSizeF> size = m_output.printerPaper(layout->printerName())) {
            page.setPaperSize(report::kPaperUserDefined);
            page.setPaperWidth(size->width());
            page.setPaperHeight(size->height());
        }
    }
    // Dressing: the language and paper, the colour style, the page numbers.
    report::TranslateReport(m_ctx, *layout, paper, true);
    report::StyleRecords records;
    // Null when the style has no banding. The object handles events during the run, so it must
    // live until execute has returned.
    const std::unique_ptr<report::StyleRowBanding> banding = report::applyReportStyle(*layout, def->style, records);
    layout->setPageFooterVisible(setting::read(m_ctx, setting::PageNumeration));

    report::ReportRun reportRun(*layout, m_ctx.systemLocale());
    if (banding)
        reportRun.addHandlers(*banding);
    if (auto* form = dynamic_cast<BuiltInForm*>(layout.get()))
        reportRun.addHandlers(*form);
    std::unique_ptr<ReportFunctions> vbCode;
    if (def->userReport) {
        // Passed on as a plain pointer; this variable keeps the object alive while the report
        // executes.
        vbCode = std::make_unique<ReportFunctions>(m_ctx, params.start, params.end, currency != 0);
        reportRun.addScriptObject(QStringLiteral("VBCode"), vbCode.get());
    }
    auto document = std::make_shared<report::ReportDocument>(reportRun.execute());
    if (document->title.isEmpty())
        document->title = m_title;
    // From here on the new report is the current one, even if printing then answers false.
    m_current = std::move(layout);
    if (params.directPrint)
        return m_output.print(*document, m_current->printerName());
    m_output.show({def->number, m_title, def->userReport ? def->path : QString(), def->userReport, document, params, rows});
    return true;
}

// The currency is written as soon as the report is found, even when the answer is NoVariants; for
// NotInList the caller's value is left alone.
ReportLaunchable reportLaunchable(Context& ctx, int number, int* vidMoney)
{
    Connection& reports = ctx.local(LocalDatabase::Reports);
    {
        Cursor q = reports.query(QStringLiteral("select report_number, vid_money from reports where report_number=?"), {number});
        if (!q.next())
            return ReportLaunchable::NotInList;
        if (vidMoney)
            *vidMoney = q.value(1).toInt();
    }
    Cursor q = reports.query(QStringLiteral("select report_call_number from report_call where report_number=?"), {number});
    return q.next() ? ReportLaunchable::Ready : ReportLaunchable::NoVariants;
}

bool ReportFast(Context& ctx, ReportEngine& engine, const ReportParams& params)
{
    int vidMoney = 0;
    switch (reportLaunchable(ctx, params.number, &vidMoney)) {
    case ReportLaunchable::NotInList:
        ShowMessage(ctx, Msg::ReportNotInList, {params.number});
        return false;
    case ReportLaunchable::NoVariants:
        ShowMessage(ctx, Msg::ReportHasNoVariants, {params.number});
        return false;
    case ReportLaunchable::Ready:
        break;
    }
    // A launched report never takes filter conditions left from an earlier one.
    guarded(ctx, QStringLiteral("ReportFast"), [&] { ctx.local(LocalDatabase::Filter).execute(QStringLiteral("delete from current_filter")); });
    // Stored before the run, so a report that fails is remembered too.
    last_rep_write(ctx, params.number);
    ReportParams p = params;
    // Settles the currency from the list, so run always gets an explicit choice on this path: any
    // non-zero vid_money becomes true, which run turns into -1.
    if (!p.secondCurrency)
        p.secondCurrency = vidMoney != 0;
    return engine.ReportOnAir(p);
}

int listedReportNumber(Context& ctx, const QString& name)
{
    // Names compare in any letter case, Cyrillic included; the list is a few dozen rows.
    Cursor q = ctx.local(LocalDatabase::Reports).query(QStringLiteral("select report_number, report_name from reports order by report_number"));
    // Where names repeat, the lowest number wins, because the rows come in number order.
    while (q.next())
        if (q.value(1).toString().compare(name, Qt::CaseInsensitive) == 0)
            return q.value(0).toInt();
    return 0;
}

bool ReportFastByName(Context& ctx, ReportEngine& engine, const QString& name, const ReportParams& params)
{
    return guarded(ctx, QStringLiteral("ReportFastByName"), false, [&] {
        const int number = listedReportNumber(ctx, name);
        if (number == 0) {
            ShowMessage(ctx, Msg::ReportNotInList, {name});
            return false;
        }
        if (name.compare(QLatin1String("Barcodes from Document"), Qt::CaseInsensitive) == 0) {
            // The condition must consist of this comparison alone: "nakl_number = 12" gives 12,
            // while "nakl_number=12 and cena_rozn=5" gives no match. No match, or digits too large
            // for an int, passes 0, and PreparePriceShields then throws, so the report is not
            // launched.
            static const QRegularExpression doc(QStringLiteral(R"(^\s*nakl_number\s*=\s*(\d+)\s*$)"), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = doc.match(params.addSql);
            PreparePriceShields(ctx, m.hasMatch() ? m.captured(1).toInt() : 0);
        }
        ReportParams p = params;
        p.number = number;
        return ReportFast(ctx, engine, p);
    });
}

void PreparePriceShields(Context& ctx, int naklNumber)
{
    if (naklNumber <= 0)
        throw report::engineError(Msg::PriceShieldsNeedDocument, {});
    Connection& c = ctx.mainConnection();
    // A count of labels is the quantity rounded up (a fraction of at most 0.00001 dropped), and
    // at least one a line.
    const QString quantity = QStringLiteral("(case when nakl.nakl_type=5 then coalesce(list.kol_after,0) else coalesce(list.kol,0) end)");
    // PostgreSQL's cast to integer rounds to the nearest, so floor has to cut the fraction there;
    // otherwise a quantity of 2 would become 3. The other branch counts on the cast cutting it. A
    // quantity of 2.3 becomes 3.29999 and gives 3.
    const QString rounded = c.isPostgres() ? QStringLiteral("cast(floor(%1 + 0.99999) as integer)").arg(quantity)
                                           : QStringLiteral("cast(%1 + 0.99999 as integer)").arg(quantity);
    // A quantity of zero or below, or a missing one, stays under 1 after the addition and gives
    // one label.
    const QString count = QStringLiteral("(case when %1 + 0.99999 < 1 then 1 else %2 end)").arg(quantity, rounded);
    // Each line enters the recursion with n as its label count and repeats with n-1 while n is
    // above 1, so a count of 3 yields rows with n of 3, 2 and 1. The count is never below 1, so
    // the recursion always ends. The final sort inserts the labels of a line together.
    const QString sql = QStringLiteral(
        "with recursive labels (list_number, tovar_number, nakl_number, cena_rozn, cena_dol, n) as ("
        " select list.list_number, list.tovar_number, list.nakl_number,"
        " case when nakl.nakl_type=4 then coalesce(list.cena_rozn_after,0) else coalesce(list.cena_rozn,0) end,"
        " case when nakl.nakl_type=4 then coalesce(list.cena_dol_after,0) else coalesce(list.cena_dol,0) end, %1"
        " from list inner join nakl on list.nakl_number=nakl.nakl_number where list.nakl_number=?"
        " union all select list_number, tovar_number, nakl_number, cena_rozn, cena_dol, n-1 from labels where n>1)"
        " insert into PriceShields (tovar_number, nakl_number, cena_rozn, cena_dol)"
        " select tovar_number, nakl_number, cena_rozn, cena_dol from labels order by list_number, n desc").arg(count);
    // Deleting and inserting in one transaction means a repeated call replaces the labels rather
    // than doubling them, and a failed insert does not lose the old ones.
    Transaction t(c);
    c.execute(QStringLiteral("delete from PriceShields where nakl_number=?"), {naklNumber});
    c.execute(sql, {naklNumber});
    t.commit();
}

void last_rep_write(Context& ctx, int reportNumber)
{
    setting::write(ctx, setting::LastReport, reportNumber);
}

} // namespace orv
