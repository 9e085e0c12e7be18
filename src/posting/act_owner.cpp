/*
 * Looks up the type of the document an act is attached to and whether the act's department
 * received it by transfer; a number of zero or less leaves the standalone defaults.
 */
#include "posting/act_owner.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"

namespace orv {

ActOwner actOwner(Session& session, int bundleNaklNumber, int actDepartment)
{
    ActOwner owner;
    if (bundleNaklNumber <= 0)
        return owner;
    owner.standalone = false;
    owner.type = TypeDocument(session, bundleNaklNumber, 0);
    owner.receivedHere = orv::is(owner.type, DocType::TransferIssue) && GetPoint2Nakl(session, bundleNaklNumber) == actDepartment;
    return owner;
}

} // namespace orv
