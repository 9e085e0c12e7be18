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
#include <libpq-fe.h>
#include <sqlite3.h>

namespace orv {

namespace {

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

// The engine's own description of a result, while its statement is current.
sqlite3_stmt* sqliteStatement(const QSqlQuery& q)
{
    if (!q.result())
        return nullptr;
    const QVariant h = q.result()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(h.data());
    return nullptr;
}

PGresult* serverResult(const QSqlQuery& q)
{
    if (!q.result())
        return nullptr;
    const QVariant h = q.result()->handle();
    if (h.isValid() && (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0))
        return *static_cast<PGresult* const*>(h.data());
    return nullptr;
}

QString lowerUtf8(const char* text)
{
    return text ? QString::fromUtf8(text).toLower() : QString();
}

} // namespace

Recordset::Recordset() = default;

Recordset::~Recordset()
{
    detach();
    notify(RowChange::Gone, -1);
}

void Recordset::requireOpen() const
{
    if (!m_open)
        throw errors::objectClosed();
}

void Recordset::close()
{
    detach();
}

// Leaves the shared rows; listeners hear of it when the recordset was open.
void Recordset::detach()
{
    const bool wasOpen = m_open;
    if (m_store)
        std::erase(m_store->members, this);
    m_open = false;
    m_store.reset();
    m_view.clear();
    m_pos = 0;
    m_editMode = EditMode::None;
    if (wasOpen)
        notify(RowChange::Reopened, -1);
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
    detach();
    m_source = sql;
    m_lock = lock;
    QSqlQuery q = connection.query(sql, params);

    auto store = std::make_shared<Store>();
    store->connection = connection.handle();
    const QSqlRecord rec = q.record();
    // Where each field comes from: the file database says it with the statement; the server
    // gives a table's number and a column's, named only when the recordset is first edited.
    sqlite3_stmt* stmt = connection.engine() == Engine::SQLite ? sqliteStatement(q) : nullptr;
    PGresult* result = connection.engine() == Engine::PostgreSQL ? serverResult(q) : nullptr;
    store->origins.resize(rec.count());
    if (result)
        store->serverColumns.resize(rec.count());
    store->originsKnown = !result;
    QVector<bool> guessDate(rec.count(), false);
    for (int i = 0; i < rec.count(); ++i) {
        FieldInfo f;
        f.name = rec.fieldName(i);
        f.type = rec.field(i).metaType().id();
        if (f.type == QMetaType::QDateTime || f.type == QMetaType::QDate) {
            f.isDate = true;
            f.type = QMetaType::QDateTime;
        }
        if (result)
            store->serverColumns[i] = {quint32(PQftable(result, i)), PQftablecol(result, i)};
        if (stmt) {
            store->origins[i] = {lowerUtf8(sqlite3_column_table_name(stmt, i)), lowerUtf8(sqlite3_column_origin_name(stmt, i))};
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
    for (int i = n - 1; i >= 0; --i)
        store->index.insert(store->fields[i].name.toLower(), i);
    store->members.push_back(this);
    m_store = store;
    m_seenDeletions = 0;
    m_open = true;
    rebuildView();
    m_pos = 0;
    notify(RowChange::Reopened, -1);
}

int Recordset::fieldCount() const { return m_store ? m_store->fields.size() : 0; }

QString Recordset::fieldName(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw errors::itemNotFound();
    return m_store->fields[index].name;
}

const FieldInfo& Recordset::fieldInfo(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw errors::itemNotFound();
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
        throw errors::noCurrentRecord();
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
        throw errors::itemNotFound();
    return r.values[index];
}

QVariant Recordset::value(const QString& name) const
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0)
        throw errors::itemNotFound(name);
    return value(i);
}

void Recordset::setValue(const QString& name, const QVariant& v)
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0)
        throw errors::itemNotFound(name);
    setValue(i, v);
}

void Recordset::setValue(int index, const QVariant& v)
{
    requireOpen();
    const WriteTarget& target = requireWritable();
    Row& r = currentRow();
    if (index < 0 || index >= r.values.size())
        throw errors::itemNotFound();
    if (target.columns[index].isEmpty())
        throw errors::notUpdatable(target.why[index]);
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
    share(RowChange::Changed, m_view[m_pos]);
}

bool Recordset::fieldUpdatable(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw errors::itemNotFound();
    return m_lock != LockType::ReadOnly && !writeTarget().columns[index].isEmpty();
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
        throw errors::noCurrentRecord();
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
        throw errors::noCurrentRecord();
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
        throw errors::invalidArgument(QStringLiteral("The position is outside the recordset."));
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
        throw errors::invalidArgument(QStringLiteral("The bookmark is not valid."));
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
                throw errors::itemNotFound(name);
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
    notify(RowChange::Rebuilt, -1);
}

