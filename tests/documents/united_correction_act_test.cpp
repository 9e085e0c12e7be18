/*
 * Unites correction acts through two entrances: UniteCorrectionActs takes the documents from the
 * selection in the journal window, CreateUnitedCorrectionAct takes them as a list. The fixture
 * fills a fake window state and builds acts with counted lines, and the first test compares the
 * lines and sums of the new act with the batches. The other tests expect 0 and check that no
 * document was added.
 */
#include "documents/united_correction_act.h"
#include "documents/documents_fixture.h"
#include "lang/message_ids.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class UnitedCorrectionActTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        m_nails = goods(QStringLiteral("Nails"));
        m_screws = goods(QStringLiteral("Screws"));
        m_b7 = batch(m_nails, 10, 5, 2.5);
        m_b8 = batch(m_screws, 3, 4, 2);
    }
    int act(const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("point2_number"), m_department}};
        // Values in more replace the defaults, since insert overwrites an existing key; that is
        // how a case moves an act to another department.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(DocType::Correction, v);
    }
    int countLine(int doc, int goods, int reestr, const QVariant& kolAfter)
    {
        // The quantity 99 and the price 1 match no batch, so a united act that copied them from
        // the lines instead of reading the batches would be noticed.
        return line(doc, goods, 99, 1, {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("kol_after"), kolAfter}});
    }
    // Selects the documents in the fake journal, in this order.
    void select(const QList<int>& docs)
    {
        m_windows.active = WindowNames::Journal;
        m_windows.documents = docs;
        m_windows.selected.clear();
        // The selection holds positions in the document list, not document numbers: two documents
        // give 0 and 1.
        for (int i = 0; i < docs.size(); ++i)
            m_windows.selected << i;
    }

    int m_nails = 0, m_screws = 0, m_b7 = 0, m_b8 = 0;
};

