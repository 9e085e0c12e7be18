/*
 * Builds tab-separated text from a grid selection or a report's records, and takes pasted text
 * apart again. Both builders end a field with TAB and a line with CR LF, and `pastedLines` relies
 * on those same two separators to find lines and fields. A grid copy may start with a title line,
 * which `pastedHead` picks out. Nothing is kept between calls.
 */
#include "documents/clipboard/clipboard_text.h"

#include "common/documents/doc_types.h"
#include "common/prices/price_rules.h"
#include "platform/report/row_source.h"
#include "db/value.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');
// Beyond this many characters still to come a pasted line defers the window's totals.
constexpr qsizetype kDeferTotalsAbove = 1024;
constexpr int kFirstPriceLevel = 1;

void appendLine(QString& out, const QStringList& fields)
{
    // The TAB after the last field is why `pastedLines` drops one trailing empty field; change the
    // two together.
    for (const QString& f : fields)
        out += f + kTab;
    out += kLineEnd;
}

// The position of a report's column, letter case ignored; -1 when it has none.
int columnOf(const report::RowSource& report, const QString& name)
{
    const QStringList columns = report.columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The record's value in the column as text; nothing when the report has no such column.
void appendField(QString& line, const report::RowSource& report, int row, int column)
{
    if (column >= 0)
        line += NzValue(report.value(row, column), QString()).toString() + kTab;
}

} // namespace

QString GridCopyText(int typeCode, const GridCopy& grid)
{
    if (grid.rows.isEmpty())
        return {};
    QString out;
    if (typeCode >= 0)
        out += TypeDocumentName(typeCode) + kLineEnd;
    appendLine(out, grid.captions);
    for (const QStringList& row : grid.rows)
        appendLine(out, row);
    return out;
}

QString ReportCopyText(Session& session, const report::RowSource& report)
{
    const int name = columnOf(report, QStringLiteral("tovar_name"));
    const int goods = columnOf(report, QStringLiteral("tovar_number"));
    const int batch = columnOf(report, QStringLiteral("reestr_number"));
    // A zero field with its TAB, holding places in the line that no report column fills.
    const QString zero = QStringLiteral("0") + kTab;
    QString out;
    for (int row = 0; row < report.rowCount(); ++row) {
        QString line;
        appendField(line, report, row, name);
        line += zero + zero;
        appendField(line, report, row, goods);
        appendField(line, report, row, batch);
        line += zero;
        // Without a goods column there is no item to price, so both price fields go too. A null
        // goods number is looked up as 0.
        if (goods >= 0) {
            const int tovar = NzValue(report.value(row, goods), 0).toInt();
            line += QString::number(GetPriceItemCard(session, tovar, kFirstPriceLevel, false)) + kTab;
            line += QString::number(GetPriceItemCard(session, tovar, kFirstPriceLevel, true)) + kTab;
        }
        out += line + kLineEnd;
    }
    return out;
}

QList<PastedTextLine> pastedLines(const QString& text)
{
    QList<PastedTextLine> out;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf(kLineEnd, at);
        // `next` skips the CR LF, so each pass moves forward; without a line end it becomes the
        // text's size and ends the loop.
        const qsizetype next = end < 0 ? text.size() : end + kLineEnd.size();
        if (end < 0)
            end = text.size();
        const QString line = text.mid(at, end - at);
        if (line.isEmpty())
            break;
        PastedTextLine pasted;
        pasted.fields = line.split(kTab);
        // "a TAB b TAB" splits into "a", "b" and "", and the last is dropped. A line holding a
        // single TAB keeps one empty field.
        if (pasted.fields.size() > 1 && pasted.fields.last().isEmpty())
            pasted.fields.removeLast();
        pasted.muchFollows = text.size() - next > kDeferTotalsAbove;
        out << pasted;
        at = next;
    }
    return out;
}

QString pastedHead(const QString& text)
{
    // Position 3 or later, counted from 1: at least two characters before the line end.
    const qsizetype end = text.indexOf(kLineEnd);
    // With "ab" before the CR LF, `end` is 2 and "ab" is returned; a one-character line, or text
    // with no CR LF (-1), gives an empty string.
    return end >= 2 ? text.left(end) : QString();
}

double pastedNumber(const QString& field)
{
    QString t = field.trimmed();
    // "12,50" becomes "12.50" and reads as 12.5, whatever the locale. "1,234.5" becomes "1.234.5",
    // which is no number, so the answer is 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

} // namespace orv
