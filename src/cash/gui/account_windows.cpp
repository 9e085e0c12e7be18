/*
 * Gives the window registry a factory for each account list and card, each making a frame that can
 * build its widget. All of them share one AccountCardRequest through a shared pointer: a list
 * writes the number into it and calls show, which goes back through the registry to the card's
 * definition, and the card is built from the same request. The list frames also implement
 * Requeries, which leads to the list's own reading method.
 */
#include "cash/gui/account_windows.h"

#include "cash/gui/account_card.h"
#include "cash/gui/account_plan_list.h"
#include "cash/gui/complex_trans_card.h"
#include "cash/gui/complex_trans_list.h"
#include "cash/gui/department_account_card.h"
#include "cash/gui/department_accounts_list.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The lists are read again by the Refresh command too.
class AccountPlanProgramWindow : public WidgetWindow, public Requeries {
public:
    using WidgetWindow::WidgetWindow;
    // The same fill that the list uses on activation, so the current account is kept here too.
    void Requery() override { widgetOf<AccountPlanList>(*this).PopulateFlexGrid(); }
};

class ComplexTransListProgramWindow : public WidgetWindow, public Requeries {
public:
    using WidgetWindow::WidgetWindow;
    void Requery() override { widgetOf<ComplexTransList>(*this).InitDataSource(); }
};

class DepartmentAccountsProgramWindow : public WidgetWindow, public Requeries {
public:
    using WidgetWindow::WidgetWindow;
    void Requery() override { widgetOf<DepartmentAccountsList>(*this).PopulateFlex(); }
};

} // namespace

void defineAccountWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace)
{
    // One request for all the account windows, living as long as the registry's definitions.
    auto request = std::make_shared<AccountCardRequest>();
    // Context and registry are held by reference, so both must outlive this function object. The
    // lambda does not capture the request itself; doing so would make the request own itself and
    // never be freed.
    request->show = [&ctx, &windows](const QString& window) { MenuCompiler::FormShowRefresh(ctx, windows, window); };
    // The outer and the inner lambda each hold a copy of the shared pointer. The list keeps only a
    // reference to the request, which stays valid as long as one of those copies lives.
    windows.define(AccountPlanList::kName, [&ctx, workspace, request] {
        return std::make_unique<AccountPlanProgramWindow>(AccountPlanList::kName, [&ctx, request] { return new AccountPlanList(ctx, *request); }, workspace);
    });
    // A card's frame is a plain WidgetWindow: it has no Requery.
    windows.define(AccountCard::kName, [&ctx, workspace, request] {
        return std::make_unique<WidgetWindow>(AccountCard::kName, [&ctx, request] { return new AccountCard(ctx, *request); }, workspace);
    });
    windows.define(ComplexTransList::kName, [&ctx, workspace, request] {
        return std::make_unique<ComplexTransListProgramWindow>(ComplexTransList::kName, [&ctx, request] { return new ComplexTransList(ctx, *request); },
                                                               workspace);
    });
    windows.define(ComplexTransCard::kName, [&ctx, workspace, request] {
        return std::make_unique<WidgetWindow>(ComplexTransCard::kName, [&ctx, request] { return new ComplexTransCard(ctx, *request); },
                                                               workspace);
    });
    windows.define(DepartmentAccountsList::kName, [&ctx, workspace, request] {
        return std::make_unique<DepartmentAccountsProgramWindow>(DepartmentAccountsList::kName,
                                                                 [&ctx, request] { return new DepartmentAccountsList(ctx, *request); }, workspace);
    });
    windows.define(DepartmentAccountCard::kName, [&ctx, workspace, request] {
        return std::make_unique<WidgetWindow>(DepartmentAccountCard::kName,
                                                                    [&ctx, request] { return new DepartmentAccountCard(ctx, *request); }, workspace);
    });
}

} // namespace orv
