#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace orv {

class Recordset;

// Pictures of goods and categories are kept as JPEG bytes in byte columns (tovar.image1,
// tovar.image1_cash, kat.kat_image). They are fitted into a box on the way in and travel in
// memory only. None of these traps errors: a failure raises orv::Error for the caller's handler.

// The size a picture takes in the box: touching it in both directions the rule gives, a small
// picture enlarged. Wider than the box's ratio: the box's width and width / ratio; otherwise the
// box's height and height x ratio (halves to even). Box and result are limited to 1..32767
// pixels a side; a picture without height fails.
QSize fitPictureSize(const QSize& picture, int maxWidth, int maxHeight);

// Loads the picture file, fits it into the box and puts its JPEG bytes into the column of the
// recordset's current row (the row is not saved). A file that is no picture fails.
void PictureFileToField(Recordset& rs, const QString& path, const QString& column, int maxWidth, int maxHeight);

// The same for a picture a window already holds; nothing is written for an empty picture.
void PictureObjectToField(Recordset& rs, const QImage& picture, const QString& column, int maxWidth, int maxHeight);

// The picture in the column of the current row; a null image when the column is Null. Bytes
// that are no picture fail.
QImage FieldToPictureObject(const Recordset& rs, const QString& column);

} // namespace orv
