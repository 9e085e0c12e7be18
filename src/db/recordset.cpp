/*
 * Holds a statement's rows in memory in a Store shared by a recordset and its clones, each with
 * its own view (row numbers after filter and sort), position and edit mode. An edit goes straight
 * into the shared cells while the row's earlier values wait in pending; update() writes it as an
 * INSERT or UPDATE, and the recordsets on the store are told. Deleted rows are only flagged, so
 * row numbers never shift, and a view drops them on a later move or rebuild. The write helpers
 * read m_store->known unchecked, so writeTarget() has to run before them.
 */
#include "db/recordset.h"
#include "db/row_batch.h"

#include "db/connection.h"
#include "db/recordset_criteria.h"
#include "db/round_trips.h"
#include "db/sort_keys.h"
#include "db/value.h"

#include <QDateTime>
#include <algorithm>
#include <array>

namespace orv {

namespace {

// The kind an expression column takes from the first value it holds.
ColumnKind kindOfCell(Cell::Kind kind)
{
    switch (kind) {
    case Cell::Int: return ColumnKind::Int;
    case Cell::Double: return ColumnKind::Double;
    case Cell::Date: return ColumnKind::Date;
    case Cell::Bool: return ColumnKind::Bool;
    case Cell::Blob: return ColumnKind::Blob;
    case Cell::Text: return ColumnKind::Text;
    case Cell::Null: break;
    }
    // A Null tells nothing of the type, so the caller goes on to the rows below.
    return ColumnKind::Unknown;
}

} // namespace

QVariant Recordset::Store::original(int r, int f) const
{
    // Only a row with an unwritten edit has a saved copy; for the others the cell itself is the
    // original.
    const auto it = pending.find(r);
    if (it == pending.end())
        return value(r, f);
    return cellValue(it->second.original[f], arena, kinds[f]);
}

Recordset::Recordset() = default;

Recordset::~Recordset()
{
    // Detaching comes first, so that no recordset sharing the rows can still call this one.
    // Listeners of an open recordset hear Reopened and then Gone.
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
    // Closing sends nothing: an edit in progress is neither written nor undone in the shared rows.
    detach();
}

// Leaves the shared rows; listeners hear of it when the recordset was open.
void Recordset::detach()
{
    // Noted before the fields are cleared, because listeners are told last, when the recordset
    // already answers as closed.
    const bool wasOpen = m_open;
    if (m_store)
        std::erase(m_store->members, this);
    m_open = false;
    m_store.reset();
    m_view.clear();
    // The filter and sort texts stay, so a recordset opened again applies them to its new rows.
    m_where.clear();
    m_whereKnown = false;
    m_pos = 0;
    m_editMode = EditMode::None;
    if (wasOpen)
        notify(RowChange::Reopened, -1);
}

void Recordset::open(Connection& connection, const QString& sql, const QVariantList& params, LockType lock)
{
    // The old rows are left before the statement runs; if it fails, the recordset is closed and
    // does not show the rows of an earlier statement.
    detach();
    m_source = sql;
    m_lock = lock;
    Cursor q = connection.query(sql, params);

    // The rows are all read into a new store before m_store points at it, so a failure while
    // reading leaves no half-filled recordset.
    auto store = std::make_shared<Store>();
    store->connection = connection.handle();
    RowSource* rows = q.source();
    // A null row source is taken as a result with no fields and no rows.
    const std::vector<ResultColumn> none;
    const std::vector<ResultColumn>& columns = rows ? rows->columns() : none;
    const int n = int(columns.size());
    // Where each field comes from: the file database says it with the statement; the server
    // gives a table's number and a column's, named only when the recordset is first edited.
    const bool server = connection.engine() == Engine::PostgreSQL;
    store->fields.reserve(n);
    store->kinds.reserve(size_t(n));
    store->origins.resize(n);
    if (server)
        store->serverColumns.resize(n);
    store->originsKnown = !server;
    bool guessing = false;
    for (int i = 0; i < n; ++i) {
        const ResultColumn& c = columns[i];
        FieldInfo f;
        f.name = c.name;
        f.type = metaTypeOf(c.kind);
        f.isDate = c.kind == ColumnKind::Date;
        store->fields.push_back(f);
        store->kinds.push_back(c.kind);
        guessing = guessing || c.kind == ColumnKind::Unknown;
        if (server)
            store->serverColumns[i] = {c.tableOid, c.tableColumn};
        else
            store->origins[i] = c.origin;
    }
    store->cells.setWidth(size_t(n));
    if (rows)
        while (rows->next())
            rows->read(store->cells.append(), store->arena);
    store->state.assign(size_t(store->cells.rowCount()), 0);
    store->cells.trim();
    store->arena.shrink();
    // An expression column takes its type from its first value; one holding a date in the
    // stored form is a date column.
    if (guessing) {
        for (int i = 0; i < n; ++i) {
            if (store->kinds[i] != ColumnKind::Unknown)
                continue;
            ColumnKind kind = ColumnKind::Unknown;
            // A date in any row decides at once; otherwise the first value that is not Null does,
            // which is why the loop goes on after finding one. Null, 5, a date gives Date; Null,
            // 5, a text gives Int.
            for (int r = 0; r < store->rowCount(); ++r) {
                const Cell::Kind k = store->row(r)[i].kind;
                if (k == Cell::Date) {
                    kind = ColumnKind::Date;
                    break;
                }
                if (kind == ColumnKind::Unknown)
                    kind = kindOfCell(k);
            }
            // A column without a single value, or a result without rows, counts as Text.
            store->kinds[i] = kind == ColumnKind::Unknown ? ColumnKind::Text : kind;
            store->fields[i].type = metaTypeOf(store->kinds[i]);
            store->fields[i].isDate = kind == ColumnKind::Date;
        }
    }
    // The names and index of the fields, learnt once for the statement's text.
    std::shared_ptr<RecordsetShape> shape = connection.recordsetShape(sql);
    // The same text may bring other columns than last time, so a kept shape is used only if it
    // fits those just received; otherwise a new one replaces it.
    if (!shape || !shape->fits(columns)) {
        shape = std::make_shared<RecordsetShape>(columns);
        connection.keepRecordsetShape(sql, shape);
    }
    store->shape = std::move(shape);
    // The store keeps a plain pointer; detach(), which the destructor calls too, takes it out
    // again.
    store->members.push_back(this);
    m_store = store;
    m_seenDeletions = 0;
    m_open = true;
    rebuildView();
    m_pos = 0;
    notify(RowChange::Reopened, -1);
}

// A closed recordset has 0 fields here, where fieldName() and fieldInfo() raise.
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

// Gives -1 for an unknown name and on a closed recordset; callers that need the field raise
// itemNotFound themselves.
int Recordset::fieldIndex(const QString& name) const
{
    if (!m_store)
        return -1;
    // The names found last on this thread, each found again by the addresses of its text and of
    // the fields' shape: a posting asks the same statements' rows for the same names, document
    // after document. A slot holds the text and the shape, so while it is kept neither address
    // can stand for another name or for other fields.
    struct Found {
        std::shared_ptr<const RecordsetShape> shape;
        QString name;
        int index = -1;
    };
    static thread_local std::array<Found, 256> kept;
    const std::shared_ptr<RecordsetShape>& shape = m_store->shape;
    // Both addresses are mixed into the number of one of the 256 slots. The shift by 3 drops low
    // bits that hardly differ between aligned addresses: a mixed value of 0x1238 gives 0x247, and
    // its low eight bits are slot 71. Names that meet in a slot just replace each other.
    const quintptr key = reinterpret_cast<quintptr>(name.constData()) ^ (reinterpret_cast<quintptr>(shape.get()) >> 3);
    Found& found = kept[(key ^ (key >> 9)) >> 3 & 255];
    // The size is compared as well, because strings laid over raw data can start at one address
    // and differ in length.
    if (found.shape == shape && found.name.constData() == name.constData() && found.name.size() == name.size())
        return found.index;
    const QHash<QString, int>& index = shape->index;
    // The lower-case copy is made only when the name as given is not in the index.
    auto it = index.constFind(name);
    if (it == index.constEnd())
        it = index.constFind(name.toLower());
    // A name that was not found is kept too, as -1, so asking for it again costs no lookup.
    found = {shape, name, it == index.constEnd() ? -1 : it.value()};
    return found.index;
}

// Turns the position in the view into a row number of the store: with the view 4, 7, 9 and
// position 1 it gives 7. A deleted row can stand in the view until purgeDeleted() runs, so the
// flag is tested here as well.
int Recordset::currentIndex() const
{
    requireOpen();
    if (m_pos < 0 || m_pos >= int(m_view.size()) || m_store->deleted(m_view[m_pos]))
        throw errors::noCurrentRecord();
    return m_view[m_pos];
}

QVariant Recordset::checkedValue(int index) const
{
    const int r = currentIndex();
    if (index < 0 || index >= m_store->fields.size())
        throw errors::itemNotFound();
    return m_store->value(r, index);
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
    // Everything that can refuse the change is asked before a cell is touched, so a refused value
    // leaves the row and the edit mode as they were.
    const WriteTarget& target = requireWritable();
    const int r = currentIndex();
    const int n = m_store->fields.size();
    if (index < 0 || index >= n)
        throw errors::itemNotFound();
    if (target.columns[index].isEmpty())
        throw errors::notUpdatable(target.why[index]);
    Cell stored;
    // A Bool is stored as the integer 1 or 0, whatever the kind of the column.
    if (v.typeId() == QMetaType::Bool)
        stored = Cell::integer(v.toBool() ? 1 : 0);
    else
        stored = cellFromVariant(v, m_store->arena);
    Cell* row = m_store->row(r);
    // Only the first change of a row copies its cells, and it must do so before the new value goes
    // in. A price of 10 set to 12 and then to 15 keeps 10 as its original, the value the table is
    // expected to hold.
    auto [pending, fresh] = m_store->pending.try_emplace(r);
    if (fresh) {
        pending->second.original.assign(row, row + n);
        pending->second.changed.assign(size_t(n), false);
    }
    row[index] = stored;
    pending->second.changed[index] = true;
    // A row being added stays in Add mode, so that update() inserts it.
    if (m_editMode == EditMode::None)
        m_editMode = EditMode::InProgress;
    share(RowChange::Changed, r);
}

QVariant Recordset::originalValue(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw errors::itemNotFound();
    return m_store->original(currentIndex(), index);
}

bool Recordset::fieldUpdatable(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_store->fields.size())
        throw errors::itemNotFound();
    // For a read-only recordset the answer comes without learning the target, which may have to
    // ask the connection.
    return m_lock != LockType::ReadOnly && !writeTarget().columns[index].isEmpty();
}

