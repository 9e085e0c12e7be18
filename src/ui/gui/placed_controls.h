#pragma once
#include <QString>

class ORVTextBox;
class ShadowLabel;
class QWidget;

namespace orv {

// A number or date box of the control library as a window was designed with it: its name, the
// column it shows (empty: none; the window reads and writes its Value itself), its pattern, its
// spin button and its switches.
struct NumberBoxDesign {
    QString name;
    QString field;
    QString format;
    bool spinner = false;
    bool spinnerInside = false;
    double increment = 1;
    bool locked = false;
    bool natural = false;
    bool date = false;
    bool alignedRight = true;
};

// Places the number box of the control library on `parent`, loaded with its design as the
// control loads its saved state.
ORVTextBox* placeNumberBox(QWidget* parent, const NumberBoxDesign& design);

// Ends the typing in the number box of `window` that has the keyboard as leaving the box does:
// what was typed becomes its value, with its AfterUpdate, before the window saves or closes.
void commitTypedNumber(QWidget* window);

// Places the shadowed caption of the control library that heads a card: the card's title in the
// designed "Courier New" 12 point bold (the form translation puts the workstation's label font in
// its place), aligned as designed.
enum class TitleAlignment { Left, Right, Centre };
ShadowLabel* placeCardTitle(QWidget* parent, const QString& name, const QString& caption, TitleAlignment alignment = TitleAlignment::Left);

} // namespace orv
