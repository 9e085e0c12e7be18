#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "db/recordset.h"

namespace orv {

class Context;
class Session;

// The chart of accounts (table account_plan): one row per account with its code, name, type and
// sphere of use. A code is text; its first character is the account's class and its first two
// its main code (a one-character code is both). Every class and main code carries one
// description that all its accounts share, kept as global text parameters
// "AccountClass<c>Descr" and "AccountMainCode<m>Descr". Codes always travel as bound text.
// A failed read raises, naming the lookup.

// Account type codes, as stored in account_type.
enum AccountTypeCode { AccountActive = 1, AccountPassive = -1, AccountActivePassive = 0 };

// The translated word of a type code: "Active", "Passive", "Active-Passive"; "" for any other.
QString GetAccountNameByType(Context& ctx, int type);
// The type list of the card holds Active, Passive, Active-Passive at positions 0, 1, 2. A
// position that is none of them gives Active; a code that is none of the three gives position 1.
int GetAccountTypeByIndex(int index);
int GetAccountIndexByType(int type);

QString accountClassOf(const QString& code);
QString accountMainCodeOf(const QString& code);

// The account of that code (equal, letter case ignored); 0 for none.
int GetAccountNumberByCode(Session& session, const QString& code);
// The type code of the account of that code; 0 when no account has it.
int GetAccountTypeByNumber(Session& session, const QString& code);
// The name of the account of that code; the translated word "Account comment" when none has it.
QString GetAccountCommentByCode(Context& ctx, const QString& code);

// The shared descriptions (trimmed; "" when none is stored).
QString GetAccountClassDescription(Session& session, const QString& accountClass);
QString GetAccountMainCodeDescription(Session& session, const QString& mainCode);
void SetAccountClassDescription(Context& ctx, const QString& accountClass, const QString& description);
void SetAccountMainCodeDescription(Context& ctx, const QString& mainCode, const QString& description);

// The chart's accounts for a choice by code: account_plan_number and account_code, in code order.
QString chartCodesQuery();

// One account of the chart as its card shows it.
struct AccountRecord {
    QString code;
    QString name;
    QString sphere;
    int type = AccountActive;
};
// The account's row as a card holds it while the user edits it: updatable, written back only
// while nobody has changed it since it was read. No row when no account has the number.
RecordsetPtr openAccountRow(Session& session, int accountPlanNumber);
AccountRecord accountOf(Recordset& row);
// The account as it is stored; none when no account has the number.
std::optional<AccountRecord> readAccount(Session& session, int accountPlanNumber);

// Whether an account other than `except` has the code.
bool IsAccountAlreadyExsist(Session& session, const QString& code, int except = 0);
// Whether a department account or a line of a transaction template names the chart account.
bool IsAccountInBundle(Session& session, int accountNumber);
// The template's name; "" for none.
QString GetComplexTransName(Session& session, int templateNumber);

// Whether the logged-in user may change the chart and the templates: the right to the income
// and expense articles, the firm's other book of the same kind. Without it message 5061 is shown
// and false answered.
bool mayChangeAccounts(Context& ctx);

// The chart as its list shows it, in code order: a node row for the whole chart, then for each
// class a node row with the class description, for each main code a node row with its
// description, and the accounts of the main code under it.
struct ChartRow {
    enum Kind { Whole, Class, MainCode, Account };
    Kind kind = Account;
    int number = 0;  // the account's, 0 for a node
    QString accountClass;
    QString mainCode;
    QString code;
    QString name;
    int type = 0;
    QString sphere;
    QString description;  // of a class or main code node
};
QList<ChartRow> chartRows(Session& session);

// What the account card stores.
struct AccountEntry {
    int number = 0;  // 0: a new account
    // A stored account's row as the card read it and holds it (openAccountRow); none reads it
    // now.
    Recordset* row = nullptr;
    QString code;
    QString name;
    int type = AccountActive;
    QString sphere;
    QString classDescription;
    QString mainCodeDescription;
};
// Checks the entry (messages 339 to 343, the first that fails is shown; a changed code of a
// stored account may not be another account's either) and the user's right, then stores both
// descriptions and the row in one transaction. Answers the account's number, 0 when refused.
// A stored account changed or removed by another workstation since its row was read is not
// overwritten: the store raises the conflict and writes nothing.
int storeAccount(Context& ctx, const AccountEntry& entry);

// Asks message 337, refuses with 338 an account in use; deletes it. True when deleted.
bool deleteAccount(Context& ctx, int accountNumber);

} // namespace orv
