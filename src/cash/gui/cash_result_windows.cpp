/*
 * Fills the registry with one factory per cash result window, each under the name its widget class
 * carries, and leaves the account windows to their own function. A factory builds a wrapper around
 * a widget creator, and the wrappers declared here turn the program's delete, requery and load
 * commands into calls on the widget they hold. Defining stores lambdas only; no widget is made at
 * that point.
 */
#include "cash/gui/cash_result_windows.h"

#include "cash/gui/account_windows.h"
#include "cash/gui/article_list.h"
#include "cash/gui/cash_bottom_line_window.h"
#include "cash/gui/fin_result_window.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"

namespace orv {

namespace {

class ArticleListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void deleteSelected() override { widgetOf<ArticleList>(*this).DeleteRow(); }
    void Requery() override { widgetOf<ArticleList>(*this).Requery(); }
};

class CashBottomLineProgramWindow : public WidgetWindow {
public:
    using WidgetWindow::WidgetWindow;

    void LoadData() override { widgetOf<CashBottomLineWindow>(*this).LoadData(); }
};

} // namespace

// The factories keep ctx by reference and workspace as a plain pointer, so both must stay alive
// for as long as the registry can run them.
void defineCashResultWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace)
{
    windows.define(ArticleList::kName, [&ctx, workspace] {
        return std::make_unique<ArticleListProgramWindow>(ArticleList::kName, [&ctx] { return new ArticleList(ctx); }, workspace);
    });
    windows.define(CashBottomLineWindow::kName, [&ctx, workspace] {
        return std::make_unique<CashBottomLineProgramWindow>(CashBottomLineWindow::kName, [&ctx] { return new CashBottomLineWindow(ctx); },
                                                             workspace);
    });
    // This creator takes a parent, which PickerWindow hands over when it makes the widget.
    windows.define(FinResultWindow::kName, [&ctx, workspace] {
        return std::make_unique<PickerWindow>(
            FinResultWindow::kName, [&ctx](QWidget* parent) { return new FinResultWindow(ctx, parent); }, workspace);
    });
    defineAccountWindows(windows, ctx, workspace);
}

} // namespace orv
