/*
 * Checks that a report layout written as XML loads back as an equal model, and that input which is
 * no loadable layout leaves the target report as it was. Both tests start from a report filled
 * through Qt's property system with values unlike the defaults, so a property lost on the way
 * shows up as a difference. The round trip walks the saved and loaded models in parallel,
 * gathering mismatches into one list that is judged at the end. The refusal test damages the
 * serialized sample or supplies handwritten XML, then looks at both the error and the untouched
 * target.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/error.h"
#include "lang/message_ids.h"
#include "platform/report/layout_xml.h"
#include "platform/report/properties.h"
#include "platform/report/report_fixture.h"

namespace orv::report::test {
namespace {

QByteArray pngBytes(const QColor& color)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension for Qt to infer it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives every writable property of the object (and of the objects it holds) a value no
// default has, different from property to property, so that a property the file leaves out
// shows after a round trip.
void setDistinctValues(QObject& object, int& seed)
{
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Counts skipped properties too, and is shared by reference through the recursion, so no
        // two properties get the same seed.
        ++seed;
        // Names stay as they are because the tests look sections and controls up by them, such as
        // "Detail" and "Picture1".
        if (qstrcmp(p.name(), "objectName") == 0 || qstrcmp(p.name(), "Name") == 0)
            continue;
        // Must come before the writability test: a held object is filled in place through its own
        // properties, and its pointer is never replaced.
        if (p.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            if (QObject* child = objectProperty(object, p.name()))
                setDistinctValues(*child, seed);
            continue;
        }
        if (!p.isWritable())
            continue;
        switch (p.metaType().id()) {
        case QMetaType::Int: p.write(&object, seed + 3); break;
        // Multiples of 1/8 are exact in binary, so the comparison needs no tolerance: seed 2 gives
        // 20.625.
        case QMetaType::Double: p.write(&object, seed * 10.25 + 0.125); break;
        // A bool has only two values, so flipping the current one is what sets it apart from the
        // default.
        case QMetaType::Bool: p.write(&object, !p.read(&object).toBool()); break;
        // Mixes non-ASCII text with characters XML must escape. The newline and tab matter as
        // well: an XML parser turns them into spaces in an attribute unless they were written as
        // character references.
        case QMetaType::QString: p.write(&object, QStringLiteral("«v%1» <&>\"'\nline two\t;").arg(seed)); break;
        case QMetaType::QByteArray: p.write(&object, pngBytes(QColor(seed % 256, 10, 20))); break;
        // A property of a new type fails the test here until it gets a value, instead of passing
        // the round trip unchecked.
        default: ADD_FAILURE() << "no test value for " << p.name();
        }
    }
}

// The properties whose values differ, as "path: value / value".
void differences(const QObject& a, const QObject& b, const QString& path, QStringList& out)
{
    const QMetaObject* meta = a.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString name = path + QLatin1Char('.') + QLatin1String(p.name());
        if (p.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            const QObject* ca = objectProperty(a, p.name());
            const QObject* cb = objectProperty(b, p.name());
            if (ca && cb)
                differences(*ca, *cb, name, out);
            continue;
        }
        // The property comes from the first object's class and is read on both, so the two objects
        // must be of the same class. Object names are compared here too, although they were not
        // given generated values.
        if (p.read(&a) != p.read(&b))
            out << name + QStringLiteral(": ") + p.read(&a).toString() + QStringLiteral(" / ") + p.read(&b).toString();
    }
}

// A report holding one control of every kind and every section type.
std::unique_ptr<Report> everyKindReport()
{
    auto report = smallReport(nullptr);
    report->addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    report->addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    report->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client"));
    report->addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("item"));
    report->addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    report->addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    for (ControlKind kind : {ControlKind::Label, ControlKind::Field, ControlKind::CheckBox, ControlKind::Line, ControlKind::Shape,
                             ControlKind::Picture, ControlKind::Barcode, ControlKind::SubReport, ControlKind::PageBreak})
        detail.addControl(kind);
    // One seed runs through the report, its sections and their controls, so a value that lands on
    // the wrong object is noticed as well.
    int seed = 0;
    setDistinctValues(*report, seed);
    for (ReportSection* s : report->sections()) {
        setDistinctValues(*s, seed);
        for (ReportControl* c : s->controls())
            setDistinctValues(*c, seed);
    }
    return report;
}

TEST(LayoutFiles, ASavedLayoutLoadsAsAnEqualModel)
{
    auto saved = everyKindReport();
    saved->setObjectName(QStringLiteral("Сверка"));
    // Set after the generated values so that it replaces them: real script text with a tab, line
    // breaks, quotes, "<" and "&&" has to survive.
    saved->setScript(QStringLiteral("function Detail_Format() {\n\tif (a < b && c > d) return \"x\";\n}\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.xml"));
    saveLayout(*saved, path);

    // Starts with another name and a section of its own, to show that loading replaces content and
    // does not add to it.
    Report loaded(QStringLiteral("Other"));
    loaded.addSection(SectionType::Detail, QStringLiteral("Old"));
    loadLayout(loaded, path);

    QStringList diff;
    differences(*saved, loaded, QStringLiteral("Report"), diff);
    // Fatal, because the loop below indexes the loaded sections by the saved count; the control
    // counts are guarded the same way.
    ASSERT_EQ(loaded.sections().size(), saved->sections().size());
    for (int s = 0; s < saved->sections().size(); ++s) {
        const ReportSection& a = *saved->sections().at(s);
        const ReportSection& b = *loaded.sections().at(s);
        differences(a, b, a.objectName(), diff);
        ASSERT_EQ(a.controls().size(), b.controls().size()) << a.objectName().toStdString();
        for (int c = 0; c < a.controls().size(); ++c) {
            EXPECT_EQ(a.controls().at(c)->kind(), b.controls().at(c)->kind());
            differences(*a.controls().at(c), *b.controls().at(c), a.controls().at(c)->objectName(), diff);
        }
    }
    EXPECT_TRUE(diff.isEmpty()) << diff.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(loaded.findSection(QStringLiteral("Old")), nullptr);   // what the report held is gone
    // Equal bytes alone would not show that the loaded control can produce a picture from them.
    EXPECT_FALSE(loaded.controlAs<Picture>(QStringLiteral("Picture1")).image().isNull());
}

TEST(LayoutFiles, WhatIsNoLoadableLayoutIsRefusedAndNothingIsTakenOver)
{
    auto sample = everyKindReport();
    const QByteArray good = layoutXml(*sample);
    QByteArray badValue = good;
    // Replaces all occurrences, so Height="300" becomes Height="tall300". If the writer's spelling
    // changed and nothing matched, the XML would stay loadable and the case would fail as
    // "loaded"; the same goes for the two replacements below.
    badValue.replace("Height=\"", "Height=\"tall");
    QByteArray doubled = good;
    doubled.replace("Name=\"Label1\"", "Name=\"Field1\"");
    QByteArray unknownKind = good;
    unknownKind.replace("Type=\"Shape\"", "Type=\"Chart\"");

    struct Case {
        const char* what;
        QByteArray xml;
    };
    // The entity cases are tiny on purpose: "&b;" stands for five times ten letters, just 50
    // characters, so refusal cannot depend on the expansion growing large.
    const QList<Case> cases = {
        {"truncated", good.left(good.size() / 2)},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE ReportLayout [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
         "<ReportLayout><Report Caption=\"&secret;\"/></ReportLayout>"},
        {"entity expansion",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE ReportLayout [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
         "<ReportLayout><Report Caption=\"&b;\"/></ReportLayout>"},
        {"undeclared entity", "<ReportLayout><Report Caption=\"&nothing;\"/></ReportLayout>"},
        {"not a layout", "<?xml version=\"1.0\"?><html><body>hello</body></html>"},
        {"no report in it", "<ReportLayout></ReportLayout>"},
        {"not XML", "just some text"},
        {"empty", ""},
        {"a value of the wrong kind", badValue},
        {"a name twice", doubled},
        {"an unknown control", unknownKind},
        {"sections out of order",
         "<ReportLayout><Report><Section Type=\"1\" Name=\"ReportFooter\"/><Section Type=\"6\" Name=\"Detail\"/></Report></ReportLayout>"},
        {"larger than the limit", QByteArray(kMaxLayoutBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        // A fresh target for each case, so that a change made by one bad input cannot hide or
        // cause a failure in the next.
        Report target(QStringLiteral("Kept"));
        target.setCaption(QStringLiteral("kept caption"));
        target.addSection(SectionType::Detail, QStringLiteral("KeptDetail"));
        try {
            readLayoutXml(target, c.xml, QStringLiteral("sample.xml"));
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), Msg::NotALoadableLayout) << c.what;
            EXPECT_TRUE(e.description().contains(QLatin1String("sample.xml"))) << c.what;
            // A reason that ends in its own full stop must not leave the message ending in two.
            EXPECT_FALSE(e.description().endsWith(QLatin1String(".."))) << c.what;
        }
        // Matters most for input that is good up to a point, like the truncated layout: a reader
        // that filled the target while parsing would already have changed the caption or sections
        // before it met the error.
        EXPECT_EQ(target.caption(), QStringLiteral("kept caption")) << c.what;
        EXPECT_EQ(target.sections().size(), 1) << c.what;
        EXPECT_NE(target.findSection(QStringLiteral("KeptDetail")), nullptr) << c.what;
    }

    Report target;
    QTemporaryDir dir;
    try {
        // The new temporary folder is empty, so the file surely does not exist; the failure to
        // open it has to surface as the same message number as bad content.
        loadLayout(target, dir.filePath(QStringLiteral("missing.xml")));
        ADD_FAILURE() << "a missing file loaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Msg::NotALoadableLayout);
    }
}

} // namespace
} // namespace orv::report::test
