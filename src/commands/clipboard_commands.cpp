/*
 * Copies from the active window to the clipboard and pastes clipboard text into it, choosing the
 * action by the window's name and then by the interface it offers. Paste reads the text once and
 * takes one route: goods rows into the report wizard's filter, lines into a document editor, or
 * whole documents into the journal. The Plan functions turn the text into a full list before the
 * first row is added. The report viewer and the settlements window can be copied from but take no
 * paste.
 */
#include "commands/clipboard_commands.h"

#include "windowkit/user_dialogue.h"

#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/clipboard/clipboard_paste.h"
#include "documents/clipboard/clipboard_windows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

const QString kReportViewer = QStringLiteral("report_view");
const QString kReportWizard = QStringLiteral("report_wizard");

bool activeIsOneOf(Context& ctx, const QStringList& names)
{
    for (const QString& name : names)
        if (MenuCompiler::isActive(ctx.ui, name))
            return true;
    return false;
}

// The busy pointer while the journal copies documents.
class BusyPointer {
public:
    explicit BusyPointer(Context& ctx) : m_ctx(ctx) { m_ctx.ui.setBusy(true); }
    // Resetting the pointer in the destructor means it also returns to normal when the copying
    // ends with an exception.
    ~BusyPointer() { m_ctx.ui.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Context& m_ctx;
};

} // namespace

const QStringList& copiedFromWindows()
{
    // Built at the first call and kept for the life of the program, so callers may hold on to the
    // returned reference.
    static const QStringList names{kReportViewer,     DocWindows::OutgoingWaybill, DocWindows::IncomingWaybill, DocWindows::Act,
                                   DocWindows::Order, DocWindows::Journal,         DocWindows::Settlements};
    return names;
}

void CopyORVInfo(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard)
{
    // A window must pass two tests: its name is in the list, and it offers CopiesToClipboard.
    // Failing either, the copy ends silently and the clipboard is untouched.
    if (!activeIsOneOf(ctx, copiedFromWindows()))
        return;
    auto* source = MenuCompiler::activeAs<CopiesToClipboard>(ctx.ui, windows);
    if (!source)
        return;
    // A copy of nothing (a grid without a line to take) leaves what the clipboard holds.
    if (const auto text = source->clipboardCopyText(); text && !text->isEmpty())
        clipboard.setClipboardText(*text);
}

void PasteORVInfo(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard)
{
    const QString text = clipboard.clipboardText();
    // Empty text ends the paste before any window is looked at, so no message about missing goods
    // appears.
    if (text.isEmpty())
        return;
    if (MenuCompiler::isActive(ctx.ui, kReportWizard)) {
        // The wizard takes goods rows into its filter once it has one.
        auto* filter = MenuCompiler::activeAs<TakesFilterGoods>(ctx.ui, windows);
        if (!filter)
            MenuCompiler::sayNotAvailableYet(ctx, QStringLiteral("ReportFilter"));
        if (filter) {
            // The planner is given the translated caption of the goods name column, looked up for
            // the wizard's window, so the caption follows the user's language.
            const QString caption = TranslateWord(ctx, QStringLiteral("tovar_name"), kReportWizard, QString());
            const QStringList names = PlanFilterPaste(ctx, text, caption);
            if (names.isEmpty())
                ShowMessage(ctx, Msg::NoGoodsToPaste);
            for (const QString& name : names) {
                filter->addGoodsFilterRow(name);
                // Events are handled after each row so that the window can keep up during a long
                // paste.
                ctx.ui.processEvents();
            }
        }
        return;
    }
    if (activeIsOneOf(ctx, {DocWindows::OutgoingWaybill, DocWindows::IncomingWaybill, DocWindows::Act, DocWindows::Order})) {
        if (auto* doc = MenuCompiler::activeAs<TakesPastedLines>(ctx.ui, windows)) {
            // An approved document takes nothing, and nothing is said.
            const int nakl = doc->pastedLinesDocument();
            // The number is tested first, so an editor without a document is never looked up.
            if (nakl <= 0 || !DocumentTakesPastedLines(ctx, nakl))
                return;
            const QList<PastedLine> lines = PlanLinePaste(ctx, doc->pastedLinesKind(), nakl, text);
            // Text that names no goods pastes nothing: the user is told rather than left guessing.
            if (lines.isEmpty())
                ShowMessage(ctx, Msg::NoGoodsToPaste);
            for (const PastedLine& line : lines) {
                doc->addPastedLine(line);
                ctx.ui.processEvents();
            }
        }
        // Returns even when the editor does not take pasted lines; the text is not tried on
        // another route.
        return;
    }
    if (MenuCompiler::isActive(ctx.ui, DocWindows::Journal)) {
        {
            // The inner block ends the busy pointer before the journal is listed anew.
            BusyPointer busy(ctx);
            PasteDocumentsIntoJournal(ctx, text);
        }
        // Requeried after the paste so that the list includes the documents just added.
        if (auto* journal = MenuCompiler::activeAs<Requeries>(ctx.ui, windows))
            journal->Requery();
    }
}

} // namespace orv
