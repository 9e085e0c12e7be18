#pragma once
#include "platform/ribbon/command_ids.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace orv {

// One command of the program, by its identifier: the state every view of it shows (enabled,
// checked, visible) and its key binding. Ribbon controls, menu items and keys are views: they
// read this state and hear of its changes; none keeps a state of its own for the command.
class Command {
public:
    using Listener = std::function<void(const Command&)>;

    explicit Command(CommandId id) : m_id(id) {}
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    CommandId id() const { return m_id; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isChecked() const { return m_checked; }
    void setChecked(bool on);
    bool isVisible() const { return m_visible; }
    void setVisible(bool on);
    // The key that runs the command, in the portable text form ("Ctrl+N"); empty for none.
    QString keyBinding() const { return m_key; }
    void setKeyBinding(const QString& key);

    // Heard after every change of the state. The handle removes the listener again.
    int listen(Listener listener);
    void forget(int handle);

private:
    void changed();

    CommandId m_id;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
    QString m_key;
    int m_nextHandle = 1;
    std::map<int, Listener> m_listeners;
};

// The commands of the program: one object per identifier, made on first use, and the one way
// a view runs a command (execute, which hands the identifier to the dispatcher).
class CommandRegistry {
public:
    using Executor = std::function<bool(CommandId id)>;

    CommandRegistry() = default;
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    Command& command(CommandId id);
    // Null when the identifier has no object yet.
    const Command* find(CommandId id) const;
    // The command bound to the key (letter case of the key text does not count); null for none.
    Command* commandOfKey(const QString& key);
    QList<CommandId> ids() const;

    // Heard after a change of any command's state (a view of all commands, like the ribbon).
    int listen(Command::Listener listener);
    void forget(int handle);

    void setExecutor(Executor executor) { m_executor = std::move(executor); }
    // Runs the command through the executor. A disabled command, or one that no executor takes
    // yet, does nothing and answers false.
    bool execute(CommandId id);

private:
    std::map<CommandId, std::unique_ptr<Command>> m_commands;
    Executor m_executor;
    int m_nextHandle = 1;
    std::map<int, Command::Listener> m_listeners;
};

} // namespace orv
