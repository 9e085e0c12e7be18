/*
 * Checks who may edit the goods category tree and carries out the changes to it and to the goods'
 * categories. The writing functions do not call mayChangeCategories themselves, so that question
 * belongs to their caller. A category change writes the kat row, lets WriteExtKatName rebuild the
 * paths below the parent and then commits, all in one transaction. A refused change returns before
 * its first write.
 */
#include "common/goods/category_editing.h"

#include "common/goods/category_tree.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/users.h"
#include "workstation/context.h"

#include <QSet>
#include <optional>

namespace orv {

namespace {

// The parent of a category; none when the category is missing.
std::optional<int> parentOf(Session& session, int katNumber)
{
    RecordsetPtr row = lookup::open(session, QStringLiteral("select top_kat from kat where kat_number = ?"), {katNumber});
    if (row->eof())
        return std::nullopt;
    return NzValue(row->value(0), 0).toInt();
}

} // namespace

bool catalogueFromFranchise(Context& ctx)
{
    return setting::read(ctx, setting::UseFranchiseService);
}

bool mayChangeCategories(Context& ctx)
{
    if (!TovarListIsAccess(ctx, ctx.activeUser())) {
        ShowMessage(ctx, Msg::NoRightToEditGoods);
        return false;
    }
    return !catalogueFromFranchise(ctx);
}

int createCategory(Session& session, const QString& name, int parent)
{
    return inProcedure("AddNewKat", [&] {
        Transaction t(session.mainConnection());
        // The recordset serves only to add a row; the condition keeps categories with positive
        // numbers from being read.
        RecordsetPtr rows = lookup::open(session, QStringLiteral("select kat_number, kat_name, top_kat from kat where kat_number < 0"), {},
                                         LockType::Optimistic);
        rows->addNew();
        rows->setValue(QStringLiteral("kat_name"), name);
        rows->setValue(QStringLiteral("top_kat"), parent);
        rows->update();
        const int number = rows->value(QStringLiteral("kat_number")).toInt();
        // The new row has no path yet; the walk from the parent sees the difference and fills it
        // in.
        WriteExtKatName(session, parent);
        t.commit();
        return number;
    });
}

bool renameCategory(Session& session, int katNumber, const QString& name)
{
    return inProcedure("kat_tree_AfterLabelEdit", [&] {
        if (name.isEmpty())
            return false;
        Transaction t(session.mainConnection());
        const std::optional<int> parent = parentOf(session, katNumber);
        if (!parent)
            return false;
        session.mainConnection().execute(QStringLiteral("update kat set kat_name = ? where kat_number = ?"), {name, katNumber});
        // Started at the parent because WriteExtKatName rewrites only what lies below the given
        // number: started at the category itself, it would leave that category's own path with the
        // old name.
        WriteExtKatName(session, *parent);
        t.commit();
        return true;
    });
}

bool CheckCatRecursive(Session& session, int c, int t)
{
    return inProcedure("CheckCatRecursive", [&] {
        QSet<int> seen;
        // With 3 under 2 and 2 under 1, c = 1 and t = 3 read parent 2, then parent 1, and give
        // true. For t = 0 nothing is read and the answer is false.
        for (int at = t; at != 0 && !seen.contains(at);) {
            seen.insert(at);
            const std::optional<int> parent = parentOf(session, at);
            if (!parent)
                return false;
            if (*parent == c)
                return true;
            at = *parent;
        }
        return false;
    });
}

bool moveCategory(Session& session, int c, int p)
{
    return inProcedure("kat_tree_DragDrop", [&] {
        if (c == p)
            return false;
        Transaction t(session.mainConnection());
        // These checks must come before the update, since a cycle cut off from the top has no
        // valid paths. As p, 0 is accepted without a row because it stands for the top.
        if (!parentOf(session, c) || (p != 0 && !parentOf(session, p)) || CheckCatRecursive(session, c, p))
            return false;
        session.mainConnection().execute(QStringLiteral("update kat set top_kat = ? where kat_number = ?"), {p, c});
        // Only the new parent needs the walk: the paths of the categories left under the old one
        // do not contain c's name.
        WriteExtKatName(session, p);
        t.commit();
        return true;
    });
}

int moveGoods(Context& ctx, const QList<int>& goods, int katNumber)
{
    return inProcedure("kat_tree_DragDrop", [&] {
        // An empty list would produce "in ()", which is not valid SQL.
        if (goods.isEmpty())
            return 0;
        Connection& c = ctx.mainConnection();
        Transaction t(c);
        QStringList marks;
        // The values must follow the order of the marks: category, time, then goods. Goods 5 and 9
        // give "in (?,?)" and four values.
        QVariantList params{katNumber, GetNowFromDataBase(ctx)};
        for (const int tovar : goods) {
            marks << QStringLiteral("?");
            params << tovar;
        }
        const int moved = c.execute(QStringLiteral("update tovar set kat_number = ?, last_edit_date = ? where tovar_number in (%1)").arg(marks.join(QLatin1Char(','))),
                                    params);
        t.commit();
        return moved;
    });
}

} // namespace orv
