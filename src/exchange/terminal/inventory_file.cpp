/*
 * Turns terminal records into a persisted-recordset XML file and back, by way of readRowsetXml and
 * saveRowsetXml. The two directions fail differently: read catches Error and hands its text back
 * in the result, while write lets a failure rise to its caller.
 */
#include "exchange/terminal/inventory_file.h"

#include "db/error.h"
#include "lang/rowset_xml.h"

namespace orv::inventory {

namespace {

constexpr int kTextLength = 255;

// XML cannot carry the control characters below blank other than tab, line feed and return.
QString xmlText(const QString& text)
{
    // The cut comes after the filter, so dropped characters do not use up the length: 256
    // characters with one forbidden control character among them keep the other 255.
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (ch.unicode() >= 0x20 || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            out += ch;
    return out.left(kTextLength);
}

} // namespace

ReadResult read(const QString& path)
{
    ReadResult result;
    try {
        const XmlRowset file = readRowsetXml(path);
        const int barcode = file.columnIndex(QStringLiteral("barcode"));
        const int description = file.columnIndex(QStringLiteral("Description"));
        const int quantity = file.columnIndex(QStringLiteral("Quantity"));
        const int price = file.columnIndex(QStringLiteral("Price"));
        // A field the file lacks, or a value left out, reads as an empty text or 0.
        const auto at = [](const QVariantList& row, int column) { return column >= 0 ? row.value(column) : QVariant(); };
        for (const QVariantList& row : file.rows)
            result.records << Record{at(row, barcode).toString(), at(row, description).toString(), at(row, quantity).toDouble(),
                                     at(row, price).toDouble()};
    } catch (const Error& e) {
        // An empty list alone is no failure, since a file without rows gives one too; the caller
        // tells the two apart by `problem`.
        result.records.clear();
        result.problem = e.description();
    }
    return result;
}

void write(const QString& path, const QList<Record>& records)
{
    XmlRowset file;
    file.columns = {{QStringLiteral("BarCode"), ColumnType::Text, kTextLength},
                    {QStringLiteral("Description"), ColumnType::Text, kTextLength},
                    {QStringLiteral("Quantity"), ColumnType::Double},
                    {QStringLiteral("Price"), ColumnType::Double}};
    // The values go by position and must stand in the order of file.columns above.
    for (const Record& r : records)
        file.rows << QVariantList{xmlText(r.barcode), xmlText(r.description), r.quantity, r.price};
    saveRowsetXml(file, QString(), path);
}

} // namespace orv::inventory
