#include "audit/journal_row.h"

#include "db/connection.h"
#include "db/recordset.h"
#include "db/recordset_shape.h"
#include "db/transaction.h"

#include <QSet>

#include <iterator>

namespace orv::audit {

namespace {

const QString kTable = QStringLiteral("sys_jrn");

// The names of the writer's own columns, in the order of Column.
constexpr const char* kWriterColumns[] = {
    "name_oper",   "tovar_number",     "tovar_name",  "point1_number", "point1_name", "point2_number", "point2_name", "cli_saldo",
    "cli_saldo_dol", "message",        "articl_name", "act_pass",      "date_oper_client", "comp_number", "user_number", "user_name",
};
static_assert(std::size(kWriterColumns) == SetByTheWriter);

// A header's fields copied as they are, after its number, document number and article.
constexpr const char* kHeaderFields[] = {
    "date_utv",     "date_nakl",     "osn",     "prim",     "nakl_type", "rash_prih",          "utv",              "kurs",
    "sys_kurs",     "nakl_rash",     "nakl_rash_dol",       "nakl_rash_me", "nakl_rash_me_dol", "vid_plat",        "dov_number",
    "cena_rozn_select", "sum_opt",   "sum_opt_dol", "sum_rozn", "sum_dol",  "sum_tara",           "sum_tara_dol",     "bundle_nakl_number",
    "flag",         "r_dol",         "sum_vzr", "sum_vzr_dol", "return", "delive_point_number", "sum_weight",       "sum_volume",
};
// A line's numbers and prices, copied with a Null as 0, after its batches and goods item.
constexpr const char* kLineFields[] = {"kol", "cena_zak", "cena_zak_dol", "cena_opt", "cena_opt_dol", "cena_rozn", "cena_dol", "tara", "list_zakaz_number"};
constexpr const char* kUserSwitches[] = {"admin", "sprav", "tovar_sprav", "cli_sprav", "articl_sprav", "route_sprav", "point_sprav"};

// The fixed columns: the writer's own, then every field a row copies by its name.
struct FixedColumns {
    QStringList names;
    QHash<QString, int> index;

