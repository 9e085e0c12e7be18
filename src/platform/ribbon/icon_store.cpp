/*
 * Stores pictures by id and height and hands them out as pixmaps of a wanted height. Loading finds
 * the file without regard to case, reads it and files it under its ids; SVG data is kept as bytes
 * and drawn when first needed. picture() prefers the exact height, otherwise scales another one,
 * and caches the result. Whatever replaces a picture must also call forget() for its id, or the
 * cache would go on serving the old one.
 */
#include "platform/ribbon/icon_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace orv::ribbon {

namespace {

// Id in the upper 32 bits, size in the lower. The cast to quint32 keeps a negative id from
// spreading sign bits, and forget() gets the id back by shifting and casting to int.
quint64 cacheKey(int id, int size)
{
    return (quint64(quint32(id)) << 32) | quint32(size);
}

// Pictures without transparency of their own mark it with one colour.
QImage withTransparency(const QImage& source, const QColor& color)
{
    // This format is not premultiplied, so colours compare as they were stored.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = color.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is ignored in the comparison and the colour must match exactly; near shades
            // stay opaque.
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

QString IconStore::shippedFolder()
{
    return QStringLiteral(":/shipped/icons");
}

// The files of a folder by their case-folded names, listed once while the folder is unchanged
// (the program's own pictures are many, and each is looked up by name). `again` lists it anew
// whatever its time stamp says (a name not found may be a file added within the stamp's
// resolution).
static const QHash<QString, QString>& folderEntries(const QDir& dir, bool again)
{
    struct Listing {
        QDateTime modified;
        QHash<QString, QString> entries;
    };
    static QHash<QString, Listing> listings;
    // The absolute path makes different spellings of a relative folder share one listing.
    const QString path = dir.absolutePath();
    const QDateTime modified = QFileInfo(path).lastModified();
    auto it = listings.find(path);
    if (again || it == listings.end() || it->modified != modified) {
        Listing listing;
        listing.modified = modified;
        for (const QString& entry : dir.entryList(QDir::Files))
            listing.entries.insert(entry.toCaseFolded(), entry);
        it = listings.insert(path, listing);
    }
    // The reference points into the static table, and a later call may replace the entry behind
    // it.
    return it->entries;
}

// Returns the path with the file's real spelling, or an empty string. Directories inside fileName
// are dropped. For "Open32.png" the png is looked for first and then "Open32.svg", so a vector
// file can stand in for a bitmap.
QString IconStore::findFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (fileName.isEmpty() || !dir.exists())
        return {};
    const QFileInfo wanted(fileName);
    QStringList candidates{wanted.fileName()};
    if (wanted.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        candidates << wanted.completeBaseName() + QStringLiteral(".svg");
    // The first pass uses the remembered listing; the folder is read again only after a miss.
    for (bool again : {false, true}) {
        const QHash<QString, QString>& entries = folderEntries(dir, again);
        for (const QString& candidate : candidates) {
            const auto it = entries.constFind(candidate.toCaseFolded());
            if (it != entries.constEnd())
                return dir.filePath(*it);
        }
    }
    return {};
}

// Failure shows as an empty size, which loadPicture() turns into an exception.
IconStore::Picture IconStore::readPicture(const QString& path) const
{
    Picture picture;
    // The colour is kept with the picture because an SVG is drawn later, when the store may be set
    // to another one.
    picture.transparent = m_transparent;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return picture;
        picture.svg = file.readAll();
        const QSvgRenderer renderer(picture.svg);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty())
            return {};
        picture.size = renderer.defaultSize();
        return picture;
    }
    picture.image = QImage(path);
    if (!picture.image.isNull() && m_transparent.isValid())
        picture.image = withTransparency(picture.image, m_transparent);
    picture.size = picture.image.size();
    return picture;
}

// The picture at its own size, drawn now when it is shown for the first time.
const QImage& IconStore::natural(const Picture& picture) const
{
    if (picture.image.isNull() && !picture.svg.isEmpty()) {
        QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is copied or converted.
            QPainter painter(&image);
            QSvgRenderer renderer(picture.svg);
            renderer.render(&painter);
        }
        // Kept in the picture, so an SVG is drawn at its own size only once.
        picture.image = picture.transparent.isValid() ? withTransparency(image, picture.transparent) : image;
    }
    return picture.image;
}

