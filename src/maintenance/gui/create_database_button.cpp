/*
 * Shows the connection dialog's create button and gives it a handler that turns the dialog's
 * fields into a server database description and runs the creation script only if that description
 * passes the naming check.
 */
#include "maintenance/gui/create_database_button.h"

#include "db/connection.h"
#include "maintenance/create_database.h"
#include "session/guarded.h"
#include "shell/connection_fields.h"
#include "shell/gui/base_connector.h"
#include "workstation/context.h"

namespace orv {

void offerCreateDatabase(Context& ctx, BaseConnector& dialog)
{
    dialog.setCreateDatabaseVisible(true);
    // The handler keeps a reference to the context, so the context must outlive the dialog.
    dialog.setCreateDatabase([&ctx](const ConnectionFields& f) {
        guarded(ctx, QStringLiteral("btnCreateDatabase_Click"), [&] {
            const ServerDatabase database{f.server, f.database, f.authentication == ConnectionFields::UserAndPassword, f.userName, f.password};
            if (ServerDatabaseIsNamed(ctx, database))
                CreateDataBaseByScript(ctx, database, shippedCreationScriptPath(ctx));
        });
    });
}

} // namespace orv
