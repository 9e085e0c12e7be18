/*
 * Checks both directions of the document clipboard: building the text of a copied grid, and
 * reading pasted text back into document lines, copied documents or filter names. The text tests
 * need no database; they fix the format of tabs, line ends and an optional head line on which the
 * paste tests rely. The paste tests set up goods, batches and documents and then compare what a
 * paste plans or creates, along with the messages shown to the user. Lines that match nothing are
 * mostly dropped in silence, while a missing right, a zero rate or a text naming no document is
 * reported.
 */
#include "documents/clipboard/clipboard_paste.h"
#include "documents/clipboard/clipboard_text.h"
#include "documents/documents_fixture.h"
#include "lang/message_ids.h"

using namespace orv;
using namespace orv::test;

namespace {

const QString kEnd = QStringLiteral("\r\n");

TEST(ClipboardTextTest, TheGridCopyEndsEveryFieldWithATabAndEveryLineWithCrLf)
{
    GridCopy grid;
    grid.captions = {QStringLiteral("Goods"), QStringLiteral("Qty")};
    grid.rows = {{QStringLiteral("Tea"), QStringLiteral("2")}, {QStringLiteral("Milk"), QStringLiteral("1,5")}};
    EXPECT_EQ(GridCopyText(1, grid), QStringLiteral("PI\r\nGoods\tQty\t\r\nTea\t2\t\r\nMilk\t1,5\t\r\n"));
    // With -1 the head line is left out and the text starts at the captions; 1 gives the head
    // "PI".
    EXPECT_EQ(GridCopyText(-1, grid), QStringLiteral("Goods\tQty\t\r\nTea\t2\t\r\nMilk\t1,5\t\r\n"));
    // A grid without rows gives an empty text, not a head and captions with nothing below them.
    grid.rows.clear();
    EXPECT_EQ(GridCopyText(1, grid), QString());
}

TEST(ClipboardTextTest, PastedLinesEndAtTheFirstEmptyLineAndKnowHowMuchFollows)
{
    struct Case {
        const char* what;
        QString text;
        QStringList firstFields;
        QString head;
    };
    // The head is the whole first line, tabs included, whereas firstField() stops at the first
    // tab: "Tea\tx" against "Tea".
    const Case cases[] = {
        {"a grid copy", QStringLiteral("Correction\r\nGoods\tKol\t\r\nTea\t2\t\r\n"), {QStringLiteral("Correction"), QStringLiteral("Goods"), QStringLiteral("Tea")},
         QStringLiteral("Correction")},
        {"an empty line ends it", QStringLiteral("Tea\r\n\r\nMilk\r\n"), {QStringLiteral("Tea")}, QStringLiteral("Tea")},
        {"a last line without its end", QStringLiteral("Tea\tx\r\nMilk"), {QStringLiteral("Tea"), QStringLiteral("Milk")}, QStringLiteral("Tea\tx")},
        {"a one-character first line is no head", QStringLiteral("T\r\nMilk\r\n"), {QStringLiteral("T"), QStringLiteral("Milk")}, QString()},
        {"nothing", QString(), {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList first;
        for (const PastedTextLine& l : pastedLines(c.text))
            first << l.firstField();
        EXPECT_EQ(first, c.firstFields);
        EXPECT_EQ(pastedHead(c.text), c.head);
    }
    // Only the lines with more than 1024 characters after them defer the totals.
    const QString longText = QStringLiteral("Tea\r\n") + QString(1030, QLatin1Char('x')) + kEnd + QStringLiteral("Milk\r\n");
    QList<bool> defer;
    for (const PastedTextLine& l : pastedLines(longText))
        defer << l.muchFollows;
    // After the first line come 1030 + 2 + 6 = 1038 characters, more than 1024, so it defers.
    // After the long line only the 6 of the Milk line are left, and after Milk none.
    EXPECT_EQ(defer, (QList<bool>{true, false, false}));
    // Comma and point both work as the decimal separator, and text that is no number gives 0
    // without raising.
    EXPECT_EQ(pastedNumber(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(pastedNumber(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(pastedNumber(QStringLiteral("many")), 0);
}

// Tea is held at the current department, Milk is known but held nowhere here.
class ClipboardPasteTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
        m_tea = goods(QStringLiteral("Tea"));
        m_milk = goods(QStringLiteral("Milk"));
        // Tea gets two batches here, of 1 and of 9. The larger one is remembered because the plans
        // are expected to choose it.
        batch(m_tea, 1, 5, 5);
        m_fullest = batch(m_tea, 9, 5, 5);
        batch(m_milk, 9, 5, 5, {{QStringLiteral("point_number"), department(QStringLiteral("Elsewhere"))}});
    }
    // Writes each planned line as goods, batch, new price, new second-currency price and new
    // quantity. A value the plan leaves unset shows as "-", which keeps it apart from a real 0.
    QStringList plan(LinePasteWindow window, int doc, const QString& text)
    {
        QStringList out;
        for (const PastedLine& l : PlanLinePaste(ctx(), window, doc, text))
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(l.tovarNumber).arg(l.reestrNumber)
                       .arg(l.priceAfter ? QString::number(*l.priceAfter) : QStringLiteral("-"))
                       .arg(l.priceDolAfter ? QString::number(*l.priceDolAfter) : QStringLiteral("-"))
                       .arg(l.kolAfter ? QString::number(*l.kolAfter) : QStringLiteral("-"));
        return out;
    }
    int m_tea = 0, m_milk = 0, m_fullest = 0;
};

TEST_P(ClipboardPasteTest, EachWindowTakesTheGoodsItMayHold)
{
    // "PI", "Goods" and "No such" name no known goods, so none of them may give a line.
    const QString text = QStringLiteral("PI\r\nGoods\tKol\t\r\nTea\t1\t\r\nMilk\t1\t\r\nNo such\t1\t\r\n");
    const QString tea = QStringLiteral("%1 %2 - - -").arg(m_tea).arg(m_fullest);
    // Batch 0 marks goods planned without a batch: Milk because it has none at this department,
    // and in an order Tea as well.
    const QString milk = QStringLiteral("%1 0 - - -").arg(m_milk);
    struct Case {
        const char* what;
        LinePasteWindow window;
        DocType type;
        QStringList lines;
    };
    const Case cases[] = {
        {"outgoing: held here only", LinePasteWindow::Outgoing, DocType::SalesInvoice, {tea}},
        {"act: held here only", LinePasteWindow::Act, DocType::Revaluation, {tea}},
        {"incoming: any known goods", LinePasteWindow::Incoming, DocType::PurchaseInvoice, {tea, milk}},
        {"order: any known goods, no batch", LinePasteWindow::Order, DocType::ClientOrder,
         {QStringLiteral("%1 0 - - -").arg(m_tea), milk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plan(c.window, document(c.type), text), c.lines);
    }
    // A document with utv set to 1 and a document number that does not exist both give an empty
    // plan, and neither shows a message.
    EXPECT_TRUE(plan(LinePasteWindow::Incoming, document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}}), text).isEmpty());
    EXPECT_TRUE(plan(LinePasteWindow::Incoming, 987654, text).isEmpty());
    EXPECT_TRUE(ui().numbers().isEmpty());
}

// The head and the document type have to agree before a value is taken: a revaluation takes the
// price from the seventh column, a correction the quantity from the sixth. Otherwise the line is
// still planned, only without values.
TEST_P(ClipboardPasteTest, ActsTakeTheirValuesByTheHeadOfTheText)
{
    const auto copied = [](const QString& head, const QString& sixth, const QString& seventh) {
        return head + kEnd + QStringLiteral("Goods\t2\t3\t4\t5\tKolAfter\tPrice\t\r\n") + QStringLiteral("Tea\t2\t3\t4\t5\t%1\t%2\t\r\n").arg(sixth, seventh);
    };
    const QString teaBatch = QStringLiteral("%1 %2").arg(m_tea).arg(m_fullest);
    struct Case {
        const char* what;
        DocType type;
        QString text;
        QString line;
    };
    // With the rate of 40 the price 8.5 gives 8.5 / 40 = 0.2125 in the second currency. The
    // lower-case "revaluation" shows that the case of the head does not matter.
    const Case cases[] = {
        {"revaluation", DocType::Revaluation, copied(QStringLiteral("revaluation"), QStringLiteral("7"), QStringLiteral("8,5")),
         teaBatch + QStringLiteral(" 8.5 0.2125 -")},
        {"correction", DocType::Correction, copied(QStringLiteral("Correction"), QStringLiteral("7.5"), QStringLiteral("8")),
         teaBatch + QStringLiteral(" - - 7.5")},
        {"a value of 0 or text", DocType::Correction, copied(QStringLiteral("Correction"), QStringLiteral("none"), QStringLiteral("8")),
         teaBatch + QStringLiteral(" - - -")},
        {"a revaluation text into a correction act", DocType::Correction, copied(QStringLiteral("Revaluation"), QStringLiteral("7"), QStringLiteral("8")),
         teaBatch + QStringLiteral(" - - -")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plan(LinePasteWindow::Act, document(c.type), c.text), QStringList{c.line});
    }
    // At a current rate of 0 the paste stops at the first price it would convert, told once;
    // the lines before it stay.
    setParam(QStringLiteral("current_kurs"), ParamDouble, 0.0);
    // The first Tea line has "none" as its price, so nothing is converted and it is kept. The
    // second has 8, needs the rate, and ends the paste.
    const QString twoLines = copied(QStringLiteral("Revaluation"), QStringLiteral("7"), QStringLiteral("none")) +
                             QStringLiteral("Tea\t2\t3\t4\t5\t7\t8\t\r\n");
    EXPECT_EQ(plan(LinePasteWindow::Act, document(DocType::Revaluation), twoLines), QStringList{teaBatch + QStringLiteral(" - - -")});
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ExchangeRateIsZero});
}

TEST_P(ClipboardPasteTest, TheJournalCopiesTheNamedDocumentsTheUserMayCopy)
{
    const int a = document(DocType::SalesInvoice);
    line(a, m_tea, 1);
    const int b = document(DocType::PurchaseInvoice);
    // A department where the user holds no right.
    const int foreign = document(DocType::SalesInvoice, {{QStringLiteral("point1_number"), department(QStringLiteral("Foreign"))}});
    // The types in the text are deliberately at odds with the documents: b is a purchase invoice
    // listed as SI. The second mention of the foreign document comes after an empty line and is
    // not read.
    const QString text = QStringLiteral("nakl_number\tType\t\r\n%1\tSI\t\r\n%2\tPI\t\r\n%3\tSI\t\r\n\r\n%2\tPI\t\r\n").arg(a).arg(foreign).arg(b);
    const int before = count(QStringLiteral("nakl"));
    const QList<int> copies = PasteDocumentsIntoJournal(ctx(), text);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(count(QStringLiteral("nakl")), before + 2);
    // Type 0 for the copy of a and 1 for the copy of b, so the type comes from the document itself
    // and not from the pasted column.
    EXPECT_EQ(docField(copies[0], QStringLiteral("nakl_type")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {copies[0]}), 1);
    EXPECT_EQ(docField(copies[1], QStringLiteral("nakl_type")).toInt(), 1);
    // Exactly one refusal, naming the foreign document. It does not stop the paste, as b, listed
    // after it, is still copied.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::PasteCopyNoRight});
    EXPECT_EQ(ui().messages.front().params.value(0), QString::number(foreign));

    // A text that names no document copies nothing and says so.
    ui().clear();
    EXPECT_TRUE(PasteDocumentsIntoJournal(ctx(), QStringLiteral("copied")).isEmpty());
    EXPECT_EQ(count(QStringLiteral("nakl")), before + 2);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoDocumentsToPaste});
}

// The first caption must be the goods caption, compared without regard to case, as "goods" matches
// "Goods" here. Names that are not known goods are left out, and the rest keep the order of the
// text.
TEST_P(ClipboardPasteTest, TheFilterTakesGoodsOnlyFromAGoodsGridCopy)
{
    const QString caption = QStringLiteral("Goods");
    struct Case {
        const char* what;
        QString text;
        QStringList names;
    };
    const Case cases[] = {
        {"a line grid copy", QStringLiteral("PI\r\ngoods\tKol\t\r\nTea\t1\t\r\nNo such\t1\t\r\nMilk\t2\t\r\n"), {QStringLiteral("Tea"), QStringLiteral("Milk")}},
        {"another key column", QStringLiteral("PI\r\nnakl_number\tKol\t\r\nTea\t1\t\r\n"), {}},
        {"a report copy: its first TAB before its first line end", QStringLiteral("Tea\t0\t0\t\r\n"), {}},
        {"no TAB", QStringLiteral("Tea\r\nMilk\r\n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlanFilterPaste(ctx(), c.text, caption), c.names);
    }
}

ORV_ON_BOTH_ENGINES(ClipboardPasteTest);

} // namespace
