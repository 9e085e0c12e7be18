#include "audit/journal.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "workstation/context.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/value.h"
#include "schema/schema_def.h"

#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <memory>
#include <optional>

namespace orv {

namespace {

const QString kTable = QStringLiteral("sys_jrn");
// A held row whose goods name is still to be read carries the goods number under this name
// (no journal column has it, so it is never stored).
const QString kNameWanted = QStringLiteral("\x01tovar_name_of");
// Goods numbers per statement when the names of held rows are read together.
constexpr int kNamesPerRead = 500;

// Runs one step of the writer; a step that fails is passed over.
template <typename F>
void step(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

// About the columns a journal row of a document line carries.
constexpr int kColumnsOfARow = 128;

class RowBuilder {
public:
    RowBuilder()
    {
        // Room for a whole row from the start: growing the index column by column rehashed it
        // several times a row.
        row.reserve(kColumnsOfARow);
        m_index.reserve(kColumnsOfARow);
    }
    explicit RowBuilder(const JournalRow& from) : RowBuilder()
    {
        for (const auto& c : from)
            set(c.first, c.second);
    }
    // A column set again keeps its place and takes the new value. The columns are found by
    // name through an index: a row has some hundred of them.
    void set(const QString& column, const QVariant& value)
    {
        if (const auto at = m_index.constFind(column); at != m_index.constEnd()) {
            row[*at].second = value;
            return;
        }
        m_index.insert(column, int(row.size()));
        row.push_back({column, value});
    }
    // A field of the current row of a recordset, copied under its own name; a Null becomes the
    // default when one is given and stays Null otherwise.
    void copy(const Recordset& rs, const QString& field, const QVariant& nullDefault = QVariant())
    {
        step([&] {
            const QVariant v = rs.value(field);
            set(field, nullDefault.isValid() ? NzValue(v, nullDefault) : v);
        });
    }
    JournalRow row;

private:
    QHash<QString, int> m_index;
};

// The table lacks point_sprav only in a journal made before that column existed: add it, and
// let the rows stored until now read false.
void addPointSpravColumn(Connection& journal)
{
    const QStringList columns = journal.tableColumns(kTable);
    if (columns.contains(QStringLiteral("point_sprav")))
        return;
    step([&] { journal.execute(QStringLiteral("alter table sys_jrn add point_sprav INTEGER")); });
    step([&] { journal.execute(QStringLiteral("update sys_jrn set point_sprav=0")); });
    journal.forgetSchemaCache();
}

// The reads of one row from the main database. While a transaction is open there they run
// under a savepoint of their own, begun at the first of them: on the server a failing read
// would otherwise spoil the caller's transaction. The savepoint is released when every read
// succeeded (they changed nothing) and rolled back when one failed.
class MainReads {
public:
    explicit MainReads(Context& ctx) : m_ctx(ctx) {}

    template <typename F>
    auto run(F&& read)
    {
        if (!m_apart && m_ctx.inTransaction())
            m_apart.emplace(m_ctx.mainConnection());
        try {
            return read(m_ctx.mainConnection());
        } catch (...) {
            m_failed = true;
            throw;
        }
    }

    void end()
    {
        if (m_apart && !m_failed)
            step([&] { m_apart->commit(); });
        m_apart.reset();
    }

private:
    Context& m_ctx;
    std::optional<Transaction> m_apart;
    bool m_failed = false;
};

void copyHeader(RowBuilder& b, const Recordset& h, const JournalEntry& e)
{
    b.copy(h, QStringLiteral("nakl_number"));
    b.copy(h, QStringLiteral("doc_number"), QString());
    b.copy(h, QStringLiteral("articl_number"), 0);
    b.set(QStringLiteral("articl_name"), e.articlName);
    b.set(QStringLiteral("act_pass"), e.actPass ? 1 : 0);
    for (const char* field : {"date_utv", "date_nakl", "osn", "prim", "nakl_type", "rash_prih", "utv", "kurs", "sys_kurs", "nakl_rash",
                              "nakl_rash_dol", "nakl_rash_me", "nakl_rash_me_dol", "vid_plat", "dov_number", "cena_rozn_select", "sum_opt",
                              "sum_opt_dol", "sum_rozn", "sum_dol", "sum_tara", "sum_tara_dol", "bundle_nakl_number", "flag", "r_dol",
                              "sum_vzr", "sum_vzr_dol", "return", "delive_point_number", "sum_weight", "sum_volume"})
        b.copy(h, QString::fromLatin1(field));
}

void copyLine(RowBuilder& b, const Recordset& l, bool held, MainReads& reads)
{
    b.copy(l, QStringLiteral("list_number"));
    for (const char* field : {"reestr_number", "reestr2_number", "tovar_number"})
        b.copy(l, QString::fromLatin1(field), 0);
    // The goods item as the goods table names it now, whatever the caller passed. The rows a
    // posting holds have their names read together when they are stored.
    step([&] {
        const QVariant number = NzValue(l.value(QStringLiteral("tovar_number")), 0);
        if (held) {
            b.set(kNameWanted, number);
            return;
        }
        const QVariant name =
            reads.run([&](Connection& main) { return main.scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {number}); });
        b.set(QStringLiteral("tovar_name"), NzValue(name, QString()));
    });
    for (const char* field : {"kol", "cena_zak", "cena_zak_dol", "cena_opt", "cena_opt_dol", "cena_rozn", "cena_dol", "tara", "list_zakaz_number"})
        b.copy(l, QString::fromLatin1(field), 0);
    b.copy(l, QStringLiteral("serial_number"), QStringLiteral("0"));
}

void setAll(RowBuilder& b, const JournalRow& columns)
{
    for (const auto& c : columns)
        b.set(c.first, c.second);
}

// The columns from `from` up to (not including) `to` of the cursor's row.
struct Columns {
    int from = 0;
    int to = 0;
    int find(const Cursor& q, const QString& name) const
    {
        for (int i = from; i < to; ++i)
            if (q.columnName(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// The logged-in user's name and switches from the user's columns of the row; none when the
// user has no row.
JournalRow userColumns(Context& ctx, const Cursor& q, const Columns& user, bool found)
{
    if (!found)
        return {};
    RowBuilder b;
    b.set(QStringLiteral("user_number"), ctx.activeUser());
    if (const int name = user.find(q, QStringLiteral("user_name")); name >= 0)
        b.set(QStringLiteral("user_name"), NzValue(q.value(name), QStringLiteral("0")));
    for (const char* flag : {"admin", "sprav", "tovar_sprav", "cli_sprav", "articl_sprav", "route_sprav", "point_sprav"})
        if (const int at = user.find(q, QString::fromLatin1(flag)); at >= 0)
            b.set(QString::fromLatin1(flag), NzValue(q.value(at), 0).toInt() != 0 ? 1 : 0);
    return b.row;
}

// Every rights column of the user's row for the department, from the fourth column on; the
// columns the journal lacks are dropped when the row is stored. None when there is no row.
JournalRow rightsColumns(const Cursor& q, const Columns& rights, bool found)
{
    if (!found)
        return {};
    RowBuilder b;
    for (int i = rights.from + 3; i < rights.to; ++i)
        b.set(q.columnName(i).toLower(), NzValue(q.value(i), 0));
    return b.row;
}

const QString kRightsFound = QStringLiteral("orv_rights_found");

// The user's row and the user's rights row for the department, in one read.
void readUserAndRights(Context& ctx, int point, MainReads& reads, JournalRow* user, JournalRow* rights)
{
    reads.run([&](Connection& main) {
        Cursor q = main.query(QStringLiteral("select case when u.user_number is null then 0 else 1 end as orv_user_found, u.*,"
                                             " case when r.user_number is null then 0 else 1 end as orv_rights_found, r.*"
                                             " from (select 1 as one) k"
                                             " left join \"user\" u on u.user_number=?"
                                             " left join user_rights r on r.user_number=? and r.point_number=?"),
                              {ctx.activeUser(), ctx.activeUser(), point});
        if (!q.next())
            return;
        const int split = Columns{1, q.columnCount()}.find(q, kRightsFound);
        if (split < 0)
            return;
        if (user)
            *user = userColumns(ctx, q, {1, split}, q.value(0).toInt() != 0);
        if (rights)
            *rights = rightsColumns(q, {split + 1, q.columnCount()}, q.value(split).toInt() != 0);
    });
}

// Copies the user's switches and the rights at the department; a posting reads them at its
// first row that needs them and reuses them for the rest.
void copyUserAndRights(Context& ctx, RowBuilder& b, int point, HeldJournalRows* held, MainReads& reads)
{
    const bool userKnown = held && held->user;
    const auto rightsAt = held ? held->rights.constFind(point) : QHash<int, JournalRow>::const_iterator();
    const bool rightsKnown = held && rightsAt != held->rights.constEnd();
    JournalRow user = userKnown ? *held->user : JournalRow();
    JournalRow rights = rightsKnown ? *rightsAt : JournalRow();
    if (!userKnown || !rightsKnown) {
        readUserAndRights(ctx, point, reads, userKnown ? nullptr : &user, rightsKnown ? nullptr : &rights);
        if (held) {
            held->user = user;
            held->rights.insert(point, rights);
        }
    }
    setAll(b, user);
    setAll(b, rights);
}

// The journal table's columns, found by a hash: a row has some hundred of them to look up.
QSet<QString> journalColumns(Connection& journal)
{
    const QStringList columns = journal.tableColumns(kTable);
    return QSet<QString>(columns.cbegin(), columns.cend());
}

// Stores the row's columns the journal has, each once (the first value set wins).
void storeRow(Context& ctx, const JournalRow& row, const QSet<QString>* knownColumns = nullptr)
{
    Connection* journal = ctx.localConnection(LocalDatabase::Journal);
    if (!journal || !journal->isOpen())
        return;
    const QSet<QString> columns = knownColumns ? *knownColumns : journalColumns(*journal);
    QSet<QString> taken;
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& c : row) {
        const QString column = c.first.toLower();
        if (!columns.contains(column) || taken.contains(column))
            continue;
        taken.insert(column);
        names << sqlIdentifier(column);
        marks << QStringLiteral("?");
        values << (c.second.isValid() ? c.second : nullValue());
    }
    if (names.isEmpty())
        return;
    journal->execute(QStringLiteral("insert into sys_jrn (%1) values (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values);
}

JournalRow buildRow(Context& ctx, const JournalEntry& e, HeldJournalRows* held, MainReads& reads)
{
    RowBuilder b;
    b.set(QStringLiteral("name_oper"), e.operation);
    b.set(QStringLiteral("tovar_number"), e.tovar);
    b.set(QStringLiteral("tovar_name"), e.tovarName);
    b.set(QStringLiteral("point1_number"), e.point1);
    b.set(QStringLiteral("point1_name"), e.point1Name);
    b.set(QStringLiteral("point2_number"), e.point2);
    b.set(QStringLiteral("point2_name"), e.point2Name);
    b.set(QStringLiteral("cli_saldo"), e.cliSaldo);
    b.set(QStringLiteral("cli_saldo_dol"), e.cliSaldoDol);
    if (!e.message.isEmpty())
        b.set(QStringLiteral("message"), e.message);

    int rightsPoint = e.point1;
    step([&] {
        if (!e.header || e.header->recordCount() <= 0)
            return;
        copyHeader(b, *e.header, e);
        if (rightsPoint == 0)
            step([&] { rightsPoint = NzValue(e.header->value(QStringLiteral("point1_number")), 0).toInt(); });
        if (e.line && e.line->recordCount() > 0)
            copyLine(b, *e.line, held != nullptr, reads);
    });

    step([&] { b.set(QStringLiteral("date_oper_client"), ctx.now()); });
    step([&] { b.set(QStringLiteral("comp_number"), QSysInfo::machineHostName().trimmed()); });
    if (ctx.hasMainConnection()) {
        step([&] { copyUserAndRights(ctx, b, rightsPoint, held, reads); });
    }
    return b.row;
}

} // namespace

QString rolledBackOperationName(const QString& operation)
{
    return operation + QStringLiteral(" (rolled back)");
}

// A row that reads nothing of the main database (a held row whose user and rights were read
// already) opens no savepoint there.
JournalRow buildRowApart(Context& ctx, const JournalEntry& entry, HeldJournalRows* held)
{
    MainReads reads(ctx);
    JournalRow row = buildRow(ctx, entry, held, reads);
    reads.end();
    return row;
}

// The goods names the held rows wait for, read in a few statements for all of them. A goods
// item that is not there reads as an empty name; a read that fails leaves the name the caller
// gave.
void readWantedNames(Context& ctx, QList<JournalRow>& rows)
{
    QList<int> numbers;
    QSet<int> seen;
    for (const JournalRow& row : rows)
        for (const auto& c : row)
            if (c.first == kNameWanted && !seen.contains(c.second.toInt())) {
                seen.insert(c.second.toInt());
                numbers << c.second.toInt();
            }
    QHash<int, QString> names;
    for (int from = 0; from < numbers.size(); from += kNamesPerRead) {
        const QList<int> part = numbers.mid(from, kNamesPerRead);
        QStringList marks;
        QVariantList params;
        for (int n : part) {
            marks << QStringLiteral("?");
            params << n;
        }
        step([&] {
            QHash<int, QString> read;
            for (int n : part)
                read.insert(n, QString());
            Cursor q = ctx.mainConnection().query(
                QStringLiteral("select tovar_number, tovar_name from tovar where tovar_number in (%1)").arg(marks.join(QLatin1Char(','))), params);
            while (q.next())
                read.insert(q.value(0).toInt(), NzValue(q.value(1), QString()).toString());
            names.insert(read);
        });
    }
    for (JournalRow& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (row[i].first != kNameWanted)
                continue;
            const int number = row[i].second.toInt();
            row.removeAt(i);
            if (const auto name = names.constFind(number); name != names.constEnd()) {
                RowBuilder b(row);
                b.set(QStringLiteral("tovar_name"), *name);
                row = b.row;
            }
            break;
        }
    }
}

void WriteSysJrn(Context& ctx, const JournalEntry& entry)
{
    try {
        if (Connection* journal = ctx.localConnection(LocalDatabase::Journal); journal && journal->isOpen())
            step([&] { addPointSpravColumn(*journal); });
        HeldJournalRows* held = ctx.heldJournalRows();
        const JournalRow row = buildRowApart(ctx, entry, held);
        if (held) {
            held->rows.push_back(row);
            return;
        }
        storeRow(ctx, row);
    } catch (...) {
        // The journal never stands in the way of what it records.
    }
}

void HoldJournalRows(Context& ctx)
{
    ctx.setHeldJournalRows(std::make_shared<HeldJournalRows>());
}

void ReleaseJournalRows(Context& ctx, bool committed)
{
    std::shared_ptr<HeldJournalRows> held = ctx.takeHeldJournalRows();
    if (!held)
        return;
    step([&] {
        if (ctx.hasMainConnection())
            readWantedNames(ctx, held->rows);
    });
    std::optional<QSet<QString>> columns;
    step([&] {
        if (Connection* journal = ctx.localConnection(LocalDatabase::Journal); journal && journal->isOpen())
            columns = journalColumns(*journal);
    });
    for (JournalRow row : held->rows) {
        if (!committed) {
            for (auto& c : row)
                if (c.first == QLatin1String("name_oper"))
                    c.second = rolledBackOperationName(c.second.toString());
        }
        try {
            storeRow(ctx, row, columns ? &*columns : nullptr);
        } catch (...) {
        }
    }
}

} // namespace orv
