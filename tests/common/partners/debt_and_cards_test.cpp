/*
 * Runs the payment-term check, the closed flag, the card lookup and the combined read of a
 * document's two points against database rows. The fixture's helpers insert a partner first and
 * then documents under the number that insert returned, and the calls under test read those rows
 * through ctx(). The term check weighs the debt standing when the term began against what was paid
 * since. The last test compares one combined read with the separate reads it stands for.
 * StripSqlCommands is plain text work and needs no rows.
 */
#include "common/documents/doc_header_lookups.h"
#include "common/partners/debt_and_cards.h"
#include "common/partners/partner_balances.h"
#include "db/value.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST(StripSqlCommands, RemovesTheFiveWordsInOrderOnePassEach)
{
    // Each word is taken out in a single pass, ignoring case, so the order of the passes shows.
    // CreDeleteate loses Delete first, closes up to Create, and the later pass for that word
    // empties it. DRdropOP loses its inner drop, and the DROP formed by the join stays because
    // that pass is over. Outer spaces are kept.
    const QPair<const char*, const char*> cases[] = {
        {"CreDeleteate", ""}, {"DRdropOP", "DROP"}, {"undeleted", "und"}, {"UPDATE", ""}, {"update", ""},
        {"12345", "12345"}, {" 77Insert88 ", " 7788 "}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripSqlCommands(QString::fromLatin1(c.first)), QString::fromLatin1(c.second)) << c.first;
    EXPECT_TRUE(CardNumberIsValid(QStringLiteral("anything")));
}

class DebtAndCardsTest : public LookupTest {
protected:
    int partner(const QVariantMap& values)
    {
        QVariantMap v = values;
        // Set after the caller's values are copied, so post is 1 whatever the caller passed. A
        // point with post 0 has to go through add() directly.
        v.insert(QStringLiteral("post"), 1);
        return add(QStringLiteral("point"), QStringLiteral("point_number"), v);
    }
    // A term needs both columns: the switch on and a positive number of days.
    int termPartner(int days) { return partner({{QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), days}}); }
    // A settled document of the partner: outgoing (an invoice, rash_prih 0) or incoming (a payment).
    void document(int client, bool incoming, const QDate& day, double sum, double sumDol = 0, int utv = 1)
    {
        // The date is stored at midnight. With the default arguments the document is approved and
        // carries nothing in the second currency.
        add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
            {{QStringLiteral("point2_number"), client}, {QStringLiteral("rash_prih"), incoming ? 1 : 0}, {QStringLiteral("utv"), utv},
             {QStringLiteral("date_utv"), QDateTime(day, QTime(0, 0))}, {QStringLiteral("sum_vzr"), sum}, {QStringLiteral("sum_vzr_dol"), sumDol}});
    }
    // A term of 10 days puts the term's start on 10 May; the documents below are dated around that
    // day and this one.
    const QDateTime checkDate{QDate(2024, 5, 20), QTime(0, 0)};
};

TEST_P(DebtAndCardsTest, PartnersWithoutAPaymentTermPassWithoutABalanceRead)
{
    const int off = partner({{QStringLiteral("DayZadOn"), 0}, {QStringLiteral("DayZad"), 10}});
    const int zero = partner({{QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), 0}});
    const int negative = partner({{QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), -5}});
    const int nullDays = partner({{QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), nullValue()}});
    const int nullOn = partner({{QStringLiteral("DayZadOn"), nullValue()}, {QStringLiteral("DayZad"), 10}});
    // Without the documents table any balance read would raise.
    db().execute(QStringLiteral("drop table nakl") + (isPostgres() ? QStringLiteral(" cascade") : QString()));
    // 99999 belongs to no row, so an unknown partner passes just like one without a term.
    for (int p : {off, zero, negative, nullDays, nullOn, 99999})
        EXPECT_TRUE(DebtWipeOut(ctx(), p, checkDate, 0)) << p;
}

