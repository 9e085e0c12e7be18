/*
 * Checks how the returnable packaging linked to goods is worked out, written to documents and
 * verified, with both a single document and a batch chosen in the journal. The fixture links beer
 * to crates, and its helpers turn needs and lines into short strings. linkedTareNeeds computes the
 * quantities, AddLinkedTareToDocument brings the document's tare lines up to them, and
 * CheckLinkedTare must then accept the result. AddLinkedTareFromList does this for the selected
 * documents and also writes their totals. The m_windows object stands in for the user interface:
 * it holds the active window and the selection, and records the calls made to it.
 */
#include "documents/documents_fixture.h"
#include "documents/linked_tare.h"
#include "lang/message_ids.h"
#include "posting/frame/linked_tare_check.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// Beer travels in crates: one crate per 6 bottles, rounded up, checked at approval.
class LinkedTareTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rate of 2 shows up in the pricing test, where a home price of 10 becomes 5 in the
        // second currency.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        // Five crates make a pack, so a new line of 7 crates is expected as 1 pack and 2 loose
        // ones. The crate has to exist before the beer, whose card refers to its number.
        m_crate = goods(QStringLiteral("Crate"), {{QStringLiteral("tara"), 1}, {QStringLiteral("kol_in_pak"), 5.0}});
        m_beer = goods(QStringLiteral("Beer"), link(m_crate, 6, 1, true));
    }
    // Builds the card columns that tie goods to a tare: for every `osn` units of the goods,
    // `linked` units of the tare are needed. With 6 and 1, a line of 12 needs 12 / 6 x 1 = 2. Note
    // that the check column is spelled tare1_check, unlike its tara1_ neighbours.
    static QVariantMap link(int tare, double osn, double linked, bool roundUp, bool check = true)
    {
        return {{QStringLiteral("tara1_number"), tare}, {QStringLiteral("kol_osn1"), osn}, {QStringLiteral("kol_linked1"), linked},
                {QStringLiteral("tara1_round"), roundUp ? 1 : 0}, {QStringLiteral("tare1_check"), check ? 1 : 0}};
    }
    // Renders the needs as "tare:quantity" pairs separated by spaces; a document that needs
    // nothing gives an empty string.
    QString needs(int doc, bool checkedOnly = false)
    {
        QStringList out;
        for (const TareNeed& n : linkedTareNeeds(ctx(), doc, checkedOnly))
            out << QStringLiteral("%1:%2").arg(n.tare).arg(n.need);
        return out.join(QLatin1Char(' '));
    }
    QStringList crates(int doc)
    {
        QStringList out;
        for (const QString& l : lines(doc, {QStringLiteral("tovar_number"), QStringLiteral("kol")})) {
            // The space after the number keeps crate 1 from matching the lines of goods 10 or 12.
            if (l.startsWith(QString::number(m_crate) + QLatin1Char(' ')))
                out << l.section(QLatin1Char(' '), 1);
        }
        return out;
    }
    bool fill(int doc) { return AddLinkedTareToDocument(ctx(), m_windows, doc, false); }

    int m_crate = 0;
    int m_beer = 0;
};