void IconStore::loadPicture(const QString& folder, const QString& fileName, const QList<int>& ids)
{
    const QString path = findFile(folder, fileName);
    if (path.isEmpty())
        throw std::runtime_error(QStringLiteral("Picture file \"%1\" not found in \"%2\"")
                                     .arg(fileName, QDir::toNativeSeparators(folder))
                                     .toStdString());
    // Both checks come before the store is touched, so a failed load leaves the earlier pictures
    // in place.
    const Picture picture = readPicture(path);
    if (picture.size.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Picture file \"%1\" cannot be read").arg(path).toStdString());
    for (int id : ids) {
        // The height is the key: a second picture of the same height replaces the first, while
        // other heights stand beside it.
        m_pictures[id].insert(picture.size.height(), picture);
        forget(id);
    }
}

void IconStore::addPicture(int id, const QImage& image)
{
    if (image.isNull())
        return;
    Picture picture;
    picture.image = m_transparent.isValid() ? withTransparency(image, m_transparent) : image;
    picture.size = image.size();
    m_pictures[id].insert(image.height(), picture);
    forget(id);
}

// Drops all cached sizes of the id, since any of them may have been scaled from a picture that is
// now replaced.
void IconStore::forget(int id)
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (int(it.key() >> 32) == id)
            it = m_cache.erase(it);
        else
            ++it;
    }
}

// True for a stored picture of exactly this height, although picture() can also serve other sizes
// by scaling.
bool IconStore::hasPicture(int id, int size) const
{
    const auto it = m_pictures.find(id);
    return it != m_pictures.end() && it->contains(size);
}

QList<int> IconStore::sizes(int id) const
{
    return m_pictures.value(id).keys();
}

QImage IconStore::render(const Picture& picture, int size) const
{
    const QSize own = picture.size;
    // The size is a height and the width follows in proportion: 48 by 32 at size 16 gives 24 by
    // 16.
    const QSize target = own.scaled(QSize(size * own.width() / qMax(1, own.height()), size), Qt::KeepAspectRatio);
    // Vector data is drawn anew at the target size, which stays sharp where scaling a bitmap would
    // blur.
    if (!picture.svg.isEmpty()) {
        QImage image(target, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer renderer(picture.svg);
        renderer.render(&painter);
        painter.end();
        return picture.transparent.isValid() ? withTransparency(image, picture.transparent) : image;
    }
    return picture.image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Gives a null pixmap for an unknown id or a size of 0 or less. The size is the height in pixels.
QPixmap IconStore::picture(int id, int size) const
{
    const auto it = m_pictures.find(id);
    if (it == m_pictures.end() || it->isEmpty() || size <= 0)
        return {};
    const quint64 key = cacheKey(id, size);
    if (const auto cached = m_cache.find(key); cached != m_cache.end())
        return *cached;
    QPixmap pixmap;
    if (const auto exact = it->find(size); exact != it->end()) {
        pixmap = QPixmap::fromImage(natural(*exact));
    } else {
        // The nearest size at or above the wanted one shrinks best; else the largest.
        auto nearest = it->lowerBound(size);
        // With heights 16 and 32 stored, a request for 24 shrinks the 32; a request for 48 finds
        // nothing at or above it and steps back to enlarge the 32. The map is not empty here, so
        // there is an entry to step back to.
        if (nearest == it->end())
            --nearest;
        pixmap = QPixmap::fromImage(render(*nearest, size));
    }
    m_cache.insert(key, pixmap);
    return pixmap;
}

QPixmap IconStore::naturalPicture(int id) const
{
    const auto it = m_pictures.find(id);
    if (it == m_pictures.end() || it->isEmpty())
        return {};
    // Heights are sorted, so the last entry is the tallest picture.
    return QPixmap::fromImage(natural(it->last()));
}

void IconStore::clear()
{
    // Cached pixmaps are made from the stored pictures, so both are emptied together.
    m_pictures.clear();
    m_cache.clear();
}

} // namespace orv::ribbon
