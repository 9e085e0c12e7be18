#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QHash>
#include <QVector>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "db/cell.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/recordset_shape.h"
#include "db/recordset_target.h"

namespace orv {

class Criteria;
class RowsUpdate;

enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
enum class EditMode { None = 0, InProgress = 1, Add = 2 };

struct FieldInfo {
    QString name;
    int type = QMetaType::UnknownType;   // QMetaType id of the values (QDateTime for dates)
    bool isDate = false;
};

// What happened to the rows a recordset shows, as its listeners hear it. Added, Changed and
// Removed come from whichever recordset sharing the rows (the recordset or a clone) made the
// change; the row is given by its bookmark.
enum class RowChange {
    Added,      // a row was added; it shows at the end of the view
    Changed,    // values of the row changed (set, written, read again or put back)
    Removed,    // the row was deleted, or a new row cancelled
    Rebuilt,    // this recordset's view was rebuilt (filter, sort)
    Reopened,   // this recordset was opened or closed: its fields and rows are new
    Gone,       // this recordset is being destroyed
};

// A client-side static recordset: every row of the result is held in memory, so moving,
// finding, filtering and sorting never go back to the database. Rows changed through it are
// written back through the row's key (optimistic: the write also matches the original values
// of the changed columns, and a write that finds no row is a conflict the caller sees).
//
// The table written to is learnt from the engine, which tells where each field comes from
// (see resolveWriteTarget): the update table and key when given, otherwise the one table whose
// key is among the fields. A field that comes from no table or from another table is never
// written; changing it raises. The recordset holds its connection by handle: the rows stay
// readable after the connection is closed for another database or destroyed, but whatever
// would go to the database then raises errors::connectionGone().
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs the statement on the connection and holds its rows. Raises DbError on failure,
    // leaving the recordset unopened with no fields.
    void open(Connection& connection, const QString& sql, const QVariantList& params = {},
              LockType lock = LockType::ReadOnly);
    bool isOpen() const { return m_open; }
    void close();

    // Fields of the current row.
    int fieldCount() const;
    QString fieldName(int index) const;
    const FieldInfo& fieldInfo(int index) const;
    int fieldIndex(const QString& name) const;   // -1 when absent; letter case ignored
    // The fields' names in their order. Recordsets of one statement share one list, so a caller
    // that found fields by position tells whether its positions still hold by comparing the list
    // it found them in with this one, which for a shared list compares no names.
    const QStringList& fieldNames() const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(int index) const
    {
        // Every value a list shows comes this way: checked here, a failure raised out of line.
        if (m_open && m_pos >= 0 && size_t(m_pos) < m_view.size() && index >= 0 && index < m_store->fields.size()) {
            const int r = m_view[size_t(m_pos)];
            if (!m_store->deleted(r))
                return m_store->value(r, index);
        }
        return checkedValue(index);
    }
    QVariant value(const QString& name) const;
    QVariant operator[](const QString& name) const { return value(name); }
    QVariant operator[](int index) const { return value(index); }
    // Changes a field of the current row; the change is written by update(). Raises
    // errors::notUpdatable() naming the field when it is not written back.
    void setValue(const QString& name, const QVariant& value);
    void setValue(int index, const QVariant& value);
    // Whether changes of the field are written back: the recordset is not read-only, it has a
    // table to write to and the field comes from that table. The first call learns where the
    // fields come from (which may ask the database).
    bool fieldUpdatable(int index) const;
    // The field of the current row as it was read (or last written), whatever has been
    // changed in it since.
    QVariant originalValue(int index) const;