TEST_P(LinkedTareTest, EachLinesShareIsRoundedByItselfBeforeTheSum)
{
    // One crate for 2 bottles, rounded to the nearest whole, so that odd quantities land exactly
    // on a half.
    const int half = goods(QStringLiteral("Cider"), link(m_crate, 2, 1, false));
    const int plain = goods(QStringLiteral("Kvass"), link(m_crate, 6, 1, false));
    struct Case {
        const char* what;
        QList<QPair<int, double>> lines;
        double need;
    };
    // Rounding each line before adding is what tells these cases apart. Two lines of 3 give 0.5
    // each, rounded up to 1 + 1 = 2, whereas their sum of 6 would need 1. One bottle of cider also
    // gives 0.5 and must round to 1, where rounding halves to even would give 0. The last case
    // gives 1.00000000005, which must not be pushed up to 2 by noise in the quantity.
    const Case cases[] = {
        {"7 rounded up", {{m_beer, 7}}, 2},
        {"7 to the nearest", {{plain, 7}}, 1},
        {"6 rounded up stays 1", {{m_beer, 6}}, 1},
        {"6 to the nearest", {{plain, 6}}, 1},
        {"two lines of 3, each up", {{m_beer, 3}, {m_beer, 3}}, 2},
        {"a half rounds away from zero", {{half, 3}}, 2},
        {"two halves", {{half, 1}, {half, 1}}, 2},
        {"a share just above a whole stays", {{m_beer, 6.0000000003}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(DocType::ReturnReport);
        for (const auto& l : c.lines)
            line(doc, l.first, l.second);
        EXPECT_EQ(needs(doc), QStringLiteral("%1:%2").arg(m_crate).arg(c.need));
        // Filled, the document passes the approval's check on either engine.
        ASSERT_TRUE(fill(doc));
        EXPECT_TEXTS(crates(doc), QStringList{QString::number(c.need)});
        EXPECT_TRUE(CheckLinkedTare(ctx(), doc));
    }
    // Only checked links count for the check.
    const int unchecked = goods(QStringLiteral("Lemonade"), link(m_crate, 6, 1, true, false));
    // Twelve bottles need 2 crates, but the link is not marked for checking: the need is absent
    // when only checked links are asked for and present otherwise.
    const int doc = document(DocType::ReturnReport);
    line(doc, unchecked, 12);
    EXPECT_EQ(needs(doc, true), QString());
    EXPECT_EQ(needs(doc), QStringLiteral("%1:2").arg(m_crate));
}

TEST_P(LinkedTareTest, HeldTareIsRaisedOnItsLastLineAndNeverLowered)
{
    struct Case {
        const char* what;
        QList<double> held;
        QStringList after;
    };
    // The document holds 18 bottles, so 3 crates are needed. Five held are left as they are, 2 are
    // raised to 3, and of two lines of 1 the first stays while the last grows to 2.
    const Case cases[] = {
        {"a surplus stays", {5}, {QStringLiteral("5")}},
        {"short by one", {2}, {QStringLiteral("3")}},
        {"the last of two lines takes the rest", {1, 1}, {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(DocType::PurchaseInvoice);
        line(doc, m_beer, 18);
        // Nine packs do not fit a few crates at 5 to the pack, so a pack count recomputed while
        // the line is raised would be noticed.
        for (double h : c.held)
            line(doc, m_crate, h, 3, {{QStringLiteral("kol_pak"), 9.0}});
        ASSERT_TRUE(fill(doc));
        EXPECT_TEXTS(crates(doc), c.after);
        // A raised line keeps its packs and prices.
        EXPECT_TEXTS(lines(doc, {QStringLiteral("kol_pak"), QStringLiteral("cena_rozn")}).last(), QStringLiteral("9 3"));
    }
}

TEST_P(LinkedTareTest, ANewTareLineIsPricedOnAPurchaseInvoiceAndBoundToTheFullestBatchOnAShipment)
{
    // The crate was last bought at 8 (3.2); its level-1 rule marks it up by 25 %, level 7 has a
    // card price only.
    const int bought = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    line(bought, m_crate, 1, 8, {{QStringLiteral("cena_zak_dol"), 3.2}});
    db().execute(QStringLiteral("update tovar set discount_markup=1, discount_calc_on1=1, discount_percent1=0.25, cena_rozn7=12, cena_rozn7_dol=6"
                                " where tovar_number=?"),
                 {m_crate});
    // The two batches differ in both quantity and price, so the expected 11 and 5.5 can come only
    // from the batch of 9.
    const int small = batch(m_crate, 4, 9, 4.5);
    const int full = batch(m_crate, 9, 11, 5.5);
    const QStringList columns{QStringLiteral("tara"), QStringLiteral("kol"), QStringLiteral("kol_in_pak"), QStringLiteral("kol_pak"),
                              QStringLiteral("kol_add"), QStringLiteral("cena_zak"), QStringLiteral("cena_opt_dol"), QStringLiteral("cena_rozn"),
                              QStringLiteral("cena_dol"), QStringLiteral("reestr_number"), QStringLiteral("new_rest")};
    struct Case {
        const char* what;
        DocType type;
        int level;
        QString line;
    };
    // Each document holds 42 bottles, so 42 / 6 = 7 crates: 1 pack of 5 and 2 loose. By the rule
    // the price is 8 x 1.25 = 10, and 10 / 2 = 5 in the second currency, not 3.2 x 1.25 = 4. The
    // sales invoice is the one bound to a batch, and its new_rest is 9 - 7 = 2; the other
    // documents carry 0 in both columns.
    const Case cases[] = {
        {"purchase invoice by the rule", DocType::PurchaseInvoice, 1, QStringLiteral("1 7 5 1 2 8 3.200000 10 5 0 0")},
        {"purchase invoice at level 7", DocType::PurchaseInvoice, 7, QStringLiteral("1 7 5 1 2 8 3.200000 12 6 0 0")},
        {"return report: purchase prices only", DocType::ReturnReport, 1, QStringLiteral("1 7 5 1 2 8 3.200000 0 0 0 0")},
        {"sales invoice from the fullest batch", DocType::SalesInvoice, 0, QStringLiteral("1 7 5 1 2 8 3.200000 11 5.500000 %1 2").arg(full)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(c.type, {{QStringLiteral("cena_rozn_select"), c.level}});
        line(doc, m_beer, 42);
        ASSERT_TRUE(fill(doc));
        // The tare line is appended after the beer, so it is the last one.
        EXPECT_TEXTS(lines(doc, columns).last(), c.line);
    }
    (void)small;
}

TEST_P(LinkedTareTest, WithoutStockOfTheTareAShipmentGetsNoTareLineAndTheFillStillSucceeds)
{
    // No batch of crates exists in this test, so the transfer has nothing to draw the 2 needed
    // crates from.
    const int doc = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), department(QStringLiteral("Branch"))}});
    line(doc, m_beer, 12);
    EXPECT_TRUE(fill(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::TareBatchMissing});
    // The message names the tare and the department that should have sent it.
    EXPECT_TEXTS(ui().messages.value(0).params, (QStringList{QStringLiteral("Crate"), QStringLiteral("Store")}));
    EXPECT_TRUE(crates(doc).isEmpty());
}

TEST_P(LinkedTareTest, ChainsAreFollowedAndACycleIsRefusedWithNothingWritten)
{
    const int pallet = goods(QStringLiteral("Pallet"), {{QStringLiteral("tara"), 1}});
    db().execute(QStringLiteral("update tovar set tara1_number=?, kol_osn1=10, kol_linked1=1, tara1_round=1 where tovar_number=?"), {pallet, m_crate});
    const int doc = document(DocType::ReturnReport);
    // 60 bottles need 10 crates, and those 10 crates need 1 pallet, although no crate was on the
    // document when the fill began.
    line(doc, m_beer, 60);
    ASSERT_TRUE(fill(doc));
    EXPECT_TEXTS(lines(doc, {QStringLiteral("tovar_number"), QStringLiteral("kol")}),
              (QStringList{QStringLiteral("%1 60").arg(m_beer), QStringLiteral("%1 10").arg(m_crate), QStringLiteral("%1 1").arg(pallet)}));

    // Each crate needing two pallets and each pallet a crate: the tare never settles.
    db().execute(QStringLiteral("update tovar set kol_osn1=1, kol_linked1=2 where tovar_number=?"), {m_crate});
    db().execute(QStringLiteral("update tovar set tara1_number=?, kol_osn1=1, kol_linked1=1, tara1_round=1 where tovar_number=?"), {m_crate, pallet});
    const int cycle = document(DocType::ReturnReport);
    // Six bottles need 1 crate, which needs 2 pallets; these add 2 crates to the first, and 3
    // crates need 6 pallets, so the need grows with every round.
    line(cycle, m_beer, 6);
    ui().clear();
    EXPECT_FALSE(fill(cycle));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::LinkedTareDoesNotSettle});
    // The one remaining line is the beer, so no tare from the abandoned rounds was stored.
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {cycle}), 1);
}

