#pragma once
#include <QStringList>
#include <functional>

namespace orv {

class Context;
class Dispatcher;

// How the child windows of the main window are arranged.
enum class WindowArrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2 };

// What the view commands need of the main window.
struct ViewServices {
    std::function<void(WindowArrangement arrangement)> arrange;
};

// The window arrangement commands of the second half: 540 cascades the child windows, 541
// tiles them one above the other, 542 side by side. They answer false.
void addViewCommands(Dispatcher& dispatcher, Context& ctx, ViewServices services);

// The slots left empty, by name ("ViewServices::name").
QStringList emptySlots(const ViewServices& services);

} // namespace orv
