/*
 * Exercises the client card against a test database: saving, child rows, closing, card numbers,
 * discount copying, deletion, searching, groups and picking. Most tests share one pattern: set
 * rows up by SQL or fixture helpers, drive a ClientCard or a free function, then compare the
 * messages collected by ui() and the rows actually stored. Snapshots of whole tables taken before
 * the call and compared after it also catch writes that nobody asked for. A card is loaded before
 * it is used, with 0 for a new client, and must be inserted before rows that refer to its number
 * can be written. The rules that need no database are checked in one plain test.
 */
#include "clients/client_card.h"

#include "clients/client_deletion.h"
#include "clients/client_pick.h"
#include "clients/client_queries.h"
#include "clients/department_card.h"
#include "clients/user_card.h"
#include "clients/party_groups.h"
#include "clients/clients_fixture.h"
#include "db/query_runner.h"
#include "documents/clipboard/goods_pastes.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "session/global_params.h"

#include <QMap>
#include <algorithm>
#include <functional>

namespace orv::test {
namespace {

// Adds to the shared clients fixture the helpers for filling a card and for writing and reading
// discount steps. The clients, departments and groups named in the tests, such as acme, north and
// retail, are keys that come from the base class.
class ClientCardTest : public ClientsTest {
protected:
    // A new client card with the name and the group filled as the window's controls would.
    ClientCard newCard(int group)
    {
        // Loading 0 starts a new record instead of reading one. A group of 0 leaves the group
        // column untouched, which is how the tests get a card without a group.
        ClientCard card(ctx());
        card.load(0);
        if (group)
            card.row().setValue(QStringLiteral("cli_group_number"), group);
        return card;
    }
    // The name and the card number go in twice: into the row, which is what gets stored, and as
    // arguments to save. A test that sets only one of the two would check one text and store
    // another.
    bool saveNew(ClientCard& card, const QString& name, const QString& cardNumber)
    {
        card.row().setValue(QStringLiteral("name_point"), name);
        card.row().setValue(QStringLiteral("card_number"), cardNumber);
        return card.save(name, cardNumber);
    }
    // Reads the stored steps straight from the table, not through a card, as sum/percent/period; a
    // step of 1000, 0.03 and 30 days reads "1000/0.03/30". Ordering by the key gives the order of
    // insertion, so whole lists can be compared.
    QStringList steps(int client)
    {
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select sales_sum, discount_percent, sales_period from discount_rules where point_number=? "
                                                             "order by discount_rules_number"),
                                        {client});
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1/%2/%3").arg(rs->value(0).toDouble()).arg(rs->value(1).toDouble()).arg(rs->value(2).toInt());
        return out;
    }
    // Writes a discount step past the card, for tests that need steps to exist beforehand, and
    // returns the key of the new row.
    int step(int client, double sum, double percent, int period)
    {
        return insert(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
                      {{"point_number", client}, {"sales_sum", sum}, {"discount_percent", percent}, {"sales_period", period}});
    }
};

