/*
 * Keeps one state object per command identifier and spreads its changes in two steps,
 * synchronously inside the setter: the command tells its own listeners, and one of these, added
 * when the registry makes the command, tells the registry's listeners. Running a command goes the
 * other way, through execute to the single executor.
 */
#include "windowkit/command_registry.h"

namespace orv {

void Command::setEnabled(bool on)
{
    // Setting the value already held tells nobody, so a listener that writes the same state back
    // starts no endless round.
    if (m_enabled == on)
        return;
    m_enabled = on;
    changed();
}

void Command::setChecked(bool on)
{
    if (m_checked == on)
        return;
    m_checked = on;
    changed();
}

void Command::setVisible(bool on)
{
    if (m_visible == on)
        return;
    m_visible = on;
    changed();
}

void Command::setKeyBinding(const QString& key)
{
    if (m_key == key)
        return;
    m_key = key;
    changed();
}

int Command::listen(Listener listener)
{
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void Command::forget(int handle)
{
    m_listeners.erase(handle);
}

void Command::changed()
{
    // A listener may forget itself while it is told.
    const std::map<int, Listener> listeners = m_listeners;
    // Because the round runs over the copy, a listener forgotten midway is still called once, and
    // one added midway first hears the next change.
    for (const auto& [handle, listener] : listeners)
        if (listener)
            listener(*this);
}

Command& CommandRegistry::command(CommandId id)
{
    auto it = m_commands.find(id);
    if (it == m_commands.end()) {
        it = m_commands.emplace(id, std::make_unique<Command>(id)).first;
        it->second->listen([this](const Command& c) {
            const std::map<int, Command::Listener> listeners = m_listeners;
            for (const auto& [handle, listener] : listeners)
                if (listener)
                    listener(c);
        });
    }
    return *it->second;
}

const Command* CommandRegistry::find(CommandId id) const
{
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second.get();
}

Command* CommandRegistry::commandOfKey(const QString& key)
{
    // Commands without a key hold an empty binding, which an empty key would otherwise match.
    if (key.isEmpty())
        return nullptr;
    // The map is ordered by identifier, so of two commands sharing a key the lower one is found,
    // even when disabled.
    for (auto& [id, command] : m_commands)
        if (command->keyBinding().compare(key, Qt::CaseInsensitive) == 0)
            return command.get();
    return nullptr;
}

int CommandRegistry::listen(Command::Listener listener)
{
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void CommandRegistry::forget(int handle)
{
    m_listeners.erase(handle);
}

QList<CommandId> CommandRegistry::ids() const
{
    QList<CommandId> out;
    for (const auto& [id, command] : m_commands)
        out << id;
    return out;
}

bool CommandRegistry::execute(CommandId id)
{
    const Command* c = find(id);
    // An identifier without an object counts as enabled, and find does not create one.
    if ((c && !c->isEnabled()) || !m_executor)
        return false;
    return m_executor(id);
}

} // namespace orv
