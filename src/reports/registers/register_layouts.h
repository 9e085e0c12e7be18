#pragma once
#include <QList>
#include <QString>
#include <utility>

#include "reports/built_in_reports.h"

namespace orv {

// The built layouts of the registers and management reports, by class name.
QList<std::pair<QString, LayoutFactory>> registerLayouts();

} // namespace orv
