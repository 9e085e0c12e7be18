#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "db/error.h"

namespace orv {

class Connection;
class Recordset;

namespace audit {

// The columns of a journal row that the writer sets by itself (the ones it copies from a
// document's header and line or from the user's row follow them, see RowShape).
enum Column : int {
    NameOper,
    TovarNumber,
    TovarName,
    Point1Number,
    Point1Name,
    Point2Number,
    Point2Name,
    CliSaldo,
    CliSaldoDol,
    Message,
    ArticlName,
    ActPass,
    DateOperClient,
    CompNumber,
    UserNumber,
    UserName,
    SetByTheWriter,   // the number of the columns above
};

// The columns a journal row can carry, each with its number: the writer's own columns, the
// fields of a header, a line and the user's row it copies (all fixed, numbered once for every
// row), then the columns of a user's rights row, numbered as they are first met. A row keeps its
// values by these numbers, so building and storing it looks no column up by name.
class RowShape {
public:
    int size() const;
    // The number of the fixed columns (the first of them all).
    static int fixedSize();
    const QString& name(int column) const;
    // The column of the (lower-case) name, numbered now when it is new.
    int column(const QString& name);
    // The column of one of the fixed names; -1 for any other name.
    static int fixedColumn(const QString& name);
    // The columns of the (lower-case) names, in their order, numbered now when new.
    std::vector<int> columns(const QStringList& names);

private:
    QStringList m_learnt;
    QHash<QString, int> m_learntIndex;
};

// Values by column number, in the order they were set.
using ColumnValues = std::vector<std::pair<int, QVariant>>;

// Values by column number with a mark of the columns set: what rows share (see JournalRow).
class SharedValues {
public:
    // Sets the values in their order; a column set again takes the new value.
    void setAll(const ColumnValues& values);
    bool has(int column) const { return size_t(column) < m_set.size() && m_set[size_t(column)]; }
    const QVariant& value(int column) const { return m_values[size_t(column)]; }

private:
    std::vector<QVariant> m_values;
    std::vector<bool> m_set;
};

// One journal row as built: a value for each column set. A column set again takes the new
// value. A column never set is left out of the insert (the journal's default applies); one set
// to an empty value is stored as Null.
// The values many rows carry alike (the user's and the rights' columns) are set by sharing one
// SharedValues: they read as if set at that moment, over what the row had, and a column set
// later takes the row's own value again.
class JournalRow {
public:
    explicit JournalRow(int columns) : m_values(size_t(columns)), m_set(size_t(columns), Unset) {}

    void set(int column, QVariant value);
    // Sets the shared values (once a row).
    void setShared(std::shared_ptr<const SharedValues> values);
    bool has(int column) const { return own(column) != Unset || (m_shared && m_shared->has(column)); }
    const QVariant& value(int column) const
    {
        return own(column) != SetAfterShared && m_shared && m_shared->has(column) ? m_shared->value(column) : m_values[size_t(column)];
    }

    // The goods item whose name the row is to carry, read when the held rows are stored.
    std::optional<int> nameWanted;

private:
    enum State : quint8 { Unset, Set, SetAfterShared };
    State own(int column) const { return size_t(column) < m_set.size() ? State(m_set[size_t(column)]) : Unset; }

    std::vector<QVariant> m_values;
    std::vector<quint8> m_set;
    std::shared_ptr<const SharedValues> m_shared;
};

// A field a row copies from a recordset under the field's own name, and what a Null of it
// becomes (an invalid default keeps the Null).
struct CopiedField {
    QString name;
    int column = -1;
    QVariant nullDefault;
};

// Where the copied fields sit in a recordset: found by name once for a set of field names, and
// again only when a recordset with other fields comes.
class FieldPositions {
public:
    // The positions in `rs` of `fields`, in their order; -1 for a field it lacks.
    const std::vector<int>& of(const Recordset& rs, const std::vector<CopiedField>& fields);

private:
    std::optional<QStringList> m_names;
    std::vector<int> m_positions;
};

// The fields a row copies from a document's header and from a line, and the switches it copies
// from the user's row (as 0 or 1).
const std::vector<CopiedField>& headerFields();
const std::vector<CopiedField>& lineFields();
const std::vector<CopiedField>& userSwitches();

// A row the journal did not store, and why.
struct UnstoredRow {
    const JournalRow* row = nullptr;
    ErrorInfo why;
};

// Stores the rows in the journal in their order: of each row, the columns it set that the
// journal has; a row with none of them is not stored. The rows go in one transaction, each by
// the insert kept prepared for its set of columns; when one fails they are tried one by one,
// and a row that fails is passed over. Never raises: answers the rows it could not store (none
// when all went in).
std::vector<UnstoredRow> storeRows(Connection& journal, const RowShape& shape, const std::vector<JournalRow>& rows);

} // namespace audit

} // namespace orv
