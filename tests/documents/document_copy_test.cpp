/*
 * Checks how one stored document is turned into another: CreateDocumentCopy makes a copy of a
 * chosen type, MakeDocumentCopy a plain copy at the active department, and TypeNZ fills null
 * column values. The tests build a source through the fixture's helpers, copy it, then read the
 * new header from nakl and its lines from list and compare them as space-joined text. Stock
 * prepared in SetUp decides which batch a copied line gets and what rest is computed, so most
 * expected figures follow from the batch quantities there. The tests run once per database engine.
 */
#include <QDateTime>

#include "documents/document_copy.h"
#include "documents/documents_fixture.h"
#include "lang/message_ids.h"
#include "posting/waybills/receipt_approval.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"

using namespace orv;
using namespace orv::test;

namespace {

// A store and a branch; nails held at both (8 at the store, 5 at the branch), screws held
// nowhere, bread (a production item) at the store.
class DocumentCopyTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        // The base SetUp may skip the test or fail fatally, and either one returns from the base
        // method alone. Without the check below, this method would go on to write goods and
        // batches into a database that may not be there.
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rate of 2.5 differs from the 1 expected on documents made out to the partner, so the
        // kurs column shows which of the two rates a copy took.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.5);
        m_branch = department(QStringLiteral("Branch"));
        // Reversed copies are made at the branch, and a copy needs the edit right where it is
        // made, so the user gets rights there as well.
        grantAll(m_user, m_branch);
        m_nails = goods(QStringLiteral("Nails"), {{QStringLiteral("objem"), 0.5}, {QStringLiteral("ves"), 2.0}});
        m_screws = goods(QStringLiteral("Screws"));
        m_bread = goods(QStringLiteral("Bread"), {{QStringLiteral("tovar_type"), 1}});
        // The two batches of nails differ in both quantity and price, so a line bound at the wrong
        // department shows up in the figures. The last number is the price divided by the rate: 10
        // / 2.5 = 4 here and 12 / 2.5 = 4.8 at the branch.
        m_nailsStore = batch(m_nails, 8, 10, 4);
        m_nailsBranch = batch(m_nails, 5, 12, 4.8, {{QStringLiteral("point_number"), m_branch}});
        m_breadStore = batch(m_bread, 20, 3, 1.2);
    }
    // A source document with a line of 3 nails at 11 (no batch named) and 2 screws.
    int source(DocType type, const QVariantMap& more = {})
    {
        // The two lines cover both outcomes of the batch search: nails can be bound to stock,
        // while screws have none and are either dropped or kept with batch 0, depending on the
        // target type. The order of the lines matters, as the expected lists name nails first.
        const int doc = document(type, more);
        line(doc, m_nails, 3, 11, {{QStringLiteral("cena_dol"), 4.4}});
        line(doc, m_screws, 2, 7);
        return doc;
    }
    // "type rash_prih point1 point2 kurs" of a header.
    QString head(int doc)
    {
        QStringList out;
        for (const char* c : {"nakl_type", "rash_prih", "point1_number", "point2_number", "kurs"})
            out << valueText(docField(doc, QString::fromLatin1(c)));
        return out.join(QLatin1Char(' '));
    }
    // The column order here is the order of the figures in the expected strings, so a column added
    // or moved means changing nails() and the screws strings too. For example, "3 0 5 11 0" after
    // the goods and batch numbers reads as quantity 3, quantity after 0, rest 5, price 11, price
    // after 0.
    QStringList copied(int doc)
    {
        return lines(doc, {QStringLiteral("tovar_number"), QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("kol_after"),
                           QStringLiteral("new_rest"), QStringLiteral("cena_rozn"), QStringLiteral("cena_rozn_after")});
    }
    // Builds an expected nails line for copied(): the goods number, the batch, then the five
    // remaining figures given as ready text.
    QString nails(int batchNumber, const char* rest) const
    {
        return QStringLiteral("%1 %2 %3").arg(m_nails).arg(batchNumber).arg(QString::fromLatin1(rest));
    }

    // Zero stands for no record, as in the expected lines where an unbound batch reads 0. The
    // numbers are set in SetUp, which is why the case tables are built inside the test bodies and
    // not as static data.
    int m_branch = 0, m_nails = 0, m_screws = 0, m_bread = 0;
    int m_nailsStore = 0, m_nailsBranch = 0, m_breadStore = 0;
};

