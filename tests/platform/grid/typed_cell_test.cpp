#include "platform/grid/data_grid.h"

#include "db/query_runner.h"
#include "support/posting_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace orv::test {
namespace {

// A document header shown in an editor grid over the real table: a money column, a whole-number
// column, a date column and a text column, each typed into as a user does.
class TypedCellTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        doc = document(DocType::PurchaseInvoice, {{QStringLiteral("kurs"), 1.0}, {QStringLiteral("doc_number"), QStringLiteral("7")}});
        rs = OpenRecordset(db(), QStringLiteral("select nakl_number, kurs, user_number, date_nakl, doc_number from nakl where nakl_number = ?"),
                           {doc}, LockType::Optimistic);
        grid = std::make_unique<DataGrid>();
        grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        grid->addColumn(QStringLiteral("nakl_number"), QStringLiteral("No."))->setCanFocus(false);
        grid->addColumn(QStringLiteral("kurs"), QStringLiteral("Rate"));
        grid->addColumn(QStringLiteral("user_number"), QStringLiteral("User"));
        grid->addColumn(QStringLiteral("date_nakl"), QStringLiteral("Date"));
        grid->addColumn(QStringLiteral("doc_number"), QStringLiteral("Number"));
        grid->setDataSource(rs.get());
        setTypedRefusalReporter([this](QWidget*, const TypedRefusalReport& r) { refusals << r; });
        grid->resize(600, 120);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->setFocus();
    }
    void TearDown() override
    {
        setTypedRefusalReporter({});
        grid.reset();
        rs.reset();
        PostingTest::TearDown();
    }
    QLineEdit* editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    int doc = 0;
    RecordsetPtr rs;
    std::unique_ptr<DataGrid> grid;
    QList<TypedRefusalReport> refusals;
};

