#pragma once
#include <QString>
#include <functional>

class QBoxLayout;
class QWidget;

namespace orv {

class Context;

// The Apply, Cancel and Close buttons along the bottom of a card, right-aligned: Apply runs
// `apply`; Cancel closes the card and its workspace frame without its typing; Close closes
// them too, asking first about typing not saved (UnsavedWork).
void addCardButtons(Context& ctx, QWidget* card, QBoxLayout* layout, const QString& form, const std::function<void()>& apply);

} // namespace orv