int Recordset::recordCount() const
{
    if (!m_open)
        return -1;
    // Equal counters mean that no row was deleted since this view was last cleaned, so its size is
    // the count. Otherwise the deleted rows it still holds are left out of the count, and the view
    // stays as it is.
    if (m_seenDeletions == m_store->deletions)
        return int(m_view.size());
    int n = 0;
    for (int i : m_view)
        if (!m_store->deleted(i))
            ++n;
    return n;
}

bool Recordset::eof() const
{
    requireOpen();
    // An empty view is at its end and at its start at once: eof() and bof() are both true.
    return m_view.empty() || m_pos >= int(m_view.size());
}

bool Recordset::bof() const
{
    requireOpen();
    return m_view.empty() || m_pos < 0;
}

// Leaving a row writes its edit. Callers run this before they touch the view or the position, so a
// write that raises leaves the recordset on the row with the edit still open.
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
    const bool currentDeleted = m_pos >= 0 && m_pos < int(m_view.size()) && m_store->deleted(m_view[m_pos]);
    // The number of kept rows in front of the position is the new position. With the view 3, 5, 8,
    // 9, position 2 and rows 3 and 8 deleted, only row 5 counts: the view becomes 5, 9 and
    // position 1 is row 9, the one that followed row 8.
    int keptBefore = 0;
    std::vector<int> kept;
    kept.reserve(m_view.size());
    for (int k = 0; k < int(m_view.size()); ++k) {
        if (m_store->deleted(m_view[k]))
            continue;
        if (k < m_pos)
            ++keptBefore;
        kept.push_back(m_view[k]);
    }
    m_view.swap(kept);
    reindexView();
    // A position of -1, before the first row, is left alone.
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
    // The size of the view is the position past the last row; no step goes beyond it.
    m_pos = std::min(m_pos, int(m_view.size()));
}

