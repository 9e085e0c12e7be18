/*
 * Keeps transaction templates, each a heading row with any number of line rows under the same
 * template number. Headings are written here directly, while the lines are read through query
 * texts given to the caller and are only deleted here. Storing a heading and deleting a template
 * both check the right to change accounts before they touch the tables. Deletes that span several
 * statements share one transaction.
 */
#include "cash/complex_trans.h"

#include "cash/accounts_plan.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

int storeComplexTransHeading(Context& ctx, int number, const QString& name, const QString& comment)
{
    return inProcedure("RefreshComplexTransData", [&] {
        // Only a new template is refused for a blank name; an existing one is updated with
        // whatever name it is given.
        if (number <= 0 && name.trimmed().isEmpty()) {
            ShowMessage(ctx, Msg::ComplexTransNameEmpty);
            return 0;
        }
        if (!mayChangeAccounts(ctx))
            return 0;
        const QString author = GetUserName(ctx, ctx.activeUser());
        Connection& db = ctx.mainConnection();
        if (number > 0) {
            // Exactly one row must be changed. If the template has been deleted in the meantime
            // the count is 0, and the error keeps the caller from taking the heading as stored.
            if (db.execute(QStringLiteral("update complex_trans set complex_trans_name = ?, complex_trans_comment = ?, complex_trans_author = ? where complex_trans_number = ?"),
                           {name, comment, author, number})
                != 1)
                throw errors::itemNotFound(QStringLiteral("complex_trans %1").arg(number));
            return number;
        }
        // Number 0 is not a template to edit: the recordset is opened just to have the table's
        // columns for addNew.
        RecordsetPtr heading = lookup::open(ctx, QStringLiteral("select * from complex_trans where complex_trans_number = ?"), {0}, LockType::Optimistic);
        heading->addNew();
        heading->setValue(QStringLiteral("complex_trans_name"), name);
        heading->setValue(QStringLiteral("complex_trans_comment"), comment);
        heading->setValue(QStringLiteral("complex_trans_author"), author);
        heading->update();
        // The number is not set above, so it is read back from the row after update. If it is not
        // positive, a message shows it and the caller gets it unchanged, so callers should test
        // for a number above 0.
        const int stored = heading->value(QStringLiteral("complex_trans_number")).toInt();
        if (stored <= 0)
            ShowMessage(ctx, Msg::ComplexTransNotRead, {stored});
        return stored;
    });
}

QString complexTransListQuery()
{
    return QStringLiteral("select * from complex_trans order by complex_trans_number");
}

QString complexTransLinesQuery()
{
    return QStringLiteral("select * from complex_trans_list where complex_trans_number = ? order by complex_trans_list_number");
}

std::optional<ComplexTransHeading> readComplexTransHeading(Session& session, int number)
{
    return inProcedure("Form_Load", [&]() -> std::optional<ComplexTransHeading> {
        RecordsetPtr heading = lookup::open(session, QStringLiteral("select * from complex_trans where complex_trans_number = ?"), {number});
        if (heading->eof())
            return std::nullopt;
        // A Null name or comment is read as an empty text.
        return ComplexTransHeading{NzValue(heading->value(QStringLiteral("complex_trans_name")), QString()).toString(),
                                   NzValue(heading->value(QStringLiteral("complex_trans_comment")), QString()).toString()};
    });
}

void deleteComplexTransLines(Context& ctx, int number, const QList<int>& lines)
{
    inProcedure("listCopmplexTrans_KeyUp", [&] {
        Connection& db = ctx.mainConnection();
        Transaction t(db);
        // Both numbers must match, so a line of another template, or one already gone, deletes
        // nothing and raises no error. The commit comes after the last line, and an empty list
        // commits no change.
        for (const int line : lines)
            db.execute(QStringLiteral("delete from complex_trans_list where complex_trans_list_number = ? and complex_trans_number = ?"), {line, number});
        t.commit();
    });
}

bool deleteComplexTrans(Context& ctx, int number)
{
    return inProcedure("btnDelete_Click", [&] {
        if (number <= 0)
            return false;
        // The right first: a user who may not delete is asked nothing.
        if (!mayChangeAccounts(ctx))
            return false;
        // The question comes before the transaction is opened, so no transaction waits while the
        // user decides.
        if (ShowMessage(ctx, Msg::DeleteComplexTransQuestion, {GetComplexTransName(ctx, number)}, vbOKCancel) == vbCancel)
            return false;
        Connection& db = ctx.mainConnection();
        Transaction t(db);
        // The lines go before the heading they belong to, so no moment leaves lines without a
        // heading.
        db.execute(QStringLiteral("delete from complex_trans_list where complex_trans_number = ?"), {number});
        db.execute(QStringLiteral("delete from complex_trans where complex_trans_number = ?"), {number});
        t.commit();
        return true;
    });
}

} // namespace orv
