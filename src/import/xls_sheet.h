#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "db/error.h"

namespace orv {

// The cells of one worksheet as the import windows show and read them: texts in rows of equal
// length, row 0 and column 0 being the sheet's first row and column ("A").
struct SheetTexts {
    QList<QStringList> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return rows.isEmpty() ? 0 : int(rows.first().size()); }
    // The text of a cell; "" outside the sheet.
    QString text(int row, int column) const;
};

// A workbook that cannot be read: its path and what was wrong with it.
class SheetReadError : public Error {
public:
    SheetReadError(const QString& path, const QString& reason);
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// Reads the first worksheet of an Excel workbook in the .xls format (BIFF, through FreeXL).
// A cell becomes the text the sheet shows for it, by one rule, since the reader gets the values
// without their display formats:
// - text as it is stored (blanks kept);
// - a whole number as its digits ("42", "-7"), a fraction with up to 15 significant digits and
//   the given decimal separator ("12,5" or "12.5"; 0.1 + 0.2 shows 0.3), a number beyond
//   15 digits in exponent form ("1e+20");
// - a date as dd.MM.yyyy, a date with a time as dd.MM.yyyy HH:mm:ss, a time as HH:mm:ss;
// - an empty cell, and every cell of a merged area but its first, as "".
// The sheet's used area is read whole, blank rows inside it included. A file that is missing,
// is no .xls workbook or holds no worksheet raises SheetReadError.
SheetTexts readXlsSheet(const QString& path, const QString& decimalSeparator = QStringLiteral("."));

// The text a number cell shows by the rule above.
QString sheetNumberText(double value, const QString& decimalSeparator);

} // namespace orv
