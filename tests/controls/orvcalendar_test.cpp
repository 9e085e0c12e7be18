/*
 * Drives a month calendar inside a real, active window and checks that its parts agree on one
 * chosen date. The month list, year box, date box and clickable day cells can each change that
 * date, and the tests read it back through ClnDate and through the texts and colours of the cells.
 * Typed text is committed when the focus moves away, so those tests end their typing by focusing a
 * neighbouring line edit. Later tests cover the look of the cells and which properties are stored.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "hosting/control_units.h"
#include "locale_scope.h"
#include "orvfield/cell_shape.h"
#include "orvfield/date_serial.h"
#include "orvfield/orvcalendar.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "orvfield/spin_button.h"
#include "qt_print.h"

namespace {

double serial(int year, int month, int day) { return date_serial::fromDate(QDate(year, month, day)); }

class CalendarTest : public ::testing::Test
{
protected:
    // The window has to be shown and active before the focus is set, because Qt gives keyboard
    // focus only within an active window. The assertion ends the setup if activation fails, since
    // the typing tests could not work then.
    void SetUp() override
    {
        window_.resize(220, 260);
        calendar_ = new ORVCalendar(&window_);
        calendar_->setGeometry(QRect(QPoint(0, 0), calendar_->sizeHint()));
        other_ = new QLineEdit(&window_);
        other_->setGeometry(0, 230, 100, 21);
        window_.show();
        QApplication::setActiveWindow(&window_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // The date box would otherwise hold the focus, and a date written into a focused
        // box counts as typed, to be committed when it loses the focus.
        other_->setFocus(Qt::TabFocusReason);
    }

    QDate chosen() const { return date_serial::toDate(calendar_->ClnDate()); }
    // True needs both the label and its shape to be visible, so false means that at least one of
    // them is hidden.
    bool shown(int j) const { return calendar_->dayLabel(j)->isVisible() && calendar_->dayShape(j)->isVisible(); }
    QString number(int j) const { return calendar_->dayLabel(j)->text(); }
    QColor textColour(int j) const { return calendar_->dayLabel(j)->palette().color(QPalette::WindowText); }
    QColor fill(int j) const { return calendar_->dayShape(j)->fillColour(); }

    // Members are built in this order and destroyed in reverse, so the US English locale is in
    // place before the window exists and outlasts it. The calendar and the line edit are children
    // of window_, which deletes them; the raw pointers own nothing.
    LocaleScope locale_{LocaleScope::usEnglish()};
    QWidget window_;
    ORVCalendar* calendar_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(CalendarTest, ShowsTodayWhenMade)
{
    EXPECT_EQ(chosen(), QDate::currentDate());
    EXPECT_EQ(calendar_->inMonth()->count(), 12);
    EXPECT_EQ(calendar_->inMonth()->itemText(0), QStringLiteral("January"));
    EXPECT_EQ(calendar_->weekdayHeading(1)->Caption(), QStringLiteral("Mon"));
    EXPECT_EQ(calendar_->weekdayHeading(7)->Caption(), QStringLiteral("Sun"));
    EXPECT_EQ(calendar_->weekdayHeading(6)->ForeColor(), control_units::PureBlue);
}

TEST_F(CalendarTest, FillsMarchFromFridayTheFirst)
{
    using namespace control_units;
    calendar_->setClnDate(serial(2024, 3, 15));
    // Weeks start on Monday and March 2024 on a Friday, so day d sits in cell d + 4: the 1st in
    // cell 5, the 15th in 19 and the 31st in 35. The cells before and after that range must be
    // hidden.
    for (int j : {1, 2, 3, 4, 36, 37, 38, 39, 40, 41, 42})
        EXPECT_FALSE(shown(j)) << j;
    EXPECT_TRUE(shown(5));
    EXPECT_EQ(number(5), QStringLiteral("1"));
    EXPECT_EQ(number(19), QStringLiteral("15"));
    EXPECT_EQ(fill(19), toColor(Highlight));
    EXPECT_EQ(textColour(19), toColor(HighlightText));
    EXPECT_EQ(fill(6), toColor(WindowBackground));
    // Cell 6 is Saturday the 2nd, cell 7 Sunday the 3rd and cell 8 an ordinary Monday, which gives
    // one check for each text colour.
    EXPECT_EQ(textColour(6), QColor(Qt::blue));
    EXPECT_EQ(textColour(7), QColor(Qt::red));
    EXPECT_EQ(textColour(8), toColor(WindowText));
    // The month list counts from zero, so March is 2.
    EXPECT_EQ(calendar_->inMonth()->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(calendar_->inYear()->Value(), 2024);
}

TEST_F(CalendarTest, FillsDecemberFromSundayTheFirstIntoTheSixthRow)
{
    calendar_->setClnDate(serial(2024, 12, 1));
    for (int j = 1; j <= 6; ++j)
        EXPECT_FALSE(shown(j)) << j;
    EXPECT_EQ(number(7), QStringLiteral("1"));
    // A Sunday start is the largest possible offset, six cells, so the 31st lands in 31 + 6 = 37.
    // That is the second cell of the sixth row, which a five-row grid could not hold.
    EXPECT_EQ(number(37), QStringLiteral("31"));
    EXPECT_FALSE(shown(38));
}

TEST_F(CalendarTest, CountsTheDaysOfFebruaryByTheLeapYearRule)
{
    EXPECT_EQ(calendar_->day_in_month(serial(2024, 2, 10)), 29);
    EXPECT_EQ(calendar_->day_in_month(serial(2023, 2, 10)), 28);
    // 1900 divides by 100 but not by 400, so it is no leap year, whereas 2000 is one.
    EXPECT_EQ(calendar_->day_in_month(serial(1900, 2, 1)), 28);
    EXPECT_EQ(calendar_->day_in_month(serial(2000, 2, 1)), 29);
    EXPECT_EQ(calendar_->day_in_month(serial(2024, 12, 31)), 31);
    EXPECT_EQ(hosted::invoke(calendar_, MethodIdBase + 5, {serial(2024, 4, 1)}).value_or(0).toInt(), 30);
    EXPECT_TRUE(hosted::invoke(calendar_, MethodIdBase + 4, {serial(2024, 4, 1)}).has_value());
    EXPECT_EQ(calendar_->inMonth()->currentIndex(), 3);
    // Without its date argument the call gives an empty optional, unlike the call two lines up,
    // which succeeds and moves the month list to April.
    EXPECT_FALSE(hosted::invoke(calendar_, MethodIdBase + 4).has_value());
}

TEST_F(CalendarTest, PickingAShorterMonthCutsTheDay)
{
    calendar_->setClnDate(serial(2023, 1, 31));
    calendar_->inMonth()->setCurrentIndex(1);
    EXPECT_EQ(chosen(), QDate(2023, 2, 28));
    // February 2023 starts on a Wednesday, two cells in, so the 28th is in cell 30.
    EXPECT_EQ(number(30), QStringLiteral("28"));
}

TEST_F(CalendarTest, TypingAYearCutsTheDay)
{
    calendar_->setClnDate(serial(2024, 2, 29));
    // On a tab focus a Qt line edit selects its whole text, so the typed digits replace the old
    // year instead of being added to it.
    calendar_->inYear()->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(calendar_->inYear()->text1(), QStringLiteral("2023"));
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chosen(), QDate(2023, 2, 28));
}

TEST_F(CalendarTest, AYearNoDateCanHaveKeepsTheChosenDate)
{
    calendar_->setClnDate(serial(2024, 5, 6));
    calendar_->inYear()->text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(calendar_->inYear()->text1(), QStringLiteral("99999"));
    other_->setFocus(Qt::TabFocusReason);
    // The rejected year changes nothing: the date stays as it was and the year box returns to 2024
    // instead of keeping the typed number.
    EXPECT_EQ(chosen(), QDate(2024, 5, 6));
    EXPECT_DOUBLE_EQ(calendar_->inYear()->Value(), 2024);
}

TEST_F(CalendarTest, SpinningTheYearMovesAYear)
{
    calendar_->setClnDate(serial(2024, 5, 6));
    calendar_->inYear()->upDown1()->upArrow()->click();
    EXPECT_EQ(chosen(), QDate(2025, 5, 6));
}

TEST_F(CalendarTest, ClickingADayChoosesIt)
{
    calendar_->setClnDate(serial(2024, 6, 20));
    const int j = 15; // June 2024 starts on a Saturday, so cell 15 shows the 10th
    ASSERT_EQ(number(j), QStringLiteral("10"));
    QTest::mouseClick(calendar_->dayLabel(j), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_EQ(chosen(), QDate(2024, 6, 10));
    EXPECT_EQ(fill(j), control_units::toColor(control_units::Highlight));
    // Cell 25 holds the 20th, the day chosen before the click, which must lose its highlight.
    EXPECT_EQ(fill(25), control_units::toColor(control_units::WindowBackground));
}

TEST_F(CalendarTest, TypingOrSpinningTheDateChoosesIt)
{
    calendar_->setClnDate(serial(2024, 6, 20));
    calendar_->inDate()->text1()->setFocus(Qt::TabFocusReason);
    // The US English locale puts the month first, so this is 3 February, and the month index
    // checked below is 1.
    QTest::keyClicks(calendar_->inDate()->text1(), QStringLiteral("2/3/2025"));
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chosen(), QDate(2025, 2, 3));
    EXPECT_EQ(calendar_->inMonth()->currentIndex(), 1);
    calendar_->inDate()->upDown1()->upArrow()->click();
    EXPECT_EQ(chosen(), QDate(2025, 2, 4));
}

TEST_F(CalendarTest, ShapeAndBackColourReachTheirParts)
{
    calendar_->setShapeCell(ORVCalendar::Square);
    EXPECT_EQ(calendar_->ShapeCell(), ORVCalendar::Square);
    for (int j = 1; j <= ORVCalendar::CellCount; ++j)
        EXPECT_EQ(calendar_->dayShape(j)->shape(), 1);

    calendar_->setClnDate(serial(2024, 3, 15));
    calendar_->setBackColor(control_units::fromRgb(200, 220, 240));
    EXPECT_EQ(calendar_->palette().color(QPalette::Window), QColor(200, 220, 240));
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(calendar_->weekdayHeading(i)->BackColor(), control_units::fromRgb(200, 220, 240));
    // The new back colour reaches the control and its weekday headings, but an unselected day cell
    // keeps the window background.
    EXPECT_EQ(fill(6), control_units::toColor(control_units::WindowBackground));
}

TEST_F(CalendarTest, SavesOnlyWhatDiffersFromTheDefaults)
{
    ControlStore store;
    calendar_->writeProperties(store);
    EXPECT_TRUE(store.isEmpty());

    calendar_->setShapeCell(ORVCalendar::Oval);
    calendar_->setClnDate(serial(2020, 1, 1));
    calendar_->writeProperties(store);
    // The date set above is not stored, so the control loaded below shows today and not 1 January
    // 2020.
    EXPECT_EQ(store.names(), QStringList{QStringLiteral("ShapeCell")});

    ORVCalendar loaded;
    loaded.readProperties(store);
    EXPECT_EQ(loaded.ShapeCell(), ORVCalendar::Oval);
    EXPECT_EQ(date_serial::toDate(loaded.ClnDate()), QDate::currentDate());
}

} // namespace