// Each refusal of the save shows its message with what it names and writes nothing; the
// comparisons are whole and ignore letter case, so a wildcard or an apostrophe is a character.
TEST_P(ClientCardTest, SaveChecksRefuseWithTheirMessageAndWriteNothing)
{
    // Only the presence of this client matters. If the name check used a LIKE pattern, the
    // underscore in "A_B" would match the X here and the last case below would be refused.
    const int axb = partner(QStringLiteral("AXB"), {{"cli_group_number", retail}});
    Q_UNUSED(axb);
    // Puts a card number on a department, so that the "dept-card" case shows two things at once:
    // departments count as holders of a card, and the comparison ignores case.
    db().execute(QStringLiteral("update point set card_number='DEPT-CARD' where point_number=?"), {north});
    // A taken name is reported in its stored spelling, so " north " gives "North", which also
    // shows that outer blanks do not count. A taken card is reported as typed, followed by its
    // holder. "28000000000%" would match 2800000000004 as a pattern but is saved as plain text.
    // The case that saves stands last, so the refusals before it run against unchanged clients.
    const struct {
        const char* name;
        const char* card;
        bool group;
        MessageId message;   // 0: saved
        QStringList params;
    } cases[] = {
        {"   ", "", true, Msg::ClientNameEmpty, {}},
        {"Fresh", "", false, Msg::ClientGroupMissing, {}},
        {"Fresh", "2800000000004", true, Msg::DiscountCardTaken, {QStringLiteral("2800000000004"), QStringLiteral("Acme")}},
        {"Fresh", "dept-card", true, Msg::DiscountCardTaken, {QStringLiteral("dept-card"), QStringLiteral("North")}},
        {"ACME", "", true, Msg::ClientNameTaken, {QStringLiteral("Acme")}},
        {" north ", "", true, Msg::ClientNameTaken, {QStringLiteral("North")}},
        {"o'brien & sons", "", true, Msg::ClientNameTaken, {QStringLiteral("O'Brien & Sons")}},
        {"A_B", "28000000000%", true, MessageId{}, {}},
    };
    for (const auto& c : cases) {
        ui().clear();
        // Taken anew for each case, so the difference further down can only come from this one
        // save.
        const Snapshot before = rows({QStringLiteral("point")});
        ClientCard card = newCard(c.group ? retail : 0);
        const bool saved = saveNew(card, QString::fromUtf8(c.name), QString::fromUtf8(c.card));
        EXPECT_EQ(saved, c.message == MessageId{}) << c.name;
        if (c.message == MessageId{}) {
            EXPECT_TRUE(ui().messages.isEmpty()) << c.name;
            EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("name_point='A_B' and post<>0 and cli_group_number=?"), {retail}), 1);
            continue;
        }
        ASSERT_EQ(ui().messages.size(), 1) << c.name;
        EXPECT_EQ(ui().messages[0].number, int(c.message)) << c.name;
        EXPECT_EQ(ui().messages[0].params, c.params) << c.name;
        EXPECT_TRUE(snapshotDiff(before, rows({QStringLiteral("point")})).isEmpty()) << c.name;
        // A refused card must still count as new; otherwise a later save of the corrected card
        // would not insert it.
        EXPECT_TRUE(card.isNew()) << c.name;
    }
}

// An existing client saves under its own name and card; a new one is written with post set,
// its contract dates on the business date and no licence end date (nobody entered one), and
// its steps refer to it once the grid writes them.
TEST_P(ClientCardTest, ANewClientAndItsStepsAreWrittenExactly)
{
    ClientCard own(ctx());
    own.load(acme);
    EXPECT_TRUE(own.save(QStringLiteral("acme"), QStringLiteral("2800000000004")));
    EXPECT_TRUE(ui().messages.isEmpty());

    // Taken after the save of Acme above, so whatever that save changed stays out of the
    // difference checked at the end.
    const Snapshot before = rows({QStringLiteral("point"), QStringLiteral("discount_rules")});
    ClientCard card = newCard(wholesale);
    // Both dates are read before anything is written: they are defaults set by the load, not by
    // the save.
    EXPECT_EQ(card.row().value(QStringLiteral("contract_end_date")).toDate(), ActiveDate(ctx()));
    EXPECT_TRUE(card.row().value(QStringLiteral("licence_end_date")).isNull());
    card.row().setValue(QStringLiteral("name_point"), QStringLiteral("Newcomer"));
    // The client has to be inserted first, because the step below stores its number and a new card
    // has none to give. From here on the card stands for an existing row, and the later save
    // updates it instead of inserting a second one.
    ASSERT_TRUE(card.insertIfNew(QStringLiteral("Newcomer")));
    const int client = card.pointNumber();
    ASSERT_GT(client, 0);
    Recordset& rules = card.discountRules();
    rules.addNew();
    rules.setValue(QStringLiteral("point_number"), client);
    rules.setValue(QStringLiteral("sales_sum"), 1000);
    rules.setValue(QStringLiteral("discount_percent"), 0.03);
    rules.setValue(QStringLiteral("sales_period"), 30);
    rules.update();
    card.row().setValue(QStringLiteral("discount_type"), 1);
    ASSERT_TRUE(card.save(QStringLiteral("Newcomer"), QString()));

    const QStringList diff = snapshotDiff(before, rows({QStringLiteral("point"), QStringLiteral("discount_rules")}));
    // Exactly two lines are expected, the new client and its step. A third would mean that the
    // insert followed by the save wrote the client twice or touched another row.
    ASSERT_EQ(diff.size(), 2) << diff.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(diff.filter(QStringLiteral("+point:")).value(0).contains(QStringLiteral("name_point=Newcomer|post=1|cli_group_number=%1").arg(wholesale)));
    EXPECT_EQ(steps(client), QStringList{QStringLiteral("1000/0.03/30")});
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("point_number=? and discount_type=1 and last_edit_date is not null"), {client}), 1);
}

