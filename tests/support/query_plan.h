#pragma once
#include <QString>
#include <QVariantList>

namespace orv {
class Connection;
}

namespace orv::test {

// How the engine would run a statement with these values, a step a line: the server's plan
// without its costs, the file database's query plan.
QString queryPlan(Connection& db, const QString& sql, const QVariantList& params);

} // namespace orv::test
