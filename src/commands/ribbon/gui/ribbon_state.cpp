#include "commands/ribbon/gui/ribbon_state.h"

#include "windowkit/command_registry.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/settings/report_view_settings.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace orv::MenuCompiler {

using ribbon::CommandBar;
using ribbon::RibbonControl;

ControlStateWalk::ControlStateWalk(Context& ctx, CommandRegistry& commands, ribbon::CommandBars& bars, const WindowsOnView& windows)
    : m_ctx(ctx), m_commands(commands), m_bars(bars), m_windows(windows)
{
}

ControlStateInputs ControlStateWalk::inputs()
{
    ControlStateInputs in;
    in.activeDoc = m_doc;
    in.docApproved = m_docApproved;
    in.docType = m_docType;
    in.activeWindow = m_ctx.ui.activeFormName();
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        in.clipboardHasText = data->hasText() && !data->text().isEmpty();
    in.tocShown = [this] { return TOCShow(m_ctx); };
    in.orderReserved = [this] { return IsOrderRezerved(m_ctx, m_doc); };
    m_windows.addInputs(in);
    return in;
}

void ControlStateWalk::MenuUpdate()
{
    m_docApproved = false;
    m_docType = -1;
    m_doc = m_windows.activeDocument();
    const int doc = m_doc;
    if (doc > 0 && m_ctx.hasMainConnection()) {
        try {
            const DocBottomLine line = GetDocBottomLine(m_ctx, doc, m_ctx.valP());
            // A document that is not there counts as none.
            if (line.nakl_number != 0) {
                m_docApproved = line.utv;
                m_docType = line.nakl_type;
            }
        } catch (const std::exception&) {
            // Not to be read now: the document counts as none, and its commands check for themselves.
        }
    }
    ribbon::RibbonBar* ribbon = m_bars.ribbonBar();
    if (!ribbon)
        return;
    const ControlStateInputs in = inputs();
    if (in.viewer && in.viewer->pageCount >= 1 && m_showPage)
        m_showPage(in.viewer->page + 1);
    // Every tab's groups, context tabs too, then the ribbon's own bars.
    QList<CommandBar*> bars;
    for (ribbon::RibbonTab* tab : ribbon->tabs())
        for (ribbon::RibbonGroup* group : tab->groups())
            bars << group;
    bars << ribbon->controls() << ribbon->quickAccessControls();
    if (RibbonControl* system = ribbon->systemButton())
        bars << system->commandBar();
    for (CommandBar* bar : bars) {
        try {
            walk(*bar, in);
        } catch (const std::exception&) {
            // One bar that cannot be walked keeps its states; the others are still brought up to date.
        }
    }
}

void ControlStateWalk::BarControlsUpdate(CommandBar& bar)
{
    walk(bar, inputs());
}

void ControlStateWalk::walk(CommandBar& bar, const ControlStateInputs& in)
{
    for (RibbonControl* control : bar.controls()) {
        MenuItemUpdate(*control, in);
        // Into every sub-bar (split buttons and button pop-ups too, whose items would otherwise
        // keep a stale state), but not into a gallery's drop-down.
        if (control->kind() != ribbon::ControlKind::Gallery && control->commandBarIfAny())
            walk(*control->commandBarIfAny(), in);
    }
}

void ControlStateWalk::MenuItemUpdate(RibbonControl& control, const ControlStateInputs& in)
{
    const ControlState state = MenuItemState(control.id(), in);
    if (!state.any())
        return;
    Command& command = m_commands.command(commandOfControl(control.id()));
    if (state.enabled) {
        command.setEnabled(*state.enabled);
        control.setEnabled(*state.enabled);
    }
    if (state.checked) {
        command.setChecked(*state.checked);
        control.setChecked(*state.checked);
    }
    if (state.listIndex && *state.listIndex >= 1 && *state.listIndex <= control.listItems().size())
        control.setText(control.listItems().at(*state.listIndex - 1));
    if (state.text)
        control.setText(*state.text);
}

} // namespace orv::MenuCompiler
