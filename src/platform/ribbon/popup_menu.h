#pragma once

#include <QMenu>
#include <QPointer>

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_control.h"

namespace orv::ribbon {

// A command bar shown as a menu: a context menu, or the sub-bar of a pop-up, button
// pop-up, split button or gallery. It is filled from the bar each time it opens (after
// CommandBars::popupAboutToOpen), so it always shows the bar as it is.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    // `lead` is a split button whose own entry heads the menu of its sub-bar.
    PopupMenu(CommandBar* bar, QWidget* parent, RibbonControl* lead = nullptr);

    CommandBar* bar() const { return m_bar; }
    // The entry of a control with the id (after the menu was filled), if any.
    QAction* actionFor(int id) const;
    // The control an entry stands for.
    static RibbonControl* controlOf(const QAction* action);
    // Fills the menu from the bar now (it does so by itself when it opens).
    void fill();

protected:
    bool event(QEvent* event) override;

private:
    void addEntry(RibbonControl* control);

    QPointer<CommandBar> m_bar;
    QPointer<RibbonControl> m_lead;
};

} // namespace orv::ribbon