TEST_P(DebtAndCardsTest, TheDebtOfTheTermsStartMustBeCoveredSince)
{
    struct Doc {
        bool incoming;
        QDate day;
        double sum;
        int utv;
    };
    struct Case {
        const char* name;
        QList<Doc> docs;
        bool passes;
    };
    const QDate may1(2024, 5, 1);
    // The debt counts sales up to and including 10 May, and payments count up to and including 20
    // May. A sale on 10 May is therefore due, and one on 11 May is not. In the last case 0.1 + 0.2
    // is not exactly 0.3 in binary, so the comparison must forgive such noise, yet the missing
    // cent of the second case must still fail.
    const Case cases[] = {
        {"covered exactly", {{false, may1, 100, 1}, {true, QDate(2024, 5, 15), 100, 1}}, true},
        {"short by a cent", {{false, may1, 100, 1}, {true, QDate(2024, 5, 15), 99.99, 1}}, false},
        {"due on the start day", {{false, QDate(2024, 5, 10), 100, 1}}, false},
        {"not yet due", {{false, QDate(2024, 5, 11), 100, 1}}, true},
        {"paid on the start day", {{false, may1, 100, 1}, {true, QDate(2024, 5, 10), 100, 1}}, true},
        {"paid on the check date", {{false, may1, 100, 1}, {true, QDate(2024, 5, 20), 100, 1}}, true},
        {"paid after the check date", {{false, may1, 100, 1}, {true, QDate(2024, 5, 21), 100, 1}}, false},
        {"not approved", {{false, may1, 100, 0}}, true},
        {"floating noise", {{false, may1, 0.3, 1}, {true, QDate(2024, 5, 12), 0.1, 1}, {true, QDate(2024, 5, 13), 0.2, 1}}, true},
    };
    for (const Case& c : cases) {
        // A new partner for each case keeps the documents of earlier cases out of its balance.
        const int p = termPartner(10);
        for (const Doc& d : c.docs)
            document(p, d.incoming, d.day, d.sum, 0, d.utv);
        EXPECT_EQ(DebtWipeOut(ctx(), p, checkDate, 0), c.passes) << c.name;
    }
}

TEST_P(DebtAndCardsTest, TheSecondCurrencyTakesItsOwnSums)
{
    const int p = termPartner(10);
    // In the second currency 4 is owed and 3 paid, which leaves 1 uncovered, while sum_vzr is
    // settled at 100 against 100. The last argument of DebtWipeOut picks the sums: 0 for sum_vzr,
    // -1 for sum_vzr_dol.
    document(p, false, QDate(2024, 5, 1), 100, 4);
    document(p, true, QDate(2024, 5, 15), 100, 3);
    EXPECT_TRUE(DebtWipeOut(ctx(), p, checkDate, 0));
    EXPECT_FALSE(DebtWipeOut(ctx(), p, checkDate, -1));
}

TEST_P(DebtAndCardsTest, ACheckThatCannotBeMadeRaises)
{
    const int p = termPartner(10);   // no documents: it would pass
    // Shows that the partner passes while the schema is intact, so the raise that follows is due
    // to the renamed column.
    ASSERT_TRUE(DebtWipeOut(ctx(), p, checkDate, 0));
    db().execute(QStringLiteral("alter table nakl rename column sum_vzr to sum_vzr_old"));
    db().forgetSchemaCache();
    EXPECT_TRUE(raisesIn(QStringLiteral("DebtWipeOut"), [&] { DebtWipeOut(ctx(), p, checkDate, 0); }));

    db().execute(QStringLiteral("alter table point rename column dayzad to dayzad_old"));
    db().forgetSchemaCache();
    EXPECT_TRUE(raisesIn(QStringLiteral("DebtWipeOut"), [&] { DebtWipeOut(ctx(), p, checkDate, 0); }));
}

TEST_P(DebtAndCardsTest, ClosedPartners)
{
    const int closed = partner({{QStringLiteral("closed"), 1}});
    const int open = partner({{QStringLiteral("closed"), nullValue()}});
    EXPECT_TRUE(GetClientClosed(ctx(), closed));
    EXPECT_FALSE(GetClientClosed(ctx(), open));
    // A null flag and a partner without a row both read as open.
    EXPECT_FALSE(GetClientClosed(ctx(), 99999));
}

