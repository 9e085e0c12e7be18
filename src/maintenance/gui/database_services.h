#pragma once
#include "windowkit/window_services.h"
#include "maintenance/reserve_copy.h"

#include <memory>

class QWidget;

namespace orv {

class Context;

// The reserve copy, its restore and the shop database export as the commands reach them, with
// the program's file dialogs over `owner`.
class ProgramDatabaseCopies final : public DatabaseCopies {
public:
    ProgramDatabaseCopies(Context& ctx, QWidget* owner);

    bool saveReserveCopy() override;
    bool restoreReserveCopy() override;
    void exportShopDatabase() override;
    // The reserve copy of a file database offered when the program closes; not after a copy
    // or a restore of this run, which end the program: the user has just been told so, and
    // the database on disk is the one just copied or restored.
    void offerReserveCopyOnExit();

private:
    Context& m_ctx;
    std::unique_ptr<ReserveCopyDialogs> m_dialogs;
    bool m_copiedThisRun = false;
};

// The clearing of the database (the settings window's "Clear Database"), its explaining page
// opened in the desktop's browser; the program ends after a clearing that ran.
bool clearDatabase(Context& ctx);

} // namespace orv
