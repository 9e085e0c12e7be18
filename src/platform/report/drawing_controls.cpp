/*
 * Moves and resizes lines by their end points, and loads pictures from bytes or files. A Picture
 * keeps the encoded bytes beside the decoded image; both are set together or cleared together.
 */
#include "platform/report/drawing_controls.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace orv::report {

namespace {

// Picture files larger than this are refused rather than read into memory.
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

bool decode(const QByteArray& bytes, QImage& image, QString& why)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is told from the bytes, so a misleading file extension does not matter.
    reader.setDecideFormatFromContent(true);
    image = reader.read();
    if (image.isNull()) {
        why = reader.errorString();
        return false;
    }
    return true;
}

} // namespace

void Line::setLeft(double v)
{
    // Taken once before either end moves, so both shift by the same amount and the slope stays.
    const double d = v - left();
    m_x1 += d;
    m_x2 += d;
}

void Line::setTop(double v)
{
    const double d = v - top();
    m_y1 += d;
    m_y2 += d;
}

void Line::setWidth(double v)
{
    const double l = left();
    const double w = width();
    // Without an extent there is nothing to scale and v / w would divide by zero, so the second
    // end moves instead.
    if (w == 0) {
        m_x2 = m_x1 + v;
        return;
    }
    // Scaling about l keeps the line's direction: with l 200, w 300 and v 600, x1 = 500 becomes
    // 800 and x2 = 200 stays.
    m_x1 = l + (m_x1 - l) * v / w;
    m_x2 = l + (m_x2 - l) * v / w;
}

void Line::setHeight(double v)
{
    const double t = top();
    const double h = height();
    if (h == 0) {
        m_y2 = m_y1 + v;
        return;
    }
    m_y1 = t + (m_y1 - t) * v / h;
    m_y2 = t + (m_y2 - t) * v / h;
}

bool readImageFile(const QString& path, QByteArray& bytes, QImage& image, QString& why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    // Tested before readAll, so an oversized file is never loaded.
    if (file.size() > kMaxPictureBytes) {
        why = QStringLiteral("the file is larger than %1 bytes").arg(kMaxPictureBytes);
        return false;
    }
    const QByteArray data = file.readAll();
    QImage decoded;
    if (!decode(data, decoded, why))
        return false;
    // The outputs are written only once decoding has succeeded; a failure leaves them as they
    // were.
    bytes = data;
    image = decoded;
    return true;
}

void Picture::setPictureData(const QByteArray& data)
{
    QString why;
    QImage image;
    // Empty or undecodable data removes the present picture, and the reason is dropped.
    if (data.isEmpty() || !decode(data, image, why)) {
        clear();
        return;
    }
    m_data = data;
    m_image = image;
}

bool Picture::loadFile(const QString& path, QString* why)
{
    QString reason;
    // A failed load also removes the earlier picture, which readImageFile by itself would have
    // left in place.
    if (!readImageFile(path, m_data, m_image, reason)) {
        clear();
        if (why)
            *why = reason;
        return false;
    }
    return true;
}

void Picture::clear()
{
    m_data.clear();
    m_image = QImage();
}

} // namespace orv::report