// Writing a new client before its child rows needs its name and group; an existing client is
// left alone.
TEST_P(ClientCardTest, ANewClientIsWrittenForChildRowsOnlyWithNameAndGroup)
{
    // This card gets a name but no group, the next one a group but no name. Either gap is enough
    // to refuse, and both give the same message.
    ClientCard noGroup = newCard(0);
    EXPECT_FALSE(noGroup.insertIfNew(QStringLiteral("Someone")));
    ClientCard noName = newCard(retail);
    EXPECT_FALSE(noName.insertIfNew(QString()));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ClientNeedsNameAndGroup, Msg::ClientNeedsNameAndGroup}));
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("name_point='Someone'")), 0);

    ClientCard existing(ctx());
    existing.load(acme);
    // The changed name sits in the row but must not reach the table. For an existing client
    // insertIfNew reports success without writing, so pending edits wait for the save; the count
    // of 'Acme' below proves it.
    existing.row().setValue(QStringLiteral("name_point"), QStringLiteral("Renamed"));
    EXPECT_TRUE(existing.insertIfNew(QStringLiteral("Renamed")));
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("name_point='Acme'")), 1);
}

// Closing or reopening needs both stored balances to round to zero cents.
TEST_P(ClientCardTest, ClosedFollowsTheBalancesRoundedToCents)
{
    // Each balance is rounded by itself and both must come to zero. 0.0049 rounds to 0.00 and
    // passes, while 0.005 rounds to 0.01 and is refused. The sign does not matter: -0.006 becomes
    // -0.01 and is refused too.
    const struct {
        double saldo;
        double saldoDol;
        bool allowed;
    } cases[] = {{0.004, 0, true}, {-0.004, 0.0049, true}, {-0.01, 0, false}, {0, 0.005, false}, {0, -0.006, false}};
    for (const auto& c : cases) {
        ui().clear();
        db().execute(QStringLiteral("update point set saldo=?, saldo_dol=? where point_number=?"), {c.saldo, c.saldoDol, acme});
        // A new card is loaded after each update, so that it works from the balances just stored.
        ClientCard card(ctx());
        card.load(acme);
        EXPECT_EQ(card.closedMayChange(QStringLiteral("Acme")), c.allowed) << c.saldo << " " << c.saldoDol;
        EXPECT_EQ(ui().numbers(), c.allowed ? QList<int>{} : QList<int>{Msg::ClientHasBalance}) << c.saldo << " " << c.saldoDol;
    }
    ClientCard fresh = newCard(retail);
    EXPECT_TRUE(fresh.closedMayChange(QString()));
}

