#include "common/sheets/xlsx_writer.h"

#include "db/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <zip.h>

namespace orv {

namespace {

// "A", "B" ... "Z", "AA" ... for a column counted from 0.
QString columnName(int col)
{
    QString name;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(QLatin1Char('A').unicode() + (c - 1) % 26));
    return name;
}

QString cellName(int row, int col)
{
    return columnName(col) + QString::number(row + 1);
}

// Row and column (from 0) of a cell name; {-1, -1} for a name that is not one.
std::pair<int, int> cellOf(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const auto m = pattern.match(name);
    if (!m.hasMatch())
        return {-1, -1};
    int col = 0;
    for (const QChar c : m.captured(1))
        col = col * 26 + (c.unicode() - 'A' + 1);
    return {m.captured(2).toInt() - 1, col - 1};
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

QByteArray sheetXml(const QList<QList<QVariant>>& rows, const QList<SheetMerge>& merges, int frozenRows)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("worksheet"));
    x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    if (frozenRows > 0) {
        x.writeStartElement(QStringLiteral("sheetViews"));
        x.writeStartElement(QStringLiteral("sheetView"));
        x.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        x.writeStartElement(QStringLiteral("pane"));
        x.writeAttribute(QStringLiteral("ySplit"), QString::number(frozenRows));
        x.writeAttribute(QStringLiteral("topLeftCell"), cellName(frozenRows, 0));
        x.writeAttribute(QStringLiteral("state"), QStringLiteral("frozen"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeStartElement(QStringLiteral("sheetData"));
    for (int r = 0; r < rows.size(); ++r) {
        x.writeStartElement(QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant& v = rows.at(r).at(c);
            if (!v.isValid() || v.isNull())
                continue;
            x.writeStartElement(QStringLiteral("c"));
            x.writeAttribute(QStringLiteral("r"), cellName(r, c));
            if (isNumber(v)) {
                x.writeTextElement(QStringLiteral("v"), QString::number(v.toDouble(), 'g', 17));
            } else {
                x.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                x.writeStartElement(QStringLiteral("is"));
                x.writeTextElement(QStringLiteral("t"), v.toString());
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    if (!merges.isEmpty()) {
        x.writeStartElement(QStringLiteral("mergeCells"));
        x.writeAttribute(QStringLiteral("count"), QString::number(merges.size()));
        for (const SheetMerge& m : merges) {
            x.writeStartElement(QStringLiteral("mergeCell"));
            x.writeAttribute(QStringLiteral("ref"), cellName(m.row1, m.col1) + QLatin1Char(':') + cellName(m.row2, m.col2));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

Error fileError(const QString& path, const char* what)
{
    return Error(ErrorNumber::Unspecified, QStringLiteral("The workbook %1 %2.").arg(path, QLatin1String(what)));
}

} // namespace

void writeXlsxSheet(const QString& path, const QString& sheetName, const QList<QList<QVariant>>& rows, const QList<SheetMerge>& merges,
                    int frozenRows)
{
    QFile::remove(path);
    int status = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &status);
    if (!archive)
        throw fileError(path, "cannot be written");
    const QList<std::pair<const char*, QByteArray>> parts{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"" +
             escaped(sheetName.left(31)) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml(rows, merges, frozenRows)},
    };
    // The buffers live until the archive is closed, which is when libzip reads them.
    QList<QByteArray> kept;
    for (const auto& [name, data] : parts) {
        kept << data;
        zip_source_t* source = zip_source_buffer(archive, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw fileError(path, "cannot be written");
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw fileError(path, "cannot be written");
    }
}

SheetContents readXlsxSheet(const QString& path)
{
    int status = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &status);
    if (!archive)
        throw fileError(path, "cannot be read");
    QByteArray xml;
    if (zip_file_t* f = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            xml.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(archive);
    if (xml.isEmpty())
        throw fileError(path, "holds no worksheet");
    SheetContents out;
    QXmlStreamReader x(xml);
    std::pair<int, int> cell{-1, -1};
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto name = x.name();
        if (name == QLatin1String("c")) {
            cell = cellOf(x.attributes().value(QLatin1String("r")).toString());
        } else if ((name == QLatin1String("v") || name == QLatin1String("t")) && cell.first >= 0) {
            const QString text = x.readElementText();
            while (out.rows.size() <= cell.first)
                out.rows << QStringList();
            QStringList& row = out.rows[cell.first];
            while (row.size() <= cell.second)
                row << QString();
            row[cell.second] = text;
        } else if (name == QLatin1String("mergeCell")) {
            const QStringList ends = x.attributes().value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
            if (ends.size() == 2) {
                const auto a = cellOf(ends.at(0)), b = cellOf(ends.at(1));
                out.merges << SheetMerge{a.first, a.second, b.first, b.second};
            }
        }
    }
    if (x.hasError())
        throw fileError(path, "holds a broken worksheet");
    return out;
}

} // namespace orv
