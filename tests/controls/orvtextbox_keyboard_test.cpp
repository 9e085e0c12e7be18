/*
 * Plays typing, focus changes and spin clicks against a text box and checks the value, the shown
 * text and the events that result. The box shows a formatted text without focus and the plain
 * value with it; leaving commits what was typed. The fixture supplies box_, helpers such as enter,
 * type and leave, and events_, a log of raised events that tests clear to look at a single step.
 * The first part covers numbers, including the natural and locked settings, and the last part
 * repeats the main paths with the box in date mode.
 */
#include <ostream>
#include <QDate>

#include "orvfield/date_serial.h"
#include "textbox_fixture.h"

namespace {

// An empty keys string has two meanings. Without clear nothing is edited, so the value 5 stays and
// no AfterUpdate comes; with clear the emptied text is committed as 0 and raises one.
struct TypingCase
{
    const char* pattern;
    double start;
    bool clear;          // delete the selected text before typing
    const char* keys;
    double value;        // after leaving
    const char* shown;   // after leaving
    int afterUpdates;
};
inline void PrintTo(const TypingCase& c, std::ostream* out) { *out << (c.clear ? "cleared, " : "") << '"' << c.keys << "\" into " << c.start << " as \"" << c.pattern << '"'; }


class TypingTest : public TextBoxFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, LeavingReadsTheTypedText)
{
    const TypingCase& c = GetParam();
    box_->setValueFormat(QString::fromUtf8(c.pattern));
    box_->setValue(c.start);
    enter();
    if (c.clear)
        clearText();
    type(QString::fromUtf8(c.keys));
    leave();
    EXPECT_DOUBLE_EQ(box_->Value(), c.value);
    EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
    // The joined event log is added to the message so a wrong count shows which events came.
    EXPECT_EQ(afterUpdates().size(), c.afterUpdates) << events_.join(QStringLiteral(" | ")).toStdString();
}

// A percent pattern does not rescale typed input: 15% is read as 0.15, but a bare 15 stays 15 and
// shows as 1500.00%. Typing 3 over 3 still raises AfterUpdate, because the edit counts and not a
// difference in value.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TypingTest,
    ::testing::Values(TypingCase{"0.00", 5, false, "7.5", 7.5, "7.50", 1},
                      TypingCase{"0.00", 5, false, "", 5, "5.00", 0},
                      TypingCase{"0.00", 5, false, "12abc", 12, "12.00", 1},
                      TypingCase{"0.00", 5, true, "", 0, "0.00", 1},
                      TypingCase{"0.00", 5, false, "-", 0, "0.00", 1},
                      TypingCase{"0.00", 5, false, ".", 0, "0.00", 1},
                      TypingCase{"0.00", 5, false, "-2.25", -2.25, "-2.25", 1},
                      TypingCase{"0.00", 5, false, "1,5", 1, "1.00", 1},
                      TypingCase{"0.00%", 0, false, "15%", 0.15, "15.00%", 1},
                      TypingCase{"0.00%", 0, false, "15", 15, "1500.00%", 1},
                      TypingCase{"0.000", 0, false, "2.0005", 2.0005, "2.001", 1},
                      TypingCase{"", 0, false, "1e3", 1000, "1000", 1},
                      TypingCase{"", 3, false, "3", 3, "3", 1}));

TEST_F(TextBoxFixture, ShowsTheFormatWithoutFocusAndThePlainValueWithIt)
{
    box_->setValueFormat(QStringLiteral("0.00"));
    box_->setValue(5);
    EXPECT_EQ(shown(), QStringLiteral("5.00"));
    enter();
    EXPECT_EQ(shown(), QStringLiteral("5"));
    // The whole text is selected on entry, so the first key typed replaces it; the typing tests
    // rely on this.
    EXPECT_EQ(box_->text1()->selectedText(), QStringLiteral("5"));
}

TEST_F(TextBoxFixture, RaisesChangeForEveryEditAndAfterUpdateLast)
{
    box_->setValueFormat(QStringLiteral("0.00"));
    box_->setValue(5);
    enter();
    // Cleared after entering, so only events from typing and leaving are compared.
    events_.clear();
    type(QStringLiteral("7.5"));
    leave();
    // Leaving rewrites 7.5 as 7.50, which is a text change of its own and raises the fourth
    // Change. AfterUpdate follows it and carries the value, not the formatted text.
    EXPECT_EQ(events_, (QStringList{QStringLiteral("Change 7"), QStringLiteral("Change 7."), QStringLiteral("Change 7.5"),
                                    QStringLiteral("Change 7.50"), QStringLiteral("AfterUpdate 7.5")}));
}

TEST_F(TextBoxFixture, ALonePointRaisesNoChangeButAMinusDoes)
{
    enter();
    events_.clear();
    type(QStringLiteral("."));
    EXPECT_TRUE(events_.isEmpty());
    QTest::keyClick(box_->text1(), Qt::Key_Backspace);
    // Drops whatever the Backspace raised, so the minus is judged alone.
    events_.clear();
    type(QStringLiteral("-"));
    EXPECT_EQ(events_, QStringList{QStringLiteral("Change -")});
}

