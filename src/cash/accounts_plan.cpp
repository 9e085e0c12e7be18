/*
 * Looks up, lists, stores and deletes the accounts of the chart. The descriptions of classes and
 * main codes are not in the account's row but in global settings keyed by the first one or two
 * characters of the code, so the list joins them in while it groups the accounts, and a store
 * writes the row and both settings. Storing and deleting ask mayChangeAccounts before they write,
 * and do their writing inside a transaction that counts only once committed.
 */
#include "cash/accounts_plan.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/global_setting.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

QString GetAccountNameByType(Context& ctx, int type)
{
    switch (type) {
    case AccountActive: return TranslateWord(ctx, QStringLiteral("Active"));
    case AccountPassive: return TranslateWord(ctx, QStringLiteral("Passive"));
    case AccountActivePassive: return TranslateWord(ctx, QStringLiteral("Active-Passive"));
    default: return {};
    }
}

// Position 0 and any position out of range, such as -1, fall to Active.
int GetAccountTypeByIndex(int index)
{
    switch (index) {
    case 1: return AccountPassive;
    case 2: return AccountActivePassive;
    default: return AccountActive;
    }
}

// Passive shares the default with unknown codes, so this is not a mirror of GetAccountTypeByIndex,
// whose default is Active.
int GetAccountIndexByType(int type)
{
    switch (type) {
    case AccountActive: return 0;
    case AccountActivePassive: return 2;
    default: return 1;
    }
}

QString accountClassOf(const QString& code)
{
    return code.left(1);
}

// "311" gives "31", "3" gives "3" and an empty code gives an empty text.
QString accountMainCodeOf(const QString& code)
{
    return code.left(2);
}

// Should several rows share the code, the ordering makes the lowest account number the answer. The
// inner 0 stands for no row, the outer one for a Null.
int GetAccountNumberByCode(Session& session, const QString& code)
{
    return inProcedure("GetAccountNumberByCode", [&] {
        return NzValue(lookup::firstValue(session, QStringLiteral("select account_plan_number from account_plan where account_code = ? order by account_plan_number"),
                                          {code}, QStringLiteral("account_plan_number"), 0),
                       0)
            .toInt();
    });
}

// 0 is also the code of an active-passive account, so the answer alone does not tell that the
// account exists.
int GetAccountTypeByNumber(Session& session, const QString& code)
{
    return inProcedure("GetAccountTypeByNumber", [&] {
        return NzValue(lookup::firstValue(session, QStringLiteral("select account_type from account_plan where account_code = ? order by account_plan_number"),
                                          {code}, QStringLiteral("account_type"), 0),
                       0)
            .toInt();
    });
}

QString GetAccountCommentByCode(Context& ctx, const QString& code)
{
    return inProcedure("GetAccountCommentByCode", [&] {
        const QVariant name = lookup::firstValue(ctx, QStringLiteral("select account_name from account_plan where account_code = ? order by account_plan_number"),
                                                 {code}, QStringLiteral("account_name"), QVariant());
        // Separates a missing account from one whose name is Null: the first gets the translated
        // word, the second an empty text.
        if (!lookup::anyRow(ctx, QStringLiteral("select account_plan_number from account_plan where account_code = ?"), {code}))
            return TranslateWord(ctx, QStringLiteral("Account comment"));
        return name.toString();
    });
}

QString GetAccountClassDescription(Session& session, const QString& accountClass)
{
    return inProcedure("GetAccountClassDescription", [&] { return setting::read(session, setting::AccountClassDescription(accountClass)).trimmed(); });
}

QString GetAccountMainCodeDescription(Session& session, const QString& mainCode)
{
    return inProcedure("GetAccountMainCodeDescription", [&] { return setting::read(session, setting::AccountMainCodeDescription(mainCode)).trimmed(); });
}

void SetAccountClassDescription(Context& ctx, const QString& accountClass, const QString& description)
{
    inProcedure("SetAccountClassDescription", [&] { setting::write(ctx, setting::AccountClassDescription(accountClass), description); });
}

void SetAccountMainCodeDescription(Context& ctx, const QString& mainCode, const QString& description)
{
    inProcedure("SetAccountMainCodeDescription", [&] { setting::write(ctx, setting::AccountMainCodeDescription(mainCode), description); });
}

// `except` lets a stored account keep its own code without meeting itself; 0 serves for a new
// account, which has no number yet.
bool IsAccountAlreadyExsist(Session& session, const QString& code, int except)
{
    return inProcedure("IsAccountAlreadyExsist", [&] {
        return lookup::anyRow(session, QStringLiteral("select account_plan_number from account_plan where account_code = ? and account_plan_number <> ?"),
                              {code, except});
    });
}