    void add(const QString& name)
    {
        if (index.contains(name))
            return;
        index.insert(name, int(names.size()));
        names << name;
    }
};

const FixedColumns& fixedColumns()
{
    static const FixedColumns fixed = [] {
        FixedColumns f;
        for (const char* name : kWriterColumns)
            f.add(QString::fromLatin1(name));
        for (const char* name : {"nakl_number", "doc_number", "articl_number"})
            f.add(QString::fromLatin1(name));
        for (const char* name : kHeaderFields)
            f.add(QString::fromLatin1(name));
        for (const char* name : {"list_number", "reestr_number", "reestr2_number", "serial_number"})
            f.add(QString::fromLatin1(name));
        for (const char* name : kLineFields)
            f.add(QString::fromLatin1(name));
        for (const char* name : kUserSwitches)
            f.add(QString::fromLatin1(name));
        return f;
    }();
    return fixed;
}

CopiedField copied(const char* name, const QVariant& nullDefault = QVariant())
{
    const QString n = QString::fromLatin1(name);
    return CopiedField{n, RowShape::fixedColumn(n), nullDefault};
}

// Insert texts kept for the sets of columns met, a thread's own: a posting's rows store one or
// two sets, the same from posting to posting. More sets than this (a journal whose columns keep
// changing) start the list again.
constexpr int kMostTexts = 32;

// The insert of one row storing the columns named, built once for the names; the connection
// prepares each text once and keeps it.
QString insertText(const QStringList& names)
{
    thread_local QHash<QStringList, QString> texts;
    if (const auto at = texts.constFind(names); at != texts.constEnd())
        return *at;
    if (texts.size() >= kMostTexts)
        texts.clear();
    QString sql = QStringLiteral("insert into ") + quoteIdentifier(kTable) + QStringLiteral(" (");
    QString marks;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0) {
            sql += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        sql += quoteIdentifier(names[i]);
        marks += QLatin1Char('?');
    }
    sql += QStringLiteral(") values (") + marks + QLatin1Char(')');
    texts.insert(names, sql);
    return sql;
}

// Which columns of a journal it stores, found once for its list of columns (a thread's own):
// the fixed columns by number, any other by name.
struct JournalColumns {
    QStringList columns;
    QSet<QString> names;
    std::vector<bool> fixedStored;
};

const JournalColumns& journalColumns(const QStringList& has)
{
    thread_local JournalColumns known;
    if (known.columns.isSharedWith(has) || (!known.columns.isEmpty() && known.columns == has))
        return known;
    known.columns = has;
    known.names = QSet<QString>(has.cbegin(), has.cend());
    const QStringList& fixed = fixedColumns().names;
    known.fixedStored.assign(size_t(fixed.size()), false);
    for (qsizetype c = 0; c < fixed.size(); ++c)
        known.fixedStored[size_t(c)] = known.names.contains(fixed[c]);
    return known;
}

// The columns of the shape the journal has, in their order.
std::vector<int> storableColumns(Connection& journal, const RowShape& shape)
{
    const QStringList has = journal.tableColumns(kTable);
    if (has.isEmpty())
        throw errors::unspecified(QStringLiteral("The journal database has no table %1.").arg(kTable));
    const JournalColumns& known = journalColumns(has);
    std::vector<int> storable;
    const int fixed = RowShape::fixedSize();
    const int size = shape.size();
    storable.reserve(size_t(size));
    for (int c = 0; c < size; ++c)
        if (c < fixed ? known.fixedStored[size_t(c)] : known.names.contains(shape.name(c)))
            storable.push_back(c);
    return storable;
}

// Inserts rows one statement each; rows that store the same columns as the row before reuse
// its text and its list of values.
class RowInserter {
public:
    RowInserter(Connection& journal, const RowShape& shape, const std::vector<int>& storable)
        : m_journal(journal), m_shape(shape), m_storable(storable)
    {
    }

    // Stores the row; a row with none of the journal's columns is not stored. Raises on failure.
    void insert(const JournalRow& row)
    {
        m_next.clear();
        for (int c : m_storable)
            if (row.has(c))
                m_next.push_back(c);
        if (m_next.empty())
            return;
        if (m_next != m_columns || m_sql.isEmpty()) {
            m_columns.swap(m_next);
            QStringList names;
            names.reserve(qsizetype(m_columns.size()));
            for (int c : m_columns)
                names << m_shape.name(c);
            m_sql = insertText(names);
        }
        m_values.clear();
        m_values.reserve(qsizetype(m_columns.size()));
        for (int c : m_columns)
            m_values.append(row.value(c));
        m_journal.execute(m_sql, m_values);
    }

private:
    Connection& m_journal;
    const RowShape& m_shape;
    const std::vector<int>& m_storable;
    std::vector<int> m_columns;
    std::vector<int> m_next;
    QString m_sql;
    QVariantList m_values;
};

} // namespace

int RowShape::fixedSize()
{
    return int(fixedColumns().names.size());
}

int RowShape::size() const
{
    return int(fixedColumns().names.size() + m_learnt.size());
}

const QString& RowShape::name(int column) const
{
    const QStringList& fixed = fixedColumns().names;
    return column < fixed.size() ? fixed[column] : m_learnt[column - fixed.size()];
}

int RowShape::column(const QString& name)
{
    if (const int fixed = fixedColumn(name); fixed >= 0)
        return fixed;
    if (const auto at = m_learntIndex.constFind(name); at != m_learntIndex.constEnd())
        return *at;
    const int c = size();
    m_learnt << name;
    m_learntIndex.insert(name, c);
    return c;
}

int RowShape::fixedColumn(const QString& name)
{
    return fixedColumns().index.value(name, -1);
}

