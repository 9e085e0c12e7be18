/*
 * Reads one typed global setting; a failed read is left to propagate rather than replaced by a
 * default.
 */
#include "common/settings/document_sequence.h"

#include "db/error.h"
#include "session/global_params.h"
#include "session/global_setting.h"

namespace orv {

bool DocumentSequenceCheck(Session& session)
{
    return inProcedure("DocumentSequenceCheck",
                       [&] { return setting::read(session, setting::DocumentSequenceCheck); });
}

} // namespace orv
