/*
 * Shows one month as 42 cells and keeps the chosen date in the date box, which holds the only copy
 * of it. A click, a month choice or a new year goes through pickDate to setClnDate, which stores
 * the date and has calend_fill redraw the grid, the month list and the year box. A date edited in
 * the date box reaches setClnDate directly. The date has to be stored before the redraw, because
 * moving the month list calls back into pickMonth, which reads it.
 */
#include "orvfield/orvcalendar.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

#include <cmath>

#include "hosting/control_units.h"
#include "orvfield/cell_shape.h"
#include "orvfield/date_serial.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"

namespace {

using control_units::pixelsX;
using control_units::pixelsY;

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(pixelsX(left), pixelsY(top), pixelsX(width), pixelsY(height));
}

// Weekday names longer than their narrow headings get one smaller font for all seven,
// down to 6 points, rather than losing letters.
void fitCaptions(const QList<ShadowLabel*>& headings)
{
    // The list must not be empty, and the headings need their final widths and captions by now,
    // since both are measured.
    QFont font = headings.front()->Font();
    const auto tooWide = [&font, &headings] {
        for (ShadowLabel* heading : headings)
            if (QFontMetrics(font).horizontalAdvance(heading->Caption()) > heading->width())
                return true;
        return false;
    };
    // A font sized in pixels reports -1 points, so the loop leaves it alone.
    while (font.pointSizeF() > 6 && tooWide())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (ShadowLabel* heading : headings)
        heading->setLabelFont(font);
}

constexpr double ControlWidth = 2535;
constexpr double ControlHeight = 3195;

} // namespace

ORVCalendar::ORVCalendar(QWidget* parent)
    : QWidget(parent)
    , inDate_(new ORVTextBox(this))
    , inMonth_(new QComboBox(this))
    , inYear_(new ORVTextBox(this))
    , backColor_(control_units::ButtonFace)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, control_units::toColor(backColor_));
    setPalette(palette);

    inDate_->setObjectName(QStringLiteral("in_date"));
    inDate_->initNew(inDate_->objectName());
    inDate_->setGeometry(twipsRect(0, 0, 1395, 315));
    // Date mode has to be on before the first setClnDate at the end of the constructor; the year
    // box stays in number mode.
    inDate_->setValueOrDate(true);
    inDate_->setSpinnerIn(true);
    inDate_->setSpinner(true);

    inMonth_->setObjectName(QStringLiteral("in_month"));
    inMonth_->setGeometry(twipsRect(540, 360, 1395, 315));

    inYear_->setObjectName(QStringLiteral("in_year"));
    inYear_->initNew(inYear_->objectName());
    inYear_->setGeometry(twipsRect(1140, 720, 1395, 315));
    inYear_->setSpinnerIn(true);
    inYear_->setSpinner(true);

    const QLocale locale;
    for (int i = 1; i <= 7; ++i) {
        auto* heading = new ShadowLabel(this);
        heading->setObjectName(QStringLiteral("DW(%1)").arg(i));
        heading->setGeometry(twipsRect(60 + 360 * (i - 1), 1140, 255, 195));
        // 1 to 7 September 2003 fell on Monday to Sunday.
        heading->setCaption(locale.toString(QDate(2003, 9, i), QStringLiteral("ddd")));
        if (i > 1)
            heading->setAlignment(ShadowLabel::Center);
        if (i == 6)
            heading->setForeColor(control_units::PureBlue);
        if (i == 7)
            heading->setForeColor(control_units::PureRed);
        headings_ << heading;
    }
    // One call after the loop, because the seven headings are measured together.
    fitCaptions(headings_);

    // Cells of 375 by 315 twips stand on a 360 by 300 grid, so neighbours overlap by 15 twips.
    // Cell 9 has row 1 and column 1, which puts it at 360, 1680.
    for (int j = 1; j <= CellCount; ++j) {
        const int row = (j - 1) / 7;
        const int column = (j - 1) % 7;
        auto* shape = new CellShape(this);
        shape->setObjectName(QStringLiteral("my_days_shape(%1)").arg(j));
        shape->setGeometry(twipsRect(360 * column, 1380 + 300 * row, 375, 315));
        shape->setColours(control_units::toColor(control_units::WindowBackground),
                          control_units::toColor(control_units::Highlight));
        dayShapes_ << shape;
    }
    // The labels are made after the shapes, so they stack above them and receive the clicks.
    for (int j = 1; j <= CellCount; ++j) {
        const int row = (j - 1) / 7;
        const int column = (j - 1) % 7;
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("my_days(%1)").arg(j));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label covers its cell from its own top down, so a click anywhere below
        // the number lands on it.
        const QRect cell = dayShapes_[j - 1]->geometry();
        const int top = pixelsY(1440 + 300 * row);
        // The label starts 60 twips below the cell's top (1440 against 1380) and loses that much
        // height, so both end at the same bottom edge.
        label->setGeometry(cell.x(), top, cell.width(), cell.height() - (top - cell.y()));
        // QLabel has no click signal; eventFilter turns mouse releases into picks.
        label->installEventFilter(this);
        Q_UNUSED(column);
        dayLabels_ << label;
    }

    // Filled before the connection below, because the first item moves the current index from -1
    // to 0 and would otherwise call pickMonth.
    for (int month = 1; month <= 12; ++month)
        inMonth_->addItem(locale.standaloneMonthName(month, QLocale::LongFormat));
    connect(inMonth_, &QComboBox::currentIndexChanged, this, &ORVCalendar::pickMonth);
    connect(inYear_, &ORVTextBox::AfterUpdate, this, &ORVCalendar::pickYear);
    connect(inDate_, &ORVTextBox::AfterUpdate, this, [this] { setClnDate(inDate_->Value()); });

    // Comes last, since it needs the finished cells, headings and boxes.
    setClnDate(date_serial::fromDate(QDate::currentDate()));
}