void Recordset::movePrevious()
{
    requireOpen();
    if (bof())
        throw errors::noCurrentRecord();
    commitPendingEdit();
    purgeDeleted();
    // The result of the purge does not matter here: after it the position is on the row behind the
    // deleted one, and one step back is the row in front of it either way.
    m_pos = std::max(m_pos - 1, -1);
}

void Recordset::move(int offset)
{
    requireOpen();
    commitPendingEdit();
    purgeDeleted();
    // A jump too far stops before the first row or past the last one and raises nothing.
    m_pos = std::clamp(m_pos + offset, -1, int(m_view.size()));
}

int Recordset::absolutePosition() const
{
    requireOpen();
    // Rows count from 1. An empty recordset is at both ends, and as bof() is asked first it gives
    // -2.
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
    // Tested after the purge, so deleted rows do not count: with 3 rows left, 1 to 3 are accepted.
    if (position < 1 || position > int(m_view.size()))
        throw errors::invalidArgument(QStringLiteral("The position is outside the recordset."));
    m_pos = position - 1;
}

Recordset::Bookmark Recordset::bookmark() const
{
    // A bookmark is the row's number in the store, not its place in the view. It therefore
    // outlives a new sort or filter, as long as the row is shown, and can be used in a clone.
    return currentIndex();
}

