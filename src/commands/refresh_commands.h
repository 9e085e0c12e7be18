#pragma once
#include <QStringList>

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The second half's view commands: 58 reloads what the active window shows (after reading the
// business date, which puts the server's date in the status bar); 105-108 give the documents
// selected in the document journal or a client's settlements card the flag 0-3 (none, green,
// yellow, red) and reload the window; 206 turns the
// table of contents of report previews on or off and lets the active window lay itself out
// again (a window without a layout step is left alone). None asks for a right; all answer
// false. A flag that cannot be written is reported and the next document is flagged.
void addRefreshCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows);

// The windows Refresh reloads; in any other it only reads the business date.
const QStringList& refreshedWindows();

} // namespace orv
