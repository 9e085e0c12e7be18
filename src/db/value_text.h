#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

namespace orv {

// A value's ordinary text form under the regional settings: Booleans as "True" and "False",
// numbers with the regional decimal separator and no grouping, dates in the short date form
// (with the long time when it is not midnight), text unchanged, Null and Empty as "".
QString variantText(const QVariant& value, const QLocale& locale);

// The regional long time without a time-zone name.
QString longTimeText(const QTime& time, const QLocale& locale);
QString shortDateText(const QDate& date, const QLocale& locale);

} // namespace orv
