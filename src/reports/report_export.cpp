#include "reports/report_export.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <optional>

#include "common/sheets/xlsx_writer.h"
#include "db/error.h"
#include "platform/report/display_list.h"
#include "platform/report/text_controls.h"
#include "workstation/file_moves.h"

namespace orv {

namespace {

using Rows = QList<QStringList>;

// Box edges closer than this (a twentieth of an inch) are taken for one: controls meant to line
// up are often placed a few twips apart.
constexpr qint64 kSameEdge = 72;

// The columns of the report's pages, as they stand on paper. The edges of the texts' boxes draw
// lines down the page, but for the edges of a box that spans lines of other boxes (a title, a
// total in a wide box), which draw one only where another box shares them. A text spans the
// columns between the lines of its box and stands in the one its alignment puts it in: the
// first (left), the last (right), the one under its middle (centre). So a total right-aligned in
// a wide box stands under the heading whose right edge it shares. Columns in which no text
// stands are dropped. The lines are the document's, so each column keeps its place from page to
// page.
class PageColumns {
public:
    explicit PageColumns(const report::ReportDocument& document)
    {
        QList<qint64> all;
        for (const report::ReportPage& page : document.pages)
            for (const report::DisplayItem& item : page.items)
                if (isText(item))
                    all << qRound64(item.rect.left()) << qRound64(item.rect.right());
        std::sort(all.begin(), all.end());
        // Each edge, and whether it draws a line by itself (its box spans no other edge).
        QList<std::pair<qint64, bool>> edges;
        for (const report::ReportPage& page : document.pages)
            for (const report::DisplayItem& item : page.items)
                if (isText(item)) {
                    const qint64 left = qRound64(item.rect.left());
                    const qint64 right = qRound64(item.rect.right());
                    const auto inside = std::lower_bound(all.begin(), all.end(), left + kSameEdge);
                    const bool spans = inside != all.end() && *inside <= right - kSameEdge;
                    edges << std::pair(left, !spans) << std::pair(right, !spans);
                }
        std::sort(edges.begin(), edges.end());
        for (qsizetype first = 0, next = 0; first < edges.size(); first = next) {
            bool draws = false;
            while (next < edges.size() && edges[next].first - edges[first].first < kSameEdge)
                draws = edges[next++].second || draws;
            if (draws || next - first > 1)
                m_lines << edges[first].first;
        }
        QList<int> used;
        for (const report::ReportPage& page : document.pages)
            for (const report::DisplayItem& item : page.items)
                if (isText(item))
                    used << line(item);
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (int i = 0; i < used.size(); ++i)
            m_shown.insert(used[i], i);
    }

    static bool isText(const report::DisplayItem& item) { return item.kind == report::ItemKind::Text && !item.text.isEmpty(); }
    // The column, counted from 0, the text stands in.
    int column(const report::DisplayItem& item) const { return m_shown.value(line(item)); }

private:
    // The line a position stands on or after: the last line before it or within the
    // tolerance after it; the first line for a position left of every line.
    int lineAt(qint64 x) const
    {
        const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), x + kSameEdge - 1);
        return std::max(0, int(after - m_lines.begin()) - 1);
    }
    // The line that starts the column the text stands in.
    int line(const report::DisplayItem& item) const
    {
        const int first = lineAt(qRound64(item.rect.left()));
        const int last = std::max(first, lineAt(qRound64(item.rect.right())) - 1);
        switch (item.alignment) {
        case report::AlignRight: return last;
        case report::AlignCenter: return std::clamp(lineAt(qRound64(item.rect.center().x())), first, last);
        default: return first;
        }
    }

    QList<qint64> m_lines;
    QMap<int, int> m_shown;
};

