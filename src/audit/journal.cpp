#include "audit/journal.h"

#include "audit/journal_row.h"
#include "audit/user_and_rights.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/value.h"
#include "workstation/context.h"
#include "workstation/report_file.h"
#include "db/best_effort.h"

#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

using audit::ColumnValues;
using audit::CopiedField;
using audit::FieldPositions;
using audit::JournalRow;
using audit::RowShape;
using audit::SharedValues;

// What the rows built together share: their shape, what every row copies of the logged-in user
// and of the user's rights at a department (read at the first row that needs them: a posting
// changes neither), where the copied fields sit in the header's and the line's recordsets, and
// the computer's name. A row written outside a posting has these to itself.
struct SharedByRows {
    RowShape shape;
    std::optional<ColumnValues> user;
    QHash<int, ColumnValues> rights;   // by department
    // The user's and the rights' values together, by department: one set every row shares.
    QHash<int, std::shared_ptr<const audit::SharedValues>> userAndRights;
    FieldPositions header;
    FieldPositions line;
    std::optional<QString> computer;
};

// The rows held while a posting transaction is open.
struct HeldJournalRows {
    SharedByRows shared;
    std::vector<JournalRow> rows;
    bool journalChecked = false;   // whether the journal's columns were brought up to date
};

namespace {

const QString kTable = QStringLiteral("sys_jrn");
// Goods numbers per statement when the names of held rows are read together.
constexpr int kNamesPerRead = 500;

// Side fields of a journal row (BestEffort): one that fails is left empty and the row is still
// written; the journal never stops the work it records.

// The table lacks point_sprav only in a journal made before that column existed: add it, and
// let the rows stored until now read false.
void addPointSpravColumn(Connection& journal)
{
    const QStringList columns = journal.tableColumns(kTable);
    if (columns.contains(QStringLiteral("point_sprav")))
        return;
    BestEffort([&] { journal.execute(QStringLiteral("alter table sys_jrn add point_sprav INTEGER")); });
    BestEffort([&] { journal.execute(QStringLiteral("update sys_jrn set point_sprav=0")); });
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
            BestEffort([&] { m_apart->commit(); });
        m_apart.reset();
    }

private:
    Context& m_ctx;
    std::optional<Transaction> m_apart;
    bool m_failed = false;
};

// Copies fields of the current row of a recordset under their own names; a Null becomes the
// field's default when it has one and stays Null otherwise. A field that cannot be read is
// passed over.
void copyFields(JournalRow& row, const Recordset& rs, const std::vector<CopiedField>& fields, FieldPositions& positions)
{
    const std::vector<int>& at = positions.of(rs, fields);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (at[i] < 0)
            continue;
        BestEffort([&] {
            QVariant v = rs.value(at[i]);
            if (fields[i].nullDefault.isValid() && isNullOrEmpty(v))
                v = fields[i].nullDefault;
            row.set(fields[i].column, std::move(v));
        });
    }
}

void copyHeader(JournalRow& row, const Recordset& h, const JournalEntry& e, FieldPositions& positions)
{
    row.set(audit::ArticlName, e.articlName);
    row.set(audit::ActPass, e.actPass ? 1 : 0);
    copyFields(row, h, audit::headerFields(), positions);
}

// Where a line's goods item is among the fields copied from it.
int lineGoodsField()
{
    static const int at = [] {
        const std::vector<CopiedField>& fields = audit::lineFields();
        return int(std::find_if(fields.cbegin(), fields.cend(), [](const CopiedField& f) { return f.column == audit::TovarNumber; }) - fields.cbegin());
    }();
    return at;
}

void copyLine(JournalRow& row, const Recordset& l, bool held, MainReads& reads, FieldPositions& positions)
{
    copyFields(row, l, audit::lineFields(), positions);
    // The goods item as the goods table names it now, whatever the caller passed. The rows a
    // posting holds have their names read together when they are stored, unless the line came
    // with its goods item's name (the line tables hold none: it was read from the goods table
    // in the posting, which holds it as it is).
    const int goods = positions.of(l, audit::lineFields())[size_t(lineGoodsField())];
    if (goods < 0)
        return;
    BestEffort([&] {
        const QVariant number = NzValue(l.value(goods), 0);
        if (held && l.hasField(QStringLiteral("tovar_name"))) {
            row.set(audit::TovarName, NzValue(l.value(QStringLiteral("tovar_name")), QString()));
            return;
        }
        if (held) {
            row.nameWanted = number.toInt();
            return;
        }
        const QVariant name =
            reads.run([&](Connection& main) { return main.scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {number}); });
        row.set(audit::TovarName, NzValue(name, QString()));
    });
}

// The logged-in user's name and switches from the user's row; none when the user has no row.
ColumnValues userColumns(Context& ctx, const UserAndRights& read)
{
    if (!read.userFound)
        return {};
    ColumnValues values{{audit::UserNumber, ctx.activeUser()}};
    if (const QVariant name = read.user(QStringLiteral("user_name")); name.isValid())
        values.emplace_back(audit::UserName, NzValue(name, QStringLiteral("0")));
    for (const CopiedField& flag : audit::userSwitches())
        if (const QVariant at = read.user(flag.name); at.isValid())
            values.emplace_back(flag.column, NzValue(at, 0).toInt() != 0 ? 1 : 0);
    return values;
}

