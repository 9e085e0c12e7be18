#pragma once
#include "platform/ribbon/icon_store.h"
#include "platform/ribbon/ribbon_look.h"
#include "platform/ribbon/ribbon_tooltip.h"
#include "platform/ribbon/ribbon_types.h"

#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;

namespace orv::ribbon {

class CommandBar;
class GalleryItems;
class KeyBindings;
class RibbonBar;
class RibbonControl;
class TabWorkspace;

// The command bars of a main window: its ribbon bar, the pop-up bars its windows show as
// context menus, the icon store, the key bindings, tooltips, the colour style and the
// tab workspace. Every control made through it delivers its clicks through `executed`.
//
// The main window sets ribbonBar() as its menu widget and gives its QMdiArea to
// showTabWorkspace().
class CommandBars : public QObject {
    Q_OBJECT
public:
    // `site` is the main window: key bindings answer while it is active and pop-up
    // menus belong to it.
    explicit CommandBars(QWidget* site);
    ~CommandBars() override;

    QWidget* site() const { return m_site; }

    // Makes the ribbon bar (there is one); a second call returns the first.
    RibbonBar* addRibbonBar(const QString& caption);
    RibbonBar* ribbonBar() const;

    // A bar of its own, not shown anywhere until a window shows it: with
    // BarPosition::Popup it is a context menu (CommandBar::showPopup).
    CommandBar* addCommandBar(const QString& name, BarPosition position);

    // The item collection of the galleries with this command id (made on first call).
    GalleryItems* galleryItems(int commandId);

    IconStore& icons() { return m_icons; }
    const IconStore& icons() const { return m_icons; }
    // Tells every control to redraw its picture after pictures were loaded.
    void refreshIcons();

    KeyBindings& keyBindings() { return *m_keys; }

    ToolTipSettings toolTipSettings() const { return m_toolTips; }
    void setToolTipSettings(const ToolTipSettings& settings) { m_toolTips = settings; }

    Look look() const { return m_look; }
    void setLook(Look look);

    // Shows child windows of `area` as a row of tabs (or back as windows when `on` is
    // false).
    TabWorkspace* showTabWorkspace(QMdiArea* area, bool on = true);
    TabWorkspace* tabWorkspace() const;

    // Delivers a control's id (what RibbonControl::execute does).
    void execute(RibbonControl* control);
    // Delivers an id from a key binding. Where controls carry the id and all of them are
    // disabled, nothing is delivered: a greyed command cannot be reached by its keys.
    void executeCommand(int id);

signals:
    // A control was clicked, chosen or had Enter pressed, or a key binding was pressed.
    // `control` is null for key bindings.
    void executed(int id, orv::ribbon::RibbonControl* control);
    // A pop-up bar is about to open; a handler may still fill it.
    void popupAboutToOpen(orv::ribbon::CommandBar* bar);
    // The mouse moved onto a control, or off all controls (null).
    void controlSelected(orv::ribbon::RibbonControl* control);
    // Something the ribbon lays out changed (controls, groups or tabs added, shown ...).
    void layoutChanged();
    void lookChanged(orv::ribbon::Look look);
    void iconsChanged();

private:
    QPointer<QWidget> m_site;
    QPointer<RibbonBar> m_ribbon;
    IconStore m_icons;
    KeyBindings* m_keys;
    ToolTipSettings m_toolTips;
    Look m_look = Look::Blue;
    QPointer<TabWorkspace> m_workspace;
};

} // namespace orv::ribbon
