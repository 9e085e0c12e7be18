#include "commands/report_commands.h"

#include "commands/active_window.h"
#include "commands/command_window_members.h"
#include "commands/dispatcher.h"
#include "commands/slot_census.h"
#include "commands/window_interfaces.h"
#include "lang/message_ids.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kGoodsImportWizard = WindowNames::GoodsImport;
const QString kDocumentImportWizard = QStringLiteral("DocImport");
const QString kRestsComparison = QStringLiteral("RestsPointCompare");
const QString kFinResult = QStringLiteral("FinResult");

template <class Slot>
bool missing(Context& ctx, const Slot& slot, const QString& what)
{
    if (slot)
        return false;
    MenuCompiler::sayNotAvailableYet(ctx, what);
    return true;
}

void wizardOperation(Context& ctx, WindowRegistry& windows, int id)
{
    if (ActiveWindow::noneBuilt(ctx, windows, {WindowNames::ReportWizard}))
        return;
    auto* wizard = ActiveWindow::loadedAs<ReportWizardActions>(ctx, windows, WindowNames::ReportWizard);
    if (!wizard)
        return;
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
    const int position = id - Cmd::FirstPrinter;
    if (position >= printers.size())
        return;
    viewer->setReportPrinter(printers.at(position));
    // A user report keeps its printer in its own file.
    if (viewer->isUserReport())
        viewer->saveUserReportLayout();
    viewer->rerun();
}

void terminalImport(Context& ctx, WindowRegistry& windows, const ReportServices& services)
{
    services.tcdImport(ActiveWindow::document(ctx.ui, windows));
    // The window shows the new lines, and the document's sums follow them (the act's as well
    // as the waybills').
    for (const QString& name : {DocWindows::Act, DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill}) {
        if (auto* window = ActiveWindow::as<RequeriesLines>(ctx, windows, name)) {
            window->requeryLines();
            window->linesAfterUpdate();
        }
    }
}

// The reserve copy (any user may take one) and the restore (administrators only, since it
// replaces everyone's books): the program ends after one that did its work, since the main
// connection was replaced under the open windows.
Finish databaseCopy(Context& ctx, WindowRegistry& windows, const std::function<bool()>& run, const QString& what, bool administratorsOnly)
{
    if (administratorsOnly && !AdminIsAccess(ctx, ctx.activeUser()))
        return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
    if (missing(ctx, run, what))
        return Finish::Ends;
    if (run())
        MenuCompiler::UnloadAllForms(ctx.ui, windows);
    return Finish::Ends;
}

} // namespace

void addReportCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ReportServices services)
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
    dispatcher.add(CommandStage::SecondHalf, Cmd::TcdExport, [&ctx, &windows, services](CommandCall&) {
        if (!missing(ctx, services.tcdExport, QStringLiteral("TCDExportOpen")))
            services.tcdExport(ActiveWindow::document(ctx.ui, windows));
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::TcdImport, [&ctx, &windows, services](CommandCall&) {
        if (!missing(ctx, services.tcdImport, QStringLiteral("TCDImportOpen")))
            terminalImport(ctx, windows, services);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::ExcelImportWizard, [&ctx, &windows](CommandCall&) {
        MenuCompiler::FormShowRefresh(ctx, windows, kGoodsImportWizard);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::DocumentImportWizard, [&ctx, &windows](CommandCall&) {
        const int doc = ActiveWindow::document(ctx.ui, windows);
        if (!MenuCompiler::FormShowRefresh(ctx, windows, kDocumentImportWizard))
            return Finish::Ends;
        if (auto* wizard = ActiveWindow::loadedAs<TakesDocumentNumber>(ctx, windows, kDocumentImportWizard))
            wizard->setNaklNumber(doc);
        return Finish::Ends;
    });
    // The shop database carries every user with the password's digest and every right: it is
    // made by administrators only.
    dispatcher.add(CommandStage::SecondHalf, Cmd::ShopExport, [&ctx, services](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
        if (!missing(ctx, services.shopDescExport, QStringLiteral("ShopDescExport")))
            services.shopDescExport(ctx.activePointNumber());
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::CreateDatabaseReserveCopy, [&ctx, &windows, services](CommandCall&) {
        return databaseCopy(ctx, windows, services.saveBaseArchive, QStringLiteral("SaveBaseArchSub"), false);
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::RestoreDatabaseFromReserveCopy, [&ctx, &windows, services](CommandCall&) {
        return databaseCopy(ctx, windows, services.restoreBaseArchive, QStringLiteral("RestoreBaseArchSub"), true);
    });
    dispatcher.add(CommandStage::SecondHalf, CommandIds({Cmd::ComparisonPrint, Cmd::ComparisonToExcel}), [&ctx, &windows](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {kRestsComparison}))
            return Finish::Ends;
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

QStringList emptySlots(const ReportServices& services)
{
    return emptySlotsOf(QStringLiteral("ReportServices"), services,
                        slotOf("tcdExport", &ReportServices::tcdExport),
                        slotOf("tcdImport", &ReportServices::tcdImport),
                        slotOf("shopDescExport", &ReportServices::shopDescExport),
                        slotOf("saveBaseArchive", &ReportServices::saveBaseArchive),
                        slotOf("restoreBaseArchive", &ReportServices::restoreBaseArchive));
}

} // namespace orv
