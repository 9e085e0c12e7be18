/*
 * Writes and reads table rows as an XML document with a schema part, which declares the columns,
 * and a data part, where a row is an element and its values are attributes. Both saveRowsetXml
 * overloads hand saveDocument a column list and a callback that yields one row per call, and
 * writeDocument pulls rows until the callback answers false. readRowsetXml goes through the file
 * once, so the declarations have to stand before the data. dataTypeName and columnTypeOf are
 * counterparts, as are valueText and valueOf: a change to one side needs a matching change to the
 * other.
 */
#include "lang/rowset_xml.h"

#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "workstation/private_files.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace orv {

namespace {

// The reader compares these namespace names and not the prefixes, so a file that binds other
// prefixes to them is read as well.
const QString kNsSchema = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kNsDataType = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kNsRowset = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kNsRow = QStringLiteral("#RowsetSchema");

// Whole seconds without a time zone; valueText writes this form and valueOf expects it.
const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

Error fileError(const QString& text)
{
    return Error(ErrorNumber::Unspecified, text, QStringLiteral("orv3"));
}

// Two pairs share a name and need another attribute to be told apart on reading: Integer and
// Identity by rs:keycolumn, Text and Memo by rs:long.
QString dataTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Identity: return QStringLiteral("int");
    case ColumnType::SmallInt: return QStringLiteral("i2");
    case ColumnType::Double: return QStringLiteral("float");
    case ColumnType::Flag: return QStringLiteral("boolean");
    case ColumnType::DateTime: return QStringLiteral("dateTime");
    case ColumnType::Guid: return QStringLiteral("uuid");
    case ColumnType::Blob: return QStringLiteral("bin.hex");
    case ColumnType::Text:
    case ColumnType::Memo: return QStringLiteral("string");
    }
    // Reached only by a value outside the enumerators; it is then declared as text.
    return QStringLiteral("string");
}

// Takes more names than dataTypeName writes, so files from other programs can be read. The small
// integers go to a type that holds their range: ui1 with its 255 fits SmallInt, ui2 with its 65535
// needs Integer. The 64-bit ones become Double, which is exact for whole numbers up to 2^53. An
// unknown name falls through to text.
ColumnType columnTypeOf(const QString& dataType, bool isLong)
{
    const QString t = dataType.toLower();
    if (t == QLatin1String("i2") || t == QLatin1String("i1") || t == QLatin1String("ui1"))
        return ColumnType::SmallInt;
    if (t == QLatin1String("int") || t == QLatin1String("i4") || t == QLatin1String("ui2") || t == QLatin1String("ui4"))
        return ColumnType::Integer;
    if (t == QLatin1String("float") || t == QLatin1String("r8") || t == QLatin1String("r4") || t == QLatin1String("number") ||
        t == QLatin1String("i8") || t == QLatin1String("ui8"))
        return ColumnType::Double;
    if (t == QLatin1String("boolean"))
        return ColumnType::Flag;
    if (t.startsWith(QLatin1String("datetime")) || t == QLatin1String("date"))
        return ColumnType::DateTime;
    if (t == QLatin1String("uuid"))
        return ColumnType::Guid;
    if (t.startsWith(QLatin1String("bin")))
        return ColumnType::Blob;
    return isLong ? ColumnType::Memo : ColumnType::Text;
}

// Used for a column without a table definition. The date flag is asked before the value type, so
// it wins whatever type the values have. What is not recognised becomes Memo, which is declared
// long and so gets no 255-character limit.
ColumnType columnTypeOfValue(const FieldInfo& info)
{
    if (info.isDate)
        return ColumnType::DateTime;
    switch (info.type) {
    case QMetaType::Short: return ColumnType::SmallInt;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return ColumnType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return ColumnType::Double;
    case QMetaType::Bool: return ColumnType::Flag;
    case QMetaType::QByteArray: return ColumnType::Blob;
    default: return ColumnType::Memo;
    }
}

QString valueText(const QVariant& v, ColumnType type)
{
    switch (type) {
    // Both tests are needed: -1 counts through toInt, while the text "true" is 0 as an integer and
    // counts through toBool.
    case ColumnType::Flag: return v.toInt() != 0 || v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide the binary rounding: 0.1 + 0.2 is written as 0.3 and not as
    // 0.30000000000000004.
    case ColumnType::Double: return QString::number(v.toDouble(), 'g', 15);
    case ColumnType::DateTime: return v.toDateTime().toString(kDateFormat);
    case ColumnType::Blob: return QString::fromLatin1(v.toByteArray().toHex());
    case ColumnType::Integer:
    case ColumnType::Identity:
    case ColumnType::SmallInt: return QString::number(v.toLongLong());
    default: return v.toString();
    }
}

