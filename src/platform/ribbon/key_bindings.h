#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QShortcut;
class QWidget;

namespace orv::ribbon {

class CommandBars;

// Keyboard shortcuts of the main window as (modifier flags, key code, command id): the
// flags are KeyFlag values, the key code a Windows virtual-key code (13 Enter, 80 P,
// 116 F5, ...). Pressing the keys delivers the id as a click would.
class KeyBindings : public QObject {
    Q_OBJECT
public:
    struct Binding {
        int flags;
        int keyCode;
        int commandId;
    };

    KeyBindings(CommandBars* owner, QWidget* site);

    // Adds a binding; returns false (and binds nothing) for a key code it cannot map.
    bool add(int flags, int keyCode, int commandId);
    const QList<Binding>& bindings() const { return m_bindings; }
    void removeAll();

    // The Qt key for a virtual-key code, 0 when there is none.
    static int qtKey(int virtualKey);
    // The key sequences a binding answers to (Enter answers on both Enter keys).
    static QList<QKeySequence> keySequences(int flags, int keyCode);

private:
    CommandBars* m_owner;
    QWidget* m_site;
    QList<Binding> m_bindings;
    QList<QPointer<QShortcut>> m_shortcuts;
};

} // namespace orv::ribbon
