#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "db/statement.h"

namespace orv {

class Connection;

// The user's row and the user's rights row at a department, as one read gives them. Inside a
// posting the pair is read once and kept for the posting's later steps (a posting changes
// neither, and what it reads of them must agree from step to step): its right check, its user's
// settings and its journal rows share the one read.
struct UserAndRights {
    bool userFound = false;
    bool rightsFound = false;
    QStringList userColumns;     // lower case, in the table's order
    QVariantList userValues;
    QStringList rightsColumns;   // lower case, in the table's order
    QVariantList rightsValues;

    // A column's value; an invalid QVariant when the row or the column is not there.
    QVariant user(const QString& column) const;
    QVariant right(const QString& column) const;
};

// Reads the pair (inside a posting: once, then as kept, on the file database also by the
// postings after it while neither table changed). Raises when the read fails.
UserAndRights readUserAndRights(Connection& main, int user, int point);
// Its one read (what a posting may read ahead).
SqlStatement userAndRightsRead(int user, int point);
// The pair as the posting open on `main` keeps it; nullptr when it was not read in it.
const UserAndRights* keptUserAndRights(Connection& main, int user, int point);
// A pair the open posting read for the user, at whichever department; nullptr when none.
const UserAndRights* keptUserRow(Connection& main, int user);

} // namespace orv
