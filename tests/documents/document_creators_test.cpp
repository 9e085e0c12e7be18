/*
 * Checks the functions that create an empty document of a given kind: the header they write, the
 * number they draw, the audit entry they leave and what they do to the open windows. The creators
 * share one signature, so tables of cases can call them through a pointer. The windows are
 * replaced by the fixture's m_windows, which holds the state a creator reads and records the calls
 * it makes. A last suite runs one creator from two threads on a shared database to show that no
 * number is given out twice.
 */
#include <QDateTime>
#include <latch>
#include <thread>

#include "common/documents/doc_numbering.h"
#include "common/documents/transfer_query.h"
#include "db/query_runner.h"
#include "documents/document_creators.h"
#include "documents/documents_fixture.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

using Creator = int (*)(Context&, DocumentWindows&);

// Adds a partner with its own rate and discount to the common fixture, and a way to read the audit
// entries back.
class DocumentCreatorsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp does not stop this method by itself, so it
        // is tested for before the database is touched.
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The partner's own rate differs from the system's, so the rate each kind takes shows.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.5);
        // Lets a partner's own rate take the place of the system's. With 4 on the partner and 2.5
        // in the system, the kurs column tells which one a creator used.
        setParam(QStringLiteral("use_cli_kurs"), ParamBool, true);
        db().execute(QStringLiteral("update point set client_kurs=4, discount_type=0, discount_card_percent=5 where point_number=?"), {m_partner});
    }
    // The audit entries of one operation as "point1/point2".
    QStringList journal(const QString& operation)
    {
        // The journal is read from a local database of the session, not from the main one that
        // holds the documents. Sorting by the entry number keeps the result in the order of
        // writing.
        QStringList out;
        Recordset rs;
        rs.open(ctx().local(LocalDatabase::Journal), QStringLiteral("select * from sys_jrn where name_oper=? order by sys_jrn_number"), {operation});
        for (; !rs.eof(); rs.moveNext())
            out << valueText(rs.value(QStringLiteral("point1_number"))) + QLatin1Char('/') + valueText(rs.value(QStringLiteral("point2_number")));
        return out;
    }
    // The session's active date with the time set to midnight. The header's dates are compared
    // with this value, so a creator that stored the time of day would fail.
    QDateTime businessDay() { return QDateTime(ActiveDate(ctx()), QTime(0, 0)); }
};

// What the creators have in common in one row, so that a single loop can run them all.
struct Kind {
    const char* name;
    Creator create;
    DocType type;
    // Looked up as it stands in name_oper, so the text must match the journal entry to the letter.
    const char* journalText;
    const char* journalFlag;
    QString editor;
};

// The rows pair by position with the own[] table of the first test. A kind added, removed or moved
// here needs the same change there, as the loop takes its length from this table and uses the
// index for both.
const Kind kKinds[] = {
    {"PurchaseInvoice", CreatePrihNakl, DocType::PurchaseInvoice, "PI Add New", "receipt", WindowNames::IncomingWaybill},
    {"SalesInvoice", CreateRashNakl, DocType::SalesInvoice, "SI Add New", "issue", WindowNames::OutgoingWaybill},
    {"TransferNote", CreatePerNakl, DocType::TransferIssue, "GTN Add New", "TransferI", WindowNames::OutgoingWaybill},
    {"RevaluationAct", CreateActPer, DocType::Revaluation, "Revaluation Add New", "Revaluation", WindowNames::Act},
    {"CorrectionAct", CreateActCorr, DocType::Correction, "Correction Add New", "ActCorrect", WindowNames::Act},
    {"PayIn", CreatePayIn, DocType::PayInSlip, "PayIn Add New", "CashR", WindowNames::CashOrder},
    {"ClientOrder", CreateClientOrder, DocType::ClientOrder, "Client Order Add New", "Order", WindowNames::Order},
    {"PurchaseOrder", CreatePurchaseOrder, DocType::PurchaseOrder, "Purchase Order Add New", "PurchOrder", WindowNames::Order},
    {"TransferQuery", CreateTransferQuery, DocType::TransferQuery, "Transfer Query Add New", "TransferQ_I", WindowNames::Order},
};

