/*
 * Runs the readers of stored settings against a test database and compares what they return with
 * the rows just written. The param helper puts rows into orv_par, SetLocalParam sets workstation
 * values, and the readers get both through ctx(), while ui() collects the messages they raise. Two
 * groups are covered: the switches that shape the extra SQL condition for finding a batch, and
 * single values with a default or a fallback. Rows pile up within a test, so defaults must be
 * checked before the first setting is stored, and the order of steps is part of what is tested.
 */
#include "common/settings/settings_readers.h"
#include "workstation/local_params.h"
#include "db/value.h"
#include "support/lookup_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Adds nothing to LookupTest but a suite name of its own, which the TEST_P tests and the
// ORV_ON_BOTH_ENGINES line at the end must share.
class SettingsReadersTest : public LookupTest {};

TEST_P(SettingsReadersTest, WithoutBatchSettingsEveryFieldIsOffAndNoConditionIsAdded)
{
    const RezOn1_8 r = GetRezOn1_8(ctx());
    EXPECT_FALSE(r.add_ree_post);
    EXPECT_FALSE(r.cena_rozn_grouping);
    // The accessors count attributes from 1 to 8, like the numbered fields rez_on1 to rez_on8, not
    // from 0.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(r.rezOn(n));
        EXPECT_TRUE(r.rezName(n).isEmpty());
        EXPECT_FALSE(r.rezCh(n));
    }
    // Real values are passed for the supplier, the first attribute and the price, so the empty
    // condition can only come from the missing settings.
    const SqlCondition c = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, {QStringLiteral("A")}, 12.5, 0);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(c.params.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(SettingsReadersTest, SettingsAreReadByNameInAnyLetterCase)
{
    // The second argument goes with the kind of value: 1 for a switch, 0 for text, and further
    // down 2 for a whole number and 3 for a fraction.
    param(QStringLiteral("ADD_REE_POST"), 1, true);
    param(QStringLiteral("rez_on3"), 1, true);
    param(QStringLiteral("rez_name3"), 0, QStringLiteral("Colour"));
    param(QStringLiteral("Rez_Ch8"), 1, true);
    // A row that stores false must read the same as no row at all: rez_on4 has such a row and
    // rez_on1 has none, and both end up off.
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

TEST_P(SettingsReadersTest, ANullValueStopsTheReadingAtItsRowAndIsReported)
{
    param(QStringLiteral("add_ree_post"), 1, true);
    // Written by hand because the row must have no value in any value column. It stands between
    // two good rows, so the checks below can tell what was read before it from what was skipped
    // after it.
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type) values ('rez_name2', 0)"));
    param(QStringLiteral("rez_on3"), 1, true);
    const RezOn1_8 r = GetRezOn1_8(ctx());
    EXPECT_TRUE(r.add_ree_post);   // read before the Null row
    EXPECT_FALSE(r.rez_on3);       // after it
    EXPECT_TRUE(reported(QStringLiteral("GetRezOn1_8")));
}

TEST_P(SettingsReadersTest, BatchConditionsFollowTheSettings)
{
    struct Case {
        const char* name;
        QStringList on;   // parameters switched on
        QString sql;
        QVariantList params;
    };
    // Attribute n takes the entry at index n - 1. With attributes 1 and 3 on, "A" and "B" are
    // bound and "x2" is passed over, because attribute 2 is off.
    const QStringList values{QStringLiteral("A"), QStringLiteral("x2"), QStringLiteral("B")};
    // Each part starts with "and(", so the text can be appended straight to an existing where
    // clause, and the parameters stand in the order of their question marks. Attribute 8 lies
    // beyond the three given values and is bound as an empty text instead of being dropped. A
    // price becomes a range of 1E-9 to either side, so the second price, 0, gives -1E-9 to 1E-9.
    const Case cases[] = {
        {"supplier", {QStringLiteral("add_ree_post")}, QStringLiteral("and(post_number=?)"), {15}},
        {"attributes 1 and 3", {QStringLiteral("rez_on1"), QStringLiteral("rez_on3")}, QStringLiteral("and(rezerv1=?)and(rezerv3=?)"),
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"attribute 8 without a value", {QStringLiteral("rez_on8")}, QStringLiteral("and(rezerv8=?)"), {QString()}},
        {"prices", {QStringLiteral("cena_rozn_grouping")}, QStringLiteral("and(cena_rozn between ? and ?)and(cena_dol between ? and ?)"),
         {12.5 - 1E-9, 12.5 + 1E-9, -1E-9, 1E-9}},
    };
    for (const Case& c : cases) {
        // The table outlives a pass of the loop. Without this, the "attributes 1 and 3" case would
        // still have add_ree_post on and get the supplier part too.
        db().execute(QStringLiteral("delete from orv_par"));
        for (const QString& p : c.on)
            param(p, 1, true);
        const SqlCondition got = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, values, 12.5, 0);
        EXPECT_EQ(got.sql, c.sql) << c.name;
        // Must be an ASSERT: the loop below indexes got.params by the expected size and would run
        // past the end of a shorter list.
        ASSERT_EQ(got.params.size(), c.params.size()) << c.name;
        for (int i = 0; i < c.params.size(); ++i)
            EXPECT_EQ(got.params[i], c.params[i]) << c.name << " value " << i;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(SettingsReadersTest, TheConditionFindsTheBatchWhoseValuesAreWrittenAsTheyStand)
{
    for (const char* p : {"add_ree_post", "rez_on1", "rez_on2", "cena_rozn_grouping"})
        param(QString::fromLatin1(p), 1, true);
    // Adds a batch that differs from its siblings only in supplier, first attribute and price. The
    // second attribute holds quotes, brackets and an "or", so it matches only if it reaches the
    // database as a value and not as SQL text.
    auto batch = [&](int post, const QString& r1, double price) {
        return add(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                   {{QStringLiteral("point_number"), 1}, {QStringLiteral("tovar_number"), 7}, {QStringLiteral("post_number"), post},
                    {QStringLiteral("rezerv1"), r1}, {QStringLiteral("rezerv2"), QStringLiteral("')or(1=1")},
                    {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), 0.0}});
    };
    // Three of the four batches miss the search by one value each: this one by price, the third by
    // supplier and the fourth by its first attribute. A dropped condition would therefore let an
    // extra row into the result.
    batch(15, QStringLiteral("O'Brien"), 12.6);
    const int wanted = batch(15, QStringLiteral("O'Brien"), 12.5);
    batch(16, QStringLiteral("O'Brien"), 12.5);
    batch(15, QStringLiteral("Other"), 12.5);

    // The attribute is given in lower case and still has to find "O'Brien". The price is off by
    // 4E-10, so the range runs from 12.4999999994 to 12.5000000014, which holds 12.5 but not 12.6.
    const SqlCondition c = dop_ree_sel(ctx(), QStringLiteral("post_number"), 15, {QStringLiteral("o'brien"), QStringLiteral("')or(1=1")},
                                       12.5 + 4E-10, 0);
    // The point and goods numbers come first because their question marks stand before the
    // appended condition; placeholders are filled by position.
    QVariantList params{1, 7};
    params += c.params;
    QSqlQuery q = db().query(QStringLiteral("select reestr_number from reestr where (point_number=?)and(tovar_number=?)") + c.sql, params);
    QList<int> found;
    while (q.next())
        found << q.value(0).toInt();
    EXPECT_EQ(found, QList<int>{wanted});
}

TEST_P(SettingsReadersTest, AFieldNameThatIsNoColumnNameIsRefused)
{
    param(QStringLiteral("add_ree_post"), 1, true);
    // The field name becomes part of the SQL text and cannot be bound like a value, so it has to
    // look like a column name. A refused name gives an empty condition and a report under the
    // function's name.
    const SqlCondition c = dop_ree_sel(ctx(), QStringLiteral("post_number=0)or(1"), 15, {}, 0, 0);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(reported(QStringLiteral("dop_ree_sel")));
}

TEST(TimeOfDateChangeDefault, IsTheUtcHourAtWhichTheLocalDateChanges)
{
    // The bias is in minutes and is added to 24 hours: -120 gives 22, and 300 gives 29, which is
    // not wrapped to 5. Half hours go to the even hour: -330 is 18.5 and gives 18, -270 is 19.5
    // and gives 20, -210 is 20.5 and gives 20. The function returns the hours as a fraction of a
    // day.
    struct Case {
        int bias;
        double hours;
    };
    const Case cases[] = {{-120, 22}, {300, 29}, {-330, 18}, {0, 24}, {-270, 20}, {-210, 20}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(timeOfDateChangeDefault(c.bias), c.hours / 24.0) << c.bias;
}

TEST_P(SettingsReadersTest, TimeOfDateChangeIsTheStoredValueOrTheWorkstationsDefault)
{
    // The expected value is worked out from the machine's own bias, so the check holds in whatever
    // time zone the tests run.
    EXPECT_DOUBLE_EQ(TimeOfDateChange(ctx()), timeOfDateChangeDefault(TimeZoneBias()));
    param(QStringLiteral("TimeOfDateChange"), 3, 0.875);
    EXPECT_DOUBLE_EQ(TimeOfDateChange(ctx()), 0.875);
}

TEST_P(SettingsReadersTest, PlainReadersGiveTheirDefaultsAndTheStoredValues)
{
    // These four checks need an empty table: they pin the defaults that apply while no row is
    // stored.
    EXPECT_TRUE(DocumentSequenceCheck(ctx()));
    EXPECT_EQ(MoneyName(ctx()), QStringLiteral("руб."));
    EXPECT_EQ(Val_P(ctx()), 0);
    EXPECT_EQ(GetFranchiseCustomerId(ctx()), 0);
    // The default is true, so only a stored false can show that the row is read.
    param(QStringLiteral("DocumentSequenceCheck"), 1, false);
    param(QStringLiteral("money_name"), 0, QStringLiteral("грн."));
    param(QStringLiteral("val_p"), 1, true);
    EXPECT_FALSE(DocumentSequenceCheck(ctx()));
    EXPECT_EQ(MoneyName(ctx()), QStringLiteral("грн."));
    // A switch that is on comes back as -1, not 1, so a caller should compare it with 0.
    EXPECT_EQ(Val_P(ctx()), -1);

    const int client = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("C")}, {QStringLiteral("post"), 1}});
    const int department = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("D")}, {QStringLiteral("post"), 0}});
    // The stored number belongs to a point with post 0, which is not a client, so the reader
    // answers 0 as if nothing were stored. Pointing the same row at the client makes it count.
    param(QStringLiteral("FranchiseCustomerId"), 2, department);
    EXPECT_EQ(GetFranchiseCustomerId(ctx()), 0);
    db().execute(QStringLiteral("update orv_par set long_value=? where param_name='FranchiseCustomerId'"), {client});
    EXPECT_EQ(GetFranchiseCustomerId(ctx()), client);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(SettingsReadersTest, DecimalSeparatorAndPercentTextsFollowTheWorkstationsNumberFormat)
{
    EXPECT_EQ(CelDrob(ctx()), QStringLiteral("."));
    // The separator follows the context's locale at the time of the call. The German locale stays
    // set for the cases below, which is why they are written with a comma.
    ctx().setSystemLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CelDrob(ctx()), QStringLiteral(","));

    struct Case {
        const char* text;
        QVariant expected;
    };
    // Blanks around the text are ignored and one percent sign divides by 100, so "  7,5 %  " gives
    // 0.075. An empty text is 0, but a percent sign without a number or a second percent sign
    // gives the text "Error" in place of a number.
    const Case cases[] = {
        {"", 0.0},
        {"  7,5 %  ", 0.075},
        {"12", 12.0},
        {"-3,25", -3.25},
        {"%", QStringLiteral("Error")},
        {"abc", QStringLiteral("Error")},
        {"5 %%", QStringLiteral("Error")},
    };
    for (const Case& c : cases) {
        const QVariant v = ValOrPercent(ctx(), QString::fromUtf8(c.text));
        if (c.expected.typeId() == QMetaType::QString) {
            EXPECT_EQ(v, c.expected) << c.text;
        } else {
            ASSERT_EQ(v.typeId(), QMetaType::Double) << c.text;
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble()) << c.text;
        }
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(SettingsReadersTest, DefaultArticleIsTheStoredOpenOneOrTheFirstOpenOne)
{
    auto article = [&](const char* name, int closed, int actPass) {
        return add(QStringLiteral("articl"), QStringLiteral("articl_number"),
                   {{QStringLiteral("articl_name"), QString::fromLatin1(name)}, {QStringLiteral("closed"), closed}, {QStringLiteral("act_pass"), actPass}});
    };
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), 0);   // no article at all
    const int closedOne = article("closed", 1, 0);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), 0);   // no open article
    const int passive = article("passive", 0, 1);
    const int active = article("active", 0, 0);
    const int stored = article("stored", 0, 1);

    // "active" comes first by name, yet "passive" is expected: the first open article is the one
    // added earliest.
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), passive);   // nothing stored: the first open one
    // The parameter's name ends in the document type, so this choice applies to type 7 only.
    SetLocalParam(ctx(), QStringLiteral("ArticlNumber7"), stored);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), stored);
    SetLocalParam(ctx(), QStringLiteral("ArticlNumber7"), closedOne);
    EXPECT_EQ(ArticleNumberDef(ctx(), 7), passive);
    // Type 10 passes over "passive", although it is the first open article, because its act_pass
    // is 1.
    EXPECT_EQ(ArticleNumberDef(ctx(), 10), active);   // a debt correction falls back to an active one
    EXPECT_EQ(ArticleNumberDef(ctx(), 8), passive);   // other types keep their own parameter
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(SettingsReadersTest, DefaultClientAndSupplierFallBackToTheFirstByName)
{
    auto point = [&](const char* name, int post, int closed) {
        return add(QStringLiteral("point"), QStringLiteral("point_number"),
                   {{QStringLiteral("name_point"), QString::fromLatin1(name)}, {QStringLiteral("post"), post}, {QStringLiteral("closed"), closed}});
    };
    EXPECT_EQ(ReceiverNumberDef(ctx()), 0);
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), 0);
    // Sorts before the clients by name but has post 0, so it must never be picked, whether by the
    // fallback or when its number is stored.
    const int department = point("Aaa shop", 0, 0);
    const int closedClient = point("Abc closed", 1, 1);
    const int zeta = point("Zeta", 1, 0);
    // In plain byte order "Zeta" would come before "beta", so getting beta as the supplier shows
    // that letter case is ignored.
    const int beta = point("beta", 1, 0);

    EXPECT_EQ(ReceiverNumberDef(ctx()), closedClient);   // closed clients count
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), beta);           // but never as supplier; names in any case
    SetLocalParam(ctx(), QStringLiteral("receiver_number_def"), department);
    EXPECT_EQ(ReceiverNumberDef(ctx()), closedClient);
    SetLocalParam(ctx(), QStringLiteral("receiver_number_def"), zeta);
    EXPECT_EQ(ReceiverNumberDef(ctx()), zeta);
    // A stored number has to pass the same test as the fallback: a closed client is refused as
    // supplier, and the first open one by name is used.
    SetLocalParam(ctx(), QStringLiteral("SUPPLIER_number_def"), closedClient);
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), beta);
    SetLocalParam(ctx(), QStringLiteral("SUPPLIER_number_def"), zeta);
    EXPECT_EQ(SUPPLIERNumberDef(ctx()), zeta);
}