TEST_F(TextBoxFixture, UndoesANumberOutOfRangeAtOnce)
{
    enter();
    type(QStringLiteral("1e999"));
    // A double ends near 1.8e308. 1e99 still fits but the next 9 makes 1e999, so that one key is
    // undone and the earlier text stays.
    EXPECT_EQ(shown(), QStringLiteral("1e99"));
    leave();
    EXPECT_DOUBLE_EQ(box_->Value(), 1e99);
}

TEST_F(TextBoxFixture, SpinCommitsTheTypedTextThenSteps)
{
    box_->setSpinner(true);
    box_->setIncrementValue(0.5);
    box_->setValue(2);
    enter();
    type(QStringLiteral("4"));
    events_.clear();
    spinUp();
    // Two updates are expected: the pending 4 is committed first, and the step of 0.5 then starts
    // from it and not from the old 2.
    EXPECT_EQ(afterUpdates(), (QStringList{QStringLiteral("AfterUpdate 4"), QStringLiteral("AfterUpdate 4.5")}));
    EXPECT_DOUBLE_EQ(box_->Value(), 4.5);
    EXPECT_TRUE(box_->text1()->hasFocus());
    EXPECT_EQ(box_->text1()->selectedText(), QStringLiteral("4.5"));
}

TEST_F(TextBoxFixture, SpinOnAnUnfocusedBoxStepsOnce)
{
    box_->setSpinner(true);
    box_->setValueFormat(QStringLiteral("0.00"));
    box_->setValue(1);
    spinDown();
    spinDown();
    // Nothing was typed, so each click raises a single update: from 1 to 0, then to -1.
    EXPECT_EQ(afterUpdates(), (QStringList{QStringLiteral("AfterUpdate 0"), QStringLiteral("AfterUpdate -1")}));
    leave();
    EXPECT_EQ(shown(), QStringLiteral("-1.00"));
}

// Only the sign of step is used, to choose the spin direction; the distance is the box's own
// increment.
struct NaturalCase
{
    bool natural;
    double start;
    int step; // 0: assign start directly
    double value;
};
inline void PrintTo(const NaturalCase& c, std::ostream* out) { *out << (c.natural ? "natural " : "") << c.start << " step " << c.step; }


class NaturalTest : public TextBoxFixture, public ::testing::WithParamInterface<NaturalCase> {};

TEST_P(NaturalTest, KeepsNumbersFromGoingBelowZero)
{
    const NaturalCase& c = GetParam();
    box_->setSpinner(true);
    box_->setNatural(c.natural);
    box_->setValue(c.start);
    if (c.step > 0)
        spinUp();
    else if (c.step < 0)
        spinDown();
    EXPECT_DOUBLE_EQ(box_->Value(), c.value);
}

// With natural set, results below zero become 0, so 0.5 less 1 gives 0 where the plain box gives
// -0.5. NaN also becomes 0. Adding 1 to 1e300 changes nothing, as neighbouring doubles there lie
// much further apart than 1.
INSTANTIATE_TEST_SUITE_P(Limits, NaturalTest,
                         ::testing::Values(NaturalCase{true, -3, 0, 0}, NaturalCase{false, -3, 0, -3},
                                           NaturalCase{true, 0.5, -1, 0}, NaturalCase{false, 0.5, -1, -0.5},
                                           NaturalCase{true, std::nan(""), 0, 0}, NaturalCase{true, 1e300, 1, 1e300}));

TEST_F(TextBoxFixture, NaturalTakesEffectAtTheNextAssignment)
{
    box_->setValue(-3);
    box_->setNatural(true);
    // Turning the setting on leaves the stored -3 alone; the typed -4 is the next assignment and
    // is raised to 0.
    EXPECT_DOUBLE_EQ(box_->Value(), -3);
    enter();
    type(QStringLiteral("-4"));
    leave();
    EXPECT_DOUBLE_EQ(box_->Value(), 0);
}

TEST_F(TextBoxFixture, ALockedBoxIgnoresTheSpinner)
{
    box_->setSpinner(true);
    box_->setValue(1);
    box_->setLocked(true);
    EXPECT_FALSE(box_->upDown1()->isEnabled());
    box_->setFieldEnabled(true);
    EXPECT_TRUE(box_->upDown1()->isEnabled());
    // The button is enabled again here while the box is still locked, so the lock has to hold in
    // the step itself and not just through a disabled button.
    spinUp();
    EXPECT_DOUBLE_EQ(box_->Value(), 1);
    EXPECT_TRUE(afterUpdates().isEmpty());
    enter();
    type(QStringLiteral("9"));
    EXPECT_EQ(shown(), QStringLiteral("1"));
    box_->setLocked(false);
    EXPECT_TRUE(box_->upDown1()->isEnabled());
    spinUp();
    EXPECT_DOUBLE_EQ(box_->Value(), 2);
}

