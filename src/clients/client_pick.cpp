/*
 * Turns the rows picked in the client selector into a result: either one client number, or filter
 * rows written into the report wizard. Both functions look at the first picked client first, and
 * once it passes they publish its number in the working state. The wizard path then walks the
 * whole selection through the target's current row, adding rows as it goes and reporting progress.
 */
#include "clients/client_pick.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <algorithm>

namespace orv {

std::optional<int> pickClient(Context& ctx, const QList<PickedClient>& current)
{
    if (current.isEmpty())
        return std::nullopt;
    const PickedClient& client = current.first();
    if (client.closed) {
        ShowMessage(ctx, Msg::PartnerClosed, {client.name});
        return std::nullopt;
    }
    ctx.state().setActiveClientNumber(client.number);
    return client.number;
}

bool addClientsToFilter(Context& ctx, ClientFilterTarget& target, const QList<PickedClient>& selected)
{
    if (selected.isEmpty() || selected.first().number < 1)
        return false;
    ctx.state().setActiveClientNumber(selected.first().number);
    const int n = int(selected.size());
    // Rounds a tenth of the selection: 25 clients give a step of 3, while 4 would give 0 and are
    // raised to 1.
    const int step = std::max(1, int(n / 10.0 + 0.5));
    const QString words = TranslateWord(ctx, QStringLiteral("Adding Clients to Report Wizard..."), QStringLiteral("ReportWizard")) + QLatin1Char(' ') +
                          TranslateWord(ctx, QStringLiteral("Records Affected:"), QStringLiteral("NaklRashodUtv"));
    const QString all = TranslateWord(ctx, QStringLiteral("All Records:"), QStringLiteral("OrderUtv"));
    ctx.ui.setProgressVisible(true);
    int counted = 0;
    for (int j = 0; j < n; ++j) {
        const QString& name = selected.at(j).name;
        if (j > 0)
            target.addRow();
        if (j > 0 || target.currentValue() != name)
            target.writeClient(name);
        if (++counted < step) {
            target.setGridVisible(false);
            continue;
        }
        counted = 0;
        target.setGridVisible(true);
        WriteStatusBarText(ctx, QStringLiteral("%1 %2 %3 %4").arg(words).arg(j + 1).arg(all).arg(n));
        ctx.ui.setProgressValue(int((j + 1) * 100.0 / n));
        ctx.ui.processEvents();
    }
    // With 25 clients and a step of 3 the last progress falls on row 24, so row 25 hides the grid
    // again and it must be shown here.
    target.setGridVisible(true);
    WriteStatusBarText(ctx, QString());
    ctx.ui.setProgressVisible(false);
    return true;
}

} // namespace orv
