#include "common/settings/document_sequence.h"

#include "db/error.h"
#include "session/global_params.h"

namespace orv {

bool DocumentSequenceCheck(Session& session)
{
    return inProcedure("DocumentSequenceCheck",
                       [&] { return GetORVParam(session, QStringLiteral("DocumentSequenceCheck"), true).toBool(); });
}

} // namespace orv
