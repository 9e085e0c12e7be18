/*
 * Checks the values offered when the user has chosen none: the article of a document, the client,
 * the supplier, the franchise customer and the unit of measure, plus the mask of empty reference
 * books. Most of these defaults start from a stored number, held on the workstation or, for the
 * franchise customer, in the global parameters. That number is used if its record still exists and
 * fits; otherwise the default comes from the tables or is 0. The tests therefore build the records
 * first, store a number that fits or does not, and read the default again after each change.
 */
#include "common/settings/default_partners.h"
#include "common/settings/default_unit.h"
#include "common/settings/document_article.h"
#include "common/settings/empty_reference_books.h"
#include "db/value.h"
#include "support/lookup_fixture.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class DefaultsTest : public LookupTest {};

TEST_P(DefaultsTest, DefaultArticleIsTheStoredOpenOneOrTheFirstOpenOne)
{
    // act_pass tells the kinds of article apart: 0 is an active one, 1 a passive one.
    auto article = [&](const char* name, int closed, int actPass) {
        return add(QStringLiteral("articl"), QStringLiteral("articl_number"),
                   {{QStringLiteral("articl_name"), QString::fromLatin1(name)}, {QStringLiteral("closed"), closed}, {QStringLiteral("act_pass"), actPass}});
    };
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), 0);   // no article at all
    const int closedOne = article("closed", 1, 0);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), 0);   // no open article
    // Created before the active one, so it is the first open article. That makes the ordinary
    // fallback differ from the one of type 10, which has to skip it.
    const int passive = article("passive", 0, 1);
    const int active = article("active", 0, 0);
    const int stored = article("stored", 0, 1);

    EXPECT_EQ(ArticleNumberDef(ctx(), 7), passive);   // nothing stored: the first open one
    // The parameter's name ends with the document type, so this choice holds for type 7 alone.
    SetLocalParam(ctx(), QStringLiteral("ArticlNumber7"), stored);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), stored);
    // A stored article that has since been closed is ignored, and the search goes on as if nothing
    // were stored.
    SetLocalParam(ctx(), QStringLiteral("ArticlNumber7"), closedOne);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), passive);
    EXPECT_EQ(ArticleNumberDef(ctx(), 10), active);   // a debt correction falls back to an active one
    EXPECT_EQ(ArticleNumberDef(ctx(), 8), passive);   // other types keep their own parameter
    EXPECT_TRUE(ui().messages.isEmpty());
}

// With nothing stored on the workstation, a type takes the open article its last document in the
// books carries (made on another workstation, say), not the first article of all; a closed one
// is passed over for the one before it.
TEST_P(DefaultsTest, WithNothingStoredTheArticleIsTheOneTheTypesLastDocumentCarries)
{
    auto article = [&](const char* name, int closed) {
        return add(QStringLiteral("articl"), QStringLiteral("articl_number"),
                   {{QStringLiteral("articl_name"), QString::fromLatin1(name)}, {QStringLiteral("closed"), closed}, {QStringLiteral("act_pass"), 0}});
    };
    auto document = [&](int type, int articl) {
        return add(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), type}, {QStringLiteral("articl_number"), articl}});
    };
    const int takings = article("Sales takings", 0);
    const int purchases = article("Purchases", 0);
    const int rent = article("Rent", 1);
    // The last document of type 8 carries the closed Rent, so the one before it decides:
    // Purchases. As takings is the first open article, that answer cannot come from the general
    // fallback.
    document(7, takings);
    document(8, purchases);
    document(8, rent);
    EXPECT_EQ(ArticleNumberDef(ctx(), 8), purchases);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), takings);
    EXPECT_EQ(ArticleNumberDef(ctx(), 9), takings);   // no document of the type: the first open article
    SetLocalParam(ctx(), QStringLiteral("ArticlNumber8"), takings);
    EXPECT_EQ(ArticleNumberDef(ctx(), 8), takings);   // the workstation's own comes first
}

