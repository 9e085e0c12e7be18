/*
 * Builds the main window's ribbon frame in one pass of ordered steps and hands back the ribbon
 * bar. The steps run in a helper that throws on the first failure; the entry function catches the
 * exception, passes its message to the host and returns whatever ribbon exists by then. Earlier
 * steps are not undone, so their order decides how much of the frame survives an error. The plain
 * host at the top echoes words unchanged and logs errors.
 */
#include "platform/ribbon/menu_create.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/command_pictures.h"
#include "platform/ribbon/key_bindings.h"
#include "platform/ribbon/ribbon_bar.h"

#include <QDebug>
#include <QMdiArea>

#include <stdexcept>

namespace orv::ribbon {

QString PlainMenuHost::translateWord(const QString& word, const QString&, const QString&) const
{
    return word;
}

void PlainMenuHost::reportError(const QString& procedureName, const QString& description) const
{
    qWarning().noquote() << procedureName << ":" << description;
}

} // namespace orv::ribbon

namespace orv::MenuCompiler {

using namespace orv::ribbon;

namespace {

struct KeyBindingRow {
    int flags;
    int keyCode;
    CommandId commandId;
};

// F1 Help, F5 Refresh, Ctrl+P Print, Ctrl+Enter Approve, Ctrl+Shift+Enter Approve as Fiscal,
// Ctrl+R RollBack.
constexpr KeyBindingRow MainKeyBindings[] = {
    {KeyFlag::None, 112, Cmd::Help},
    {KeyFlag::None, 116, Cmd::Refresh},
    {KeyFlag::Ctrl, 80, Cmd::Print},
    {KeyFlag::Ctrl, 13, Cmd::Approve},
    {KeyFlag::Ctrl | KeyFlag::Shift, 13, Cmd::ApproveAsFiscal},
    {KeyFlag::Ctrl, 82, Cmd::RollBack},
};

// `ribbon` is an out parameter rather than a result, so the caller still holds the bar when a
// later step throws.
void build(const MenuFrameSite& site, const MainRibbonSteps& steps, RibbonBar*& ribbon)
{
    if (!site.commandBars)
        throw std::runtime_error("the main window has no command bars");
    CommandBars& bars = *site.commandBars;

    // Tooltips: title and description, the picture of id + 10000, 2-pixel margins,
    // text at most 180 pixels wide.
    ToolTipSettings tips;
    tips.showTitleAndDescription = true;
    tips.showPictures = true;
    tips.margin = 2;
    tips.maxWidth = 180;
    bars.setToolTipSettings(tips);

    ribbon = bars.addRibbonBar(QStringLiteral("ORV Ribbon"));

    if (steps.quickAccess)
        steps.quickAccess(*ribbon);
    if (steps.tabs)
        steps.tabs(*ribbon);

    // This comes after the tabs: without a workspace the ribbon keeps its contents but gets no
    // pictures, system menu or key bindings.
    if (!site.workspace)
        throw std::runtime_error("the main window has no workspace for child windows");
    bars.showTabWorkspace(site.workspace, true);

    const QString folder =
        site.pictureFolder.isEmpty() ? IconStore::shippedFolder() : site.pictureFolder;
    // loadPicture throws for a missing or unreadable file, so one bad picture also skips the
    // system menu and key bindings below.
    for (const CommandPicture& picture : commandPictures())
        bars.icons().loadPicture(folder, QString::fromLatin1(picture.fileName), picture.id);
    bars.refreshIcons();

    if (steps.systemMenu)
        steps.systemMenu(*ribbon);

    // The colour style starts blue; the start-up applies the saved one afterwards.
    bars.setLook(Look::Blue);
    ribbon->recalcLayout();

    for (const KeyBindingRow& row : MainKeyBindings) {
        // The codes in the table all have a Qt key, so a false here means the bindings have no
        // widget to sit on.
        if (!bars.keyBindings().add(row.flags, row.keyCode, row.commandId))
            throw std::runtime_error("a key binding could not be made");
    }
}

} // namespace

RibbonBar* MenuCreate(const MenuFrameSite& site, const MenuHost& host,
                      const MainRibbonSteps& steps)
{
    RibbonBar* ribbon = nullptr;
    try {
        build(site, steps, ribbon);
    } catch (const std::exception& error) {
        host.reportError(MenuCreateName, QString::fromUtf8(error.what()));
    } catch (...) {
        host.reportError(MenuCreateName, QStringLiteral("unknown error"));
    }
    // Still null when the error came before addRibbonBar returned.
    return ribbon;
}

} // namespace orv::MenuCompiler
