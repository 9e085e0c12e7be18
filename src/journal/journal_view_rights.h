#pragma once
#include <QList>

namespace orv {

class Context;

// Documents the journal does not list for a user: those of the types whose View right the
// user's rights row at their first department does not give. A type's right is read as the
// rights readers read it at a department alone: the related kinds by their main kind's column,
// debt corrections by the user's switch; a type without a rights column is not hidden.
// Departments hiding the same types come as one entry; a user who may view every type at every
// department of a rights row has none.
struct HiddenDocumentKinds {
    QList<int> points;
    QList<int> types;
};

// Raises when the user's rights cannot be read.
QList<HiddenDocumentKinds> documentKindsHiddenFrom(Context& ctx, int userNumber);

} // namespace orv
