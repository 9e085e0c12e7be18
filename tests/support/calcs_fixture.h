/*
 * Lets calculation tests add rows with one call each. The named helpers supply the table and key
 * column and pass everything to insert, which turns a map of values into a statement and returns
 * the new key. Callers put that key into the rows that refer to it, so parent rows are added
 * first.
 */
#pragma once
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QVariantMap>

#include "schema/default_main_database.h"
#include "schema/schema_def.h"
#include "support/schema_fixture.h"

namespace orv::test {

// A main database of the current schema with short helpers that add the rows the calculation
// tests need; each returns the created key.
class CalcsTest : public SchemaTest {
protected:

    static QDateTime day(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

    // Column names and values are collected in one pass, so each mark lines up with its value:
    // name_point and post become two columns, two marks and two parameters. The key name goes into
    // the text unquoted and has to be a plain column name.
    int insert(const QString& table, const QString& key, const QVariantMap& values)
    {
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << sqlIdentifier(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        // An empty column list is not valid SQL in either engine, hence the separate form for an
        // empty map.
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("insert into %1 default values returning %2").arg(sqlIdentifier(table), key)
                                : QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                      .arg(sqlIdentifier(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), key);
        QVariantList out;
        db().executeReturning(sql, params, &out);
        // If no row came back, the result is 0 and not an error.
        return out.value(0).toInt();
    }

    int addPoint(const QString& name, int post = 1, const QVariantMap& more = {})
    {
        // The name and post arguments are inserted last and win over the same keys in more.
        QVariantMap v = more;
        v.insert(QStringLiteral("name_point"), name);
        v.insert(QStringLiteral("post"), post);
        return insert(QStringLiteral("point"), QStringLiteral("point_number"), v);
    }
    int addDoc(const QVariantMap& values) { return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"), values); }
    int addLine(const QVariantMap& values) { return insert(QStringLiteral("list"), QStringLiteral("list_number"), values); }
    int addGoods(const QString& name, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert(QStringLiteral("tovar_name"), name);
        return insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"), v);
    }
    int addBatch(const QVariantMap& values) { return insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"), values); }
    int addMove(const QVariantMap& values) { return insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"), values); }

    QList<int> messageNumbers() const { return m_ws->ui.numbers(); }
};

} // namespace orv::test