// The value of a row's attribute, none when it is not of the column's type.
std::optional<QVariant> valueOf(const QString& text, ColumnType type)
{
    bool ok = true;
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Identity: {
        const qlonglong n = text.toLongLong(&ok);
        if (!ok)
            break;
        // A whole number beyond 32 bits is kept as a 64-bit value and not refused: 3000000000
        // comes back as a qlonglong, 30 as an int.
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? QVariant(int(n)) : QVariant(n);
    }
    case ColumnType::SmallInt: {
        const int n = text.toInt(&ok);
        // toInt accepts 40000, so the 16-bit range is checked apart; that value is refused and not
        // wrapped to a negative one.
        ok = ok && n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
        if (!ok)
            break;
        return n;
    }
    case ColumnType::Double: {
        const double d = text.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            break;
        return d;
    }
    case ColumnType::Flag: {
        // Accepts words and numbers in any letter case, with -1 as another form of true. The
        // result is the integer 1 or 0, not a bool, so a stored -1 comes back as 1 after an export
        // and import.
        const QString t = text.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("-1") || t == QLatin1String("1"))
            return 1;
        if (t == QLatin1String("false") || t == QLatin1String("0"))
            return 0;
        ok = false;
        break;
    }
    case ColumnType::DateTime: {
        QString t = text.trimmed();
        // A fraction of a second is cut off before parsing, because the format has no place for
        // it: "2024-01-05T10:20:30.123" is read as 10:20:30.
        const int dot = t.indexOf(QLatin1Char('.'));
        if (dot > 0)
            t = t.left(dot);
        QDateTime d = QDateTime::fromString(t, kDateFormat);
        // A date without a time is taken as midnight of that day.
        if (!d.isValid())
            d = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (!d.isValid()) {
            ok = false;
            break;
        }
        return d;
    }
    // This conversion reports no failure: fromHex passes over characters that are not hex digits.
    case ColumnType::Blob: return QByteArray::fromHex(text.toLatin1());
    default: return text;
    }
    // Reached by the breaks above, each of them a text that did not convert; the caller turns it
    // into an error naming the row.
    return std::nullopt;
}

// A row's attribute by the column's declared name; written by another hand, its letter case
// may differ.
std::optional<QString> attributeText(const QXmlStreamAttributes& attributes, const QString& name)
{
    // The exact name is looked for first, since XML tells "Code" and "code" apart and a row may
    // carry both. Attributes with a namespace are passed over in both loops.
    for (const QXmlStreamAttribute& a : attributes)
        if (a.namespaceUri().isEmpty() && a.name() == name)
            return a.value().toString();
    for (const QXmlStreamAttribute& a : attributes)
        if (a.namespaceUri().isEmpty() && a.name().compare(name, Qt::CaseInsensitive) == 0)
            return a.value().toString();
    return std::nullopt;
}