TEST_F(TextBoxFixture, DisablingDisablesEveryPart)
{
    box_->setSpinner(true);
    box_->setFieldEnabled(false);
    EXPECT_FALSE(box_->Enabled());
    EXPECT_FALSE(box_->text2()->isEnabled());
    EXPECT_FALSE(box_->upDown1()->isEnabled());
}

TEST_F(TextBoxFixture, DestroyingAFocusedBoxRaisesNothing)
{
    enter();
    type(QStringLiteral("5"));
    events_.clear();
    // The typed 5 has not been committed yet. Deleting a focused widget can take its focus away,
    // and that must not raise AfterUpdate from a box being destroyed.
    delete box_;
    box_ = nullptr;
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(TextBoxFixture, NullWrittenToValueShowsZero)
{
    box_->setValueFormat(QStringLiteral("0.00"));
    box_->setValue(5);
    // An invalid QVariant plays the part of null; the write is accepted and stores 0.
    EXPECT_TRUE(hosted::setProperty(box_, DefaultMemberId, QVariant()));
    EXPECT_DOUBLE_EQ(box_->Value(), 0);
    EXPECT_EQ(shown(), QStringLiteral("0.00"));
}

// ---- date mode ----------------------------------------------------------------

class DateBoxTest : public TextBoxFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first because the next lines already use box_.
        TextBoxFixture::SetUp();
        box_->setValueOrDate(true);
        box_->setValue(date_serial::fromDate(QDate(2024, 3, 15)));
    }
    static double today() { return date_serial::fromDate(QDate::currentDate()); }
    static QString todayText() { return QLocale().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy")); }
};

TEST_F(DateBoxTest, ShowsTheShortDate)
{
    EXPECT_EQ(shown(), QStringLiteral("3/15/2024"));
    // The whole part of the serial is the day and the fraction the time of day, so .5 is noon; a
    // time is shown only when there is one.
    box_->setValue(45366.5);
    EXPECT_EQ(shown(), QStringLiteral("3/15/2024 12:00:00 PM"));
}

struct DateTypingCase
{
    bool clear;
    const char* keys;
    QDate value; // invalid: today
    int afterUpdates;
};
inline void PrintTo(const DateTypingCase& c, std::ostream* out) { *out << (c.clear ? "cleared, " : "") << '"' << c.keys << '"'; }


class DateTypingTest : public DateBoxTest, public ::testing::WithParamInterface<DateTypingCase> {};

TEST_P(DateTypingTest, LeavingReadsTheTypedDate)
{
    const DateTypingCase& c = GetParam();
    enter();
    if (c.clear)
        clearText();
    type(QString::fromUtf8(c.keys));
    leave();
    // An invalid date in the table stands for the current day, which cannot be written as a
    // constant.
    const QDate expected = c.value.isValid() ? c.value : QDate::currentDate();
    EXPECT_DOUBLE_EQ(box_->Value(), date_serial::fromDate(expected));
    EXPECT_EQ(shown(), QLocale().toString(expected, QStringLiteral("M/d/yyyy")));
    EXPECT_EQ(afterUpdates().size(), c.afterUpdates);
}

// Text that is no date gives today and not an error or the old date. 2/30/2024 belongs here
// because February 2024 ends on the 29th. The two-digit year 24 is read as 2024.
INSTANTIATE_TEST_SUITE_P(Dates, DateTypingTest,
                         ::testing::Values(DateTypingCase{false, "", QDate(2024, 3, 15), 0},
                                           DateTypingCase{false, "12/31/2023", QDate(2023, 12, 31), 1},
                                           DateTypingCase{false, "1/2/24", QDate(2024, 1, 2), 1},
                                           DateTypingCase{true, "", QDate(), 1},
                                           DateTypingCase{false, "abc", QDate(), 1},
                                           DateTypingCase{false, "2/30/2024", QDate(), 1}));

TEST_F(DateBoxTest, DropsTheTimeWhenFocusedAndLeft)
{
    box_->setValue(45366.5);
    enter();
    leave();
    // No key was pressed, yet passing through the focus leaves just the whole day.
    EXPECT_DOUBLE_EQ(box_->Value(), 45366);
}

TEST_F(DateBoxTest, SpinnerMovesByDays)
{
    box_->setSpinner(true);
    spinUp();
    EXPECT_DOUBLE_EQ(box_->Value(), date_serial::fromDate(QDate(2024, 3, 16)));
    // The increment counts days in date mode: the step down by 7 starts from the 16th reached
    // above and ends on the 9th.
    box_->setIncrementValue(7);
    spinDown();
    EXPECT_DOUBLE_EQ(box_->Value(), date_serial::fromDate(QDate(2024, 3, 9)));
    EXPECT_EQ(shown(), QStringLiteral("3/9/2024"));
}

} // namespace
