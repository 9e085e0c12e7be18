#pragma once
#include "platform/ribbon/ribbon_types.h"

#include <QList>
#include <QObject>
#include <QString>

namespace orv::ribbon {

class CommandBars;
class RibbonBar;
class RibbonControl;
class RibbonGroup;

// A tab of the ribbon and its groups. A window's context tab also carries a context
// caption and colour, drawn as a coloured header over the tab.
class RibbonTab : public QObject {
    Q_OBJECT
public:
    RibbonTab(CommandBars* owner, RibbonBar* ribbon, const QString& caption);
    ~RibbonTab() override;

    RibbonBar* ribbonBar() const { return m_ribbon; }
    // The tab's place among the ribbon's tabs (0 = first).
    int position() const;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool on);
    bool isSelected() const;
    void setSelected(bool on);

    QString contextCaption() const { return m_contextCaption; }
    void setContextCaption(const QString& caption);
    ContextColor contextColor() const { return m_contextColor; }
    void setContextColor(ContextColor color);
    void setContextColor(int platformNumber) { setContextColor(ContextColor(platformNumber)); }

    // Adds a group at the end of the tab's groups.
    RibbonGroup* addGroup(const QString& caption, int id);
    int groupCount() const { return int(m_groups.size()); }
    RibbonGroup* group(int index) const;
    const QList<RibbonGroup*>& groups() const { return m_groups; }

    RibbonControl* findControl(int id, bool visibleOnly = false, bool recursive = true) const;

private:
    void touch();

    CommandBars* m_owner;
    RibbonBar* m_ribbon;
    QString m_caption;
    int m_id = 0;
    bool m_visible = true;
    QString m_contextCaption;
    ContextColor m_contextColor = ContextColor::None;
    QList<RibbonGroup*> m_groups;
};

} // namespace orv::ribbon
