#include "platform/ribbon/icon_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace orv::ribbon {

namespace {

quint64 cacheKey(int id, int size)
{
    return (quint64(quint32(id)) << 32) | quint32(size);
}

// Pictures without transparency of their own mark it with one colour.
QImage withTransparency(const QImage& source, const QColor& color)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = color.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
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

QString IconStore::findFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (fileName.isEmpty() || !dir.exists())
        return {};
    const QFileInfo wanted(fileName);
    const QString name = wanted.fileName();
    QStringList candidates{name};
    if (wanted.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        candidates << wanted.completeBaseName() + QStringLiteral(".svg");
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& candidate : candidates) {
        for (const QString& entry : entries) {
            if (entry.compare(candidate, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return {};
}

IconStore::Picture IconStore::readPicture(const QString& path) const
{
    Picture picture;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return picture;
        picture.svg = file.readAll();
        QSvgRenderer renderer(picture.svg);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty())
            return {};
        picture.image = QImage(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        picture.image.fill(Qt::transparent);
        QPainter painter(&picture.image);
        renderer.render(&painter);
    } else {
        picture.image = QImage(path);
    }
    if (!picture.image.isNull() && m_transparent.isValid())
        picture.image = withTransparency(picture.image, m_transparent);
    return picture;
}

void IconStore::loadPicture(const QString& folder, const QString& fileName, const QList<int>& ids)
{
    const QString path = findFile(folder, fileName);
    if (path.isEmpty())
        throw std::runtime_error(QStringLiteral("Picture file \"%1\" not found in \"%2\"")
                                     .arg(fileName, QDir::toNativeSeparators(folder))
                                     .toStdString());
    const Picture picture = readPicture(path);
    if (picture.image.isNull())
        throw std::runtime_error(
            QStringLiteral("Picture file \"%1\" cannot be read").arg(path).toStdString());
    for (int id : ids) {
        m_pictures[id].insert(picture.image.height(), picture);
        forget(id);
    }
}

void IconStore::addPicture(int id, const QImage& image)
{
    if (image.isNull())
        return;
    Picture picture;
    picture.image = m_transparent.isValid() ? withTransparency(image, m_transparent) : image;
    m_pictures[id].insert(image.height(), picture);
    forget(id);
}

void IconStore::forget(int id)
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (int(it.key() >> 32) == id)
            it = m_cache.erase(it);
        else
            ++it;
    }
}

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
    const QSize natural = picture.image.size();
    const QSize target = natural.scaled(QSize(size * natural.width() / qMax(1, natural.height()), size),
                                        Qt::KeepAspectRatio);
    if (!picture.svg.isEmpty()) {
        QImage image(target, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer renderer(picture.svg);
        renderer.render(&painter);
        return image;
    }
    return picture.image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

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
        pixmap = QPixmap::fromImage(exact->image);
    } else {
        // The nearest size at or above the wanted one shrinks best; else the largest.
        auto nearest = it->lowerBound(size);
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
    return QPixmap::fromImage(it->last().image);
}

void IconStore::clear()
{
    m_pictures.clear();
    m_cache.clear();
}

} // namespace orv::ribbon
