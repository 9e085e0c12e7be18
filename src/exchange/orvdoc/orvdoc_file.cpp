/*
 * Turns the bytes of an exchange file into typed documents in two stages. readOrvDocFile walks the
 * XML and keeps the raw text of the elements, with a digest for each document; readOrvDocument
 * converts one such entry, so a bad number refuses that document and not the reading of the file.
 * Malformed XML anywhere raises before any entry is returned. The helpers share one reader:
 * elementText and readElement leave it on their element's end tag, which nextChild relies on.
 */
#include "exchange/orvdoc/orvdoc_file.h"

#include "common/text/imported_number.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_values.h"
#include "exchange/import_key.h"
#include "workstation/text_codec.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

namespace orv {

namespace {

// The file's text: the byte-order mark or the encoding its declaration names decides.
QString decodedXml(const QByteArray& bytes)
{
    // A byte-order mark outranks the declaration, so a UTF-16 file that has one, whose declaration
    // the byte pattern below could not match, is decoded here.
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    static const QRegularExpression declared(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    // Latin-1 maps every byte to a character, so the declaration can be searched before the
    // encoding is known. One that does not end its encoding name within 200 bytes is not found,
    // and the text is taken as UTF-8.
    const QRegularExpressionMatch m = declared.match(QString::fromLatin1(bytes.left(200)));
    const QString encoding = m.hasMatch() ? m.captured(1) : QStringLiteral("UTF-8");
    if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 || encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(bytes);
    return decodeText(bytes, encoding);
}

bool named(const QXmlStreamReader& xml, const char* name)
{
    return xml.namespaceUri().isEmpty() && xml.name() == QLatin1String(name);
}

[[noreturn]] void parseFailure(const QXmlStreamReader& xml)
{
    throw refusedFile(QStringLiteral("%1 (line %2, column %3)").arg(xml.errorString()).arg(xml.lineNumber()).arg(xml.columnNumber()));
}

void readNext(QXmlStreamReader& xml)
{
    xml.readNext();
    // All reading goes through this function, so the check meets such a declaration wherever it
    // stands, before an entity declared in it could reach a value.
    if (xml.tokenType() == QXmlStreamReader::DTD)
        throw refusedFile(QStringLiteral("the file holds a document type declaration, which exchange documents do not use"));
    if (xml.hasError())
        parseFailure(xml);
}

// The text content of the current element, with that of its descendants.
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    // Counts the open elements. With x, then a child holding y, then z, the depth goes 1, 2, 1, 0
    // and the text is xyz. Blanks between children are kept.
    int depth = 1;
    while (depth > 0) {
        readNext(xml);
        if (xml.isStartElement())
            ++depth;
        else if (xml.isEndElement())
            --depth;
        else if (xml.isCharacters())
            text += xml.text();
        else if (xml.atEnd())
            parseFailure(xml);
    }
    return text;
}

void skipElement(QXmlStreamReader& xml)
{
    elementText(xml);
}

// Reads on to the next child of the current element: true on its start, false at the end of
// the current element.
bool nextChild(QXmlStreamReader& xml)
{
    // An end tag met here is taken for the parent's, so the caller must have read the previous
    // child to its end, by elementText, skipElement or readElement; otherwise the loop over the
    // children would stop early.
    for (;;) {
        readNext(xml);
        if (xml.isEndElement())
            return false;
        if (xml.atEnd())
            parseFailure(xml);
        if (xml.isStartElement())
            return true;
    }
}

// The children of the current element: the first of each name keeps its text; `Detail`
// elements, when wanted, give their DocumentDetail children as lines.
OrvDocElement readElement(QXmlStreamReader& xml, QList<OrvDocElement>* lines)
{
    OrvDocElement out;
    while (nextChild(xml)) {
        // Lines are read with a null list, so a Detail inside a line is a plain value. Several
        // Detail elements in one document all add to the same list.
        if (lines && named(xml, "Detail")) {
            while (nextChild(xml)) {
                if (named(xml, "DocumentDetail"))
                    lines->append(readElement(xml, nullptr));
                else
                    skipElement(xml);
            }
            continue;
        }
        // An element in a namespace gets an empty name: its text is still read, to move past it,
        // and then dropped. Of two Amount elements holding 5 and 7, the 5 is kept.
        const QString name = xml.namespaceUri().isEmpty() ? xml.name().toString() : QString();
        const QString text = elementText(xml);
        if (!name.isEmpty() && !out.values.contains(name))
            out.values.insert(name, text);
    }
    return out;
}

void digestOf(const OrvDocElement& e, QStringList& into)
{
    // Sorting makes the digest independent of the order of the elements; the order of the lines
    // still counts. The raw text goes in, so 1.0 and 1.00 give different digests.
    QStringList keys = e.values.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& k : keys)
        into << k + QLatin1Char('=') + e.values.value(k);
    // Marks where the values of one element end, so that a value in the header and the same value
    // in a line do not digest alike. XML text cannot hold this character or the joining one, so no
    // value can imitate them.
    into << QStringLiteral("\x1e");
}

} // namespace

