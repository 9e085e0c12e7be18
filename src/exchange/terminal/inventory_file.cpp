#include "exchange/terminal/inventory_file.h"

#include "exchange/exchange_errors.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <optional>

namespace orv::inventory {

namespace {

const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kRowNs = QStringLiteral("#RowsetSchema");
constexpr int kTextLength = 255;

// The numbers of the file are written with "." and no group separator, whatever the
// workstation's regional settings.
std::optional<double> fileNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString numberText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// XML cannot carry the control characters below blank other than tab, line feed and return.
QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (ch.unicode() >= 0x20 || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            out += ch;
    return out.left(kTextLength);
}

// A row of the data section: directly in it, or among the rows it lists as inserted.
bool isRecord(const QXmlStreamReader& xml, const QStringList& open)
{
    if (xml.name() != QLatin1String("row") || open.isEmpty())
        return false;
    const QString& parent = open.constLast();
    return parent == QLatin1String("data") || parent == QLatin1String("insert");
}

} // namespace

ReadResult read(const QString& path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = file.errorString();
        return result;
    }
    QXmlStreamReader xml(&file);
    QStringList open;
    QList<Record> records;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A declaration could define entities; such a file is not the terminal's.
            result.problem = QStringLiteral("the file holds a document type declaration (line %1)").arg(xml.lineNumber());
            return result;
        case QXmlStreamReader::EntityReference:
            result.problem = QStringLiteral("the file refers to the entity %1 (line %2)").arg(xml.name().toString()).arg(xml.lineNumber());
            return result;
        case QXmlStreamReader::StartElement: {
            if (isRecord(xml, open)) {
                Record r;
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    const QString field = a.name().toString().toLower();
                    const QString value = a.value().toString();
                    if (field == QLatin1String("barcode")) {
                        r.barcode = value;
                    } else if (field == QLatin1String("description")) {
                        r.description = value;
                    } else if (field == QLatin1String("quantity") || field == QLatin1String("price")) {
                        const std::optional<double> n = fileNumber(value);
                        if (!n) {
                            result.problem = QStringLiteral("record %1 (line %2): the %3 \"%4\" is no number")
                                                 .arg(records.size() + 1)
                                                 .arg(xml.lineNumber())
                                                 .arg(a.name().toString(), value);
                            return result;
                        }
                        (field == QLatin1String("quantity") ? r.quantity : r.price) = *n;
                    }
                }
                records << r;
            }
            open << xml.name().toString();
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty())
                open.removeLast();
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        result.problem = QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
        return result;
    }
    result.records = std::move(records);
    return result;
}

void write(const QString& path, const QList<Record>& records)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileAccessError(QDir::toNativeSeparators(path), file.errorString());
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    xml.writeStartElement(QStringLiteral("xml"));
    xml.writeNamespace(kSchemaNs, QStringLiteral("s"));
    xml.writeNamespace(kTypeNs, QStringLiteral("dt"));
    xml.writeNamespace(kRowsetNs, QStringLiteral("rs"));
    xml.writeNamespace(kRowNs, QStringLiteral("z"));
    xml.writeStartElement(kSchemaNs, QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(kSchemaNs, QStringLiteral("ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    xml.writeAttribute(kRowsetNs, QStringLiteral("updatable"), QStringLiteral("true"));
    const auto field = [&](int number, const QString& name, bool text) {
        xml.writeStartElement(kSchemaNs, QStringLiteral("AttributeType"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeAttribute(kRowsetNs, QStringLiteral("number"), QString::number(number));
        xml.writeAttribute(kRowsetNs, QStringLiteral("write"), QStringLiteral("true"));
        xml.writeEmptyElement(kSchemaNs, QStringLiteral("datatype"));
        if (text) {
            xml.writeAttribute(kTypeNs, QStringLiteral("type"), QStringLiteral("string"));
            xml.writeAttribute(kTypeNs, QStringLiteral("maxLength"), QString::number(kTextLength));
            xml.writeAttribute(kRowsetNs, QStringLiteral("precision"), QStringLiteral("0"));
        } else {
            xml.writeAttribute(kTypeNs, QStringLiteral("type"), QStringLiteral("float"));
            xml.writeAttribute(kTypeNs, QStringLiteral("maxLength"), QStringLiteral("8"));
            xml.writeAttribute(kRowsetNs, QStringLiteral("precision"), QStringLiteral("15"));
            xml.writeAttribute(kRowsetNs, QStringLiteral("fixedlength"), QStringLiteral("true"));
        }
        xml.writeAttribute(kRowsetNs, QStringLiteral("maybenull"), QStringLiteral("false"));
        xml.writeEndElement();
    };
    field(1, QStringLiteral("BarCode"), true);
    field(2, QStringLiteral("Description"), true);
    field(3, QStringLiteral("Quantity"), false);
    field(4, QStringLiteral("Price"), false);
    xml.writeEmptyElement(kSchemaNs, QStringLiteral("extends"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml.writeEndElement();  // ElementType
    xml.writeEndElement();  // Schema
    xml.writeStartElement(kRowsetNs, QStringLiteral("data"));
    for (const Record& r : records) {
        xml.writeEmptyElement(kRowNs, QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("BarCode"), xmlText(r.barcode));
        xml.writeAttribute(QStringLiteral("Description"), xmlText(r.description));
        xml.writeAttribute(QStringLiteral("Quantity"), numberText(r.quantity));
        xml.writeAttribute(QStringLiteral("Price"), numberText(r.price));
    }
    xml.writeEndElement();  // data
    xml.writeEndElement();  // xml
    if (xml.hasError() || !file.commit())
        throw fileAccessError(QDir::toNativeSeparators(path), file.errorString());
}

} // namespace orv::inventory
