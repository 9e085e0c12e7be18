#include "commands/view_commands.h"

#include "commands/dispatcher.h"
#include "commands/slot_census.h"

namespace orv {

void addViewCommands(Dispatcher& dispatcher, Context& ctx, ViewServices services)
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
        dispatcher.add(CommandStage::SecondHalf, a.id, [&ctx, services, arrangement = a.arrangement](CommandCall&) {
            if (!services.arrange)
                return MenuCompiler::notAvailableYet(ctx, QStringLiteral("Window arrangement"));
            services.arrange(arrangement);
            return Finish::Ends;
        });
    }
}

QStringList emptySlots(const ViewServices& services)
{
    return emptySlotsOf(QStringLiteral("ViewServices"), services,
                        slotOf("arrange", &ViewServices::arrange));
}

} // namespace orv