QList<OrvDocEntry> readOrvDocFile(const QByteArray& bytes)
{
    QXmlStreamReader xml(decodedXml(bytes));
    QList<OrvDocEntry> out;
    while (!xml.isStartElement()) {
        readNext(xml);
        if (xml.atEnd())
            parseFailure(xml);
    }
    // Another root is read through and gives an empty list, not an error.
    if (!named(xml, "ArrayOfDocument")) {
        skipElement(xml);
    } else {
        while (nextChild(xml)) {
            if (!named(xml, "Document")) {
                skipElement(xml);
                continue;
            }
            OrvDocEntry entry;
            entry.header = readElement(xml, &entry.lines);
            QStringList canonical;
            digestOf(entry.header, canonical);
            for (const OrvDocElement& line : std::as_const(entry.lines))
                digestOf(line, canonical);
            entry.digest = contentDigest(canonical.join(QLatin1Char('\x1f')).toUtf8());
            out << entry;
        }
    }
    // What follows the root must still be well-formed.
    while (!xml.atEnd())
        readNext(xml);
    return out;
}

namespace {

// Reads the converted values of one element, naming the document in every failure.
class Values {
public:
    Values(const OrvDocElement& e, const QLocale& locale, QString where) : m_e(e), m_locale(locale), m_where(std::move(where)) {}

    QString required(const char* name) const
    {
        if (!m_e.has(QLatin1String(name)))
            throw refusedFile(QStringLiteral("The element %1 is missing%2").arg(QLatin1String(name), m_where));
        return m_e.text(QLatin1String(name));
    }
    int whole(const char* name) const { return convert(name, required(name)); }
    std::optional<int> optionalWhole(const char* name) const
    {
        if (!m_e.has(QLatin1String(name)))
            return std::nullopt;
        return convert(name, m_e.text(QLatin1String(name)));
    }
    double decimal(const char* name) const { return amount(name, required(name)); }
    double decimalOr(const char* name, double fallback) const
    {
        return m_e.has(QLatin1String(name)) ? amount(name, m_e.text(QLatin1String(name))) : fallback;
    }
    QString textOr(const char* name) const { return m_e.text(QLatin1String(name)); }
    bool has(const char* name) const { return m_e.has(QLatin1String(name)); }
    QDateTime date(const char* name) const
    {
        const QString text = required(name);
        const std::optional<QDateTime> v = exchangeDate(text, m_locale);
        if (!v)
            throw refusedFile(QStringLiteral("The element %1 holds \"%2\", which is no date%3").arg(QLatin1String(name), text, m_where));
        return *v;
    }
    const QLocale& locale() const { return m_locale; }

private:
    // A decimal by the leading-number rule; text that holds no number, or a value no amount
    // can be, is refused rather than stored as 0 or as what no engine stores alike.
    double amount(const char* name, const QString& text) const
    {
        QString problem;
        const std::optional<double> v = importedDecimal(text, Sign::Any, problem);
        if (!v)
            throw refusedFile(QStringLiteral("The element %1 holds \"%2\", which %3%4").arg(QLatin1String(name), text.trimmed(), problem, m_where));
        return *v;
    }
    int convert(const char* name, const QString& text) const
    {
        const std::optional<int> v = localeWhole(text, m_locale);
        if (!v)
            throw refusedFile(QStringLiteral("The element %1 holds \"%2\", which is no whole number%3").arg(QLatin1String(name), text, m_where));
        return *v;
    }

