#pragma once
#include <QList>
#include <QString>

#include "waybill/header_items.h"

namespace orv {

class Context;
class Recordset;

// The commercial agents a waybill may name: "No Data" (translated for the window) stored as 0,
// then every point marked as an agent, by name. A failed read raises.
QList<HeaderChoice> agentChoices(Context& ctx, const QString& windowName);

// The rows every document header shows alike, under the family's own key.
// The document's own three: its number (bold caption), its internal number and its status in
// words ("utver" as `windowName` translates it). A failed read raises.
QList<HeaderItem> documentNumberItems(Context& ctx, const Recordset& header, int documentNo, int internalNumber, int status,
                                      const QString& windowName);
// The article: its caption shown as the article settings name it, its choices (closed articles
// too when `showAll`), the document's article chosen. A failed read raises.
HeaderItem articleHeaderItem(Context& ctx, int key, int articleNumber, bool showAll);
// The commercial agent: `agent` chosen among agentChoices. A failed read raises.
HeaderItem agentHeaderItem(Context& ctx, int key, const QVariant& agent, const QString& windowName);

} // namespace orv
