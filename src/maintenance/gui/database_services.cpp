/*
 * Connects the database maintenance routines to the desktop: file dialogs over a window, the wall
 * clock, and the browser for the page that goes with clearing. ProgramDatabaseCopies passes one
 * dialogs object to both saving and restoring and notes in one flag whether either succeeded. The
 * offer on exit reads that flag, so it belongs after the commands of the run.
 */
#include "maintenance/gui/database_services.h"

#include "maintenance/base_clear.h"
#include "maintenance/shop_export.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace orv {

namespace {

// The file dialogs over the owner, while it is there, and the wall clock.
class FileDialogsOver final : public ReserveCopyDialogs {
public:
    FileDialogsOver(const Paths& paths, QWidget* owner) : m_paths(paths), m_owner(owner) {}
    QString saveFile(const QString& title, const QString& proposed, const QString& filter) override
    {
        return SaveFileDialog(m_owner, m_paths, title, proposed, filter);
    }
    QString openFile(const QString& title, const QString& folder, const QString& pattern, const QString& filter) override
    {
        return OpenFileDialog(m_owner, m_paths, title, folder, pattern, filter);
    }
    QDateTime now() override { return QDateTime::currentDateTime(); }

private:
    const Paths& m_paths;
    // A QPointer turns null when the owner window is destroyed, so a later dialog gets no parent
    // instead of a dangling one.
    QPointer<QWidget> m_owner;
};

} // namespace

bool clearDatabase(Context& ctx)
{
    BaseClearServices clearing;
    clearing.openPage = [](const QString& address) {
        // A web page only: the address is a setting, and this opens it with the desktop's browser.
        const QUrl url(address);
        // An empty address, or one with another scheme, is passed over without a message.
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            QDesktopServices::openUrl(url);
    };
    return BaseClear(ctx, clearing);
}

ProgramDatabaseCopies::ProgramDatabaseCopies(Context& ctx, QWidget* owner) : m_ctx(ctx), m_dialogs(std::make_unique<FileDialogsOver>(ctx.paths(), owner)) {}

bool ProgramDatabaseCopies::saveReserveCopy()
{
    const bool copied = SaveBaseArchSub(m_ctx, ReserveCopyMode::Command, *m_dialogs);
    // The flag is never lowered: a second copy that answers false after a successful first one
    // leaves it true.
    m_copiedThisRun = m_copiedThisRun || copied;
    return copied;
}

bool ProgramDatabaseCopies::restoreReserveCopy()
{
    const bool restored = RestoreBaseArchSub(m_ctx, *m_dialogs);
    m_copiedThisRun = m_copiedThisRun || restored;
    return restored;
}

void ProgramDatabaseCopies::exportShopDatabase()
{
    ShopDescExport(m_ctx);
}

void ProgramDatabaseCopies::offerReserveCopyOnExit()
{
    if (m_copiedThisRun)
        return;
    SaveBaseArchSub(m_ctx, ReserveCopyMode::OnExit, *m_dialogs);
}

} // namespace orv
