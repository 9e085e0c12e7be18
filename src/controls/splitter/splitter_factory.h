#pragma once
#include <QString>
#include <QStringList>

#include "splitter/splitter_global.h"

class QWidget;

// The splitter library as the windows see it: its controls made by ProgID.
namespace LumenoSplitter {

LUMENOSPT_EXPORT QString typeLibraryDescription();
LUMENOSPT_EXPORT QStringList progIds();
// A new control for a ProgID (matched without regard to case), or nullptr.
LUMENOSPT_EXPORT QWidget* createControl(const QString& progId, QWidget* parent = nullptr);

} // namespace LumenoSplitter
