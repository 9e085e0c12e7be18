#pragma once
#include <QString>
#include <QStringList>

#include "db/error.h"
#include "lang/message_ids.h"

namespace orv::report {

// The error the engine raises for a failure the user is told of by a numbered message: the
// message's number, and as description its shipped English text with the values put in.
Error engineError(MessageId message, const QStringList& values);

} // namespace orv::report