double ORVCalendar::ClnDate() const { return inDate_->Value(); }

// Stores first, then draws: calend_fill can call pickMonth, which takes the year and day from the
// date box.
void ORVCalendar::setClnDate(double date)
{
    inDate_->setValue(date);
    calend_fill(inDate_->Value());
    emit propertyChanged(QStringLiteral("ClnDate"));
}

// Uses the nearest native ancestor's handle when the calendar has no native window of its own, so
// none is created for it; the result is cut to 32 bits.
qint32 ORVCalendar::hwnd() const { return qint32(quintptr(effectiveWinId())); }

void ORVCalendar::setBackColor(quint32 colour)
{
    backColor_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, control_units::toColor(colour));
    setPalette(palette);
    for (ShadowLabel* heading : headings_)
        heading->setBackColor(colour);
    emit propertyChanged(QStringLiteral("BackColor"));
}

// setShapeCell gives every cell the same shape, so the first one speaks for the grid.
ORVCalendar::EShapeCell ORVCalendar::ShapeCell() const { return EShapeCell(dayShapes_.front()->shape()); }

void ORVCalendar::setShapeCell(EShapeCell shape)
{
    for (CellShape* cell : dayShapes_)
        cell->setShape(int(shape));
    emit propertyChanged(QStringLiteral("ShapeCell"));
}

// Counts from the first of the month to the first of the next, so leap years and December need no
// special case: February 2024 gives 29. A serial that is no valid date gives 0.
quint8 ORVCalendar::day_in_month(double current_date) const
{
    const QDate date = date_serial::toDate(current_date);
    if (!date.isValid())
        return 0;
    const QDate first(date.year(), date.month(), 1);
    return quint8(first.daysTo(first.addMonths(1)));
}

// An invalid date leaves the grid and the boxes as they were.
void ORVCalendar::calend_fill(double fill_date)
{
    const QDate date = date_serial::toDate(fill_date);
    if (!date.isValid())
        return;
    // A new index calls pickMonth at once, which runs setClnDate and this method again inside this
    // call. The nested run finds the index already set, so no further signal follows and the
    // recursion ends.
    inMonth_->setCurrentIndex(date.month() - 1);
    // Setting the value from code raises no AfterUpdate, so pickYear is not called here.
    inYear_->setValue(date.year());

    const int first = QDate(date.year(), date.month(), 1).dayOfWeek(); // Monday 1 to Sunday 7
    const int days = day_in_month(fill_date);
    using namespace control_units;
    // The counter stays 0 until the weekday of the first is reached. March 2024 began on a Friday,
    // so first is 5: cells 1 to 4 are hidden, cell 5 shows 1, cell 35 shows 31 and the rest are
    // hidden. A month of 31 days starting on Sunday ends in cell 37, so 42 cells suffice.
    int counter = 0;
    for (int j = 1; j <= CellCount; ++j) {
        if (j >= first)
            ++counter;
        QLabel* label = dayLabels_[j - 1];
        CellShape* shape = dayShapes_[j - 1];
        const bool shown = counter > 0 && counter <= days;
        label->setVisible(shown);
        shape->setVisible(shown);
        if (!shown)
            continue;
        // The text is also data: pickDay reads the day number back from it.
        label->setText(QString::number(counter));
        quint32 fill = WindowBackground;
        quint32 text = WindowText;
        // The chosen day's colours outrank the weekend's. Cell 1 is a Monday, so remainder 6 is
        // Saturday and 0 is Sunday.
        if (counter == date.day()) {
            fill = Highlight;
            text = HighlightText;
        } else if (j % 7 == 6) {
            text = PureBlue;
        } else if (j % 7 == 0) {
            text = PureRed;
        }
        shape->setColours(toColor(fill), toColor(Highlight));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toColor(text));
        label->setPalette(palette);
    }
}