// Runs one source through many targets. Copies do not use up stock: the rest is counted from the
// batch's full 8 in every case, though the earlier copies are still in the database.
TEST_P(DocumentCopyTest, EachTargetAdaptsHeaderAndLinesToItsKind)
{
    const int dep = m_department, partner = m_partner;
    struct Case {
        const char* what;
        DocType from;
        bool toBranch;   // the source is addressed to the branch (a transfer)
        DocType to;
        // Filled by position, so the order of the members in CopyOptions matters: the first flag
        // reverses a transfer and the second keeps just the lines that have stock.
        CopyOptions options;
        QString head;    // "type rash_prih point1 point2 kurs"
        QStringList lines;
    };
    // Takes the same five values as head(): type, rash_prih, both points and the rate. Targets
    // between departments expect the system rate, written "2.500000", and targets with a partner
    // expect 1.
    const QString hd = QStringLiteral("%1 %2 %3 %4 %5");
    const QString screwsFree = QStringLiteral("%1 0 2 0 0 7 0").arg(m_screws);    // no batch, no rest
    const QString screwsShort = QStringLiteral("%1 0 2 0 -2 7 0").arg(m_screws);     // no batch, 2 short
    // The nails rest is the batch less the line: 8 - 3 = 5 at the store and 5 - 3 = 2 at the
    // branch. Acts turn the figures round: the quantity becomes the batch's 8 and the source's 3
    // goes to the quantity after. A revaluation also keeps the batch's price 10 as the old price
    // and takes the source's 11 as the new one. The source correction act has no quantity after
    // set, so the sales invoice made from it gets 0 and the rest stays 8.
    const Case cases[] = {
        {"transfer note from a purchase invoice", DocType::PurchaseInvoice, false, DocType::TransferIssue, {},
         hd.arg(2).arg(0).arg(dep).arg(dep).arg(QStringLiteral("2.500000")), {nails(m_nailsStore, "3 0 5 11 0")}},
        {"sales invoice from a purchase invoice keeps the partner", DocType::PurchaseInvoice, false, DocType::SalesInvoice, {},
         hd.arg(0).arg(0).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "3 0 5 11 0")}},
        {"purchase invoice keeps the unbound line", DocType::SalesInvoice, false, DocType::PurchaseInvoice, {},
         hd.arg(1).arg(1).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "3 0 5 11 0"), screwsShort}},
        {"only existing stock", DocType::SalesInvoice, false, DocType::PurchaseInvoice, {false, true},
         hd.arg(1).arg(1).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "3 0 5 11 0")}},
        {"revaluation to the source's prices", DocType::PurchaseInvoice, false, DocType::Revaluation, {},
         hd.arg(4).arg(1).arg(dep).arg(dep).arg(QStringLiteral("2.500000")), {nails(m_nailsStore, "8 3 0 10 11")}},
        {"correction at the batch's quantity", DocType::ClientOrder, false, DocType::Correction, {},
         hd.arg(5).arg(1).arg(dep).arg(dep).arg(QStringLiteral("2.500000")), {nails(m_nailsStore, "8 3 0 10 0")}},
        {"client order keeps every line", DocType::PurchaseInvoice, false, DocType::ClientOrder, {},
         hd.arg(18).arg(1).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "3 0 0 11 0"), screwsFree}},
        {"sales invoice from a transfer takes the default client", DocType::TransferIssue, true, DocType::SalesInvoice, {},
         hd.arg(0).arg(0).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "3 0 5 11 0")}},
        {"purchase invoice from a transfer takes the default supplier", DocType::TransferIssue, true, DocType::PurchaseInvoice, {},
         hd.arg(1).arg(1).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "3 0 5 11 0"), screwsShort}},
        {"sales invoice from a correction act counts what it found", DocType::Correction, true, DocType::SalesInvoice, {},
         hd.arg(0).arg(0).arg(dep).arg(partner).arg(1), {nails(m_nailsStore, "0 0 8 11 0")}},
        {"reversed transfer is issued by its receiver", DocType::TransferIssue, true, DocType::SalesInvoice, {true},
         hd.arg(0).arg(0).arg(m_branch).arg(partner).arg(1), {nails(m_nailsBranch, "3 0 2 11 0")}},
        {"reversed transfer query stays with the receiver", DocType::TransferIssue, true, DocType::TransferQuery, {true},
         hd.arg(21).arg(0).arg(m_branch).arg(m_branch).arg(QStringLiteral("2.500000")), {nails(m_nailsBranch, "3 0 2 11 0"), screwsShort}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both arms of the conditional must be a QVariantMap, hence the spelled-out empty one. A
        // case not addressed to the branch leaves the second point to the fixture.
        const int src = source(c.from, c.toBranch ? QVariantMap{{QStringLiteral("point2_number"), m_branch}} : QVariantMap{});
        const int copy = CreateDocumentCopy(ctx(), src, code(c.to), c.options);
        // Fatal, because the reads below need a real document. It ends the whole test, so the
        // later cases do not run after a failure here.
        ASSERT_GT(copy, 0);
        EXPECT_TEXTS(head(copy), c.head);
        EXPECT_EQ(docField(copy, QStringLiteral("source_number")).toInt(), src);
        EXPECT_TEXTS(copied(copy), c.lines);
    }
}