    // Position.
    int recordCount() const;
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return recordCount() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int offset);
    // 1-based position of the current row; -2 before the first row, -3 after the last.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    // A bookmark stays valid for the row while the recordset (or a clone) lives.
    using Bookmark = int;
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    // Searches for the first row meeting one criterion ("name = 'x'", "kol > 5",
    // "name LIKE 'ab*'"), starting at the current row (after skipping rows), forward or
    // backward. Leaves the recordset at EOF (or BOF) when nothing is found.
    bool find(const QString& criterion, int skipRecords = 0, bool forward = true);
    // Shows only the rows meeting the criteria (clauses joined with AND / OR, parentheses);
    // an empty filter shows every row again.
    void setFilter(const QString& criteria);
    QString filter() const { return m_filter; }
    // Orders the rows by "field [ASC|DESC], ..."; an empty text restores the original order.
    void setSort(const QString& sort);
    QString sort() const { return m_sort; }
    // A second recordset over the same rows with its own position, filter and sort.
    std::unique_ptr<Recordset> clone() const;
    // A clone that shows the rows this one shows, in its order, under its filter and sort
    // (neither run again), at its first row.
    std::unique_ptr<Recordset> cloneAsShown() const;

    // Editing.
    LockType lockType() const { return m_lock; }
    EditMode editMode() const { return m_editMode; }
    void addNew();
    // Writes the current row's changes; a new row is inserted and read back, so its identity
    // and its column defaults are current afterwards.
    void update();
    // Puts the current row's values of the columns `rows` writes into `rows`, to go to the
    // database with other rows in one statement (db/row_batch.h), and takes the row's changes
    // as written: it reads as after update(). For rows a posting holds locked, so nobody else
    // changes them meanwhile; the caller writes `rows` before anything reads them from the
    // database. A change to a column `rows` does not write raises, as the row must be the
    // recordset's own table's, found by the key `rows` names.
    void updateWith(RowsUpdate& rows);
    void cancelUpdate();
    void deleteCurrent();
    // Reads the current row again from the database.
    void resync();
    // For a select over joined tables: which table the rows are written to and its key (the
    // table's primary key when none is given).
    void setUpdateTable(const QString& table, const QStringList& keyColumns = {});
    // The table the rows are written to; empty when the recordset cannot be written.
    QString updateTable() const;
    // The column of that table a field is written to; empty when the field is never written.
    QString writtenColumn(int field) const;

    // The statement the recordset was opened with.
    QString source() const { return m_source; }
    // The connection it was opened on (and writes through).
    ConnectionHandle connection() const { return m_store ? m_store->connection : ConnectionHandle(); }

    // Listens to changes of the rows (see RowChange); returns the id that stops it.
    using Listener = std::function<void(RowChange change, Bookmark row)>;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    enum RowState : quint8 { RowDeleted = 1, RowNew = 2 };
    // A column of a PostgreSQL result as the server describes it; looked up by name only
    // when the recordset is first edited.
    struct ServerColumn {
        quint32 tableOid = 0;
        int number = 0;
    };
    // A row changed through the recordset and not yet written: the values it had before.
    struct Pending {
        std::vector<Cell> original;
        std::vector<bool> changed;
    };
    // The rows, shared by a recordset and its clones: one cell per field and row, text in the
    // arena, so a held row costs little more than its values.
    struct Store {
        QVector<FieldInfo> fields;
        std::vector<ColumnKind> kinds;
        CellRows cells;               // row after row
        CellArena arena;
        std::vector<quint8> state;    // RowState bits per row
        std::unordered_map<int, Pending> pending;
        std::shared_ptr<RecordsetShape> shape;   // the fields' names and index, the targets learnt
        ConnectionHandle connection;
        QVector<ColumnOrigin> origins;          // where each field comes from
        QVector<ServerColumn> serverColumns;    // until origins are known (PostgreSQL)
        bool originsKnown = false;
        QString givenTable;
        QStringList givenKey;
        std::shared_ptr<const KnownTarget> known;   // the write target, once learnt
        bool targetKnown = false;
        int deletions = 0;           // rows deleted so far; views purge when they fall behind
        std::vector<Recordset*> members;   // the recordsets sharing these rows

        int rowCount() const { return int(state.size()); }
        Cell* row(int r) { return cells.row(r); }
        const Cell* row(int r) const { return cells.row(r); }
        bool deleted(int r) const { return state[r] & RowDeleted; }
        QVariant value(int r, int f) const { return cellValue(row(r)[f], arena, kinds[f]); }
        QVariant original(int r, int f) const;
    };

    void requireOpen() const;
    int currentIndex() const;   // the current row's number in the store; raises when none
    QVariant checkedValue(int index) const;
    void rebuildView();
    void reindexView();
    const std::vector<int>& viewIndex();
    void commitPendingEdit();
    bool purgeDeleted();
    const WriteTarget& writeTarget() const;
    const WriteTarget& requireWritable() const;
    void writeUpdate(Connection& connection, int row);
    void writeInsert(Connection& connection, int row);
    void writeDelete(Connection& connection, int row);
    void appendRowIdentity(int row, QString& sql, QVariantList& params) const;
    void setRowFromTable(int row, const QStringList& columns, const QVariantList& values);
    void endEdit(int row);
    void detach();
    void share(RowChange change, int row);
    void hear(RowChange change, int row);
    void notify(RowChange change, int row);
    std::shared_ptr<Criteria> criteria(const QString& text) const;

    std::shared_ptr<Store> m_store;
    std::vector<int> m_view;   // row numbers of the store, in view order
    std::vector<int> m_where;  // per row number: its index in m_view, -1 when not shown (see viewIndex)
    bool m_whereKnown = false;
    int m_pos = 0;             // index into m_view; -1 BOF, m_view.size() EOF
    int m_seenDeletions = 0;
    bool m_open = false;
    LockType m_lock = LockType::ReadOnly;
    EditMode m_editMode = EditMode::None;
    QString m_filter;
    QString m_sort;
    QString m_source;
    mutable QString m_criteriaText;   // the last criteria read, kept for repeated finds
    mutable std::shared_ptr<Criteria> m_criteria;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 0;

    friend class RecordsetModel;
};

inline const QStringList& Recordset::fieldNames() const
{
    static const QStringList none;
    return m_store ? m_store->shape->names : none;
}

using RecordsetPtr = std::unique_ptr<Recordset>;

} // namespace orv
