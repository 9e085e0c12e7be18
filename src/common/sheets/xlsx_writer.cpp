/*
 * Writes one worksheet with libxlsxwriter and reads such a workbook back with libzip and an XML
 * stream reader. Writing goes through replaceFileWhole, which hands writeSheet the path to fill;
 * the sheet name is cleaned before that. Reading loads the sheet and the shared texts into memory,
 * then walks the sheet's XML once, placing each text by its cell name. Both directions count rows
 * and columns from 0, and cellOf translates the one-based names found in the XML.
 */
#include "common/sheets/xlsx_writer.h"

#include "db/error.h"
#include "workstation/file_moves.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <xlsxwriter.h>
#include <zip.h>

namespace orv {

namespace {

// Row and column (from 0) of a cell name; {-1, -1} for a name that is not one.
std::pair<int, int> cellOf(const QString& name)
{
    // Capital letters followed by digits and nothing else: "a1", "$A$1" and an empty name all give
    // {-1, -1}.
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const auto m = pattern.match(name);
    if (!m.hasMatch())
        return {-1, -1};
    // The letters are digits from 1 to 26 in base 26, with no zero. "AB12" gives 1 * 26 + 2 = 28,
    // so column 27, and row 11.
    int col = 0;
    for (const QChar c : m.captured(1))
        col = col * 26 + (c.unicode() - 'A' + 1);
    return {m.captured(2).toInt() - 1, col - 1};
}

// Decides by the stored type, not by the content: a text "12" stays text, and so do Booleans and
// dates, which are written as their toString() form.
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

Error fileError(const QString& path, const char* what)
{
    return Error(ErrorNumber::Unspecified, QStringLiteral("The workbook %1 %2.").arg(path, QLatin1String(what)));
}

// A name a worksheet may carry: none of []:*?/\ and at most 31 characters.
QByteArray sheetNameOf(const QString& name)
{
    // The cut comes first; each replacement is one character for one, so the length stays within
    // 31 afterwards.
    QString out = name.left(31);
    for (QChar& c : out)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    return out.toUtf8();
}

// The member of the zip file; empty when it is not there.
QByteArray zipMember(zip_t* archive, const char* name)
{
    QByteArray out;
    if (zip_file_t* f = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            out.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    return out;
}

// The shared texts of a workbook in their order, each the run of its pieces.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        // Each si opens a new entry, even one without text, because cells refer to entries by
        // position. Formatted text is split into several t elements, so pieces "ab" and "cd"
        // within one si become the single entry "abcd".
        if (x.name() == QLatin1String("si"))
            out << QString();
        else if (x.name() == QLatin1String("t") && !out.isEmpty())
            out.last() += x.readElementText();
    }
    return out;
}

void writeSheet(const QString& path, const QByteArray& sheetName, const QList<QList<QVariant>>& rows, const QList<SheetMerge>& merges,
                int frozenRows, const WorkbookProperties& properties)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw fileError(path, "cannot be made");
    // Holds the UTF-8 bytes that described.title points to, so it must live until
    // workbook_set_properties has run.
    const QByteArray title = properties.title.toUtf8();
    lxw_doc_properties described{};
    if (!properties.title.isEmpty())
        described.title = const_cast<char*>(title.constData());
    if (properties.created.isValid())
        described.created = static_cast<time_t>(properties.created.toSecsSinceEpoch());
    workbook_set_properties(book, &described);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        // workbook_close also frees the book, so it has to run before the throw.
        workbook_close(book);
        throw fileError(path, "cannot be made");
    }
    if (frozenRows > 0)
        worksheet_freeze_panes(sheet, lxw_row_t(frozenRows), 0);
    // A merged range first: its first cell is written over below.
    for (const SheetMerge& m : merges)
        worksheet_merge_range(sheet, lxw_row_t(m.row1), lxw_col_t(m.col1), lxw_row_t(m.row2), lxw_col_t(m.col2), "", nullptr);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant& v = rows.at(r).at(c);
            // Skipping keeps what is already in the cell, such as the blank cells that a merged
            // range has laid down.
            if (!v.isValid() || v.isNull())
                continue;
            if (isNumber(v))
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
        }
    }
    // The cells are held until this call, which assembles the file, reports a failure to write it
    // and frees the book. The book must not be used afterwards, whatever the result.
    const lxw_error written = workbook_close(book);
    if (written != LXW_NO_ERROR)
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The workbook %1 cannot be written: %2").arg(path, QString::fromUtf8(lxw_strerror(written))));
}

} // namespace

void writeXlsxSheet(const QString& path, const QString& sheetName, const QList<QList<QVariant>>& rows, const QList<SheetMerge>& merges,
                    int frozenRows, const WorkbookProperties& properties)
{
    const QByteArray name = sheetNameOf(sheetName);
    replaceFileWhole(path, [&](const QString& part) { writeSheet(part, name, rows, merges, frozenRows, properties); }, FileAccess::OwnerOnly);
}

// Collects the sheet in one pass. A c element sets the current cell and its kind, and the v or t
// element inside it then supplies the text, so the two variables declared before the loop carry
// state from one element to the next.
SheetContents readXlsxSheet(const QString& path)
{
    int status = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &status);
    if (!archive)
        throw fileError(path, "cannot be read");
    const QByteArray xml = zipMember(archive, "xl/worksheets/sheet1.xml");
    const QStringList shared = sharedStrings(zipMember(archive, "xl/sharedStrings.xml"));
    // Both members are in memory by now, so the archive is closed ahead of the checks that may
    // throw. A workbook without shared texts just gives an empty list.
    zip_close(archive);
    if (xml.isEmpty())
        throw fileError(path, "holds no worksheet");
    SheetContents out;
    QXmlStreamReader x(xml);
    std::pair<int, int> cell{-1, -1};
    bool sharedText = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto name = x.name();
        if (name == QLatin1String("c")) {
            cell = cellOf(x.attributes().value(QLatin1String("r")).toString());
            // With t="s" the cell's v element holds an index into the shared texts instead of the
            // value itself.
            sharedText = x.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if ((name == QLatin1String("v") || name == QLatin1String("t")) && cell.first >= 0) {
            const QString read = x.readElementText();
            // An index outside the list reads as an empty text, since QStringList::value does not
            // fail. A t element holds its text directly and is never looked up.
            const QString text = sharedText && name == QLatin1String("v") ? shared.value(read.toInt()) : read;
            // The XML may leave out empty rows and cells, so both lists are padded up to the
            // position. C2 as the first cell makes two rows, the second with three columns; rows
            // can therefore differ in length.
            while (out.rows.size() <= cell.first)
                out.rows << QStringList();
            QStringList& row = out.rows[cell.first];
            while (row.size() <= cell.second)
                row << QString();
            row[cell.second] = text;
        } else if (name == QLatin1String("mergeCell")) {
            const QStringList ends = x.attributes().value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
            // "A1:C2" becomes {0, 0, 1, 2}; a reference without exactly two ends is passed over.
            if (ends.size() == 2) {
                const auto a = cellOf(ends.at(0)), b = cellOf(ends.at(1));
                out.merges << SheetMerge{a.first, a.second, b.first, b.second};
            }
        }
    }
    // Malformed or cut-off XML also ends the loop through atEnd(), so the error has to be asked
    // for here, or a partial sheet would be returned as complete.
    if (x.hasError())
        throw fileError(path, "holds a broken worksheet");
    return out;
}

} // namespace orv
