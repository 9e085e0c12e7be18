#include "audit/journal.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/value.h"
#include "schema/schema_def.h"

#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <functional>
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

class RowBuilder {
public:
    RowBuilder() = default;
    explicit RowBuilder(const JournalRow& from)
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

// Opens the savepoint of the main-database reads when the first of them comes.
using ReadingMain = std::function<void()>;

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

void copyLine(Context& ctx, RowBuilder& b, const Recordset& l, bool held, const ReadingMain& reading)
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
        reading();
        const QVariant name = ctx.mainConnection().scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {number});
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

JournalRow readUser(Context& ctx, const ReadingMain& reading)
{
    reading();
    RowBuilder b;
    Recordset user;
    user.open(ctx.mainConnection(), QStringLiteral("select * from \"user\" where user_number=?"), {ctx.activeUser()});
    if (user.isEmpty())
        return {};
    b.set(QStringLiteral("user_number"), ctx.activeUser());
    b.copy(user, QStringLiteral("user_name"), QStringLiteral("0"));
    for (const char* flag : {"admin", "sprav", "tovar_sprav", "cli_sprav", "articl_sprav", "route_sprav", "point_sprav"})
        step([&] { b.set(QString::fromLatin1(flag), NzValue(user.value(QString::fromLatin1(flag)), 0).toInt() != 0 ? 1 : 0); });
    return b.row;
}

void copyUser(Context& ctx, RowBuilder& b, HeldJournalRows* held, const ReadingMain& reading)
{
    if (held && held->user) {
        setAll(b, *held->user);
        return;
    }
    const JournalRow user = readUser(ctx, reading);
    if (held)
        held->user = user;
    setAll(b, user);
}

// Every rights column of the user's row for the department, from the fourth column on; the
// columns the journal lacks are dropped when the row is stored.
JournalRow readRights(Context& ctx, int point, const ReadingMain& reading)
{
    reading();
    RowBuilder b;
    Recordset rights;
    rights.open(ctx.mainConnection(), QStringLiteral("select * from user_rights where (user_number=?)and(point_number=?)"), {ctx.activeUser(), point});
    if (rights.isEmpty())
        return {};
    for (int i = 3; i < rights.fieldCount(); ++i)
        step([&] { b.set(rights.fieldName(i).toLower(), NzValue(rights.value(i), 0)); });
    return b.row;
}

void copyRights(Context& ctx, RowBuilder& b, int point, HeldJournalRows* held, const ReadingMain& reading)
{
    if (held) {
        if (const auto cached = held->rights.constFind(point); cached != held->rights.constEnd()) {
            setAll(b, *cached);
            return;
        }
    }
    const JournalRow rights = readRights(ctx, point, reading);
    if (held)
        held->rights.insert(point, rights);
    setAll(b, rights);
}

void storeRow(Context& ctx, const JournalRow& row)
{
    Connection* journal = ctx.localConnection(LocalDatabase::Journal);
    if (!journal || !journal->isOpen())
        return;
    const QStringList columns = journal->tableColumns(kTable);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& c : row) {
        const QString column = c.first.toLower();
        if (!columns.contains(column) || names.contains(sqlIdentifier(column)))
            continue;
        names << sqlIdentifier(column);
        marks << QStringLiteral("?");
        values << (c.second.isValid() ? c.second : nullValue());
    }
    if (names.isEmpty())
        return;
    journal->execute(QStringLiteral("insert into sys_jrn (%1) values (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values);
}

JournalRow buildRow(Context& ctx, const JournalEntry& e, HeldJournalRows* held, const ReadingMain& reading)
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
            copyLine(ctx, b, *e.line, held != nullptr, reading);
    });

    step([&] { b.set(QStringLiteral("date_oper_client"), ctx.now()); });
    step([&] { b.set(QStringLiteral("comp_number"), QSysInfo::machineHostName().trimmed()); });
    if (ctx.hasMainConnection()) {
        step([&] { copyUser(ctx, b, held, reading); });
        step([&] { copyRights(ctx, b, rightsPoint, held, reading); });
    }
    return b.row;
}

} // namespace

QString rolledBackOperationName(const QString& operation)
{
    return operation + QStringLiteral(" (rolled back)");
}

// The reads of the main database run under a savepoint of their own while a transaction is
// open there: on the server a failing read would otherwise spoil the caller's transaction. A
// row that reads nothing there (a held row whose user and rights were read already) opens none.
JournalRow buildRowApart(Context& ctx, const JournalEntry& entry, HeldJournalRows* held)
{
    std::optional<Transaction> apart;
    const ReadingMain reading = [&] {
        if (!apart && ctx.inTransaction())
            apart.emplace(ctx.mainConnection());
    };
    return buildRow(ctx, entry, held, reading);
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
    for (JournalRow row : held->rows) {
        if (!committed) {
            for (auto& c : row)
                if (c.first == QLatin1String("name_oper"))
                    c.second = rolledBackOperationName(c.second.toString());
        }
        try {
            storeRow(ctx, row);
        } catch (...) {
        }
    }
}

} // namespace orv