void Recordset::setSort(const QString& sort)
{
    requireOpen();
    commitPendingEdit();
    m_sort = sort;
    rebuildView();
    m_pos = 0;
    notify(RowChange::Rebuilt, -1);
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    requireOpen();
    auto c = std::make_unique<Recordset>();
    c->m_store = m_store;
    c->m_open = true;
    c->m_lock = m_lock;
    c->m_source = m_source;
    c->m_seenDeletions = m_store->deletions;
    c->rebuildView();
    c->m_pos = 0;
    m_store->members.push_back(c.get());
    return c;
}

int Recordset::addListener(Listener listener)
{
    const int id = ++m_nextListener;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Recordset::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void Recordset::notify(RowChange change, int row)
{
    if (m_listeners.empty())
        return;
    const auto listeners = m_listeners;   // a listener may stop listening while it hears
    for (const auto& l : listeners)
        l.second(change, row);
}

// Tells every recordset sharing the rows (this one included) of a change to one of them.
void Recordset::share(RowChange change, int row)
{
    const std::shared_ptr<Store> store = m_store;
    const std::vector<Recordset*> members = store->members;
    for (Recordset* r : members)
        if (std::find(store->members.begin(), store->members.end(), r) != store->members.end())
            r->hear(change, row);
}

void Recordset::hear(RowChange change, int row)
{
    // A row added through another recordset shows at the end of this one's view too; a
    // recordset past its last row stays there.
    if (change == RowChange::Added && (m_view.empty() || m_view.back() != row)) {
        const bool atEnd = m_pos >= int(m_view.size());
        m_view.push_back(row);
        if (atEnd)
            m_pos = int(m_view.size());
    }
    notify(change, row);
}

void Recordset::setUpdateTable(const QString& table, const QStringList& keyColumns)
{
    requireOpen();
    m_store->givenTable = table;
    m_store->givenKey = keyColumns;
    m_store->targetKnown = false;
}

QString Recordset::updateTable() const
{
    requireOpen();
    return writeTarget().table;
}

// Learns, once for the rows, where the fields come from and so where changes are written.
const WriteTarget& Recordset::writeTarget() const
{
    Store& store = *m_store;
    if (store.targetKnown)
        return store.target;
    Connection& connection = store.connection.get();
    if (!store.originsKnown) {
        for (int i = 0; i < store.serverColumns.size(); ++i) {
            const ServerColumn& c = store.serverColumns[i];
            if (c.tableOid != 0)
                store.origins[i] = connection.serverColumnOrigin(c.tableOid, c.number);
        }
        store.originsKnown = true;
    }
    QStringList names;
    for (const FieldInfo& f : store.fields)
        names << f.name;
    store.target = resolveWriteTarget(names, store.origins, store.givenTable, store.givenKey,
                                      [&](const QString& table) { return connection.primaryKey(table); });
    store.targetKnown = true;
    return store.target;
}

// The write target of a recordset that may be changed; raises why it may not.
const WriteTarget& Recordset::requireWritable() const
{
    if (m_lock == LockType::ReadOnly)
        throw errors::notUpdatable();
    const WriteTarget& target = writeTarget();
    if (!target.writable())
        throw errors::notUpdatable(target.refusal);
    return target;
}

void Recordset::addNew()
{
    requireOpen();
    requireWritable();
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
    const int added = int(m_store->rows.size()) - 1;
    m_view.push_back(added);
    m_pos = int(m_view.size()) - 1;
    m_editMode = EditMode::Add;
    share(RowChange::Added, added);
}

// Puts what the table gave back (a new row's identity and defaults, or the row read again)
// into the fields that come from its columns.
void Recordset::setRowFromTable(Row& row, const QSqlRecord& record, const QVariantList& values)
{
    const WriteTarget& target = m_store->target;
    for (int k = 0; k < record.count() && k < values.size(); ++k) {
        const QString column = record.fieldName(k).toLower();
        for (int i = 0; i < m_store->fields.size(); ++i) {
            const ColumnOrigin& o = m_store->origins[i];
            if (o.table == target.table && o.column == column)
                row.values[i] = normalise(values[k], m_store->fields[i]);
        }
    }
}

void Recordset::writeInsert(Connection& connection, Row& row)
{
    const WriteTarget& target = m_store->target;
    QStringList cols;
    QStringList marks;
    QVariantList params;
    for (int i = 0; i < m_store->fields.size(); ++i) {
        if (!row.changed[i] || target.columns[i].isEmpty())
            continue;
        cols << quoteIdent(target.columns[i]);
        marks << QStringLiteral("?");
        params << row.values[i];
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdent(target.table);
    if (cols.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    sql += QStringLiteral(" RETURNING *");
    QVariantList values;
    const QSqlRecord rec = connection.executeReturning(sql, params, &values);
    setRowFromTable(row, rec, values);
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

void Recordset::writeUpdate(Connection& connection, Row& row)
{
    const WriteTarget& target = m_store->target;
    QStringList sets;
    QVariantList params;
    QStringList where;
    QVariantList whereParams;
    for (int i = 0; i < m_store->fields.size(); ++i) {
        const QString& column = target.columns[i];
        if (!row.changed[i] || column.isEmpty())
            continue;
        sets << quoteIdent(column) + QStringLiteral(" = ?");
        params << row.values[i];
        if (!target.key.contains(column))
            appendMatch(where, whereParams, column, row.original[i]);
    }
    if (sets.isEmpty())
        return;
    appendRowIdentity(row.original, where, whereParams);
    const QString sql = QStringLiteral("UPDATE ") + quoteIdent(target.table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
                        QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (connection.execute(sql, params + whereParams) == 0)
        throw errors::rowConflict();
}

void Recordset::writeDelete(Connection& connection, Row& row)
{
    QStringList where;
    QVariantList params;
    appendRowIdentity(row.original, where, params);
    const int affected = connection.execute(QStringLiteral("DELETE FROM ") + quoteIdent(m_store->target.table) + QStringLiteral(" WHERE ") +
                                                where.join(QStringLiteral(" AND ")),
                                            params);
    if (affected == 0)
        throw errors::rowConflict();
}

// The condition that finds the row in its table: its key.
void Recordset::appendRowIdentity(const QVector<QVariant>& values, QStringList& where, QVariantList& params) const
{
    const WriteTarget& target = m_store->target;
    for (int k = 0; k < target.key.size(); ++k)
        appendMatch(where, params, target.key[k], values[target.keyFields[k]]);
}

void Recordset::update()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        return;
    Row& row = currentRow();
    requireWritable();
    Connection& connection = m_store->connection.get();
    if (m_editMode == EditMode::Add || row.isNew)
        writeInsert(connection, row);
    else
        writeUpdate(connection, row);
    row.isNew = false;
    row.original = row.values;
    row.changed.fill(false);
    m_editMode = EditMode::None;
    share(RowChange::Changed, m_view[m_pos]);
}

void Recordset::cancelUpdate()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        return;
    Row& row = currentRow();
    const int current = m_view[m_pos];
    m_editMode = EditMode::None;
    if (row.isNew) {
        row.deleted = true;
        ++m_store->deletions;
        std::erase_if(m_view, [this](int i) { return m_store->rows[i].deleted; });
        m_seenDeletions = m_store->deletions;
        m_pos = m_view.empty() ? 0 : int(m_view.size()) - 1;
        share(RowChange::Removed, current);
    } else {
        row.values = row.original;
        row.changed.fill(false);
        share(RowChange::Changed, current);
    }
}

void Recordset::deleteCurrent()
{
    requireOpen();
    Row& row = currentRow();
    requireWritable();
    if (!row.isNew)
        writeDelete(m_store->connection.get(), row);
    row.deleted = true;
    ++m_store->deletions;
    m_editMode = EditMode::None;
    share(RowChange::Removed, m_view[m_pos]);
}

void Recordset::resync()
{
    Row& row = currentRow();
    const WriteTarget& target = writeTarget();
    if (!target.writable())
        throw errors::notUpdatable(target.refusal);
    Connection& connection = m_store->connection.get();
    QStringList where;
    QVariantList params;
    appendRowIdentity(row.original, where, params);
    QSqlQuery q = connection.query(QStringLiteral("SELECT * FROM ") + quoteIdent(target.table) + QStringLiteral(" WHERE ") +
                                       where.join(QStringLiteral(" AND ")),
                                   params);
    if (!q.next())
        throw errors::rowGone();
    const QSqlRecord rec = q.record();
    QVariantList values;
    for (int k = 0; k < rec.count(); ++k)
        values << q.value(k);
    setRowFromTable(row, rec, values);
    row.original = row.values;
    row.changed.fill(false);
    m_editMode = EditMode::None;
    share(RowChange::Changed, m_view[m_pos]);
}

} // namespace orv
