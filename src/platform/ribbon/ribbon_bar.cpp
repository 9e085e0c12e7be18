/*
 * Keeps the ribbon's tabs and the selection among them, and shows the selected tab on a page under
 * the header row. Changes to the tabs queue one layout, which settles the selection and rebuilds
 * header and page; choosing another tab rebuilds the page at once. A minimized ribbon keeps only
 * the header, and opening a tab then lifts the page host out of the layout and over the window
 * until a click elsewhere, Escape, a window move or resize, or an executed command closes it. An
 * application-wide event filter is installed just for that time.
 */
#include "platform/ribbon/ribbon_bar.h"

#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_header.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_page.h"
#include "platform/ribbon/ribbon_tab.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orv::ribbon {

RibbonBar::RibbonBar(CommandBars* owner, const QString& caption, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_caption(caption),
      m_tabRow(new CommandBar(owner, QStringLiteral("Tab Row"), BarPosition::Top, this)),
      m_quickAccess(new CommandBar(owner, QStringLiteral("Quick Access"), BarPosition::Top, this))
{
    setObjectName(QStringLiteral("RibbonBar"));
    setAccessibleName(caption);
    m_tabRow->setOnRibbon(true);
    m_quickAccess->setOnRibbon(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new RibbonHeader(this);
    layout->addWidget(m_header);
    m_pageHost = new QWidget(this);
    m_pageHost->setFixedHeight(metrics::PageHeight);
    auto* pageLayout = new QVBoxLayout(m_pageHost);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageHost);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(owner, &CommandBars::layoutChanged, this, &RibbonBar::scheduleLayout);
    connect(owner, &CommandBars::iconsChanged, this, &RibbonBar::scheduleLayout);
    // A command chosen on an opened page closes it: hidden at once, so whatever the
    // command shows is not covered, and put back once the click has been handled.
    connect(owner, &CommandBars::executed, this, [this] {
        if (!m_pageOpen)
            return;
        m_pageHost->hide();
        QMetaObject::invokeMethod(this, &RibbonBar::closePage, Qt::QueuedConnection);
    });
}

RibbonBar::~RibbonBar()
{
    // Views first: they hold borrowed windows that go back to their owners.
    delete m_page.data();
    // An open page host is normally a child of the window, not of the ribbon, so it would outlive
    // the ribbon unless deleted here.
    if (m_pageOpen) {
        qApp->removeEventFilter(this);
        if (m_pageHost && m_pageHost->parentWidget() != this)
            delete m_pageHost.data();
    }
}

RibbonTab* RibbonBar::insertTab(int position, const QString& caption)
{
    auto* tab = new RibbonTab(m_owner, this, caption);
    // With three tabs, position 1 inserts before the second one, while -1 or 3 appends.
    if (position < 0 || position >= m_tabs.size())
        m_tabs.append(tab);
    else
        m_tabs.insert(position, tab);
    // The first tab is selected without a signal; its page comes with the queued layout.
    if (!m_selected)
        m_selected = tab;
    scheduleLayout();
    return tab;
}

RibbonTab* RibbonBar::tab(int position) const
{
    return position >= 0 && position < m_tabs.size() ? m_tabs.at(position) : nullptr;
}

void RibbonBar::removeTab(int position)
{
    RibbonTab* tab = this->tab(position);
    if (!tab)
        return;
    // Taken out of the list first, so that setSelectedTab cannot pick it again; deleteLater keeps
    // the object valid for a page still showing it.
    m_tabs.removeAt(position);
    const bool wasSelected = (m_selected == tab);
    tab->deleteLater();
    if (wasSelected) {
        m_selected = nullptr;
        // Null asks for the first visible tab. If none is left, null equals the cleared selection
        // and the call returns early, leaving the page to the queued layout.
        setSelectedTab(nullptr);
    }
    scheduleLayout();
}

void RibbonBar::removeTabAndSelectFirst(RibbonTab* tab)
{
    if (tab)
        removeTab(tab->position());
    if (this->tab(0))
        setSelectedTab(this->tab(0));
}

RibbonTab* RibbonBar::selectedTab() const
{
    return m_selected.data();
}

RibbonTab* RibbonBar::firstVisibleTab() const
{
    for (RibbonTab* tab : m_tabs) {
        if (tab->isVisible())
            return tab;
    }
    return nullptr;
}

void RibbonBar::setSelectedTab(RibbonTab* tab)
{
    if (!tab || !tab->isVisible() || !m_tabs.contains(tab))
        tab = firstVisibleTab();
    if (tab == m_selected)
        return;
    // Set before rebuildPage, which reads it; the signal goes last so that listeners find the new
    // page in place.
    m_selected = tab;
    rebuildPage();
    m_header->update();
    emit selectedTabChanged(tab);
}

void RibbonBar::tabVisibilityChanged(RibbonTab* tab)
{
    // Hiding the selected tab moves the selection to the first visible one; a tab shown while
    // nothing is selected takes it.
    if (!tab->isVisible() && tab == m_selected)
        setSelectedTab(nullptr);
    else if (tab->isVisible() && !m_selected)
        setSelectedTab(tab);
}

RibbonControl* RibbonBar::addSystemButton()
{
    if (!m_systemButton) {
        m_systemButton = new RibbonControl(m_owner, ControlKind::Popup, ControlRole::Normal, 0,
                                           QString(), false);
        m_systemButton->setParent(this);
        m_systemButton->commandBar();
        scheduleLayout();
    }
    return m_systemButton;
}

QList<RibbonControl*> RibbonBar::findControls(int id, bool visibleOnly, bool recursive) const
{
    QList<RibbonControl*> found;
    // Tabs are searched before the tab row, quick access and system menu, so findControl prefers a
    // control in a group over a quick-access one with the same id.
    for (RibbonTab* tab : m_tabs) {
        if (visibleOnly && !tab->isVisible())
            continue;
        for (RibbonGroup* group : tab->groups()) {
            if (visibleOnly && !group->isVisible())
                continue;
            found += group->findControls(id, visibleOnly, recursive);
            // The option button is matched apart from the group's controls, and only while it is
            // shown, even when hidden controls are asked for.
            if (group->isOptionButtonVisible() && group->optionButton()->id() == id)
                found.append(group->optionButton());
        }
    }
    found += m_tabRow->findControls(id, visibleOnly, recursive);
    found += m_quickAccess->findControls(id, visibleOnly, recursive);
    if (m_systemButton)
        found += m_systemButton->commandBar()->findControls(id, visibleOnly, recursive);
    return found;
}

RibbonControl* RibbonBar::findControl(int id, bool visibleOnly, bool recursive) const
{
    const QList<RibbonControl*> found = findControls(id, visibleOnly, recursive);
    return found.isEmpty() ? nullptr : found.first();
}

void RibbonBar::scheduleLayout()
{
    // Many changes in a row cost one layout: three insertTab calls before control returns to the
    // event loop queue recalcLayout once.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QMetaObject::invokeMethod(this, &RibbonBar::recalcLayout, Qt::QueuedConnection);
}

void RibbonBar::recalcLayout()
{
    // Cleared first, so a change made during this layout queues another.
    m_layoutPending = false;
    if (m_selected && (!m_tabs.contains(m_selected) || !m_selected->isVisible()))
        m_selected = nullptr;
    if (!m_selected)
        m_selected = firstVisibleTab();
    m_header->rebuild();
    rebuildPage();
}

void RibbonBar::rebuildPage()
{
    if (m_page) {
        m_page->hide();
        // The old page gives back its borrowed windows before the new page is built and may want
        // them. It is deleted later, so a control on it that is still handling an event stays
        // valid.
        m_page->releaseBorrowed();
        m_page->deleteLater();
    }
    m_page = new RibbonPage(this, m_selected, m_pageHost);
    m_pageHost->layout()->addWidget(m_page);
    m_page->show();
}

void RibbonBar::applyLook(Look look)
{
    m_look = look;
    setStyleSheet(ribbonStyleSheet(look));
    update();
    m_header->update();
    if (m_page)
        m_page->update();
}

QWidget* RibbonBar::widgetOf(const RibbonControl* control) const
{
    if (!control)
        return nullptr;
    if (QWidget* w = m_header->widgetOf(control))
        return w;
    return m_page ? m_page->widgetOf(control) : nullptr;
}

QRect RibbonBar::tabRect(const RibbonTab* tab) const
{
    const QRect r = m_header->tabRect(tab);
    // The header answers in its own coordinates; the ribbon's are returned, as eventFilter
    // compares against them.
    return r.isEmpty() ? r : r.translated(m_header->pos());
}

ApplicationMenu* RibbonBar::showSystemMenu()
{
    return m_header->showSystemMenu();
}

void RibbonBar::changeEvent(QEvent* event)
{
    // Controls are measured in the ribbon's font: a new font lays them out anew.
    if (event->type() == QEvent::FontChange)
        scheduleLayout();
    QWidget::changeEvent(event);
}

void RibbonBar::setMinimized(bool on)
{
    if (m_minimized == on)
        return;
    // Closing first brings an open page host back into the layout before its visibility is set for
    // the new state.
    closePage();
    m_minimized = on;
    m_pageHost->setVisible(!on);
    updateGeometry();
    emit minimizedChanged(on);
}

void RibbonBar::openPage(RibbonTab* tab)
{
    if (!m_minimized)
        return;
    // Selecting comes before the open check, so with a page already open another tab only swaps
    // its contents.
    setSelectedTab(tab);
    if (m_pageOpen)
        return;
    m_pageOpen = true;
    QWidget* site = window();
    if (site != this) {
        // Over the window's other widgets rather than in the ribbon, whose height stays.
        layout()->removeWidget(m_pageHost);
        m_pageHost->setParent(site);
        m_pageHost->setAutoFillBackground(true);
        m_pageHost->setGeometry(QRect(mapTo(site, QPoint(0, metrics::HeaderHeight)),
                                      QSize(width(), metrics::PageHeight)));
    }
    // setParent hides a widget, so it has to be shown again.
    m_pageHost->show();
    m_pageHost->raise();
    qApp->installEventFilter(this);
    m_header->update();
}

void RibbonBar::closePage()
{
    if (!m_pageOpen)
        return;
    m_pageOpen = false;
    qApp->removeEventFilter(this);
    m_pageHost->hide();
    if (m_pageHost->parentWidget() != this) {
        m_pageHost->setParent(this);
        m_pageHost->setAutoFillBackground(false);
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_pageHost);
    }
    m_pageHost->setVisible(!m_minimized);
    m_header->update();
}

