#include "cash/gui/cash_result_windows.h"

#include "cash/gui/article_list.h"
#include "commands/gui/widget_windows.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"

namespace orv {

namespace {

class ArticleListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void deleteSelected() override { widgetOf<ArticleList>(*this).DeleteRow(); }
    void Requery() override { widgetOf<ArticleList>(*this).Requery(); }
};

} // namespace

void defineCashResultWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace)
{
    windows.define(ArticleList::kName, [&ctx, workspace] {
        return std::make_unique<ArticleListProgramWindow>(ArticleList::kName, [&ctx] { return new ArticleList(ctx); }, workspace);
    });
}

} // namespace orv
