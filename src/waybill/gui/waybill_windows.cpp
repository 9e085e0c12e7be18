#include "waybill/gui/waybill_windows.h"

#include "waybill/gui/waybill_program_window.h"

#include "catalog/selector_apply.h"
#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "db/error.h"
#include "documents/clipboard/clipboard_windows.h"
#include "session/guarded.h"
#include "ui/gui/window_layout.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/incoming_lines_view.h"
#include "waybill/gui/outgoing_lines_view.h"
#include "workstation/context.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

namespace orv {

namespace {

// The workspace's change of active child window, told to the waybill windows through one
// connection: the window left is deactivated before the window entered is activated, whichever
// of the two was made first. Both write the same working state (the active grid, the current
// document, the selected ribbon tab), so the order decides what stays.
class ActivationRelay : public QObject {
public:
    struct Member {
        QPointer<QObject> owner;
        std::function<void(QMdiSubWindow*)> leave;
        std::function<void(QMdiSubWindow*)> enter;
    };

    static ActivationRelay& of(QMdiArea& workspace)
    {
        for (QObject* child : workspace.children())
            if (auto* relay = dynamic_cast<ActivationRelay*>(child))
                return *relay;
        return *new ActivationRelay(workspace);
    }
    void add(Member member) { m_members.push_back(std::move(member)); }

private:
    explicit ActivationRelay(QMdiArea& workspace) : QObject(&workspace)
    {
        connect(&workspace, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
            m_members.removeIf([](const Member& m) { return m.owner.isNull(); });
            const QList<Member> members = m_members;
            for (const Member& m : members)
                if (m.owner)
                    m.leave(active);
            for (const Member& m : members)
                if (m.owner)
                    m.enter(active);
        });
    }

    QList<Member> m_members;
};

} // namespace

void WaybillProgramWindow::make()
{
    if (m_window)
        return;
    m_window = new WaybillWindow(m_ctx, m_family, *m_parts, m_services);
    if (m_workspace) {
        m_sub = m_workspace->addSubWindow(m_window);
        m_sub->setObjectName(m_family.windowName + QStringLiteral("Frame"));
        ActivationRelay::of(*m_workspace)
            .add({this,
                  [this](QMdiSubWindow* active) {
                      if (m_window && active != m_sub && m_wasActive) {
                          m_wasActive = false;
                          m_window->Form_Deactivate();
                      }
                  },
                  [this](QMdiSubWindow* active) {
                      if (m_window && active == m_sub && !m_wasActive) {
                          m_wasActive = true;
                          m_window->Form_Activate();
                      }
                  }});
        // Laid out as a child of the workspace: its stored layout, else maximised. After the
        // relay hears the workspace, so an activation the layout brings is the window's own.
        guarded(m_ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(m_ctx, m_window); });
    }
}

WaybillLinesPane WaybillLinesParts::makeLines(WaybillFrame& frame, QWidget* parent)
{
    if (frame.windowName().compare(WindowNames::OutgoingWaybill, Qt::CaseInsensitive) == 0) {
        auto* view = new OutgoingLinesView(frame, parent);
        return {view, &view->document(), [view](int column) { view->partyHeadClick(column); }};
    }
    return {new IncomingLinesView(frame, parent), nullptr};
}

ribbon::RibbonTab* WaybillLinesParts::contextTab(ribbon::RibbonBar&, const MenuCompiler::BuilderHost&, int)
{
    return nullptr;
}

void defineWaybillWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::shared_ptr<WaybillWindowParts> parts,
                         const WaybillWindowServices& services, const WaybillFamily& family)
{
    windows.define(family.windowName, [&ctx, workspace, parts, services, family] {
        return std::make_unique<WaybillProgramWindow>(ctx, workspace, family, parts, services);
    });
}

void defineWaybillWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::shared_ptr<WaybillWindowParts> parts,
                          const WaybillWindowServices& services, const WaybillFamily& incoming, const WaybillFamily& outgoing)
{
    for (const WaybillFamily& family : {incoming, outgoing})
        defineWaybillWindow(windows, ctx, workspace, parts, services, family);
}

namespace {

// The shop desk of the program: the slip through the report run, the next sale through the
// command the ribbon runs.
class ProgramShopDesk final : public ShopDesk {
public:
    ProgramShopDesk(ReportLauncher& reports, std::function<void()> newSale) : m_reports(reports), m_newSale(std::move(newSale)) {}
    void printReport(const ReportRequest& request) override { m_reports.launch(request); }
    void newSalesInvoice() override { m_newSale(); }

private:
    ReportLauncher& m_reports;
    std::function<void()> m_newSale;
};

} // namespace

std::unique_ptr<ShopDesk> programShopDesk(ReportLauncher& reports, std::function<void()> newSalesInvoice)
{
    return std::make_unique<ProgramShopDesk>(reports, std::move(newSalesInvoice));
}

} // namespace orv
