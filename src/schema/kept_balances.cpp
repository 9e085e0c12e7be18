#include "schema/kept_balances.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "schema/database_shape.h"

#include <algorithm>

namespace orv {

namespace {

const QString kTable = QStringLiteral("cli_saldo_calc");
const QString kFunction = QStringLiteral("cli_saldo_calc_move");
const QStringList kTriggers{QStringLiteral("cli_saldo_calc_on_insert"), QStringLiteral("cli_saldo_calc_on_update"),
                            QStringLiteral("cli_saldo_calc_on_delete")};
// The columns whose change can move a document's share.
const QString kShareColumns = QStringLiteral("utv, rash_prih, sum_vzr, sum_vzr_dol, point2_number, nakl_number");
// The parts a partner's balance is kept in, each document's share in the part its number
// gives: a transaction that writes many documents of one partner (a copy of the books) moves
// each row a part of as often, and the server, which keeps every version of a row a
// transaction makes until it ends, reads a chain of versions as long at every move.
constexpr int kParts = 64;

// A document row's share in its partner's balance, 0 when it is not approved: what the
// recomputation (CliSaldoCalc) sums for it.
QString share(const QString& row, const QString& column)
{
    return QStringLiteral("coalesce(case when %1.utv <> 0 then case when %1.rash_prih <> 0 then %1.%2 else -%1.%2 end end, 0)").arg(row, column);
}
QString shareOf(const QString& row) { return share(row, QStringLiteral("sum_vzr")); }
QString shareDolOf(const QString& row) { return share(row, QStringLiteral("sum_vzr_dol")); }

// To the billionth, as the stored amounts are, on the engine.
QString rounded(Engine e, const QString& value)
{
    return e == Engine::PostgreSQL ? QStringLiteral("round((%1)::numeric, 9)::double precision").arg(value) : QStringLiteral("round(%1, 9)").arg(value);
}

// The part of a partner's balance a document's share is kept in.
QString partOf(const QString& row)
{
    return QStringLiteral("%1.nakl_number % %2").arg(row).arg(kParts);
}

// Adds the amounts to the partner's part, making it when it is missing.
QString addTo(Engine e, const QString& row, const QString& amount, const QString& amountDol)
{
    return QStringLiteral("insert into %1 as k (point_number, part, saldo, saldo_dol) values (%2.point2_number, %3, %4, %5) on conflict (point_number, part)"
                          " do update set saldo = %6, saldo_dol = %7")
        .arg(kTable, row, partOf(row), rounded(e, amount), rounded(e, amountDol), rounded(e, QStringLiteral("k.saldo + excluded.saldo")),
             rounded(e, QStringLiteral("k.saldo_dol + excluded.saldo_dol")));
}

// The same in a file database's trigger, where `when` holds: its upsert takes its values from a
// select, whose where clause also keeps the upsert's words apart from a join's.
QString addToWhen(const QString& when, const QString& row, const QString& amount, const QString& amountDol)
{
    return QStringLiteral("insert into %1 (point_number, part, saldo, saldo_dol) select %2.point2_number, %3, %4, %5 where %6 on conflict (point_number, part)"
                          " do update set saldo = %7, saldo_dol = %8;")
        .arg(kTable, row, partOf(row), rounded(Engine::SQLite, amount), rounded(Engine::SQLite, amountDol), when,
             rounded(Engine::SQLite, QStringLiteral("saldo + excluded.saldo")), rounded(Engine::SQLite, QStringLiteral("saldo_dol + excluded.saldo_dol")));
}

// Whether an update moved a share: an amount that differs, or a partner that changed while the
// old share was not 0.
QString updateMoves()
{
    return QStringLiteral("(%1 <> %2 or %3 <> %4 or ((old.point2_number is distinct from new.point2_number or old.nakl_number <> new.nakl_number)"
                          " and (%1 <> 0 or %3 <> 0)))")
        .arg(shareOf(QStringLiteral("old")), shareOf(QStringLiteral("new")), shareDolOf(QStringLiteral("old")), shareDolOf(QStringLiteral("new")));
}

QStringList sqliteTriggers()
{
    const QString o = shareOf(QStringLiteral("old"));
    const QString od = shareDolOf(QStringLiteral("old"));
    const QString n = shareOf(QStringLiteral("new"));
    const QString nd = shareDolOf(QStringLiteral("new"));
    const QString oldCounts = QStringLiteral("old.point2_number is not null and (%1 <> 0 or %2 <> 0)").arg(o, od);
    const QString newCounts = QStringLiteral("new.point2_number is not null and (%1 <> 0 or %2 <> 0)").arg(n, nd);
    const QString samePart = QStringLiteral("old.point2_number is new.point2_number and old.nakl_number = new.nakl_number");
    // The file database writes "is not" for "is distinct from".
    QString moves = updateMoves();
    moves.replace(QStringLiteral(" is distinct from "), QStringLiteral(" is not "));
    return {
        QStringLiteral("create trigger %1 after insert on nakl when %2 begin %3 end")
            .arg(kTriggers.at(0), newCounts, addToWhen(QStringLiteral("1"), QStringLiteral("new"), n, nd)),
        QStringLiteral("create trigger %1 after update of %2 on nakl when %3 begin %4 %5 %6 end")
            .arg(kTriggers.at(1), kShareColumns, moves,
                 addToWhen(samePart + QStringLiteral(" and new.point2_number is not null"), QStringLiteral("new"), QStringLiteral("%1 - %2").arg(n, o),
                           QStringLiteral("%1 - %2").arg(nd, od)),
                 addToWhen(QStringLiteral("not (%1) and %2").arg(samePart, oldCounts), QStringLiteral("old"), QStringLiteral("-") + o, QStringLiteral("-") + od),
                 addToWhen(QStringLiteral("not (%1) and %2").arg(samePart, newCounts), QStringLiteral("new"), n, nd)),
        QStringLiteral("create trigger %1 after delete on nakl when %2 begin %3 end")
            .arg(kTriggers.at(2), oldCounts, addToWhen(QStringLiteral("1"), QStringLiteral("old"), QStringLiteral("-") + o, QStringLiteral("-") + od)),
    };
}

QStringList postgresTriggers()
{
    const Engine e = Engine::PostgreSQL;
    // One line: the creation script keeps a statement on a line of its own.
    const QString function =
        QStringLiteral(
            "create or replace function %1() returns trigger language plpgsql set search_path from current as $$"
            " declare o double precision := 0; od double precision := 0; n double precision := 0; nd double precision := 0;"
            " begin"
            " if tg_op <> 'INSERT' then o := %2; od := %3; end if;"
            " if tg_op <> 'DELETE' then n := %4; nd := %5; end if;"
            " if tg_op = 'UPDATE' and old.point2_number is not distinct from new.point2_number and old.nakl_number = new.nakl_number then"
            " n := n - o; nd := nd - od; o := 0; od := 0; end if;"
            " if tg_op <> 'INSERT' then if old.point2_number is not null and (o <> 0 or od <> 0) then"
            " perform 1 from point where point_number = old.point2_number for update; %6; end if; end if;"
            " if tg_op <> 'DELETE' then if new.point2_number is not null and (n <> 0 or nd <> 0) then"
            " perform 1 from point where point_number = new.point2_number for update; %7; end if; end if;"
            " return null;"
            " end $$")
            .arg(kFunction, shareOf(QStringLiteral("old")), shareDolOf(QStringLiteral("old")), shareOf(QStringLiteral("new")),
                 shareDolOf(QStringLiteral("new")), addTo(e, QStringLiteral("old"), QStringLiteral("-o"), QStringLiteral("-od")),
                 addTo(e, QStringLiteral("new"), QStringLiteral("n"), QStringLiteral("nd")));
    const QString call = QStringLiteral(" for each row when (%1) execute function %2()");
    return {
        function,
        QStringLiteral("create trigger %1 after insert on nakl").arg(kTriggers.at(0)) +
            call.arg(QStringLiteral("%1 <> 0 or %2 <> 0").arg(shareOf(QStringLiteral("new")), shareDolOf(QStringLiteral("new"))), kFunction),
        QStringLiteral("create trigger %1 after update of %2 on nakl").arg(kTriggers.at(1), kShareColumns) + call.arg(updateMoves(), kFunction),
        QStringLiteral("create trigger %1 after delete on nakl").arg(kTriggers.at(2)) +
            call.arg(QStringLiteral("%1 <> 0 or %2 <> 0").arg(shareOf(QStringLiteral("old")), shareDolOf(QStringLiteral("old"))), kFunction),
    };
}

} // namespace

QString keptBalancesTable()
{
    return kTable;
}

TableDef keptBalancesTableDef()
{
    return TableDef{kTable,
                    {{QStringLiteral("point_number"), ColumnType::Integer, 0, true},
                     {QStringLiteral("part"), ColumnType::Integer, 0, true},
                     {QStringLiteral("saldo"), ColumnType::Double, 0, true, QStringLiteral("0")},
                     {QStringLiteral("saldo_dol"), ColumnType::Double, 0, true, QStringLiteral("0")}},
                    {QStringLiteral("point_number"), QStringLiteral("part")},
                    {}};
}

QStringList keptBalancesTriggerSql(Engine engine)
{
    return engine == Engine::PostgreSQL ? postgresTriggers() : sqliteTriggers();
}

bool keptBalancesTriggersInPlace(const DatabaseShape& shape)
{
    return std::all_of(kTriggers.begin(), kTriggers.end(), [&](const QString& t) { return shape.hasTrigger(QStringLiteral("nakl"), t); });
}

bool keptBalancesTriggersInPlace(Connection& connection)
{
    return keptBalancesTriggersInPlace(readDatabaseShape(connection));
}

void rebuildKeptBalances(Connection& connection)
{
    const Engine e = connection.engine();
    Transaction t(connection);
    // Writers of documents wait from here to the commit: the sum below and the triggers see the
    // same documents.
    if (e == Engine::PostgreSQL)
        connection.execute(QStringLiteral("lock table nakl in share row exclusive mode"));
    for (const QString& trigger : kTriggers)
        connection.execute(e == Engine::PostgreSQL ? QStringLiteral("drop trigger if exists %1 on nakl").arg(trigger)
                                                   : QStringLiteral("drop trigger if exists %1").arg(trigger));
    for (const QString& sql : keptBalancesTriggerSql(e))
        connection.execute(sql);
    connection.execute(QStringLiteral("delete from ") + kTable);
    const QString amount = QStringLiteral("case when rash_prih <> 0 then %1 else -%1 end");
    const QString sum = e == Engine::PostgreSQL ? QStringLiteral("round(coalesce(sum((%1)::numeric), 0), 9)::double precision")
                                                : QStringLiteral("round(coalesce(sum(%1), 0), 9)");
    const QString part = partOf(QStringLiteral("nakl"));
    connection.execute(QStringLiteral("insert into %1 (point_number, part, saldo, saldo_dol) select point2_number, %2, %3, %4 from nakl"
                                      " where utv <> 0 and point2_number is not null group by point2_number, %2")
                           .arg(kTable, part, sum.arg(amount.arg(QStringLiteral("sum_vzr"))), sum.arg(amount.arg(QStringLiteral("sum_vzr_dol")))));
    t.commit();
}

} // namespace orv
