/*
 * Writes a report's layout as XML and reads it back through Qt's property system, so a new stored
 * property of type bool, int, double or string needs no code here. The tree is Report, Section,
 * Control; plain values are attributes, while bytes and nested objects are child elements. Reading
 * builds a separate report, and a Refused or engine error on the way becomes a NotALoadableLayout
 * error. Only a complete read reaches adoptLayout, so a refused layout leaves the caller's report
 * as it was.
 */
#include "platform/report/layout_xml.h"

#include <QFile>
#include <QMetaProperty>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

#include "lang/message_ids.h"
#include "platform/report/report.h"
#include "platform/report/properties.h"
#include "platform/report/report_error.h"

namespace orv::report {

namespace {

const QString kRoot = QStringLiteral("ReportLayout");
const QString kSection = QStringLiteral("Section");
const QString kControl = QStringLiteral("Control");

bool isObject(const QMetaProperty& p)
{
    return p.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

bool isBytes(const QMetaProperty& p)
{
    return p.metaType().id() == QMetaType::QByteArray;
}

// The properties a file carries: stored, writable (the section type is written apart) or
// holding an object, and not QObject's own name.
bool carried(const QMetaProperty& p)
{
    return p.isStored() && qstrcmp(p.name(), "objectName") != 0 && (p.isWritable() || isObject(p));
}

QString textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // 15 digits write 0.1 as 0.1; 17 would give 0.10000000000000001.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

// Goes over the properties twice: plain values first, then bytes and objects. The order matters
// because an attribute can only be added while the start tag is open, and the first child element
// closes it.
void writeObject(QXmlStreamWriter& w, const QObject& object)
{
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (carried(p) && !isObject(p) && !isBytes(p))
            w.writeAttribute(QString::fromLatin1(p.name()), textOf(p.read(&object)));
    }
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!carried(p))
            continue;
        if (isBytes(p)) {
            const QByteArray bytes = p.read(&object).toByteArray();
            // Empty bytes write no element, and on reading the property keeps its default.
            if (!bytes.isEmpty())
                w.writeTextElement(QString::fromLatin1(p.name()), QString::fromLatin1(bytes.toBase64()));
        } else if (isObject(p)) {
            if (QObject* child = objectProperty(object, p.name())) {
                w.writeStartElement(QString::fromLatin1(p.name()));
                writeObject(w, *child);
                w.writeEndElement();
            }
        }
    }
}

// A reading failure: what is wrong, for error 5711.
struct Refused {
    QString why;
};

[[noreturn]] void refuse(const QXmlStreamReader& r, const QString& why)
{
    throw Refused{QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(why)};
}

// The reader's own complaint, without its closing full stop: the message adds one.
QString readerError(const QXmlStreamReader& r)
{
    QString why = r.errorString();
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return why;
}

// Turns attribute text into a value of the property's own type. Text that does not fit, such as
// "abc" for a double or "yes" for a bool, is refused with the property's name, as is a property of
// a type not listed here.
QVariant valueOf(const QXmlStreamReader& r, const QMetaProperty& p, const QString& text)
{
    bool ok = true;
    QVariant v;
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            v = true;
        else if (text == QLatin1String("false") || text == QLatin1String("0"))
            v = false;
        else
            ok = false;
        break;
    case QMetaType::Int:
        v = text.toInt(&ok);
        break;
    case QMetaType::Double:
        v = text.toDouble(&ok);
        break;
    case QMetaType::QString:
        v = text;
        break;
    default:
        ok = false;
    }
    if (!ok)
        refuse(r, QStringLiteral("%1 cannot be \"%2\"").arg(QString::fromLatin1(p.name()), text));
    return v;
}

// Sets the element's attributes as properties (attributes the object lacks are passed over,
// as are the ones read apart: a section's type), then reads its children: properties that
// hold bytes or objects, and what `child` takes (sections, controls). Unknown elements are
// refused.
using ChildReader = std::function<void(QXmlStreamReader&)>;

void refuseChild(QXmlStreamReader& r)
{
    refuse(r, QStringLiteral("unexpected %1").arg(r.name().toString()));
}

void readObject(QXmlStreamReader& r, QObject& object, const ChildReader& child)
{
    const QMetaObject* meta = object.metaObject();
    for (const QXmlStreamAttribute& a : r.attributes()) {
        const int index = meta->indexOfProperty(a.name().toLatin1().constData());
        if (index < 0)
            continue;
        const QMetaProperty p = meta->property(index);
        if (!carried(p) || isObject(p) || isBytes(p))
            continue;
        p.write(&object, valueOf(r, p, a.value().toString()));
    }
    while (r.readNextStartElement()) {
        const QByteArray name = r.name().toLatin1();
        const int index = meta->indexOfProperty(name.constData());
        const QMetaProperty p = index >= 0 ? meta->property(index) : QMetaProperty();
        if (index >= 0 && carried(p) && isBytes(p)) {
            const QString text = r.readElementText();
            // An XML error, such as an element inside the text, is not thrown here: the reader
            // stays in error, the outer loops find no further element, and readReport refuses at
            // its last check.
            if (r.hasError())
                return;
            const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1());
            if (!decoded)
                refuse(r, QStringLiteral("%1 is not base64").arg(QString::fromLatin1(name)));
            p.write(&object, *decoded);
        } else if (index >= 0 && carried(p) && isObject(p)) {
            QObject* target = objectProperty(object, name.constData());
            if (!target)
                refuse(r, QStringLiteral("%1 cannot be read").arg(QString::fromLatin1(name)));
            readObject(r, *target, refuseChild);
        } else {
            // The reader stands on the child's start tag; `child` must read to its end tag or
            // throw, or the loop would lose its place among the siblings.
            child(r);
        }
    }
}

