/*
 * Checks that a window's controls are filled from the current row of a recordset and that edits in
 * them go back to the database. The link between a control and a column is the dynamic property
 * DataField, which SetUp puts on the controls before a test runs. A test loads the row, edits
 * through the controls, saves, and then reads the table with a query of its own, so a value that
 * only reached the recordset's buffer does not pass for a stored one. The window outlives the
 * recordsets, so TearDown has to detach the combo first.
 */
#include "ui/gui/form_binding.h"

#include "db/query_runner.h"
#include "platform/grid/data_combo.h"
#include "support/db_fixture.h"
#include "support/raises.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

namespace orv::test {
namespace {

// A client card: a name box, a locked code box, a flag, a group combo and a number box bound to
// one row; a label and an unbound box beside them.
class FormBindingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so without
        // this check the statements below would run with no database to run on.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("create table grp (grp_number integer primary key, grp_name varchar(20))"));
        db().execute(QStringLiteral("insert into grp values (1, 'retail'), (2, 'wholesale')"));
        db().execute(QStringLiteral("create table card (card_number integer primary key, name varchar(40), code varchar(10), "
                                    "active smallint, grp_number integer, debt integer check (debt >= 0))"));
        // Row 1 has a value for every control. Row 2 is Null in all columns but the key, for the
        // test that moves on to it.
        db().execute(QStringLiteral("insert into card values (1, 'Smith', 'S1', -1, 1, 5), (2, null, null, null, null, null)"));
        groups = OpenRecordset(db(), QStringLiteral("select * from grp order by grp_number"));
        // Opened with an optimistic lock because the save tests write through it; the combo's rows
        // above are only read.
        rs = OpenRecordset(db(), QStringLiteral("select * from card order by card_number"), {}, LockType::Optimistic);
        name = bound(new QLineEdit(&window), "name");
        code = bound(new QLineEdit(&window), "code");
        code->setReadOnly(true);
        active = bound(new QCheckBox(&window), "active");
        // Gives the box its third, grey state, which the save test sets and expects to be stored
        // as 0.
        active->setTristate(true);
        group = bound(new DataCombo(&window), "grp_number");
        // The combo shows one column and binds another: a card with grp_number 1 reads "retail",
        // while 1 is what gets saved.
        group->setListField(QStringLiteral("grp_name"));
        group->setBoundColumn(QStringLiteral("grp_number"));
        group->setRowSource(groups.get());
        debt = bound(new QSpinBox(&window), "debt");
        // The range must reach below zero. A spin box starts with 0 to 99 and would turn
        // setValue(-3) into 0, which the table's check accepts, so the refusal test would have
        // nothing to refuse.
        debt->setRange(-100, 100);
        new QLabel(QStringLiteral("Name"), &window);
        // Has no DataField, so loading must pass it by and leave its text alone.
        unbound = new QLineEdit(&window);
        unbound->setText(QStringLiteral("untouched"));
    }
    void TearDown() override
    {
        // A run skipped before its set-up (no server) made none of the parts.
        if (group)
            group->setRowSource(nullptr);
        // The combo was given a bare pointer to groups and lives on in the window, so it is
        // detached above before the recordsets go; these in turn go before the base class takes
        // down the database they were opened on.
        rs.reset();
        groups.reset();
        DbTest::TearDown();
    }
    template <typename W>
    W* bound(W* control, const char* field)
    {
        control->setProperty("DataField", QString::fromLatin1(field));
        return control;
    }
    // Reads the column with a separate query, past the buffer of rs. The column name is spliced
    // into the text because a name cannot be a query parameter; the key is passed as one.
    QVariant stored(const char* column, int card = 1)
    {
        return db().scalar(QStringLiteral("select %1 from card where card_number=?").arg(QLatin1String(column)), {card});
    }

    // Parent and owner of the controls, so the bare pointers below are never deleted by hand.
    QWidget window;
    RecordsetPtr groups;
    RecordsetPtr rs;
    QLineEdit* name = nullptr;
    QLineEdit* code = nullptr;
    QCheckBox* active = nullptr;
    DataCombo* group = nullptr;
    QSpinBox* debt = nullptr;
    QLineEdit* unbound = nullptr;
};

