#pragma once

namespace orv {

// Process-wide settings every entry point makes first. Today: a TZ value when none is set, so
// that converting local dates does not make the C library re-read the zone file on every call
// (which made reading dates of large result sets many times slower), put first in the
// environment, where the library's look-up of it on every conversion finds it at once.
void setUpProcess();

} // namespace orv
