#pragma once
#include <QStringList>

namespace orv {

class Context;
class UserDialogue;
class WindowRegistry;
struct ToolServices;

// Copy (302): the active report viewer, document window (its line grid focused) or journal or
// settlements window (its document grid focused) puts its copy on the clipboard; any other
// window leaves the clipboard as it is. The clipboard holds plain text only.
void CopyORVInfo(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard);

// The windows Copy copies from; in any other it is disabled.
const QStringList& copiedFromWindows();

// Paste (5161): the clipboard's text into the active window: goods rows into the report
// wizard's filter, new lines into an open document that is not approved (text that names no
// goods says so; an approved document takes nothing, silently), copies of the named
// documents into the journal (which is then requeried). Any other window takes nothing.
void PasteORVInfo(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard);

} // namespace orv
