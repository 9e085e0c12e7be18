#include "maintenance/gui/database_services.h"

#include "maintenance/base_clear.h"
#include "maintenance/reserve_copy.h"
#include "maintenance/shop_export.h"
#include "shell/gui/main_window.h"
#include "workstation/gui/file_pickers.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace orv {

namespace {

ReserveCopyDialogs fileDialogs(QWidget* owner)
{
    ReserveCopyDialogs dialogs;
    QPointer<QWidget> parent(owner);
    dialogs.saveFile = [parent](const QString& title, const QString& proposed, const QString& filter) {
        return SaveFileDialog(parent, title, proposed, filter);
    };
    dialogs.openFile = [parent](const QString& title, const QString& folder, const QString& pattern, const QString& filter) {
        return OpenFileDialog(parent, title, folder, pattern, filter);
    };
    return dialogs;
}

} // namespace

bool clearDatabase(Context& ctx)
{
    BaseClearServices clearing;
    clearing.openPage = [](const QString& address) {
        // A web page only: the address is a setting, and this opens it with the desktop's browser.
        const QUrl url(address);
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            QDesktopServices::openUrl(url);
    };
    return BaseClear(ctx, clearing);
}

ReportServices databaseReportServices(Context& ctx, QWidget* owner, ShellHooks& hooks)
{
    const ReserveCopyDialogs dialogs = fileDialogs(owner);
    hooks.saveBaseArchSub = [&ctx, dialogs](int) { SaveBaseArchSub(ctx, ReserveCopyMode::OnExit, dialogs); };
    ReportServices services;
    services.saveBaseArchive = [&ctx, dialogs] { return SaveBaseArchSub(ctx, ReserveCopyMode::Command, dialogs); };
    services.restoreBaseArchive = [&ctx, dialogs] { return RestoreBaseArchSub(ctx, dialogs); };
    services.shopDescExport = [&ctx](int) { ShopDescExport(ctx); };
    return services;
}

} // namespace orv