// The common way of the month, year and day picks into setClnDate.
void ORVCalendar::pickDate(int year, int month, int day)
{
    const QDate first(year, month, 1);
    // The refill puts the month list and the year box back to the stored date.
    if (!first.isValid() || year < 100 || year > 9999) {
        // A year no date can have: show the chosen date again.
        calend_fill(ClnDate());
        return;
    }
    // The day is cut to the month's length: from 31 January, choosing February 2023 gives 28
    // February, and going on to March keeps the 28.
    setClnDate(date_serial::fromDate(QDate(year, month, std::min(day, first.daysInMonth()))));
}

void ORVCalendar::pickMonth(int listPosition)
{
    // A combo box reports -1 when nothing is selected.
    if (listPosition < 0)
        return;
    const QDate chosen = date_serial::toDate(inDate_->Value());
    if (chosen.isValid())
        pickDate(chosen.year(), listPosition + 1, chosen.day());
}

void ORVCalendar::pickYear()
{
    const QDate chosen = date_serial::toDate(inDate_->Value());
    // 2024.5 becomes 2024 and 2023.5 also becomes 2024.
    const double year = std::rint(inYear_->Value()); // halves to the even year
    // The negated comparison also catches NaN. The bound has to be checked before the conversion
    // to int, which is undefined for values that do not fit; pickDate then narrows the range to
    // 100 to 9999.
    if (!chosen.isValid() || !(std::fabs(year) < 1e6)) {
        calend_fill(ClnDate());
        return;
    }
    pickDate(int(year), chosen.month(), chosen.day());
}

void ORVCalendar::pickDay(int j)
{
    const QDate chosen = date_serial::toDate(inDate_->Value());
    // A text that is no number gives 0 and is ignored below.
    const int day = dayLabels_[j - 1]->text().toInt();
    if (chosen.isValid() && day > 0)
        pickDate(chosen.year(), chosen.month(), day);
}

// Acts on the release, and only when it is still inside the label, so dragging off a day before
// letting go cancels the click. The event is passed on in either case.
bool ORVCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast serves only to compare pointers; an object that is not a day label gives -1.
        const int index = int(dayLabels_.indexOf(static_cast<QLabel*>(watched)));
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (index >= 0 && dayLabels_[index]->rect().contains(mouse->position().toPoint()))
            pickDay(index + 1);
    }
    return QWidget::eventFilter(watched, event);
}

QSize ORVCalendar::sizeHint() const { return {pixelsX(ControlWidth), pixelsY(ControlHeight)}; }

const QList<ControlMember>& ORVCalendar::members() const
{
    // The method offsets 4 and 5 have to match the cases in invokeMember.
    static const QList<ControlMember> table = {
        {PropertyIdBase + 3, "ClnDate", MemberKind::Property},
        {PropertyIdBase + 2, "hwnd", MemberKind::Property, true},
        {PropertyIdBase + 1, "BackColor", MemberKind::Property},
        {PropertyIdBase + 0, "ShapeCell", MemberKind::Property},
        {MethodIdBase + 4, "calend_fill", MemberKind::Method},
        {MethodIdBase + 5, "day_in_month", MemberKind::Method},
    };
    return table;
}

bool ORVCalendar::invokeMember(qint32 id, QVariantList& args, QVariant& result)
{
    // Both methods take exactly one date, so the check stands before the switch. It tests the type
    // only: a string passes, and one that is no number becomes 0. On false, result is left
    // untouched.
    if (args.size() != 1 || !args.front().canConvert<double>())
        return false;
    const double date = args.front().toDouble();
    switch (id - MethodIdBase) {
    case 4:
        calend_fill(date);
        result = QVariant();
        return true;
    case 5:
        result = QVariant::fromValue<quint8>(day_in_month(date));
        return true;
    default:
        return false;
    }
}

void ORVCalendar::initNew(const QString&) {}

// The chosen date is not among the stored properties; a new calendar starts at today's date from
// its constructor.
void ORVCalendar::readProperties(const ControlStore& store)
{
    setShapeCell(EShapeCell(store.read(QStringLiteral("ShapeCell"), int(RoundedRectangle)).toInt()));
    setBackColor(store.read(QStringLiteral("BackColor"), control_units::ButtonFace).toUInt());
}

void ORVCalendar::writeProperties(ControlStore& store) const
{
    // Names and defaults pair with those in readProperties and should change together with them.
    store.write(QStringLiteral("ShapeCell"), int(ShapeCell()), int(RoundedRectangle));
    store.write(QStringLiteral("BackColor"), backColor_, control_units::ButtonFace);
}
