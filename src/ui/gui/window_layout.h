#pragma once
#include <QString>

class QWidget;

namespace orv {

class Context;

// A window's remembered size and place, in the workstation parameters under its name: the main
// window ("orv") and the child windows open maximised; any other window opens where it was
// closed (centred at its first opening). Raises, naming LoadFormLayout, when a stored value
// cannot be read; the window keeps its size then.
void LoadFormLayout(Context& ctx, QWidget* window);
// Stores the window's frame in twips under its name and the suffix (when it is neither
// maximised nor minimised), the main window's or a child's state, and the column layouts of its
// grids. Raises, naming SaveFormLayout, when the frame cannot be stored.
void SaveFormLayout(Context& ctx, QWidget* window, const QString& suffix = QString());

} // namespace orv
