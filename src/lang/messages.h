#pragma once
#include <QString>
#include <QVariantList>

#include "lang/message_ids.h"
#include "workstation/uihost.h"

namespace orv {

class Context;

// Shows message `number` of the interface language with up to eight values put in place of
// "<param1>".."<param8>" (a value left out or Null keeps its marker), the number and ": " in
// front, and writes it to the audit journal; with a free text, exactly that text (never
// journalled). Answers 0 after a box with OK alone, else the button pressed.
// - A number without a text (or a failed lookup) shows "Code of message N. Message missing." in
//   a plain box, in every mode; so do the two connection messages (Msg::DatabaseConnectionSucceeded
//   and Msg::ConnectionSavedProgramCloses), their texts as they stand.
// - Shop-server mode shows nothing else: three beeps, one line in orv2_server.log, answer 1.
// - Inside a posting transaction the box closes itself after MsgLifeTime seconds (default 10,
//   0 for 5): a box with Cancel answers Cancel, OK alone answers OK, others wait for the user.
// - A box that cannot be shown answers what changes nothing: Cancel where the box has it, No for
//   a Yes/No question, Abort for Abort/Retry/Ignore (0 for OK alone); the failure goes to the
//   error report once, without a box.
// Never raises.
int ShowMessage(Context& ctx, MessageId number, const QVariantList& params = {}, int buttons = vbOKOnly,
                const QString& freeText = QString());

// The text a box shows for message `number` with `params` ("N: " and the stored text of the
// interface language, the values in place), for a place that tells without a box (the status
// bar); "Code of message N. Message missing." when there is none. Never raises.
QString MessageText(Context& ctx, MessageId number, const QVariantList& params = {});

// A posting's question, asked once the posting's transaction has ended (the posting runs again
// with the answer): shown as ShowMessage shows it with OK and Cancel, and, as a box of a posting,
// closing itself after MsgLifeTime seconds, when it answers Cancel. Never raises.
int AskPostingQuestion(Context& ctx, MessageId number, const QVariantList& params);

// Writes a shown message to the audit journal with the department, client and goods item that
// were current when it was shown (as the error report prints them).
void journalMessage(Context& ctx, const QString& text);

// The status-bar text of the main window; a failure is ignored.
void WriteStatusBarText(Context& ctx, const QString& text);

// A text the status bar shows while a window reads its data ("Reading Data"). When the reading
// ends the bar says again what it said before, when the user has not acted since that was
// written: a result not yet read (a tool's count, "Transaction Commited") outlives the refresh
// that follows it, while a text the user has seen goes with the reading. A text written while
// the reading runs (an error's) stays.
class WorkingStatusText {
public:
    WorkingStatusText(Context& ctx, const QString& text);
    ~WorkingStatusText();
    WorkingStatusText(const WorkingStatusText&) = delete;
    WorkingStatusText& operator=(const WorkingStatusText&) = delete;

private:
    Context& m_ctx;
    QString m_text;
    QString m_before;
};

} // namespace orv
