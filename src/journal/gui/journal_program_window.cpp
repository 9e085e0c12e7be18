/*
 * Makes the journal available to the program's commands as a registered window and links it to
 * reports and document editors. The window class answers many small command interfaces, mostly by
 * passing the call to the JournalWindow widget or to its filter, so the journal's state stays
 * there; the view to open on is the one value held here. Setters that touch the filter change
 * nothing else: showing the result takes a separate requery. defineJournalWindow ties it together
 * by registering the factory that makes the window.
 */
#include "journal/gui/journal_program_window.h"

#include "windowkit/command_window_members.h"
#include "windowkit/gui/workspace_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "db/error.h"
#include "documents/clipboard/clipboard_windows.h"
#include "ui/gui/grid_document_selection.h"
#include "workstation/context.h"

#include <QMdiArea>
#include <memory>
#include <utility>

namespace orv {

namespace {

// The journal's flags behind a kind of documents the commands name.
QList<JournalFlag> flagsOf(JournalKind kind)
{
    using F = JournalFlag;
    // A kind not listed falls through to the empty list, for which kindShown answers true and
    // setKindShown does nothing.
    switch (kind) {
    case JournalKind::Receipt: return {F::Receipt};
    case JournalKind::TransferReceipt: return {F::TransferR};
    case JournalKind::TransferIssue: return {F::TransferI};
    case JournalKind::Issue: return {F::Issue};
    case JournalKind::Revaluation: return {F::Revaluation};
    case JournalKind::Correction: return {F::ActCorrect};
    case JournalKind::PurchaseRevaluation: return {F::PurchRev};
    case JournalKind::CashReceipt: return {F::CashR};
    case JournalKind::CashIssue: return {F::CashI};
    case JournalKind::CashTransferIssue: return {F::CashT_I};
    case JournalKind::CashTransferReceipt: return {F::CashT_R};
    case JournalKind::Conversion: return {F::CashW};
    case JournalKind::Production: return {F::Prod, F::ProdReverse};
    case JournalKind::ClientOrder: return {F::Order};
    case JournalKind::PurchaseOrder: return {F::PurchOrder};
    case JournalKind::TransferQuery: return {F::TransferQ_I, F::TransferQ_R};
    }
    return {};
}

// The abilities whose members share names with others' are each answered by a part of their own.
class WindowPart {
public:
    virtual ~WindowPart() = default;
    // Answered once, by JournalProgramWindow, for all the parts: they inherit this base virtually
    // and so share a single copy of it.
    virtual JournalWindow& journal() const = 0;
};

// Its endDate() returns a QDate and that of PeriodPart a QDateTime. One class cannot override
// both, as they differ in nothing but the return type, hence the separate parts.
class FilterFlagsPart : public virtual WindowPart, public DocumentJournalFilter {
public:
    bool filterFlag(const QString& flag) const override
    {
        // A name that matches no flag reads as off here, and setting it is silently ignored.
        const auto f = flagByName(flag);
        return f && journal().filter().flag(*f);
    }
    void setFilterFlag(const QString& flag, bool on) override
    {
        if (const auto f = flagByName(flag))
            journal().filter().setFlag(*f, on);
    }
    QDate endDate() const override { return journal().filter().endDate; }
    void setEndDate(const QDate& date) override { journal().filter().endDate = date; }
};

// The filter holds whole days, so a time is dropped on the way in: 5 March 17:30 is read back as 5
// March 00:00. The end date is therefore the start of the last day, not its end.
class PeriodPart : public virtual WindowPart, public ShowsPeriod {
public:
    QDateTime startDate() const override { return QDateTime(journal().filter().startDate, QTime(0, 0)); }
    QDateTime endDate() const override { return QDateTime(journal().filter().endDate, QTime(0, 0)); }
    void setStartDate(const QDateTime& date) override { journal().filter().startDate = date.date(); }
    void setEndDate(const QDateTime& date) override { journal().filter().endDate = date.date(); }
};

// The journal as the commands see it: made on its first show, kept while the program runs.
class JournalProgramWindow : public WorkspaceWindow,
                             public Requeries,
                             public Reactivates,
                             public RebuildsFilterGrid,
                             public RebuildsPointTree,
                             public DeletesSelected,
                             public JournalKinds,
                             public HasPeriod,
                             public CurrentRowValue,
                             public ShowsDocument,
                             public CopiesToClipboard,
                             public GridDocumentSelection,
                             public FilterFlagsPart,
                             public PeriodPart,
                             public OpensOnRecord {
public:
    // The widget is given a plain reference to the surroundings; the shared pointer captured in
    // the lambda keeps them alive. The context and the shell are captured by reference and must
    // outlive the window.
    JournalProgramWindow(Context& ctx, QMdiArea* workspace, WindowShell& shell, std::shared_ptr<JournalSurroundings> surroundings)
        : WorkspaceWindow(
              JournalWindow::kName, [&ctx, &shell, surroundings] { return new JournalWindow(ctx, shell, *surroundings); }, workspace)
    {
    }

    JournalWindow& journal() const override { return widgetOf<JournalWindow>(*this); }

    // A view command opens the journal on its view; any other opening shows no kind preset.
    void openOn(int view) override { m_view = view; }
    void LoadData() override
    {
        // Takes the view and resets it, so a preset serves one load: after openOn(3) the next
        // LoadData passes 3 and the one after it 0. openOn therefore has to come before the load
        // it is meant for.
        const int view = std::exchange(m_view, 0);
        journal().LoadData(view);
    }
    void Requery() override { journal().Requery(); }
    // Differs from the member above just in letter case; both are overrides and lead to the same
    // requery.
    void requery() override { journal().Requery(); }
    void Form_Activate() override { journal().Form_Activate(); }
    void CreatePG() override { journal().CreatePG(); }
    void FillPointTree() override { journal().FillPointTree(); }
    void deleteSelected() override { journal().btnDelete_Click(); }
    // A kind with two flags counts as shown when both are on: Production with Prod set but
    // ProdReverse clear gives false.
    bool kindShown(JournalKind kind) const override
    {
        for (const JournalFlag f : flagsOf(kind))
            if (!journal().filter().flag(f))
                return false;
        return true;
    }
    // Sets all flags of the kind alike, so that kindShown gives the same value back afterwards.
    void setKindShown(JournalKind kind, bool shown) override
    {
        for (const JournalFlag f : flagsOf(kind))
            journal().filter().setFlag(f, shown);
    }
    // The same filter field that both parts expose as endDate(), so a change through any of the
    // three is seen by the others.
    QDate periodEnd() const override { return journal().filter().endDate; }
    void setPeriodEnd(const QDate& date) override { journal().filter().endDate = date; }
    std::optional<QDateTime> currentApprovalDate() const override { return journal().currentApprovalDate(); }
    // The commands act on the journal's current document: Edit opens it, Approve and Roll Back
    // take it, Delete follows its approval.
    int headerNaklNumber() const override { return isLoaded() ? journal().currentDocument() : 0; }
    // The test for a loaded window comes before the widget is asked for; 0 stands for no document.
    int headerNaklType() const override { return isLoaded() ? journal().currentDocumentType() : 0; }
    std::optional<QString> clipboardCopyText() override { return journal().clipboardCopyText(); }

protected:
    DataGrid& selectionGrid() const override { return *journal().list(); }
    // Entering the window runs the same step as the Form_Activate command, and leaving it runs the
    // counterpart.
    void entered() override { journal().Form_Activate(); }
    void left() override { journal().Form_Deactivate(); }

private:
    // Zero means that no view was asked for.
    int m_view = 0;
};

// The journal's surroundings in the program: the report run it was given, and the main window
// and the document editors found in the registry.
class RegistryJournalSurroundings final : public JournalSurroundings {
public:
    // Holds references alone, so the context, the registry and the report launcher must outlive
    // this object.
    RegistryJournalSurroundings(Context& ctx, WindowRegistry& windows, ReportLauncher& reports)
        : m_ctx(ctx), m_windows(windows), m_reports(reports)
    {
    }

    bool printReport(const ReportRequest& request) override { return m_reports.launch(request); }
    bool programEnding() override
    {
        // The main window being defined but no longer loaded is taken as the sign of the end.
        // Where no main window is defined at all, the answer is false.
        return m_windows.isDefined(WindowNames::MainWindow) && !m_windows.loaded(WindowNames::MainWindow);
    }
    void documentsDeleted(const QList<int>& documents) override
    {
        // The journal passes on the numbers of deleted documents so that no editor stays open on
        // one of them.
        MenuCompiler::closeEditorsOfDeletedDocuments(m_ctx, m_windows, documents);
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    ReportLauncher& m_reports;
};

} // namespace

void defineJournalWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports)
{
    // Made once and shared by every window the factory produces. It refers back to the registry by
    // plain reference, so the two do not keep each other alive.
    auto surroundings = std::make_shared<RegistryJournalSurroundings>(ctx, windows, reports);
    // Registers the factory without creating a window. The lambda stays with the registry, so the
    // context, workspace and shell it captures must still exist whenever it is called.
    windows.define(JournalWindow::kName, [&ctx, workspace, &shell, surroundings] {
        return std::make_unique<JournalProgramWindow>(ctx, workspace, shell, surroundings);
    });
}

} // namespace orv
