#include "clients/gui/client_windows.h"

#include "catalog/selector_apply.h"
#include "clients/department_card.h"
#include "clients/gui/client_card_window.h"
#include "clients/gui/client_list.h"
#include "clients/gui/client_selector.h"
#include "clients/gui/department_user_lists.h"
#include "clients/gui/point_card_window.h"
#include "clients/gui/user_card_window.h"
#include "clients/gui/group_lists.h"
#include "delivery/gui/client_delivery_tabs.h"
#include "windowkit/command_window_members.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "db/error.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QComboBox>
#include <algorithm>
#include <QMdiArea>
#include <QPointer>
#include <QTabWidget>

namespace orv {

namespace {

const QString kClientList = QStringLiteral("cli_list");
const QString kClientCard = QStringLiteral("client_form");
const QString kSelector = QStringLiteral("ClientSelector");
const QString kClientGroups = WindowNames::ClientGroups;
const QString kPointGroups = WindowNames::PointGroups;
const QString kPointList = QStringLiteral("point_list");
const QString kPointCard = QStringLiteral("PointCard");
const QString kUserList = QStringLiteral("user_list");
const QString kUserCard = QStringLiteral("UserCard");

class CardListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries, public SelectedKeys, public CurrentRecord {
public:
    using WidgetWindow::WidgetWindow;

    std::optional<int> currentRecordKey() const override { return recordKey(widgetOf<CardList>(*this).currentKey()); }
    void deleteSelected() override { widgetOf<CardList>(*this).btnDelete_Click(); }
    void Requery() override { widgetOf<CardList>(*this).DoMySelect(); }
    QList<int> selectedKeys() const override { return widgetOf<CardList>(*this).selectedKeys(); }
};

// The client list: its current row is the client the client commands act on.
class ClientListProgramWindow : public CardListProgramWindow, public ShowsCurrentItems {
public:
    using CardListProgramWindow::CardListProgramWindow;

    CurrentItems currentItems() const override
    {
        auto* list = qobject_cast<CardList*>(widget());
        return {.client = list ? recordKey(list->currentKey()).value_or(0) : 0};
    }
};

// The department card as its ribbon commands see it. It loads when it is made; showing it
// while it is open (New Location) shows it as it is.
class PointCardProgramWindow : public WidgetWindow, public PointCardActions, public SavesCard, public HasPages, public DeletesSelected,
                               public OpensGoodsSelector, public ShowsCurrentItems {
public:
    PointCardProgramWindow(Context& ctx, const QString& name, Maker make, QMdiArea* workspace)
        : WidgetWindow(name, std::move(make), workspace), m_ctx(ctx)
    {
    }

    void LoadData() override { card().LoadData(); }
    int pointNumber() const override { return card().card().pointNumber(); }
    QString namePoint() const override { return card().lineNamed(QStringLiteral("name_point"))->text(); }
    // Closed through the registry, so a new card shown right after (Save And New) is made anew.
    bool btnApply_Click() override
    {
        if (!card().SavePointData())
            return false;
        unloadWindow();
        return true;
    }
    void SavePointData() override { card().SavePointData(); }
    bool saveCard() override { return card().SavePointData(); }
    void DeletePointItem(int pointNumber) override
    {
        guarded(m_ctx, QStringLiteral("DeletePointItem"), [&] { orv::DeletePointItem(m_ctx, pointNumber); });
    }
    void UpdateDestinationPoints(int command) override { card().redirectionPage()->UpdateDestinationPoints(command); }
    int selectedPage() const override { return card().tabs()->currentIndex(); }
    // Delete Records on the redirection page: the Delete key there.
    void deleteSelected() override { card().redirectionPage()->listOrdersRedirection_KeyUp(Qt::Key_Delete, Qt::NoModifier); }
    GoodsSelectorTarget* goodsSelectorTarget() override
    {
        auto* w = qobject_cast<PointCardWindow*>(widget());
        // Only a restaurant hall redirects orders.
        return w && w->typeList()->currentIndex() == int(PointType::RestaurantHall) ? &w->redirectionPage()->target() : nullptr;
    }
    // The goods item of the redirection page's current row.
    CurrentItems currentItems() const override
    {
        auto* w = qobject_cast<PointCardWindow*>(widget());
        RedirectionPage* page = w ? w->redirectionPage() : nullptr;
        return {.goods = page ? std::max(0, page->currentRow().second) : 0};
    }

private:
    PointCardWindow& card() const { return widgetOf<PointCardWindow>(*this); }
    Context& m_ctx;
};

// A card that loads when it is made: for the record it was given (on a RecordWindow), or as it
// reads its own record. Showing it while it is open shows it as it is, with what was typed;
// the commands that open it on another record (Edit) unload it first.
template <class W, bool (W::*Save)(), class Base = WidgetWindow>
class CardProgramWindow : public Base, public SavesCard {
public:
    using Base::Base;

