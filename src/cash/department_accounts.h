#pragma once
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace orv {

class Context;

// The accounts each of the firm's own departments holds on the chart of accounts (table
// account: one row per department and chart account, its rest typed in by hand). Nothing posts
// to them. A failed read or write raises, naming the procedure.

// Whose balances are summed: the whole firm, one department group or one department. Only the
// departments the user has rights at count, whatever the scope.
struct AccountScope {
    enum Kind { Firm, Group, Department };
    Kind kind = Firm;
    int number = 0;  // the group's or the department's
};

// The rows of the balances grid in code order: the accounts with their summed rest; after the
// accounts of each main code its total ("Total by account/subaccount"), after each class its
// total ("Total by account class"), and last the total of the scope ("Total by organization").
struct AccountSumRow {
    enum Kind { Account, MainCodeTotal, ClassTotal, FirmTotal };
    Kind kind = Account;
    QString accountClass;
    QString mainCode;
    QString code;
    double sum = 0;
};
QList<AccountSumRow> accountSums(Context& ctx, int user, const AccountScope& scope);

// A rest as the user types it: the user's decimal separator (a point is read too, as is usual
// on any system), no grouping; an empty text is 0; anything else that is not a whole number
// gives none.
std::optional<double> restOfText(const QString& text, const QLocale& locale);
// The rest as the card shows it: read back by restOfText it is the same number.
QString textOfRest(double rest, const QLocale& locale);

// The department's row of the chart account; 0 when it has none.
int departmentAccountRow(Context& ctx, int point, int accountPlanNumber);
// The rest typed on that account row; 0 for a row that is gone or holds none.
double departmentAccountRest(Context& ctx, int row);

// What the department account card stores.
struct DepartmentAccountEntry {
    int point = 0;
    int row = 0;  // the account row edited; 0 for a new one
    QString code; // the chosen chart account's code
    QString rest; // as typed
};
// Checks and stores the row: the user's rights at the department (5062), the code in the
// chart (5064), the rest a number (5063), one row per department and chart account (5065).
// Answers the row's number, 0 when refused (its message shown).
int storeDepartmentAccount(Context& ctx, const DepartmentAccountEntry& entry);

// Removes the department's rows of the chart account of that code, after the user's rights at
// the department (5062) and message 344 naming it; true when removed.
bool deleteDepartmentAccount(Context& ctx, int point, const QString& code);

// Whether the user may change the department's accounts; message 5062 when not (349 for no
// department).
bool mayChangeDepartmentAccounts(Context& ctx, int point);

} // namespace orv
