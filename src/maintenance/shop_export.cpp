/*
 * Builds the shop's file database by copying the template to a part file and then filling that
 * part from the main connection, table by table. ShopDescExport makes its checks (owner's login,
 * template, consent to replace) before anything is written. An exception from the copying or the
 * filling passes out through replaceFileWhole to guarded, so the success message is reached only
 * after the finished file is in place.
 */
#include "maintenance/shop_export.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/sqlite_file_copy.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "maintenance/copy_run.h"
#include "maintenance/table_copy.h"
#include "schema/default_main_database.h"
#include "lang/translate.h"
#include "session/books_owner.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/file_moves.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

const QString kTargetName = QStringLiteral("orv_be_new.db");

void fill(Context& ctx, const QString& file)
{
    Connection target;
    if (!target.open(QStringLiteral("Provider=SQLite;Data Source=") + file))
        throw errors::unspecified(target.lastErrorText());
    // Declared after target, so it is destroyed first, while the connection it works on still
    // exists.
    CopyRun run(ctx, ctx.mainConnection(), target);
    // The empty selection means the whole table. With InsertOnly, a key the template already holds
    // raises and ends the export.
    for (const QString& table : shopExportTables())
        TableCopy(ctx, ctx.mainConnection(), target, {table, true, CopyMode::InsertOnly, {}, {}});
    run.commit();
}

} // namespace

QStringList shopExportTables()
{
    return {QStringLiteral("articl"), QStringLiteral("user"), QStringLiteral("user_rights"), QStringLiteral("point"), QStringLiteral("izmer"),
            QStringLiteral("kat"),    QStringLiteral("tovar"), QStringLiteral("reestr"),     QStringLiteral("tovar_code")};
}

QString shopTemplatePath(Context& ctx)
{
    return QDir(ctx.paths().path_to_prog()).filePath(defaultMainDatabaseFileName());
}

QString shopDatabasePath(Context& ctx)
{
    const QString folder = setting::read(ctx, setting::PathToNewBase).trimmed();
    return QDir(folder).filePath(kTargetName);
}

bool ShopDescExport(Context& ctx)
{
    return guarded(ctx, QStringLiteral("ShopDescExport"), false, [&] {
        // The export copies the users with their passwords: the owner's login reads them.
        if (!booksOwnerOrSay(ctx, TranslateWord(ctx, QStringLiteral("Shop Database Export"))))
            return false;
        const QString templateFile = shopTemplatePath(ctx);
        if (!QFileInfo(templateFile).isFile()) {
            ShowMessage(ctx, Msg::ShopTemplateMissing, {QDir::toNativeSeparators(templateFile)});
            return false;
        }
        const QString target = shopDatabasePath(ctx);
        if (QFileInfo::exists(target) &&
            ShowMessage(ctx, Msg::ShopDatabaseReplace, {QDir::toNativeSeparators(target)}, vbOKCancel | vbQuestion) != vbOK)
            return false;
        // Both steps write to the part, not to the target. The connection in fill is local, so it
        // is gone before the part takes the target's name.
        replaceFileWhole(
            target,
            [&](const QString& part) {
                copySqliteDatabase(templateFile, part);
                fill(ctx, part);
            },
            FileAccess::OwnerOnly);
        ShowMessage(ctx, Msg::ShopDatabaseExported, {QDir::toNativeSeparators(target)});
        return true;
    });
}

} // namespace orv
