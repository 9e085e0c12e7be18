/*
 * Binds the report, exchange and database commands to the windows and services that do the work.
 * Handlers for a window look it up when the command arrives and end quietly if it is not there or
 * lacks the needed interface. Terminal and copy commands go straight to TerminalExchange and
 * DatabaseCopies. Both are captured by reference in the registered handlers, as are the context
 * and the window registry, so all four must live as long as the dispatcher can call them.
 */
#include "commands/report_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kGoodsImportWizard = WindowNames::GoodsImport;
const QString kDocumentImportWizard = QStringLiteral("DocImport");
const QString kRestsComparison = QStringLiteral("RestsPointCompare");
const QString kFinResult = QStringLiteral("FinResult");

void wizardOperation(Context& ctx, WindowRegistry& windows, int id)
{
    if (ActiveWindow::noneBuilt(ctx, windows, {WindowNames::ReportWizard}))
        return;
    auto* wizard = ActiveWindow::loadedAs<ReportWizardActions>(ctx, windows, WindowNames::ReportWizard);
    if (!wizard)
        return;
    // The cases are offsets from SetDefault, so the five ids must stay consecutive and in this
    // order: 322 is SetDefault + 2 and renames a report. The default branch serves
    // CreateNewReport, the last id of the registered range; widening that range would send the
    // added ids there too.
    switch (id) {
    case Cmd::SetDefault:
        wizard->SaveDefaultReport();
        break;
    case Cmd::SetDefault + 1:
        wizard->AddReport();
        break;
    case Cmd::SetDefault + 2:
        wizard->ChangeReportName();
        break;
    case Cmd::SetDefault + 3:
        wizard->DeleteReport();
        break;
    default:
        wizard->CreateNewReport();
        break;
    }
}

void choosePrinter(Context& ctx, WindowRegistry& windows, int id)
{
    auto* viewer = ActiveWindow::as<ReportViewerControl>(ctx, windows, WindowNames::ReportViewer);
    if (!viewer)
        return;
    const QStringList printers = viewer->printerNames();
    // The id carries the printer's place in the list, counted from zero: 123 - 120 = 3, the fourth
    // name. It cannot be negative, because the registered range starts at FirstPrinter.
    const int position = id - Cmd::FirstPrinter;
    // The id range is fixed while the number of printers is not. With three printers the positions
    // 0 to 2 are valid, so 123 changes nothing and the report is not run again.
    if (position >= printers.size())
        return;
    // Set before the layout is saved and the report runs again, so that both work with the new
    // printer.
    viewer->setReportPrinter(printers.at(position));
    // A user report keeps its printer in its own file.
    if (viewer->isUserReport())
        viewer->saveUserReportLayout();
    viewer->rerun();
}

void terminalImport(Context& ctx, WindowRegistry& windows, TerminalExchange& terminal)
{
    terminal.importDocument(ActiveWindow::document(ctx.ui, windows));
    // The window shows the new lines, and the document's sums follow them (the act's as well
    // as the waybills').
    for (const QString& name : {DocWindows::Act, DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill}) {
        if (auto* window = ActiveWindow::as<RequeriesLines>(ctx, windows, name)) {
            // The lines are read again first, because linesAfterUpdate has to work from the
            // imported ones.
            window->requeryLines();
            window->linesAfterUpdate();
        }
    }
}

// The reserve copy (any user may take one) and the restore (administrators only, since it
// replaces everyone's books): the program ends after one that did its work, since the main
// connection was replaced under the open windows.
template <class Run>
Finish databaseCopy(Context& ctx, WindowRegistry& windows, Run run, bool administratorsOnly)
{
    // Tested before run() is called, so a refused user starts no copy or restore.
    if (administratorsOnly && !AdminIsAccess(ctx, ctx.activeUser()))
        return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
    // run() must answer true only when the work was done: that answer closes every window. After a
    // failure or a cancelled copy the windows stay as they are.
    if (run())
        MenuCompiler::UnloadAllForms(ctx.ui, windows);
    return Finish::Ends;
}

} // namespace

void addReportCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, TerminalExchange& terminal, DatabaseCopies& copies)
{
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::SetDefault, Cmd::CreateNewReport), [&ctx, &windows](CommandCall& call) {
        wizardOperation(ctx, windows, call.id);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::FirstPrinter, Cmd::LastPrinter), [&ctx, &windows](CommandCall& call) {
        if (!ActiveWindow::noneBuilt(ctx, windows, {WindowNames::ReportViewer}))
            choosePrinter(ctx, windows, call.id);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::TcdExport, [&ctx, &windows, &terminal](CommandCall&) {
        terminal.exportDocument(ActiveWindow::document(ctx.ui, windows));
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::TcdImport, [&ctx, &windows, &terminal](CommandCall&) {
        terminalImport(ctx, windows, terminal);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::ExcelImportWizard, [&ctx, &windows](CommandCall&) {
        MenuCompiler::FormShowRefresh(ctx, windows, kGoodsImportWizard);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::DocumentImportWizard, [&ctx, &windows](CommandCall&) {
        // Read before the wizard is shown: afterwards the wizard may be the active window, and the
        // document the user came from could no longer be found this way.
        const int doc = ActiveWindow::document(ctx.ui, windows);
        if (!MenuCompiler::FormShowRefresh(ctx, windows, kDocumentImportWizard))
            return Finish::Ends;
        // The number is handed over after a successful show, when the wizard is loaded and can
        // take it.
        if (auto* wizard = ActiveWindow::loadedAs<TakesDocumentNumber>(ctx, windows, kDocumentImportWizard))
            wizard->setNaklNumber(doc);
        return Finish::Ends;
    });
    // The shop database carries every user with the password's digest and every right: it is
    // made by administrators only.
    dispatcher.add(CommandStage::SecondHalf, Cmd::ShopExport, [&ctx, &copies](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
        copies.exportShopDatabase();
        return Finish::Ends;
    });
    // Two paths by server. On PostgreSQL the result of the copy is not looked at and the windows
    // stay open. With another server, or with no main connection at all, the copy goes through
    // databaseCopy, which closes the windows once it succeeds. No right is asked on either path.
    dispatcher.add(CommandStage::SecondHalf, Cmd::CreateDatabaseReserveCopy, [&ctx, &windows, &copies](CommandCall&) {
        // The server's own tool copies the books while they stay open: the program goes on.
        if (Connection* main = ctx.mainConnectionIfAny(); main && main->isPostgres()) {
            copies.saveReserveCopy();
            return Finish::Ends;
        }
        return databaseCopy(ctx, windows, [&copies] { return copies.saveReserveCopy(); }, false);
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::RestoreDatabaseFromReserveCopy, [&ctx, &windows, &copies](CommandCall&) {
        // Unlike the reserve copy, the restore takes this path on every server, PostgreSQL
        // included, so a successful one always closes the windows.
        return databaseCopy(ctx, windows, [&copies] { return copies.restoreReserveCopy(); }, true);
    });
    dispatcher.add(CommandStage::SecondHalf, CommandIds({Cmd::ComparisonPrint, Cmd::ComparisonToExcel}), [&ctx, &windows](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {kRestsComparison}))
            return Finish::Ends;
        // One handler serves both ids, and the id decides between printing and the spreadsheet.
        if (auto* w = ActiveWindow::loadedAs<PrintsGrid>(ctx, windows, kRestsComparison)) {
            if (call.id == Cmd::ComparisonPrint)
                w->FlexPrint();
            else
                w->FlexToXLS();
        }
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::FinancialResult, [&ctx, &windows](CommandCall&) {
        if (ProgramWindow* open = windows.loaded(kFinResult))
            open->unloadWindow();
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
        MenuCompiler::FormShowModal(ctx, windows, kFinResult);
        return Finish::Ends;
    });
}

} // namespace orv
