#pragma once

namespace orv {

class Context;

// Whether report previews show their table of contents: the workstation parameter
// "TOCVisible" (default false); false after a reported failure.
bool TOCShow(Context& ctx);

} // namespace orv
