#pragma once
#include <QImage>
#include <QString>

#include "db/recordset.h"

namespace orv {

class Session;

// A category's picture while the picture editor shows it: the category's row, changed by a
// loaded file or a clear and written only by apply. The picture is kept as JPEG bytes in
// kat.kat_image, fitted into 384 x 256 pixels keeping its proportions.
class CategoryPicture {
public:
    static constexpr int MaxWidth = 384;
    static constexpr int MaxHeight = 256;

    // Reads the category's row; a number without one leaves no row. Raises when it cannot be
    // read.
    void load(Session& session, int katNumber);
    bool hasRow() const;
    QString name() const;
    QString macroGroupId() const;
    // The picture the row holds, a pending change included; a null image for none.
    QImage picture() const;
    // Fits the picture file into the box and puts it into the row (not written). Raises for a
    // file that is no picture, and without a row; the row stays as it was.
    void takeFile(const QString& path);
    // The row's picture becomes Null (not written).
    void clear();
    bool hasPendingChange() const;
    // Writes the pending change; nothing without one.
    void apply();

private:
    RecordsetPtr m_row;
};

} // namespace orv