// Every rights column of the user's row for the department, from the fourth column on; the
// columns the journal lacks are dropped when the row is stored. None when there is no row.
ColumnValues rightsColumns(RowShape& shape, const UserAndRights& read)
{
    if (!read.rightsFound)
        return {};
    ColumnValues values;
    if (read.rightsColumns.size() <= 3)
        return values;
    const std::vector<int> columns = shape.columns(read.rightsColumns.mid(3));
    values.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        values.emplace_back(columns[i], NzValue(read.rightsValues.at(qsizetype(i) + 3), 0));
    return values;
}

// The user's row and the user's rights row for the department, in one read; none inside a
// posting that read them already.
void readUserAndRights(Context& ctx, int point, RowShape& shape, MainReads& reads, ColumnValues* user, ColumnValues* rights)
{
    const UserAndRights* kept = keptUserAndRights(ctx.mainConnection(), ctx.activeUser(), point);
    const UserAndRights read = kept ? *kept : reads.run([&](Connection& main) { return orv::readUserAndRights(main, ctx.activeUser(), point); });
    if (user)
        *user = userColumns(ctx, read);
    if (rights)
        *rights = rightsColumns(shape, read);
}

// Copies the user's switches and the rights at the department, read once for the rows built
// together.
void copyUserAndRights(Context& ctx, JournalRow& row, int point, SharedByRows& shared, MainReads& reads)
{
    const auto rightsAt = shared.rights.constFind(point);
    if (!shared.user || rightsAt == shared.rights.constEnd()) {
        ColumnValues user;
        ColumnValues rights;
        readUserAndRights(ctx, point, shared.shape, reads, shared.user ? nullptr : &user, rightsAt == shared.rights.constEnd() ? &rights : nullptr);
        if (!shared.user)
            shared.user = std::move(user);
        if (rightsAt == shared.rights.constEnd())
            shared.rights.insert(point, std::move(rights));
    }
    std::shared_ptr<const SharedValues>& values = shared.userAndRights[point];
    if (!values) {
        auto both = std::make_shared<SharedValues>();
        both->setAll(*shared.user);
        both->setAll(shared.rights.value(point));
        values = std::move(both);
    }
    row.setShared(values);
}

JournalRow buildRow(Context& ctx, const JournalEntry& e, SharedByRows& shared, bool held, MainReads& reads)
{
    // The columns learnt from a rights row come with the shared values.
    JournalRow row(RowShape::fixedSize());
    row.set(audit::NameOper, e.operation);
    row.set(audit::TovarNumber, e.tovar);
    row.set(audit::TovarName, e.tovarName);
    row.set(audit::Point1Number, e.point1);
    row.set(audit::Point1Name, e.point1Name);
    row.set(audit::Point2Number, e.point2);
    row.set(audit::Point2Name, e.point2Name);
    row.set(audit::CliSaldo, e.cliSaldo);
    row.set(audit::CliSaldoDol, e.cliSaldoDol);
    if (!e.message.isEmpty())
        row.set(audit::Message, e.message);

    int rightsPoint = e.point1;
    BestEffort([&] {
        if (!e.header || e.header->recordCount() <= 0)
            return;
        copyHeader(row, *e.header, e, shared.header);
        if (rightsPoint == 0)
            BestEffort([&] { rightsPoint = NzValue(e.header->value(QStringLiteral("point1_number")), 0).toInt(); });
        if (e.line && e.line->recordCount() > 0)
            copyLine(row, *e.line, held, reads, shared.line);
    });

    BestEffort([&] { row.set(audit::DateOperClient, ctx.now()); });
    BestEffort([&] {
        if (!shared.computer)
            shared.computer = QSysInfo::machineHostName().trimmed();
        row.set(audit::CompNumber, *shared.computer);
    });
    if (ctx.hasMainConnection()) {
        BestEffort([&] { copyUserAndRights(ctx, row, rightsPoint, shared, reads); });
    }
    return row;
}

// A row that reads nothing of the main database (a held row whose user and rights were read
// already) opens no savepoint there.
JournalRow buildRowApart(Context& ctx, const JournalEntry& entry, SharedByRows& shared, bool held)
{
    MainReads reads(ctx);
    JournalRow row = buildRow(ctx, entry, shared, held, reads);
    reads.end();
    return row;
}