// Uses neither the fixture nor a database, since these are plain functions of their arguments.
TEST(ClientCardRules, CreditTwinsTabsAndTextLimits)
{
    // The rate is the number of home units for one unit of the second currency: 1000 / 40 = 25,
    // and back 25 * 40 = 1000. A negative credit becomes 0 on both sides rather than being
    // converted.
    EXPECT_EQ(creditFromHome(-500, 40).kredit, 0);
    EXPECT_EQ(creditFromHome(-500, 40).kreditDol, 0);
    EXPECT_EQ(creditFromHome(1000, 40).kreditDol, 25);
    EXPECT_EQ(creditFromSecond(25, 40).kredit, 1000);
    EXPECT_EQ(creditFromHome(1000, 0).kreditDol, 0);   // no rate: the twin stays 0, no error

    using T = ClientTab;
    // Compare the first and the last line: turning on the second flag alone removes BankFiscal,
    // Calculation and DeliveryPoints. Between the third and the last line only the first flag
    // differs, and it brings Categories, Routes and PointAccess. Communication and Special are
    // there in all four combinations, and the order of the tabs is part of the check.
    EXPECT_EQ(visibleClientTabs(false, false, true), (QList<T>{T::Communication, T::BankFiscal, T::Calculation, T::DeliveryPoints, T::Special}));
    EXPECT_EQ(visibleClientTabs(true, false, false), (QList<T>{T::Communication, T::Special, T::Categories, T::PointAccess}));
    EXPECT_EQ(visibleClientTabs(true, true, true), (QList<T>{T::Communication, T::Special, T::Categories, T::Routes, T::PointAccess}));
    EXPECT_EQ(visibleClientTabs(false, true, true), (QList<T>{T::Communication, T::Special}));

    // Twelve characters are cut to ten, without a refusal. In the name below, carriage returns and
    // line feeds are dropped and nothing replaces them, so the two words run together.
    EXPECT_EQ(kppText(QStringLiteral("123456789012")), QStringLiteral("1234567890"));
    EXPECT_EQ(nameWithoutLineBreaks(QStringLiteral("Two\r\nlines\r\n")), QStringLiteral("Twolines"));
}

// Generated card numbers run in sequence past the greatest of other clients; the client's own
// number is not counted, and the sequence starts again after 9999999999.
TEST_P(ClientCardTest, CardNumbersRunInSequence)
{
    // Acme's number is cleared so that the sequence starts from its first value. After 28 and ten
    // running digits comes a digit that agrees with the EAN-13 check: 2 + 3 * 8 = 26 needs 4 to
    // reach 30, and for the next number 26 + 3 * 1 = 29 needs 1, hence 2800000000011.
    db().execute(QStringLiteral("update point set card_number=null where point_number=?"), {acme});
    ClientCard card = newCard(retail);
    EXPECT_EQ(card.nextCardNumber(), QStringLiteral("2800000000004"));
    db().execute(QStringLiteral("update point set card_number='2800000000004' where point_number=?"), {acme});
    EXPECT_EQ(card.nextCardNumber(), QStringLiteral("2800000000011"));
    ClientCard acmeCard(ctx());
    acmeCard.load(acme);
    EXPECT_EQ(acmeCard.nextCardNumber(), QStringLiteral("2800000000004"));   // its own card is not counted
    db().execute(QStringLiteral("update point set card_number='2899999999992' where point_number=?"), {obrien});
    EXPECT_EQ(card.nextCardNumber(), QStringLiteral("2800000000004"));
}