TEST_P(LinkedTareTest, ApprovedOrMissingDocumentsAreLeftAloneAndTheActiveWaybillRereads)
{
    const int approved = document(DocType::ReturnReport, {{QStringLiteral("utv"), 1}});
    line(approved, m_beer, 12);
    EXPECT_FALSE(fill(approved));
    EXPECT_FALSE(AddLinkedTareToDocument(ctx(), m_windows, approved, true));
    // No document has the number 999; the call reports false without a message, just as for an
    // approved one.
    EXPECT_FALSE(fill(999));
    // Counted over the whole table: the approved document's beer is still the sole line.
    EXPECT_EQ(count(QStringLiteral("list")), 1);
    EXPECT_TRUE(ui().numbers().isEmpty());

    const int open = document(DocType::ReturnReport);
    line(open, m_beer, 12);
    m_windows.active = WindowNames::IncomingWaybill;
    ASSERT_TRUE(fill(open));
    // The exact comparison also shows that the three refused calls above asked for no window to be
    // refreshed.
    EXPECT_TEXTS(m_windows.calls, QStringList{QStringLiteral("refresh nakl_prihod")});
}

TEST_P(LinkedTareTest, TheJournalBatchFillsEachSelectedDocumentAndWritesItsTotals)
{
    // A keg needs two racks, a rack needs a keg: a document of kegs never settles.
    const int keg = goods(QStringLiteral("Keg"), {{QStringLiteral("tara"), 1}});
    const int rack = goods(QStringLiteral("Rack"), link(keg, 1, 1, true));
    db().execute(QStringLiteral("update tovar set tara1_number=?, kol_osn1=1, kol_linked1=2, tara1_round=1 where tovar_number=?"), {rack, keg});
    const int plain = document(DocType::ReturnReport);
    line(plain, m_beer, 12, 10);
    // The crates already match the need of 12 / 6 = 2, so the fill leaves this line alone. Its
    // tara flag is what puts its 8 into sum_tara.
    line(plain, m_crate, 2, 4, {{QStringLiteral("tara"), 1}});
    const int approved = document(DocType::ReturnReport, {{QStringLiteral("utv"), 1}});
    line(approved, m_beer, 12);
    const int refused = document(DocType::ReturnReport);
    line(refused, keg, 1);
    const int later = document(DocType::ReturnReport);
    line(later, m_beer, 6, 10);
    m_windows.active = WindowNames::Journal;
    m_windows.documents = {plain, approved, refused, later};
    // The selection holds positions in `documents`, deliberately out of order. An approved and a
    // refused document stand between two good ones, so the batch has to go on past both.
    m_windows.selected = {3, 1, 2, 0};

    AddLinkedTareFromList(ctx(), m_windows);
    // The list is reread once for the whole batch, not once per document.
    EXPECT_TEXTS(m_windows.calls, QStringList{QStringLiteral("requery")});
    EXPECT_TEXTS(crates(plain), QStringList{QStringLiteral("2")});
    EXPECT_TEXTS(crates(later), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(crates(approved).isEmpty());
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {refused}), 1);
    // The approved document is passed over silently; the one message comes from the kegs.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::LinkedTareDoesNotSettle});
    // Totals of the filled ones: 12 x 10 + 2 x 4 of which 8 is tare.
    EXPECT_TEXTS(docRow(plain, {QStringLiteral("sum_rozn"), QStringLiteral("sum_tara"), QStringLiteral("sum_opt")}),
              expected({{QStringLiteral("sum_rozn"), 128}, {QStringLiteral("sum_tara"), 8}, {QStringLiteral("sum_opt"), 128}}));
    EXPECT_EQ(docField(approved, QStringLiteral("sum_rozn")).toDouble(), 0);
    EXPECT_EQ(docField(refused, QStringLiteral("sum_rozn")).toDouble(), 0);
    // The refused document must not leave its transaction open for whatever runs next.
    EXPECT_FALSE(ctx().inTransaction());
}

