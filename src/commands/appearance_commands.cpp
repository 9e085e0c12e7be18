#include "commands/appearance_commands.h"

#include "windowkit/dispatcher.h"
#include "windowkit/program_frame.h"
#include "windowkit/window_registry.h"
#include "lang/message_ids.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

#include <QFileInfo>

namespace orv {

namespace {

const QString kSqlConvertWizard = QStringLiteral("SQLConvertWizard");

// The picture paths the grids load from now on: the scheme's file in the program folder where
// an installation put one there, the program's own picture of that name otherwise (a path to
// a file that is not there would leave every grid without its look).
void setGridPictures(Workstation& workstation, const ColourSchemeFiles& files)
{
    const QString folder = workstation.paths().path_to_prog();
    auto under = [&](const QString& file) {
        const QString installed = folder + QLatin1Char('/') + file;
        return QFileInfo::exists(installed) ? installed : QStringLiteral(":/shipped/icons/grid/") + QFileInfo(file).completeBaseName() + QStringLiteral(".svg");
    };
    GridPictures& s = workstation.gridPictures();
    s.HeaderPicturePath = under(files.header);
    s.FooterPicturePath = under(files.footer);
    s.HeaderActivePicturePath = under(files.headerActive);
    s.FooterActivePicturePath = under(files.footerActive);
    s.HeaderSelectorPicturePath = under(files.headerSelector);
}

} // namespace

ColourSchemeFiles colourSchemeFiles(StyleCommand command)
{
    const QString yellowHeader = QStringLiteral("24bitIcons/Office2007HeaderYellow.bmp");
    const QString yellowFooter = QStringLiteral("24bitIcons/Office2007BottomYellow.bmp");
    ColourSchemeFiles dark{QString(), QString(), QStringLiteral("24bitIcons/Office2007HeaderBlack.bmp"),
                           QStringLiteral("24bitIcons/Office2007BottomBlack.bmp"), yellowHeader, yellowFooter,
                           QStringLiteral("24bitIcons/Office2007HeaderSelectorBlack.bmp"), true};
    switch (command) {
    case StyleCommand::Blue:
        return {QStringLiteral("Blue"), QStringLiteral("normalblue.ini"), QStringLiteral("24bitIcons/Office2007HeaderBlue.bmp"),
                QStringLiteral("24bitIcons/Office2007BottomBlue.bmp"), yellowHeader, yellowFooter,
                QStringLiteral("24bitIcons/Office2007HeaderSelectorBlue.bmp"), true};
    case StyleCommand::Black:
        dark.name = QStringLiteral("Black");
        dark.schemeFile = QStringLiteral("normalblack.ini");
        return dark;
    case StyleCommand::Silver:
        dark.name = QStringLiteral("Silver");
        dark.schemeFile = QStringLiteral("normalsilver.ini");
        return dark;
    case StyleCommand::Aqua:
        break;
    }
    dark.name = QStringLiteral("Aqua");
    dark.schemeFile = QStringLiteral("normalaqua.ini");
    dark.fullRedraw = false;
    return dark;
}

void addAppearanceCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ProgramFrame& frame)
{
    // The two modal dialogs open with the ordinary pointer.
    auto modal = [&ctx, &windows](const QString& name) {
        return [&ctx, &windows, name](CommandCall&) {
            ctx.ui.setBusy(false);
            MenuCompiler::FormShowModal(ctx, windows, name);
            return Finish::Continues;
        };
    };
    // The move copies the whole books, every user's password digest with them, to a database
    // the user names: administrators only.
    dispatcher.add(CommandStage::BeforeGate, Cmd::SqlServer, [&ctx, &windows](CommandCall&) {
        if (!AdminIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::AdministratorsOnly);
        ctx.ui.setBusy(false);
        MenuCompiler::FormShowModal(ctx, windows, kSqlConvertWizard);
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::BeforeGate, Cmd::Settings, modal(WindowNames::SettingsDialog));
    dispatcher.add(CommandStage::BeforeGate, Cmd::Exit, [&ctx, &windows](CommandCall&) -> Finish {
        // Cancel at the question about typing not saved keeps the program.
        if (!MenuCompiler::settleUnsavedTyping(ctx, windows, true))
            return Finish::Ends;
        MenuCompiler::UnloadAllForms(ctx.ui, windows);
    });
    // Tried in this order: black, blue, silver, aqua.
    for (StyleCommand style : {StyleCommand::Black, StyleCommand::Blue, StyleCommand::Silver, StyleCommand::Aqua}) {
        dispatcher.add(CommandStage::BeforeGate, static_cast<CommandId>(style), [&ctx, &frame, style](CommandCall&) {
            const ColourSchemeFiles files = colourSchemeFiles(style);
            frame.applyLook(files);
            setGridPictures(ctx, files);
            setting::write(ctx, setting::ColourScheme, files.name);
            return Finish::Continues;
        });
    }
}

} // namespace orv
