#pragma once
#include "platform/ribbon/ribbon_look.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace orv::ribbon {

class ApplicationMenu;
class CommandBar;
class CommandBars;
class RibbonControl;
class RibbonHeader;
class RibbonPage;
class RibbonTab;

// The ribbon: a row with the system button and the quick-access controls, a row of tab
// captions (with the tab-row controls at its right end and coloured headers over context
// tabs), and under it the groups of the selected tab. The main window sets it as its menu
// widget, so it stretches over the window's whole width.
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    RibbonBar(CommandBars* owner, const QString& caption, QWidget* parent);
    ~RibbonBar() override;

    CommandBars* commandBars() const { return m_owner; }
    QString caption() const { return m_caption; }

    // Inserts a tab at a position (0 = first); a position at or past the number of tabs
    // appends it.
    RibbonTab* insertTab(int position, const QString& caption);
    int tabCount() const { return int(m_tabs.size()); }
    RibbonTab* tab(int position) const;
    const QList<RibbonTab*>& tabs() const { return m_tabs; }
    void removeTab(int position);
    // Removes a window's own tab (nothing for none) and selects the first tab.
    void removeTabAndSelectFirst(RibbonTab* tab);

    RibbonTab* selectedTab() const;
    // Selects a tab; a hidden tab (or none) selects the first shown tab instead.
    void setSelectedTab(RibbonTab* tab);

    // The ribbon's own controls on the tab row (right-aligned ones stand after the tabs,
    // at the right end).
    CommandBar* controls() const { return m_tabRow; }
    // The small bar of buttons beside the system button.
    CommandBar* quickAccessControls() const { return m_quickAccess; }
    // Adds the system button (once); its sub-bar is the application menu.
    RibbonControl* addSystemButton();
    RibbonControl* systemButton() const { return m_systemButton; }

    // The first control with the id anywhere on the ribbon (tabs, groups and their option
    // buttons, tab row, quick access, application menu), looking into sub-bars when
    // `recursive`; with `visibleOnly` only what is shown counts.
    RibbonControl* findControl(int id, bool visibleOnly = false, bool recursive = true) const;
    QList<RibbonControl*> findControls(int id, bool visibleOnly = false,
                                       bool recursive = true) const;

    // Lays the ribbon out now (it does so by itself once control returns to the event loop
    // after controls, groups or tabs changed).
    void recalcLayout();
    void applyLook(Look look);
    Look look() const { return m_look; }

    // The widget that shows a control on the ribbon now (after recalcLayout), if any.
    QWidget* widgetOf(const RibbonControl* control) const;
    // Where a tab's caption is drawn, in ribbon coordinates (empty when not shown).
    QRect tabRect(const RibbonTab* tab) const;
    // Opens the application menu under the system button; returns it (null without one).
    ApplicationMenu* showSystemMenu();

    // A minimised ribbon shows only its tab row; double-clicking a tab caption switches it.
    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool on);
    // On a minimised ribbon a click on a tab caption opens that tab's groups over the
    // window, under the tab row, without making room for them; they close again when a
    // command is chosen, the mouse is pressed elsewhere, Escape is pressed or the window
    // is resized. Opening does nothing on a ribbon that is not minimised.
    void openPage(RibbonTab* tab);
    void closePage();
    bool isPageOpen() const { return m_pageOpen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void selectedTabChanged(orv::ribbon::RibbonTab* tab);
    void minimizedChanged(bool minimized);

private:
    friend class RibbonTab;
    void tabVisibilityChanged(RibbonTab* tab);
    void scheduleLayout();
    void rebuildPage();
    RibbonTab* firstVisibleTab() const;

    CommandBars* m_owner;
    QString m_caption;
    QList<RibbonTab*> m_tabs;
    QPointer<RibbonTab> m_selected;
    CommandBar* m_tabRow;
    CommandBar* m_quickAccess;
    RibbonControl* m_systemButton = nullptr;
    Look m_look = Look::Blue;
    RibbonHeader* m_header;
    QPointer<QWidget> m_pageHost;  // over the window while its page is open
    QPointer<RibbonPage> m_page;
    bool m_layoutPending = false;
    bool m_minimized = false;
    bool m_pageOpen = false;
};

} // namespace orv::ribbon
