#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace orv::ribbon {

// Pictures by command id and pixel size. A control anywhere shows the picture of its id:
// a large control the 32-pixel one, a small control the 16-pixel one. When only another
// size is held, the nearest one is drawn at the size asked for (a picture made from a
// vector source is drawn anew at that size, so it stays sharp).
class IconStore {
public:
    // The folder the program's own pictures are built into.
    static QString shippedFolder();

    // Loads the picture file `fileName` from `folder` for each id. The name is matched
    // without regard to letter case; a ".png" name is also found as the ".svg" source of
    // the same name. The picture is registered under its own pixel size (its height).
    // Throws std::runtime_error when the file is missing or cannot be read.
    void loadPicture(const QString& folder, const QString& fileName, const QList<int>& ids);
    void loadPicture(const QString& folder, const QString& fileName, int id)
    {
        loadPicture(folder, fileName, QList<int>{id});
    }
    // Registers a picture made in memory.
    void addPicture(int id, const QImage& image);

    // Pixels of this colour in pictures loaded afterwards become transparent; an invalid
    // colour (the default) leaves pictures as they are.
    void setTransparentColor(const QColor& color) { m_transparent = color; }
    QColor transparentColor() const { return m_transparent; }

    bool hasPicture(int id) const { return m_pictures.contains(id); }
    bool hasPicture(int id, int size) const;
    QList<int> sizes(int id) const;
    // The picture of the id drawn `size` pixels high; a null pixmap when the id has none.
    QPixmap picture(int id, int size) const;
    // The largest picture of the id at its own size (tooltip pictures are shown so).
    QPixmap naturalPicture(int id) const;
    int count() const { return int(m_pictures.size()); }
    void clear();

    // The file in `folder` whose name matches `fileName` without regard to case (or its
    // ".svg" source); an empty string when there is none.
    static QString findFile(const QString& folder, const QString& fileName);

private:
    // A picture as loaded. One made from a vector source is drawn only when first shown.
    struct Picture {
        mutable QImage image;  // at its own size; drawn on first use for a vector source
        QByteArray svg;        // the vector source, when it came from one
        QSize size;            // its own size
        QColor transparent;    // the colour made transparent when it is drawn
    };
    QImage render(const Picture& picture, int size) const;
    const QImage& natural(const Picture& picture) const;
    Picture readPicture(const QString& path) const;
    void forget(int id);

    QHash<int, QMap<int, Picture>> m_pictures;  // id -> size -> picture
    mutable QHash<quint64, QPixmap> m_cache;
    QColor m_transparent;
};

} // namespace orv::ribbon