TEST_P(UnitedCorrectionActTest, TheActCountsTheSumOfWhatTheActsFoundAgainstTheBatchesNow)
{
    const int first = act(), second = act();
    countLine(first, m_nails, m_b7, 4.0);
    countLine(first, m_screws, m_b8, 3.0);
    countLine(second, m_nails, m_b7, 5.0);
    const Snapshot before = snap();
    select({first, second});

    const int united = UniteCorrectionActs(ctx(), m_windows);
    ASSERT_GT(united, 0);
    // Nails were found as 4 and 5, together 9 against a stock of 10, which leaves new_rest 1.
    // Screws were found as 3 of 3, so new_rest is 0 and they add nothing to the sums. Three
    // counted lines become two, one for each batch.
    EXPECT_TEXTS(lines(united, {QStringLiteral("tovar_number"), QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("kol_after"),
                             QStringLiteral("new_rest"), QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")}),
              (QStringList{QStringLiteral("%1 %2 10 9 1 5 2.500000").arg(m_nails).arg(m_b7), QStringLiteral("%1 %2 3 3 0 4 2").arg(m_screws).arg(m_b8)}));
    // The value change: 5 x (9 - 10) in the home currency, 2.5 x (9 - 10) in the second.
    EXPECT_TEXTS(docRow(united, {QStringLiteral("nakl_type"), QStringLiteral("point1_number"), QStringLiteral("point2_number"), QStringLiteral("doc_number"),
                              QStringLiteral("kurs"), QStringLiteral("sys_kurs"), QStringLiteral("utv"), QStringLiteral("user_number"),
                              QStringLiteral("sum_rozn"), QStringLiteral("sum_dol")}),
              expected({{QStringLiteral("nakl_type"), 5}, {QStringLiteral("point1_number"), m_department}, {QStringLiteral("point2_number"), m_department},
                        {QStringLiteral("doc_number"), QStringLiteral("1")}, {QStringLiteral("kurs"), 2}, {QStringLiteral("sys_kurs"), 2},
                        {QStringLiteral("utv"), 0}, {QStringLiteral("user_number"), m_user}, {QStringLiteral("sum_rozn"), -5},
                        {QStringLiteral("sum_dol"), -2.5}}));
    // The acts themselves are as they were.
    Snapshot after = snap();
    QStringList diff = snapshotDiff(before, after);
    // Rows of the united act and added orv_par rows are expected and dropped. The bar after the
    // number keeps act 3 from matching 31, and a changed orv_par row would still leave its minus
    // row behind.
    diff.removeIf([united](const QString& row) {
        return row.contains(QStringLiteral("nakl_number=%1|").arg(united)) || row.startsWith(QStringLiteral("+orv_par"));
    });
    EXPECT_TRUE(diff.isEmpty()) << diff.join(QLatin1Char('\n')).toStdString();
}

TEST_P(UnitedCorrectionActTest, OnlyCorrectionActsOfOneDepartmentAreUnitedAndARefusalWritesNothing)
{
    const int branch = department(QStringLiteral("Branch"));
    const int good = act();
    countLine(good, m_nails, m_b7, 4.0);
    const int elsewhere = act({{QStringLiteral("point1_number"), branch}, {QStringLiteral("doc_number"), QStringLiteral("B-2")}});
    const int invoice = document(DocType::SalesInvoice, {{QStringLiteral("doc_number"), QStringLiteral("S-9")}});
    struct Case {
        const char* what;
        QList<int> docs;
        QString named;
    };
    const Case cases[] = {
        {"an act of another department", {good, elsewhere}, QStringLiteral("B-2")},
        {"a sales invoice", {good, invoice}, QStringLiteral("S-9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        const int docsBefore = count(QStringLiteral("nakl"));
        EXPECT_EQ(CreateUnitedCorrectionAct(ctx(), c.docs), 0);
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::UniteOnlyCorrectionActs});
        EXPECT_TEXTS(ui().messages.value(0).params.value(0), c.named);
        EXPECT_EQ(count(QStringLiteral("nakl")), docsBefore);
        // Refusal has to come before a number is drawn, or be undone together with it.
        EXPECT_EQ(counter(code(DocType::Correction), m_department), 0);
    }
}

// The united act is a new correction act: a user who may not make one at the department gets
// none, and nothing is written.
TEST_P(UnitedCorrectionActTest, AUserWithoutTheRightGetsNoUnitedAct)
{
    const int one = act();
    countLine(one, m_nails, m_b7, 4.0);
    // Correction acts have type 5, and this column holds the right to edit that type. Its name
    // begins with a digit, so SQL needs the quotes.
    db().execute(QStringLiteral("update user_rights set \"05edit\" = 0 where user_number = ?"), {m_user});
    ui().clear();
    const int docsBefore = count(QStringLiteral("nakl"));
    EXPECT_EQ(CreateUnitedCorrectionAct(ctx(), {one}), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditType});
    EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("Store"));
    EXPECT_EQ(count(QStringLiteral("nakl")), docsBefore);
    EXPECT_EQ(counter(code(DocType::Correction), m_department), 0);
}

TEST_P(UnitedCorrectionActTest, NothingHappensOutsideTheJournalOrWithoutASelection)
{
    const int one = act();
    countLine(one, m_nails, m_b7, 4.0);
    select({one});
    // select() sets the journal as the active window, so the other window has to be set after it.
    m_windows.active = WindowNames::Act;
    EXPECT_EQ(UniteCorrectionActs(ctx(), m_windows), 0);
    // Selecting again brings the journal back, which leaves the emptied selection as the only
    // reason for the 0.
    select({one});
    m_windows.selected.clear();
    EXPECT_EQ(UniteCorrectionActs(ctx(), m_windows), 0);
    EXPECT_EQ(count(QStringLiteral("nakl")), 1);
    EXPECT_TRUE(ui().numbers().isEmpty());
}

ORV_ON_BOTH_ENGINES(UnitedCorrectionActTest);

} // namespace