TEST_P(DebtAndCardsTest, CardsAreFoundByTheirExactNumber)
{
    const int active = partner({{QStringLiteral("card_number"), QStringLiteral("C-1001")}, {QStringLiteral("card_activated"), 1}});
    // Shares its card number with the active partner added before it; the lookup must still answer
    // with the active one.
    partner({{QStringLiteral("card_number"), QStringLiteral("C-1001")}, {QStringLiteral("card_activated"), 0}});
    const int nullState = partner({{QStringLiteral("card_number"), QStringLiteral("2002")}, {QStringLiteral("card_activated"), nullValue()}});
    // An empty card number on an active partner: typing only spaces must not find it.
    partner({{QStringLiteral("card_number"), QString()}, {QStringLiteral("card_activated"), 1}});
    partner({{QStringLiteral("card_number"), QStringLiteral("O'1")}, {QStringLiteral("card_activated"), 1}});

    struct Case {
        const char* typed;
        int client;
        bool active;
        const char* shown;   // what the caller's text holds afterwards
    };
    // Outer spaces and letter case are ignored in the match, but the caller's text keeps them.
    // Wildcards such as % and _ are plain characters. 2002drop comes back to the caller as 2002
    // and still finds nobody, although card 2002 exists.
    const Case cases[] = {
        {"  c-1001  ", active, true, "  c-1001  "},
        {"2002", nullState, false, "2002"},
        {"C-100", 0, false, "C-100"},
        {"%", 0, false, "%"},
        {"C-10__", 0, false, "C-10__"},
        {"   ", 0, false, "   "},
        {"x' or '1'='1", 0, false, "x' or '1'='1"},
        {"2002drop", 0, false, "2002"},
    };
    // A typed quote is matched as written: the card "O'1" is found.
    QString quoted = QStringLiteral("O'1");
    // This card's partner was added after the active one and so has a higher number; the 0 of a
    // failed lookup would not pass.
    EXPECT_GT(GetClientNumberByCard(ctx(), quoted), active);
    for (const Case& c : cases) {
        QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(GetClientNumberByCard(ctx(), typed), c.client) << c.typed;
        EXPECT_EQ(typed, QString::fromLatin1(c.shown)) << c.typed;
        // CardStatus gets a fresh copy, because the lookup above may have changed the text it was
        // given.
        QString again = QString::fromLatin1(c.typed);
        EXPECT_EQ(CardStatus(ctx(), again), c.active) << c.typed;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DebtAndCardsTest, ADocumentsTwoPointsInOneReadAgreeWithTheSingleReads)
{
    const int shop = add(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("Shop")}, {QStringLiteral("post"), 0}, {QStringLiteral("point_type"), 1}});
    // overdue on the check date: owed 100 since 1 May, term 10 days, nothing paid
    const int late = partner({{QStringLiteral("name_point"), QStringLiteral("Late")}, {QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), 10},
                              {QStringLiteral("saldo"), -100.0}, {QStringLiteral("saldo_dol"), -10.0}});
    document(late, false, QDate(2024, 5, 1), 100);
    const int off = partner({{QStringLiteral("name_point"), QStringLiteral("Off")}, {QStringLiteral("DayZadOn"), 0}, {QStringLiteral("DayZad"), 10}});
    document(off, false, QDate(2024, 5, 1), 100);
    const int closed = partner({{QStringLiteral("name_point"), QStringLiteral("Closed")}, {QStringLiteral("closed"), 1}, {QStringLiteral("saldo"), 5.5}});
    const int nulls = partner({{QStringLiteral("name_point"), nullValue()}, {QStringLiteral("closed"), nullValue()}, {QStringLiteral("saldo"), nullValue()},
                               {QStringLiteral("DayZadOn"), nullValue()}, {QStringLiteral("DayZad"), nullValue()}});
    const int missing = 99999;
    // Besides ordinary pairs, either side may be missing and one point may fill both roles; the
    // combined read must not mix up or drop a side.
    const QPair<int, int> pairs[] = {{shop, late}, {shop, off}, {shop, closed}, {shop, nulls}, {shop, missing}, {missing, late}, {shop, shop}, {late, late}};
    for (const auto& [department, partnerNumber] : pairs) {
        const DocumentPoints points = ReadDocumentPoints(ctx(), department, partnerNumber);
        const PartnerState state = ReadPartnerState(ctx(), partnerNumber);
        EXPECT_EQ(points.partner.closed, state.closed) << department << "/" << partnerNumber;
        EXPECT_DOUBLE_EQ(points.partner.balances.saldo, state.balances.saldo) << department << "/" << partnerNumber;
        EXPECT_DOUBLE_EQ(points.partner.balances.saldoDol, state.balances.saldoDol) << department << "/" << partnerNumber;
        EXPECT_EQ(PointNames(points.departmentName, points.partnerName), GetNamesOfPoints(ctx(), department, partnerNumber))
            << department << "/" << partnerNumber;
        // The first call uses the term already read with the points, the second reads it itself.
        EXPECT_EQ(DebtWipeOut(ctx(), partnerNumber, checkDate, 0, points.term), DebtWipeOut(ctx(), partnerNumber, checkDate, 0))
            << department << "/" << partnerNumber;
        EXPECT_EQ(points.departmentType, GetPointType(ctx(), department)) << department << "/" << partnerNumber;
    }
    // Two reads could agree on a wrong answer, so the overdue and the closed partner are also
    // checked against known results.
    EXPECT_FALSE(DebtWipeOut(ctx(), late, checkDate, 0, ReadDocumentPoints(ctx(), shop, late).term));
    EXPECT_TRUE(ReadDocumentPoints(ctx(), shop, closed).partner.closed);
}

// A TEST_P body runs only once its suite is instantiated, which happens here for the database
// engines.
ORV_ON_BOTH_ENGINES(DebtAndCardsTest);

} // namespace
