/*
 * Holds the items of a gallery in the order they were added and emits changed() after each
 * modification, so that views showing the collection can repaint.
 */
#include "platform/ribbon/gallery_items.h"

#include "platform/ribbon/icon_store.h"

#include <stdexcept>

namespace orv::ribbon {

GalleryItems::GalleryItems(int commandId, QObject* parent)
    : QObject(parent), m_commandId(commandId)
{
}

void GalleryItems::setItemSize(const QSize& size)
{
    m_itemSize = size;
    emit changed();
}

void GalleryItems::addItem(int id, const QString& caption)
{
    m_items.append({id, caption, {}});
    emit changed();
}

// The item has to be added first, since setPicture() fills existing items only.
void GalleryItems::loadPicture(const QString& folder, const QString& fileName, int itemId)
{
    // The icon store reads the file the same way the command pictures are read.
    IconStore reader;
    reader.setTransparentColor(m_transparent);
    reader.loadPicture(folder, fileName, itemId);
    setPicture(itemId, reader.naturalPicture(itemId));
}

// Items sharing the id all get the picture; an unknown id alters no item.
void GalleryItems::setPicture(int itemId, const QPixmap& picture)
{
    for (Item& item : m_items) {
        if (item.id == itemId)
            item.picture = picture;
    }
    emit changed();
}

// Returns the first match or null. The pointer is good only until the list is next modified.
const GalleryItems::Item* GalleryItems::item(int id) const
{
    for (const Item& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

void GalleryItems::clear()
{
    m_items.clear();
    emit changed();
}

} // namespace orv::ribbon