    // Held by reference: the entry and the locale must outlive this object.
    const OrvDocElement& m_e;
    const QLocale& m_locale;
    QString m_where;
};

} // namespace

OrvDocument readOrvDocument(const OrvDocEntry& entry, const QLocale& locale, const QString& fileName)
{
    OrvDocument d;
    // Read without a check, so that failures found before DocumentNumber is required below can
    // name the document: when document 15 has no DocumentType, the message ends with "is missing
    // in the document No. 15 of the file" and the file name.
    const QString number = entry.header.text(QStringLiteral("DocumentNumber"));
    const Values v(entry.header, locale, QStringLiteral(" in the document No. %1 of the file %2").arg(number, fileName));
    d.documentType = v.whole("DocumentType");
    d.paymentMethod = v.whole("PaymentMethod");
    d.userId = v.optionalWhole("UserId");
    d.id = v.required("Id");
    d.documentNumber = v.required("DocumentNumber");
    d.documentGuid = v.textOr("DocumentGuid").trimmed();
    d.topDocumentGuid = v.textOr("TopDocumentGuid").trimmed();
    d.departmentId = v.whole("DepartmentId");
    d.transactionTypeId = v.whole("TransactionTypeId");
    d.contractorId = v.whole("ContractorId");
    d.franchiseContractor = v.has("FranchiseContractorId");
    d.deliveryPointId = v.optionalWhole("DeliveryPointId");
    d.agentId = v.optionalWhole("AgentId");
    const QDateTime approve = v.date("DateOfApprove");
    // The time of approval is dropped: 14:30 becomes 0:00 of the same day, while DateOfCreate
    // keeps its time.
    d.dateOfApprove = QDateTime(approve.date(), QTime(0, 0));
    d.dateOfCreate = v.date("DateOfCreate");
    d.status = v.whole("Status");
    // The conversion gives a full int, so 40000 gets through it and is stopped here.
    if (d.status < -32768 || d.status > 32767)
        throw refusedFile(QStringLiteral("The element Status holds %1, which is out of range in the document No. %2 of the file %3")
                              .arg(d.status)
                              .arg(number, fileName));
    // Unlike the other numbers, an unreadable CurrencyId is not refused but becomes 0; IsFiscal
    // likewise falls back to false.
    d.currencyId = localeWhole(v.textOr("CurrencyId"), locale).value_or(0);
    if (v.has("CurrencyRate"))
        d.currencyRate = v.decimalOr("CurrencyRate", 0);
    d.isFiscal = exchangeBoolean(v.textOr("IsFiscal"), locale).value_or(false);
    if (v.has("TopDocumentId"))
        d.topDocumentId = v.textOr("TopDocumentId");
    d.supportingDocument = v.textOr("SupportingDocument");
    d.amount = v.decimal("Amount");
    d.amountPaid = v.decimal("AmountPaid");
    d.bonusPaid = v.decimalOr("BonusPaid", 0);

    int position = 0;
    for (const OrvDocElement& e : entry.lines) {
        ++position;
        const Values l(e, locale, QStringLiteral(" of line %1 in the document No. %2 of the file %3").arg(position).arg(number, fileName));
        OrvDocLine line;
        line.goodId = l.whole("GoodId");
        // One bad line refuses the whole document, as nothing is returned for the lines before it.
        if (line.goodId < 1)
            throw refusedFile(QStringLiteral("For Detail Item GoodId was not set. Can't import the document No. %1 from file %2").arg(number, fileName));
        line.barcodeId = l.optionalWhole("BarcodeId");
        line.currentQuantity = l.decimalOr("CurrentQuantity", 0);
        line.quantity = l.decimal("Quantity");
        // A missing QuantityInPack becomes 1, while the other optional amounts of a line become 0.
        // The fallback is for absence alone: an element that is there but holds no number is still
        // refused.
        line.quantityInPack = l.decimalOr("QuantityInPack", 1);
        line.quantityPack = l.decimalOr("QuantityPack", 0);
        line.salePrice = l.decimal("SalePrice");
        line.purchasePrice = l.decimal("PurchasePrice");
        line.discount = l.decimalOr("Discount", 0);
        line.salePriceAfterRevaluation = l.decimalOr("SalePriceAfterRevaluation", 0);
        d.lines << line;
    }
    return d;
}

} // namespace orv
