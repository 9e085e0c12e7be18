#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace orv::ribbon {

// The items a gallery shows: each with its own id (not a command id), a caption and a
// picture. One collection can be shown by several galleries.
class GalleryItems : public QObject {
    Q_OBJECT
public:
    struct Item {
        int id;
        QString caption;
        QPixmap picture;
    };

    GalleryItems(int commandId, QObject* parent);

    int commandId() const { return m_commandId; }
    QSize itemSize() const { return m_itemSize; }
    void setItemSize(const QSize& size);
    // Pixels of this colour in pictures loaded afterwards become transparent.
    void setTransparentColor(const QColor& color) { m_transparent = color; }

    void addItem(int id, const QString& caption);
    // Loads the picture of an item from a file (name matched without regard to case);
    // throws std::runtime_error when it cannot be read.
    void loadPicture(const QString& folder, const QString& fileName, int itemId);
    void setPicture(int itemId, const QPixmap& picture);

    const QList<Item>& items() const { return m_items; }
    const Item* item(int id) const;
    void clear();

signals:
    void changed();

private:
    int m_commandId;
    QSize m_itemSize{72, 56};
    QColor m_transparent;
    QList<Item> m_items;
};

} // namespace orv::ribbon
