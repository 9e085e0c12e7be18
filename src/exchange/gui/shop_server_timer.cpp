#include "exchange/gui/shop_server_timer.h"

#include "exchange/gui/file_transport_window.h"
#include "exchange/shop_server_cycle.h"
#include "exchange/web/catalogue_replication.h"
#include "shell/gui/main_window.h"
#include "shell/start_up_settings.h"
#include "workstation/context.h"

#include <QTimer>

namespace orv {

namespace {

// The cycle with the main window's timer and what it reaches around it (the catalogue
// replication, the transfer's window over the main window), kept as long as the window.
class ShopServerTimer : public QObject, public CycleTimer, public CycleSurroundings {
public:
    ShopServerTimer(MainWindow& window, Context& ctx)
        : QObject(&window), m_ctx(ctx), m_window(window), m_timer(window.serverCycleTimer()), m_cycle(ctx, *this, *this)
    {
    }

    void stop() override { m_timer->stop(); }
    void rearm() override
    {
        m_timer->setInterval(serverCycleInterval(m_ctx));
        m_timer->start();
    }
    void rearmWithDefault() override
    {
        m_timer->setInterval(kDefaultServerCycleMs);
        m_timer->start();
    }
    void replicateCatalogue() override { UpdateDataFromFranchiseService(m_ctx, ReplicationMode::ByTime); }
    std::unique_ptr<TransportView> transportView() override { return std::make_unique<FileTransportWindow>(m_ctx, &m_window); }
    ShopServerCycle& cycle() { return m_cycle; }

private:
    Context& m_ctx;
    MainWindow& m_window;
    QTimer* m_timer;
    ShopServerCycle m_cycle;
};

} // namespace

void installShopServerCycle(MainWindow& window, Context& ctx)
{
    auto* timer = new ShopServerTimer(window, ctx);
    window.hooks().serverCycleTick = [timer] { timer->cycle().ServerCycleTimer_Timer(); };
}

} // namespace orv
