#pragma once
#include <QList>
#include <QString>

#include "waybill/header_items.h"

namespace orv {

class Context;

// The commercial agents a waybill may name: "No Data" (translated for the window) stored as 0,
// then every point marked as an agent, by name. A failed read raises.
QList<HeaderChoice> agentChoices(Context& ctx, const QString& windowName);

} // namespace orv
