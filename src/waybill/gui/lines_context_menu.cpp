#include "waybill/gui/lines_context_menu.h"

#include <QMenu>
#include <QString>

#include "windowkit/gui/ribbon_builders.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"

namespace orv {

QMenu* showLinesContextMenu(ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const MenuCompiler::BuildArgs& args,
                            const QPoint& globalPos)
{
    ribbon::CommandBar* bar = bars.addCommandBar(QStringLiteral("NaklTovarContext"), ribbon::BarPosition::Popup);
    MenuCompiler::build(MenuCompiler::CreateNaklTovarContext, *bar, args, services);
    return bar->showPopup(globalPos);
}

} // namespace orv
