#pragma once
#include <QString>

#include "workstation/uihost.h"

class QWidget;

namespace orv {

// Shows the message box a request asks for and waits for it: the buttons and icon of the
// request's button code, its title and text. A request with a time-out is the self-closing box
// (TimedMsgBox). Answers with the MsgAnswer of the button pressed.
//
// Like the platform's own boxes, a box answers a close request (the window's close button,
// Escape, or the time-out) only when it can: with Cancel when it has a Cancel button, with OK
// when OK is its only button; a box with neither (Yes/No, Abort/Retry/Ignore) stays open.
//
// A box with a time-out shows the request's countdown text under its message, the seconds left
// renewed every second, and answers kClosedUnanswered when it closed itself.
//
// `msPerSecond` is the length of one second of the time-out (tests shorten it).
int showMessageBox(const MessageRequest& request, QWidget* parent, int msPerSecond = 1000);

// The self-closing box: asks it to close every `seconds` seconds (5 when 0) until it is gone,
// and answers with the button it was closed with.
int TimedMsgBox(const QString& prompt, int seconds, int buttons, const QString& title, QWidget* parent, int msPerSecond = 1000);

} // namespace orv
