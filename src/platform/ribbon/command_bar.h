#pragma once
#include "platform/ribbon/ribbon_types.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class QMenu;

namespace orv::ribbon {

class CommandBars;
class RibbonControl;

// An ordered list of controls: a pop-up's sub-bar, a context menu, the quick-access
// controls, the tab row, the application menu, and (through RibbonGroup) a ribbon group.
class CommandBar : public QObject {
    Q_OBJECT
public:
    CommandBar(CommandBars* owner, const QString& name, BarPosition position, QObject* parent);
    ~CommandBar() override;

    CommandBars* commandBars() const { return m_owner; }
    QString name() const { return m_name; }
    BarPosition position() const { return m_position; }

    // Adds a control of the given kind. `before` is the 0-based position to insert at;
    // -1 (or any position past the end) adds it at the end.
    RibbonControl* addControl(ControlKind kind, int id, const QString& caption, int before = -1,
                              bool temporary = false);
    // The caption over the list area of the application menu.
    RibbonControl* addListCaption(const QString& caption, int before = -1);
    // A button in the bottom row of the application menu.
    RibbonControl* addBottomButton(int id, const QString& caption, int before = -1);

    // Takes a control off the bar and deletes it (a control of another bar is left alone).
    void removeControl(RibbonControl* control);

    int count() const { return int(m_controls.size()); }
    RibbonControl* control(int index) const;
    const QList<RibbonControl*>& controls() const { return m_controls; }

    // The first control with the id, in order, looking into sub-bars when `recursive`;
    // with `visibleOnly` hidden controls (and what they open) are passed over.
    RibbonControl* findControl(int id, bool visibleOnly = false, bool recursive = true) const;
    // Every control with the id, in the same order.
    QList<RibbonControl*> findControls(int id, bool visibleOnly = false, bool recursive = true) const;

    // Whether the bar's controls stand on the ribbon itself (a group, the tab row, the
    // quick-access bar): changes to them change the ribbon's layout.
    bool isOnRibbon() const { return m_onRibbon; }
    void setOnRibbon(bool on) { m_onRibbon = on; }

    // Shows the bar as a menu at a screen position (a context menu). The menu deletes
    // itself when it closes; choosing an entry delivers its id once the menu has closed.
    // A context menu's bar (one made on the command bars for this showing, given to no
    // control) goes once its menu has closed and no command chosen from it is still to run.
    QMenu* showPopup(const QPoint& globalPos);

    // What keeps a context menu's bar: its menu while it is open, and each command chosen from
    // it until the command has ended. A held bar is not deleted; the last release of a context
    // menu's bar deletes it.
    void hold();
    void release();

    // Tells the ribbon to lay out anew when the bar stands on it.
    void touchLayout();

    // Set on a bar that a control was given as its own (it then stays after showing).
    static const char* const AttachedProperty;

signals:
    // Controls were added or removed.
    void changed();

private:
    RibbonControl* insert(RibbonControl* control, int before);

    CommandBars* m_owner;
    QString m_name;
    BarPosition m_position;
    QList<RibbonControl*> m_controls;
    bool m_onRibbon = false;
    int m_holds = 0;
    bool m_shownOnce = false;   // a context menu's bar, shown: it goes when nothing holds it
};

} // namespace orv::ribbon
