#include "exchange/gui/terminal_services.h"

#include "exchange/gui/terminal_window.h"
#include "exchange/terminal/terminal_export.h"
#include "exchange/terminal/terminal_import.h"

#include <QPointer>

namespace orv {

void fillTerminalServices(Context& ctx, QWidget* owner, ReportServices& services)
{
    QPointer<QWidget> parent(owner);
    tcd::Transfer serial;
    serial.read = [&ctx, parent](const tcd::Exchange::Store& store) {
        TerminalWindow window(ctx, tcd::Mode::Read, parent);
        window.setStore(store);
        window.exec();
    };
    serial.write = [&ctx, parent](const QList<tcd::OutgoingRow>& rows) {
        TerminalWindow window(ctx, tcd::Mode::Write, parent);
        window.setRows(rows);
        window.exec();
    };
    services.tcdImport = [&ctx, serial](int naklNumber) { TCDImportOpen(ctx, naklNumber, serial); };
    services.tcdExport = [&ctx, serial](int naklNumber) { TCDExportOpen(ctx, naklNumber, serial); };
}

} // namespace orv