// Nine documents are made at one department, and each is still numbered "1", because every type
// counts by itself. Each counter must then stand at 1.
TEST_P(DocumentCreatorsTest, EachKindWritesItsHeaderDrawsItsNumberAndJournalsIt)
{
    const QDateTime day = businessDay();
    // A single space, which is not the same as null: the tables below use it where the creator
    // writes a blank text and none where it leaves the column alone.
    const QString blank = QStringLiteral(" ");
    const QVariant none;   // not set: the database's default
    const int dep = m_department, partner = m_partner;
    // The columns every kind sets alike, then each kind's own.
    const QVariantMap common{{QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("point1_number"), dep},
                             {QStringLiteral("date_utv"), day}, {QStringLiteral("date_nakl"), day}, {QStringLiteral("utv"), 0},
                             {QStringLiteral("sys_kurs"), 2.5}, {QStringLiteral("user_number"), m_user}};
    struct Own {
        QVariantMap columns;
        QString journalPoints;
    };
    // In the order of kKinds. The rate is the main difference to watch: purchase invoices, sales
    // invoices and pay-in slips take the partner's 4.0, while the rest, client and purchase orders
    // included, take the system's 2.5. The journalPoints of the revaluation end in 0 although its
    // header has the department as second point.
    const Own own[] = {
        // purchase invoice: the supplier's own rate, "b/n", its article
        {{{"nakl_type", 1}, {"point2_number", partner}, {"rash_prih", 1}, {"kurs", 4.0}, {"post_number", "b/n"}, {"articl_number", m_article},
          {"agent_number", 0}, {"osn", blank}, {"prim", none}, {"cena_rozn_select", 0}, {"client_discount", none}, {"fiscal_number", none}},
         QStringLiteral("%1/%2").arg(dep).arg(partner)},
        // sales invoice: the client's rate and discount, a fiscal number
        {{{"nakl_type", 0}, {"point2_number", partner}, {"rash_prih", 0}, {"kurs", 4.0}, {"post_number", none}, {"articl_number", m_article},
          {"agent_number", 0}, {"osn", blank}, {"prim", none}, {"cena_rozn_select", 0}, {"client_discount", 5.0}, {"fiscal_number", "1"},
          {"delive_point_number", 0}, {"route_list_number", 0}},
         QStringLiteral("%1/%2").arg(dep).arg(partner)},
        // transfer note: to the department itself at the system rate
        {{{"nakl_type", 2}, {"point2_number", dep}, {"rash_prih", 0}, {"kurs", 2.5}, {"post_number", none}, {"articl_number", m_article},
          {"osn", blank}, {"prim", none}, {"cena_rozn_select", 0}, {"fiscal_number", none}},
         QStringLiteral("%1/%1").arg(dep)},
        // revaluation act: journalled without a second point
        {{{"nakl_type", 4}, {"point2_number", dep}, {"rash_prih", 1}, {"kurs", 2.5}, {"post_number", "b/n"}, {"articl_number", 0},
          {"osn", blank}, {"prim", blank}, {"cena_rozn_select", 0}},
         QStringLiteral("%1/0").arg(dep)},
        {{{"nakl_type", 5}, {"point2_number", dep}, {"rash_prih", 1}, {"kurs", 2.5}, {"post_number", "b/n"}, {"articl_number", 0},
          {"osn", blank}, {"prim", blank}, {"cena_rozn_select", 0}},
         QStringLiteral("%1/%1").arg(dep)},
        {{{"nakl_type", 7}, {"point2_number", partner}, {"rash_prih", 1}, {"kurs", 4.0}, {"post_number", none}, {"articl_number", m_article},
          {"agent_number", 0}, {"osn", blank}, {"prim", none}, {"cena_rozn_select", 0}},
         QStringLiteral("%1/%2").arg(dep).arg(partner)},
        // client order: the discount in both columns, the system rate
        {{{"nakl_type", 18}, {"point2_number", partner}, {"rash_prih", 1}, {"kurs", 2.5}, {"post_number", "b/n"}, {"articl_number", 0},
          {"osn", none}, {"cena_rozn_select", 0}, {"client_discount", 5.0}, {"perc_skid", 5.0}, {"order_rezerved", 0}},
         QStringLiteral("%1/%2").arg(dep).arg(partner)},
        {{{"nakl_type", 19}, {"point2_number", partner}, {"rash_prih", 1}, {"kurs", 2.5}, {"post_number", "b/n"}, {"articl_number", 0},
          {"cena_rozn_select", 0}, {"client_discount", none}, {"order_rezerved", 0}},
         QStringLiteral("%1/%2").arg(dep).arg(partner)},
        {{{"nakl_type", 21}, {"point2_number", dep}, {"rash_prih", 1}, {"kurs", 2.5}, {"post_number", "b/n"}, {"articl_number", 0},
          {"cena_rozn_select", 0}, {"order_rezerved", 0}},
         QStringLiteral("%1/%1").arg(dep)},
    };
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const Kind& k = kKinds[i];
        SCOPED_TRACE(k.name);
        // Messages are dropped before each kind, so the check for none further down speaks of this
        // creator alone.
        ui().clear();
        const int doc = k.create(ctx(), m_windows);
        ASSERT_GT(doc, 0);
        // The kind's own columns are laid over the common ones, and insert would replace a common
        // value of the same name. A QMap keeps its keys sorted, so the column list and the
        // expected values below come out in the same order.
        QVariantMap all = common;
        for (auto it = own[i].columns.cbegin(); it != own[i].columns.cend(); ++it)
            all.insert(it.key(), it.value());
        EXPECT_TEXTS(docRow(doc, all.keys()), expected(all));
        EXPECT_EQ(counter(code(k.type), dep), 1);
        EXPECT_TEXTS(journal(QString::fromLatin1(k.journalText)), QStringList{own[i].journalPoints});
        EXPECT_TRUE(ui().numbers().isEmpty()) << ui().numbers().size();
        // A creator writes just the header. The new document has no lines yet.
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 0);
    }
    // After all nine kinds the fiscal series has moved by one, for the sales invoice. The other
    // kinds must not draw from it.
    EXPECT_EQ(counter(kFiscalNumberSeries, dep), 1);
}

