#pragma once
#include <QString>
#include <QVariantList>

#include "lang/message_ids.h"
#include "lang/messages.h"

namespace orv {

class Context;

namespace posting {

// What a posting has for the user, said without a box while its transaction is open: the posting
// runner (RunPosting) holds it and the command shows it once the transaction has ended. A
// posting called outside the runner (the postings' own tests, inside a transaction they hold)
// shows it at once, as a box would.

// A posting step that stops: the user will be told why, and the step answers false so that the
// posting ends there and its transaction writes nothing. The first refusal of a run is the one
// told.
bool refuse(Context& ctx, MessageId message, const QVariantList& params = {});

// A warning that does not stop the posting, told once it has ended.
void tell(Context& ctx, MessageId message, const QVariantList& params = {});

// A question whose answer decides how the posting goes on: true for OK, false for Cancel. With
// no answer given yet it unwinds the posting (its transaction rolls back); the command asks the
// user and runs the posting again with the answer under `key` (by default the message and its
// parameters). Where nobody can be asked (the unattended shop server) it answers OK.
bool ask(Context& ctx, MessageId message, const QVariantList& params = {}, const QString& key = {});

} // namespace posting
} // namespace orv
