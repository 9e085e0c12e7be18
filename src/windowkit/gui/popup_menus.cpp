/*
 * Makes a pop-up bar, fills it and shows it as a context menu. popupBuiltMenu runs through
 * showContextMenu and passes its own additions as the last filling step, so the builder's rows
 * come first, then the window's entries, then the column sub-menu, all before the menu opens.
 */
#include "windowkit/gui/popup_menus.h"

#include "windowkit/gui/ribbon_builders.h"
#include "lang/translate.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_control.h"

namespace orv {

QMenu* showContextMenu(ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const QString& barName,
                       const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at,
                       const std::function<void(ribbon::CommandBar& bar)>& more)
{
    ribbon::CommandBar* bar = bars.addCommandBar(barName, ribbon::BarPosition::Popup);
    MenuCompiler::build(builder, *bar, args, services);
    if (more)
        more(*bar);
    return bar->showPopup(at);
}

QMenu* popupBuiltMenu(Context& ctx, ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const QString& barName,
                      const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, bool gridColumns, const QPoint& at,
                      const std::function<void(ribbon::CommandBar& bar)>& more)
{
    // Capturing by reference holds because showContextMenu calls this before it returns and does
    // not keep it.
    return showContextMenu(bars, services, barName, builder, args, at, [&](ribbon::CommandBar& bar) {
        if (more)
            more(bar);
        if (gridColumns) {
            ribbon::RibbonControl* columns = bar.addControl(
                ribbon::ControlKind::Popup, Cmd::GridColumnsSettings,
                TranslateWord(ctx, QStringLiteral("Grid Columns Settings"), QStringLiteral("orv"), QStringLiteral("CommandBars")));
            MenuCompiler::build(MenuCompiler::GridColumnsDrop, *columns->commandBar(), args, services);
        }
        // Last, so that the state is set with all the entries in place.
        services.barControlsUpdate(bar);
    });
}

} // namespace orv
