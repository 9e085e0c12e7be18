#include "commands/viewer_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/user_dialogue.h"
#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

// Paper size codes above this are custom sizes; this one is the printer's user-defined size.
constexpr int kLastStandardPaper = 254;
constexpr int kUserDefinedPaper = 256;

const QString kViewer = WindowNames::ReportViewer;

bool printsToTiff(Workstation& workstation)
{
    return setting::read(workstation, setting::PrintReportToTiff);
}

void printToTiff(Context& ctx, ReportViewerControl& viewer, ReportExports& exports)
{
    if (!viewer.hasReport())
        return;
    const QString file = exports.writeTiff();
    if (!file.isEmpty())
        ShowMessage(ctx, Msg::ReportWrittenToTiff, {file});
}

void printWithDialog(ReportViewerControl& viewer, ViewerHost& host)
{
    if (!viewer.hasReport())
        return;
    if (viewer.paperSize() > kLastStandardPaper) {
        const auto paper = host.printerPaper(viewer.printerDeviceName());
        viewer.setPaperSize(kUserDefinedPaper);
        if (paper)
            viewer.setPaperDimensions(paper->width(), paper->height());
    }
    // The dialog may choose another paper; the report keeps its own.
    const int remembered = viewer.paperSize();
    viewer.printWithDialog();
    viewer.setPaperSize(remembered);
}

void find(Context& ctx, ReportViewerControl& viewer, UserDialogue& dialogue, ViewerHost& host)
{
    const QString field = QStringLiteral("FindCmd");
    const auto text = dialogue.askText(TranslateWord(ctx, QStringLiteral("Input search string"), kViewer, field),
                                       TranslateWord(ctx, QStringLiteral("Search"), kViewer, field), QString());
    if (!text || text->isEmpty())
        return;
    viewer.find(*text);
    host.menuUpdate();
}

// The page a move goes to; none when it cannot move.
std::optional<int> movedPage(int id, const ReportViewerControl& viewer)
{
    const int n = viewer.pageCount();
    const int p = viewer.currentPage();
    switch (id) {
    case Cmd::FirstPage:
        return n > 0 ? std::optional<int>(0) : std::nullopt;
    case Cmd::PreviousPage:
        return p > 0 ? std::optional<int>(p - 1) : std::nullopt;
    case Cmd::NextPage:
        return p < n - 1 ? std::optional<int>(p + 1) : std::nullopt;
    case Cmd::LastPage:
        return n > 0 ? std::optional<int>(n - 1) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void exportReport(int id, ReportViewerControl& viewer, ReportExports& exports)
{
    // With no pages and no report there is nothing to write.
    if (viewer.pageCount() == 0 && !viewer.hasReport())
        return;
    switch (id) {
    case Cmd::ReportExport:
    case Cmd::ExportToExcel:
        exports.exportWorkbook();
        break;
    case Cmd::ExportToHtml:
        exports.exportHtml();
        break;
    case Cmd::ExportToWord:
        exports.exportRtf();
        break;
    default:
        exports.exportCsv();
        break;
    }
}

} // namespace

void addViewerCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, ReportExports& exports, ViewerHost& host)
{
    dispatcher.add(CommandStage::SecondHalf, CommandIds({Cmd::Print, Cmd::QuickPrint}), [&ctx, &windows, &exports, &host](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {kViewer}))
            return Finish::Ends;
        // The print key is bound in every window, but prints only the report on view in the
        // active viewer; elsewhere, or with no report shown, it passes quietly.
        if (!MenuCompiler::isActive(ctx.ui, kViewer))
            return Finish::Ends;
        auto* viewer = ActiveWindow::as<ReportViewerControl>(ctx, windows, kViewer);
        if (!viewer || !viewer->hasReport())
            return Finish::Ends;
        if (printsToTiff(ctx))
            printToTiff(ctx, *viewer, exports);
        else if (call.id == Cmd::Print)
            printWithDialog(*viewer, host);
        else
            viewer->printNow();
        return Finish::Ends;
    });
    CommandIds whileLoaded{Cmd::Find, Cmd::OnePage, Cmd::TwoPages, Cmd::MultiPages, Cmd::Designer};
    whileLoaded.add(Cmd::ReportExport, Cmd::ExportToText).add(Cmd::PreviousPage, Cmd::LastPage);
    dispatcher.add(CommandStage::SecondHalf, whileLoaded, [&ctx, &windows, &dialogue, &exports, &host](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {kViewer}))
            return Finish::Ends;
        auto* viewer = ActiveWindow::loadedAs<ReportViewerControl>(ctx, windows, kViewer);
        if (!viewer)
            return Finish::Ends;
        switch (call.id) {
        case Cmd::Find:
            find(ctx, *viewer, dialogue, host);
            break;
        case Cmd::OnePage:
            viewer->singlePageView(0);
            break;
        case Cmd::TwoPages:
            viewer->multiPageView(0, 1, 2);
            break;
        case Cmd::MultiPages:
            viewer->multiPageView(0, 2, 2);
            break;
        case Cmd::Designer:
            host.openDesigner();
            break;
        default:
            if (call.id >= Cmd::PreviousPage) {
                if (const auto page = movedPage(call.id, *viewer)) {
                    viewer->setCurrentPage(*page);
                    host.menuUpdate();
                }
            } else {
                exportReport(call.id, *viewer, exports);
            }
            break;
        }
        return Finish::Ends;
    });
}

} // namespace orv
