#include "import/gui/import_windows.h"

#include "commands/command_window_members.h"
#include "commands/price_view_commands.h"
#include "commands/gui/widget_windows.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"
#include "commands/window_steps.h"
#include "import/gui/document_import_window.h"
#include "import/gui/goods_import_window.h"
#include "import/gui/price_comparison_window.h"
#include "import/gui/price_history_window.h"
#include "workstation/uihost.h"
#include "workstation/context.h"

#include <QLineEdit>
#include <memory>

namespace orv {

namespace {

const QString kClientSelector = QStringLiteral("ClientSelector");

// The comparison: built for the goods items the command gave it when it is made.
class PriceComparisonProgramWindow : public WidgetWindow, public ComparesGoods {
public:
    PriceComparisonProgramWindow(Context& ctx, QMdiArea* workspace)
        : WidgetWindow(PriceComparisonWindow::kName, [&ctx, this] { return new PriceComparisonWindow(ctx, m_goods); }, workspace)
    {
    }
    void setComparedGoods(const QList<int>& goods) override { m_goods = goods; }

private:
    QList<int> m_goods;
};

// The document import as the commands see it: it takes the document to fill.
class DocumentImportProgramWindow : public WidgetWindow, public TakesDocumentNumber, public ShowsCurrentItems {
public:
    using WidgetWindow::WidgetWindow;
    // The supplier chosen for the import.
    CurrentItems currentItems() const override
    {
        auto* w = qobject_cast<DocumentImportWindow*>(widget());
        return {.client = w ? w->state().supplierNumber : 0};
    }
    void setNaklNumber(int naklNumber) override
    {
        if (auto* w = qobject_cast<DocumentImportWindow*>(widget()))
            w->setNaklNumber(naklNumber);
    }
};

} // namespace

void defineImportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, ImportWindowServices services)
{
    windows.define(GoodsImportWindow::kName, [&ctx, workspace, services] {
        return std::make_unique<WidgetWindow>(
            GoodsImportWindow::kName,
            [&ctx, services] {
                GoodsImportServices goods;
                goods.createInvoice = services.createPurchaseInvoice;
                return new GoodsImportWindow(ctx, goods);
            },
            workspace);
    });
    // The picks of the last use are kept while the program runs.
    auto state = std::make_shared<DocImportState>();
    windows.define(DocumentImportWindow::kName, [&ctx, &windows, workspace, services, state] {
        return std::make_unique<DocumentImportProgramWindow>(
            DocumentImportWindow::kName,
            [&ctx, &windows, services, state] {
                DocumentImportServices doc;
                doc.newClient = [&windows, shell = services.shell](const QString& name) { newSupplierCard(windows, *shell, name); };
                doc.pickClient = [&ctx, &windows](int current) { return MenuCompiler::pick(ctx, windows, kClientSelector, current); };
                doc.refreshIncomingWaybill = [&windows] {
                    if (auto* waybill = dynamic_cast<RefreshesData*>(windows.loaded(DocWindows::IncomingWaybill)))
                        waybill->DataRefresh();
                };
                return new DocumentImportWindow(ctx, state, doc);
            },
            workspace);
    });
    windows.define(PriceComparisonWindow::kName, [&ctx, workspace] { return std::make_unique<PriceComparisonProgramWindow>(ctx, workspace); });
    windows.define(PriceHistoryWindow::kName, [&ctx] {
        return std::make_unique<RecordWindow>(PriceHistoryWindow::kName, [&ctx](int goods) { return new PriceHistoryWindow(ctx, goods); }, nullptr);
    });
}

void newSupplierCard(WindowRegistry& windows, WindowShell& shell, const QString& name)
{
    if (!shell.doActiveMenu(Cmd::NewClient))
        return;
    auto* card = dynamic_cast<WidgetWindow*>(windows.loaded(DocWindows::ClientCard));
    if (QLineEdit* field = card && card->widget() ? card->widget()->findChild<QLineEdit*>(QStringLiteral("name_point")) : nullptr)
        field->setText(name);
}

} // namespace orv
