/*
 * Ties the general showContextMenu to one bar name and one menu kind, so that callers pass only
 * the bars, services, arguments and position.
 */
#include "waybill/gui/lines_context_menu.h"

#include <QMenu>
#include <QString>

#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"

namespace orv {

QMenu* showLinesContextMenu(ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const MenuCompiler::BuildArgs& args,
                            const QPoint& globalPos)
{
    return showContextMenu(bars, services, QStringLiteral("NaklTovarContext"), MenuCompiler::CreateNaklTovarContext, args, globalPos);
}

} // namespace orv
