#pragma once
// Rows the benchmarks seed their books with, made by the engine in one statement each.
#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace orv::bench {

// The rows 1..n of a generated series as a table g(x), in the engine's own form.
inline QString series(Engine e, int n)
{
    return e == Engine::PostgreSQL ? QStringLiteral("generate_series(1, %1) as g(x)").arg(n)
                                   : QStringLiteral("(with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select x from s) g")
                                         .arg(n);
}

// The numbers of the store a posting bench works in and of those it deals with.
struct StoreParties {
    int department = 0;
    int client = 0;
    int supplier = 0;
    int article = 0;
    int user = 0;
};

// The store, a client, a supplier, an article and a user with every right at the store.
inline void seedStore(Connection& c, const StoreParties& p, const QString& userName)
{
    c.execute(QStringLiteral("insert into point (point_number, name_point, post, saldo, saldo_dol) values (?, 'Store', 0, 0, 0), (?, 'Client', 1, 0, 0), (?, 'Supplier', 1, 0, 0)"),
              {p.department, p.client, p.supplier});
    c.execute(QStringLiteral("insert into articl (articl_number, articl_name, act_pass) values (?, 'Goods', 0)"), {p.article});
    c.execute(QStringLiteral("insert into \"user\" (user_number, user_name, days_backward, days_forward) values (?, ?, 3650, 3650)"), {p.user, userName});
    QStringList rightColumns{QStringLiteral("user_number"), QStringLiteral("point_number")};
    QStringList rightValues{QString::number(p.user), QString::number(p.department)};
    for (const QString& column : c.tableColumns(QStringLiteral("user_rights"))) {
        if (column.front().isDigit()) {
            rightColumns << QStringLiteral("\"%1\"").arg(column);
            rightValues << QStringLiteral("1");
        }
    }
    c.execute(QStringLiteral("insert into user_rights (%1) values (%2)").arg(rightColumns.join(QLatin1Char(',')), rightValues.join(QLatin1Char(','))));
}

} // namespace orv::bench
