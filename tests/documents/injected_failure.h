#pragma once
#include <QString>

#include "db/connection.h"

namespace orv::test {

// Makes the database refuse every write of `event` ("INSERT" or "UPDATE") of `table` whose new
// row meets `condition` (an SQL test on NEW.<column>), on either engine.
inline void refuseWritesWhere(Connection& db, const QString& event, const QString& table, const QString& condition)
{
    const QString name = QStringLiteral("refuse_%1_%2").arg(event.toLower(), table);
    if (db.engine() == Engine::PostgreSQL) {
        db.execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'refused for the test';"
                                  " END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                       .arg(name, condition));
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, event, table));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")
                       .arg(name, event, table, condition));
    }
}

// Lets the writes that refuseWritesWhere refused through again.
inline void allowWritesAgain(Connection& db, const QString& event, const QString& table)
{
    const QString name = QStringLiteral("refuse_%1_%2").arg(event.toLower(), table);
    if (db.engine() == Engine::PostgreSQL) {
        db.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
        db.execute(QStringLiteral("DROP FUNCTION %1()").arg(name));
    } else {
        db.execute(QStringLiteral("DROP TRIGGER %1").arg(name));
    }
}

// Makes the database refuse every write of `event` ("INSERT" or "UPDATE") that leaves a row of
// `table` whose `column` equals `value`, on either engine, so a test can stop a procedure
// midway at a row of its choice.
inline void refuseWrites(Connection& db, const QString& event, const QString& table, const QString& column, int value)
{
    refuseWritesWhere(db, event, table, QStringLiteral("NEW.%1 = %2").arg(column).arg(value));
}

// Refuses every new row of `table` whose `column` equals `value`.
inline void refuseInserts(Connection& db, const QString& table, const QString& column, int value)
{
    refuseWrites(db, QStringLiteral("INSERT"), table, column, value);
}

// The same for every change of such a row (its new values are tested).
inline void refuseUpdates(Connection& db, const QString& table, const QString& column, int value)
{
    refuseWrites(db, QStringLiteral("UPDATE"), table, column, value);
}

} // namespace orv::test
