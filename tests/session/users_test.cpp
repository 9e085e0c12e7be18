/*
 * Checks the functions that read a user's switches, limits, names and number from the "user"
 * table, on both database engines. A test adds the rows it needs through addUser, which returns
 * the new user's number, and then reads them back through ctx(). The number 999 stands throughout
 * for a user without a row, because a Null column, a missing row and a name that is not a column
 * lead to different results. Many tests end by checking that ui() was shown no message, so an
 * ordinary "no" or empty answer has to stay silent.
 */
#include "db/connection.h"
#include "session/users.h"
#include "db/value.h"
#include "support/in_posting.h"
#include "support/main_schema_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class UsersTest : public MainSchemaTest {};

TEST_P(UsersTest, FlagReadersAnswerTheUsersSwitchWithNullAndMissingUsersAsNo)
{
    // The column name serves twice: it builds the rows the reader is tried on, and it names the
    // reader when a check fails. Each reader needs exactly this signature to fit the table.
    struct Reader {
        bool (*read)(Session&, int);
        const char* column;
    };
    const Reader readers[] = {
        {TovarListIsAccess, "tovar_sprav"},          {ClientListIsAccess, "cli_sprav"},
        {ArticlListIsAccess, "articl_sprav"},        {RouteListIsAccess, "route_sprav"},
        {AdminIsAccess, "admin"},                    {PointEditIsAccess, "point_sprav"},
        {CliZadIsAccess, "cli_zad"},                 {NegativeRestsIsAccess, "negative_rests"},
        {CashReportIsAccess, "cash_report_access"},  {ReportIsAccess, "report_access"},
        {SettlementsIsAccess, "settlements_access"}, {SaleMorePurchase, "sale_more_purchase"},
        {AllowChangePurchaseKurs, "allow_purchase_kurs"}, {AllowChangeSalesKurs, "allow_sales_kurs"},
    };
    // The three maps take their keys from the table, so a reader added there is tried with 1, 0
    // and Null without further changes.
    QVariantMap on, off, nulls;
    for (const Reader& r : readers) {
        on.insert(QString::fromLatin1(r.column), 1);
        off.insert(QString::fromLatin1(r.column), 0);
        nulls.insert(QString::fromLatin1(r.column), nullValue());
    }
    const int allOn = addUser(QStringLiteral("on"), on);
    const int allOff = addUser(QStringLiteral("off"), off);
    const int allNull = addUser(QStringLiteral("null"), nulls);
    for (const Reader& r : readers) {
        EXPECT_TRUE(r.read(ctx(), allOn)) << r.column;
        EXPECT_FALSE(r.read(ctx(), allOff)) << r.column;
        EXPECT_FALSE(r.read(ctx(), allNull)) << r.column;
        EXPECT_FALSE(r.read(ctx(), 999)) << r.column;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(UsersTest, DaysAndDiscountLimit)
{
    const int u = addUser(QStringLiteral("u"), {{QStringLiteral("days_backward"), 3}, {QStringLiteral("days_forward"), 1}, {QStringLiteral("max_discount"), 0.15}});
    // Null is stored explicitly here, so the answers for n don't depend on the columns' defaults.
    const int n = addUser(QStringLiteral("n"), {{QStringLiteral("days_backward"), nullValue()}, {QStringLiteral("max_discount"), nullValue()}});
    EXPECT_EQ(DaysBackward(ctx(), u), 3);
    EXPECT_EQ(DaysForward(ctx(), u), 1);
    EXPECT_DOUBLE_EQ(MaxDiscount(ctx(), u), 0.15);
    EXPECT_EQ(DaysBackward(ctx(), n), 0);
    EXPECT_EQ(MaxDiscount(ctx(), n), 0.0);
    EXPECT_EQ(DaysBackward(ctx(), 999), 0);
    EXPECT_EQ(DaysForward(ctx(), 999), 0);
    // A missing user and a Null limit differ here: Null reads as 0.0, no row as 1.0. The day
    // counts make no such difference and give 0 for both.
    EXPECT_EQ(MaxDiscount(ctx(), 999), 1.0);
    EXPECT_TRUE(ui().messages.isEmpty());

    // A limit that cannot be read gives no answer at all.
    ctx().setMainConnection(nullptr);   // no main connection any more
    // The error must get through instead of turning into the 1.0 of a missing user. Reads that
    // need the main connection have to come before this point.
    EXPECT_TRUE(raisesIn(QStringLiteral("MaxDiscount"), [&] { MaxDiscount(ctx(), u); }));
}

TEST_P(UsersTest, SeveralColumnsInOneReadAsTheSingleReadsGiveThem)
{
    const int u = addUser(QStringLiteral("u"), {{QStringLiteral("days_backward"), 3}, {QStringLiteral("days_forward"), nullValue()}});
    // The second name has blanks and capitals, so both ways of reading must trim it and ignore its
    // case; the first column holds Null.
    const QStringList columns{QStringLiteral("days_forward"), QStringLiteral(" Days_Backward "), QStringLiteral("user_name")};
    for (const int user : {u, 999}) {
        const QVariantList values = ReadUserColumns(ctx(), columns, user);
        ASSERT_EQ(values.size(), columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant single = ReadUserColumn(ctx(), columns.at(i), user);
            EXPECT_EQ(values.at(i), single) << user << " " << columns.at(i).toStdString();
            // Validity is compared separately, so the result doesn't rest on how QVariant equality
            // treats values without content.
            EXPECT_EQ(values.at(i).isValid(), single.isValid()) << user << " " << columns.at(i).toStdString();
        }
    }
    // The loop would pass if both reads were wrong alike; this fixed value rules that out. Index 1
    // also shows that values come back in the order asked for.
    EXPECT_EQ(ReadUserColumns(ctx(), columns, u).at(1).toInt(), 3);
    EXPECT_TRUE(ReadUserColumns(ctx(), {}, u).isEmpty());
    // One unknown name refuses the whole read before any statement is made.
    EXPECT_TRUE(raisesIn(QString(), [&] { ReadUserColumns(ctx(), {QStringLiteral("days_forward"), QStringLiteral("x from point --")}, u); }));
}

TEST_P(UsersTest, RouteListRightsTakeOnlyTheKnownWords)
{
    // Only edit and delete are set: delete is Null and approve keeps what addUser gives it, and
    // both must answer no.
    const int u = addUser(QStringLiteral("u"), {{QStringLiteral("r_l_edit"), 1}, {QStringLiteral("r_l_delete"), nullValue()}});
    EXPECT_TRUE(GetRouteListRight(ctx(), u, QStringLiteral("edit")));
    EXPECT_TRUE(GetRouteListRight(ctx(), u, QStringLiteral("Edit")));
    EXPECT_FALSE(GetRouteListRight(ctx(), u, QStringLiteral("approve")));
    EXPECT_FALSE(GetRouteListRight(ctx(), u, QStringLiteral("delete")));
    EXPECT_FALSE(GetRouteListRight(ctx(), 999, QStringLiteral("edit")));
    EXPECT_TRUE(ui().messages.isEmpty());

    // An unknown word raises, so it can't be mistaken for a right that is refused. The second word
    // starts with a known one, so the whole word has to match.
    for (const char* word : {"print", "edit from \"user\"; --", ""})
        EXPECT_TRUE(raisesIn(QStringLiteral("GetRouteListRight"), [&] { GetRouteListRight(ctx(), u, QString::fromLatin1(word)); })) << word;
}

TEST_P(UsersTest, NamesAndNumbers)
{
    const int ann = addUser(QStringLiteral("ann"), {{QStringLiteral("user_fullname"), QStringLiteral("Ann Lee")}});
    const int bob = addUser(QStringLiteral("bob"), {{QStringLiteral("user_fullname"), QString()}});
    const int nameless = addUser(QString(), {{QStringLiteral("user_fullname"), nullValue()}});
    // The Null name is written afterwards, over the empty text the row was added with.
    db().execute(QStringLiteral("update \"user\" set user_name=null where user_number=?"), {nameless});
    EXPECT_EQ(GetUserName(ctx(), ann), QStringLiteral("ann"));
    EXPECT_EQ(GetUserFullName(ctx(), ann), QStringLiteral("Ann Lee"));
    // An empty full name falls back to the user name. With both Null, as for nameless, the answer
    // is empty text.
    EXPECT_EQ(GetUserFullName(ctx(), bob), QStringLiteral("bob"));
    EXPECT_EQ(GetUserName(ctx(), nameless), QString());
    EXPECT_EQ(GetUserFullName(ctx(), nameless), QString());
    EXPECT_EQ(GetUserName(ctx(), 999), QString());
    EXPECT_EQ(GetUserFullName(ctx(), 999), QString());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(UsersTest, UserNumberOfAnActiveUserByTheTypedName)
{
    const int quoted = addUser(QStringLiteral("O'Neil"));
    // This user would be found if the typed name were cut at the quote in O'Neil.
    const int o = addUser(QStringLiteral("O"));
    const int closed = addUser(QStringLiteral("gone"), {{QStringLiteral("closed"), 1}});
    // Null in closed counts as active; only the 1 of the user above hides the name.
    const int open = addUser(QStringLiteral("Пётр"), {{QStringLiteral("closed"), nullValue()}});
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("O'Neil")), quoted);
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("  o'neil ")), quoted);
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("O")), o);
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("x' or '1'='1")), 0);
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("O' or user_name<>'")), 0);
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("gone")), 0);
    // SQLite's own lower() folds only ASCII letters, so a Cyrillic name shows that case is ignored
    // there too.
    EXPECT_EQ(GetUserNumber(ctx(), QStringLiteral("пётр")), open);
    EXPECT_EQ(GetUserNumber(ctx(), QString()), 0);
    // The row does exist, so the 0 for "gone" comes from its closed switch.
    EXPECT_NE(closed, 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(UsersTest, OnlyAColumnOfTheUserTableBecomesPartOfTheStatement)
{
    const int u = addUser(QStringLiteral("u"));
    EXPECT_EQ(ReadUserColumn(ctx(), QStringLiteral("USER_NAME"), u), QVariant(QStringLiteral("u")));
    // A column name can't be bound as a parameter. "1" and the text ending in a comment mark would
    // both make valid SQL if pasted in, so they must be refused beforehand.
    for (const char* column : {"no_such_column", "user_name from \"user\" --", "1", ""})
        EXPECT_TRUE(raisesIn(QString(), [&] { ReadUserColumn(ctx(), QString::fromLatin1(column), u); })) << column;
}
TEST_P(UsersTest, ColumnsReadTogetherForAPostingAnswerAsTheirOwnReadsWould)
{
    const int u = addUser(QStringLiteral("u"), {{QStringLiteral("days_backward"), 3}, {QStringLiteral("days_forward"), nullValue()},
                                                {QStringLiteral("sale_more_purchase"), 0}});
    const int v = addUser(QStringLiteral("v"), {{QStringLiteral("days_backward"), 5}});
    // The last name is no column. Reading together passes over it without raising, while asking
    // for it directly still raises at the end of the test.
    const QStringList together{QStringLiteral("days_backward"), QStringLiteral("days_forward"), QStringLiteral("sale_more_purchase"),
                               QStringLiteral("no such column")};
    // What each read answers before the posting, for the user read together, one without a row
    // and one not read together.
    struct Read {
        int user;
        QStringList columns;
        QVariantList expected;
    };
    // These answers are recorded before any update, for three users and three column lists each.
    QList<Read> reads;
    for (const int user : {u, 999, v})
        for (const QStringList& columns : {QStringList{QStringLiteral("days_backward"), QStringLiteral("days_forward")},
                                           QStringList{QStringLiteral(" Sale_More_Purchase ")}, QStringList{QStringLiteral("user_name")}})
            reads.append({user, columns, ReadUserColumns(ctx(), columns, user)});

    // Outside a posting nothing is kept.
    ReadUserColumnsForPosting(ctx(), together, u);
    db().execute(QStringLiteral("update \"user\" set days_backward=4 where user_number=?"), {u});
    EXPECT_EQ(ReadUserColumn(ctx(), QStringLiteral("days_backward"), u).toInt(), 4);
    // Puts back the recorded 3, so that what the posting keeps can be compared with the expected
    // values.
    db().execute(QStringLiteral("update \"user\" set days_backward=3 where user_number=?"), {u});

    InPosting posting(ctx());
    ReadUserColumnsForPosting(ctx(), together, u);
    // The second call must not drop what the first kept for u.
    ReadUserColumnsForPosting(ctx(), together, 999);
    // Changed behind the posting's back: the columns read together answer as read; the others,
    // and the user not read together, are read now.
    db().execute(QStringLiteral("update \"user\" set days_backward=9, days_forward=9, sale_more_purchase=1, user_name='w'"));
    for (const Read& r : reads) {
        const QVariantList values = ReadUserColumns(ctx(), r.columns, r.user);
        // The first column decides for the whole list, because no list mixes columns read together
        // with others. For u, days_backward still answers 3 although the row now holds 9; for v it
        // must no longer answer 5.
        const bool kept = r.user != v && r.columns.first() != QStringLiteral("user_name");
        ASSERT_EQ(values.size(), r.expected.size());
        for (int i = 0; i < values.size(); ++i) {
            if (kept) {
                EXPECT_EQ(values.at(i), r.expected.at(i)) << r.user << " " << r.columns.at(i).toStdString();
                EXPECT_EQ(values.at(i).isValid(), r.expected.at(i).isValid()) << r.user << " " << r.columns.at(i).toStdString();
            } else if (r.user != 999) {
                // This works only while the update writes values that differ from v's earlier
                // ones, defaults included. User 999 is left out because the update has no row of
                // that number to change.
                EXPECT_NE(values.at(i), r.expected.at(i)) << r.user << " " << r.columns.at(i).toStdString();
            }
        }
    }
    // An unknown name still refuses.
    EXPECT_TRUE(raisesIn(QString(), [&] { ReadUserColumns(ctx(), {QStringLiteral("no such column")}, u); }));
}

ORV_ON_BOTH_ENGINES(UsersTest);

} // namespace
