#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

namespace orv::ribbon {

class CommandBar;
class RibbonControl;

// The pop-up of the system button: its entries in a column with large pictures, the list
// area (a caption over the entries that follow it) beside them, and the bottom-row
// buttons under both. Choosing an entry closes it and delivers the entry's id.
class ApplicationMenu : public QFrame {
    Q_OBJECT
public:
    ApplicationMenu(CommandBar* bar, QWidget* parent);

    void popupAt(const QPoint& globalPos);
    // The widget showing a control in the menu, if any.
    QWidget* widgetOf(const RibbonControl* control) const;
    // The controls in the order the menu shows them: column, list area, bottom row.
    QList<RibbonControl*> shownControls() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();

    QPointer<CommandBar> m_bar;
    QList<QWidget*> m_views;
    QWidget* m_column = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_bottom = nullptr;
};

} // namespace orv::ribbon
