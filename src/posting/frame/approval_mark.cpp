/*
 * Sets the approval flag by document number without testing its present value; telling an already
 * approved document apart is left to callers.
 */
#include "posting/frame/approval_mark.h"

#include "db/connection.h"
#include "db/error.h"
#include "workstation/session.h"

namespace orv {

int NaklSetUtv(Session& session, int naklNumber)
{
    return inProcedure("NaklSetUtv", [&] {
        return session.mainConnection().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {naklNumber});
    });
}

} // namespace orv
