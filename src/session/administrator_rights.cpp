#include "session/administrator_rights.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"
#include "schema/right_actions.h"
#include "schema/schema_def.h"
#include "workstation/session.h"

namespace orv {

namespace {

// The switches of the user's row that allow something; "sale_more_purchase" restricts and is
// left out. A column the table does not have (an older database) is passed over.
constexpr const char* kAllowingSwitches[] = {
    "admin",         "sprav",          "tovar_sprav",        "cli_sprav",     "articl_sprav",        "route_sprav",
    "point_sprav",   "cli_zad",        "negative_rests",     "cash_report_access", "report_access", "settlements_access",
    "allow_purchase_kurs", "allow_sales_kurs", "r_l_view", "r_l_edit",       "r_l_approve",         "r_l_rollback",
    "r_l_delete",
};

// The working-date window a new user is given, in days either side of the business date.
constexpr int kWorkingDays = 30;

// The rights columns of user_rights: a document type's two digits and an action's word.
QStringList documentRightColumns(Connection& c)
{
    QStringList out;
    for (const QString& column : c.tableColumns(QStringLiteral("user_rights")))
        if (column.size() > 2 && column.at(0).isDigit() && column.at(1).isDigit() && rightActionWords().contains(column.mid(2)))
            out << column;
    return out;
}

// Every right of every document type for the user at the department, in a row of its own
// when there was none.
void giveDepartment(Connection& c, int userNumber, int pointNumber)
{
    if (!c.scalar(QStringLiteral("select user_rights_number from user_rights where user_number=? and point_number=?"), {userNumber, pointNumber}).isValid())
        c.execute(QStringLiteral("insert into user_rights(user_number, point_number) values (?, ?)"), {userNumber, pointNumber});
    QStringList sets;
    for (const QString& column : documentRightColumns(c))
        sets << sqlIdentifier(column) + QStringLiteral("=1");
    if (!sets.isEmpty())
        c.execute(QStringLiteral("update user_rights set %1 where user_number=? and point_number=?").arg(sets.join(QLatin1Char(','))),
                  {userNumber, pointNumber});
}

} // namespace

void GiveAdministratorRights(Session& session, int userNumber)
{
    inProcedure("GiveAdministratorRights", [&] {
        Connection& c = session.mainConnection();
        const QStringList columns = c.tableColumns(QStringLiteral("user"));
        QStringList sets;
        for (const char* name : kAllowingSwitches)
            if (columns.contains(QLatin1String(name)))
                sets << sqlIdentifier(QLatin1String(name)) + QStringLiteral("=1");
        QVariantList values;
        if (columns.contains(QLatin1String("max_discount"))) {
            sets << QStringLiteral("max_discount=?");
            values << 1.0;
        }
        for (const char* days : {"days_backward", "days_forward"})
            if (columns.contains(QLatin1String(days))) {
                sets << QLatin1String(days) + QStringLiteral("=?");
                values << kWorkingDays;
            }
        values << userNumber;
        Transaction t(c);
        c.execute(QStringLiteral("update \"user\" set %1 where user_number=?").arg(sets.join(QLatin1Char(','))), values);
        QList<int> points;
        {
            Cursor own = c.query(QStringLiteral("select point_number from point where post=0 and point_number>0 order by point_number"));
            while (own.next())
                points << own.value(0).toInt();
        }
        for (int point : points)
            giveDepartment(c, userNumber, point);
        t.commit();
    });
}

void GiveAdministratorsDepartment(Session& session, int pointNumber)
{
    inProcedure("GiveAdministratorsDepartment", [&] {
        Connection& c = session.mainConnection();
        QList<int> administrators;
        {
            Cursor admins = c.query(QStringLiteral("select user_number from \"user\" where admin<>0 order by user_number"));
            while (admins.next())
                administrators << admins.value(0).toInt();
        }
        Transaction t(c);
        for (int user : administrators)
            giveDepartment(c, user, pointNumber);
        t.commit();
    });
}

} // namespace orv
