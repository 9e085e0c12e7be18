#pragma once

namespace orv {

class Context;
class MainWindow;

// Puts the shop server's import cycle on the main window's ServerCycleTimer: each tick runs
// one cycle (the FTP step shows the transfer window), and the timer is armed again with the
// workstation's ServerCycleTime once the tick has ended. The timer runs only when the start-up
// gave it an interval, in shop-server mode.
void installShopServerCycle(MainWindow& window, Context& ctx);

} // namespace orv