// Rows are pulled one at a time, so a large table need not be held in memory. nextRow fills the
// list in the order of the columns and answers false when no row is left.
void writeDocument(QIODevice& out, const QString& tableName, const QList<XmlRowsetColumn>& columns,
                   const std::function<bool(QVariantList&)>& nextRow)
{
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    // A negative indent makes the writer use tabs, one per level.
    w.setAutoFormattingIndent(-1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("xml"));
    // The prefixes are fixed here at the root, before any element uses the namespaces; otherwise
    // the writer would make up its own. The base type "rs:rowbase" further down is plain text to
    // the writer and depends on rs being bound under just this name.
    w.writeNamespace(kNsSchema, QStringLiteral("s"));
    w.writeNamespace(kNsDataType, QStringLiteral("dt"));
    w.writeNamespace(kNsRowset, QStringLiteral("rs"));
    w.writeNamespace(kNsRow, QStringLiteral("z"));

    w.writeStartElement(kNsSchema, QStringLiteral("Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(kNsSchema, QStringLiteral("ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    w.writeAttribute(kNsRowset, QStringLiteral("updatable"), QStringLiteral("true"));
    for (int i = 0; i < columns.size(); ++i) {
        const XmlRowsetColumn& c = columns.at(i);
        w.writeStartElement(kNsSchema, QStringLiteral("AttributeType"));
        w.writeAttribute(QStringLiteral("name"), c.name);
        // Positions count from 1; the reader orders the columns by this number and not by their
        // place in the file.
        w.writeAttribute(kNsRowset, QStringLiteral("number"), QString::number(i + 1));
        if (!c.key)
            w.writeAttribute(kNsRowset, QStringLiteral("nullable"), QStringLiteral("true"));
        w.writeAttribute(kNsRowset, QStringLiteral("writeunknown"), QStringLiteral("true"));
        // Without a table name the columns are declared with no origin, as for rows that come from
        // no single table.
        if (!tableName.isEmpty()) {
            w.writeAttribute(kNsRowset, QStringLiteral("basetable"), tableName);
            w.writeAttribute(kNsRowset, QStringLiteral("basecolumn"), c.name);
        }
        // The reader needs keycolumn to make an Identity column out of the type "int"; without it
        // the column would come back as a plain Integer.
        if (c.key) {
            w.writeAttribute(kNsRowset, QStringLiteral("keycolumn"), QStringLiteral("true"));
            w.writeAttribute(kNsRowset, QStringLiteral("autoincrement"), QStringLiteral("true"));
        }
        w.writeStartElement(kNsSchema, QStringLiteral("datatype"));
        w.writeAttribute(kNsDataType, QStringLiteral("type"), dataTypeName(c.type));
        switch (c.type) {
        case ColumnType::Integer:
        case ColumnType::Identity:
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("4"));
            w.writeAttribute(kNsRowset, QStringLiteral("precision"), QStringLiteral("10"));
            w.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
            break;
        case ColumnType::SmallInt:
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("2"));
            w.writeAttribute(kNsRowset, QStringLiteral("precision"), QStringLiteral("5"));
            w.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
            break;
        case ColumnType::Double:
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("8"));
            w.writeAttribute(kNsRowset, QStringLiteral("precision"), QStringLiteral("15"));
            w.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
            break;
        case ColumnType::Flag:
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("2"));
            w.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
            break;
        case ColumnType::DateTime:
            w.writeAttribute(kNsRowset, QStringLiteral("dbtype"), QStringLiteral("variantdate"));
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("16"));
            w.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
            break;
        case ColumnType::Guid:
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("16"));
            w.writeAttribute(kNsRowset, QStringLiteral("fixedlength"), QStringLiteral("true"));
            break;
        case ColumnType::Memo:
        case ColumnType::Blob:
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QStringLiteral("536870910"));
            w.writeAttribute(kNsRowset, QStringLiteral("long"), QStringLiteral("true"));
            break;
        case ColumnType::Text:
            // A text column of unknown size, as 0, is declared with 255 characters.
            w.writeAttribute(kNsDataType, QStringLiteral("maxLength"), QString::number(c.size > 0 ? c.size : 255));
            break;
        }
        if (c.key)
            w.writeAttribute(kNsRowset, QStringLiteral("maybenull"), QStringLiteral("false"));
        w.writeEndElement();   // datatype
        w.writeEndElement();   // AttributeType
    }
    w.writeStartElement(kNsSchema, QStringLiteral("extends"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    w.writeEndElement();
    w.writeEndElement();   // ElementType
    w.writeEndElement();   // Schema

    w.writeStartElement(kNsRowset, QStringLiteral("data"));
    QVariantList values;
    while (nextRow(values)) {
        w.writeStartElement(kNsRow, QStringLiteral("row"));
        // Bounded by both lists: a row shorter than the column list leaves its last columns
        // without a value.
        for (int i = 0; i < columns.size() && i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            // A Null is written by leaving its attribute out, and the reader turns a missing
            // attribute back into a Null. An empty attribute would not do, as a text column reads
            // it as an empty text.
            if (isNullOrEmpty(v))
                continue;
            w.writeAttribute(columns.at(i).name, valueText(v, columns.at(i).type));
        }
        w.writeEndElement();
    }
    w.writeEndElement();   // data
    w.writeEndElement();   // xml
    w.writeEndDocument();
    // The writer keeps a device error to itself until asked. Raising it here, before the commit in
    // saveDocument, keeps a partly written document from replacing the file.
    if (w.hasError())
        throw fileError(QStringLiteral("The file could not be written."));
}

void saveDocument(const QString& path, const QString& tableName, const QList<XmlRowsetColumn>& columns,
                  const std::function<bool(QVariantList&)>& nextRow)
{
    // QSaveFile writes beside the target and puts the result in its place at commit. If the
    // writing or a row's reading throws, the object goes away uncommitted and an earlier file at
    // the path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    writeDocument(file, tableName, columns, nextRow);
    if (!file.commit())
        throw fileError(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    // Comes after the commit, because only then does the new file stand at the path.
    keepPrivateInPrivateFolder(path);
}

} // namespace

// The first match counts, whatever its letter case; -1 when no column has the name.
int XmlRowset::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Takes type and size from the table's definition where it knows the column, and otherwise judges
// by the recordset's field information, as for a computed column. The columns keep the recordset's
// order, which the row callback of saveRowsetXml relies on.
QList<XmlRowsetColumn> xmlColumnsOf(const Recordset& recordset, const TableDef* table)
{
    QList<XmlRowsetColumn> out;
    for (int i = 0; i < recordset.fieldCount(); ++i) {
        XmlRowsetColumn c;
        c.name = recordset.fieldName(i);
        const ColumnDef* def = table ? table->column(c.name) : nullptr;
        if (def) {
            c.type = def->type;
            c.size = def->size;
            // Only an Identity column counts as a key, so a column found by its values never does.
            c.key = def->type == ColumnType::Identity;
        } else {
            c.type = columnTypeOfValue(recordset.fieldInfo(i));
        }
        out << c;
    }
    return out;
}

void saveRowsetXml(const Recordset& recordset, const QString& path, const TableDef* table)
{
    const QList<XmlRowsetColumn> columns = xmlColumnsOf(recordset, table);
    // The walk to the end is done on a clone, so the moves are not made on the caller's recordset.
    const std::unique_ptr<Recordset> rows = recordset.clone();
    rows->moveFirst();
    saveDocument(path, table ? table->name : recordset.updateTable(), columns, [&](QVariantList& values) {
        if (rows->eof())
            return false;
        // The same list is handed in for every row, so it has to be emptied or the values of
        // earlier rows would stay in front.
        values.clear();
        for (int i = 0; i < columns.size(); ++i)
            values << rows->value(i);
        rows->moveNext();
        return true;
    });
}

// Writes rows already held in memory. Each is taken as it stands, so its values have to be in the
// order of rowset.columns.
void saveRowsetXml(const XmlRowset& rowset, const QString& tableName, const QString& path)
{
    int next = 0;
    saveDocument(path, tableName, rowset.columns, [&](QVariantList& values) {
        if (next >= rowset.rows.size())
            return false;
        values = rowset.rows.at(next++);
        return true;
    });
}

// One pass with a little state: declarations are gathered in numbered until the data starts, then
// put in order, and after that rows are read against them. Any failure throws, so the caller gets
// the whole table or nothing.
XmlRowset readRowsetXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));

    XmlRowset out;
    QList<QPair<int, XmlRowsetColumn>> numbered;
    QXmlStreamReader r(&file);
    bool inData = false;
    int skipDepth = 0;   // inside rows that a batch update removed or replaced
    int current = -1;   // the column whose declaration is being read
    QList<QString> attributeNames;   // the attribute name of each column in the rows
    while (!r.atEnd()) {
        r.readNext();
        // A declaration could define entities of its own or from outside; no rowset carries one.
        if (r.tokenType() == QXmlStreamReader::DTD)
            throw fileError(QStringLiteral("The file %1 holds a document type declaration (line %2): it is no table.").arg(path).arg(r.lineNumber()));
        // Predefined ones such as &amp; are resolved by the reader itself and do not arrive here
        // as a token.
        if (r.tokenType() == QXmlStreamReader::EntityReference)
            throw fileError(QStringLiteral("The file %1 refers to the entity %2 (line %3): it is no table.").arg(path, r.name().toString()).arg(r.lineNumber()));
        if (r.isStartElement()) {
            const QStringView ns = r.namespaceUri();
            const QStringView name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (ns == kNsSchema && name == QLatin1String("AttributeType")) {
                XmlRowsetColumn c;
                // A column may have two names: rs:name, when given, is the column's own, while the
                // plain name is what the rows use as attribute. The first goes into the column,
                // the second into attributeNames.
                c.name = a.hasAttribute(kNsRowset, QStringLiteral("name")) ? a.value(kNsRowset, QStringLiteral("name")).toString()
                                                                            : a.value(QStringLiteral("name")).toString();
                c.key = a.value(kNsRowset, QStringLiteral("keycolumn")) == QLatin1String("true");
                bool ok = false;
                int number = a.value(kNsRowset, QStringLiteral("number")).toInt(&ok);
                // A declaration without a usable number takes its place in the file, counted from
                // 1.
                if (!ok)
                    number = numbered.size() + 1;
                numbered.push_back({number, c});
                attributeNames << a.value(QStringLiteral("name")).toString();
                // The type follows in a nested datatype element, which finds its column through
                // this index; the end of AttributeType resets it to -1, so a stray datatype
                // changes nothing.
                current = numbered.size() - 1;
            } else if (ns == kNsSchema && name == QLatin1String("datatype") && current >= 0) {
                XmlRowsetColumn& c = numbered[current].second;
                const QString type = a.value(kNsDataType, QStringLiteral("type")).toString();
                const bool isLong = a.value(kNsRowset, QStringLiteral("long")) == QLatin1String("true");
                // A datatype element without a type is taken as text, long or short by rs:long.
                c.type = columnTypeOf(type.isEmpty() ? QStringLiteral("string") : type, isLong);
                c.size = a.value(kNsDataType, QStringLiteral("maxLength")).toInt();
                // The way back from dataTypeName, which writes an Identity as "int". A key of
                // another type keeps that type.
                if (c.key && c.type == ColumnType::Integer)
                    c.type = ColumnType::Identity;
            } else if (ns == kNsRowset && name == QLatin1String("data")) {
                inData = true;
                // The order is settled once, at the first data section; a later one finds the
                // columns filled and adds its rows to the same table.
                if (out.columns.isEmpty()) {
                    // Columns in their declared order; each keeps its attribute name for the rows.
                    QList<int> order;
                    for (int i = 0; i < numbered.size(); ++i)
                        order << i;
                    // Sorts indexes, not columns, so that both lists can follow: declarations
                    // numbered 2, 1, 3 give the order 1, 0, 2. Being stable, it leaves equal
                    // numbers in file order.
                    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return numbered[x].first < numbered[y].first; });
                    QList<QString> names;
                    for (int i : order) {
                        out.columns << numbered[i].second;
                        names << attributeNames[i];
                    }
                    // From here on attributeNames runs parallel to out.columns; left in file
                    // order, it would put values into the wrong columns.
                    attributeNames = names;
                }
            } else if (inData && ns == kNsRowset && (name == QLatin1String("delete") || name == QLatin1String("original"))) {
                // A counter and not a flag, so that with nested elements the rows are read again
                // only after the outermost one has closed.
                ++skipDepth;
            } else if (inData && skipDepth == 0 && ns == kNsRow && name == QLatin1String("row")) {
                QVariantList values;
                for (int i = 0; i < out.columns.size(); ++i) {
                    const XmlRowsetColumn& c = out.columns.at(i);
                    // Looked up by name for each column, so the order of attributes in a row does
                    // not matter and an attribute without a declared column is ignored.
                    const std::optional<QString> text = attributeText(a, attributeNames.value(i));
                    // A missing value is a Null; so is an empty one where the column is no text.
                    if (!text || (text->trimmed().isEmpty() && c.type != ColumnType::Text && c.type != ColumnType::Memo)) {
                        values << nullValue();
                        continue;
                    }
                    const std::optional<QVariant> v = valueOf(*text, c.type);
                    // One value that does not convert refuses the whole file. The row number
                    // counts the rows taken so far plus one, so skipped rows are not in it; the
                    // line number leads to the place.
                    if (!v)
                        throw fileError(QStringLiteral("The file %1, row %2 (line %3): the %4 \"%5\" is not of its column's type.")
                                            .arg(path)
                                            .arg(out.rows.size() + 1)
                                            .arg(r.lineNumber())
                                            .arg(c.name, *text));
                    values << *v;
                }
                out.rows << values;
            }
        } else if (r.isEndElement()) {
            if (r.namespaceUri() == kNsSchema && r.name() == QLatin1String("AttributeType"))
                current = -1;
            else if (inData && r.namespaceUri() == kNsRowset && (r.name() == QLatin1String("delete") || r.name() == QLatin1String("original")))
                --skipDepth;
            else if (r.namespaceUri() == kNsRowset && r.name() == QLatin1String("data"))
                inData = false;
        }
    }
    // The loop also ends on a parse error, since atEnd is then true. Without this check a file cut
    // off in the middle would pass as a shorter table.
    if (r.hasError())
        throw fileError(QStringLiteral("The file %1 is no readable table: %2 (line %3)").arg(path, r.errorString()).arg(r.lineNumber()));
    // Columns are filled in when the data section starts, so a schema without one ends here too. A
    // table with columns and no rows is accepted.
    if (out.columns.isEmpty())
        throw fileError(QStringLiteral("The file %1 holds no table.").arg(path));
    return out;
}

} // namespace orv
