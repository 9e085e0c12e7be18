#include "windowkit/dispatcher.h"

#include "windowkit/window_registry.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/error_report.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <exception>

namespace orv {

CommandIds::CommandIds(std::initializer_list<CommandId> ids)
{
    for (CommandId id : ids)
        m_ranges.push_back({id, id});
}

CommandIds CommandIds::range(CommandId first, CommandId last)
{
    CommandIds ids;
    ids.add(first, last);
    return ids;
}

CommandIds& CommandIds::add(CommandId first, CommandId last)
{
    m_ranges.push_back({first, last});
    return *this;
}

bool CommandIds::contains(CommandId id) const
{
    for (const auto& [first, last] : m_ranges)
        if (id >= first && id <= last)
            return true;
    return false;
}

Dispatcher::Dispatcher(Context& ctx) : m_ctx(ctx) {}

void Dispatcher::add(CommandStage stage, CommandIds ids, CommandBlock block)
{
    m_blocks.push_back({stage, std::move(ids), std::move(block)});
}

bool Dispatcher::handles(CommandId id) const
{
    for (const Block& b : m_blocks)
        if (b.ids.contains(id))
            return true;
    return false;
}

bool Dispatcher::runStage(CommandStage stage, CommandCall& call)
{
    for (const Block& b : m_blocks) {
        if (b.stage != stage || !b.ids.contains(call.id))
            continue;
        if (b.run(call) == Finish::Ends)
            return true;
    }
    return false;
}

bool Dispatcher::doActiveMenu(CommandId id)
{
    m_ctx.state().setDoMenuCmd(id);
    // A column shown or hidden changes only what a grid shows: it is served while another
    // command is under way too (sent by the menu of a picker that command opened).
    const bool viewOnly = id >= Cmd::FirstGridColumn && id <= Cmd::LastGridColumn;
    if (m_busy && !viewOnly)
        return false;
    const bool outer = m_busy;
    m_busy = true;
    m_ctx.ui.setBusy(true);
    // The program's end passes through; the next command is not turned away by a stale mark.
    struct Idle {
        bool& busy;
        bool outer;
        ~Idle() { busy = outer; }
    } idle{m_busy, outer};

    CommandCall call;
    call.id = id;
    try {
        const bool ended = runStage(CommandStage::BeforeGate, call);
        if (!ended && !m_ctx.shopServerMode() && !runStage(CommandStage::Chain, call)) {
            // The hand-off: the second half's result replaces the first half's.
            CommandCall second;
            second.id = id;
            second.transactionStarted = call.transactionStarted;
            try {
                runStage(CommandStage::SecondHalf, second);
            } catch (...) {
                call.transactionStarted = second.transactionStarted;
                throw;
            }
            call = second;
        }
    } catch (const std::exception& e) {
        errorPath(call, e);
        return call.result;
    }
    m_ctx.ui.setBusy(false);
    if (m_menuUpdate)
        m_menuUpdate();
    return call.result;
}

void Dispatcher::errorPath(const CommandCall& call, const std::exception& error)
{
    // The transaction guard of the block has rolled its work back while the error left it.
    if (call.transactionStarted)
        WriteStatusBarText(m_ctx, TranslateWord(m_ctx, QStringLiteral("Transaction Rollbacked"), m_ctx.ui.activeFormName(), QString()));
    m_ctx.ui.setBusy(false);
    ReportError(m_ctx, QStringLiteral("doActiveMenu"), -1, error);
}

namespace MenuCompiler {

Finish refuse(Context& ctx, MessageId messageNumber, const QVariantList& params)
{
    ShowMessage(ctx, messageNumber, params);
    return Finish::Ends;
}

Finish notAvailableYet(Context& ctx, const QString& what)
{
    sayNotAvailableYet(ctx, what);
    return Finish::Ends;
}

} // namespace MenuCompiler

} // namespace orv
