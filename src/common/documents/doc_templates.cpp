#include "common/documents/doc_templates.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

void TemplateRead(Context& ctx, int templateNumber, int naklNumber)
{
    if (templateNumber == 0)
        return;
    inProcedure("TemplateRead", [&] {
        if (lookup::anyRow(ctx, QStringLiteral("select nakl_prop_number from nakl_prop where nakl_number=? limit 1"), {naklNumber})) {
            if (ShowMessage(ctx, Msg::ReplaceDocumentPropertiesFromTemplate, {}, vbOKCancel) == vbCancel)
                return;
        }
        if (!lookup::anyRow(ctx, QStringLiteral("select nakl_prop_template_number from nakl_prop_template where nakl_prop_template_number=?"),
                            {templateNumber})) {
            ShowMessage(ctx, Msg::PropertyTemplateNotFound);
            return;
        }
        // The old properties go and the new ones come as one unit.
        Connection& c = ctx.mainConnection();
        Transaction t(c);
        c.execute(QStringLiteral("delete from nakl_prop where nakl_prop.nakl_number=?"), {naklNumber});
        c.execute(QStringLiteral("insert into nakl_prop (nakl_number, property_name, property_value) "
                                 "select cast(? as integer), property_name, property_value from nakl_prop_template_list "
                                 "where nakl_prop_template_number=? order by nakl_prop_template_list_number"),
                  {naklNumber, templateNumber});
        t.commit();
    });
}

int TemplateDefault(Session& session)
{
    return inProcedure("TemplateDefault", [&] {
        return lookup::firstValue(session,
                                  QStringLiteral("select nakl_prop_template_number from nakl_prop_template where default_template<>0 "
                                                 "order by nakl_prop_template_number"),
                                  {}, QStringLiteral("nakl_prop_template_number"), 0)
            .toInt();
    });
}

void SetDocFlag(Session& session, int naklNumber, int flag)
{
    inProcedure("SetDocFlag", [&] {
        session.mainConnection().execute(QStringLiteral("update nakl set flag=? where nakl_number=?"), {flag, naklNumber});
    });
}

int TovarNumberOfReestr(Session& session, int reestrNumber)
{
    return inProcedure("TovarNumberOfReestr", [&] {
        return lookup::firstValue(session, QStringLiteral("select tovar_number from reestr where reestr_number=?"), {reestrNumber},
                                  QStringLiteral("tovar_number"), 0)
            .toInt();
    });
}

int GetDocumentIdByGuid(Session& session, const QString& guid)
{
    QString bare = guid.trimmed();
    if (bare.isEmpty())
        return 0;
    // Stored with or without braces, the GUID is found in either written form.
    if (bare.startsWith(QLatin1Char('{')))
        bare.remove(0, 1);
    if (bare.endsWith(QLatin1Char('}')))
        bare.chop(1);
    return inProcedure("GetDocumentIdByGuid", [&] {
        return lookup::firstValue(session,
                                  QStringLiteral("select nakl_number from nakl where DocumentGuid=? or DocumentGuid=? order by nakl_number"),
                                  {bare, QLatin1Char('{') + bare + QLatin1Char('}')}, QStringLiteral("nakl_number"), 0)
            .toInt();
    });
}

QString GetDocumentNumber(Session& session, int naklNumber)
{
    return inProcedure("GetDocumentNumber", [&] {
        return lookup::firstValue(session, QStringLiteral("select doc_number from nakl where nakl_number = ?"), {naklNumber},
                                  QStringLiteral("doc_number"), QString())
            .toString();
    });
}

} // namespace orv
