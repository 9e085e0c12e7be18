/*
 * Checks how a document's properties are filled from a template, and a few small lookups on
 * documents and batches. TemplateDefault finds the template marked as default, and TemplateRead
 * copies that template's lines into nakl_prop, asking first if the document already has
 * properties. The tests queue the user's answer before the call, then compare the message numbers
 * shown and the properties left. They also cover a template that does not exist and a copy that
 * fails halfway.
 */
#include "common/documents/doc_templates.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class DocTemplatesTest : public LookupTest {
protected:
    int doc() { return add(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}}); }
    // Each template line gets the value "<name> value", while prop() writes "old", so a result
    // such as "Driver=Driver value" shows where the property came from.
    int templ(bool isDefault, const QStringList& names)
    {
        const int t = add(QStringLiteral("nakl_prop_template"), QStringLiteral("nakl_prop_template_number"),
                          {{QStringLiteral("default_template"), isDefault ? 1 : 0}});
        for (const QString& n : names)
            add(QStringLiteral("nakl_prop_template_list"), QStringLiteral("nakl_prop_template_list_number"),
                {{QStringLiteral("nakl_prop_template_number"), t}, {QStringLiteral("property_name"), n},
                 {QStringLiteral("property_value"), n + QStringLiteral(" value")}});
        return t;
    }
    void prop(int nakl, const QString& name)
    {
        add(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
            {{QStringLiteral("nakl_number"), nakl}, {QStringLiteral("property_name"), name}, {QStringLiteral("property_value"), QStringLiteral("old")}});
    }
    QStringList props(int nakl)
    {
        QStringList out;
        // Sorting by key gives the order in which the rows were added, so the comparisons also
        // check that the template's order is kept.
        Cursor q = db().query(QStringLiteral("select property_name, property_value from nakl_prop where nakl_number=? order by nakl_prop_number"), {nakl});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return out;
    }
};

TEST_P(DocTemplatesTest, ANewDocumentTakesTheDefaultTemplatesPropertiesWithoutAQuestion)
{
    EXPECT_EQ(TemplateDefault(ctx()), 0);
    // A template that is not the default is added first, so taking simply the first one would give
    // the wrong key.
    templ(false, {QStringLiteral("x")});
    const int t = templ(true, {QStringLiteral("Driver"), QStringLiteral("Car"), QStringLiteral("Route")});
    EXPECT_EQ(TemplateDefault(ctx()), t);
    const int n = doc();
    // The new document has no properties, so nothing can be lost and no question is asked.
    TemplateRead(ctx(), TemplateDefault(ctx()), n);
    EXPECT_EQ(props(n), (QStringList{QStringLiteral("Driver=Driver value"), QStringLiteral("Car=Car value"), QStringLiteral("Route=Route value")}));
    EXPECT_TRUE(ui().messages.isEmpty());
    TemplateRead(ctx(), 0, n);   // no template: nothing happens
    EXPECT_EQ(props(n).size(), 3);
}

TEST_P(DocTemplatesTest, ExistingPropertiesAreReplacedOnlyAfterConfirmation)
{
    const int t = templ(true, {QStringLiteral("Driver")});
    const int empty = templ(false, {});
    const int n = doc();
    prop(n, QStringLiteral("Own"));
    prop(n, QStringLiteral("Driver"));

    // The answer must be waiting before the call, because TemplateRead asks its question while it
    // runs.
    ui().answers.enqueue(vbCancel);
    TemplateRead(ctx(), t, n);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReplaceDocumentPropertiesFromTemplate});
    EXPECT_EQ(props(n), (QStringList{QStringLiteral("Own=old"), QStringLiteral("Driver=old")}));

    ui().clear();
    ui().answers.enqueue(vbOK);
    TemplateRead(ctx(), t, n);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReplaceDocumentPropertiesFromTemplate});
    // The old set is replaced as a whole, not merged: "Own" is not in the template and disappears.
    EXPECT_EQ(props(n), QStringList{QStringLiteral("Driver=Driver value")});

    ui().clear();
    ui().answers.enqueue(vbOK);
    // A template that exists but has no lines is still applied, which leaves the document without
    // properties.
    TemplateRead(ctx(), empty, n);
    EXPECT_TRUE(props(n).isEmpty());
}

