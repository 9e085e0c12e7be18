/*
 * Gives the time of day at which the date changes, as a fraction of a day. The stored global
 * parameter wins; otherwise the time is derived from the workstation's time zone.
 */
#include "common/settings/date_change.h"

#include "db/error.h"
#include "session/global_params.h"
#include "session/global_setting.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace orv {

int TimeZoneBias()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Qt counts seconds east of UTC, so the sign is turned: UTC+2 is 7200 seconds and gives -120.
    return -zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

double timeOfDateChangeDefault(int biasMinutes)
{
    // A bias of -120 gives 22 hours; -330 gives 18.5, which rounds to the even 18.
    const double hours = std::nearbyint(24.0 + biasMinutes / 60.0);
    return hours / 24.0;
}

double TimeOfDateChange(Session& session)
{
    return inProcedure("TimeOfDateChange", [&] {
        const double fallback = timeOfDateChangeDefault(TimeZoneBias());
        QVariant v = setting::value(session, setting::TimeOfDateChange);
        if (!v.isValid())
            v = fallback;
        // Text is read as a date, not as a number.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString) {
            const QDateTime d = variantToDate(v);
            if (!d.isValid())
                throw errors::typeMismatch();
            return dateToSerial(d);
        }
        bool ok = false;
        const double days = v.toDouble(&ok);
        if (!ok)
            throw errors::typeMismatch();
        return days;
    });
}

} // namespace orv
