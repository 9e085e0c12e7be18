/*
 * Checks the settings that decide which attributes tell one batch of goods from another, and the
 * SQL condition built from them. GetRezOn1_8 reads the switches from orv_par; dop_ree_sel reads
 * the same settings and returns a text of " and(...)" pieces with the values for its parameter
 * marks in matching order. Some tests compare that text and its values directly, others append it
 * to a query on reestr and look at the rows found. Values travel as parameters, while the
 * supplier's field name becomes part of the text and so has to be a column name.
 */
#include "common/settings/batch_attributes.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class BatchAttributesTest : public LookupTest {};

TEST_P(BatchAttributesTest, WithoutBatchSettingsEveryFieldIsOffAndNoConditionIsAdded)
{
    const RezOn1_8 r = GetRezOn1_8(ctx());
    EXPECT_FALSE(r.add_ree_post);
    EXPECT_FALSE(r.cena_rozn_grouping);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(r.rezOn(n));
        EXPECT_TRUE(r.rezName(n).isEmpty());
        EXPECT_FALSE(r.rezCh(n));
    }
    // Supplier, attribute and price are all passed, yet nothing is added: the settings decide what
    // takes part in the condition, not the presence of a value.
    const SqlCondition c = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, {QStringLiteral("A")}, 12.5, 0);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(c.params.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchAttributesTest, SettingsAreReadByNameInAnyLetterCase)
{
    param(QStringLiteral("ADD_REE_POST"), 1, true);
    param(QStringLiteral("rez_on3"), 1, true);
    param(QStringLiteral("rez_name3"), 0, QStringLiteral("Colour"));
    param(QStringLiteral("Rez_Ch8"), 1, true);
    // A switch stored as false must read the same as rez_on1, which is not stored at all.
    param(QStringLiteral("rez_on4"), 1, false);
    const RezOn1_8 r = GetRezOn1_8(ctx());
    EXPECT_TRUE(r.add_ree_post);
    EXPECT_FALSE(r.cena_rozn_grouping);
    EXPECT_TRUE(r.rez_on3);
    EXPECT_EQ(r.rez_name3, QStringLiteral("Colour"));
    EXPECT_TRUE(r.rez_ch8);
    EXPECT_FALSE(r.rez_on4);
    EXPECT_FALSE(r.rez_on1);
}