// Covers the sources and targets whose lines are not simply taken over: prices from an order, the
// counts of a correction, and the choice of goods by type.
TEST_P(DocumentCopyTest, CopiesFromOrdersCorrectionsAndProductionFollowTheirRules)
{
    // A purchase order: no stock of screws, so a sales invoice gets nothing of them while a
    // purchase invoice takes every line priced at the order's purchase price.
    const int order = document(DocType::PurchaseOrder);
    // The line's own price is 0 and cena_opt is null, so the 6 and 2.4 read back from the purchase
    // invoice can come from nothing but cena_zak and cena_zak_dol. The invoice line also keeps the
    // order line's number in list_zakaz_number.
    const int orderLine = line(order, m_screws, 2, 0, {{QStringLiteral("cena_zak"), 6.0}, {QStringLiteral("cena_zak_dol"), 2.4},
                                                       {QStringLiteral("cena_opt"), QVariant()}});
    EXPECT_TRUE(lines(CreateDocumentCopy(ctx(), order, code(DocType::SalesInvoice), {}), {QStringLiteral("tovar_number")}).isEmpty());
    const int invoice = CreateDocumentCopy(ctx(), order, code(DocType::PurchaseInvoice), {});
    EXPECT_TEXTS(lines(invoice, {QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"), QStringLiteral("list_zakaz_number")}),
              QStringList{QStringLiteral("6 2.400000 %1").arg(orderLine)});

    // A correction that found 7 of 10 keeps its shortfall of 3 against the batch's 8 now.
    const int act = document(DocType::Correction, {{QStringLiteral("point2_number"), m_department}});
    // The act names its batch and holds 10 - 7 = 3 as the shortfall. The batch itself has 8, so
    // figures taken from the act and figures taken from stock can be told apart.
    line(act, m_nails, 10, 10, {{QStringLiteral("kol_after"), 7.0}, {QStringLiteral("new_rest"), 3.0}, {QStringLiteral("reestr_number"), m_nailsStore}});
    const int recount = CreateDocumentCopy(ctx(), act, code(DocType::Correction), {});
    // The shortfall is what carries over, not the count: 8 in the batch less 3 gives 5 after,
    // where the act itself had found 7.
    EXPECT_TEXTS(lines(recount, {QStringLiteral("kol"), QStringLiteral("kol_after"), QStringLiteral("new_rest")}), QStringList{QStringLiteral("8 5 3")});
    // A revaluation made from it revalues the batch's 8, its quantity after being what the
    // correction's line held (10), not what it found.
    const int revaluation = CreateDocumentCopy(ctx(), act, code(DocType::Revaluation), {});
    EXPECT_TEXTS(lines(revaluation, {QStringLiteral("kol"), QStringLiteral("kol_after")}), QStringList{QStringLiteral("8 10")});

    // Production items only, whatever filter: a production act and the products-only query.
    const int client = document(DocType::ClientOrder);
    line(client, m_nails, 1, 11);
    line(client, m_bread, 4, 2);
    // The goods card gets a price of 3.5, unlike the 2 on the order line and the 3 of the batch,
    // so the expected 3.500000 proves that a production act is priced from the card.
    db().execute(QStringLiteral("update tovar set cena_rozn_sprav=3.5, cena_rozn_sprav_dol=1.4 where tovar_number=?"), {m_bread});
    EXPECT_TEXTS(lines(CreateDocumentCopy(ctx(), client, code(DocType::ProductionAct), {}), {QStringLiteral("tovar_number"), QStringLiteral("cena_rozn")}),
              QStringList{QStringLiteral("%1 3.500000").arg(m_bread)});
    CopyOptions products;
    // Matches the tovar_type of 1 given to the bread in SetUp, so the nails line is left out. The
    // bread's rest is its batch of 20 less the 4 ordered, which gives 16.
    products.goodsType = 1;
    EXPECT_TEXTS(lines(CreateDocumentCopy(ctx(), client, code(DocType::TransferQuery), products), {QStringLiteral("tovar_number"), QStringLiteral("new_rest")}),
              QStringList{QStringLiteral("%1 16").arg(m_bread)});
}

// The source carries a number no counter would produce, "A-7", so a kept number cannot be mistaken
// for a drawn one.
TEST_P(DocumentCopyTest, NumbersAreNewOfTheTargetTypeUnlessCopiesKeepTheirSources)
{
    const int src = source(DocType::PurchaseInvoice, {{QStringLiteral("doc_number"), QStringLiteral("A-7")}});
    const int first = CreateDocumentCopy(ctx(), src, code(DocType::SalesInvoice), {});
    const int second = CreateDocumentCopy(ctx(), src, code(DocType::SalesInvoice), {});
    EXPECT_EQ(docField(first, QStringLiteral("doc_number")).toString(), QStringLiteral("1"));
    EXPECT_EQ(docField(second, QStringLiteral("doc_number")).toString(), QStringLiteral("2"));
    setParam(QStringLiteral("SaveDocumentNumbersForDocumentCopies"), ParamBool, true);
    const int kept = CreateDocumentCopy(ctx(), src, code(DocType::SalesInvoice), {});
    EXPECT_EQ(docField(kept, QStringLiteral("doc_number")).toString(), QStringLiteral("A-7"));
    // Two copies drew numbers and the third kept its source's, so the counter must still stand at
    // 2: keeping a number must not use up one of the series.
    EXPECT_EQ(counter(code(DocType::SalesInvoice), m_department), 2);
    // Without a target type the copy keeps the source's.
    EXPECT_EQ(docField(CreateDocumentCopy(ctx(), src, -1, {}), QStringLiteral("nakl_type")).toInt(), code(DocType::PurchaseInvoice));
}

// A copy is a new document: the user must be allowed to make one of its type where it is made.
TEST_P(DocumentCopyTest, ACopyNeedsTheEditRightOfItsTypeAtItsDepartment)
{
    struct Case {
        const char* what;
        // A column of user_rights, made of the document type's two-digit code and "edit": "00edit"
        // for sales invoices, type 0, and "05edit" for corrections, type 5.
        const char* right;   // the right taken away
        int department;      // where
        DocType to;
        CopyOptions options;
        QString named;       // the department the message names
    };
    const Case cases[] = {
        {"a sales invoice at the store", "00edit", m_department, DocType::SalesInvoice, {}, QStringLiteral("Store")},
        {"a correction act at the store", "05edit", m_department, DocType::Correction, {}, QStringLiteral("Store")},
        {"a reversed transfer, made at the receiver", "00edit", m_branch, DocType::SalesInvoice, {true}, QStringLiteral("Branch")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int src = source(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_branch}});
        // The column name starts with a digit, so it has to be quoted in SQL. It is put into the
        // text with arg because a column name cannot be bound as a parameter.
        db().execute(QStringLiteral("update user_rights set \"%1\" = 0 where user_number = ? and point_number = ?").arg(QLatin1String(c.right)),
                     {m_user, c.department});
        ui().clear();
        // Counted after the source is written, so any difference later can come only from the
        // refused copy.
        const int docs = count(QStringLiteral("nakl"));
        const int lines = count(QStringLiteral("list"));
        EXPECT_EQ(CreateDocumentCopy(ctx(), src, code(c.to), c.options), 0);
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditType});
        EXPECT_EQ(ui().messages.value(0).params.value(0), c.named);
        EXPECT_EQ(count(QStringLiteral("nakl")), docs);
        EXPECT_EQ(count(QStringLiteral("list")), lines);
        EXPECT_EQ(counter(code(c.to), c.department), 0);
        // Gives the right back on every row, so the next case starts with nothing taken away
        // except its own right.
        db().execute(QStringLiteral("update user_rights set \"%1\" = 1").arg(QLatin1String(c.right)));
    }
}

