/*
 * Works out once what the writes of a recordset need and keeps it for the next recordset of the
 * same statement. A RecordsetShape holds the field names, an index over them and a short list of
 * write targets; a KnownTarget is one resolved target with its names already quoted. A caller
 * checks the shape with fits, asks target for a match, and on nullptr learns one and hands it to
 * keep.
 */
#include "db/recordset_shape.h"

#include <algorithm>

namespace orv {

namespace {

// Targets kept for one statement text (update tables named for its recordsets).
constexpr size_t kKeptTargets = 8;

// Position counts: the same origins in another order are not the same, since a target's data is
// held per field number.
bool sameOrigins(const QVector<ColumnOrigin>& a, const QVector<ColumnOrigin>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].table != b[i].table || a[i].column != b[i].column)
            return false;
    return true;
}

} // namespace

QString quoteIdentifier(const QString& name)
{
    // Names as the code writes them (lower-case letters, digits and underscores) are only put
    // in quotes: a gathered write quotes every column of its statement.
    const bool plain = !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
    });
    if (plain) {
        QString quoted;
        quoted.reserve(name.size() + 2);
        quoted += QLatin1Char('"');
        quoted += name;
        quoted += QLatin1Char('"');
        return quoted;
    }
    // Any other name is lowered, then loses one pair of square brackets and one pair of double
    // quotes, in that order: [Order Date] becomes "order date".
    QString n = name.toLower();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    if (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))
        n = n.mid(1, n.size() - 2);
    return QLatin1Char('"') + n + QLatin1Char('"');
}

std::shared_ptr<const KnownTarget> KnownTarget::learn(const QStringList& names, const QVector<ColumnOrigin>& origins,
                                                      const QString& givenTable, const QStringList& givenKey,
                                                      const std::function<QStringList(const QString& table)>& primaryKey)
{
    auto known = std::make_shared<KnownTarget>();
    known->origins = origins;
    known->givenTable = givenTable;
    known->givenKey = givenKey;
    known->target = resolveWriteTarget(names, origins, givenTable, givenKey, primaryKey);
    const WriteTarget& t = known->target;
    const int n = int(names.size());
    known->quotedTable = quoteIdentifier(t.table);
    known->quotedColumns.resize(n);
    known->keyColumn.resize(n);
    for (int i = 0; i < n; ++i) {
        // An empty column means the field is never written; its quoted name stays empty and its
        // key flag false. After a refusal that holds for every field.
        if (t.columns[i].isEmpty())
            continue;
        known->quotedColumns[i] = quoteIdentifier(t.columns[i]);
        known->keyColumn[i] = t.key.contains(t.columns[i]);
    }
    for (const QString& k : t.key)
        known->quotedKey << quoteIdentifier(k);
    // This map serves reading back, so it also takes fields that are not written. If fields 0 and
    // 2 both read column name, it holds name -> {0, 2} while neither has a quoted column.
    if (!t.table.isEmpty())
        for (int i = 0; i < n && i < origins.size(); ++i)
            if (origins[i].table == t.table)
                known->fieldsOfColumn[origins[i].column].push_back(i);
    return known;
}

bool KnownTarget::fits(const QVector<ColumnOrigin>& fieldOrigins, const QString& table, const QStringList& key) const
{
    // Table and key are compared as given, with letter case, so Orders and orders are learnt as
    // two targets even though both resolve to the same table.
    return givenTable == table && givenKey == key && sameOrigins(origins, fieldOrigins);
}

RecordsetShape::RecordsetShape(const std::vector<ResultColumn>& columns)
{
    const int n = int(columns.size());
    names.reserve(n);
    for (const ResultColumn& c : columns)
        names << c.name;
    // The first of several fields of the same name is the one found.
    for (int i = n - 1; i >= 0; --i) {
        // Going backwards lets the lowest position overwrite the others, across letter case too:
        // with ID at 0 and id at 2, looking up id gives 0.
        index.insert(names[i], i);
        index.insert(names[i].toLower(), i);
    }
}

// Compares names only, in order and with letter case. Where the fields come from is checked per
// target instead.
bool RecordsetShape::fits(const std::vector<ResultColumn>& columns) const
{
    if (size_t(names.size()) != columns.size())
        return false;
    for (size_t i = 0; i < columns.size(); ++i)
        if (names[qsizetype(i)] != columns[i].name)
            return false;
    return true;
}

std::shared_ptr<const KnownTarget> RecordsetShape::target(const QVector<ColumnOrigin>& origins, const QString& table,
                                                          const QStringList& key) const
{
    for (const auto& t : targets)
        if (t->fits(origins, table, key))
            return t;
    return nullptr;
}

void RecordsetShape::keep(std::shared_ptr<const KnownTarget> target)
{
    // The ninth target empties the list rather than pushing out the oldest. Recordsets still
    // holding a dropped target keep it alive through their shared pointer.
    if (targets.size() >= kKeptTargets)
        targets.clear();
    targets.push_back(std::move(target));
}

} // namespace orv
