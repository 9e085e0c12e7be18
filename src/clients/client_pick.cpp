#include "clients/client_pick.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <algorithm>

namespace orv {

bool pickClient(Context& ctx, const QList<PickedClient>& current)
{
    if (current.isEmpty()) {
        ctx.state().ActiveClientNumber = 0;
        return false;
    }
    const PickedClient& client = current.first();
    if (client.closed) {
        ShowMessage(ctx, Msg::PartnerClosed, {client.name});
        return false;
    }
    ctx.state().ActiveClientNumber = client.number;
    return true;
}

void addClientsToFilter(Context& ctx, ClientFilterTarget& target, const QList<PickedClient>& selected)
{
    if (selected.isEmpty())
        return;
    ctx.state().ActiveClientNumber = selected.first().number;
    if (selected.first().number < 1)
        return;
    const int n = int(selected.size());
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
    target.setGridVisible(true);
    WriteStatusBarText(ctx, QString());
    ctx.ui.setProgressVisible(false);
}

} // namespace orv
