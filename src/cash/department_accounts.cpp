/*
 * Reads, totals, stores and deletes the balances that departments hold on chart accounts. The
 * balance list is one query sorted by account code, with the subtotals worked out while its rows
 * are walked. Rests travel as text between the card and the table, and two functions convert them
 * in a pair so that a number survives being shown and read back. Storing and deleting pass the
 * same rights check first, then turn the account code into its chart number.
 */
#include "cash/department_accounts.h"

#include "cash/accounts_plan.h"
#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/rights.h"
#include "workstation/context.h"

#include <QMap>
#include <cmath>

namespace orv {

namespace {

// The departments whose rows count: those the user has a rights row for, in the scope.
QString scopeCondition(const AccountScope& scope)
{
    // The user's mark comes first and the scope's number second; accountSums fills its values in
    // that order. The firm scope has no second mark.
    const QString permitted = QStringLiteral("account.point_number in (select user_rights.point_number from user_rights where user_rights.user_number = ?)");
    switch (scope.kind) {
    case AccountScope::Group: return permitted + QStringLiteral(" and point.cli_group_number = ?");
    case AccountScope::Department: return permitted + QStringLiteral(" and point.point_number = ?");
    case AccountScope::Firm: break;
    }
    return permitted;
}

} // namespace

// Walks the sorted rows and writes a total whenever the group changes. If one class holds main
// codes A and B, with rows A 10, A 5 and B 7, the result is 10, 5, A total 15, 7, B total 7, class
// total 22 and firm total 22.
QList<AccountSumRow> accountSums(Context& ctx, int user, const AccountScope& scope)
{
    return inProcedure("PopulateFlex", [&] {
        QVariantList params{user};
        if (scope.kind != AccountScope::Firm)
            params << scope.number;
        RecordsetPtr rows = lookup::open(ctx,
                                         QStringLiteral("select account_plan.account_code, sum(account.rest) as sum_rest from account"
                                                        " inner join account_plan on account.account_plan_number = account_plan.account_plan_number"
                                                        " inner join point on account.point_number = point.point_number where ")
                                             + scopeCondition(scope) + QStringLiteral(" group by account_plan.account_code order by account_plan.account_code"),
                                         params);
        QList<AccountSumRow> out;
        double firm = 0;
        double ofClass = 0;
        double ofMain = 0;
        QString lastClass;
        QString lastMain;
        bool first = true;
        // The totals are labelled from lastClass and lastMain, the group just ended, so both
        // closing steps must run before those are moved on to the current row.
        const auto closeMain = [&] {
            out << AccountSumRow{AccountSumRow::MainCodeTotal, lastClass, lastMain, QString(), ofMain};
            ofMain = 0;
        };
        const auto closeClass = [&] {
            out << AccountSumRow{AccountSumRow::ClassTotal, lastClass, QString(), QString(), ofClass};
            ofClass = 0;
        };
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            AccountSumRow r;
            r.code = NzValue(rows->value(0), QString()).toString();
            r.accountClass = accountClassOf(r.code);
            r.mainCode = accountMainCodeOf(r.code);
            r.sum = NzValue(rows->value(1), 0).toDouble();
            // The main code is closed before its class, so the smaller total stands above the
            // larger. Case is ignored, so codes that differ only in case stay in one group. The
            // first row has no group to close.
            if (!first && r.mainCode.compare(lastMain, Qt::CaseInsensitive) != 0)
                closeMain();
            if (!first && r.accountClass.compare(lastClass, Qt::CaseInsensitive) != 0)
                closeClass();
            first = false;
            lastClass = r.accountClass;
            lastMain = r.mainCode;
            ofMain += r.sum;
            ofClass += r.sum;
            firm += r.sum;
            out << r;
        }
        // The last groups have no following row to close them. With no rows at all both are
        // skipped, and the result is just the firm total of 0.
        if (!first) {
            closeMain();
            closeClass();
        }
        out << AccountSumRow{AccountSumRow::FirmTotal, QString(), QString(), QString(), firm};
        return out;
    });
}

std::optional<double> restOfText(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // The options are set on a copy. Refusing group separators matters where the point is one:
    // with a decimal comma, "1.234" fails here instead of becoming 1234, and the second attempt
    // reads it as 1.234. "12,5" is read as 12.5 at once.
    QLocale user = locale;
    user.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double v = user.toDouble(t, &ok);
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        v = c.toDouble(t, &ok);
    }
    // Texts for infinity or not-a-number can parse without an error, so they are turned away here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString textOfRest(double rest, const QLocale& locale)
{
    QLocale plain = locale;
    // Grouping is left out because restOfText refuses it.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen digits give a tidy text but may lose the last bits, so the text is read back and
    // compared. For 0.1 + 0.2 it gives 0.3, a different number, and the 17-digit text
    // 0.30000000000000004 is used instead.
    const QString shorter = plain.toString(rest, 'g', 15);
    const auto back = restOfText(shorter, locale);
    return back && *back == rest ? shorter : plain.toString(rest, 'g', 17);
}

