#pragma once

namespace orv {

class Session;

// The bias of the workstation's time zone in minutes (UTC = local time + bias), without the
// daylight-saving part.
int TimeZoneBias();

// The default time of date change for a bias: 24 + bias / 60 hours, rounded half to even, in
// days (22:00 is 22/24; 29 hours spill into 1 day 05:00).
double timeOfDateChangeDefault(int biasMinutes);

// The global parameter "TimeOfDateChange" (a time of day in days, possibly above one day), by
// default the UTC time at which the local date changes. A stored value that is neither a
// number nor a date is a type mismatch; a failed read raises.
double TimeOfDateChange(Session& session);

} // namespace orv
