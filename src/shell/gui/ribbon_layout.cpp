#include "shell/gui/ribbon_layout.h"

#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_tab.h"
#include "shell/start_up_settings.h"

#include <QSettings>

namespace orv {

namespace {
const QString kSelectedTab = QStringLiteral("SelectedTab");
const QString kMinimized = QStringLiteral("Minimized");
}

void saveRibbonLayout(const ribbon::RibbonBar* ribbon)
{
    if (!ribbon)
        return;
    QSettings settings(ribbonLayoutOrganisation(), ribbonLayoutApplication());
    settings.beginGroup(ribbonLayoutGroup());
    settings.setValue(kSelectedTab, int(ribbon->tabs().indexOf(ribbon->selectedTab())));
    settings.setValue(kMinimized, ribbon->isMinimized());
    settings.endGroup();
    // The program ends without unwinding: what is saved is written now.
    settings.sync();
}

void loadRibbonLayout(ribbon::RibbonBar* ribbon)
{
    if (!ribbon)
        return;
    QSettings settings(ribbonLayoutOrganisation(), ribbonLayoutApplication());
    settings.beginGroup(ribbonLayoutGroup());
    bool ok = false;
    const int selected = settings.value(kSelectedTab, -1).toInt(&ok);
    if (ok && selected >= 0 && selected < ribbon->tabCount())
        ribbon->setSelectedTab(ribbon->tab(selected));
    ribbon->setMinimized(settings.value(kMinimized, false).toBool());
}

} // namespace orv
