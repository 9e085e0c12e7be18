#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

#include "db/recordset.h"

namespace orv {

class Context;

// A document series whose next number the department card shows, with its caption word.
struct CounterSeries {
    int series;
    const char* caption;
};
// The twelve series in the order the card saves them.
const QList<CounterSeries>& departmentCounters();

// What a saved department without any user's rights leads to.
enum class RightsFollowUp {
    None,       // it has rights rows, or nobody is to give them now
    UserList,   // the administrator gives them in the user list
    UserCard,   // the only user got every right there; the user card shows them
};

// The department card without its window: one of the firm's own departments (a row of point
// with post 0) in an edit buffer, its next document numbers, and the checks of its save.
class DepartmentCard {
public:
    explicit DepartmentCard(Context& ctx);

    // The department, or a new one for 0 or less. A number without a row raises.
    void load(int pointNumber);
    Recordset& row() const;
    bool isNew() const;
    int pointNumber() const;
    // The next number of each series as stored when the card was loaded (last + 1).
    QMap<int, QString> counters() const { return m_counters; }

    // Ticking Closed: refused, saying so, while a batch at the department holds stock.
    bool closingAllowed();

    // Checks, then writes the row and the counters the user changed in one transaction. A
    // blank name, a department group of the same name, a counter that is no whole number from
    // 1 each refuse with their message; lowering a counter asks first (No writes nothing).
    // `writeFields` puts the window's controls into the row and writes it. False when refused
    // or when the write failed (reported).
    bool save(const QString& nameText, const QMap<int, QString>& typedCounters, const std::function<void()>& writeFields = {});
    // A new department is written before rows that refer to it; a blank name is refused.
    bool insertIfNew(const QString& nameText, const std::function<void()>& writeFields = {});
    // After a save: a department that no user may work in yet gives every administrator every
    // right there. Where other users work (not closed), an administrator is then asked whether
    // to give them rights too (others are told that an administrator must): Yes with exactly
    // one such user adds the department to that user's rights with nothing ticked yet, `user`
    // naming the user whose card is to show them; with several the user list is the place; No
    // gives nobody anything.
    RightsFollowUp rightsForNewDepartment(int& user);

private:
    Context& m_ctx;
    RecordsetPtr m_row;
    QMap<int, QString> m_counters;
};

// Creates or completes the rights row of the user at the department; with `allRights` every
// action right is set. 0 when the user has no row; otherwise the row's key.
int AddUserRights(Context& ctx, int userNumber, int pointNumber, bool allRights);

// The department list's rows: the firm's departments with their group's name.
QString departmentListQuery();

// Deletes the department with its rights rows, tables and order redirections, in one
// transaction. Refused, saying so, without the department right, or while a document (either
// side) or a stock batch names it. A number without a row does nothing. True when deleted; a
// failure rolls everything back and raises.
bool DeletePointItem(Context& ctx, int pointNumber);

} // namespace orv