TEST_P(DefaultsTest, TheArticleItemListsOpenArticlesAndTheCurrentOne)
{
    auto article = [&](const char* name, int closed) {
        return add(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QString::fromLatin1(name)}, {QStringLiteral("closed"), closed}});
    };
    // Created in an order that is not alphabetical, to show that the choices are sorted by name.
    const int rent = article("Rent", 0);
    const int old = article("Old", 1);
    const int bank = article("Bank", 0);
    article("Closed too", 1);
    auto texts = [](const ArticlePropertyItem& item) {
        QStringList out;
        for (const ArticleChoice& c : item.choices)
            out << c.text;
        return out;
    };
    // Old is closed but is the current value, so it stays in the list; without it the item could
    // not show what the document holds. "Closed too" is left out.
    const ArticlePropertyItem open = articlePropertyItem(ctx(), old, false);
    EXPECT_EQ(open.initialValue, old);
    EXPECT_EQ(open.caption, QStringLiteral("Article"));
    EXPECT_EQ(texts(open), (QStringList{QStringLiteral("Bank"), QStringLiteral("Old"), QStringLiteral("Rent")}));
    EXPECT_EQ(open.choices.first().value, bank);
    EXPECT_EQ(open.choices.last().value, rent);
    // With the last argument true, closed articles are listed as well: all four.
    EXPECT_EQ(texts(articlePropertyItem(ctx(), rent, true)).size(), 4);
    // Once the current article is an open one, Old has no reason to be listed.
    EXPECT_EQ(texts(articlePropertyItem(ctx(), rent, false)), (QStringList{QStringLiteral("Bank"), QStringLiteral("Rent")}));
}

TEST_P(DefaultsTest, DefaultClientAndSupplierFallBackToTheFirstByName)
{
    // post is 1 for a client or supplier and 0 for a department of the firm.
    auto point = [&](const char* name, int post, int closed) {
        return add(QStringLiteral("point"), QStringLiteral("point_number"),
                   {{QStringLiteral("name_point"), QString::fromLatin1(name)}, {QStringLiteral("post"), post}, {QStringLiteral("closed"), closed}});
    };
    // With no points at all the answer is 0, not an error.
    EXPECT_EQ(ReceiverNumberDef(ctx()), 0);
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), 0);
    // First of all by name, but a department: it must not be picked as client or supplier, nor
    // accepted below when its number is stored.
    const int department = point("Aaa shop", 0, 0);
    const int closedClient = point("Abc closed", 1, 1);
    const int zeta = point("Zeta", 1, 0);
    // Comes before "Zeta" only when letter case is ignored; by character code "Z" sorts before
    // "b".
    const int beta = point("beta", 1, 0);

    EXPECT_EQ(ReceiverNumberDef(ctx()), closedClient);   // closed clients count
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), beta);           // but never as supplier; names in any case
    // The number exists but belongs to a department, so the first client by name is used instead.
    SetLocalParam(ctx(), QStringLiteral("receiver_number_def"), department);
    EXPECT_EQ(ReceiverNumberDef(ctx()), closedClient);
    SetLocalParam(ctx(), QStringLiteral("receiver_number_def"), zeta);
    EXPECT_EQ(ReceiverNumberDef(ctx()), zeta);
    // The same closed point that serves as the default client is refused as a supplier, even when
    // stored.
    SetLocalParam(ctx(), QStringLiteral("SUPPLIER_number_def"), closedClient);
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), beta);
    SetLocalParam(ctx(), QStringLiteral("SUPPLIER_number_def"), zeta);
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), zeta);
}