bool RibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_pageOpen)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A drop-down opened from the page takes its own clicks; a click on a tab caption
        // is the header's (it switches the page or closes it).
        if (QApplication::activePopupWidget())
            return false;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The watched object may be any widget in the program, so the click is taken in global
        // coordinates and mapped to each target.
        if (m_pageHost->rect().contains(m_pageHost->mapFromGlobal(global)))
            return false;
        for (RibbonTab* tab : m_tabs) {
            if (tabRect(tab).contains(mapFromGlobal(global)))
                return false;
        }
        // The click is not consumed: it closes the page and still reaches the widget under it.
        closePage();
        return false;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closePage();
            return true;
        }
        return false;
    case QEvent::Resize:
    case QEvent::Move:
        // The page's geometry was computed once at opening and does not follow the window's size;
        // moves and resizes of other widgets are ignored.
        if (watched == window())
            closePage();
        return false;
    default:
        return false;
    }
}

QSize RibbonBar::sizeHint() const
{
    // An open page is not counted: a minimized ribbon stays at header height, so the window's
    // contents do not shift.
    return {800, metrics::HeaderHeight + (m_minimized ? 0 : metrics::PageHeight)};
}

QSize RibbonBar::minimumSizeHint() const
{
    return {200, metrics::HeaderHeight + (m_minimized ? 0 : metrics::PageHeight)};
}

} // namespace orv::ribbon
