#pragma once

namespace orv {

class CommandRegistry;
namespace ribbon {
class CommandBars;
}

// Makes the controls of the command bars views of the commands: every control that carries a
// command's identifier shows that command's enabled, checked and visible state, at once and
// after every change, for as long as both live.
void showCommandsOn(CommandRegistry& commands, ribbon::CommandBars& bars);

} // namespace orv