TEST_P(DocumentCopyTest, AMissingSourceIsSaidAndACopyFailingMidwayLeavesNothing)
{
    // An unknown source gives message 74 with the number asked for and a result of 0, not an
    // exception.
    EXPECT_EQ(CreateDocumentCopy(ctx(), 999, code(DocType::SalesInvoice), {}), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{74});
    EXPECT_EQ(ui().messages.value(0).params, QStringList{QStringLiteral("999")});

    // A reverse production act's lines are looked up in the stock journal: without it the copy
    // fails after its header was written.
    const int reverse = source(DocType::ReverseProductionAct);
    // The source must be complete before the table is dropped, and the count is taken with the
    // source in it. What is left afterwards must be that one header with its 2 lines.
    const int before = count(QStringLiteral("nakl"));
    db().execute(QStringLiteral("drop table jrn"));
    // The table was dropped by plain SQL, so what has been remembered of the schema has to be
    // forgotten before the copy looks at it.
    db().forgetSchemaCache();
    // A database failure reaches the caller as an exception, unlike a refusal, which returns 0.
    // The counter of 0 below shows that no number stays used up by the failed copy.
    EXPECT_ANY_THROW(CreateDocumentCopy(ctx(), reverse, code(DocType::Correction), {}));
    EXPECT_EQ(count(QStringLiteral("nakl")), before);
    EXPECT_EQ(count(QStringLiteral("list")), 2);
    EXPECT_EQ(counter(code(DocType::Correction), m_department), 0);
}