TEST_P(DocTemplatesTest, AMissingTemplateKeepsTheProperties)
{
    const int n = doc();
    prop(n, QStringLiteral("Own"));
    ui().answers.enqueue(vbOK);
    TemplateRead(ctx(), 99999, n);
    // The question comes before the template is looked for, so both messages appear. Even after
    // OK, the old property stays when there is nothing to replace it with.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ReplaceDocumentPropertiesFromTemplate, Msg::PropertyTemplateNotFound}));
    EXPECT_EQ(props(n), QStringList{QStringLiteral("Own=old")});

    ui().clear();
    const int fresh = doc();
    // Without properties there is nothing to confirm, so only the message about the missing
    // template is shown.
    TemplateRead(ctx(), 99999, fresh);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::PropertyTemplateNotFound});
}

TEST_P(DocTemplatesTest, AFailedCopyKeepsTheOldProperties)
{
    const int t = templ(true, {QStringLiteral("Driver")});
    const int n = doc();
    prop(n, QStringLiteral("Own"));
    // The template row itself can still be found; it is reading its lines that fails, after the
    // user has agreed to the replacement.
    db().execute(QStringLiteral("alter table nakl_prop_template_list rename column property_value to pv"));
    db().forgetSchemaCache();
    ui().answers.enqueue(vbOK);
    EXPECT_TRUE(raisesIn(QStringLiteral("TemplateRead"), [&] { TemplateRead(ctx(), t, n); }));
    // Deleting the old properties and copying the new ones must succeed or fail together,
    // otherwise the document would be left with none.
    EXPECT_EQ(props(n), QStringList{QStringLiteral("Own=old")});
    // A transaction left open here would take in whatever the caller writes next.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DocTemplatesTest, DocumentLookupsAndTheFlag)
{
    const QString guid = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    // One GUID is stored with braces and the other without, and each must be found from either
    // form of the text.
    const int braced = add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                           {{QStringLiteral("DocumentGuid"), QLatin1Char('{') + guid + QLatin1Char('}')}, {QStringLiteral("doc_number"), QStringLiteral("A-17")}});
    const int bare = add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                         {{QStringLiteral("DocumentGuid"), QStringLiteral("11111111-2222-3333-4444-555555555555")}, {QStringLiteral("doc_number"), nullValue()}});
    struct Case {
        QString text;
        int expected;
    };
    // Outer spaces, braces and letter case make no difference to the match. A blank text, an
    // unknown GUID and a piece of SQL all give 0.
    const Case cases[] = {
        {guid, braced},
        {QLatin1Char('{') + guid + QLatin1Char('}'), braced},
        {QStringLiteral(" {") + guid.toLower() + QStringLiteral("} "), braced},
        {QStringLiteral("{11111111-2222-3333-4444-555555555555}"), bare},
        {QStringLiteral("11111111-2222-3333-4444-555555555555"), bare},
        {QStringLiteral("   "), 0},
        {QStringLiteral("99999999-2222-3333-4444-555555555555"), 0},
        {QStringLiteral("' or '1'='1"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDocumentIdByGuid(ctx(), c.text), c.expected) << c.text.toStdString();

    EXPECT_EQ(GetDocumentNumber(ctx(), braced), QStringLiteral("A-17"));
    EXPECT_EQ(GetDocumentNumber(ctx(), bare), QString());
    EXPECT_EQ(GetDocumentNumber(ctx(), 99999), QString());

    // Setting the flag of a document that does not exist changes nothing and raises nothing, and
    // the other document must keep its 0.
    SetDocFlag(ctx(), braced, 3);
    SetDocFlag(ctx(), 99999, 2);
    EXPECT_EQ(scalar(QStringLiteral("select flag from nakl where nakl_number=?"), {braced}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select flag from nakl where nakl_number=?"), {bare}).toInt(), 0);

    // The test adds no goods row for 42: the lookup gives the number held in the batch row.
    const int batch = add(QStringLiteral("reestr"), QStringLiteral("reestr_number"), {{QStringLiteral("tovar_number"), 42}});
    EXPECT_EQ(TovarNumberOfReestr(ctx(), batch), 42);
    EXPECT_EQ(TovarNumberOfReestr(ctx(), 99999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Runs the patterns above on each engine; without it they would be defined but not executed.
ORV_ON_BOTH_ENGINES(DocTemplatesTest);

} // namespace