// Documents whose tare cannot be written fail each on its own: the others are filled and kept,
// and the user sees one box after the batch naming each failed document, with one block per
// failure in the error report.
TEST_P(LinkedTareTest, FailedDocumentsOfTheJournalBatchAreToldInOneBoxAfterIt)
{
    int docs[4] = {};
    for (int& doc : docs) {
        doc = document(DocType::ReturnReport);
        line(doc, m_beer, 12, 10);
    }
    // The two failing documents are in the middle, so successes lie both before and after them.
    const QString failing = QStringLiteral("%1, %2").arg(docs[1]).arg(docs[2]);
    // The beer lines of these documents already exist and would violate the constraint, so
    // PostgreSQL is told "not valid": old rows are not examined, but new inserts are. In SQLite a
    // trigger refuses the inserts instead. Both put the name no_tare_here into the error text,
    // which the checks below look for.
    db().execute(isPostgres() ? QStringLiteral("alter table list add constraint no_tare_here check (nakl_number not in (%1)) not valid").arg(failing)
                              : QStringLiteral("create trigger no_tare_here before insert on list when new.nakl_number in (%1)"
                                               " begin select raise(abort, 'no_tare_here'); end")
                                    .arg(failing));
    m_windows.active = WindowNames::Journal;
    m_windows.documents = {docs[0], docs[1], docs[2], docs[3]};
    m_windows.selected = {0, 1, 2, 3};

    AddLinkedTareFromList(ctx(), m_windows);
    // This has to be an ASSERT, because the next line reads the first message without checking
    // that there is one.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::SelectedDocumentsFailed});
    const QStringList params = ui().messages[0].params;
    EXPECT_EQ(params.value(0), QStringLiteral("2"));
    const QStringList told = params.value(1).split(QLatin1Char('\n'));
    // The first parameter is the number of failures, the second holds one "number: reason" line
    // for each. The loop indexes both lines, so a wrong size must stop the test here.
    ASSERT_EQ(told.size(), 2) << params.value(1).toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(told[i].startsWith(QString::number(docs[i + 1]) + QStringLiteral(": "))) << told[i].toStdString();
        EXPECT_TRUE(told[i].contains(QStringLiteral("no_tare_here"))) << told[i].toStdString();
    }
    // The closing quote in the search text keeps a longer function name with the same beginning
    // from being counted.
    EXPECT_EQ(reportText().count(QStringLiteral("CurrentFunction=AddLinkedTareToDocument\"")), 2) << reportText().toStdString();
    EXPECT_TEXTS(crates(docs[0]), QStringList{QStringLiteral("2")});
    EXPECT_TEXTS(crates(docs[3]), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(crates(docs[1]).isEmpty());
    EXPECT_TRUE(crates(docs[2]).isEmpty());
    EXPECT_EQ(docField(docs[1], QStringLiteral("sum_rozn")).toDouble(), 0);
    // 12 x 10 = 120: the crates added to this return report have no selling price and add nothing
    // to the total.
    EXPECT_EQ(docField(docs[3], QStringLiteral("sum_rozn")).toDouble(), 120);
    EXPECT_FALSE(ctx().inTransaction());
}

ORV_ON_BOTH_ENGINES(LinkedTareTest);

} // namespace
