/*
 * Reads a user's row together with the rights row for one department in a single query, and splits
 * the result into parallel lists of names and values. The pair is kept per thread under the key of
 * user and department, so readUserAndRights first looks there and queries only on a miss. The kept
 * lookups never query; they answer nullptr when the store is unavailable or holds no match.
 */
#include "audit/user_and_rights.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/posting_cache.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"

#include <QHash>

namespace orv {

namespace {

// The pairs the postings read, by user and department: kept from one posting to the next while
// no other connection committed and this one wrote neither table.
thread_local KeptAcrossPostings<QHash<QPair<int, int>, UserAndRights>> tKept({QByteArrayLiteral("user"), QByteArrayLiteral("user_rights")});

// Must equal the alias written in the query of userAndRightsRead: the read finds the border
// between the user's and the rights' columns by it.
const QString kRightsFound = QStringLiteral("orv_rights_found");

// The lists run in parallel and hold lower-case names, so only the asked name is lowered here.
QVariant valueOf(const QStringList& columns, const QVariantList& values, const QString& column)
{
    const qsizetype at = columns.indexOf(column.toLower());
    return at < 0 ? QVariant() : values.at(at);
}

} // namespace

QVariant UserAndRights::user(const QString& column) const
{
    // The flag is needed because the outer join still delivers the column names, with Null values,
    // when the row does not exist.
    return userFound ? valueOf(userColumns, userValues, column) : QVariant();
}

QVariant UserAndRights::right(const QString& column) const
{
    return rightsFound ? valueOf(rightsColumns, rightsValues, column) : QVariant();
}

const UserAndRights* keptUserAndRights(Connection& main, int user, int point)
{
    const QHash<QPair<int, int>, UserAndRights>* kept = tKept.on(main);
    if (!kept)
        return nullptr;
    const auto it = kept->constFind({user, point});
    // Points into the kept hash itself, so use it before another read inserts a pair.
    return it == kept->constEnd() ? nullptr : &*it;
}

const UserAndRights* keptUserRow(Connection& main, int user)
{
    const QHash<QPair<int, int>, UserAndRights>* kept = tKept.on(main);
    if (!kept)
        return nullptr;
    // The user's half is the same at every department, so the first match will do; its rights half
    // belongs to an arbitrary department.
    for (auto it = kept->constBegin(); it != kept->constEnd(); ++it) {
        if (it.key().first == user)
            return &*it;
    }
    return nullptr;
}

SqlStatement userAndRightsRead(int user, int point)
{
    // Every column of the user but the password, which no check of a right reads and a
    // workstation's login on the server may not.
    static const QString columns = [] {
        QStringList out;
        for (const TableDef& t : currentMainTables())
            if (t.name == QLatin1String("user"))
                for (const ColumnDef& c : t.columns)
                    if (c.name != QLatin1String("user_passwd"))
                        out << QStringLiteral("u.") + sqlIdentifier(c.name);
        return out.join(QLatin1Char(','));
    }();
    // The one-row k guarantees a result row even when both joins find nothing, and the two flags
    // then tell which half exists.
    return {QStringLiteral("select case when u.user_number is null then 0 else 1 end as orv_user_found, ") + columns +
                QStringLiteral(", case when r.user_number is null then 0 else 1 end as orv_rights_found, r.*"
                               " from (select 1 as one) k"
                               " left join \"user\" u on u.user_number=?"
                               " left join user_rights r on r.user_number=? and r.point_number=?"),
            {user, user, point}};
}

UserAndRights readUserAndRights(Connection& main, int user, int point)
{
    if (const UserAndRights* kept = keptUserAndRights(main, user, point))
        return *kept;
    const SqlStatement statement = userAndRightsRead(user, point);
    Cursor q = main.query(statement.sql, statement.params);
    UserAndRights read;
    if (q.next()) {
        int split = -1;
        // Column 0 is the user flag. With three user columns they sit at 1 to 3, the split is 4
        // and the rights start at 5.
        for (int i = 1; i < q.columnCount() && split < 0; ++i) {
            if (q.columnName(i).compare(kRightsFound, Qt::CaseInsensitive) == 0)
                split = i;
        }
        if (split > 0) {
            read.userFound = q.value(0).toInt() != 0;
            read.rightsFound = q.value(split).toInt() != 0;
            for (int i = 1; i < split; ++i) {
                read.userColumns << q.columnName(i).toLower();
                read.userValues << q.value(i);
            }
            for (int i = split + 1; i < q.columnCount(); ++i) {
                read.rightsColumns << q.columnName(i).toLower();
                read.rightsValues << q.value(i);
            }
        }
    }
    // A pair with neither row found is kept too, so its absence is not queried again.
    if (QHash<QPair<int, int>, UserAndRights>* kept = tKept.on(main))
        kept->insert({user, point}, read);
    return read;
}

} // namespace orv