void Recordset::setBookmark(Bookmark bookmark)
{
    requireOpen();
    commitPendingEdit();
    // The view is not purged here, so the index may still lead to a row deleted since; that is why
    // the flag is tested below.
    const std::vector<int>& where = viewIndex();
    const int at = bookmark >= 0 && bookmark < int(where.size()) ? where[bookmark] : -1;
    if (at < 0 || m_store->deleted(bookmark))
        throw errors::invalidArgument(QStringLiteral("The bookmark is not valid."));
    m_pos = at;
}

// The criteria of a text, read once while the same text is asked for again (a find in a loop).
std::shared_ptr<Criteria> Recordset::criteria(const QString& text) const
{
    if (!m_criteria || text != m_criteriaText) {
        m_criteria = Criteria::parse(text);
        m_criteriaText = text;
    }
    return m_criteria;
}

bool Recordset::find(const QString& criterion, int skipRecords, bool forward)
{
    requireOpen();
    commitPendingEdit();
    const std::shared_ptr<Criteria> crit = criteria(criterion);
    purgeDeleted();
    // skipRecords 0 tests the current row first. From position 2, a skip of 1 starts at position 3
    // going forward and at position 1 going back.
    int pos = std::clamp(m_pos, -1, int(m_view.size())) + (forward ? skipRecords : -skipRecords);
    while (pos >= 0 && pos < int(m_view.size())) {
        const int row = m_view[pos];
        const bool hit = crit->matches([&](const QString& f, bool* found) {
            const int i = fieldIndex(f);
            *found = i >= 0;
            return i >= 0 ? m_store->value(row, i) : QVariant();
        });
        if (hit) {
            m_pos = pos;
            return true;
        }
        pos += forward ? 1 : -1;
    }
    // Without a hit the position is left past the end the search ran towards, so eof() or bof() is
    // true afterwards.
    m_pos = forward ? int(m_view.size()) : -1;
    return false;
}

// The index from row numbers to the view is built when a bookmark is next set: most recordsets
// are walked, or shown, and never asked to go to one.
void Recordset::reindexView()
{
    m_where.clear();
    m_whereKnown = false;
}

const std::vector<int>& Recordset::viewIndex()
{
    if (!m_whereKnown) {
        // Rows not shown keep -1. A store of four rows with the view 2, 0 gives 1, -1, 0, -1.
        m_where.assign(size_t(m_store->rowCount()), -1);
        for (int k = 0; k < int(m_view.size()); ++k)
            m_where[m_view[k]] = k;
        m_whereKnown = true;
    }
    return m_where;
}

void Recordset::rebuildView()
{
    // The view is built anew from the store: rows in store order, less the deleted and the
    // filtered ones, then sorted. Old positions mean nothing in it, so the callers set m_pos
    // afterwards.
    m_view.clear();
    m_view.reserve(size_t(m_store->rowCount()));
    m_seenDeletions = m_store->deletions;
    std::shared_ptr<Criteria> crit;
    if (!m_filter.trimmed().isEmpty())
        crit = criteria(m_filter);
    for (int i = 0; i < m_store->rowCount(); ++i) {
        if (m_store->deleted(i))
            continue;
        if (crit && !crit->matches([&](const QString& f, bool* found) {
                const int k = fieldIndex(f);
                *found = k >= 0;
                return k >= 0 ? m_store->value(i, k) : QVariant();
            }))
            continue;
        m_view.push_back(i);
    }
    // Room was taken for every row; a filter that shows few gives the rest back.
    if (m_view.capacity() > 2 * m_view.size() + 1024)
        m_view.shrink_to_fit();
    if (!m_sort.trimmed().isEmpty()) {
        QVector<QPair<int, bool>> keys;
        // The text is a list such as "[Name] desc, Id", here Name descending and then Id
        // ascending. Without DESC as the second word a key ascends.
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
        // The sort keys are made once per row, not once per comparison.
        const size_t width = size_t(keys.size());
        std::vector<SortKeyColumn> columns;
        columns.reserve(width);
        for (size_t j = 0; j < width; ++j)
            columns.emplace_back(m_view.size(), [&](size_t k) { return m_store->value(m_view[k], keys[int(j)].first); });
        // What is sorted are places in m_view, since the sort keys are numbered by place and not
        // by store row.
        std::vector<int> order(m_view.size());
        for (size_t k = 0; k < m_view.size(); ++k)
            order[k] = int(k);
        // The sort is stable, so rows equal in all keys stay in store order. Later keys are looked
        // at only while the earlier ones are equal.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (size_t j = 0; j < width; ++j) {
                const int c = columns[j].compare(size_t(a), size_t(b));
                if (c != 0)
                    return keys[int(j)].second ? c > 0 : c < 0;
            }
            return false;
        });
        // Places are turned back into row numbers: the view 4, 7, 9 with the order 2, 0, 1 becomes
        // 9, 4, 7.
        std::vector<int> sorted(m_view.size());
        for (size_t k = 0; k < order.size(); ++k)
            sorted[k] = m_view[size_t(order[k])];
        m_view.swap(sorted);
    }
    reindexView();
}

