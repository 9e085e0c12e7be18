#include "ui/gui/date_viewer.h"

#include "session/business_date.h"
#include "session/global_params.h"
#include "support/lookup_fixture.h"

#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>

namespace orv::test {
namespace {

// The two pickers of a list window's period, typed into from the keyboard.
class DateViewerTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (QDateEdit* picker : {&start, &end})
            picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    // A date chosen in a picker (the change the picker reports for a typed or picked date).
    void choose(QDateEdit& picker, const QDate& date)
    {
        picker.setFocus();
        picker.setCurrentSection(QDateTimeEdit::YearSection);
        picker.setSelectedSection(QDateTimeEdit::YearSection);
        picker.setDate(date);
    }
    QDateEdit start;
    QDateEdit end;
};

// The default period: up to the business date, view_period days back, never before the
// earliest viewable date.
TEST_P(DateViewerTest, TheDefaultPeriod)
{
    const QDate today = ActiveDate(ctx());
    const struct {
        const char* what;
        QDate earliest;   // StartDocumentView; invalid: none stored
        QDate from, to;
    } cases[] = {
        {"no limit", QDate(), today.addDays(-2000), today},
        {"a limit inside the period", today.addDays(-10), today.addDays(-10), today},
        {"a limit after the business date", today.addDays(30), today.addDays(30), today.addDays(30)},
    };
    for (const auto& c : cases) {
        db().execute(QStringLiteral("delete from orv_par where param_name='StartDocumentView'"));
        if (c.earliest.isValid())
            SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, QDateTime(c.earliest, QTime(0, 0)));
        DateViewer viewer(ctx());
        QSignalSpy changes(&viewer, &DateViewer::periodChanged);
        viewer.InitPeriod(&start, &end);
        EXPECT_EQ(start.date(), c.from) << c.what;
        EXPECT_EQ(end.date(), c.to) << c.what;
        EXPECT_EQ(changes.count(), 0) << c.what;
    }
}

// The picker the user changed wins and the other follows; a date before the earliest viewable
// one snaps to it; every change is heard once.
TEST_P(DateViewerTest, EachPickerPullsTheOtherAndIsHeldToTheEarliestDate)
{
    const QDate earliest(2020, 1, 1);
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, QDateTime(earliest, QTime(0, 0)));
    const QDate today = ActiveDate(ctx());
    DateViewer viewer(ctx());
    viewer.InitPeriod(&start, &end);
    QSignalSpy changes(&viewer, &DateViewer::periodChanged);
    const struct {
        bool startPicker;
        QDate typed;
        QDate from, to;
    } steps[] = {
        {true, QDate(2019, 6, 1), earliest, today},                         // held to the earliest date
        {false, QDate(2021, 5, 1), earliest, QDate(2021, 5, 1)},
        {true, QDate(2021, 3, 1), QDate(2021, 3, 1), QDate(2021, 5, 1)},
        {false, QDate(2021, 2, 1), QDate(2021, 2, 1), QDate(2021, 2, 1)},   // the end before the start pulls it
        {true, QDate(2021, 9, 9), QDate(2021, 9, 9), QDate(2021, 9, 9)},    // the start after the end pulls it
        {false, QDate(2000, 1, 1), earliest, earliest},                     // held, then pulling the start
    };
    int i = 0;
    for (const auto& s : steps) {
        choose(s.startPicker ? start : end, s.typed);
        EXPECT_EQ(start.date(), s.from) << i;
        EXPECT_EQ(end.date(), s.to) << i;
        EXPECT_EQ(changes.count(), ++i);
    }
}

ORV_ON_BOTH_ENGINES(DateViewerTest);

} // namespace
} // namespace orv::test
