/*
 * Turns the edited layout into a finished preview document with real data. The query's rows are
 * read completely into memory, handed to the data control of a private copy, and only then is that
 * copy run with its script object. Nothing is caught here, so an exception from the database or
 * the run reaches the caller.
 */
#include "reports/designer/designer_preview.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/sql_dialect.h"
#include "platform/report/display_list.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_connection.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "reports/designer/query_check.h"
#include "reports/report_functions.h"
#include "reports/user_data.h"
#include "workstation/context.h"

namespace orv {

std::shared_ptr<report::ReportDocument> previewDocument(Context& ctx, const report::Report& layout, const QDateTime& start, const QDateTime& end)
{
    report::Report copy;
    // A copy is needed because the steps below may add a section and a data control and attach
    // rows.
    report::readLayoutXml(copy, report::layoutXml(layout), layout.name());
    report::DataControl* data = copy.dataControl();
    QString sql = data ? data->source() : QString();
    // A Source of blanks only counts as empty.
    if (sql.trimmed().isEmpty()) {
        QString userData = copy.userData();
        const QVariant stored = readReportUserData(userData, UserDataKey::SQLString);
        if (stored.isValid() && stored.toString() != QLatin1String("0"))
            sql = GetSQLfromLayoutSQL(stored.toString());
    }
    // Opened before the query text is built, because the dialect conversion asks for its engine.
    const std::unique_ptr<Connection> connection = openDesignerConnection(ctx);
    // Without a query the run gets this source, with no columns and no rows.
    auto rows = std::make_shared<report::TableRows>(QStringList{});
    if (!sql.trimmed().isEmpty()) {
        SqlStatement query;
        query.sql = report::InsertDateInQuery(ConvertSqlDialect(sql, connection->engine()), start, end);
        Cursor q = report::runReportQuery(*connection, query);
        QStringList columns;
        for (int i = 0; i < q.columnCount(); ++i)
            columns << q.columnName(i);
        // Column names come first; each row then holds its values in the same order.
        rows = std::make_shared<report::TableRows>(columns);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i)
                row << q.value(i);
            rows->append(row);
        }
    }
    // A layout without a data control gets one in its Detail section, which is added too if
    // absent.
    if (!data) {
        report::ReportSection* detail = copy.sectionOfType(report::SectionType::Detail);
        if (!detail)
            detail = &copy.addSection(report::SectionType::Detail, copy.freeName(QStringLiteral("Detail")));
        data = &detail->add<report::DataControl>(copy.freeName(QStringLiteral("DataControl")));
    }
    data->setRows(rows);
    report::ReportRun run(copy, ctx.systemLocale());
    ReportFunctions vbCode(ctx, start, end, false);
    // Passed by address, so vbCode has to live until execute returns.
    run.addScriptObject(QStringLiteral("VBCode"), &vbCode);
    auto document = std::make_shared<report::ReportDocument>(run.execute());
    if (document->title.isEmpty())
        document->title = copy.documentName();
    return document;
}

} // namespace orv
