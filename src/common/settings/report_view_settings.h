#pragma once

namespace orv {

class Workstation;

// Whether report previews show their table of contents: the workstation parameter
// "TOCVisible" (default false). A failed read raises.
bool TOCShow(Workstation& workstation);

} // namespace orv