// A number drawn for a refused document would leave a gap in the series, so both the type's
// counter and the fiscal one must still be 0.
TEST_P(DocumentCreatorsTest, RefusalsComeBeforeTheNumberIsDrawnAndWriteNothing)
{
    struct Case {
        const char* what;
        Creator create;
        DocType type;
        bool noDepartment;
        bool noPartner;
        bool payInRight;
        int message;
    };
    // The row without the right has to stay last: the messages are cleared at the start of each
    // pass, and the check after the loop reads the parameters left by the final one.
    const Case cases[] = {
        {"purchase invoice without department", CreatePrihNakl, DocType::PurchaseInvoice, true, false, true, Msg::NoCurrentDepartment},
        {"correction act without department", CreateActCorr, DocType::Correction, true, false, true, Msg::NoCurrentDepartment},
        {"revaluation act without department", CreateActPer, DocType::Revaluation, true, false, true, Msg::NoCurrentDepartment},
        {"purchase invoice without supplier", CreatePrihNakl, DocType::PurchaseInvoice, false, true, true, Msg::NoDefaultSupplier},
        {"sales invoice without client", CreateRashNakl, DocType::SalesInvoice, false, true, true, Msg::NoDefaultClient},
        {"pay-in without supplier", CreatePayIn, DocType::PayInSlip, false, true, true, Msg::NoDefaultSupplier},
        {"pay-in without the right", CreatePayIn, DocType::PayInSlip, false, false, false, Msg::NoRightToEditType},
    };
    // The clerk is given no rights here, which makes the pay-in case fail on the right alone, with
    // a department and a supplier both in place.
    const int clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("clerk")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // Department, user and partner are all set again on every pass, so no case inherits what
        // the one before it took away.
        ctx().setActivePointNumber(c.noDepartment ? 0 : m_department);
        ctx().setActiveUser(c.payInRight ? m_user : clerk);
        // The post column marks the partner as the default one. With 0 there is neither a default
        // supplier nor a default client to be found.
        db().execute(QStringLiteral("update point set post=? where point_number=?"), {c.noPartner ? 0 : 1, m_partner});
        // The journal window is active with no flags, the state in which a creator would switch
        // its kind on. Without a department the refusal comes before that, so the flags must still
        // be empty.
        m_windows.active = WindowNames::Journal;
        m_windows.flags.clear();
        EXPECT_EQ(c.create(ctx(), m_windows), 0);
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(count(QStringLiteral("nakl")), 0);
        EXPECT_EQ(counter(code(c.type), m_department), 0);
        EXPECT_EQ(counter(kFiscalNumberSeries, m_department), 0);
        if (c.noDepartment) {
            EXPECT_TRUE(m_windows.flags.isEmpty());
        }
    }
    // The pay-in refusal names the department and the type.
    EXPECT_TEXTS(ui().messages.value(0).params, (QStringList{QStringLiteral("Store"), QStringLiteral("Pay-In Slip")}));
}

