/*
 * Reads single texts of a goods category by its number, and finds or creates the category for
 * imported goods.
 */
#include "common/goods/categories.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"

namespace orv {

namespace {

// The column name goes into the SQL text because an identifier cannot be bound, so it must be a
// literal from this code; the category number is bound.
QString katColumn(Session& session, const char* procedure, const char* column, int katNumber)
{
    return inProcedure(procedure, [&] {
        const QString name = QLatin1String(column);
        return lookup::firstValue(session, QStringLiteral("select %1 from kat where kat_number=?").arg(name), {katNumber}, name, QString()).toString();
    });
}

} // namespace

QString GetKatName(Session& s, int n) { return katColumn(s, "GetKatName", "kat_name", n); }
QString GetExtKatName(Session& s, int n) { return katColumn(s, "GetExtKatName", "ext_kat_name", n); }

int GetImportCategoryNumber(Context& ctx)
{
    return inProcedure("GetImportCategoryNumber", [&] {
        const QString name = TranslateWord(ctx, QStringLiteral("TCD Import"));
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select * from kat where kat_name=? order by kat_number"), {name}, LockType::Optimistic);
        if (rs->eof()) {
            rs->addNew();
            rs->setValue(QStringLiteral("kat_name"), name);
            // The path of a top category is a backslash and its name, just as WriteExtKatName
            // would build it, so the new row needs no walk of the tree.
            rs->setValue(QStringLiteral("ext_kat_name"), QLatin1Char('\\') + name);
            rs->setValue(QStringLiteral("top_kat"), 0);
            rs->update();
        }
        return NzValue(rs->value(QStringLiteral("kat_number")), 0).toInt();
    });
}

} // namespace orv