// A discount copied from one client pastes onto another; a paste that fails leaves the old
// steps.
TEST_P(ClientCardTest, DiscountCopyPastesOntoAnotherClientAndAFailedPasteKeepsTheOldSteps)
{
    db().execute(QStringLiteral("update point set discount_type=1 where point_number=?"), {acme});
    step(acme, 1000, 0.03, 30);
    step(acme, 5000, 0.05, 30);
    step(obrien, 10, 0.01, 7);
    ClientCard source(ctx());
    source.load(acme);
    // The number after the first flag tells how to read the rest. With 1 the steps follow as
    // triples of sum, percent and period; with 0 a single percent follows. Every field, the last
    // included, ends with a semicolon. The percent argument, 0 here, does not appear in the text
    // when steps are copied.
    const QString text = source.discountCopyText(false, 1, 0);
    EXPECT_EQ(text, QStringLiteral("DiscountCopy;0;1;1000;0.03;30;5000;0.05;30;"));

    // The text announces steps but holds only two of the three values. The step obrien had before
    // must survive the exception, so a paste may not leave the old steps deleted when the new ones
    // cannot be read.
    EXPECT_THROW(PasteClientDiscount(ctx(), {obrien}, QStringLiteral("DiscountCopy;1;1;1;2;")), std::exception);   // ends inside a step
    EXPECT_EQ(steps(obrien), QStringList{QStringLiteral("10/0.01/7")});
    // A paste replaces and does not add: the old 10/0.01/7 is gone afterwards, and the discount
    // type of the source is stored along with the steps.
    PasteClientDiscount(ctx(), {obrien}, text);
    EXPECT_EQ(steps(obrien), (QStringList{QStringLiteral("1000/0.03/30"), QStringLiteral("5000/0.05/30")}));
    EXPECT_EQ(scalar(QStringLiteral("select discount_type from point where point_number=?"), {obrien}).toInt(), 1);

    ClientCard fixed(ctx());
    fixed.load(debtor);
    EXPECT_EQ(fixed.discountCopyText(true, 0, 0.05), QStringLiteral("DiscountCopy;1;0;0.05;"));
    // A workstation with a decimal comma writes its own separator, and reads it back.
    ctx().setSystemLocale(QLocale(QLocale::German));
    const QString comma = fixed.discountCopyText(true, 0, 1234.025);
    EXPECT_EQ(comma, QStringLiteral("DiscountCopy;1;0;1234,025;"));
    PasteClientDiscount(ctx(), {debtor}, comma);
    ctx().setSystemLocale(QLocale::c());
    // Checked as a number, which shows that "1234,025" was read with the comma as the decimal
    // separator and not as 1234 or 1234025. The locale is put back just before, so that the comma
    // does not carry over into the rest of the test.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select discount_card_percent from point where point_number=?"), {debtor}).toDouble(), 1234.025);
    fixed.deleteDiscountRules({});
    ClientCard target(ctx());
    target.load(obrien);
    // A freshly loaded card's steps stand on the first row, so this passes the key of the 1000
    // step. Only that step goes and the 5000 one stays.
    target.deleteDiscountRules({target.discountRules().value(QStringLiteral("discount_rules_number")).toInt()});
    EXPECT_EQ(steps(obrien), QStringList{QStringLiteral("5000/0.05/30")});
}

// Deletion refuses a client that documents name, and a user without the client right; a
// client without documents goes with every row of its own.
TEST_P(ClientCardTest, DeletionRefusesOrRemovesTheClientWithItsChildRows)
{
    // The client table comes first on purpose: the loop at the end skips it with mid(1) and checks
    // the child tables alone.
    const QStringList tables{QStringLiteral("point"),       QStringLiteral("delive_point"), QStringLiteral("discount_rules"),
                             QStringLiteral("point_agent"), QStringLiteral("route_agent"),  QStringLiteral("kat_agent")};
    const int route = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{"comment", "R1"}});
    const int kat = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{"kat_name", "Food"}, {"top_kat", 0}});
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{"point_number", acme}, {"delive_address", "Dock 1"}});
    step(acme, 1, 0.01, 1);
    // Acme is entered in point_agent from both sides, once as the agent and once as the point
    // served. A deletion that looked at one column only would leave the other row behind.
    insert(QStringLiteral("point_agent"), QStringLiteral("point_agent_number"), {{"agent_number", acme}, {"point_number", north}});
    insert(QStringLiteral("point_agent"), QStringLiteral("point_agent_number"), {{"agent_number", debtor}, {"point_number", acme}});
    insert(QStringLiteral("route_agent"), QStringLiteral("route_agent_number"), {{"route_number", route}, {"point_number", acme}, {"day_of_route", 1}});
    insert(QStringLiteral("kat_agent"), QStringLiteral("kat_agent_number"), {{"kat_number", kat}, {"point_number", acme}});
    // A row of another client, there to show that the deletion does not reach beyond the one asked
    // for.
    step(obrien, 2, 0.02, 2);

    // An unknown number and a department are refused without a message, the other two with one.
    // The case that takes away the user's right comes last because its change stays in force for
    // whatever follows.
    const struct {
        const char* what;
        int client;
        std::function<void()> arrange;
        QList<int> messages;
    } refusals[] = {
        {"documents name it", m_partner, [] {}, {Msg::ClientHasDocuments}},
        {"no such client", 999999, [] {}, {}},
        {"a department is no client", north, [] {}, {}},
        {"no client right", acme, [&] { db().execute(QStringLiteral("update \"user\" set cli_sprav=0 where user_number=?"), {m_user}); },
         {Msg::NoRightClients}},
    };
    for (const auto& r : refusals) {
        ui().clear();
        r.arrange();
        const Snapshot before = rows(tables);
        EXPECT_FALSE(DeleteContractor(ctx(), r.client)) << r.what;
        EXPECT_EQ(ui().numbers(), r.messages) << r.what;
        EXPECT_TRUE(snapshotDiff(before, rows(tables)).isEmpty()) << r.what;
    }
    // Gives back the right that the last refusal took away; without it the deletion below would be
    // refused as well.
    db().execute(QStringLiteral("update \"user\" set cli_sprav=1 where user_number=?"), {m_user});
    const Snapshot before = rows(tables);
    ASSERT_TRUE(DeleteContractor(ctx(), acme));
    const QStringList diff = snapshotDiff(before, rows(tables));
    EXPECT_EQ(diff.filter(QStringLiteral("+")).size(), 0);
    // Seven rows go: the client, its delivery point, its step, two point_agent rows, one
    // route_agent row and one kat_agent row. No added line may appear, so nothing is rewritten in
    // place of being deleted.
    EXPECT_EQ(diff.size(), 7) << diff.join(QLatin1Char('\n')).toStdString();
    for (const QString& table : tables.mid(1))
        EXPECT_EQ(count(table, table == QLatin1String("point_agent") ? QStringLiteral("agent_number=? or point_number=?") : QStringLiteral("point_number=?"),
                        table == QLatin1String("point_agent") ? QVariantList{acme, acme} : QVariantList{acme}),
                  0)
            << table.toStdString();
    EXPECT_EQ(steps(obrien), QStringList{QStringLiteral("2/0.02/2")});
}

