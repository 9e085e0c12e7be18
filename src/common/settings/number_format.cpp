/*
 * Uses the workstation's system locale both ways: it finds the decimal mark by formatting a sample
 * number, and parses typed amounts that may end in a percent sign.
 */
#include "common/settings/number_format.h"

#include "workstation/workstation.h"

#include <cmath>

namespace orv {

QString CelDrob(const Workstation& workstation)
{
    // The character the standard two-decimal format writes between 1 and 2 of 1.2.
    const QString written = workstation.systemLocale().toString(1.2, 'f', 2);
    for (const QChar c : written)
        if (!c.isDigit())
            return QString(c);
    return QStringLiteral(".");
}

QVariant ValOrPercent(const Workstation& workstation, const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    bool percent = false;
    if (t.endsWith(QLatin1Char('%'))) {
        percent = true;
        t.chop(1);
        t = t.trimmed();
    }
    bool ok = false;
    // A lone percent sign leaves nothing to parse, so ok stays false and the result is Error, not
    // 0.
    const double d = t.isEmpty() ? 0 : workstation.systemLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return QStringLiteral("Error");
    return percent ? d / 100.0 : d;
}

} // namespace orv