void readControl(QXmlStreamReader& r, ReportSection& section)
{
    // Type and name are needed before the control can exist, so they are read ahead of the other
    // attributes and checked before addControl.
    const QString type = r.attributes().value(QStringLiteral("Type")).toString();
    const QString name = r.attributes().value(QStringLiteral("Name")).toString();
    ControlKind kind;
    if (!controlKindOf(type, kind))
        refuse(r, QStringLiteral("unknown control type \"%1\"").arg(type));
    if (name.isEmpty())
        refuse(r, QStringLiteral("a control without a name"));
    Report& report = *section.report();
    if (report.nameTaken(name))
        refuse(r, QStringLiteral("the name \"%1\" is used twice").arg(name));
    ReportControl& control = section.addControl(kind, name);
    readObject(r, control, refuseChild);
}

void readSection(QXmlStreamReader& r, Report& report)
{
    bool ok = false;
    const int type = r.attributes().value(QStringLiteral("Type")).toInt(&ok);
    const QString name = r.attributes().value(QStringLiteral("Name")).toString();
    // A missing Type reads as empty text, which toInt fails. The range must hold before the cast
    // to SectionType below.
    if (!ok || type < 0 || type > 6)
        refuse(r, QStringLiteral("a section of no known type"));
    if (name.isEmpty())
        refuse(r, QStringLiteral("a section without a name"));
    if (report.nameTaken(name))
        refuse(r, QStringLiteral("the name \"%1\" is used twice").arg(name));
    ReportSection& section = report.appendSection(SectionType(type), name);
    // Only Control elements get past this callback; the section's own bytes and objects are taken
    // by readObject before it is asked.
    readObject(r, section, [&](QXmlStreamReader& rr) {
        if (rr.name() != kControl)
            refuseChild(rr);
        readControl(rr, section);
    });
}

// Walks from the prolog to the end of the document: the root, its Report element, then the
// sections through readSection. A normal return means the whole text was read without an XML
// error.
void readReport(QXmlStreamReader& r, Report& report)
{
    // Reading stops at the first token that is no element: a document type declaration or an
    // entity reference ends the read as refused, so nothing is ever fetched or expanded.
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::DTD)
            refuse(r, QStringLiteral("a document type declaration is not allowed"));
        if (token == QXmlStreamReader::EntityReference)
            refuse(r, QStringLiteral("an entity reference is not allowed"));
        if (token == QXmlStreamReader::StartElement)
            break;
    }
    // Broken XML also ends the loop above, and the root's name means nothing then, so the error is
    // tested first.
    if (r.hasError())
        refuse(r, readerError(r));
    if (r.name() != kRoot)
        refuse(r, QStringLiteral("the document is no report layout"));
    if (!r.readNextStartElement() || r.name() != QLatin1String("Report"))
        refuse(r, QStringLiteral("the layout holds no report"));
    const QString name = r.attributes().value(QStringLiteral("Name")).toString();
    if (!name.isEmpty())
        report.setObjectName(name);
    readObject(r, report, [&](QXmlStreamReader& rr) {
        if (rr.name() != kSection)
            refuseChild(rr);
        readSection(rr, report);
    });
    // Reading on to the end finds errors after the report element, such as a missing end tag of
    // the root, and lets an error that stopped readObject come out below.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    if (r.hasError())
        refuse(r, readerError(r));
}

} // namespace

QByteArray layoutXml(const Report& report)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("Report"));
    writeObject(w, report);
    for (const ReportSection* s : report.sections()) {
        w.writeStartElement(kSection);
        w.writeAttribute(QStringLiteral("Type"), QString::number(s->typeNumber()));
        writeObject(w, *s);
        for (const ReportControl* c : s->controls()) {
            w.writeStartElement(kControl);
            w.writeAttribute(QStringLiteral("Type"), controlKindName(c->kind()));
            writeObject(w, *c);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void saveLayout(const Report& report, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed save
    // leaves an old layout as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(layoutXml(report)) < 0 || !file.commit())
        throw engineError(Msg::ReportLayoutNotSaved, {path, file.errorString()});
}

void readLayoutXml(Report& report, const QByteArray& xml, const QString& sourceName)
{
    if (xml.size() > kMaxLayoutBytes)
        throw engineError(Msg::NotALoadableLayout, {sourceName, QStringLiteral("the file is larger than %1 bytes").arg(kMaxLayoutBytes)});
    Report loaded(report.name());
    QXmlStreamReader r(xml);
    try {
        readReport(r, loaded);
    } catch (const Refused& e) {
        throw engineError(Msg::NotALoadableLayout, {sourceName, e.why});
    } catch (const Error& e) {
        // Errors raised by the engine while the report is built get the same number and name the
        // source.
        throw engineError(Msg::NotALoadableLayout, {sourceName, e.description()});
    }
    report.adoptLayout(loaded);
}

void loadLayout(Report& report, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw engineError(Msg::NotALoadableLayout, {path, file.errorString()});
    // Checked before reading so that a huge file is not taken into memory.
    if (file.size() > kMaxLayoutBytes)
        throw engineError(Msg::NotALoadableLayout, {path, QStringLiteral("the file is larger than %1 bytes").arg(kMaxLayoutBytes)});
    // One byte past the limit is asked for, so a file that gives more than its size told is still
    // caught by the check in readLayoutXml.
    readLayoutXml(report, file.read(kMaxLayoutBytes + 1), path);
}

} // namespace orv::report
