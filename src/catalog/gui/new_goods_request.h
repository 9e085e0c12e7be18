#pragma once
#include <QString>

namespace orv {

class Context;
class WindowRegistry;

// A goods picker's "New Goods Item" request, once the New Goods command has opened the card for
// the item it made: the card starts with the name the user had typed into the picker's filter,
// and saving it hands the item back to the window that asked. When the command made no item (no
// right, refused), nothing is touched: an older card left open keeps its name.
void handNewGoodsRequestToCard(Context& ctx, WindowRegistry& windows, const QString& askingForm, const QString& name);

} // namespace orv
