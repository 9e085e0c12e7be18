#pragma once
#include <QString>
#include <QVariantList>

#include "data/uihost.h"

namespace orv {

class Context;

// Shows message `number` of the interface language with up to eight values put in place of
// "<param1>".."<param8>", or, with number 0 and a free text, exactly that text. Answers 0 after
// a box with OK alone, else the button pressed; 1 in shop-server mode, where nothing is shown
// and the message becomes a line of orv2_server.log. Inside a posting transaction the box
// closes itself after the workstation's message life time. Never raises.
int ShowMessage(Context& ctx, int number, const QVariantList& params = {}, int buttons = vbOKOnly,
                const QString& freeText = QString());

// The status-bar text of the main window; a failure is ignored.
void WriteStatusBarText(Context& ctx, const QString& text);

} // namespace orv