TEST_P(FormBindingTest, LoadShowsTheRowAndNullsLeaveTheControls)
{
    ASSERT_TRUE(BindControlsToRecordset(&window, *rs));
    EXPECT_EQ(name->text(), QStringLiteral("Smith"));
    EXPECT_EQ(code->text(), QStringLiteral("S1"));
    EXPECT_EQ(active->checkState(), Qt::Checked);   // a stored -1 is checked
    EXPECT_EQ(group->text(), QStringLiteral("retail"));
    EXPECT_EQ(debt->value(), 5);
    EXPECT_EQ(unbound->text(), QStringLiteral("untouched"));
    // The controls still show row 1 here, and a Null must not blank them: "Smith", the tick and 5
    // stay.
    rs->moveNext();   // the row of Nulls
    ASSERT_TRUE(LoadFieldsFromRecordset(&window, *rs));
    EXPECT_EQ(name->text(), QStringLiteral("Smith"));
    EXPECT_EQ(active->checkState(), Qt::Checked);
    EXPECT_EQ(debt->value(), 5);
}

// One row of edits per control kind, each saved and read back from the database.
TEST_P(FormBindingTest, SaveWritesWhatDiffersPerControlKind)
{
    const struct {
        const char* what;
        std::function<void()> edit;
        const char* column;
        // Compared as text, so it does not matter which integer type an engine returns for a 1.
        QVariant expected;
    } cases[] = {
        {"letter case only", [this] { name->setText(QStringLiteral("SMITH")); }, "name", QStringLiteral("SMITH")},
        {"surrounding blanks", [this] { name->setText(QStringLiteral(" SMITH ")); }, "name", QStringLiteral(" SMITH ")},
        {"locked box", [this] { code->setText(QStringLiteral("X9")); }, "code", QStringLiteral("S1")},
        {"grayed check box", [this] { active->setCheckState(Qt::PartiallyChecked); }, "active", 0},
        {"checked again", [this] { active->setCheckState(Qt::Checked); }, "active", 1},
        {"combo unchanged", [] {}, "grp_number", 1},
        {"combo changed", [this] { group->setBoundText(QStringLiteral("2")); }, "grp_number", 2},
        {"other control", [this] { debt->setValue(7); }, "debt", 7},
    };
    // The cases share one row and are not undone: "SMITH" from the first is the starting value of
    // the second.
    for (const auto& c : cases) {
        // Brings the controls back to the row. After the locked-box case the code box shows "X9"
        // although "S1" is stored, and the reload removes that leftover.
        ASSERT_TRUE(LoadFieldsFromRecordset(&window, *rs)) << c.what;
        c.edit();
        // The save also reports true when it has nothing to write, as with the unchanged combo.
        EXPECT_TRUE(SaveFieldsToRecordset(&window, *rs)) << c.what;
        EXPECT_EQ(stored(c.column).toString(), c.expected.toString()) << c.what;
    }
}

// A value the column refuses fails the save by name; the row keeps the unsaved value.
TEST_P(FormBindingTest, ARefusedValueFailsTheSave)
{
    ASSERT_TRUE(LoadFieldsFromRecordset(&window, *rs));
    // Fits the box's range but breaks the column's check (debt >= 0), so the refusal comes from
    // the database.
    debt->setValue(-3);
    EXPECT_TRUE(raisesIn(QStringLiteral("SaveFieldsToRecordset"), [&] { SaveFieldsToRecordset(&window, *rs); }));
    EXPECT_EQ(stored("debt").toInt(), 5);
    EXPECT_EQ(rs->value(QStringLiteral("debt")).toInt(), -3);
    // Drops the pending -3, so the recordset is not closed in the middle of an edit.
    rs->cancelUpdate();
}

TEST_P(FormBindingTest, AnEmptyRecordsetTouchesNothing)
{
    // The keys are 1 and 2, so the condition matches no row and there is no current record to load
    // from or save to.
    auto none = OpenRecordset(db(), QStringLiteral("select * from card where card_number < 0"), {}, LockType::Optimistic);
    name->setText(QStringLiteral("typed"));
    EXPECT_FALSE(BindControlsToRecordset(&window, *none));
    EXPECT_FALSE(LoadFieldsFromRecordset(&window, *none));
    EXPECT_FALSE(SaveFieldsToRecordset(&window, *none));
    EXPECT_EQ(name->text(), QStringLiteral("typed"));
}

// TEST_P bodies run only for an instantiated suite; without this line none of the tests above
// would run.
ORV_ON_BOTH_ENGINES(FormBindingTest);

} // namespace
} // namespace orv::test
