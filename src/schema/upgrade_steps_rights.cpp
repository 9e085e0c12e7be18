#include "schema/column_kinds.h"
#include "schema/right_actions.h"
#include "schema/upgrade_step.h"

#include "db/error.h"

namespace orv {

using namespace cols;
using namespace steps;

namespace {

// The five rights of one more document type; a new right is given to nobody.
QList<UpgradeStep> rightsOf(const QString& type)
{
    QList<UpgradeStep> out;
    for (const char* action : kRightActionWords)
        out << add(QStringLiteral("user_rights"), flag(type + QLatin1String(action)), QStringLiteral("0"));
    return out;
}

// Date and type of each settlement from its first document; a settlement whose document is
// gone keeps them empty.
void fillSettlementFromDocument(UpgradeRun& run, const QString& column, const QString& documentColumn)
{
    run.execute(QStringLiteral("UPDATE jrn_opl SET %1 = (SELECT nakl.%2 FROM nakl WHERE nakl.nakl_number = jrn_opl.nakl1_number) "
                               "WHERE EXISTS (SELECT 1 FROM nakl WHERE nakl.nakl_number = jrn_opl.nakl1_number)")
                    .arg(column, documentColumn));
}

// Every category reachable from the root gets its full path: "\" and its name under the root,
// its parent's path, "\" and its name below.
const char* const kWriteCategoryPaths =
    "WITH RECURSIVE paths(kat_number, path, depth) AS ("
    " SELECT kat_number, CAST('\\' || COALESCE(kat_name, '') AS TEXT), 1 FROM kat WHERE top_kat = 0 AND kat_number <> 0"
    " UNION ALL"
    " SELECT k.kat_number, CAST(p.path || '\\' || COALESCE(k.kat_name, '') AS TEXT), p.depth + 1"
    " FROM kat k JOIN paths p ON k.top_kat = p.kat_number WHERE p.depth < 1000)"
    " UPDATE kat SET ext_kat_name = (SELECT MIN(path) FROM paths WHERE paths.kat_number = kat.kat_number)"
    " WHERE kat_number IN (SELECT kat_number FROM paths)";

// A failure leaves the paths empty and the upgrade goes on.
void writeCategoryPaths(UpgradeRun& run)
{
    run.migrate([&run] { inProcedure("WriteExtKatName", [&run] { run.execute(QLatin1String(kWriteCategoryPaths)); }); });
}

} // namespace

// Rights of six more document types; line, settlement, goods, category, user and unit columns.
QList<UpgradeStep> upgradeStepsRights()
{
    const QString tovar = QStringLiteral("tovar");
    const QString kat = QStringLiteral("kat");
    const QString user = QStringLiteral("user");
    const QString zero = QStringLiteral("0");
    const QString one = QStringLiteral("1");

    QList<UpgradeStep> out = rightsOf(QStringLiteral("19"));
    out << add(QStringLiteral("list"), flag(QStringLiteral("product")), zero);
    out << addThen(QStringLiteral("jrn_opl"), date(QStringLiteral("date_opl")),
                   [](UpgradeRun& run) { fillSettlementFromDocument(run, QStringLiteral("date_opl"), QStringLiteral("date_utv")); });
    out << addThen(QStringLiteral("jrn_opl"), whole(QStringLiteral("nakl_type")),
                   [](UpgradeRun& run) { fillSettlementFromDocument(run, QStringLiteral("nakl_type"), QStringLiteral("nakl_type")); });
    out << add(tovar, flag(QStringLiteral("discount_markup")), zero);
    out << add(tovar, memo(QStringLiteral("tov_description")));
    out << add(tovar, memo(QStringLiteral("video_hyperlink")));
    out << addThen(kat, memo(QStringLiteral("ext_kat_name")), writeCategoryPaths);
    out << add(kat, picture(QStringLiteral("kat_image")));
    out << add(kat, real(QStringLiteral("PointsGeneratePercent")), one);
    out << add(kat, text(QStringLiteral("MacroGroupId"), 50));
    out << add(user, flag(QStringLiteral("settlements_access")), one);
    out << add(user, flag(QStringLiteral("report_access")), one);
    // Administrators keep the right to edit departments and clients; no one else gets it.
    out << add(user, flag(QStringLiteral("point_sprav")), QStringLiteral("admin"));
    out << rightsOf(QStringLiteral("03"));
    out << rightsOf(QStringLiteral("15"));
    out << add(tovar, whole(QStringLiteral("warranty")), zero);
    out << add(QStringLiteral("izmer"), flag(QStringLiteral("default_izmer")), zero);
    out << rightsOf(QStringLiteral("20"));
    out << rightsOf(QStringLiteral("21"));
    out << rightsOf(QStringLiteral("22"));
    return out;
}

} // namespace orv
