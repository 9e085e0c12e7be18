#include "commands/document_slots.h"

#include "commands/service_slots.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "documents/batch_approval.h"
#include "documents/document_copy.h"
#include "documents/document_creators.h"
#include "documents/document_windows.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <memory>

namespace orv {

namespace {

// The program's windows as the document routines ask for them.
class RegistryDocumentWindows : public DocumentWindows {
public:
    RegistryDocumentWindows(Context& ctx, WindowRegistry& windows) : m_ctx(ctx), m_windows(windows) {}

    QString activeWindowName() const override { return m_ctx.ui.activeFormName(); }
    bool isLoaded(const QString& name) const override { return m_windows.loaded(name) != nullptr; }
    void unload(const QString& name) override { MenuCompiler::unloadIfLoaded(m_windows, name); }
    DocumentJournalFilter* activeJournalFilter() override
    {
        if (!MenuCompiler::isActive(m_ctx, DocWindows::Journal))
            return nullptr;
        return MenuCompiler::activeAs<DocumentJournalFilter>(m_ctx, m_windows);
    }
    DocumentSelection* activeSelection() override
    {
        if (!MenuCompiler::isActive(m_ctx, DocWindows::Journal) && !MenuCompiler::isActive(m_ctx, DocWindows::Settlements))
            return nullptr;
        return MenuCompiler::activeAs<DocumentSelection>(m_ctx, m_windows);
    }
    // No editor approves its own document through the commands yet.
    bool approveInWindow(const QString&, bool) override { return false; }
    void savePendingEdits(const QString&) override {}
    void refresh(const QString& name) override
    {
        if (auto* w = MenuCompiler::loadedAs<RefreshesData>(m_windows, name))
            w->DataRefresh();
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
};

} // namespace

void connectDocumentSlots(ServiceSlots& services, Context& ctx, WindowRegistry& windows)
{
    auto docWindows = std::make_shared<RegistryDocumentWindows>(ctx, windows);
    const auto creator = [&ctx, docWindows](int (*create)(Context&, DocumentWindows&)) {
        return [&ctx, docWindows, create] { return create(ctx, *docWindows); };
    };
    services.CreatePrihNakl = creator(CreatePrihNakl);
    services.CreateRashNakl = creator(CreateRashNakl);
    services.CreatePerNakl = creator(CreatePerNakl);
    services.CreateActPer = creator(CreateActPer);
    services.CreateActCorr = creator(CreateActCorr);
    services.CreatePayIn = creator(CreatePayIn);
    services.CreateClientOrder = creator(CreateClientOrder);
    services.CreatePurchaseOrder = creator(CreatePurchaseOrder);
    services.CreateTransferQuery = creator(CreateTransferQuery);
    services.DocApproveFunction = [&ctx, docWindows](bool fiscal) { DocApproveFunction(ctx, *docWindows, fiscal); };
    services.CreateDocumentCopy = [&ctx](int source, int targetType, bool reverse, bool onlyExisting, int goodsType) {
        CopyOptions options;
        options.reverseDirection = reverse;
        options.onlyExisting = onlyExisting;
        options.goodsType = goodsType;
        return CreateDocumentCopy(ctx, source, targetType, options);
    };
}

} // namespace orv