// Transaction template lines are looked at only when no department account uses the number. Such a
// line can name the account on either of its two sides, hence the number bound twice.
bool IsAccountInBundle(Session& session, int accountNumber)
{
    return inProcedure("IsAccountInBundle", [&] {
        return lookup::anyRow(session, QStringLiteral("select account_number from account where account_plan_number = ?"), {accountNumber})
            || lookup::anyRow(session,
                              QStringLiteral("select complex_trans_list_number from complex_trans_list where account_plan1_number = ? or account_plan2_number = ?"),
                              {accountNumber, accountNumber});
    });
}

QString GetComplexTransName(Session& session, int templateNumber)
{
    return inProcedure("GetComplexTransName", [&] {
        return NzValue(lookup::firstValue(session, QStringLiteral("select complex_trans_name from complex_trans where complex_trans_number = ?"), {templateNumber},
                                          QStringLiteral("complex_trans_name"), QString()),
                       QString())
            .toString();
    });
}

QString chartCodesQuery()
{
    return QStringLiteral("select account_plan_number, account_code from account_plan order by account_code, account_plan_number");
}

// The optimistic lock is what makes a later update() fail when the row has changed since this
// read. storeAccount also opens it with number 0, to have a recordset to add a new row to.
RecordsetPtr openAccountRow(Session& session, int accountPlanNumber)
{
    return lookup::open(session, QStringLiteral("select * from account_plan where account_plan_number = ?"), {accountPlanNumber}, LockType::Optimistic);
}

// A Null type becomes 0, which is active-passive, and not the Active that a fresh AccountRecord
// starts with.
AccountRecord accountOf(Recordset& row)
{
    AccountRecord a;
    a.code = NzValue(row.value(QStringLiteral("account_code")), QString()).toString();
    a.name = NzValue(row.value(QStringLiteral("account_name")), QString()).toString();
    a.sphere = NzValue(row.value(QStringLiteral("account_sphere")), QString()).toString();
    a.type = NzValue(row.value(QStringLiteral("account_type")), 0).toInt();
    return a;
}

std::optional<AccountRecord> readAccount(Session& session, int accountPlanNumber)
{
    return inProcedure("Form_Load", [&]() -> std::optional<AccountRecord> {
        RecordsetPtr row = lookup::open(session, QStringLiteral("select * from account_plan where account_plan_number = ?"), {accountPlanNumber});
        if (row->eof())
            return std::nullopt;
        return accountOf(*row);
    });
}

// Shows the refusal itself, so a caller only has to stop.
bool mayChangeAccounts(Context& ctx)
{
    if (ArticlListIsAccess(ctx, ctx.activeUser()))
        return true;
    ShowMessage(ctx, Msg::NoRightAccounts);
    return false;
}

// Makes the tree in one pass over the accounts sorted by code, adding a node whenever the class or
// main code differs from the previous account's. Codes 301, 311 and 401 give: whole, class 3, main
// code 30, 301, main code 31, 311, class 4, main code 40, 401. An empty chart gives the whole node
// alone.
QList<ChartRow> chartRows(Session& session)
{
    return inProcedure("PopulateFlexGrid", [&] {
        QList<ChartRow> out;
        ChartRow whole;
        whole.kind = ChartRow::Whole;
        out << whole;
        RecordsetPtr rows = lookup::open(
            session, QStringLiteral("select account_plan_number, account_code, account_name, account_type, account_sphere from account_plan order by account_code, account_plan_number"));
        QString lastClass;
        QString lastMain;
        // An account with an empty code has the class "", equal to the initial lastClass; without
        // this flag it would get no nodes when it comes first.
        bool first = true;
        const auto addMainCode = [&](const ChartRow& r) {
            ChartRow main;
            main.kind = ChartRow::MainCode;
            main.accountClass = r.accountClass;
            main.mainCode = r.mainCode;
            main.description = GetAccountMainCodeDescription(session, r.mainCode);
            out << main;
            lastMain = r.mainCode;
        };
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            ChartRow r;
            r.number = rows->value(0).toInt();
            r.code = NzValue(rows->value(1), QString()).toString();
            r.name = NzValue(rows->value(2), QString()).toString();
            r.type = NzValue(rows->value(3), 0).toInt();
            r.sphere = NzValue(rows->value(4), QString()).toString();
            r.accountClass = accountClassOf(r.code);
            r.mainCode = accountMainCodeOf(r.code);
            // Codes are ordered as text, letter case ignored: a node stands above its group.
            if (first || r.accountClass.compare(lastClass, Qt::CaseInsensitive) != 0) {
                ChartRow node;
                node.kind = ChartRow::Class;
                node.accountClass = r.accountClass;
                // Read when the group opens, so once for a run of accounts of the class and not
                // for each of them.
                node.description = GetAccountClassDescription(session, r.accountClass);
                out << node;
                lastClass = r.accountClass;
                first = false;
                // A new class opens its first main code at once, without comparing it with the
                // last one of the class before.
                addMainCode(r);
            } else if (r.mainCode.compare(lastMain, Qt::CaseInsensitive) != 0) {
                addMainCode(r);
            }
            out << r;
        }
        return out;
    });
}

