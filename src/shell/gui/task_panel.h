#pragma once
#include <QIcon>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace orv {

// A task panel: groups with a caption, each holding link items with an icon. A clicked item
// is told by the position of its group among the groups and its own position in the group,
// both counted from 1. Group and item identifiers are kept but tell nothing apart.
class TaskPanel : public QWidget {
    Q_OBJECT
public:
    explicit TaskPanel(QWidget* parent = nullptr);

    // Adds a group at the end; answers its position (from 1).
    int addGroup(int id, const QString& caption);
    // Adds a link item at the end of a group (by position); answers its position in the group.
    int addItem(int groupPosition, int id, const QString& caption, int iconNumber);
    // The pictures the items show by number (from 1).
    void setIcons(const QList<QIcon>& icons);

    int groupCount() const { return int(m_groups.size()); }
    int itemCount(int groupPosition) const;
    QAbstractButton* item(int groupPosition, int itemPosition) const;

signals:
    void itemClicked(int groupPosition, int itemPosition);

private:
    struct Item {
        QAbstractButton* button;
        int iconNumber;
    };
    struct Group {
        QWidget* frame;
        QVBoxLayout* items;
        QList<Item> links;
    };
    QVBoxLayout* m_layout;
    QList<Group> m_groups;
    QList<QIcon> m_icons;
};

} // namespace orv
