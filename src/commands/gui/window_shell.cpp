/*
 * Builds and shows popup menus and runs commands through whatever command bars a shell supplies,
 * doing nothing where it supplies none; the detached shell is the one that never supplies them.
 */
#include "commands/gui/window_shell.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"

namespace orv {

void WindowShell::popup(const QString& barName, const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at)
{
    ribbon::CommandBars* bars = commandBars();
    if (!bars)
        return;
    ribbon::CommandBar* bar = bars->addCommandBar(barName, ribbon::BarPosition::Popup);
    MenuCompiler::build(builder, *bar, args, builders());
    bar->showPopup(at);
}

void WindowShell::run(CommandId id)
{
    if (ribbon::CommandBars* bars = commandBars())
        bars->executeCommand(id);
}

namespace {

class DetachedShell final : public WindowShell {
public:
    ribbon::RibbonBar* ribbon() override { return nullptr; }
    ribbon::CommandBars* commandBars() override { return nullptr; }
    MenuCompiler::BuilderServices builders() override { return {}; }
    void menuUpdate() override {}
    bool doActiveMenu(CommandId) override { return false; }
};

} // namespace

WindowShell& detachedShell()
{
    // Constructed on the first call and shared by every caller afterwards, so the returned
    // reference stays valid between calls and must not be deleted.
    static DetachedShell shell;
    return shell;
}

} // namespace orv
