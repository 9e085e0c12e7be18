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

// The cycle and the main window's timer, kept as long as the window.
class ShopServerTimer : public QObject, public CycleTimer {
public:
    ShopServerTimer(MainWindow& window, Context& ctx)
        : QObject(&window), m_ctx(ctx), m_timer(window.serverCycleTimer()),
          m_cycle(ctx, *this, ShopServerCycleParts{[&ctx] { UpdateDataFromFranchiseService(ctx, ReplicationMode::ByTime); }, [&window, &ctx] { return std::make_unique<FileTransportWindow>(ctx, &window); }})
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
    ShopServerCycle& cycle() { return m_cycle; }

private:
    Context& m_ctx;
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
