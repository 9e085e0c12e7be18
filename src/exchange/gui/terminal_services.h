#pragma once
#include "windowkit/window_services.h"
#include "exchange/terminal/terminal_transfer.h"

class QWidget;

namespace orv {

class Context;

// The terminal import and export as the commands reach them, the serial terminal's exchange
// window shown modally over `owner`.
class TerminalExchangeWindows final : public TerminalExchange {
public:
    TerminalExchangeWindows(Context& ctx, QWidget* owner);

    void exportDocument(int naklNumber) override;
    void importDocument(int naklNumber) override;

private:
    Context& m_ctx;
    tcd::Transfer m_serial;
};

} // namespace orv
