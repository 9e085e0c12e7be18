#pragma once
#include <QString>

#include "db/connection.h"

namespace orv::test {

// Makes the database refuse every new row of `table` whose `column` equals `value`, on either
// engine, so a test can stop a procedure midway at a row of its choice.
inline void refuseInserts(Connection& db, const QString& table, const QString& column, int value)
{
    const QString condition = QStringLiteral("NEW.%1 = %2").arg(column).arg(value);
    if (db.engine() == Engine::PostgreSQL) {
        db.execute(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'refused for the test';"
                                  " END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                       .arg(table, condition));
        db.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_%1()").arg(table));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")
                       .arg(table, condition));
    }
}

} // namespace orv::test
