/*
 * Keeps one ribbon tab in step with the report viewer: the first activation builds it group by
 * group, later ones show and select it again, and deactivation hides it. m_tab joins these calls
 * and stays null until the tab exists. The page-number box is shown and hidden along with the tab.
 * The context menu touches no tab and takes its printers from its own call.
 */
#include "reports/gui/report_viewer_ribbon.h"

#include <QWidget>

#include "windowkit/gui/ribbon_builders.h"
#include "lang/translate.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The tab follows every tab of the main window.
constexpr int kReportViewTab = 5060;

// Lets the menu builders read a ReportPrinters without copying it. It holds a reference, so an
// instance must not outlive that struct; a position outside the list gives an empty name.
class PrinterNames : public MenuCompiler::PrinterList {
public:
    explicit PrinterNames(const ReportPrinters& printers) : m_printers(printers) {}
    int count() const override { return int(m_printers.names.size()); }
    QString name(int position) const override { return m_printers.names.value(position); }
    QString current() const override { return m_printers.current; }

private:
    const ReportPrinters& m_printers;
};

} // namespace

ReportViewerRibbon::ReportViewerRibbon(Context& ctx, ReportViewerMenus menus) : m_ctx(ctx), m_menus(std::move(menus)) {}

void ReportViewerRibbon::showPageNumberBox(bool shown) const
{
    // The box is asked for at each call instead of being kept; an empty callback and a null box
    // are both passed over.
    if (QWidget* box = m_menus.pageNumberBox ? m_menus.pageNumberBox() : nullptr)
        box->setVisible(shown);
}

void ReportViewerRibbon::activate(const ReportPrinters& printers)
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        ribbon::RibbonBar* bar = m_menus.shell->ribbon();
        if (!bar)
            return;
        // A QPointer turns null by itself when the tab is destroyed, and the next activation then
        // builds a new one.
        if (!m_tab) {
            const auto word = [&](const char* text) {
                return TranslateWord(m_ctx, QLatin1String(text), QStringLiteral("orv"), QStringLiteral("CommandBars"));
            };
            const MenuCompiler::BuilderHost& services = m_menus.shell->builders();
            // names and args end with this block, so the builders have to read the printers while
            // build runs.
            const PrinterNames names(printers);
            MenuCompiler::BuildArgs args;
            args.printers = &names;
            args.pageNumberBox = m_menus.pageNumberBox ? m_menus.pageNumberBox() : nullptr;
            m_tab = bar->insertTab(kReportViewTab, word("Report View"));
            m_tab->setContextCaption(word("Reports"));
            MenuCompiler::PadCaption(*m_tab);
            m_tab->setContextColor(ribbon::ContextColor::Yellow);
            // The groups are added in this order, not by id: Print comes first with 5066, Report
            // Tools third with 5061.
            const struct {
                const char* caption;
                int id;
                const MenuCompiler::Builder& builder;
            } groups[] = {{"Print", 5066, MenuCompiler::CreateReportPrintGroup},
                          {"Zoom", 5062, MenuCompiler::CreateReportZoomGroup},
                          {"Report Tools", 5061, MenuCompiler::CreateReportToolsGroup},
                          {"Report Jump", 5063, MenuCompiler::CreateReportJumpGroup},
                          {"Styles", 5064, MenuCompiler::CreateReportStyleGallery}};
            for (const auto& g : groups)
                MenuCompiler::build(g.builder, *m_tab->addGroup(word(g.caption), g.id), args, services);
        }
        m_tab->setVisible(true);
        bar->setSelectedTab(m_tab);
        showPageNumberBox(true);
    });
}

void ReportViewerRibbon::deactivate()
{
    guarded(m_ctx, QStringLiteral("Form_Deactivate"), [&] {
        ribbon::RibbonBar* bar = m_menus.shell->ribbon();
        if (!m_tab || !bar)
            return;
        showPageNumberBox(false);
        // Another window's tab, selected as it became active, stays selected.
        const bool selected = bar->selectedTab() == m_tab;
        // The selection was read before this step, so hiding the tab cannot alter the answer.
        m_tab->setVisible(false);
        if (selected && bar->tab(0))
            bar->setSelectedTab(bar->tab(0));
    });
}

void ReportViewerRibbon::contextMenu(const QPoint& at, const ReportPrinters& printers) const
{
    guarded(m_ctx, QStringLiteral("ARViewer21_MouseUp"), [&] {
        const PrinterNames names(printers);
        MenuCompiler::BuildArgs args;
        args.printers = &names;
        m_menus.shell->popup(QStringLiteral("CreateReportContext"), MenuCompiler::CreateReportContext, args, at);
    });
}

} // namespace orv
