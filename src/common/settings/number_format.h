#pragma once
#include <QString>
#include <QVariant>

namespace orv {

class Workstation;

// The decimal separator of the workstation's number format, one character ("." when the format
// writes none).
QString CelDrob(const Workstation& workstation);

// A number typed as a value or as a percentage ("7,5 %" gives 0.075) in the workstation's
// number format; an empty text counts as 0. The text "Error" when it does not read as a number.
QVariant ValOrPercent(const Workstation& workstation, const QString& text);

} // namespace orv
