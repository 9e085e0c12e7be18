#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QHash>
#include <QVector>
#include <memory>
#include <vector>

#include "db/error.h"

namespace orv {

class Connection;

enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
enum class EditMode { None = 0, InProgress = 1, Add = 2 };

struct FieldInfo {
    QString name;
    int type = QMetaType::UnknownType;   // QMetaType id of the values (QDateTime for dates)
    bool isDate = false;
};

// A client-side static recordset: every row of the result is held in memory, so moving,
// finding, filtering and sorting never go back to the database. Rows changed through it are
// written back through the row's key (optimistic: the write also matches the original values
// of the changed columns, and a write that finds no row is a conflict the caller sees).
class Recordset {
public:
    Recordset();
    ~Recordset();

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
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    QVariant operator[](const QString& name) const { return value(name); }
    QVariant operator[](int index) const { return value(index); }
    // Changes a field of the current row; the change is written by update().
    void setValue(const QString& name, const QVariant& value);
    void setValue(int index, const QVariant& value);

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

    // Editing.
    LockType lockType() const { return m_lock; }
    EditMode editMode() const { return m_editMode; }
    void addNew();
    // Writes the current row's changes; a new row is inserted and read back, so its identity
    // and its column defaults are current afterwards.
    void update();
    void cancelUpdate();
    void deleteCurrent();
    // Reads the current row again from the database.
    void resync();
    // For a select over joined tables: which table the rows are written to and its key.
    void setUpdateTable(const QString& table, const QStringList& keyColumns = {});
    QString updateTable() const;

    // The statement the recordset was opened with.
    QString source() const { return m_source; }
    Connection* connection() const { return m_connection; }

private:
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original;
        QVector<bool> changed;
        bool deleted = false;
        bool isNew = false;
    };
    struct Store {
        QVector<FieldInfo> fields;
        std::vector<Row> rows;
        QHash<QString, int> index;   // lower-case field name -> position
        QString table;
        QStringList key;
        bool keyResolved = false;
        int deletions = 0;           // rows deleted so far; views purge when they fall behind
    };

    void requireOpen() const;
    Row& currentRow();
    const Row& currentRow() const;
    void rebuildView();
    void commitPendingEdit();
    bool purgeDeleted();
    void writeUpdate(Row& row);
    void writeInsert(Row& row);
    void writeDelete(Row& row);
    void resolveKey();
    QList<int> changedTableFields(const Row& row, const QStringList& tableCols) const;
    void appendRowIdentity(const QVector<QVariant>& values, const QStringList& tableCols, QStringList& where,
                           QVariantList& params) const;
    QVariant normalise(const QVariant& value, const FieldInfo& info) const;
    void setRowFromRecord(Row& row, const QVector<QString>& names, const QVector<QVariant>& values);

    std::shared_ptr<Store> m_store;
    std::vector<int> m_view;   // indexes into m_store->rows, in view order
    int m_pos = 0;             // index into m_view; -1 BOF, m_view.size() EOF
    int m_seenDeletions = 0;
    bool m_open = false;
    LockType m_lock = LockType::ReadOnly;
    EditMode m_editMode = EditMode::None;
    QString m_filter;
    QString m_sort;
    QString m_source;
    Connection* m_connection = nullptr;

    friend class RecordsetModel;
};

using RecordsetPtr = std::unique_ptr<Recordset>;

} // namespace orv