TEST_P(DocumentCopyTest, APlainCopyMovesToTheCurrentDepartmentWithNewKeys)
{
    // The source is made at the branch and filled with values that a copy must drop or renew:
    // approval, route list and both guids. The null prim checks the opposite, that a null is
    // copied as null.
    const int src = source(DocType::SalesInvoice, {{QStringLiteral("point1_number"), m_branch},
                                                   {QStringLiteral("utv"), 1},
                                                   {QStringLiteral("prim"), QVariant()},
                                                   {QStringLiteral("route_list_number"), 4},
                                                   {QStringLiteral("documentguid"), QStringLiteral("5d7c-source")},
                                                   {QStringLiteral("topdocumentguid"), QStringLiteral("5d7c-parent")}});
    // Set on both lines, so the screws too point at a batch of nails. The copy's 0 for screws then
    // shows that the old binding is cleared when no batch is found, not left standing.
    db().execute(QStringLiteral("update list set reestr_number=?, list_prih_number=9 where nakl_number=?"), {m_nailsBranch, src});
    const int copy = MakeDocumentCopy(ctx(), src);
    ASSERT_GT(copy, 0);
    EXPECT_TEXTS(docRow(copy, {QStringLiteral("nakl_type"), QStringLiteral("point1_number"), QStringLiteral("utv"), QStringLiteral("route_list_number"),
                            QStringLiteral("doc_number"), QStringLiteral("prim")}),
              expected({{QStringLiteral("nakl_type"), 0}, {QStringLiteral("point1_number"), m_department}, {QStringLiteral("utv"), 0},
                        {QStringLiteral("route_list_number"), 0}, {QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("prim"), QVariant()}}));
    const QString guid = docField(copy, QStringLiteral("documentguid")).toString();
    EXPECT_FALSE(guid.isEmpty());
    EXPECT_NE(guid, QStringLiteral("5d7c-source"));
    // It comes from its source, not from itself nor from its source's parent.
    EXPECT_EQ(docField(copy, QStringLiteral("topdocumentguid")).toString(), QStringLiteral("5d7c-source"));
    // Every line rebound to the store's fullest batch (none of screws), quantities as they stand.
    EXPECT_TEXTS(lines(copy, {QStringLiteral("tovar_number"), QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("list_prih_number")}),
              (QStringList{QStringLiteral("%1 %2 3 0").arg(m_nails).arg(m_nailsStore), QStringLiteral("%1 0 2 0").arg(m_screws)}));

    // With no active department there is nowhere to make the copy, so it is refused with a
    // message.
    ctx().setActivePointNumber(0);
    ui().clear();
    EXPECT_EQ(MakeDocumentCopy(ctx(), src), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoCurrentDepartment});
    // The department is restored first, or the next call would be refused for that reason. For an
    // unknown source MakeDocumentCopy returns 0 without any message, where CreateDocumentCopy
    // reports 74.
    ctx().setActivePointNumber(m_department);
    ui().clear();
    EXPECT_EQ(MakeDocumentCopy(ctx(), 999), 0);
    EXPECT_TRUE(ui().numbers().isEmpty());
}

