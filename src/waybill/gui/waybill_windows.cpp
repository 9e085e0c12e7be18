#include "waybill/gui/waybill_windows.h"

#include "catalog/selector_apply.h"
#include "commands/clipboard_windows.h"
#include "commands/command_window_members.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"
#include "db/error.h"
#include "session/guarded.h"
#include "ui/gui/window_layout.h"
#include "waybill/gui/goods_picker.h"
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

// A waybill window as the commands see it: made once, kept while the program runs.
class WaybillProgramWindow : public QObject,
                             public ProgramWindow,
                             public LoadsData,
                             public RefreshesData,
                             public Reactivates,
                             public ShowsDocument,
                             public ApprovesOwnDocument,
                             public PaysDocument,
                             public PicksGoods,
                             public ExpandsRows,
                             public DeletesEmptyLines,
                             public DeletesSelected,
                             public TakesDiscountCard,
                             public RequeriesLines,
                             public LaysOut,
                             public TakesPastedLines,
                             public CopiesToClipboard,
                             public OpensGoodsSelector {
public:
    WaybillProgramWindow(Context& ctx, QMdiArea* workspace, WaybillFamily family, WaybillWindowServices services)
        : m_ctx(ctx), m_workspace(workspace), m_family(std::move(family)), m_services(std::move(services))
    {
    }
    ~WaybillProgramWindow() override
    {
        if (m_window && m_ctx.hasMainConnection())
            m_window->Form_Unload();
        delete m_sub.data();
        delete m_window.data();
    }

    QString windowName() const override { return m_family.windowName; }
    bool isLoaded() const override { return !m_window.isNull(); }
    void showWindow() override
    {
        make();
        QWidget* frame = m_sub ? static_cast<QWidget*>(m_sub) : static_cast<QWidget*>(m_window);
        frame->show();
        frame->raise();
        if (m_sub && m_workspace)
            m_workspace->setActiveSubWindow(m_sub);
        else
            frame->activateWindow();
    }
    void repaintWindow() override
    {
        if (m_window)
            m_window->repaint();
    }
    // A close from a command: the document is saved and the window hidden.
    void unloadWindow() override
    {
        if (m_window)
            m_window->close();
    }
    void unloadWithProgram() override
    {
        if (m_window && m_ctx.hasMainConnection())
            m_window->Form_Unload();
    }

    void LoadData() override { window().LoadData(); }
    void DataRefresh() override { window().DataRefresh(); }
    void Form_Activate() override { window().Form_Activate(); }
    int headerNaklNumber() const override { return m_window && m_window->hasDocument() ? m_window->header().whole(QStringLiteral("nakl_number")) : 0; }
    int headerNaklType() const override { return m_window && m_window->hasDocument() ? m_window->header().whole(QStringLiteral("nakl_type")) : 0; }
    void Approve(bool asFiscal) override { window().Approve(asFiscal); }
    void savePendingEdits() override
    {
        WaybillWindow& w = window();
        if (!w.hasDocument())
            return;
        w.saveLines();
        w.header().save();
    }
    void btnPay_Click() override { window().btnPay_Click(); }
    void pickGoods() override { window().pickGoods(); }
    void ExpandRowByQuantity() override { window().expandRowByQuantity(); }
    void deleteSelected() override { window().deleteSelectedLines(); }
    void DeleteEmpty() override { window().deleteEmptyLines(); }
    void DiscountCardInput() override { window().discountCardInput(); }
    void requeryLines() override { window().lines().requery(); }
    void linesAfterUpdate() override
    {
        window().lines().setAfterUpdateSuspended(false);
        window().lines().afterUpdate();
    }
    void Form_Resize() override { window().Form_Resize(); }
    int pastedLinesDocument() const override { return m_window ? m_window->pastedLinesDocument() : 0; }
    LinePasteWindow pastedLinesKind() const override
    {
        if (!m_window)
            throw errors::objectClosed();
        return m_window->pastedLinesKind();
    }
    void addPastedLine(const PastedLine& line) override { window().addPastedLine(line); }
    std::optional<QString> clipboardCopyText() override { return window().clipboardCopyText(); }
    GoodsSelectorTarget* goodsSelectorTarget() override
    {
        GoodsPicker* picker = m_window ? m_window->lines().picker() : nullptr;
        return picker ? picker->target() : nullptr;
    }

private:
    WaybillWindow& window()
    {
        if (!m_window)
            throw errors::objectClosed();
        return *m_window;
    }
    void make()
    {
        if (m_window)
            return;
        m_window = new WaybillWindow(m_ctx, m_family, m_services);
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

    Context& m_ctx;
    QPointer<QMdiArea> m_workspace;
    WaybillFamily m_family;
    WaybillWindowServices m_services;
    QPointer<WaybillWindow> m_window;
    QPointer<QMdiSubWindow> m_sub;
    bool m_wasActive = false;
};

} // namespace

void defineWaybillWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services,
                         const WaybillFamily& family)
{
    windows.define(family.windowName, [&ctx, workspace, services, family] {
        return std::make_unique<WaybillProgramWindow>(ctx, workspace, family, services);
    });
}

void defineWaybillWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services,
                          const WaybillFamily& incoming, const WaybillFamily& outgoing)
{
    for (const WaybillFamily& family : {incoming, outgoing})
        defineWaybillWindow(windows, ctx, workspace, services, family);
}

} // namespace orv