void Recordset::setFilter(const QString& criteria)
{
    requireOpen();
    // The edit has to be written under the old view, because update() finds its row through the
    // current position.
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

// The clone sees edits at once, as the cells are the same, but has its own position and takes over
// neither filter nor sort: it shows all rows not deleted, in store order.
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

// Copies the view as it stands and does not filter or sort again, so a row edited since the last
// rebuild has the same place in both recordsets. The clone still starts on the first row.
std::unique_ptr<Recordset> Recordset::cloneAsShown() const
{
    requireOpen();
    auto c = std::make_unique<Recordset>();
    c->m_store = m_store;
    c->m_open = true;
    c->m_lock = m_lock;
    c->m_source = m_source;
    c->m_filter = m_filter;
    c->m_sort = m_sort;
    // Deletions this view has not caught up with yet are caught up with by the clone alike.
    c->m_view = m_view;
    c->m_seenDeletions = m_seenDeletions;
    c->reindexView();
    c->m_pos = 0;
    m_store->members.push_back(c.get());
    return c;
}

int Recordset::addListener(Listener listener)
{
    // Numbers only count up, so the id of a removed listener is not handed out again.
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
    // Holds the rows for the whole round, since a listener may close the last recordset that uses
    // them.
    const std::shared_ptr<Store> store = m_store;
    // A listener may also open or close recordsets and so change the list. The round goes over a
    // copy, and each member is looked up again before it is called, so one already gone is passed
    // over.
    const std::vector<Recordset*> members = store->members;
    for (Recordset* r : members)
        if (std::find(store->members.begin(), store->members.end(), r) != store->members.end())
            r->hear(change, row);
}

// The recordset that added the row has it as the last entry of its view already, and the test for
// that keeps it from showing twice. In the other views the row appears whatever their filter and
// sort say, until the next rebuild.
void Recordset::hear(RowChange change, int row)
{
    // A row added through another recordset shows at the end of this one's view too; a
    // recordset past its last row stays there.
    if (change == RowChange::Added && (m_view.empty() || m_view.back() != row)) {
        const bool atEnd = m_pos >= int(m_view.size());
        m_view.push_back(row);
        // The index is kept in step only if it was built; otherwise viewIndex() makes it when
        // needed.
        if (m_whereKnown) {
            if (int(m_where.size()) <= row)
                m_where.resize(size_t(row) + 1, -1);
            m_where[row] = int(m_view.size()) - 1;
        }
        if (atEnd)
            m_pos = int(m_view.size());
    }
    notify(change, row);
}

// The table and key are set on the shared rows and so hold for the clones too. The next
// writeTarget() works the target out again, while the fields' origins stay known.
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

QString Recordset::writtenColumn(int field) const
{
    requireOpen();
    const WriteTarget& target = writeTarget();
    return field >= 0 && field < target.columns.size() ? target.columns[field] : QString();
}

// Learns, once for the rows, where the fields come from and so where changes are written. The
// connection keeps what was learnt for the statement's text, so another recordset of the same
// statement and update table takes it from there.
const WriteTarget& Recordset::writeTarget() const
{
    Store& store = *m_store;
    if (store.targetKnown)
        return store.known->target;
    Connection& connection = store.connection.get();
    if (!store.originsKnown) {
        for (int i = 0; i < store.serverColumns.size(); ++i) {
            const ServerColumn& c = store.serverColumns[i];
            // PostgreSQL gives 0 as the table of an expression column, which has no origin to look
            // up.
            if (c.tableOid != 0)
                store.origins[i] = connection.serverColumnOrigin(c.tableOid, c.number);
        }
        store.originsKnown = true;
    }
    store.known = store.shape->target(store.origins, store.givenTable, store.givenKey);
    // Primary keys are asked for only while a target is learnt; one kept in the shape answers
    // without it.
    if (!store.known) {
        store.known = KnownTarget::learn(store.shape->names, store.origins, store.givenTable, store.givenKey,
                                         [&](const QString& table) { return connection.primaryKey(table); });
        store.shape->keep(store.known);
    }
    store.targetKnown = true;
    return store.known->target;
}

// The write target of a recordset that may be changed; raises why it may not.
const WriteTarget& Recordset::requireWritable() const
{
    // The lock is tested first, so a read-only recordset never causes a target to be learnt.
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
    const int n = m_store->fields.size();
    // Rows are only ever appended, so the count before the append is the new row's number. The
    // cells, the state and the pending entry have to be added together.
    const int added = m_store->rowCount();
    m_store->cells.append();
    m_store->state.push_back(RowNew);
    Pending& pending = m_store->pending[added];
    // A new row has nothing in the table yet, so its originals are Null. As its entry exists from
    // the start, setValue() takes no copy and just marks the fields that were set.
    pending.original.assign(size_t(n), Cell::null());
    pending.changed.assign(size_t(n), false);
    // The row goes into this view before share(), so hear() finds it at the end and does not add
    // it again.
    m_view.push_back(added);
    if (m_whereKnown) {
        m_where.resize(size_t(added) + 1, -1);
        m_where[added] = int(m_view.size()) - 1;
    }
    m_pos = int(m_view.size()) - 1;
    m_editMode = EditMode::Add;
    share(RowChange::Added, added);
}

// Puts what the table gave back (a new row's identity and defaults, or the row read again)
// into the fields that come from its columns.
void Recordset::setRowFromTable(int row, const QStringList& columns, const QVariantList& values)
{
    // Column names are looked up in lower case. A column selected twice fills two fields, and both
    // get the value; a column that fills no field is passed over. Cells are written directly,
    // without a pending entry, as these are the table's own values.
    const KnownTarget& known = *m_store->known;
    for (int k = 0; k < columns.size() && k < values.size(); ++k) {
        const auto it = known.fieldsOfColumn.constFind(columns[k].toLower());
        if (it == known.fieldsOfColumn.constEnd())
            continue;
        for (int i : *it)
            m_store->row(row)[i] = cellFromVariant(values[k], m_store->arena);
    }
}

namespace {
// The target table's columns that fill the recordset's fields, for a statement to give back.
QString knownColumnsList(const KnownTarget& known)
{
    QStringList columns = known.fieldsOfColumn.keys();
    if (columns.isEmpty())
        return QStringLiteral("*");
    // Sorted, the same columns give the same statement text, whatever order the keys come in.
    columns.sort();
    // A quote inside a name is doubled, so a"b is written as "a""b".
    for (QString& c : columns)
        c = QLatin1Char('"') + c.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return columns.join(QLatin1Char(','));
}
}

void Recordset::writeInsert(Connection& connection, int row)
{
    const KnownTarget& known = *m_store->known;
    const Pending& pending = m_store->pending.at(row);
    QString cols;
    QString marks;
    QVariantList params;
    for (int i = 0; i < m_store->fields.size(); ++i) {
        // Fields never set are left out, so the table's defaults fill them and RETURNING brings
        // those back. With none set at all the statement uses DEFAULT VALUES.
        if (!pending.changed[i] || known.quotedColumns[i].isEmpty())
            continue;
        if (!params.isEmpty()) {
            cols += QLatin1Char(',');
            marks += QLatin1Char(',');
        }
        cols += known.quotedColumns[i];
        marks += QLatin1Char('?');
        params << m_store->value(row, i);
    }
    QString sql = QStringLiteral("INSERT INTO ") + known.quotedTable;
    if (params.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + cols + QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    // Only the columns the recordset has: a login may not read every column of every table it
    // writes (the users' passwords).
    sql += QStringLiteral(" RETURNING ") + knownColumnsList(known);
    QVariantList values;
    QStringList columns;
    connection.executeReturning(sql, params, &values, &columns);
    setRowFromTable(row, columns, values);
}

namespace {
// Adds to a condition that the column holds the value (is Null for a Null or Empty value).
void appendMatch(QString& where, QVariantList& params, const QString& quotedColumn, const QVariant& original)
{
    if (!where.isEmpty())
        where += QLatin1String(" AND ");
    where += quotedColumn;
    // In SQL a comparison with NULL by = is never true, so such a value needs IS NULL and binds no
    // parameter.
    if (isNullOrEmpty(original)) {
        where += QLatin1String(" IS NULL");
    } else {
        where += QLatin1String(" = ?");
        params << original;
    }
}
}

void Recordset::writeUpdate(Connection& connection, int row)
{
    const KnownTarget& known = *m_store->known;
    const auto it = m_store->pending.find(row);
    if (it == m_store->pending.end())
        return;
    const Pending& pending = it->second;
    const int n = m_store->fields.size();
    QString sql;
    sql.reserve(64 + 24 * n);
    sql += QLatin1String("UPDATE ");
    sql += known.quotedTable;
    sql += QLatin1String(" SET ");
    QVariantList params;
    QString where;
    // Marks are bound in order and SET stands before WHERE, so the values of the condition are
    // gathered apart and added last.
    QVariantList whereParams;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const QString& column = known.quotedColumns[i];
        if (!pending.changed[i] || column.isEmpty())
            continue;
        if (any)
            sql += QLatin1Char(',');
        any = true;
        sql += column;
        sql += QLatin1String(" = ?");
        params << m_store->value(row, i);
        // A changed column must still hold the value it was read with, so a change made elsewhere
        // in the meantime is not overwritten. Price 10 set to 12 in the row with id 7 gives SET
        // price = ? WHERE price = ? AND id = ?, bound to 12, 10, 7. Key columns are left to
        // appendRowIdentity(), which adds them in any case.
        if (!known.keyColumn[i])
            appendMatch(where, whereParams, column, cellValue(pending.original[i], m_store->arena, m_store->kinds[i]));
    }
    // With no changed column to write there is no statement to send.
    if (!any)
        return;
    appendRowIdentity(row, where, whereParams);
    sql += QLatin1String(" WHERE ");
    sql += where;
    params += whereParams;
    // On the server, inside a transaction, the write goes with the next statement (a posting's
    // header and partner rows with its last writes and the commit).
    sendRowUpdate(connection, sql, params);
}

void Recordset::writeDelete(Connection& connection, int row)
{
    QString where;
    QVariantList params;
    appendRowIdentity(row, where, params);
    // The row is found by its key alone: other columns changed elsewhere do not stop the delete,
    // only a row that is no longer there under that key.
    const int affected = connection.execute(QStringLiteral("DELETE FROM ") + m_store->known->quotedTable + QStringLiteral(" WHERE ") + where, params);
    if (affected == 0)
        throw errors::rowConflict();
}

// The condition that finds the row in its table: its key, as last read from the table.
void Recordset::appendRowIdentity(int row, QString& where, QVariantList& params) const
{
    const KnownTarget& known = *m_store->known;
    const WriteTarget& target = known.target;
    // The original is used because a key field may itself be edited: a key changed from 7 to 8 is
    // still 7 in the table.
    for (int k = 0; k < target.key.size(); ++k)
        appendMatch(where, params, known.quotedKey[k], m_store->original(row, target.keyFields[k]));
}

// The row's values are now what the table holds.
void Recordset::endEdit(int row)
{
    // Without the pending entry the present cells are the originals of the next edit, and without
    // RowNew that edit is written as an UPDATE.
    m_store->pending.erase(row);
    m_store->state[row] &= quint8(~RowNew);
    m_editMode = EditMode::None;
}

void Recordset::update()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        return;
    const int row = currentIndex();
    // This also makes sure that m_store->known is set, which the write methods rely on.
    requireWritable();
    Connection& connection = m_store->connection.get();
    // The flag counts besides the mode, because a row added through another recordset on the same
    // rows is still to be inserted, though the mode here is only InProgress.
    if (m_editMode == EditMode::Add || (m_store->state[row] & RowNew))
        writeInsert(connection, row);
    else
        writeUpdate(connection, row);
    // Reached only when the write did not raise; after a failure the edit stays open and can be
    // corrected, tried again or cancelled.
    endEdit(row);
    share(RowChange::Changed, row);
}