// The checks run from the cheapest to those that read the database, and stop at the first refusal.
// All of them come before the transaction, so a refusal has written nothing.
int storeAccount(Context& ctx, const AccountEntry& e)
{
    return inProcedure("btnApply_Click", [&] {
        // Answers 0, which is no account's number, so the caller can tell a refusal from a store.
        const auto refuse = [&](MessageId message) {
            ShowMessage(ctx, message);
            return 0;
        };
        if (e.code.isEmpty())
            return refuse(Msg::AccountCodeEmpty);
        if (e.name.trimmed().isEmpty())
            return refuse(Msg::AccountNameEmpty);
        if (e.classDescription.trimmed().isEmpty())
            return refuse(Msg::AccountClassDescriptionEmpty);
        if (e.mainCodeDescription.trimmed().isEmpty())
            return refuse(Msg::AccountMainCodeDescriptionEmpty);
        // A code names one account: a stored account may not take another's code either.
        if (IsAccountAlreadyExsist(ctx, e.code, e.number))
            return refuse(Msg::AccountCodeUsed);
        if (!mayChangeAccounts(ctx))
            return 0;
        Connection& db = ctx.mainConnection();
        Transaction t(db);
        // A stored account goes back through its row as it was read, so that what another
        // workstation wrote since is not overwritten; a new one is added.
        const bool stored = e.number > 0;
        RecordsetPtr read;
        Recordset* row = e.row;
        if (!row) {
            // For a new account no row is looked for; the recordset only supplies the columns for
            // addNew().
            read = openAccountRow(ctx, stored ? e.number : 0);
            row = read.get();
        }
        // An empty recordset means trouble only for a stored account, whose row has been removed
        // meanwhile; for a new one it is the normal state.
        if (stored && row->eof())
            throw errors::itemNotFound(QStringLiteral("account_plan %1").arg(e.number));
        if (!stored)
            row->addNew();
        row->setValue(QStringLiteral("account_code"), e.code);
        row->setValue(QStringLiteral("account_name"), e.name);
        // The trip through the list position leaves only the three known codes: 0 goes to position
        // 2 and back to 0, while an unknown 5 goes to position 1 and is stored as -1.
        row->setValue(QStringLiteral("account_type"), GetAccountTypeByIndex(GetAccountIndexByType(e.type)));
        row->setValue(QStringLiteral("account_sphere"), e.sphere);
        row->update();
        // A new account's number is read only after update(), once the row has been added.
        const int number = stored ? e.number : row->value(QStringLiteral("account_plan_number")).toInt();
        // After the row: a row found changed is then known before anything else is written.
        SetAccountClassDescription(ctx, accountClassOf(e.code), e.classDescription);
        // The descriptions are shared: storing account 311 also changes what the list shows for
        // class 3 and main code 31, above all their other accounts.
        SetAccountMainCodeDescription(ctx, accountMainCodeOf(e.code), e.mainCodeDescription);
        t.commit();
        return number;
    });
}

bool deleteAccount(Context& ctx, int accountNumber)
{
    return inProcedure("btnDelete_Click", [&] {
        if (accountNumber <= 0)
            return false;
        // The right first: a user who may not delete is asked nothing.
        if (!mayChangeAccounts(ctx))
            return false;
        // Asked before the transaction opens, so none stays open while the user thinks.
        if (ShowMessage(ctx, Msg::DeleteAccountQuestion, {}, vbOKCancel) == vbCancel)
            return false;
        Connection& db = ctx.mainConnection();
        Transaction t(db);
        // Checked inside the transaction that deletes, so a use added meanwhile is seen.
        if (IsAccountInBundle(ctx, accountNumber)) {
            ShowMessage(ctx, Msg::AccountInUse);
            // Leaves without a commit; nothing has been written by then.
            return false;
        }
        db.execute(QStringLiteral("delete from account_plan where account_plan_number = ?"), {accountNumber});
        t.commit();
        return true;
    });
}

} // namespace orv
