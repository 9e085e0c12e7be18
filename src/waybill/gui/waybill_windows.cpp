#include "waybill/gui/waybill_windows.h"

#include "commands/command_window_members.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"
#include "db/error.h"
#include "workstation/context.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace orv {

namespace {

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
                             public RequeriesLines,
                             public LaysOut {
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
    void requeryLines() override { window().lines().requery(); }
    void linesAfterUpdate() override
    {
        window().lines().setAfterUpdateSuspended(false);
        window().lines().afterUpdate();
    }
    void Form_Resize() override { window().Form_Resize(); }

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
            connect(m_workspace, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
                if (!m_window)
                    return;
                if (active == m_sub && !m_wasActive) {
                    m_wasActive = true;
                    m_window->Form_Activate();
                } else if (active != m_sub && m_wasActive) {
                    m_wasActive = false;
                    m_window->Form_Deactivate();
                }
            });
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

void defineWaybillWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services,
                          const WaybillFamily& incoming, const WaybillFamily& outgoing)
{
    for (const WaybillFamily& family : {incoming, outgoing})
        windows.define(family.windowName, [&ctx, workspace, services, family] {
            return std::make_unique<WaybillProgramWindow>(ctx, workspace, family, services);
        });
}

} // namespace orv
