/*
 * Shows captioned groups of links in a column and reports clicks by position. addGroup() and
 * addItem() return positions counted from 1; the same numbers go into the other calls and come out
 * of itemClicked. Icons can be set before or after the items, because each item remembers its icon
 * number.
 */
#include "shell/gui/task_panel.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {
constexpr int kIconSize = 16;
}

TaskPanel::TaskPanel(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("wndTaskPanel"));
    // Without this the palette's window colour would not be painted for a child widget.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xd6, 0xe4, 0xf5));
    setPalette(p);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(10);
    // The stretch stays the last entry of the layout and takes the spare height, which keeps the
    // groups at the top.
    m_layout->addStretch(1);
}

int TaskPanel::addGroup(int id, const QString& caption)
{
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("TaskGroup%1").arg(m_groups.size() + 1));
    // The id is only stored as a property; clicks and lookups go by position.
    frame->setProperty("groupId", id);
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, QColor(0xf4, 0xf8, 0xfd));
    frame->setPalette(p);
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(0, 0, 0, 6);
    box->setSpacing(2);
    // The group's caption on a band of its own: the expanded look of a task-panel group.
    auto* header = new QLabel(caption, frame);
    header->setObjectName(QStringLiteral("TaskGroupCaption%1").arg(m_groups.size() + 1));
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(0x3d, 0x6e, 0xb5));
    hp.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(hp);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    header->setContentsMargins(8, 4, 8, 4);
    box->addWidget(header);
    // count() - 1 is the index of the stretch, so the group goes in just above it. With one group
    // present the count is 2, and the next group lands at index 1, below the first.
    m_layout->insertWidget(m_layout->count() - 1, frame);
    m_groups << Group{frame, box, {}};
    return int(m_groups.size());
}

int TaskPanel::addItem(int groupPosition, int id, const QString& caption, int iconNumber)
{
    // groupPosition has to be one that addGroup() returned: 1 stands for m_groups[0].
    Group& g = m_groups[groupPosition - 1];
    auto* link = new QToolButton(g.frame);
    const int position = int(g.links.size()) + 1;
    link->setObjectName(QStringLiteral("TaskItem%1_%2").arg(groupPosition).arg(position));
    link->setProperty("itemId", id);
    link->setText(caption);
    link->setAutoRaise(true);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setIconSize(QSize(kIconSize, kIconSize));
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QToolButton { color: #15428b; border: none; padding: 2px 8px; text-align: left; }"
                                       "QToolButton:hover { text-decoration: underline; }"));
    // Icon numbers count from 1. A number without an icon leaves a text-only link, which
    // setIcons() can complete later.
    if (iconNumber >= 1 && iconNumber <= m_icons.size())
        link->setIcon(m_icons.at(iconNumber - 1));
    g.items->addWidget(link);
    g.links << Item{link, iconNumber};
    // Both positions are copied into the handler. They stay right because groups and items are
    // only ever appended.
    connect(link, &QToolButton::clicked, this, [this, groupPosition, position] { emit itemClicked(groupPosition, position); });
    return position;
}

void TaskPanel::setIcons(const QList<QIcon>& icons)
{
    // Items already present are updated too; one whose number is outside the new list keeps the
    // icon it has.
    m_icons = icons;
    for (const Group& g : m_groups)
        for (const Item& i : g.links)
            if (i.iconNumber >= 1 && i.iconNumber <= m_icons.size())
                i.button->setIcon(m_icons.at(i.iconNumber - 1));
}

int TaskPanel::itemCount(int groupPosition) const
{
    // An unknown group counts as empty, which item() relies on: for group 0 the count is 0, so any
    // item position is out of range and the answer is null.
    return groupPosition >= 1 && groupPosition <= m_groups.size() ? int(m_groups.at(groupPosition - 1).links.size()) : 0;
}

QAbstractButton* TaskPanel::item(int groupPosition, int itemPosition) const
{
    if (itemPosition < 1 || itemPosition > itemCount(groupPosition))
        return nullptr;
    return m_groups.at(groupPosition - 1).links.at(itemPosition - 1).button;
}

} // namespace orv
