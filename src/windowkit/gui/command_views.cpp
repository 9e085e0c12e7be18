/*
 * Mirrors the command registry on the ribbon: one pass writes the present state of the commands to
 * their controls, then a listener repeats that for one command at a time as the registry reports
 * it.
 */
#include "windowkit/gui/command_views.h"

#include "windowkit/command_registry.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"

#include <QPointer>

namespace orv {

namespace {

void showOn(const Command& command, ribbon::CommandBars* bars)
{
    ribbon::RibbonBar* ribbon = bars ? bars->ribbonBar() : nullptr;
    if (!ribbon)
        return;
    // Looked up anew at each report, so a control added later takes its state from the command's
    // next report.
    for (ribbon::RibbonControl* control : ribbon->findControls(command.id())) {
        control->setEnabled(command.isEnabled());
        control->setChecked(command.isChecked());
        control->setVisible(command.isVisible());
    }
}

} // namespace

void showCommandsOn(CommandRegistry& commands, ribbon::CommandBars& bars)
{
    for (CommandId id : commands.ids())
        showOn(commands.command(id), &bars);
    // The bars may go first (at the main window's end); the view then shows nothing.
    commands.listen([bars = QPointer<ribbon::CommandBars>(&bars)](const Command& c) { showOn(c, bars.data()); });
}

} // namespace orv
