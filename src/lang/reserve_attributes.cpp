/*
 * Reads the on flags and names of the reserve attributes out of the parameter table in one query,
 * and separately takes an attribute number from the name of a grid field.
 */
#include "lang/reserve_attributes.h"

#include "workstation/context.h"
#include "workstation/setting_key.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"

namespace orv {

ReserveAttributes readReserveAttributes(Context& ctx)
{
    ReserveAttributes out;
    QStringList marks;
    QVariantList names;
    for (int n = 1; n <= 8; ++n) {
        names << setting::ReserveOn(n).name << setting::ReserveName(n).name;
        marks << QStringLiteral("?") << QStringLiteral("?");
    }
    // Marks and names grow together in the loop above, so the sixteen placeholders match the
    // sixteen bound names.
    const RecordsetPtr rs = OpenRecordset(ctx.mainConnection(), QStringLiteral("select * from orv_par where param_name in (") + marks.join(QLatin1Char(',')) +
                                              QStringLiteral(") order by param_name"), names);
    if (!rs->isOpen())
        return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // Both sides are lowered before comparing, so the letter case of a stored parameter name
        // does not matter.
        const QString name = NzValue(rs->value(QStringLiteral("param_name")), QString()).toString().toLower();
        for (int n = 1; n <= 8; ++n) {
            if (name == setting::ReserveOn(n).name.toLower())
                out[n - 1].on = NzValue(rs->value(QStringLiteral("bool_value")), 0).toInt() != 0;
            else if (name == setting::ReserveName(n).name.toLower())
                out[n - 1].name = NzValue(rs->value(QStringLiteral("text_value")), QString()).toString();
        }
    }
    return out;
}

int reserveAttributeOfField(const QString& dataField)
{
    const QString field = dataField.toLower();
    int at = -1;
    if (field.startsWith(QLatin1String("rez_list")))
        at = 8;
    else if (field.startsWith(QLatin1String("rezerv")))
        at = 6;
    if (at < 0)
        return 0;
    // A field that ends at its prefix gives a null QChar and raises like "rezervx". One character
    // is read: "rez_list3" gives 3, "rezerv12" gives 1.
    const QChar c = at < field.size() ? field.at(at) : QChar();
    if (!c.isDigit() || c.digitValue() < 0)
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    return c.digitValue();
}

} // namespace orv
