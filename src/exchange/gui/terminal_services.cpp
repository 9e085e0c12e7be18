/*
 * Supplies the terminal import and export with two callbacks that open the serial exchange window,
 * one for reading and one for writing. Each callback returns only when its window has been closed.
 */
#include "exchange/gui/terminal_services.h"

#include "exchange/gui/terminal_window.h"
#include "exchange/terminal/terminal_export.h"
#include "exchange/terminal/terminal_import.h"

#include <QPointer>

namespace orv {

TerminalExchangeWindows::TerminalExchangeWindows(Context& ctx, QWidget* owner) : m_ctx(ctx)
{
    // The owner may be destroyed before a callback runs; the pointer is then null and the window
    // opens without a parent. The context is held by reference and must outlive this object.
    QPointer<QWidget> parent(owner);
    m_serial.read = [&ctx, parent](const tcd::Exchange::Store& store) {
        TerminalWindow window(ctx, tcd::Mode::Read, parent);
        window.setStore(store);
        window.exec();
    };
    m_serial.write = [&ctx, parent](const QList<tcd::OutgoingRow>& rows) {
        TerminalWindow window(ctx, tcd::Mode::Write, parent);
        window.setRows(rows);
        window.exec();
    };
}

void TerminalExchangeWindows::exportDocument(int naklNumber)
{
    TCDExportOpen(m_ctx, naklNumber, m_serial);
}

void TerminalExchangeWindows::importDocument(int naklNumber)
{
    TCDImportOpen(m_ctx, naklNumber, m_serial);
}

} // namespace orv
