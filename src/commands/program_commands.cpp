#include "commands/program_commands.h"

#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/program_frame.h"
#include "windowkit/window_registry.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/error_report.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kLogViewer = QStringLiteral("LogViewer");
const QString kFreshCopyWizard = QStringLiteral("SQLFreshCopyWizard");

} // namespace

void addProgramCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ProgramFrame& frame)
{
    dispatcher.add(CommandStage::SecondHalf, Cmd::ReportWizard, [&ctx, &windows](CommandCall& call) {
        if (auto* wizard = dynamic_cast<ReportWizardActions*>(windows.loaded(WindowNames::ReportWizard)); wizard && wizard->showHiddenAgain()) {
            call.result = true;
            return Finish::Ends;
        }
        call.result = MenuCompiler::FormShowRefresh(ctx, windows, WindowNames::ReportWizard);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::UserActionLog, [&ctx, &windows](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::JournalForAdministratorsOnly);
        MenuCompiler::FormShowRefresh(ctx, windows, kLogViewer);
        return Finish::Ends;
    });
    // The fresh copy of a period writes a whole new database: administrators only.
    dispatcher.add(CommandStage::SecondHalf, Cmd::UnloadDatabasePeriod, [&ctx, &windows](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightForOperation);
        MenuCompiler::FormShowRefresh(ctx, windows, kFreshCopyWizard);
        return Finish::Ends;
    });
    // The version in a box of its own: showing the start window again would offer a second login.
    dispatcher.add(CommandStage::SecondHalf, Cmd::Version, [&frame](CommandCall&) {
        frame.showVersion();
        return Finish::Ends;
    });
    // The error report on demand: a block of the program's present state in report.txt, the
    // status bar saying it was written.
    dispatcher.add(CommandStage::SecondHalf, Cmd::ErrorReport, [&ctx](CommandCall&) {
        ErrorInfo now;
        now.description = TranslateWord(ctx, QStringLiteral("The error report was written on request"), QStringLiteral("orv"), QStringLiteral("PaneText"));
        now.source = QStringLiteral("orv3");
        ReportError(ctx, QStringLiteral("doActiveMenu"), -1, now);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::Help, [&frame](CommandCall&) {
        frame.showHelp();
        return Finish::Ends;
    });
}

} // namespace orv
