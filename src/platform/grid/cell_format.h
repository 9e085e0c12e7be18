#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

namespace orv {

// The text a grid cell shows for a value with the column's number format: a pattern with
// digit places ("#,##0.00", "0.00%"), positive and negative sections split by ";", or a named
// format ("Standard", "Fixed", "Percent", "General Number"). Dates show as short dates (with
// the time when it is not midnight); texts and values without a format as they are.
QString formatCellValue(const QVariant& value, const QString& numberFormat, const QLocale& locale = QLocale());

// Whether a value is a number the grid aligns to the right.
bool isNumberValue(const QVariant& value);

} // namespace orv
