#pragma once
#include "platform/ribbon/command_bar.h"

namespace orv::ribbon {

class RibbonTab;

// A ribbon group on a tab: a captioned box of controls with an optional launcher (the
// option button) in its corner. The group's id is also the id its option button delivers.
class RibbonGroup : public CommandBar {
    Q_OBJECT
public:
    RibbonGroup(CommandBars* owner, RibbonTab* tab, const QString& caption, int id);

    RibbonTab* tab() const { return m_tab; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int id() const { return m_id; }
    void setId(int id);

    // A hidden group takes no room.
    bool isVisible() const { return m_visible; }
    void setVisible(bool on);

    // The option button: shown or not, and the control itself (its tooltip can be set;
    // its click delivers the group's id unless it was given another).
    bool isOptionButtonVisible() const { return m_optionVisible; }
    void setOptionButtonVisible(bool on);
    RibbonControl* optionButton() const { return m_optionButton; }

    // Grouped layout: the small controls are drawn as compact rows, a new row starting at
    // each control that begins a group.
    bool isControlsGrouping() const { return m_grouping; }
    void setControlsGrouping(bool on);

private:
    RibbonTab* m_tab;
    QString m_caption;
    int m_id;
    bool m_visible = true;
    bool m_optionVisible = false;
    bool m_grouping = false;
    RibbonControl* m_optionButton;
};

} // namespace orv::ribbon