// An order needs no partner to begin with: without a default client it is written with none.
TEST_P(DocumentCreatorsTest, AnOrderWithoutADefaultClientIsCreatedWithNone)
{
    // The same change that makes the invoices and the pay-in slip refuse in the test above. The
    // two orders go ahead, with 0 as their second point and no message.
    db().execute(QStringLiteral("update point set post=0 where point_number=?"), {m_partner});
    for (const Creator create : {CreateClientOrder, CreatePurchaseOrder}) {
        ui().clear();
        const int doc = create(ctx(), m_windows);
        ASSERT_GT(doc, 0);
        EXPECT_EQ(docField(doc, QStringLiteral("point2_number")).toInt(), 0);
        EXPECT_TRUE(ui().numbers().isEmpty());
    }
}

// After creating a document the journal should be able to show it: the kind's flag is switched on
// and the end of the period is moved to today. This happens only while the journal is the active
// window.
TEST_P(DocumentCreatorsTest, TheActiveJournalIsWidenedAndTheOpenEditorUnloaded)
{
    const QDate today = ActiveDate(ctx());
    struct Case {
        const char* what;
        QString active;
        bool flagBefore;
        QDate endBefore;
        bool flagAfter;
        QDate endAfter;
    };
    // The period's end moves forward and not back: yesterday becomes today, but an end 5 days
    // ahead stays. With another window active both the flag and the end are left as they were.
    const Case cases[] = {
        {"journal hiding the kind, ending yesterday", WindowNames::Journal, false, today.addDays(-1), true, today},
        {"journal showing it, ending later", WindowNames::Journal, true, today.addDays(5), true, today.addDays(5)},
        {"another window active", WindowNames::IncomingWaybill, false, today.addDays(-1), false, today.addDays(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_windows.active = c.active;
        m_windows.flags = {{QStringLiteral("ActCorrect"), c.flagBefore}};
        m_windows.end = c.endBefore;
        // Two editors are loaded, but the correction act may unload just its own. An "unload" of
        // the incoming waybill would add a second call and fail the comparison below.
        m_windows.loaded = QStringList{WindowNames::Act, WindowNames::IncomingWaybill};
        // The recorded calls pile up until cleared, so the earlier case's unload would otherwise
        // be counted here too.
        m_windows.calls.clear();
        ASSERT_GT(CreateActCorr(ctx(), m_windows), 0);
        EXPECT_EQ(m_windows.flags.value(QStringLiteral("ActCorrect")), c.flagAfter);
        EXPECT_EQ(m_windows.end, c.endAfter);
        EXPECT_TEXTS(m_windows.calls, QStringList{QStringLiteral("unload akt_per")});
    }
}

TEST_P(DocumentCreatorsTest, APayInFromTheSettlementsWindowTakesItsClient)
{
    const int other = partner(QStringLiteral("Zeta"));
    // Another window made a third client current after the card opened: the card's own counts.
    ctx().state().setActiveClientNumber(partner(QStringLiteral("Zz Third")));
    m_windows.client = other;
    // The client comes from the settlements window while that window is active. The second pay-in
    // is made with the journal active and gets the default partner, though m_windows.client still
    // holds the other one.
    m_windows.active = WindowNames::Settlements;
    const int fromSettlements = CreatePayIn(ctx(), m_windows);
    m_windows.active = WindowNames::Journal;
    const int fromJournal = CreatePayIn(ctx(), m_windows);
    EXPECT_EQ(docField(fromSettlements, QStringLiteral("point2_number")).toInt(), other);
    EXPECT_EQ(docField(fromJournal, QStringLiteral("point2_number")).toInt(), m_partner);
    EXPECT_EQ(docField(fromJournal, QStringLiteral("doc_number")).toString(), QStringLiteral("2"));
}

TEST_P(DocumentCreatorsTest, TheDefaultPropertyTemplateIsAppliedToWaybillsOnly)
{
    // The template counts as the default through default_template = 1, and it has one property, so
    // a document it is applied to gets exactly one row in nakl_prop.
    const int tmpl = insert(QStringLiteral("nakl_prop_template"), QStringLiteral("nakl_prop_template_number"),
                            {{QStringLiteral("template_name"), QStringLiteral("Std")}, {QStringLiteral("default_template"), 1}});
    insert(QStringLiteral("nakl_prop_template_list"), QStringLiteral("nakl_prop_template_list_number"),
           {{QStringLiteral("nakl_prop_template_number"), tmpl}, {QStringLiteral("property_name"), QStringLiteral("Driver")},
            {QStringLiteral("property_value"), QStringLiteral("Ivan")}});
    // The sales invoice stands for the waybills and the correction act for the kinds that get no
    // properties.
    const int invoice = CreateRashNakl(ctx(), m_windows);
    const int act = CreateActCorr(ctx(), m_windows);
    EXPECT_EQ(count(QStringLiteral("nakl_prop"), QStringLiteral("nakl_number=?"), {invoice}), 1);
    EXPECT_EQ(count(QStringLiteral("nakl_prop"), QStringLiteral("nakl_number=?"), {act}), 0);
}

// The builder is handed a function that makes the header, and transferQueryHeaderMaker makes that
// function out of the windows. The query therefore gets its type and number in the same way as one
// created by hand.
TEST_P(DocumentCreatorsTest, TheTransferQueryBuilderMakesItsHeaderThroughTheCreator)
{
    const int flour = goods(QStringLiteral("Flour"));
    const int bread = goods(QStringLiteral("Bread"), {{QStringLiteral("tovar_type"), 1}});
    // One bread takes 0.5 of flour, so an order for 4 gives a query for 4 * 0.5 = 2 of flour. The
    // query asks for the ingredient and not for the bread.
    const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                              {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("size"), 1.0}, {QStringLiteral("active"), 1}});
    insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
           {{QStringLiteral("recipe_number"), recipe}, {QStringLiteral("tovar_number"), flour}, {QStringLiteral("kol"), 0.5}});
    const int order = document(DocType::ClientOrder);
    line(order, bread, 4);
    const int query = TransferQuery(ctx(), order, true, transferQueryHeaderMaker(m_windows));
    ASSERT_GT(query, 0);
    EXPECT_TEXTS(docRow(query, {QStringLiteral("nakl_type"), QStringLiteral("doc_number"), QStringLiteral("point2_number")}),
              expected({{QStringLiteral("nakl_type"), 21}, {QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("point2_number"), m_department}}));
    EXPECT_TEXTS(lines(query, {QStringLiteral("tovar_number"), QStringLiteral("kol")}), QStringList{QStringLiteral("%1 2").arg(flour)});
}

