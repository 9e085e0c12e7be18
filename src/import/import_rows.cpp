/*
 * Prepares imported values for the database: it matches names to numbers, splits barcode lists,
 * finds the columns worth writing and looks up barcodes already stored. The functions share no
 * state and only read from the database.
 */
#include "import/import_rows.h"

#include "db/connection.h"
#include "db/value.h"
#include "schema/main_schema.h"

#include <algorithm>

namespace orv {

namespace {

// Bounds the placeholders in one statement: 450 codes are read as 200, 200 and 50.
constexpr int kCodesPerRead = 200;

} // namespace

// The key form for namesToNumbers; look names up there through this same function. Blanks are not
// trimmed.
QString foldName(const QString& name)
{
    return name.toCaseFolded();
}

// The statement must give the number first and the name second. Of names that fold alike the first
// row wins, so 7 "Alpha" before 9 "ALPHA" gives 7.
QHash<QString, int> namesToNumbers(Connection& db, const QString& sql)
{
    QHash<QString, int> out;
    Cursor q = db.query(sql);
    while (q.next()) {
        const QString key = foldName(q.value(1).toString());
        if (!out.contains(key))
            out.insert(key, q.value(0).toInt());
    }
    return out;
}

// "111, ,222," gives 111 and 222; repeated codes are kept.
QStringList splitBarcodes(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            out << code;
    }
    return out;
}

// Gives the indexes, in ascending order, of columns where some row differs from the default. Each
// row needs a value for every column. A table or column the schema does not know is kept, while
// with no rows every comparable column is left out.
QList<int> columnsBeyondDefaults(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    const TableDef* def = mainTable(table);
    QList<int> kept;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDef* c = def ? def->column(columns[i]) : nullptr;
        // Only an empty default or a number is compared; a column with any other keeps its place.
        bool numeric = false;
        const double initial = c ? c->defaultValue.toDouble(&numeric) : 0;
        const bool comparable = c && (c->defaultValue.isEmpty() || numeric);
        const auto isDefault = [&](const QVariant& v) {
            // A null matches only a column without a default: where the default is 0, leaving the
            // column out would store 0 instead of null.
            if (storesAsNull(v))
                return c->defaultValue.isEmpty();
            bool number = false;
            const double given = v.toDouble(&number);
            // Text never counts as equal, even "0" against a default of 0.
            return numeric && number && v.typeId() != QMetaType::QString && given == initial;
        };
        // Testing comparable first also keeps isDefault from running with a null c.
        if (!comparable || !std::all_of(rows.cbegin(), rows.cend(), [&](const QVariantList& r) { return isDefault(r.at(i)); }))
            kept << i;
    }
    return kept;
}

QSet<QString> existingBarcodes(Connection& db, const QStringList& codes)
{
    QSet<QString> out;
    QStringList unique = codes;
    unique.removeDuplicates();
    // An empty list falls through to the loop below, which then runs no statement.
    if (db.isPostgres() && !unique.isEmpty()) {
        // The server takes the codes as one array: one statement for a whole sheet, which it
        // answers by one pass over the codes' index or table, whatever it believes of their
        // number.
        const QString type = db.columnCastType(QStringLiteral("tovar_code"), QStringLiteral("tovar_bar_code"));
        Cursor q = db.query(QStringLiteral("select tovar_bar_code from tovar_code where tovar_bar_code = any(cast(? as %1[]))")
                                .arg(type.isEmpty() ? QStringLiteral("text") : type),
                            {QVariant(QVariantList(unique.cbegin(), unique.cend()))});
        while (q.next())
            out.insert(q.value(0).toString());
        return out;
    }
    for (int from = 0; from < unique.size(); from += kCodesPerRead) {
        const QStringList part = unique.mid(from, kCodesPerRead);
        QStringList marks;
        QVariantList values;
        for (const QString& c : part) {
            marks << QStringLiteral("?");
            values << c;
        }
        Cursor q = db.query(QStringLiteral("select tovar_bar_code from tovar_code where tovar_bar_code in (%1)").arg(marks.join(QLatin1Char(','))),
                            values);
        while (q.next())
            out.insert(q.value(0).toString());
    }
    return out;
}

} // namespace orv
