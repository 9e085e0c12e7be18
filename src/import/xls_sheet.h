#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "db/error.h"
#include "lang/message_ids.h"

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

// A workbook that cannot be read: its path, what was wrong with it, and the message that tells
// the user (its parameters: the path and the reason).
class SheetReadError : public Error {
public:
    // `unreadable`: the file is there but is no workbook the reader can read
    // (Msg::SpreadsheetNotReadableXls); otherwise it could not be reached (Msg::SpreadsheetNotRead).
    SheetReadError(const QString& path, const QString& reason, bool unreadable = true);
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    MessageId message() const;

private:
    QString m_path;
    QString m_reason;
    bool m_unreadable;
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
//
// The workbook is read by a program of its own (xlsReaderProgram(), the reader of the file
// format is not trusted with a damaged file), so that whatever a malformed file makes it do ends
// with that program: a reader that crashes, gives no answer within two minutes or answers
// nonsense makes the file one that is not a readable .xls. `readerProgram` replaces the program
// (for tests).
SheetTexts readXlsSheet(const QString& path, const QString& decimalSeparator = QStringLiteral("."), const QString& readerProgram = {});

// The reader program beside the running program: "orv_xls_reader" in its folder.
QString xlsReaderProgram();

// The reader program's work: `arguments` are the workbook's path and the decimal separator; the
// sheet, or the reason it cannot be read, goes to standard output. Its exit code.
int runXlsReader(const QStringList& arguments);

// The text a number cell shows by the rule above.
QString sheetNumberText(double value, const QString& decimalSeparator);

} // namespace orv