// Gives the suite its engine parameter; the test bodies above are not run without it.
ORV_ON_BOTH_ENGINES(DocumentCreatorsTest);

// Two workstations creating documents of one kind at one department at the same moment.
class DocumentNumbersRaceTest : public DocumentsTest {};

// Two threads with a session each create sales invoices side by side. Sales invoices draw from two
// series, the document number and the fiscal number, so both are put to the test at once.
TEST_P(DocumentNumbersRaceTest, TwoWorkstationsNeverShareANumber)
{
    if (!isPostgres())
        GTEST_SKIP() << "a file database has one writer at a time";
    // Fifteen invoices per thread make 30 in all, which is the figure the four counts at the end
    // must reach.
    constexpr int kEach = 15;
    const QString connection = database().connectionString();
    const int dep = m_department, user = m_user;
    // Both threads wait here until the other one has its session open. Otherwise the first could
    // be done with its invoices before the second had started, and nothing would be tested.
    std::latch ready(2);
    // One list per thread, picked by the thread's index, so neither writes to what the other is
    // using and no lock is needed.
    QStringList failures[2];
    auto run = [&](int w) {
        try {
            // Each thread has its own context and its own folder, ws0 or ws1. The connection
            // string is the same, so the two meet in the database and nowhere else.
            TestWorkstation ws(tempPath() + QStringLiteral("/ws%1").arg(w), connection);
            ws.ctx->setActivePointNumber(dep);
            ws.ctx->setActiveUser(user);
            NoDocumentWindows none;
            ready.arrive_and_wait();
            for (int i = 0; i < kEach; ++i) {
                if (CreateRashNakl(*ws.ctx, none) <= 0)
                    failures[w] << QStringLiteral("not created");
            }
        } catch (const std::exception& e) {
            // An exception that left the thread's function would end the whole program through
            // std::terminate, so it is kept as text and reported after the join.
            failures[w] << QString::fromLocal8Bit(e.what());
        }
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    // The failure lists may be read only once both threads are done, and the counts below are
    // final only then as well.
    first.join();
    second.join();
    EXPECT_TRUE(failures[0].isEmpty() && failures[1].isEmpty()) << (failures[0] + failures[1]).join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(count(QStringLiteral("nakl")), 2 * kEach);
    // Fewer distinct numbers than documents would mean that two invoices share one. The counter of
    // 30 below adds that no number was drawn without an invoice to carry it.
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct doc_number) from nakl")).toInt(), 2 * kEach);
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct fiscal_number) from nakl")).toInt(), 2 * kEach);
    EXPECT_EQ(counter(code(DocType::SalesInvoice), dep), 2 * kEach);
}

// The suite is instantiated for both engines like the others, and the test itself skips the one
// that is not Postgres.
ORV_ON_BOTH_ENGINES(DocumentNumbersRaceTest);

} // namespace
