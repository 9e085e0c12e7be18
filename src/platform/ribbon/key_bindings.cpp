/*
 * Turns rows of modifier flags, virtual-key code and command id into QShortcut objects on the site
 * widget. A row is first translated to one or two Qt key sequences; each sequence gets its own
 * shortcut, whose activation hands the id to the owner's executeCommand. The row list and the
 * shortcut list grow together in add and are emptied together in removeAll.
 */
#include "platform/ribbon/key_bindings.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_types.h"

#include <QShortcut>
#include <QWidget>

namespace orv::ribbon {

KeyBindings::KeyBindings(CommandBars* owner, QWidget* site)
    : QObject(owner), m_owner(owner), m_site(site)
{
}

int KeyBindings::qtKey(int vk)
{
    if (vk >= 0x30 && vk <= 0x39)
        return Qt::Key_0 + (vk - 0x30);
    if (vk >= 0x41 && vk <= 0x5A)
        return Qt::Key_A + (vk - 0x41);
    // Function keys F1 to F24 are consecutive in both numberings: 116 is 0x74, so F1 + 4 gives F5.
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    // The number pad digits give the same Qt keys as the digit row: 0x65 and 0x35 both become
    // Qt::Key_5.
    if (vk >= 0x60 && vk <= 0x69)
        return Qt::Key_0 + (vk - 0x60);
    switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    case 0x6A: return Qt::Key_Asterisk;
    case 0x6B: return Qt::Key_Plus;
    case 0x6D: return Qt::Key_Minus;
    case 0x6E: return Qt::Key_Period;
    case 0x6F: return Qt::Key_Slash;
    default: return 0;
    }
}

QList<QKeySequence> KeyBindings::keySequences(int flags, int keyCode)
{
    const int key = qtKey(keyCode);
    if (key == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (flags & KeyFlag::Ctrl)
        modifiers |= Qt::ControlModifier;
    if (flags & KeyFlag::Shift)
        modifiers |= Qt::ShiftModifier;
    if (flags & KeyFlag::Alt)
        modifiers |= Qt::AltModifier;
    QList<QKeySequence> sequences{QKeySequence(QKeyCombination(modifiers, Qt::Key(key)))};
    // One virtual key stands for both Enter keys.
    if (key == Qt::Key_Return)
        sequences << QKeySequence(QKeyCombination(modifiers, Qt::Key_Enter));
    return sequences;
}

bool KeyBindings::add(int flags, int keyCode, int commandId)
{
    const QList<QKeySequence> sequences = keySequences(flags, keyCode);
    // Checked before anything is recorded, so a refused binding leaves both lists unchanged.
    if (sequences.isEmpty() || !m_site)
        return false;
    m_bindings.append({flags, keyCode, commandId});
    for (const QKeySequence& sequence : sequences) {
        auto* shortcut = new QShortcut(sequence, m_site);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, commandId] { m_owner->executeCommand(commandId); });
        m_shortcuts.append(shortcut);
    }
    return true;
}

void KeyBindings::removeAll()
{
    // The shortcuts are children of the site widget and may have gone with it; the QPointer is
    // then null and the delete does nothing.
    for (const QPointer<QShortcut>& shortcut : std::as_const(m_shortcuts))
        delete shortcut.data();
    m_shortcuts.clear();
    m_bindings.clear();
}

} // namespace orv::ribbon