// The selector finds by name, card or telephone; what is typed is a character, never SQL or a
// wildcard.
TEST_P(ClientCardTest, SelectorSearchTakesTheTypedTextLiterally)
{
    partner(QStringLiteral("100% Juice"), {{"cli_group_number", retail}});
    partner(QStringLiteral("A_B"), {{"cli_group_number", retail}});
    partner(QStringLiteral("AXB"), {{"cli_group_number", retail}});
    // "A_B" must not bring AXB, and "0%" must find only the name that contains those two
    // characters. "0000000000" reaches Acme through the zeros inside its card number. The quote
    // and comment signs of the SQL fragment are searched for as text and match nothing. Case is
    // ignored, as "old" shows.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"brien", {QStringLiteral("O'Brien & Sons")}},
        {"o'b", {QStringLiteral("O'Brien & Sons")}},
        {"0000000000", {QStringLiteral("Acme")}},
        {"0199", {QStringLiteral("O'Brien & Sons")}},
        {"0%", {QStringLiteral("100% Juice")}},
        {"A_B", {QStringLiteral("A_B")}},
        {"') or 1=1 --", {}},
        {"old", {QStringLiteral("Old Client")}},
    };
    for (const auto& c : cases) {
        const SqlStatement q = clientSelectorQuery(ctx(), QString::fromUtf8(c.typed));
        // The query runs as a derived table, so its statement has to stay valid inside brackets.
        // Sorting outside it makes the result comparable without relying on the order the selector
        // itself uses.
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select name_point from (") + q.sql + QStringLiteral(") s order by name_point"), q.params);
        QStringList names;
        for (; !rs->eof(); rs->moveNext())
            names << rs->value(0).toString();
        EXPECT_EQ(names, c.names) << c.typed;
    }
    // The list: every client, its key first; a date on the zero day or the day after reads as none.
    db().execute(QStringLiteral("update point set licence_end_date=?, contract_end_date=?, contract_start_date=? where point_number=?"),
                 {QDateTime(QDate(1899, 12, 30), QTime()), QDateTime(QDate(1899, 12, 31), QTime()), QDateTime(QDate(2026, 3, 1), QTime()), acme});
    const SqlStatement all = clientListQuery(ctx());
    RecordsetPtr list = OpenRecordset(db(), QStringLiteral("select * from (") + all.sql + QStringLiteral(") c order by point_number"));
    EXPECT_EQ(list->recordCount(), count(QStringLiteral("point"), QStringLiteral("post<>0")));
    EXPECT_EQ(list->fieldName(0), QStringLiteral("point_number"));
    ASSERT_TRUE(list->find(QStringLiteral("point_number=%1").arg(acme)));
    EXPECT_TRUE(list->value(QStringLiteral("licence_end_date")).isNull());
    EXPECT_TRUE(list->value(QStringLiteral("contract_end_date")).isNull());
    EXPECT_EQ(list->value(QStringLiteral("contract_start_date")).toDate(), QDate(2026, 3, 1));
}

