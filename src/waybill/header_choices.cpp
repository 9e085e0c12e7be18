/*
 * Builds header grid rows for a waybill from its loaded record, the point table and the article
 * settings. The caller hands in each row's key, so families that number their rows differently can
 * share these builders. List rows receive their choices together with their current value.
 */
#include "waybill/header_choices.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/settings/document_article.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "workstation/context.h"

namespace orv {

QList<HeaderChoice> agentChoices(Context& ctx, const QString& windowName)
{
    // The entry with value 0 goes in before the query runs, so the list has a row even when no
    // point is marked as an agent.
    QList<HeaderChoice> out{{TranslateWord(ctx, QStringLiteral("No Data"), windowName, QStringLiteral("PG")), 0}};
    RecordsetPtr agents = lookup::open(ctx, QStringLiteral("select point_number, name_point from point where comm_agent<>0 order by name_point"));
    for (; !agents->eof(); agents->moveNext())
        out << HeaderChoice{NzValue(agents->value(QStringLiteral("name_point")), QString()).toString(),
                            agents->value(QStringLiteral("point_number")).toInt()};
    return out;
}

QList<HeaderItem> documentNumberItems(Context& ctx, const Recordset& header, int documentNo, int internalNumber, int status,
                                      const QString& windowName)
{
    const auto v = [&](const char* field) { return header.value(QLatin1String(field)); };
    // A null number reads as 0, and a null utv as not approved.
    const int n = NzValue(v("nakl_number"), 0).toInt();
    const bool utv = NzValue(v("utv"), 0).toInt() != 0;
    // The status row has no field name because its text is worked out from the number and the
    // approval flag.
    return {headerItem(documentNo, "Document No.", "doc_number", HeaderItemKind::Text, v("doc_number"), ItemBoldCaption),
            headerItem(internalNumber, "Internal Number", "nakl_number", HeaderItemKind::Text, v("nakl_number"), ItemReadOnly),
            headerItem(status, "Status", "", HeaderItemKind::Text, naklApprovedText(ctx, n, windowName, QStringLiteral("utver"), utv),
                       ItemBoldValue | ItemReadOnly)};
}

HeaderItem articleHeaderItem(Context& ctx, int key, int articleNumber, bool showAll)
{
    const ArticlePropertyItem article = articlePropertyItem(ctx, articleNumber, showAll);
    HeaderItem item = headerItem(key, "", "articl_number", HeaderItemKind::List, article.initialValue);
    item.caption = article.caption;
    // The caption comes from the article settings rather than a fixed phrase here, so it is marked
    // as not to be translated.
    item.translateCaption = false;
    for (const ArticleChoice& c : article.choices)
        item.choices << HeaderChoice{c.text, c.value};
    return item;
}

HeaderItem agentHeaderItem(Context& ctx, int key, const QVariant& agent, const QString& windowName)
{
    HeaderItem item = headerItem(key, "Commercial Agent", "agent_number", HeaderItemKind::List, agent);
    item.choices = agentChoices(ctx, windowName);
    return item;
}

} // namespace orv
