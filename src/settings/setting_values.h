#pragma once
#include <QVariant>

#include "settings/setting_keys.h"

namespace orv {
class Context;
}

namespace orv::settings {

// The control state shown for the key when it is not stored. A failed read raises.
QVariant defaultState(Context& ctx, const SettingKey& key);

// The key's stored value as its control's state; a missing key shows defaultState. Raises when
// the read fails or the stored value does not suit the control (a text in a number box); the
// error names the key, never the value.
QVariant loadState(Context& ctx, const SettingKey& key);

// The value a state is stored as: for a global key in the column of its type, for a workstation
// key the value whose text the store keeps. Invalid when nothing is stored for it (an option pair
// with neither button chosen, an untouched password, the rate). `biasMinutes` is the time zone's
// bias for the time of date change. Raises when the state cannot be stored (a merchant number
// beyond a long).
QVariant storedForm(const SettingKey& key, const QVariant& state, int biasMinutes);

// Writes the state under the key's name (its written name). Raises when it is not stored.
void storeState(Context& ctx, const SettingKey& key, const QVariant& state);

// Whether the store already holds the key as storeState would write the state, so that Apply
// need not write it: not for a key that is missing, nor for one kept in another form ("True"
// where a check box keeps -1, a partner no longer valid, a value its control could not show).
// The keys written only when the user changes them (the language, the unit, the franchise
// password, the rate, a business secret) count as held; the news program's keys never do.
// Raises when the store cannot be read.
bool storedAsShown(Context& ctx, const SettingKey& key, const QVariant& state);

// Whether two states of the key show the same (numbers within a billionth).
bool sameState(const SettingKey& key, const QVariant& a, const QVariant& b);

// The time of date change is stored in universal time as days and shown in local time. The
// local offset is whole hours: minus the bias over 60, halves to the even hour (UTC+5:30 is 6,
// UTC+4:30 is 4); daylight saving plays no part.
int localOffsetHours(int biasMinutes);
double shownTimeOfDateChange(double stored, int biasMinutes);
double storedTimeOfDateChange(double shown, int biasMinutes);

// The merchant number a text stands for: the number it begins with (blanks ignored, "." the
// decimal point), rounded half to even. Raises an overflow beyond a long.
int merchantNumber(const QString& text);

} // namespace orv::settings