// The goods names the held rows wait for, read in a few statements for all of them. A goods
// item that is not there reads as an empty name; a read that fails leaves the name the caller
// gave.
void readWantedNames(Context& ctx, std::vector<JournalRow>& rows)
{
    QList<int> numbers;
    QSet<int> seen;
    for (const JournalRow& row : rows)
        if (row.nameWanted && !seen.contains(*row.nameWanted)) {
            seen.insert(*row.nameWanted);
            numbers << *row.nameWanted;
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
        BestEffort([&] {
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
        if (!row.nameWanted)
            continue;
        if (const auto name = names.constFind(*row.nameWanted); name != names.constEnd())
            row.set(audit::TovarName, *name);
        row.nameWanted.reset();
    }
}

// The journal while it is open; none before the start-up has opened it (the rows of that time,
// the start-up's own messages, have no journal to go to).
Connection* openJournal(Context& ctx)
{
    Connection* journal = ctx.localConnection(LocalDatabase::Journal);
    return journal && journal->isOpen() ? journal : nullptr;
}

// How the report names a row: its operation and, when it has one, its document.
QString rowName(const QVariant& operation, const QVariant& naklNumber, const QVariant& docNumber)
{
    QString name = QLatin1Char('"') + operation.toString() + QLatin1Char('"');
    if (!isNullOrEmpty(naklNumber) && naklNumber.toInt() != 0) {
        name += QStringLiteral(" of document %1").arg(naklNumber.toInt());
        if (!isNullOrEmpty(docNumber))
            name += QStringLiteral(" (No. %1)").arg(docNumber.toString());
    }
    return name;
}

QString rowName(const JournalRow& row)
{
    static const int nakl = RowShape::fixedColumn(QStringLiteral("nakl_number"));
    static const int doc = RowShape::fixedColumn(QStringLiteral("doc_number"));
    auto valueOf = [&](int column) { return row.has(column) ? row.value(column) : QVariant(); };
    return rowName(valueOf(audit::NameOper), valueOf(nakl), valueOf(doc));
}

// The journal never stands in the way of what it records, but no row goes missing unseen: the
// rows it could not store are in the error report, once, those that failed alike in one block.
void noteUnstored(Context& ctx, const std::vector<audit::UnstoredRow>& unstored)
{
    QList<ErrorInfo> reasons;
    QList<QStringList> names;
    for (const audit::UnstoredRow& u : unstored) {
        qsizetype at = 0;
        while (at < reasons.size() && reasons[at].description != u.why.description)
            ++at;
        if (at == reasons.size()) {
            reasons << u.why;
            names << QStringList();
        }
        names[at] << rowName(*u.row);
    }
    for (qsizetype i = 0; i < reasons.size(); ++i) {
        ErrorInfo info = reasons[i];
        info.description = QStringLiteral("The audit journal did not store %1: %2").arg(names[i].join(QStringLiteral(", ")), info.description);
        NoteFailure(ctx, QStringLiteral("WriteSysJrn"), info);
    }
}

void store(Context& ctx, Connection& journal, const RowShape& shape, const std::vector<JournalRow>& rows)
{
    noteUnstored(ctx, audit::storeRows(journal, shape, rows));
}

} // namespace

QString rolledBackOperationName(const QString& operation)
{
    return operation + QStringLiteral(" (rolled back)");
}

void WriteSysJrn(Context& ctx, const JournalEntry& entry)
{
    try {
        HeldJournalRows* held = ctx.heldJournalRows();
        // A posting's rows go to one journal: its columns are seen to once a posting.
        if (!held || !held->journalChecked) {
            if (Connection* journal = openJournal(ctx))
                BestEffort([&] { addPointSpravColumn(*journal); });
            if (held)
                held->journalChecked = true;
        }
        if (held) {
            held->rows.push_back(buildRowApart(ctx, entry, held->shared, true));
            return;
        }
        SharedByRows shared;
        const std::vector<JournalRow> rows{buildRowApart(ctx, entry, shared, false)};
        if (Connection* journal = openJournal(ctx))
            store(ctx, *journal, shared.shape, rows);
    } catch (const std::exception& e) {
        // The row could not even be built: the report names it as its caller described it.
        QVariant nakl;
        QVariant doc;
        BestEffort([&] {
            if (entry.header && entry.header->recordCount() > 0) {
                nakl = entry.header->value(QStringLiteral("nakl_number"));
                doc = entry.header->value(QStringLiteral("doc_number"));
            }
        });
        ErrorInfo info = errorInfoOf(e);
        info.description = QStringLiteral("The audit journal did not store %1: %2").arg(rowName(entry.operation, nakl, doc), info.description);
        NoteFailure(ctx, QStringLiteral("WriteSysJrn"), info);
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
    BestEffort([&] {
        if (ctx.hasMainConnection())
            readWantedNames(ctx, held->rows);
    });
    BestEffort([&] {
        if (!committed) {
            for (JournalRow& row : held->rows)
                if (row.has(audit::NameOper))
                    row.set(audit::NameOper, rolledBackOperationName(row.value(audit::NameOper).toString()));
        }
        if (Connection* journal = openJournal(ctx))
            store(ctx, *journal, held->shared.shape, held->rows);
    });
}


QString journalPeriodRowsQuery()
{
    return QStringLiteral("SELECT * FROM sys_jrn WHERE date_oper_base BETWEEN ? AND ?");
}

QString journalPeriodCountQuery()
{
    return QStringLiteral("SELECT COUNT(sys_jrn_number) AS count_number FROM sys_jrn WHERE date_oper_base BETWEEN ? AND ?");
}

} // namespace orv
