/*
 * Answers the trees' questions with single reads through the lookup helpers. The number lookups
 * give 0 when no row matches, so a caller tests for 0 rather than for an error, while the batch
 * lookup returns an empty optional.
 */
#include "ui/tree_lookups.h"

#include "common/lookup.h"

namespace orv {

int departmentNumberNamed(Session& session, const QString& name)
{
    return lookup::firstValue(session, QStringLiteral("select point_number from point where name_point=? and post=0"), {name}, QStringLiteral("point_number"), 0)
        .toInt();
}

int departmentGroupNumberNamed(Session& session, const QString& name)
{
    return lookup::firstValue(session, QStringLiteral("select cli_group_number from cli_group where cli_group_name=? and post=0"), {name},
                              QStringLiteral("cli_group_number"), 0)
        .toInt();
}

int existingCategory(Session& session, int katNumber)
{
    return lookup::firstValue(session, QStringLiteral("select kat_number from kat where kat_number=?"), {katNumber}, QStringLiteral("kat_number"), 0).toInt();
}

RecordsetPtr categoryTreeRows(Session& session)
{
    // Ordering by top_kat first keeps the children of one parent together; it does not promise
    // that a parent's own row comes before its children.
    return lookup::open(session, QStringLiteral("select kat_number, kat_name, top_kat from kat order by top_kat, kat_name"));
}

std::optional<BatchPlace> batchPlace(Session& session, int reestrNumber)
{
    RecordsetPtr row = lookup::open(session,
                                    QStringLiteral("select tovar.kat_number, reestr.point_number from tovar inner join reestr "
                                                   "on tovar.tovar_number=reestr.tovar_number where reestr_number=?"),
                                    {reestrNumber});
    if (row->recordCount() == 0)
        return std::nullopt;
    // Values are taken by position, so the select list must keep kat_number first and point_number
    // second.
    return BatchPlace{row->value(0).toInt(), row->value(1).toInt()};
}

} // namespace orv