TEST_P(DefaultsTest, TheFranchiseCustomerIsTheStoredClientOrSupplier)
{
    EXPECT_EQ(GetFranchiseCustomerId(ctx()), 0);
    const int client = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("C")}, {QStringLiteral("post"), 1}});
    const int department = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("D")}, {QStringLiteral("post"), 0}});
    // A stored department gives 0. Unlike the client and supplier defaults, there is no fallback
    // to the first by name.
    param(QStringLiteral("FranchiseCustomerId"), 2, department);
    EXPECT_EQ(GetFranchiseCustomerId(ctx()), 0);
    // Changes the stored number in place; a parameter of type 2 keeps its value in long_value.
    db().execute(QStringLiteral("update orv_par set long_value=? where param_name='FranchiseCustomerId'"), {client});
    EXPECT_EQ(GetFranchiseCustomerId(ctx()), client);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DefaultsTest, DefaultUnitIsTheStoredOneOrTheFirstByName)
{
    const int pieces = add(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
    const int kilo = add(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("Kg")}});
    // Nothing is stored yet, so the first by name wins: "Kg" before "pcs", although pcs was added
    // first.
    EXPECT_EQ(IzmerNumberDefault(ctx()), kilo);
    SetLocalParam(ctx(), QStringLiteral("IzmerNumberDefault"), pieces);
    EXPECT_EQ(IzmerNumberDefault(ctx()), pieces);
    // The stored number now points to no unit. The default falls back to the remaining one, but
    // the reading neither corrects the stored number nor adds a unit, as the two checks after it
    // show.
    db().execute(QStringLiteral("delete from izmer where izmer_number=?"), {pieces});
    EXPECT_EQ(IzmerNumberDefault(ctx()), kilo);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("IzmerNumberDefault"), 0).toInt(), pieces);
    EXPECT_EQ(count(QStringLiteral("izmer")), 1);
}

TEST_P(DefaultsTest, AnEmptyUnitTableGetsADefaultUnitInTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char* name;
    };
    // Languages 0 and 2 get the Cyrillic name, 1 and 3 the English one.
    const Case cases[] = {{1, "unit"}, {0, "шт"}, {2, "шт"}, {3, "unit"}};
    for (const Case& c : cases) {
        // A default unit is created only in an empty table; without this the unit of the previous
        // case would be returned in its old language.
        db().execute(QStringLiteral("delete from izmer"));
        SetLocalParam(ctx(), QStringLiteral("code_lng"), c.language);
        const int n = IzmerNumberDefault(ctx());
        EXPECT_GT(n, 0);
        EXPECT_EQ(scalar(QStringLiteral("select izmer_name from izmer where izmer_number=?"), {n}).toString(), QString::fromUtf8(c.name));
        // The new unit is also marked as the default in its own record, and a single record is
        // added.
        EXPECT_EQ(scalar(QStringLiteral("select default_izmer from izmer where izmer_number=?"), {n}).toInt(), 1);
        EXPECT_EQ(count(QStringLiteral("izmer")), 1);
    }
}

TEST_P(DefaultsTest, EmptyReferenceBooksSetTheirBits)
{
    // The mask has a bit set for each book that is empty. With a user present it is 253, that is
    // 255 without the bit worth 2.
    add(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("admin")}});
    EXPECT_EQ(EmptySpravMask(ctx()), 253);
    add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 0}});
    add(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("post"), 0}});   // a department group
    // The department clears the bit worth 4. The group beside it clears none, because a group of
    // departments does not count as a client group.
    EXPECT_EQ(EmptySpravMask(ctx()), 253 - 4);
    add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}});
    add(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("post"), 1}});
    add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("x")}});
    add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("x")}});
    add(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("x")}});
    // The five records just added clear the bits 8, 16, 32, 64 and 128, 248 together: 249 - 248 =
    // 1, the bit that the article clears next.
    EXPECT_EQ(EmptySpravMask(ctx()), 1);
    add(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("x")}});
    EXPECT_EQ(EmptySpravMask(ctx()), 0);
}

ORV_ON_BOTH_ENGINES(DefaultsTest);

} // namespace
