#include "commands/view_commands.h"

#include "windowkit/dispatcher.h"

namespace orv {

void addViewCommands(Dispatcher& dispatcher, ProgramFrame& frame)
{
    const struct {
        CommandId id;
        WindowArrangement arrangement;
    } arrangements[] = {
        {Cmd::TileHorizontal, WindowArrangement::TileHorizontal},
        {Cmd::TileVertical, WindowArrangement::TileVertical},
        {Cmd::Cascade, WindowArrangement::Cascade},
    };
    for (const auto& a : arrangements) {
        dispatcher.add(CommandStage::SecondHalf, a.id, [&frame, arrangement = a.arrangement](CommandCall&) {
            frame.arrange(arrangement);
            return Finish::Ends;
        });
    }
}

} // namespace orv
