#pragma once
#include <QVariantList>

#include "lang/message_ids.h"
#include "lang/messages.h"

namespace orv {

class Context;

namespace posting {

// A posting step that stops: the user is told why, and the step answers false so that the
// posting ends there and its transaction writes nothing.
inline bool refuse(Context& ctx, MessageId message, const QVariantList& params = {})
{
    ShowMessage(ctx, message, params);
    return false;
}

} // namespace posting
} // namespace orv
