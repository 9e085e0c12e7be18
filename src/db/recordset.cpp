#include "db/recordset.h"

#include "db/connection.h"
#include "db/recordset_criteria.h"
#include "db/value.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <sqlite3.h>

namespace orv {

namespace {

const QString kNoCurrent = QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
const QString kClosed = QStringLiteral("Operation is not allowed when the object is closed.");
const QString kReadOnly = QStringLiteral("Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.");
const QString kConflict = QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
const QString kNoBaseTable = QStringLiteral("Insufficient base table information for updating or refreshing.");

QString quoteIdent(const QString& name)
{
    QString n = name.toLower();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    if (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))
        n = n.mid(1, n.size() - 2);
    return QLatin1Char('"') + n + QLatin1Char('"');
}

const QRegularExpression& dateTextPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?$"));
    return re;
}

// Reads the stored date form 'YYYY-MM-DD[ HH:MM:SS[.fff]]' (also with a 'T'); hot on every
// date of every row, so it avoids the general format parser.
QDateTime parseDateText(const QString& s)
{
    auto digits = [&](int at, int count, bool* ok) {
        int v = 0;
        for (int i = at; i < at + count; ++i) {
            if (i >= s.size() || !s.at(i).isDigit()) {
                *ok = false;
                return 0;
            }
            v = v * 10 + s.at(i).digitValue();
        }
        return v;
    };
    bool ok = true;
    if (s.size() < 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return {};
    const QDate date(digits(0, 4, &ok), digits(5, 2, &ok), digits(8, 2, &ok));
    if (!ok || !date.isValid())
        return {};
    if (s.size() == 10)
        return QDateTime(date, QTime(0, 0));
    if (s.size() < 19 || (s.at(10) != QLatin1Char(' ') && s.at(10) != QLatin1Char('T')) || s.at(13) != QLatin1Char(':') ||
        s.at(16) != QLatin1Char(':'))
        return {};
    const QTime time(digits(11, 2, &ok), digits(14, 2, &ok), digits(17, 2, &ok));
    if (!ok || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// The single table a simple "select ... from <table> [where/order/group ...]" reads.
QString tableOfSelect(const QString& sql)
{
    static const QRegularExpression fromRe(QStringLiteral("\\bfrom\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_]*)(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = fromRe.match(sql);
    if (!m.hasMatch())
        return {};
    QString rest = m.captured(2);
    static const QRegularExpression tailRe(QStringLiteral("\\b(where|order|group|having|limit)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch t = tailRe.match(rest);
    const QString between = t.hasMatch() ? rest.left(t.capturedStart()) : rest;
    static const QRegularExpression joinRe(QStringLiteral("\\bjoin\\b|,"), QRegularExpression::CaseInsensitiveOption);
    if (joinRe.match(between).hasMatch())
        return {};
    QString table = m.captured(1);
    if (table.startsWith(QLatin1Char('[')) || table.startsWith(QLatin1Char('"')))
        table = table.mid(1, table.size() - 2);
    return table.toLower();
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::requireOpen() const
{
    if (!m_open)
        throw Error(ErrorNumber::ObjectClosed, kClosed);
}

void Recordset::close()
{
    m_open = false;
    m_store.reset();
    m_view.clear();
    m_pos = 0;
    m_editMode = EditMode::None;
}

QVariant Recordset::normalise(const QVariant& value, const FieldInfo& info) const
{
    if (value.isNull() || !value.isValid())
        return info.isDate ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(QMetaType(info.type == QMetaType::UnknownType ? QMetaType::QString : info.type));
    switch (value.typeId()) {
    case QMetaType::LongLong: {
        const qlonglong v = value.toLongLong();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
        return value;
    }
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
        return value.toInt();
    case QMetaType::QString:
        if (info.isDate) {
            const QDateTime d = parseDateText(value.toString());
            return d.isValid() ? QVariant(d) : value;
        }
        return value;
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        return value;
    }
}

void Recordset::open(Connection& connection, const QString& sql, const QVariantList& params, LockType lock)
{
    close();
    m_connection = &connection;
    m_source = sql;
    m_lock = lock;
    QSqlQuery q = connection.query(sql, params);

    auto store = std::make_shared<Store>();
    const QSqlRecord rec = q.record();
    sqlite3_stmt* stmt = nullptr;
    if (connection.engine() == Engine::SQLite && q.result()) {
        const QVariant h = q.result()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            stmt = *static_cast<sqlite3_stmt* const*>(h.data());
    }
    QVector<bool> guessDate(rec.count(), false);
    for (int i = 0; i < rec.count(); ++i) {
        FieldInfo f;
        f.name = rec.fieldName(i);
        f.type = rec.field(i).metaType().id();
        if (f.type == QMetaType::QDateTime || f.type == QMetaType::QDate) {
            f.isDate = true;
            f.type = QMetaType::QDateTime;
        }
        if (stmt) {
            const char* decl = sqlite3_column_decltype(stmt, i);
            if (decl) {
                const QByteArray d = QByteArray(decl).toUpper();
                if (d.contains("DATE") || d.contains("TIME")) {
                    f.isDate = true;
                    f.type = QMetaType::QDateTime;
                } else if (d.contains("INT")) {
                    f.type = QMetaType::Int;
                } else if (d.contains("REAL") || d.contains("DOUB") || d.contains("FLOA")) {
                    f.type = QMetaType::Double;
                } else if (d.contains("BLOB")) {
                    f.type = QMetaType::QByteArray;
                } else {
                    f.type = QMetaType::QString;
                }
            } else {
                guessDate[i] = true;   // an expression: recognise dates by their stored form
                f.type = QMetaType::UnknownType;
            }
        }
        store->fields.push_back(f);
    }
    const int n = store->fields.size();
    while (q.next()) {
        Row row;
        row.values.resize(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (guessDate[i] && v.typeId() == QMetaType::QString && dateTextPattern().match(v.toString()).hasMatch()) {
                store->fields[i].isDate = true;
                store->fields[i].type = QMetaType::QDateTime;
            }
            row.values[i] = normalise(v, store->fields[i]);
        }
        row.original = row.values;
        row.changed = QVector<bool>(n, false);
        store->rows.push_back(std::move(row));
    }
    // A Null expression column seen before its first date keeps the type it ended with.
    for (int i = 0; i < n; ++i)
        if (store->fields[i].type == QMetaType::UnknownType)
            store->fields[i].type = QMetaType::QString;
    store->table = tableOfSelect(sql);
    for (int i = n - 1; i >= 0; --i)
        store->index.insert(store->fields[i].name.toLower(), i);
    m_store = store;
    m_seenDeletions = 0;
    m_open = true;
    rebuildView();
    m_pos = m_view.empty() ? 0 : 0;
}

int Recordset::fieldCount() const { return m_store ? m_store->fields.size() : 0; }

QString Recordset::fieldName(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_store->fields[index].name;
}

const FieldInfo& Recordset::fieldInfo(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_store->fields[index];
}

int Recordset::fieldIndex(const QString& name) const
{
    if (!m_store)
        return -1;
    const auto it = m_store->index.constFind(name.toLower());
    return it == m_store->index.constEnd() ? -1 : it.value();
}

Recordset::Row& Recordset::currentRow()
{
    requireOpen();
    if (m_pos < 0 || m_pos >= int(m_view.size()) || m_store->rows[m_view[m_pos]].deleted)
        throw Error(ErrorNumber::NoCurrentRecord, kNoCurrent);
    return m_store->rows[m_view[m_pos]];
}

const Recordset::Row& Recordset::currentRow() const
{
    return const_cast<Recordset*>(this)->currentRow();
}

QVariant Recordset::value(int index) const
{
    const Row& r = currentRow();
    if (index < 0 || index >= r.values.size())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return r.values[index];
}

QVariant Recordset::value(const QString& name) const
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
    return value(i);
}

void Recordset::setValue(const QString& name, const QVariant& v)
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
    setValue(i, v);
}

void Recordset::setValue(int index, const QVariant& v)
{
    if (m_lock == LockType::ReadOnly)
        throw Error(3251, kReadOnly);
    Row& r = currentRow();
    if (index < 0 || index >= r.values.size())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    const FieldInfo& f = m_store->fields[index];
    QVariant stored = v;
    if (isNullOrEmpty(v))
        stored = normalise(QVariant(), f);
    else if (f.isDate && (v.typeId() == QMetaType::QDate))
        stored = QDateTime(v.toDate(), QTime(0, 0));
    else if (v.typeId() == QMetaType::Bool)
        stored = v.toBool() ? 1 : 0;
    r.values[index] = stored;
    r.changed[index] = true;
    if (m_editMode == EditMode::None)
        m_editMode = EditMode::InProgress;
}

int Recordset::recordCount() const
{
    if (!m_open)
        return -1;
    if (m_seenDeletions == m_store->deletions)
        return int(m_view.size());
    int n = 0;
    for (int i : m_view)
        if (!m_store->rows[i].deleted)
            ++n;
    return n;
}

bool Recordset::eof() const
{
    requireOpen();
    return m_view.empty() || m_pos >= int(m_view.size());
}

bool Recordset::bof() const
{
    requireOpen();
    return m_view.empty() || m_pos < 0;
}

void Recordset::commitPendingEdit()
{
    if (m_editMode != EditMode::None)
        update();
}

// Drops deleted rows from the view. The position then points at the row that followed the
// old current row; tells whether that old current row was itself deleted.
bool Recordset::purgeDeleted()
{
    if (m_seenDeletions == m_store->deletions)
        return false;
    m_seenDeletions = m_store->deletions;
    const bool currentDeleted = m_pos >= 0 && m_pos < int(m_view.size()) && m_store->rows[m_view[m_pos]].deleted;
    int keptBefore = 0;
    std::vector<int> kept;
    kept.reserve(m_view.size());
    for (int k = 0; k < int(m_view.size()); ++k) {
        if (m_store->rows[m_view[k]].deleted)
            continue;
        if (k < m_pos)
            ++keptBefore;
        kept.push_back(m_view[k]);
    }
    m_view.swap(kept);
    if (m_pos >= 0)
        m_pos = keptBefore;
    return currentDeleted;
}

void Recordset::moveFirst()
{
    requireOpen();
    commitPendingEdit();
    purgeDeleted();
    m_pos = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    commitPendingEdit();
    purgeDeleted();
    m_pos = m_view.empty() ? 0 : int(m_view.size()) - 1;
}

void Recordset::moveNext()
{
    requireOpen();
    if (eof())
        throw Error(ErrorNumber::NoCurrentRecord, kNoCurrent);
    commitPendingEdit();
    // After a delete the row behind the deleted one is already the next row.
    if (!purgeDeleted())
        ++m_pos;
    m_pos = std::min(m_pos, int(m_view.size()));
}

void Recordset::movePrevious()
{
    requireOpen();
    if (bof())
        throw Error(ErrorNumber::NoCurrentRecord, kNoCurrent);
    commitPendingEdit();
    purgeDeleted();
    m_pos = std::max(m_pos - 1, -1);
}

void Recordset::move(int offset)
{
    requireOpen();
    commitPendingEdit();
    purgeDeleted();
    m_pos = std::clamp(m_pos + offset, -1, int(m_view.size()));
}

int Recordset::absolutePosition() const
{
    requireOpen();
    if (bof())
        return -2;
    if (eof())
        return -3;
    return m_pos + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    commitPendingEdit();
    purgeDeleted();
    if (position < 1 || position > int(m_view.size()))
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The position is outside the recordset."));
    m_pos = position - 1;
}

Recordset::Bookmark Recordset::bookmark() const
{
    currentRow();
    return m_view[m_pos];
}

void Recordset::setBookmark(Bookmark bookmark)
{
    requireOpen();
    commitPendingEdit();
    const auto it = std::find(m_view.begin(), m_view.end(), bookmark);
    if (it == m_view.end() || m_store->rows[*it].deleted)
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The bookmark is not valid."));
    m_pos = int(it - m_view.begin());
}

bool Recordset::find(const QString& criterion, int skipRecords, bool forward)
{
    requireOpen();
    commitPendingEdit();
    const auto crit = Criteria::parse(criterion);
    purgeDeleted();
    int pos = std::clamp(m_pos, -1, int(m_view.size())) + (forward ? skipRecords : -skipRecords);
    while (pos >= 0 && pos < int(m_view.size())) {
        const Row& row = m_store->rows[m_view[pos]];
        const bool hit = crit->matches([&](const QString& f, bool* found) {
            const int i = fieldIndex(f);
            *found = i >= 0;
            return i >= 0 ? row.values[i] : QVariant();
        });
        if (hit) {
            m_pos = pos;
            return true;
        }
        pos += forward ? 1 : -1;
    }
    m_pos = forward ? int(m_view.size()) : -1;
    return false;
}

void Recordset::rebuildView()
{
    m_view.clear();
    m_seenDeletions = m_store->deletions;
    std::shared_ptr<Criteria> crit;
    if (!m_filter.trimmed().isEmpty())
        crit = Criteria::parse(m_filter);
    for (int i = 0; i < int(m_store->rows.size()); ++i) {
        const Row& row = m_store->rows[i];
        if (row.deleted)
            continue;
        if (crit && !crit->matches([&](const QString& f, bool* found) {
                const int k = fieldIndex(f);
                *found = k >= 0;
                return k >= 0 ? row.values[k] : QVariant();
            }))
            continue;
        m_view.push_back(i);
    }
    if (!m_sort.trimmed().isEmpty()) {
        QVector<QPair<int, bool>> keys;
        for (const QString& part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList words = part.simplified().split(QLatin1Char(' '));
            QString name = words.value(0);
            if (name.startsWith(QLatin1Char('[')))
                name = name.mid(1, name.size() - 2);
            const int idx = fieldIndex(name);
            if (idx < 0)
                throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
            const bool desc = words.size() > 1 && words.at(1).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
            keys.push_back({idx, desc});
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (const auto& k : keys) {
                const int c = compareValues(m_store->rows[a].values[k.first], m_store->rows[b].values[k.first]);
                if (c != 0)
                    return k.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
}

void Recordset::setFilter(const QString& criteria)
{
    requireOpen();
    commitPendingEdit();
    m_filter = criteria;
    rebuildView();
    m_pos = 0;
}

void Recordset::setSort(const QString& sort)
{
    requireOpen();
    commitPendingEdit();
    m_sort = sort;
    rebuildView();
    m_pos = 0;
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    requireOpen();
    auto c = std::make_unique<Recordset>();
    c->m_store = m_store;
    c->m_open = true;
    c->m_lock = m_lock;
    c->m_source = m_source;
    c->m_connection = m_connection;
    c->m_seenDeletions = m_store->deletions;
    c->rebuildView();
    c->m_pos = 0;
    return c;
}

void Recordset::setUpdateTable(const QString& table, const QStringList& keyColumns)
{
    requireOpen();
    m_store->table = table.toLower();
    m_store->key.clear();
    for (const QString& k : keyColumns)
        m_store->key << k.toLower();
    m_store->keyResolved = !keyColumns.isEmpty();
}

QString Recordset::updateTable() const
{
    return m_store ? m_store->table : QString();
}

void Recordset::resolveKey()
{
    if (m_store->table.isEmpty() || !m_connection)
        throw Error(ErrorNumber::StatementFailed, kNoBaseTable);
    if (!m_store->keyResolved) {
        m_store->key = m_connection->primaryKey(m_store->table);
        m_store->keyResolved = true;
    }
}

void Recordset::addNew()
{
    requireOpen();
    if (m_lock == LockType::ReadOnly)
        throw Error(3251, kReadOnly);
    commitPendingEdit();
    Row row;
    const int n = m_store->fields.size();
    row.values.resize(n);
    for (int i = 0; i < n; ++i)
        row.values[i] = normalise(QVariant(), m_store->fields[i]);
    row.original = row.values;
    row.changed = QVector<bool>(n, false);
    row.isNew = true;
    m_store->rows.push_back(std::move(row));
    m_view.push_back(int(m_store->rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
    m_editMode = EditMode::Add;
}

void Recordset::setRowFromRecord(Row& row, const QVector<QString>& names, const QVector<QVariant>& values)
{
    for (int k = 0; k < names.size(); ++k) {
        const int i = fieldIndex(names[k]);
        if (i >= 0)
            row.values[i] = normalise(values[k], m_store->fields[i]);
    }
}

// The fields of the row that were changed and belong to the update table.
QList<int> Recordset::changedTableFields(const Row& row, const QStringList& tableCols) const
{
    QList<int> out;
    for (int i = 0; i < m_store->fields.size(); ++i) {
        if (!row.changed[i])
            continue;
        const QString name = m_store->fields[i].name.toLower();
        if (tableCols.isEmpty() || tableCols.contains(name))
            out << i;
    }
    return out;
}

void Recordset::writeInsert(Row& row)
{
    resolveKey();
    QStringList cols;
    QStringList marks;
    QVariantList params;
    for (int i : changedTableFields(row, m_connection->tableColumns(m_store->table))) {
        cols << quoteIdent(m_store->fields[i].name);
        marks << QStringLiteral("?");
        params << row.values[i];
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdent(m_store->table);
    if (cols.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    sql += QStringLiteral(" RETURNING *");
    QVariantList values;
    const QSqlRecord rec = m_connection->executeReturning(sql, params, &values);
    QVector<QString> names;
    for (int k = 0; k < rec.count(); ++k)
        names << rec.fieldName(k);
    setRowFromRecord(row, names, QVector<QVariant>(values.begin(), values.end()));
}

namespace {
void appendMatch(QStringList& where, QVariantList& params, const QString& column, const QVariant& original)
{
    if (isNullOrEmpty(original)) {
        where << quoteIdent(column) + QStringLiteral(" IS NULL");
    } else {
        where << quoteIdent(column) + QStringLiteral(" = ?");
        params << original;
    }
}
}

void Recordset::writeUpdate(Row& row)
{
    resolveKey();
    const QStringList tableCols = m_connection->tableColumns(m_store->table);
    QStringList sets;
    QVariantList params;
    QStringList where;
    QVariantList whereParams;
    for (int i : changedTableFields(row, tableCols)) {
        const QString name = m_store->fields[i].name.toLower();
        sets << quoteIdent(name) + QStringLiteral(" = ?");
        params << row.values[i];
        if (!m_store->key.contains(name))
            appendMatch(where, whereParams, name, row.original[i]);
    }
    if (sets.isEmpty())
        return;
    if (m_store->key.isEmpty()) {
        where.clear();
        whereParams.clear();
    }
    appendRowIdentity(row.original, tableCols, where, whereParams);
    const QString sql = QStringLiteral("UPDATE ") + quoteIdent(m_store->table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
                        QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const int affected = m_connection->execute(sql, params + whereParams);
    if (affected == 0)
        throw Error(ErrorNumber::RowConflict, kConflict);
}

void Recordset::writeDelete(Row& row)
{
    resolveKey();
    QStringList where;
    QVariantList params;
    appendRowIdentity(row.original, m_connection->tableColumns(m_store->table), where, params);
    const int affected = m_connection->execute(QStringLiteral("DELETE FROM ") + quoteIdent(m_store->table) +
                                                   QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                               params);
    if (affected == 0)
        throw Error(ErrorNumber::RowConflict, kConflict);
}

// The condition that finds the row in its table: its key, or, for a table without one, every
// column it was read with.
void Recordset::appendRowIdentity(const QVector<QVariant>& values, const QStringList& tableCols, QStringList& where,
                                  QVariantList& params) const
{
    if (m_store->key.isEmpty()) {
        for (int i = 0; i < m_store->fields.size(); ++i) {
            const QString name = m_store->fields[i].name.toLower();
            if (tableCols.isEmpty() || tableCols.contains(name))
                appendMatch(where, params, name, values[i]);
        }
        return;
    }
    for (const QString& k : m_store->key) {
        const int i = fieldIndex(k);
        if (i < 0)
            throw Error(ErrorNumber::StatementFailed, kNoBaseTable);
        appendMatch(where, params, k, values[i]);
    }
}

void Recordset::update()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        return;
    Row& row = currentRow();
    if (m_lock == LockType::ReadOnly)
        throw Error(3251, kReadOnly);
    if (m_editMode == EditMode::Add || row.isNew)
        writeInsert(row);
    else
        writeUpdate(row);
    row.isNew = false;
    row.original = row.values;
    row.changed.fill(false);
    m_editMode = EditMode::None;
}

void Recordset::cancelUpdate()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        return;
    Row& row = currentRow();
    if (row.isNew) {
        row.deleted = true;
        ++m_store->deletions;
        std::erase_if(m_view, [this](int i) { return m_store->rows[i].deleted; });
        m_pos = m_view.empty() ? 0 : int(m_view.size()) - 1;
    } else {
        row.values = row.original;
        row.changed.fill(false);
    }
    m_editMode = EditMode::None;
}

void Recordset::deleteCurrent()
{
    requireOpen();
    if (m_lock == LockType::ReadOnly)
        throw Error(3251, kReadOnly);
    Row& row = currentRow();
    if (!row.isNew)
        writeDelete(row);
    row.deleted = true;
    ++m_store->deletions;
    m_editMode = EditMode::None;
}

void Recordset::resync()
{
    Row& row = currentRow();
    resolveKey();
    if (m_store->key.isEmpty())
        throw Error(ErrorNumber::StatementFailed, kNoBaseTable);
    QStringList where;
    QVariantList params;
    appendRowIdentity(row.values, {}, where, params);
    QSqlQuery q = m_connection->query(QStringLiteral("SELECT * FROM ") + quoteIdent(m_store->table) + QStringLiteral(" WHERE ") +
                                          where.join(QStringLiteral(" AND ")),
                                      params);
    if (!q.next())
        throw Error(ErrorNumber::RowConflict, QStringLiteral("Key value for this row was changed or deleted at the data store. The local row is now deleted."));
    const QSqlRecord rec = q.record();
    QVector<QString> names;
    QVector<QVariant> values;
    for (int k = 0; k < rec.count(); ++k) {
        names << rec.fieldName(k);
        values << q.value(k);
    }
    setRowFromRecord(row, names, values);
    row.original = row.values;
    row.changed.fill(false);
    m_editMode = EditMode::None;
}

} // namespace orv