    void LoadData() override { widgetOf<W>(*this).LoadData(); }
    bool saveCard() override { return (widgetOf<W>(*this).*Save)(); }
};
// The client card as the print command sees it: its tab shown and the route of the agent's
// current route row (while the routes tab is shown).
class ClientCardProgramWindow : public CardProgramWindow<ClientCardWindow, &ClientCardWindow::SaveClientData, RecordWindow>,
                                public HasPages,
                                public CurrentRecord,
                                public ShowsCurrentItems {
public:
    using CardProgramWindow::CardProgramWindow;

    CurrentItems currentItems() const override
    {
        auto* card = qobject_cast<ClientCardWindow*>(widget());
        return {.client = card ? card->client() : 0};
    }
    int selectedPage() const override { return widgetOf<ClientCardWindow>(*this).tabs()->currentIndex(); }
    std::optional<int> currentRecordKey() const override { return widgetOf<ClientCardWindow>(*this).deliveryTabs()->printedRoute(); }
};
using UserCardProgramWindow = CardProgramWindow<UserCardWindow, &UserCardWindow::btnApply_Click, RecordWindow>;

class GroupListProgramWindow : public WidgetWindow, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void Requery() override { widgetOf<GroupList>(*this).Requery(); }
};

// The active child window that opened the client selector, when its filter takes clients.
ClientFilterTarget* clientTarget(Context& ctx, WindowRegistry& windows)
{
    auto* opener = dynamic_cast<OpensClientSelector*>(windows.loaded(ctx.ui.activeFormName()));
    return opener ? opener->clientFilterTarget() : nullptr;
}

} // namespace

void defineClientWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports)
{
    windows.define(kClientList, [&ctx, workspace, &shell] {
        return std::make_unique<ClientListProgramWindow>(kClientList, [&ctx, &shell] { return new ClientList(ctx, shell); }, workspace);
    });
    windows.define(kClientCard, [&ctx, workspace, &shell, &reports] {
        return std::make_unique<ClientCardProgramWindow>(
            kClientCard, [&ctx, &shell, &reports](int client) { return new ClientCardWindow(ctx, client, reports, shell); }, workspace);
    });
    windows.define(kSelector, [&ctx, &windows, workspace] {
        return std::make_unique<RecordPickerWindow>(
            kSelector, [&ctx, &windows](QWidget* parent, int current) { return new ClientSelector(ctx, clientTarget(ctx, windows), current, parent); },
            workspace);
    });
    windows.define(kPointList, [&ctx, workspace, &shell] {
        return std::make_unique<CardListProgramWindow>(kPointList, [&ctx, &shell] { return makeDepartmentList(ctx, shell); }, workspace);
    });
    windows.define(kUserList, [&ctx, workspace, &shell] {
        return std::make_unique<CardListProgramWindow>(kUserList, [&ctx, &shell] { return makeUserList(ctx, shell); }, workspace);
    });
    windows.define(kPointCard, [&ctx, &windows, workspace, &shell] {
        return std::make_unique<PointCardProgramWindow>(ctx, kPointCard, [&ctx, &windows, &shell] { return new PointCardWindow(ctx, &windows, shell); },
                                                        workspace);
    });
    windows.define(kUserCard, [&ctx, workspace] {
        return std::make_unique<UserCardProgramWindow>(kUserCard, [&ctx](int user) { return new UserCardWindow(ctx, user); }, workspace);
    });
    for (const bool clients : {true, false}) {
        const QString name = clients ? kClientGroups : kPointGroups;
        windows.define(name, [&ctx, workspace, name, clients] {
            return std::make_unique<GroupListProgramWindow>(name, [&ctx, clients] { return new GroupList(ctx, clients); }, workspace);
        });
    }
}

} // namespace orv
