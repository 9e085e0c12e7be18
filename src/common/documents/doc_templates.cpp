#include "common/documents/doc_templates.h"

#include "common/lookup.h"
#include "db/transaction.h"
#include "db/connection.h"
#include "workstation/context.h"
#include "session/error_report.h"
#include "workstation/uihost.h"
#include "db/value.h"
#include "lang/messages.h"

namespace orv {

void TemplateRead(Context& ctx, int templateNumber, int naklNumber)
{
    if (templateNumber == 0)
        return;
    try {
        if (lookup::anyRow(ctx, QStringLiteral("select nakl_prop_number from nakl_prop where nakl_number=? limit 1"), {naklNumber})) {
            if (ShowMessage(ctx, 180, {}, vbOKCancel) == vbCancel)
                return;
        }
        if (!lookup::anyRow(ctx, QStringLiteral("select nakl_prop_template_number from nakl_prop_template where nakl_prop_template_number=?"),
                            {templateNumber})) {
            ShowMessage(ctx, 181);
            return;
        }
        // The old properties go and the new ones come as one unit.
        Connection& c = ctx.mainConnection();
        Transaction scope(ctx.mainConnection());
        c.execute(QStringLiteral("delete from nakl_prop where nakl_prop.nakl_number=?"), {naklNumber});
        c.execute(QStringLiteral("insert into nakl_prop (nakl_number, property_name, property_value) "
                                 "select cast(? as integer), property_name, property_value from nakl_prop_template_list "
                                 "where nakl_prop_template_number=? order by nakl_prop_template_list_number"),
                  {naklNumber, templateNumber});
        scope.commit();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("TemplateRead"), -1, e);
    }
}

int TemplateDefault(Context& ctx)
{
    try {
        return lookup::firstValue(ctx,
                                  QStringLiteral("select nakl_prop_template_number from nakl_prop_template where default_template<>0 "
                                                 "order by nakl_prop_template_number"),
                                  {}, QStringLiteral("nakl_prop_template_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("TemplateDefault"), -1, e);
        return 0;
    }
}

void SetDocFlag(Context& ctx, int naklNumber, int flag)
{
    try {
        ctx.mainConnection().execute(QStringLiteral("update nakl set flag=? where nakl_number=?"), {flag, naklNumber});
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("SetDocFlag"), -1, e);
    }
}

int TovarNumberOfReestr(Context& ctx, int reestrNumber)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select tovar_number from reestr where reestr_number=?"), {reestrNumber},
                                  QStringLiteral("tovar_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("TovarNumberOfReestr"), -1, e);
        return 0;
    }
}

int GetDocumentIdByGuid(Context& ctx, const QString& guid)
{
    QString bare = guid.trimmed();
    if (bare.isEmpty())
        return 0;
    try {
        // Stored with or without braces, the GUID is found in either written form.
        if (bare.startsWith(QLatin1Char('{')))
            bare.remove(0, 1);
        if (bare.endsWith(QLatin1Char('}')))
            bare.chop(1);
        return lookup::firstValue(ctx,
                                  QStringLiteral("select nakl_number from nakl where DocumentGuid=? or DocumentGuid=? order by nakl_number"),
                                  {bare, QLatin1Char('{') + bare + QLatin1Char('}')}, QStringLiteral("nakl_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetDocumentIdByGuid"), -1, e);
        return 0;
    }
}

QString GetDocumentNumber(Context& ctx, int naklNumber)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select doc_number from nakl where nakl_number = ?"), {naklNumber},
                                  QStringLiteral("doc_number"), QString())
            .toString();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetDocumentNumber"), -1, e);
        return QString();
    }
}

} // namespace orv