int departmentAccountRow(Context& ctx, int point, int accountPlanNumber)
{
    return inProcedure("InitDataSource", [&] {
        // Should several rows exist for the pair, the sort makes the answer the one with the
        // lowest number.
        return NzValue(lookup::firstValue(ctx, QStringLiteral("select account_number from account where point_number = ? and account_plan_number = ? order by account_number"),
                                          {point, accountPlanNumber}, QStringLiteral("account_number"), 0),
                       0)
            .toInt();
    });
}

double departmentAccountRest(Context& ctx, int row)
{
    return inProcedure("Form_Load", [&] {
        return NzValue(lookup::firstValue(ctx, QStringLiteral("select rest from account where account_number = ?"), {row}, QStringLiteral("rest"), 0), 0)
            .toDouble();
    });
}

bool mayChangeDepartmentAccounts(Context& ctx, int point)
{
    // Having no department is tested first, as it has a message of its own and no name to put in
    // the other. Either refusal has been shown by the time false is returned, so callers just
    // stop.
    if (point <= 0) {
        ShowMessage(ctx, Msg::NoDepartmentChosen);
        return false;
    }
    if (PointIsAccess(ctx, point, ctx.activeUser()))
        return true;
    ShowMessage(ctx, Msg::NoRightDepartmentAccounts, {GetNameOfPoint(ctx, point)});
    return false;
}

int storeDepartmentAccount(Context& ctx, const DepartmentAccountEntry& e)
{
    return inProcedure("btnApply_Click", [&] {
        if (!mayChangeDepartmentAccounts(ctx, e.point))
            return 0;
        const int plan = GetAccountNumberByCode(ctx, e.code);
        if (plan <= 0) {
            ShowMessage(ctx, Msg::AccountCodeUnknown, {e.code});
            return 0;
        }
        const auto rest = restOfText(e.rest, ctx.systemLocale());
        if (!rest) {
            ShowMessage(ctx, Msg::AccountRestNotNumber, {e.rest});
            return 0;
        }
        Connection& db = ctx.mainConnection();
        Transaction t(db);
        // The edited row is left out of the search, or saving it unchanged would find itself. When
        // row 12 is edited, only a different row with the same department and account refuses it;
        // for a new entry the row is 0. Leaving here skips the commit, and nothing has been
        // written yet.
        if (lookup::anyRow(ctx, QStringLiteral("select account_number from account where point_number = ? and account_plan_number = ? and account_number <> ?"),
                           {e.point, plan, e.row})) {
            ShowMessage(ctx, Msg::DepartmentAccountExists, {GetNameOfPoint(ctx, e.point), e.code});
            return 0;
        }
        int row = e.row;
        if (row > 0) {
            // Any count but one means the edited row is gone, and the error leaves the commit
            // unreached.
            if (db.execute(QStringLiteral("update account set account_plan_number = ?, point_number = ?, rest = ? where account_number = ?"), {plan, e.point, *rest, row}) != 1)
                throw errors::itemNotFound(QStringLiteral("account %1").arg(row));
        } else {
            RecordsetPtr added = lookup::open(ctx, QStringLiteral("select * from account where account_number = ?"), {0}, LockType::Optimistic);
            added->addNew();
            added->setValue(QStringLiteral("account_plan_number"), plan);
            added->setValue(QStringLiteral("point_number"), e.point);
            added->setValue(QStringLiteral("rest"), *rest);
            added->update();
            // The row's number is read from the added record itself, since the caller needs it to
            // edit the same row again.
            row = added->value(QStringLiteral("account_number")).toInt();
        }
        t.commit();
        return row;
    });
}

bool deleteDepartmentAccount(Context& ctx, int point, const QString& code)
{
    return inProcedure("btnDelete_Click", [&] {
        if (!mayChangeDepartmentAccounts(ctx, point))
            return false;
        const int plan = GetAccountNumberByCode(ctx, code);
        // An unknown code ends quietly here, whereas storing shows a message for it.
        if (plan <= 0)
            return false;
        if (ShowMessage(ctx, Msg::DeleteDepartmentAccountQuestion, {GetNameOfPoint(ctx, point)}, vbOKCancel) == vbCancel)
            return false;
        // Deletes by department and account, not by row number, so duplicates of the pair go
        // together.
        ctx.mainConnection().execute(QStringLiteral("delete from account where account_plan_number = ? and point_number = ?"), {plan, point});
        return true;
    });
}

} // namespace orv
