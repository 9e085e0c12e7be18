#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "lang/message_ids.h"
#include "platform/ribbon/command_ids.h"

namespace orv {

class Context;

// The identifiers one block of commands answers to: single identifiers and ranges.
class CommandIds {
public:
    CommandIds(CommandId id) : m_ranges{{id, id}} {}  // NOLINT: one identifier reads as a set
    CommandIds(std::initializer_list<CommandId> ids);
    static CommandIds range(CommandId first, CommandId last);
    CommandIds& add(CommandId first, CommandId last);
    bool contains(CommandId id) const;

private:
    CommandIds() = default;
    QList<std::pair<int, int>> m_ranges;
};

// One run of a command.
struct CommandCall {
    CommandId id{};
    // True once the block has done its work (typically: its window is shown).
    bool result = false;
    // Set by a block around a transaction it opens on the main connection: an error then
    // tells the user that the transaction was rolled back.
    bool transactionStarted = false;
};

// How a block leaves the command: it ends it (the epilogue runs next), or control goes on to
// the later blocks and, when none takes the identifier, to the second half.
enum class Finish { Ends, Continues };

// Where a block sits: before the shop-server gate (these run on every workstation), in the
// chain of the first half, or in the second half (its result replaces the first half's).
enum class CommandStage { BeforeGate, Chain, SecondHalf };

using CommandBlock = std::function<Finish(CommandCall& call)>;

// The command dispatcher: every command of the program runs through doActiveMenu. Blocks of
// commands register per family; within a stage they are tried in the order they were added,
// each taking the identifiers it names.
class Dispatcher {
public:
    explicit Dispatcher(Context& ctx);
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    void add(CommandStage stage, CommandIds ids, CommandBlock block);

    // What the epilogue asks for: a refresh of the commands' enabled state and check marks
    // once control is back in the event loop.
    void setMenuUpdate(std::function<void()> request) { m_menuUpdate = std::move(request); }

    // Runs a command. Refused at once (false, nothing else touched) while another command is
    // running; the identifier is still remembered as DoMenuCmd. Otherwise the blocks before
    // the gate, the shop-server gate (a shop server runs nothing else), the chain and the
    // second half; then the busy pointer goes and the refresh is requested. An error of a block
    // is reported once under "doActiveMenu" (after telling of a rolled-back transaction when
    // the block had opened one); the refresh is not requested then. Answers the result.
    bool doActiveMenu(CommandId id);

    bool isBusy() const { return m_busy; }
    // Whether any block takes the identifier.
    bool handles(CommandId id) const;

private:
    struct Block {
        CommandStage stage;
        CommandIds ids;
        CommandBlock run;
    };
    // Runs the blocks of a stage that take the identifier; true when one ended the command.
    bool runStage(CommandStage stage, CommandCall& call);
    void errorPath(const CommandCall& call, const std::exception& error);

    Context& m_ctx;
    QList<Block> m_blocks;
    std::function<void()> m_menuUpdate;
    bool m_busy = false;
};

// The shared conventions of the blocks.
namespace MenuCompiler {
// Message-and-end: the command's refusal message (OK only) and the end of the command.
Finish refuse(Context& ctx, MessageId messageNumber, const QVariantList& params = {});
// A command whose window or routine is not built yet: says so, naming it, and ends. Nothing is
// changed before it.
Finish notAvailableYet(Context& ctx, const QString& what);
} // namespace MenuCompiler

} // namespace orv
