#pragma once
#include <QString>
#include <QStringList>

#include "orvfield/orvfield_global.h"

class QWidget;

// The ORVField library as the windows see it: its controls made by ProgID.
namespace ORVField {

ORVFIELD_EXPORT QStringList progIds();
// A new control for a ProgID (matched without regard to case), or nullptr.
ORVFIELD_EXPORT QWidget* createControl(const QString& progId, QWidget* parent = nullptr);

} // namespace ORVField