void Recordset::updateWith(RowsUpdate& rows)
{
    requireOpen();
    const WriteTarget& target = requireWritable();
    const int row = currentIndex();
    if (m_editMode == EditMode::Add || (m_store->state[row] & RowNew))
        throw errors::invalidArgument(QStringLiteral("a new row is written by itself"));
    if (target.table.compare(rows.table(), Qt::CaseInsensitive) != 0)
        throw errors::invalidArgument(QStringLiteral("rows of %1 gathered for %2").arg(target.table, rows.table()));
    const int keyField = fieldIndex(rows.key());
    if (keyField < 0)
        throw errors::itemNotFound(rows.key());
    QVariantList values;
    values.reserve(rows.columns().size());
    // The gathered columns are taken from the row whether they were changed or not.
    for (const QString& column : rows.columns()) {
        const int i = fieldIndex(column);
        if (i < 0)
            throw errors::itemNotFound(column);
        values << value(i);
    }
    // endEdit() below forgets which fields were changed, so a change to a column that is not
    // gathered would be lost without a word; it is refused before anything is handed over. The
    // exact name is tried before the slower comparison that ignores case.
    if (const auto it = m_store->pending.find(row); it != m_store->pending.end()) {
        for (int i = 0; i < m_store->fields.size(); ++i)
            if (it->second.changed[i] && !rows.columns().contains(target.columns[i])
                && !rows.columns().contains(target.columns[i], Qt::CaseInsensitive))
                throw errors::notUpdatable(QStringLiteral("%1 is not among the columns gathered").arg(m_store->fields[i].name));
    }
    rows.set(value(keyField), std::move(values));
    // The values are handed over even for a row without an edit; only the end of an edit is left
    // out then.
    if (m_editMode == EditMode::None)
        return;
    endEdit(row);
    share(RowChange::Changed, row);
}

