#pragma once
#include "windowkit/window_services.h"

#include <QList>
#include <QString>

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

namespace PriceViews {
inline const QString Comparison = QStringLiteral("PriceImportAll");
inline const QString History = QStringLiteral("PriceImportHistory");
} // namespace PriceViews

// The supplier price views, offered in the stock register's grid menu: 5250 compares the latest
// imported prices of the goods items of the chosen batches (each item once); 5251 lists every
// imported price of the goods item of the register's current batch, which becomes the current
// goods item. Both need the stock register; without a chosen batch the user is told so.
void addPriceViewCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows);

// Opens the comparison for the goods items (a comparison already open is built anew); with none
// the user is told so and no window opens. Answers whether it opened.
bool openPriceComparison(Context& ctx, WindowRegistry& windows, const QList<int>& goods);

} // namespace orv