// Every typed text either becomes the value it stands for, stored as such, or is refused with a
// word naming the column while the cell stays in editing with the text; nothing is moved to
// another value on the way (no 28.02 for 31.02, no 1e23 for a price, no "10" for "10kg").
TEST_P(TypedCellTest, ATypedTextIsStoredAsItsValueOrRefusedInTheCell)
{
    struct Case {
        const char* column;
        const char* typed;
        TypedRefusal refused;
        QVariant stored;   // what the row holds afterwards, by plain SQL
    };
    const QDateTime firstOfMarch(QDate(2026, 3, 1), QTime(0, 0));
    const QList<Case> cases{
        {"kurs", "2,5", TypedRefusal::None, 2.5},
        {"kurs", "2.5e1", TypedRefusal::None, 25.0},
        {"kurs", " 3.25 ", TypedRefusal::None, 3.25},
        {"kurs", "10kg", TypedRefusal::NotANumber, 3.25},
        {"kurs", "1.2.3", TypedRefusal::NotANumber, 3.25},
        {"kurs", "99999999999999999999999", TypedRefusal::OutOfRange, 3.25},
        {"kurs", "1e308", TypedRefusal::OutOfRange, 3.25},
        {"kurs", "-1000000000000000", TypedRefusal::OutOfRange, 3.25},
        {"kurs", "999999999999999", TypedRefusal::None, 999999999999999.0},
        {"user_number", "12", TypedRefusal::None, 12},
        {"user_number", "2.5", TypedRefusal::NotWhole, 12},
        {"user_number", "3000000000", TypedRefusal::OutOfRange, 12},
        {"date_nakl", "31.02.2026", TypedRefusal::NotADate, {}},
        {"date_nakl", "29.02.2025", TypedRefusal::NotADate, {}},
        {"date_nakl", "1.3.26", TypedRefusal::None, firstOfMarch},
        {"date_nakl", "yesterday", TypedRefusal::NotADate, firstOfMarch},
        {"doc_number", "10kg", TypedRefusal::None, QStringLiteral("10kg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.typed);
        refusals.clear();
        const int col = grid->indexOf(grid->columnByField(QLatin1String(c.column)));
        grid->setRow(0);
        grid->setCol(col);
        grid->setFocus();
        const QString typed = QString::fromUtf8(c.typed);
        QTest::keyClicks(grid.get(), typed.left(1));
        ASSERT_TRUE(editor());
        editor()->selectAll();
        QTest::keyClicks(editor(), typed);
        QTest::keyClick(editor(), Qt::Key_Enter);
        QCoreApplication::processEvents();
        if (c.refused != TypedRefusal::None) {
            ASSERT_EQ(refusals.size(), 1);
            EXPECT_EQ(refusals[0].why, c.refused);
            EXPECT_EQ(refusals[0].column, grid->column(col)->caption());
            EXPECT_EQ(refusals[0].text, typed);
            // Still in the cell, with the text to correct; Esc gives it up.
            ASSERT_TRUE(grid->editActive());
            EXPECT_EQ(grid->col(), col);
            EXPECT_EQ(grid->text(), typed);
            QTest::keyClick(editor(), Qt::Key_Escape);
        } else {
            EXPECT_TRUE(refusals.isEmpty());
        }
        ASSERT_TRUE(grid->commitRow());
        const QVariant stored = scalar(QStringLiteral("select %1 from nakl where nakl_number = ?").arg(QLatin1String(c.column)), {doc});
        if (!c.stored.isValid())
            continue;   // the date the document was made with
        if (c.stored.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(stored.toDateTime().date(), c.stored.toDateTime().date());
        else if (c.stored.typeId() == QMetaType::QString)
            EXPECT_EQ(stored.toString(), c.stored.toString());
        else
            EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored.toDouble());
    }
    // The money column holds a number on both engines, never a text.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number = ? and kurs * 1 = kurs"), {doc}).toInt(), 1);
}

// Leaving a refused cell with the mouse or Tab does not leave its text behind either: the cell is
// opened again with it.
TEST_P(TypedCellTest, TabOffARefusedCellKeepsItInEditing)
{
    const int kurs = grid->indexOf(grid->columnByField(QStringLiteral("kurs")));
    grid->setRow(0);
    grid->setCol(kurs);
    QTest::keyClicks(grid.get(), QStringLiteral("1"));
    ASSERT_TRUE(editor());
    QTest::keyClicks(editor(), QStringLiteral("0kg"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(grid->col(), kurs);
    EXPECT_TRUE(grid->editActive());
    EXPECT_EQ(grid->text(), QStringLiteral("10kg"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    grid->commitRow();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kurs from nakl where nakl_number = ?"), {doc}).toDouble(), 1.0);
}

// Escape in a refused cell takes back what was typed there, not the whole row: a cell of the row
// typed before keeps its new value, and is stored with the row.
TEST_P(TypedCellTest, EscapeInARefusedCellKeepsTheRestOfTheRow)
{
    const int number = grid->indexOf(grid->columnByField(QStringLiteral("doc_number")));
    const int kurs = grid->indexOf(grid->columnByField(QStringLiteral("kurs")));
    grid->setRow(0);
    grid->setCol(number);
    QTest::keyClicks(grid.get(), QStringLiteral("X"));
    ASSERT_TRUE(editor());
    QTest::keyClicks(editor(), QStringLiteral("9"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    grid->setCol(kurs);
    QTest::keyClicks(grid.get(), QStringLiteral("1"));
    ASSERT_TRUE(editor());
    QTest::keyClicks(editor(), QStringLiteral("0kg"));
    QTest::keyClick(editor(), Qt::Key_Enter);
    QCoreApplication::processEvents();
    ASSERT_EQ(refusals.size(), 1);
    ASSERT_TRUE(grid->editActive());
    QTest::keyClick(editor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->editActive());
    EXPECT_EQ(grid->model()->index(0, number).data().toString(), QStringLiteral("X9"));
    ASSERT_TRUE(grid->commitRow());
    EXPECT_EQ(scalar(QStringLiteral("select doc_number from nakl where nakl_number = ?"), {doc}).toString(), QStringLiteral("X9"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kurs from nakl where nakl_number = ?"), {doc}).toDouble(), 1.0);
}

ORV_ON_BOTH_ENGINES(TypedCellTest);

// The ranges come from the declared kinds of the columns.
TEST(TypedCellKinds, RangesFollowTheDeclaredColumnKinds)
{
    struct Case {
        ColumnType type;
        const char* typed;
        TypedRefusal refused;
    };
    const QList<Case> cases{
        {ColumnType::SmallInt, "32767", TypedRefusal::None},   {ColumnType::SmallInt, "32768", TypedRefusal::OutOfRange},
        {ColumnType::Integer, "-2147483648", TypedRefusal::None}, {ColumnType::Integer, "2147483648", TypedRefusal::OutOfRange},
        {ColumnType::Double, ",5", TypedRefusal::None},         {ColumnType::Double, "1e5", TypedRefusal::None},
        {ColumnType::Double, "1e308", TypedRefusal::OutOfRange}, {ColumnType::Double, "-1E400", TypedRefusal::OutOfRange},
        {ColumnType::Double, "2.5e-3", TypedRefusal::None},     {ColumnType::Double, "1e", TypedRefusal::NotANumber},
        {ColumnType::Double, "-", TypedRefusal::NotANumber},     {ColumnType::Text, "x7", TypedRefusal::None},
        {ColumnType::DateTime, "29.02.2024", TypedRefusal::None}, {ColumnType::DateTime, "32.01.2024", TypedRefusal::NotADate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(valueOfTypedText(QString::fromLatin1(c.typed), cellKindOf(c.type), QLocale::c()).refusal, c.refused);
    }
    EXPECT_TRUE(valueOfTypedText(QStringLiteral("  "), cellKindOf(ColumnType::Double), QLocale::c()).value.isNull());
}

} // namespace
} // namespace orv::test
