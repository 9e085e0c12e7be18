#include "import/gui/import_windows.h"

#include "windowkit/command_window_members.h"
#include "windowkit/document_routines.h"
#include "windowkit/window_services.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "import/gui/document_import_window.h"
#include "import/gui/goods_import_window.h"
#include "workstation/uihost.h"
#include "workstation/context.h"

#include <QLineEdit>
#include <memory>

namespace orv {

namespace {

const QString kClientSelector = QStringLiteral("ClientSelector");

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

// The goods import's invoice, made as the New Purchase Invoice command makes it.
class RoutinesInvoiceMaker final : public PurchaseInvoiceMaker {
public:
    explicit RoutinesInvoiceMaker(DocumentRoutines& routines) : m_routines(routines) {}
    int createPurchaseInvoice() override { return m_routines.createDocument(DocType::PurchaseInvoice); }

private:
    DocumentRoutines& m_routines;
};

// The document import's supplier card and picker and the incoming waybill, found through the
// window registry.
class RegistryImportLinks final : public DocumentImportLinks {
public:
    RegistryImportLinks(WindowRegistry& windows, Context& ctx, WindowShell& shell) : m_windows(windows), m_ctx(ctx), m_shell(shell) {}
    void newClient(const QString& name) override { newSupplierCard(m_windows, m_shell, name); }
    std::optional<int> pickClient(int current) override { return MenuCompiler::pick(m_ctx, m_windows, kClientSelector, current); }
    void refreshIncomingWaybill() override
    {
        if (auto* waybill = dynamic_cast<RefreshesData*>(m_windows.loaded(DocWindows::IncomingWaybill)))
            waybill->DataRefresh();
    }

private:
    WindowRegistry& m_windows;
    Context& m_ctx;
    WindowShell& m_shell;
};

} // namespace

void defineImportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, DocumentRoutines& routines, WindowShell& shell)
{
    auto invoices = std::make_shared<RoutinesInvoiceMaker>(routines);
    windows.define(GoodsImportWindow::kName, [&ctx, workspace, invoices] {
        return std::make_unique<WidgetWindow>(
            GoodsImportWindow::kName, [&ctx, invoices] { return new GoodsImportWindow(ctx, *invoices); }, workspace);
    });
    // The picks of the last use are kept while the program runs.
    auto state = std::make_shared<DocImportState>();
    auto links = std::make_shared<RegistryImportLinks>(windows, ctx, shell);
    windows.define(DocumentImportWindow::kName, [&ctx, workspace, links, state] {
        return std::make_unique<DocumentImportProgramWindow>(
            DocumentImportWindow::kName, [&ctx, links, state] { return new DocumentImportWindow(ctx, state, *links); }, workspace);
    });
}

void newSupplierCard(WindowRegistry& windows, WindowShell& shell, const QString& name)
{
    // New Client shows a client card that is open as it is; the supplier needs a card of its
    // own, so one open on another client goes first, as it does when Edit opens another.
    MenuCompiler::unloadIfLoaded(windows, DocWindows::ClientCard);
    if (!shell.doActiveMenu(Cmd::NewClient))
        return;
    auto* card = dynamic_cast<WidgetWindow*>(windows.loaded(DocWindows::ClientCard));
    if (QLineEdit* field = card && card->widget() ? card->widget()->findChild<QLineEdit*>(QStringLiteral("name_point")) : nullptr)
        field->setText(name);
}

} // namespace orv
