#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "db/recordset.h"
#include "common/changed_elsewhere.h"

#include <optional>
#include <utility>

namespace orv {

class Context;

// The rights of one user at one department for one document type: view, edit, approve,
// rollback and delete, as the rights editor shows them, one line per document type.
struct RightsLine {
    int naklType = 0;
    bool rights[5] = {};
    friend bool operator==(const RightsLine& a, const RightsLine& b)
    {
        return a.naklType == b.naklType && std::equal(std::begin(a.rights), std::end(a.rights), std::begin(b.rights));
    }
};

// The user card without its window: one row of the user table in an edit buffer, its checks,
// and the departments the user may work in with the rights at each. Administrators only: the
// commands that open the card check the right.
class UserCard {
public:
    explicit UserCard(Context& ctx);

    // The user, or a new one for 0 or less (a working date window of 30 days either way). A
    // number without a row raises. Each opening is written to the audit journal.
    void load(int userNumber);
    Recordset& row() const;
    bool isNew() const;
    int userNumber() const;

    // Clearing Administrator: refused, saying so, when no other open user is an administrator.
    bool adminMayBeCleared();
    // Ticking Closed: refused, saying so, on the logged-in user's own card.
    bool closingAllowed();

    // Checks the name (not blank; no other user of that name, letter case ignored, "%" and
    // "_" as characters), brings the working days to 0 or more and the discount limit into
    // 0..1, then writes the row. False when refused or when the write failed (reported): the
    // buffer keeps what was typed.
    bool save(const QString& nameText, const std::function<void()>& writeFields = {});
    // A save whose write met another workstation's change to the stored row keeps nothing of
    // it and reports nothing: the row is read again as stored and the typing that differs from
    // it waits here for the window to show (taken once).
    std::optional<QList<TypingBeside>> takeChangedElsewhere() { return std::exchange(m_changedElsewhere, std::nullopt); }
    // A new user is written before departments refer to it; a blank name is refused.
    bool insertIfNew(const QString& nameText, const std::function<void()>& writeFields = {});

    // The user's department rows (user_rights), updatable, in department order by key.
    Recordset& departments();
    void reopenDepartments();
    // Adds a department, refused (saying so) when the user has it already; the key of the row.
    int addDepartment(int pointNumber);
    // Adds every department the user lacks, closed ones too, without rights.
    void addAllDepartments();
    void deleteDepartments(const QList<int>& rightsNumbers);

private:
    Context& m_ctx;
    RecordsetPtr m_row;
    std::optional<QList<TypingBeside>> m_changedElsewhere;
    RecordsetPtr m_departments;
};

// The rights of a rights row as one line per document type that has columns, in the order of
// the table's columns; none for a missing row.
QList<RightsLine> readRightsLines(Context& ctx, int rightsNumber);
// Writes the lines back into the rights row in one statement; a missing row is passed over.
void writeRightsLines(Context& ctx, int rightsNumber, const QList<RightsLine>& lines);
// A heading click: every line's cell of the action turned over on its own.
void invertRights(QList<RightsLine>& lines, int action);

// The user list's rows; the password stays where it is.
QString userListQuery();
// The departments a user's rights rows may name (point_number, name_point), by name.
QString userDepartmentChoicesQuery();

// Deletes the users with their rights rows, each user in a transaction of its own, stopping
// at the first failure. The administrator right is needed; the logged-in user and the last
// open administrator are refused, each saying so. The number of users deleted.
int deleteUsers(Context& ctx, const QList<int>& users);

} // namespace orv
