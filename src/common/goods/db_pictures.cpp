/*
 * Moves goods pictures between files, images in memory and byte columns of a recordset. Both ways
 * in meet in storeFitted, which takes the size from fitPictureSize, scales and encodes as JPEG.
 * The bytes are only set in the current row, so the caller must still update the recordset.
 */
#include "common/goods/db_pictures.h"

#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace orv {

namespace {

constexpr int kMaxSide = 32767;

// The runtime's numbers for the two failures of its own here.
constexpr int kDivisionByZero = 11;
constexpr int kInvalidPicture = 481;

Error divisionByZero() { return Error(kDivisionByZero, QStringLiteral("Division by zero")); }
Error invalidPicture(const QString& what) { return Error(kInvalidPicture, QStringLiteral("Invalid picture ") + what); }

int side(double value)
{
    const double r = std::nearbyint(value);
    // NaN would pass both comparisons, and converting it to int is undefined, hence the test for
    // finite values. A side rounded to 0 fails too: 1000 x 1 in a box of 100 x 100 gives a height
    // of 0.1.
    if (!std::isfinite(r) || r < 1 || r > kMaxSide)
        throw errors::overflow();
    return int(r);
}

void storeFitted(Recordset& rs, const QImage& picture, const QString& column, int maxWidth, int maxHeight)
{
    const QSize target = fitPictureSize(picture.size(), maxWidth, maxHeight);
    // The target already has the picture's proportions up to rounding; ignoring the ratio here
    // makes the result exactly that size.
    const QImage fitted = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // A failed encoding raises before setValue, so the column keeps its old value.
    if (!writer.write(fitted))
        throw errors::unspecified(QStringLiteral("The picture cannot be written as JPEG: ") + writer.errorString());
    rs.setValue(column, bytes);
}

} // namespace

QSize fitPictureSize(const QSize& picture, int maxWidth, int maxHeight)
{
    if (maxWidth < 1 || maxWidth > kMaxSide || maxHeight < 1 || maxHeight > kMaxSide)
        throw errors::overflow();
    if (picture.height() <= 0 || picture.width() <= 0)
        throw divisionByZero();
    const double ratio = double(picture.width()) / picture.height();
    const double box = double(maxWidth) / maxHeight;
    // In a box of 100 x 100, 800 x 600 has ratio 1.33, above 1, and becomes 100 x 75; 300 x 600
    // has 0.5 and becomes 50 x 100. Equal ratios take the second way and fill the box.
    if (ratio > box)
        return QSize(maxWidth, side(maxWidth / ratio));
    return QSize(side(maxHeight * ratio), maxHeight);
}

void PictureFileToField(Recordset& rs, const QString& path, const QString& column, int maxWidth, int maxHeight)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw invalidPicture(QStringLiteral("in the file ") + path + QStringLiteral(" (") + reader.errorString() + QLatin1Char(')'));
    storeFitted(rs, picture, column, maxWidth, maxHeight);
}

void PictureObjectToField(Recordset& rs, const QImage& picture, const QString& column, int maxWidth, int maxHeight)
{
    // The column keeps what it holds; it is not cleared.
    if (picture.isNull())
        return;
    storeFitted(rs, picture, column, maxWidth, maxHeight);
}

QImage FieldToPictureObject(const Recordset& rs, const QString& column)
{
    const QVariant v = rs.value(column);
    if (isNullOrEmpty(v))
        return QImage();
    QImage picture;
    if (!picture.loadFromData(v.toByteArray()))
        throw invalidPicture(QStringLiteral("in the column ") + column);
    return picture;
}

} // namespace orv
