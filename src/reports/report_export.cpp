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
#include "workstation/file_moves.h"

namespace orv {

namespace {

using Rows = QList<QStringList>;

// The texts of a page as rows: by their top (to the twip), then left to right.
Rows pageRows(const report::ReportPage& page)
{
    QMap<qint64, QList<const report::DisplayItem*>> byTop;
    for (const report::DisplayItem& item : page.items)
        if (item.kind == report::ItemKind::Text && !item.text.isEmpty())
            byTop[qRound64(item.rect.top())] << &item;
    Rows rows;
    for (auto it = byTop.begin(); it != byTop.end(); ++it) {
        QList<const report::DisplayItem*> items = it.value();
        std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList row;
        for (const auto* item : items)
            row << item->text;
        rows << row;
    }
    return rows;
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
    for (const report::ReportPage& page : document.pages) {
        html += QStringLiteral("<table>\n");
        for (const QStringList& row : pageRows(page)) {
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
    for (const report::ReportPage& page : document.pages) {
        for (const QStringList& row : pageRows(page)) {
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
    for (const report::ReportPage& page : document.pages) {
        for (const QStringList& row : pageRows(page)) {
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
    for (int p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            out += "\\page\r\n";
        for (const QStringList& row : pageRows(document.pages.at(p))) {
            QList<QByteArray> fields;
            for (const QString& f : row)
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
