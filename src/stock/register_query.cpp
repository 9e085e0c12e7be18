#include "stock/register_query.h"

#include "common/goods/categories.h"
#include "common/text/like_pattern.h"
#include "workstation/context.h"

#include <QStringList>

namespace orv {

namespace {

// The batch, where it is and what it is, with the goods item's look for the grid. Goods without
// a category or a unit are stock all the same: their batches are listed, as the catalogue lists
// the goods.
const QString kColumns = QStringLiteral(
    "select reestr.reestr_number, point.name_point as my_point, kat.kat_name, (kat.ext_kat_name || ' ') as e_kat_name, "
    "tovar.tovar_name, tovar.articul, izmer.izmer_name, point_1.name_point as client_name, reestr.kol, reestr.cena_rozn, "
    "reestr.cena_dol, reestr.rezerv1, reestr.rezerv2, reestr.rezerv3, reestr.rezerv4, reestr.rezerv5, reestr.rezerv6, "
    "reestr.rezerv7, reestr.rezerv8, reestr.point_number, reestr.comment, kat.kat_number, tovar.tovar_number, tovar.tara, "
    "reestr.kol_min, tovar.tovar_type, tovar.tovar_font_name, tovar.tovar_font_bold, tovar.tovar_font_italic, "
    "tovar.tovar_font_size, tovar.tovar_forecolor, tovar.tovar_backcolor, cli_group.cli_group_name, "
    "cli_group.cli_group_number, reestr.kol_rezerv, tovar.produced_by");
// The goods item's price levels, which the picker shows beside the batch's prices.
const QString kPriceLevels = QStringLiteral(
    ", tovar.cena_rozn_sprav, tovar.cena_rozn_sprav_dol, tovar.cena_rozn2, tovar.cena_rozn2_dol, tovar.cena_rozn3, "
    "tovar.cena_rozn3_dol, tovar.cena_rozn4, tovar.cena_rozn4_dol, tovar.cena_rozn5, tovar.cena_rozn5_dol");
const QString kFrom = QStringLiteral(
    " from reestr inner join point on point.point_number=reestr.point_number "
    "left join point point_1 on point_1.point_number=reestr.post_number "
    "inner join tovar on tovar.tovar_number=reestr.tovar_number "
    "left join kat on kat.kat_number=tovar.kat_number "
    "left join izmer on izmer.izmer_number=tovar.izmer_number "
    "left join cli_group on cli_group.cli_group_number=point.cli_group_number");

} // namespace

QString RegisterQuery::countSql() const
{
    return QStringLiteral("select count(reestr_number) as ree_count from (") + sql + QStringLiteral(") dd");
}

namespace {

// The conditions every list of batches has: the user's rights, zero balances, the department
// group and the department.
RegisterQuery scoped(const RegisterScope& scope, const QString& columns)
{
    RegisterQuery q;
    // A batch counts once, whatever rights rows its department has for the user.
    QStringList where{QStringLiteral("exists (select 1 from user_rights where user_rights.point_number=reestr.point_number and "
                                     "user_rights.user_number=?)")};
    q.params << scope.user;
    if (!scope.withZero)
        where << QStringLiteral("reestr.kol<>0");
    if (scope.group != 0) {
        where << QStringLiteral("cli_group.cli_group_number=?");
        q.params << scope.group;
    }
    if (scope.point != 0) {
        where << QStringLiteral("reestr.point_number=?");
        q.params << scope.point;
    }
    q.sql = columns + kFrom + QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    return q;
}

void narrow(RegisterQuery& q, const QString& condition, const QVariantList& params)
{
    q.sql += QStringLiteral(" and ") + condition;
    q.params += params;
}

} // namespace

RegisterQuery buildRegisterQuery(const RegisterScope& scope)
{
    RegisterQuery q = scoped(scope, kColumns);
    if (scope.category != 0)
        narrow(q, QStringLiteral("tovar.kat_number=?"), {scope.category});
    return q;
}

RegisterQuery buildPickerQuery(Context& ctx, const RegisterScope& scope, const QString& nameFilter)
{
    RegisterQuery q = scoped(scope, kColumns + kPriceLevels);
    if (nameFilter.isEmpty()) {
        if (scope.category != 0)
            narrow(q, QStringLiteral("tovar.kat_number=?"), {scope.category});
        return q;
    }
    // The category's own path, or a path below it: a sibling whose name merely begins with the
    // same letters ("\Tea" and "\Tea bags") is not below it.
    const QString path = scope.category > 0 ? GetExtKatName(ctx, scope.category) : QString();
    if (!path.isEmpty())
        narrow(q, QStringLiteral("(kat.ext_kat_name=? or kat.ext_kat_name like ? escape '\\')"),
               {path, likeEscaped(path + QLatin1Char('\\')) + QLatin1Char('%')});
    const QString pattern = QLatin1Char('%') + likeEscaped(nameFilter) + QLatin1Char('%');
    narrow(q, QStringLiteral("(tovar.tovar_name like ? escape '\\' or tovar.articul like ? escape '\\')"), {pattern, pattern});
    return q;
}

} // namespace orv