void Recordset::cancelUpdate()
{
    requireOpen();
    if (m_editMode == EditMode::None)
        return;
    const int row = currentIndex();
    m_editMode = EditMode::None;
    if (m_store->state[row] & RowNew) {
        // A new row given up is flagged like a deleted one and stays in the store, so the numbers
        // of the other rows, and the bookmarks, remain right.
        m_store->state[row] |= RowDeleted;
        m_store->pending.erase(row);
        ++m_store->deletions;
        std::erase_if(m_view, [this](int i) { return m_store->deleted(i); });
        reindexView();
        // The line above the reindexing dropped all deleted rows from this view, those of other
        // recordsets too, so every deletion so far counts as seen.
        m_seenDeletions = m_store->deletions;
        m_pos = m_view.empty() ? 0 : int(m_view.size()) - 1;
        share(RowChange::Removed, row);
    } else {
        const auto it = m_store->pending.find(row);
        if (it != m_store->pending.end()) {
            // The saved cells go back into the shared row, so the clones see the old values again
            // as well.
            std::copy(it->second.original.begin(), it->second.original.end(), m_store->row(row));
            m_store->pending.erase(it);
        }
        share(RowChange::Changed, row);
    }
}

void Recordset::deleteCurrent()
{
    requireOpen();
    const int row = currentIndex();
    requireWritable();
    // A row not yet inserted has nothing to delete in its table. For the others the DELETE comes
    // first, so the row is flagged only if that succeeds.
    if (!(m_store->state[row] & RowNew))
        writeDelete(m_store->connection.get(), row);
    m_store->state[row] |= RowDeleted;
    m_store->pending.erase(row);
    // The view still holds the row and the position stays on it: reading it raises noCurrentRecord
    // until the next move, and moveNext() then lands on the row that followed.
    ++m_store->deletions;
    m_editMode = EditMode::None;
    share(RowChange::Removed, row);
}

void Recordset::resync()
{
    const int row = currentIndex();
    // The lock is not asked, so a read-only recordset can read its row again too, provided the row
    // can be found in a table.
    const WriteTarget& target = writeTarget();
    if (!target.writable())
        throw errors::notUpdatable(target.refusal);
    Connection& connection = m_store->connection.get();
    QString where;
    QVariantList params;
    appendRowIdentity(row, where, params);
    Cursor q = connection.query(QStringLiteral("SELECT ") + knownColumnsList(*m_store->known) + QStringLiteral(" FROM ") + m_store->known->quotedTable +
                                    QStringLiteral(" WHERE ") + where,
                                params);
    if (!q.next())
        throw errors::rowGone();
    QStringList columns;
    QVariantList values;
    for (int k = 0; k < q.columnCount(); ++k) {
        columns << q.columnName(k);
        values << q.value(k);
    }
    // The unwritten edit is dropped only now that the new values are at hand; if the row was gone,
    // it is still there. Fields that do not come from the table's columns keep what they hold.
    m_store->pending.erase(row);
    setRowFromTable(row, columns, values);
    m_editMode = EditMode::None;
    share(RowChange::Changed, row);
}

} // namespace orv