// The texts of a page as rows of cells: the texts whose tops are at one height (to the twip)
// make a row, each in its column; a cell no text stands in is empty, and a row ends with its
// last text. Two texts in one cell are joined with a blank, left to right.
Rows pageRows(const report::ReportPage& page, const PageColumns& columns)
{
    QMap<qint64, QList<const report::DisplayItem*>> byTop;
    for (const report::DisplayItem& item : page.items)
        if (PageColumns::isText(item))
            byTop[qRound64(item.rect.top())] << &item;
    Rows rows;
    for (auto it = byTop.begin(); it != byTop.end(); ++it) {
        QList<const report::DisplayItem*> items = it.value();
        std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList row;
        for (const auto* item : items) {
            const int column = columns.column(*item);
            while (row.size() <= column)
                row << QString();
            row[column] = row[column].isEmpty() ? item->text : row[column] + QLatin1Char(' ') + item->text;
        }
        rows << row;
    }
    return rows;
}

// The rows of every page, one page after another.
QList<Rows> documentRows(const report::ReportDocument& document)
{
    const PageColumns columns(document);
    QList<Rows> pages;
    for (const report::ReportPage& page : document.pages)
        pages << pageRows(page, columns);
    return pages;
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (c == QLatin1Char('\n')) {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A plain number as a spreadsheet takes it: digits with an optional sign and "." decimals; a
// leading zero before another digit marks a code, which stays text.
std::optional<double> plainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

QByteArray reportToHtml(const report::ReportDocument& document, const QString& title)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n<body>\n").arg(title.toHtmlEscaped());
    for (const Rows& page : documentRows(document)) {
        html += QStringLiteral("<table>\n");
        for (const QStringList& row : page) {
            html += QStringLiteral("<tr>");
            for (const QString& f : row)
                html += QStringLiteral("<td>") + f.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</td>");
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

QString workbookFileName(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    if (chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return chosen + QLatin1Char(chosen.back().isUpper() ? 'X' : 'x');
    return chosen + QStringLiteral(".xlsx");
}

void writeReportXlsx(const report::ReportDocument& document, const QString& path, const QString& title, const QDateTime& created)
{
    QList<QList<QVariant>> rows;
    for (const Rows& page : documentRows(document)) {
        for (const QStringList& row : page) {
            QList<QVariant> cells;
            for (const QString& f : row) {
                if (const std::optional<double> n = plainNumber(f))
                    cells << *n;
                else
                    cells << f;
            }
            rows << cells;
        }
    }
    writeXlsxSheet(path, QString(), rows, {}, 0, {title, created});
}

QByteArray reportToCsv(const report::ReportDocument& document)
{
    QString text;
    for (const Rows& page : documentRows(document)) {
        for (const QStringList& row : page) {
            QStringList fields;
            for (const QString& f : row)
                fields << csvField(f);
            text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray reportToRtf(const report::ReportDocument& document)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\f0\\fs20\r\n";
    const QList<Rows> pages = documentRows(document);
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            out += "\\page\r\n";
        for (const QStringList& row : pages.at(p)) {
            // A paragraph has no cells to keep empty: its texts follow one another.
            QList<QByteArray> fields;
            for (const QString& f : row)
                if (!f.isEmpty())
                    fields << rtfText(f);
            out += fields.join("\\tab ") + "\\par\r\n";
        }
    }
    out += "}\r\n";
    return out;
}

QString exportFileName(const QString& caption)
{
    QString name;
    for (const QChar c : caption) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        name += QStringLiteral("/\\:*?\"<>|").contains(c) ? QLatin1Char('_') : c;
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("report") : name;
}

QString timedExportPath(const QString& folder, const QString& caption, const QDateTime& at, const QString& suffix)
{
    const int seconds = qRound(at.time().msecsSinceStartOfDay() / 1000.0);
    const QString stem = exportFileName(caption) + QStringLiteral("%1").arg(seconds, 5, 10, QLatin1Char('0'));
    const QDir dir(folder);
    QString path = dir.filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix));
    return path;
}

void writeExportFile(const QString& path, const QByteArray& bytes)
{
    replaceFileWhole(path, bytes, FileAccess::OwnerOnly);
}

} // namespace orv