TEST_P(BatchAttributesTest, AStoredNullValueIsAFailureOfTheReading)
{
    param(QStringLiteral("add_ree_post"), 1, true);
    // The row names no value column, so its value stays null. That is an error to the reader, not
    // an empty name, even though the other setting is sound.
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type) values ('rez_name2', 0)"));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetRezOn1_8"), [&] { GetRezOn1_8(ctx()); }));
    // The condition builder reads the same settings: the failure keeps the reader's name.
    EXPECT_TRUE(raisesIn(QStringLiteral("GetRezOn1_8"), [&] { dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, {}, 0, 0); }));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchAttributesTest, BatchConditionsFollowTheSettings)
{
    // A price is matched within 1E-9 on either side, not for equality: 12.5 becomes between 12.5 -
    // 1E-9 and 12.5 + 1E-9. The last argument, 0, gives the bounds for cena_dol in the same way.
    struct Case {
        const char* name;
        QStringList on;   // parameters switched on
        QString sql;
        QVariantList params;
    };
    // Values go by position: "A" belongs to rezerv1 and "B" to rezerv3, while "x2" is skipped
    // because rez_on2 is off. The list ends before attribute 8, which then gets an empty text and
    // also accepts null.
    const QStringList values{QStringLiteral("A"), QStringLiteral("x2"), QStringLiteral("B")};
    const Case cases[] = {
        {"supplier", {QStringLiteral("add_ree_post")}, QStringLiteral(" and(post_number=?)"), {15}},
        {"attributes 1 and 3", {QStringLiteral("rez_on1"), QStringLiteral("rez_on3")}, QStringLiteral(" and(rezerv1=?) and(rezerv3=?)"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"attribute 8 without a value", {QStringLiteral("rez_on8")}, QStringLiteral(" and(rezerv8=? or rezerv8 is null)"), {QStringLiteral("")}},
        {"prices", {QStringLiteral("cena_rozn_grouping")}, QStringLiteral(" and(cena_rozn between ? and ?) and(cena_dol between ? and ?)"),
         {12.5 - 1E-9, 12.5 + 1E-9, -1E-9, 1E-9}},
    };
    for (const Case& c : cases) {
        // Switches left from the previous case would add their own pieces to this condition.
        db().execute(QStringLiteral("delete from orv_par"));
        for (const QString& p : c.on)
            param(p, 1, true);
        const SqlCondition got = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, values, 12.5, 0);
        EXPECT_EQ(got.sql, c.sql) << c.name;
        // Stops here on a different count, since the loop below indexes both lists.
        ASSERT_EQ(got.params.size(), c.params.size()) << c.name;
        for (int i = 0; i < c.params.size(); ++i)
            EXPECT_EQ(got.params[i], c.params[i]) << c.name << " value " << i;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchAttributesTest, TheConditionFindsTheBatchWhoseValuesAreWrittenAsTheyStand)
{
    for (const char* p : {"add_ree_post", "rez_on1", "rez_on2", "cena_rozn_grouping"})
        param(QString::fromLatin1(p), 1, true);
    // rezerv2 holds a quote and brackets that would change the meaning of the condition if written
    // into its text; as a parameter it is compared as plain text.
    auto batch = [&](int post, const QString& r1, double price) {
        return add(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                   {{QStringLiteral("point_number"), 1}, {QStringLiteral("tovar_number"), 7}, {QStringLiteral("post_number"), post},
                    {QStringLiteral("rezerv1"), r1}, {QStringLiteral("rezerv2"), QStringLiteral("')or(1=1")},
                    {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), 0.0}});
    };
    // Each unwanted batch differs from the wanted one in a single field: here the price, below the
    // supplier and then rezerv1. A piece missing from the condition would therefore let one of
    // them through.
    batch(15, QStringLiteral("O'Brien"), 12.6);
    const int wanted = batch(15, QStringLiteral("O'Brien"), 12.5);
    batch(16, QStringLiteral("O'Brien"), 12.5);
    batch(15, QStringLiteral("Other"), 12.5);

    // The attribute is given in other letter case and the price is 4E-10 off, within the 1E-9
    // allowed; both must still match.
    const SqlCondition c = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, {QStringLiteral("o'brien"), QStringLiteral("')or(1=1")},
                                       12.5 + 4E-10, 0);
    // Marks are filled by position, so the query's own two values come before those of the
    // condition.
    QVariantList params{1, 7};
    params += c.params;
    // Appended right after a parameter mark, as a caller's own condition may end.
    Cursor q = db().query(QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number=?") + c.sql, params);
    QList<int> found;
    while (q.next())
        found << q.value(0).toInt();
    EXPECT_EQ(found, QList<int>{wanted});
}

TEST_P(BatchAttributesTest, AnEmptyValueFindsBatchesStoredEitherWayAndAValueOnlyItself)
{
    param(QStringLiteral("rez_on1"), 1, true);
    auto batch = [&](const QVariant& r1) {
        return add(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                   {{QStringLiteral("point_number"), 1}, {QStringLiteral("tovar_number"), 7}, {QStringLiteral("rezerv1"), r1}});
    };
    // An empty text and a null are different values to the database, but both mean "no value" here
    // and must be found together.
    const int stored = batch(QStringLiteral(""));
    const int null = batch(QVariant());
    const int red = batch(QStringLiteral("red"));
    struct Case {
        const char* what;
        QString wanted;
        QList<int> found;
    };
    // A null QString has to act like an empty one, and "RED" finds "red" but neither of the
    // batches without a value.
    const Case cases[] = {
        {"empty text", QStringLiteral(""), {stored, null}},
        {"no value", QString(), {stored, null}},
        {"a value", QStringLiteral("RED"), {red}},
    };
    for (const Case& c : cases) {
        const SqlCondition cond = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, {c.wanted}, 0, 0);
        QVariantList params{7};
        params += cond.params;
        Cursor q = db().query(QStringLiteral("select reestr_number from reestr where tovar_number=?") + cond.sql + QStringLiteral(" order by reestr_number"),
                              params);
        QList<int> found;
        while (q.next())
            found << q.value(0).toInt();
        EXPECT_EQ(found, c.found) << c.what;
    }
}

TEST_P(BatchAttributesTest, AFieldNameThatIsNoColumnNameIsRefused)
{
    param(QStringLiteral("add_ree_post"), 1, true);
    // A column name cannot be passed as a parameter. The supplier switch is on so that the name is
    // really needed for the condition.
    EXPECT_TRUE(raisesIn(QStringLiteral("dop_ree_sel"), [&] { dop_ree_sel(ctx(), QStringLiteral("post_number=0)or(1"), 15, {}, 0, 0); }));
}

ORV_ON_BOTH_ENGINES(BatchAttributesTest);

} // namespace