// A group with members stays; a member of the other kind does not hold it. A department group
// may not bear a department's name; a client's name is fine.
TEST_P(ClientCardTest, GroupsWithMembersStayAndDepartmentGroupNamesAvoidDepartments)
{
    // The other test of the lists shows North in Stores. Stores still refuses to go after North
    // has moved out, so the refusal does not hang on that one department.
    db().execute(QStringLiteral("update point set cli_group_number=? where point_number=?"), {wholesale, north});
    const int empty = group(QStringLiteral("Empty"), true);
    EXPECT_FALSE(clientGroupMayGo(ctx(), retail));
    EXPECT_TRUE(clientGroupMayGo(ctx(), empty));
    EXPECT_FALSE(departmentGroupMayGo(ctx(), stores));
    EXPECT_TRUE(departmentGroupMayGo(ctx(), retail));   // clients do not hold a department group
    EXPECT_FALSE(departmentGroupNameFree(ctx(), QStringLiteral("north")));
    EXPECT_TRUE(departmentGroupNameFree(ctx(), QStringLiteral("Acme")));
    // As a pattern, "N_rth" would match North and be refused; as plain text it is free.
    EXPECT_TRUE(departmentGroupNameFree(ctx(), QStringLiteral("N_rth")));
    // Only the three refusals speak; the questions answered with yes leave no message. The refusal
    // of a client group names the group by its number, not by its name.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ClientGroupHasClients, Msg::PointGroupHasDepartments, Msg::GroupNameIsDepartment}));
    EXPECT_EQ(ui().messages[0].params, QStringList{QString::number(retail)});
}

// The group lists list their own kind by name, and deleting a group takes it only when it may go:
// a group with members of its kind stays with the refusal shown, an empty one of either kind goes.
TEST_P(ClientCardTest, AGroupIsDeletedOnlyWhenNoMemberOfItsKindHoldsIt)
{
    const auto names = [&](bool clients) {
        QStringList list;
        Cursor q = db().query(partyGroupListQuery(clients));
        while (q.next())
            list << q.value(QStringLiteral("cli_group_name")).toString();
        return list;
    };
    EXPECT_EQ(names(true), (QStringList{QStringLiteral("Retail"), QStringLiteral("Wholesale")}));
    EXPECT_EQ(names(false), (QStringList{QStringLiteral("Shops"), QStringLiteral("Stores")}));
    // Created only after the lists have been compared, since these groups would appear in them.
    const int emptyClients = group(QStringLiteral("Empty clients"), true);
    const int emptyDepartments = group(QStringLiteral("Empty departments"), false);
    struct Case {
        int group;
        bool clients;
        bool deleted;
    };
    // The kind is passed together with the group, because it decides whose members are counted and
    // which message a refusal shows. The row count afterwards ties the returned value to what
    // really happened in the table.
    for (const Case& c : {Case{retail, true, false}, Case{stores, false, false}, Case{emptyClients, true, true}, Case{emptyDepartments, false, true}}) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(deletePartyGroup(ctx(), c.group, c.clients), c.deleted);
        EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("cli_group_number=?"), {c.group}), c.deleted ? 0 : 1);
    }
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ClientGroupHasClients, Msg::PointGroupHasDepartments}));
}

