#include "support/working_state_probe.h"
#include "support/gui/fake_waybill_parts.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "schema/document_type.h"
#include "support/posting_fixture.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/gui/waybill_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace orv;
using namespace orv::test;

namespace {

class WaybillActivationTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
    }

    // Opens a document in its window through the registry, as the creators do.
    void open(WindowRegistry& windows, int doc, const QString& window)
    {
        ASSERT_TRUE(MenuCompiler::showOnRecord(ctx(), windows, window, doc));
    }
};

// Going back and forth between the two waybill windows leaves the working state of the window
// entered, whichever of the two was made first: the one left lets go of the active grid before
// the one entered takes it.
TEST_P(WaybillActivationTest, TheWindowEnteredKeepsTheWorkingStateWhicheverWasMadeFirst)
{
    QMdiArea workspace;
    workspace.resize(1000, 700);
    workspace.show();
    WindowRegistry windows;
    WaybillWindowServices s;
    s.windows = &windows;
    defineWaybillWindows(windows, ctx(), &workspace, std::make_shared<HookedWaybillParts>(), s, incomingWaybillFamily(),
                         outgoingWaybillFamily());

    const int purchase = document(DocType::PurchaseInvoice);
    const int sale = document(DocType::SalesInvoice);
    open(windows, purchase, QStringLiteral("nakl_prihod"));
    open(windows, sale, QStringLiteral("nakl_rashod"));
    auto* incoming = workspace.findChild<QMdiSubWindow*>(QStringLiteral("nakl_prihodFrame"));
    auto* outgoing = workspace.findChild<QMdiSubWindow*>(QStringLiteral("nakl_rashodFrame"));
    ASSERT_NE(incoming, nullptr);
    ASSERT_NE(outgoing, nullptr);

    const struct {
        const char* name;
        QMdiSubWindow* entered;
        int doc;
    } steps[] = {{"back to the window made first", incoming, purchase},
                 {"to the window made second", outgoing, sale},
                 {"back again", incoming, purchase}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        workspace.setActiveSubWindow(step.entered);
        ASSERT_EQ(workspace.activeSubWindow(), step.entered);
        EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("perech"));
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, step.doc);
    }
}

ORV_ON_BOTH_ENGINES(WaybillActivationTest);

} // namespace