TEST_P(SettingsReadersTest, ClientRateGivesAClientWithoutOneTheCurrentRate)
{
    param(QStringLiteral("current_kurs"), 3, 41.5);
    // A rate of 0 and a Null rate both count as no rate; the two clients cover one form each.
    const int noRate = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}, {QStringLiteral("client_kurs"), 0.0}});
    const int nullRate = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}, {QStringLiteral("client_kurs"), nullValue()}});
    const int own = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("post"), 1}, {QStringLiteral("client_kurs"), 39.0}, {QStringLiteral("transport_pr"), 2.5}});

    EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), own), 41.5);   // client rates are off
    param(QStringLiteral("use_cli_kurs"), 1, true);
    EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), own), 39.0);
    EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), 9999), 41.5);
    for (int client : {noRate, nullRate}) {
        EXPECT_DOUBLE_EQ(current_cli_kurs(ctx(), client), 41.5);
        // Reading the rate is not free of side effects: the current rate is also written to the
        // client's row, replacing the 0 or the Null.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select client_kurs from point where point_number=?"), {client}).toDouble(), 41.5);
    }
    EXPECT_DOUBLE_EQ(getClientTransportationPercent(ctx(), own), 2.5);
    EXPECT_DOUBLE_EQ(getClientTransportationPercent(ctx(), noRate), 0);
    EXPECT_DOUBLE_EQ(getClientTransportationPercent(ctx(), 9999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(SettingsReadersTest);

} // namespace
