/*
 * Answers questions about one goods card, from number to column value and from name or article to
 * number. The public functions are thin: each passes its own name for error reports, a column and,
 * for card values, a default to one of two helpers.
 */
#include "common/goods/goods_lookups.h"

#include "common/lookup.h"
#include "db/error.h"

namespace orv {

namespace {

// One column of the goods card; `missing` for no card and for Null.
QVariant cardColumn(Session& session, const char* procedure, const char* column, int tovarNumber, const QVariant& missing)
{
    return inProcedure(procedure, [&] {
        const QString name = QLatin1String(column);
        // The column name is needed twice, in the SQL text and to pick the value from the row. It
        // cannot be bound, so it must come from the literals below; the goods number is bound.
        return lookup::firstValue(session, QStringLiteral("select %1 from tovar where tovar_number=?").arg(name), {tovarNumber}, name, missing);
    });
}

// The lowest goods number whose column equals the value.
int goodsWith(Session& session, const char* procedure, const char* column, const QString& value)
{
    return inProcedure(procedure, [&] {
        // The ordering makes the first row the lowest number: cards 12 and 40 with the same name
        // give 12.
        return lookup::firstValue(session, QStringLiteral("select tovar_number from tovar where %1=? order by tovar_number").arg(QLatin1String(column)),
                                  {value}, QStringLiteral("tovar_number"), 0)
            .toInt();
    });
}

} // namespace

// Units per pack default to 1, while volume and weight default to 0, so a missing pack size counts
// as a pack of one.
double GetKolInPak(Session& s, int n) { return cardColumn(s, "GetKolInPak", "kol_in_pak", n, 1.0).toDouble(); }
double GetTovarVolume(Session& s, int n) { return cardColumn(s, "GetTovarVolume", "objem", n, 0.0).toDouble(); }
double GetTovarweight(Session& s, int n) { return cardColumn(s, "GetTovarweight", "ves", n, 0.0).toDouble(); }
QString GetTovarName(Session& s, int n) { return cardColumn(s, "GetTovarName", "tovar_name", n, QString()).toString(); }
QString GetTovarArticul(Session& s, int n) { return cardColumn(s, "GetTovarArticul", "articul", n, QString()).toString(); }
bool GetTovarTara(Session& s, int n) { return cardColumn(s, "GetTovarTara", "tara", n, false).toBool(); }

int GetTovarNumber(Session& s, const QString& tovarName) { return goodsWith(s, "GetTovarNumber", "tovar_name", tovarName); }
int GetTovarNumberByArticul(Session& s, const QString& articul) { return goodsWith(s, "GetTovarNumberByArticul", "articul", articul); }

} // namespace orv