// The department list holds the departments with their group, no partner; the department choice
// of the user card is by name; the user list leaves the password out.
TEST_P(ClientCardTest, TheListsReadDepartmentsAndUsersWithoutPasswords)
{
    QMap<QString, QString> groupOf;
    Cursor departments = db().query(departmentListQuery());
    while (departments.next())
        groupOf.insert(departments.value(QStringLiteral("name_point")).toString(), departments.value(QStringLiteral("cli_group_name")).toString());
    EXPECT_EQ(groupOf.value(QStringLiteral("North")), QStringLiteral("Stores"));
    EXPECT_TRUE(groupOf.contains(QStringLiteral("South")));
    EXPECT_FALSE(groupOf.contains(QStringLiteral("Acme")));

    QStringList choices;
    Cursor names = db().query(userDepartmentChoicesQuery());
    while (names.next())
        choices << names.value(1).toString();
    EXPECT_TRUE(choices.contains(QStringLiteral("North")));
    EXPECT_FALSE(choices.contains(QStringLiteral("Acme")));
    // The expected order is built from the result itself, so the check does not depend on which
    // departments the fixture holds. It ignores case, as the query's order is expected to do.
    QStringList sorted = choices;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(choices, sorted);

    Cursor users = db().query(userListQuery());
    QStringList columns;
    for (int i = 0; i < users.columnCount(); ++i)
        columns << users.columnName(i).toLower();
    // The complete column list is compared instead of looking for a password column, so any column
    // added to the query fails here and has to be considered. Names are lowered first, so their
    // letter case plays no part.
    EXPECT_EQ(columns, (QStringList{QStringLiteral("user_number"), QStringLiteral("user_name"), QStringLiteral("user_fullname"), QStringLiteral("closed")}));
}

// The report wizard's filter as the selector fills it.
struct FakeFilter : ClientFilterTarget {
    // Starts with one blank row, which stands for the row the cursor is on. The last row always
    // counts as current: writeClient overwrites it and addRow puts a new blank one behind it. The
    // shown counter rises only when the grid is made visible, which lets the test count progress
    // steps.
    QStringList rows{QStringLiteral("")};
    int shown = 0;
    QString currentValue() const override { return rows.last(); }
    void addRow() override { rows << QString(); }
    void writeClient(const QString& name) override { rows.last() = name; }
    void setGridVisible(bool visible) override { shown += visible ? 1 : 0; }
};

// A single pick refuses a closed client and an empty list; the report wizard's filter takes
// every selected client, closed ones too, reporting progress about ten times.
TEST_P(ClientCardTest, PickingOneClientOrFillingAFilter)
{
    // An empty selection gives no client and no message; the first message found below already
    // belongs to the closed client.
    EXPECT_EQ(pickClient(ctx(), {}), std::nullopt);
    EXPECT_EQ(pickClient(ctx(), {{closedOne, QStringLiteral("Old Client"), true}}), std::nullopt);
    EXPECT_EQ(ui().messages.value(0).number, int(Msg::PartnerClosed));
    EXPECT_EQ(ui().messages.value(0).params, QStringList{QStringLiteral("Old Client")});
    EXPECT_EQ(pickClient(ctx(), {{acme, QStringLiteral("Acme"), false}}), acme);

    QList<PickedClient> many;
    // The second client is marked closed. All 25 arriving in the filter shows that it was not left
    // out.
    for (int i = 1; i <= 25; ++i)
        many << PickedClient{i, QStringLiteral("C%1").arg(i), i == 2};
    FakeFilter filter;
    EXPECT_FALSE(addClientsToFilter(ctx(), filter, {}));
    EXPECT_TRUE(addClientsToFilter(ctx(), filter, many));
    // 25 rows and not 26: the first client fills the blank row that was there, and the others each
    // get a new one.
    EXPECT_EQ(filter.rows.size(), 25);
    EXPECT_EQ(filter.rows.first(), QStringLiteral("C1"));
    EXPECT_EQ(filter.rows.last(), QStringLiteral("C25"));
    EXPECT_EQ(filter.shown, 8 + 1);   // every third client, and once at the end
    // The current row already holds the first client picked. It is left as it is and the second
    // goes on a new row, so C1 does not appear twice.
    FakeFilter same;
    same.rows = {QStringLiteral("C1")};
    addClientsToFilter(ctx(), same, many.mid(0, 2));
    EXPECT_EQ(same.rows, (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
}

// Tests declared with TEST_P run only when their suite is instantiated, which happens here; the
// plain ClientCardRules test does not depend on it.
ORV_ON_BOTH_ENGINES(ClientCardTest);

} // namespace
} // namespace orv::test
