#include "documents/clipboard/clipboard_text.h"

#include "common/documents/doc_types.h"
#include "common/prices/price_rules.h"
#include "db/recordset.h"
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
    for (const QString& f : fields)
        out += f + kTab;
    out += kLineEnd;
}

// The column's value as text; nothing when the report has no such column.
bool appendField(QString& line, const Recordset& report, const QString& column)
{
    if (!report.hasField(column))
        return false;
    line += NzValue(report.value(column), QString()).toString() + kTab;
    return true;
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

QString ReportCopyText(Session& session, Recordset& report)
{
    QString out;
    if (report.recordCount() > 0)
        report.moveFirst();
    const QString zero = QStringLiteral("0") + kTab;
    for (; !report.eof(); report.moveNext()) {
        QString line;
        appendField(line, report, QStringLiteral("tovar_name"));
        line += zero + zero;
        const bool hasGoods = appendField(line, report, QStringLiteral("tovar_number"));
        appendField(line, report, QStringLiteral("reestr_number"));
        line += zero;
        if (hasGoods) {
            const int tovar = NzValue(report.value(QStringLiteral("tovar_number")), 0).toInt();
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
        const qsizetype next = end < 0 ? text.size() : end + kLineEnd.size();
        if (end < 0)
            end = text.size();
        const QString line = text.mid(at, end - at);
        if (line.isEmpty())
            break;
        PastedTextLine pasted;
        pasted.fields = line.split(kTab);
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
    return end >= 2 ? text.left(end) : QString();
}

double pastedNumber(const QString& field)
{
    QString t = field.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

} // namespace orv
