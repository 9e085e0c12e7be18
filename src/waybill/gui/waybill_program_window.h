/*
 * Lets the program's commands drive one waybill window through small interfaces, whether or not
 * that window exists at the moment. Opening takes separate steps: openOn() stores the document
 * number, showWindow() calls make() and brings the window forward, and LoadData() loads the stored
 * number. Most calls are then passed straight to the WaybillWindow. Commands that need it go
 * through window(), which raises when there is none, while many of the state queries answer with
 * 0, null or an empty value instead. Closing only hides the window, so it can load another
 * document later; the destructor deletes it.
 */
#pragma once
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <memory>

#include "catalog/selector_apply.h"
#include "windowkit/command_window_members.h"
#include "windowkit/program_window.h"
#include "windowkit/window_interfaces.h"
#include "db/error.h"
#include "documents/clipboard/clipboard_windows.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/context.h"
#include "windowkit/gui/unsaved_work.h"

namespace orv {

// A waybill window as the commands see it: made once, kept while the program runs.
class WaybillProgramWindow : public QObject,
                             public ProgramWindow,
                             public LoadsData,
                             public OpensOnRecord,
                             public RefreshesData,
                             public Reactivates,
                             public ShowsDocument,
                             public DropsDeletedDocument,
                             public HoldsNewRecord,
                             public SavesPendingEdits,
                             public EditsInWaybillWindow,
                             public PaysDocument,
                             public PicksGoods,
                             public ExpandsRows,
                             public DeletesEmptyLines,
                             public DeletesSelected,
                             public TakesDiscountCard,
                             public RequeriesLines,
                             public LaysOut,
                             public TakesPastedLines,
                             public CopiesToClipboard,
                             public OpensGoodsSelector,
                             public ShowsCurrentItems,
                             public HoldsTyping {
public:
    // Only stores its arguments: m_window is still null, so isLoaded() answers false.
    WaybillProgramWindow(Context& ctx, QMdiArea* workspace, WaybillFamily family, std::shared_ptr<WaybillWindowParts> parts,
                         WaybillWindowServices services)
        : m_ctx(ctx), m_workspace(workspace), m_family(std::move(family)), m_parts(std::move(parts)), m_services(std::move(services))
    {
    }
    ~WaybillProgramWindow() override
    {
        // Form_Unload() saves the document and the layout, which needs the database connection. It
        // does its work once, so a call after unloadWithProgram() changes nothing.
        if (m_window && m_ctx.hasMainConnection())
            m_window->Form_Unload();
        // Deleting the subwindow also deletes a window it holds as a child. The QPointer is then
        // null, and the second delete does nothing.
        delete m_sub.data();
        delete m_window.data();
    }

    QString windowName() const override { return m_family.windowName; }
    // The line being typed, which the window asks about as it closes.
    bool hasUnsavedTyping() const override
    {
        const UnsavedWork* work = UnsavedWork::of(m_window);
        return work && work->hasTyping();
    }
    QString typingCaption() const override
    {
        const UnsavedWork* work = UnsavedWork::of(m_window);
        return work ? work->caption() : QString();
    }
    bool saveTyping() override
    {
        UnsavedWork* work = UnsavedWork::of(m_window);
        // With nothing to track typing there is nothing to save, which counts as success.
        return !work || work->save();
    }
    void dropTyping() override
    {
        if (UnsavedWork* work = UnsavedWork::of(m_window)) {
            work->drop();
            work->settled();
        }
    }
    bool isLoaded() const override { return !m_window.isNull(); }
    void showWindow() override
    {
        make();
        // The frame is the subwindow where there is one, otherwise the waybill window itself.
        QWidget* frame = m_sub ? static_cast<QWidget*>(m_sub) : static_cast<QWidget*>(m_window);
        frame->show();
        frame->raise();
        if (m_sub && m_workspace)
            m_workspace->setActiveSubWindow(m_sub);
        else
            frame->activateWindow();
    }
    void repaintWindow() override
    {
        if (m_window)
            m_window->repaint();
    }
    // A close from a command: the document is saved and the window hidden.
    void unloadWindow() override
    {
        // close() hides the window without destroying it, so isLoaded() stays true. If saving the
        // document fails, the window stays open with its changes.
        if (m_window)
            m_window->close();
    }
    void unloadWithProgram() override
    {
        if (m_window && m_ctx.hasMainConnection())
            m_window->Form_Unload();
    }

    void dropDeletedDocument() override
    {
        if (m_window)
            m_window->dropDeletedDocument();
    }
    // Call it after LoadData(): the window takes the mark only if this number is the document it
    // has loaded. A document so marked is offered for removal as empty when it closes.
    void recordIsNew(int naklNumber) override { window().documentIsNew(naklNumber); }
    // The document a command opens the window on; a show without an opening reloads the last one.
    void openOn(int naklNumber) override { m_document = naklNumber; }
    void LoadData() override { window().LoadData(m_document); }
    void DataRefresh() override { window().DataRefresh(); }
    void Form_Activate() override { window().Form_Activate(); }
    // Tests for a window and a document first, so asking about a closed window gives 0 and does
    // not raise.
    int headerNaklNumber() const override { return m_window && m_window->hasDocument() ? m_window->header().whole(QStringLiteral("nakl_number")) : 0; }
    int headerNaklType() const override { return m_window && m_window->hasDocument() ? m_window->header().whole(QStringLiteral("nakl_type")) : 0; }
    // The current line's goods item and batch, and the document's second party.
    CurrentItems currentItems() const override
    {
        if (!m_window || !m_window->hasDocument())
            return {};
        // The order is goods item, second party, batch.
        return {m_window->lines().currentGoods(), m_window->header().whole(QStringLiteral("point2_number")), m_window->lines().currentBatch()};
    }
    WaybillEditWindow* waybillEditor() override { return m_window && m_window->hasDocument() ? m_window.data() : nullptr; }
    void savePendingEdits() override
    {
        WaybillWindow& w = window();
        if (!w.hasDocument())
            return;
        // A refused row raises here, and the header is then left unsaved.
        w.saveLines();
        w.header().save();
    }
    void btnPay_Click() override { window().btnPay_Click(); }
    void pickGoods() override { window().pickGoods(); }
    void ExpandRowByQuantity() override { window().expandRowByQuantity(); }
    void deleteSelected() override { window().deleteSelectedLines(); }
    void DeleteEmpty() override { window().deleteEmptyLines(); }
    void DiscountCardInput() override { window().discountCardInput(); }
    void requeryLines() override { window().lines().requery(); }
    void linesAfterUpdate() override
    {
        // Lifts the suspension of a bulk change, so later line changes recompute the totals again.
        // The one afterUpdate() then accounts for all lines changed meanwhile.
        window().lines().setAfterUpdateSuspended(false);
        window().lines().afterUpdate();
    }
    void Form_Resize() override { window().Form_Resize(); }
    int pastedLinesDocument() const override { return m_window ? m_window->pastedLinesDocument() : 0; }
    LinePasteWindow pastedLinesKind() const override
    {
        // Raises where pastedLinesDocument() answers 0, as no paste kind stands for a closed
        // window.
        if (!m_window)
            throw errors::objectClosed();
        return m_window->pastedLinesKind();
    }
    void addPastedLine(const PastedLine& line) override { window().addPastedLine(line); }
    std::optional<QString> clipboardCopyText() override { return window().clipboardCopyText(); }
    GoodsSelectorTarget* goodsSelectorTarget() override
    {
        // Null at either step, no window or a pane without a picker, gives a null target.
        GoodsPicker* picker = m_window ? m_window->lines().picker() : nullptr;
        return picker ? picker->target() : nullptr;
    }

protected:
    // The way in for commands that cannot work without the window: it turns a missing one into the
    // "object closed" error instead of a null dereference.
    WaybillWindow& window()
    {
        if (!m_window)
            throw errors::objectClosed();
        return *m_window;
    }
    void make();
    Context& m_ctx;
    QPointer<QMdiArea> m_workspace;
    WaybillFamily m_family;
    // Kept between loads, so LoadData() without a new openOn() loads the same document again; 0
    // until the first openOn().
    int m_document = 0;
    // WaybillWindow is built on a plain reference to its parts, so they must outlive it. The
    // destructor's body deletes the window before this member is released.
    std::shared_ptr<WaybillWindowParts> m_parts;
    WaybillWindowServices m_services;
    // A QPointer, so it becomes null if Qt deletes the window together with its parent, and the
    // checks above still hold.
    QPointer<WaybillWindow> m_window;
    QPointer<QMdiSubWindow> m_sub;
    bool m_wasActive = false;
};

} // namespace orv
