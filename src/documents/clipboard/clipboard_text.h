#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::report {
class RowSource;
}

namespace orv {

class Session;

// The plain text that carries goods and documents between windows through the clipboard:
// lines ended by CR LF, every field of a line followed by one TAB, the last one too.

// The rows of a grid as the copy takes them: the key column's caption first, then the visible
// columns' in their order; each row likewise, in the order the rows were selected.
struct GridCopy {
    QStringList captions;
    QList<QStringList> rows;
};

// The grid copy: the document type's name and CR LF (for a type code of 0 or more), the header
// line and one line per row; empty when no row is selected.
QString GridCopyText(int typeCode, const GridCopy& grid);

// One line per record of a report's data, from its first: the goods name, 0, 0, the goods
// number, the batch, 0, and the goods item's first price level in both currencies. A column the
// report does not have (its name compared without regard to case) is left out with its TAB.
QString ReportCopyText(Session& session, const report::RowSource& report);

// A line of pasted text: its fields (the text up to each TAB; the whole line when it has none)
// and whether more than 1024 characters of the text follow it.
struct PastedTextLine {
    QStringList fields;
    bool muchFollows = false;
    QString firstField() const { return fields.value(0); }
};

// The lines of a pasted text up to the first empty one; a last line without CR LF counts.
QList<PastedTextLine> pastedLines(const QString& text);

// The first line of the text when it stands alone as a title (its CR LF at position 3 or
// later); empty otherwise.
QString pastedHead(const QString& text);

// The number in a pasted field, with "," or "." as the decimal sign; 0 when it is none.
double pastedNumber(const QString& field);

} // namespace orv
