#include "schema/column_kinds.h"
#include "schema/upgrade_step.h"

namespace orv {

using namespace cols;
using namespace steps;

// The files the shop server has imported: one row per imported sale or document, by the file's
// name and the digest of what was imported (for an exchange document part 0, its content
// alone marking it; older rows held the document's place among equal ones of its file), so that
// what comes again is recognised and nothing is stored twice (its unique indexes are among the
// upgrade's indexes).
QList<UpgradeStep> upgradeStepsExchange()
{
    const TableDef importKey{QStringLiteral("import_key"),
                             {key(QStringLiteral("import_key_number")),
                              text(QStringLiteral("file_name")),
                              text(QStringLiteral("content_digest"), 64),
                              whole(QStringLiteral("part")),
                              whole(QStringLiteral("nakl_number")),
                              date(QStringLiteral("date_import"))},
                             {},
                             {}};
    return {create(importKey)};
}

} // namespace orv
