/*
 * Keeps the stored category paths in step with names and parents, and decides whether a category
 * can be deleted. The path writer reads a subtree once, groups it by parent in memory and walks
 * down from the given category, handing each computed path to the next level. It opens no
 * transaction of its own, so a caller that needs all or nothing must wrap it in one. KatDelete and
 * KatHaveChild test for subcategories and goods with the same two queries.
 */
#include "common/goods/category_tree.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <functional>

namespace orv {

namespace {

struct Category {
    int number = 0;
    QString name;
    QString path;
};

const QString kHasChild = QStringLiteral("select kat_number from kat where top_kat=? order by kat_number limit 1");
// Selects the name and not the number because KatDelete shows it in its refusal.
const QString kHasGoods = QStringLiteral("select tovar_name from tovar where kat_number=? order by tovar_number limit 1");

} // namespace

QString WriteExtKatName(Session& session, int katNumber)
{
    return inProcedure("WriteExtKatName", [&] {
        RecordsetPtr own = lookup::open(session, QStringLiteral("select ext_kat_name from kat where kat_number=?"), {katNumber});
        // The top, 0, needs no row and goes on with an empty parent path; a positive number
        // without a row ends here.
        if (katNumber > 0 && own->eof())
            return QString();
        const QString parentPath = own->eof() ? QString() : NzValue(own->value(0), QString()).toString();

        // The whole subtree in one read; UNION drops a row met twice, so a cycle ends the walk.
        RecordsetPtr rows = lookup::open(
            session,
            QStringLiteral("with recursive sub(kat_number, kat_name, top_kat, ext_kat_name) as ("
                           "select kat_number, kat_name, top_kat, ext_kat_name from kat where top_kat=? "
                           "union select k.kat_number, k.kat_name, k.top_kat, k.ext_kat_name from kat k inner join sub on k.top_kat=sub.kat_number) "
                           "select kat_number, kat_name, top_kat, ext_kat_name from sub order by kat_number"),
            {katNumber});
        // Grouped by parent number, so that the walk finds the children of a category without
        // another query.
        QHash<int, QVector<Category>> children;
        for (; !rows->eof(); rows->moveNext()) {
            const int parent = NzValue(rows->value(2), 0).toInt();
            children[parent].push_back({NzValue(rows->value(0), 0).toInt(), NzValue(rows->value(1), QString()).toString(),
                                        NzValue(rows->value(3), QString()).toString()});
        }
        if (!children.contains(katNumber))
            return QString();

        Connection& c = session.mainConnection();
        // The given category is marked from the start, so a cycle leading back to it cannot
        // rewrite its own path.
        QSet<int> visited{katNumber};
        const std::function<void(int, const QString&)> walk = [&](int parent, const QString& path) {
            for (const Category& child : children.value(parent)) {
                if (visited.contains(child.number))
                    continue;
                visited.insert(child.number);
                // Below \Drinks the child Juice gets \Drinks\Juice; below 0 the parent path is
                // empty, so Drinks itself gets \Drinks.
                const QString childPath = path + QLatin1Char('\\') + child.name;
                // A row whose path is already right is not written, but the walk still goes on
                // below it, since a deeper path may be out of date. A Null path was read as empty
                // and so differs from any computed one.
                if (childPath != child.path)
                    c.execute(QStringLiteral("update kat set ext_kat_name=? where kat_number=?"), {childPath, child.number});
                walk(child.number, childPath);
            }
        };
        walk(katNumber, parentPath);
        return parentPath;
    });
}

int KatDelete(Context& ctx, int katNumber)
{
    return inProcedure("KatDelete", [&] {
        // Opened with a lock type for changes because the same recordset deletes the row once both
        // checks have passed.
        RecordsetPtr kat = lookup::open(ctx, QStringLiteral("select * from kat where kat_number=?"), {katNumber}, LockType::Optimistic);
        if (kat->eof()) {
            ShowMessage(ctx, Msg::GoodsCategoryNotFound, {katNumber});
            return 0;
        }
        const QString name = NzValue(kat->value(QStringLiteral("kat_name")), QString()).toString();
        if (lookup::anyRow(ctx, kHasChild, {katNumber})) {
            ShowMessage(ctx, Msg::CategoryHasSubcategories, {name});
            return 0;
        }
        RecordsetPtr goods = lookup::open(ctx, kHasGoods, {katNumber});
        if (!goods->eof()) {
            ShowMessage(ctx, Msg::CategoryHasGoods, {name, NzValue(goods->value(0), QString())});
            return 0;
        }
        kat->deleteCurrent();
        return katNumber;
    });
}

bool KatHaveChild(Session& session, int katNumber)
{
    return inProcedure("KatHaveChild", [&] {
        // A missing row answers true at once, without the other two reads.
        return !lookup::anyRow(session, QStringLiteral("select kat_number from kat where kat_number=?"), {katNumber}) ||
               lookup::anyRow(session, kHasChild, {katNumber}) || lookup::anyRow(session, kHasGoods, {katNumber});
    });
}

} // namespace orv