// A copy of an approved receipt is a new document that holds no stock until it is approved
// itself: what its source's lines still hold stays with the source alone (the rests of the
// stock's cost are counted over the lines that hold it).
TEST_P(DocumentCopyTest, ACopyOfAnApprovedReceiptHoldsNoneOfItsStock)
{
    const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("kurs"), 2.5}});
    line(receipt, m_screws, 4, 7.5, {{QStringLiteral("cena_dol"), 3.0}, {QStringLiteral("cena_zak"), 5.0}, {QStringLiteral("cena_zak_dol"), 2.0}});
    // Approval is what gives the receipt's line its batch and its kol_current of 4. The assertion
    // is fatal because the rest of the test looks for that batch.
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {receipt, m_user, false, false}); }))
        << testing::PrintToString(ui().numbers());
    const int screws = field(QStringLiteral("list"), QStringLiteral("nakl_number"), receipt, QStringLiteral("reestr_number")).toInt();
    for (const DocType to : {DocType::PurchaseInvoice, DocType::ReturnReport, DocType::TransferIssue, DocType::SalesInvoice}) {
        SCOPED_TRACE(code(to));
        const int copy = CreateDocumentCopy(ctx(), receipt, code(to), {});
        ASSERT_GT(copy, 0);
        EXPECT_EQ(lines(copy, {QStringLiteral("tovar_number"), QStringLiteral("kol"), QStringLiteral("kol_current")}),
                  QStringList{QStringLiteral("%1 4 0").arg(m_screws)});
    }
    // Summed over all lines of the batch, the copies' included. If the four copies had taken
    // kol_current along with the batch, the sum would be 4 + 4 * 4 = 20.
    EXPECT_EQ(scalar(QStringLiteral("select sum(kol_current) from list where reestr_number = ?"), {screws}).toDouble(), 4.0);
}

// The replacement depends on the column type: 0 for numbers and flags, today at midnight for
// dates, one space for text and memo. Guid and blob columns stay null.
TEST_P(DocumentCopyTest, TypeNZFillsANullByTheColumnsType)
{
    const QDateTime today(ctx().now().date(), QTime(0, 0));
    struct Case {
        ColumnType type;
        QVariant value;
        QVariant expected;
    };
    // The last two rows hold values that are not null and must come back unchanged. An empty
    // string counts as a value here, so it is not replaced by a space.
    const Case cases[] = {
        {ColumnType::Integer, QVariant(), 0},
        {ColumnType::Double, QVariant(), 0},
        {ColumnType::Flag, QVariant(), 0},
        {ColumnType::DateTime, QVariant(), today},
        {ColumnType::Text, QVariant(), QStringLiteral(" ")},
        {ColumnType::Memo, QVariant(), QStringLiteral(" ")},
        {ColumnType::Guid, QVariant(), QVariant()},
        {ColumnType::Blob, QVariant(), QVariant()},
        {ColumnType::Text, QStringLiteral(""), QStringLiteral("")},
        {ColumnType::Integer, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeNZ(ctx(), c.value, c.type), c.expected) << int(c.type);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
ORV_ON_BOTH_ENGINES(DocumentCopyTest);

} // namespace