std::vector<int> RowShape::columns(const QStringList& names)
{
    // Every posting's rows start a shape of their own and learn the same rights columns in the
    // same order: a shape that has learnt nothing yet and meets the names the last such shape met
    // takes what that one learnt whole (shared, not copied) instead of numbering each name again.
    struct Learnt {
        QStringList names;
        QStringList learnt;
        QHash<QString, int> learntIndex;
        std::vector<int> columns;
    };
    static thread_local std::optional<Learnt> last;
    const bool fresh = m_learnt.isEmpty();
    if (fresh && last && last->names == names) {
        m_learnt = last->learnt;
        m_learntIndex = last->learntIndex;
        return last->columns;
    }
    std::vector<int> out;
    out.reserve(size_t(names.size()));
    for (const QString& name : names)
        out.push_back(column(name));
    if (fresh)
        last = Learnt{names, m_learnt, m_learntIndex, out};
    return out;
}

void SharedValues::setAll(const ColumnValues& values)
{
    for (const auto& [column, value] : values) {
        if (size_t(column) >= m_values.size()) {
            m_values.resize(size_t(column) + 1);
            m_set.resize(size_t(column) + 1, false);
        }
        m_values[size_t(column)] = value;
        m_set[size_t(column)] = true;
    }
}

void JournalRow::set(int column, QVariant value)
{
    if (size_t(column) >= m_values.size()) {
        m_values.resize(size_t(column) + 1);
        m_set.resize(size_t(column) + 1, Unset);
    }
    m_values[size_t(column)] = std::move(value);
    m_set[size_t(column)] = m_shared ? SetAfterShared : Set;
}

void JournalRow::setShared(std::shared_ptr<const SharedValues> values)
{
    m_shared = std::move(values);
}

const std::vector<int>& FieldPositions::of(const Recordset& rs, const std::vector<CopiedField>& fields)
{
    const QStringList& names = rs.fieldNames();
    if (!m_names || *m_names != names) {
        m_positions.clear();
        m_positions.reserve(fields.size());
        for (const CopiedField& f : fields)
            m_positions.push_back(rs.fieldIndex(f.name));
        m_names = names;
    }
    return m_positions;
}

const std::vector<CopiedField>& headerFields()
{
    static const std::vector<CopiedField> fields = [] {
        std::vector<CopiedField> f{copied("nakl_number"), copied("doc_number", QString()), copied("articl_number", 0)};
        for (const char* name : kHeaderFields)
            f.push_back(copied(name));
        return f;
    }();
    return fields;
}

const std::vector<CopiedField>& lineFields()
{
    static const std::vector<CopiedField> fields = [] {
        std::vector<CopiedField> f{copied("list_number")};
        for (const char* name : {"reestr_number", "reestr2_number", "tovar_number"})
            f.push_back(copied(name, 0));
        for (const char* name : kLineFields)
            f.push_back(copied(name, 0));
        f.push_back(copied("serial_number", QStringLiteral("0")));
        return f;
    }();
    return fields;
}

const std::vector<CopiedField>& userSwitches()
{
    static const std::vector<CopiedField> fields = [] {
        std::vector<CopiedField> f;
        for (const char* name : kUserSwitches)
            f.push_back(copied(name, 0));
        return f;
    }();
    return fields;
}

std::vector<UnstoredRow> storeRows(Connection& journal, const RowShape& shape, const std::vector<JournalRow>& rows)
{
    std::vector<UnstoredRow> unstored;
    std::vector<int> storable;
    try {
        storable = storableColumns(journal, shape);
    } catch (const std::exception& e) {
        for (const JournalRow& row : rows)
            unstored.push_back({&row, errorInfoOf(e)});
        return unstored;
    }
    RowInserter inserter(journal, shape, storable);
    if (rows.size() > 1) {
        try {
            Transaction together(journal);
            for (const JournalRow& row : rows)
                inserter.insert(row);
            together.commit();
            return unstored;
        } catch (const std::exception&) {
            // One of them is refused: each is tried alone below, and only that one is lost.
        }
    }
    for (const JournalRow& row : rows) {
        try {
            inserter.insert(row);
        } catch (const std::exception& e) {
            unstored.push_back({&row, errorInfoOf(e)});
        }
    }
    return unstored;
}

} // namespace orv::audit
