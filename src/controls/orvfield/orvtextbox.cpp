/*
 * An edit box for a number or a date, with optional spin buttons. value_ holds the number or the
 * day serial, and the text is only a view of it. Gaining focus shows the editable form,
 * onTextChanged filters typing and marks the edit, and losing focus reads the text, stores it
 * through assignValue and then raises AfterUpdate. The flags hasFocus_ and changed_ steer this
 * cycle, and setText re-enters onTextChanged, so the order of these steps matters. A spin step
 * closes the running edit first, adds the increment and opens a new one.
 */
#include "orvfield/orvtextbox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

#include <cmath>

#include "hosting/control_units.h"
#include "orvfield/date_serial.h"
#include "orvfield/date_text.h"
#include "orvfield/number_format.h"
#include "orvfield/number_reading.h"
#include "orvfield/spin_button.h"
#include "orvfield/work_functions.h"

namespace {

const QString ErrorText = QStringLiteral("Error");
constexpr double MinimumHeightTwips = 285;
constexpr double SpinWidthTwips = 240;

// The Recognize methods return a double on success and the error text on failure, so the type
// alone tells them apart.
bool isError(const QVariant& recognized)
{
    return recognized.metaType().id() == QMetaType::QString;
}

// Taken afresh on each call, so a change of the default locale takes effect at once.
QChar localeDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace

ORVTextBox::ORVTextBox(QWidget* parent)
    : QWidget(parent)
    , text2_(new QLineEdit(this))
    , text1_(new QLineEdit(this))
    , upDown1_(new SpinButton(this))
    , foreColor_(control_units::WindowText)
{
    // Text2 is only the framed backdrop: it takes neither focus nor mouse, and being created first
    // it lies beneath the frameless Text1 that is edited.
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    text2_->setFocusPolicy(Qt::NoFocus);
    text2_->setAttribute(Qt::WA_TransparentForMouseEvents);

    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFrame(false);
    text1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set before the connection below, so the starting text raises no Change.
    text1_->setText(QStringLiteral("0"));
    text1_->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, &ORVTextBox::onTextChanged);

    upDown1_->setObjectName(QStringLiteral("UpDown1"));
    // ViewChange takes the spin button's width from here and keeps it.
    upDown1_->resize(control_units::pixelsX(SpinWidthTwips), control_units::pixelsY(MinimumHeightTwips));
    upDown1_->hide();
    connect(upDown1_, &SpinButton::UpClick, this, [this] { spinStep(1); });
    connect(upDown1_, &SpinButton::DownClick, this, [this] { spinStep(-1); });

    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the control lands in the inner edit, whose focus events drive the edit cycle.
    setFocusProxy(text1_);
    ViewChange();
}

ORVTextBox::~ORVTextBox()
{
    // A focused box being destroyed commits nothing and raises no event.
    text1_->removeEventFilter(this);
    // The QWidget destructor deletes the edit after this class's members are gone, so no signal of
    // it may still lead here.
    disconnect(text1_, nullptr, this, nullptr);
}

// ---- properties -------------------------------------------------------------

void ORVTextBox::setValueFormat(const QString& pattern)
{
    valueFormat_ = pattern;
    emit propertyChanged(QStringLiteral("ValueFormat"));
}

// Emits propertyChanged, and Change when the text differs, but not AfterUpdate. An owner can
// therefore set the value inside its own AfterUpdate handler without looping.
void ORVTextBox::setValue(double value) { assignValue(value); }

bool ORVTextBox::Enabled() const { return text1_->isEnabled(); }

void ORVTextBox::setFieldEnabled(bool enabled)
{
    text1_->setEnabled(enabled);
    upDown1_->setEnabled(enabled);
    text2_->setEnabled(enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void ORVTextBox::setNatural(bool natural) { natural_ = natural; }

bool ORVTextBox::Locked() const { return text1_->isReadOnly(); }

void ORVTextBox::setLocked(bool locked)
{
    text1_->setReadOnly(locked);
    upDown1_->setEnabled(!locked);
    emit propertyChanged(QStringLiteral("Locked"));
}

void ORVTextBox::setValueOrDate(bool dateMode)
{
    // Only switches the mode: value_ and the shown text stay as they are until the next
    // assignment, so choose the mode before setting a value.
    dateMode_ = dateMode;
    emit propertyChanged(QStringLiteral("ValueOrDate"));
}

void ORVTextBox::setSpinner(bool spinner)
{
    spinner_ = spinner;
    ViewChange();
    emit propertyChanged(QStringLiteral("Spinner"));
}

void ORVTextBox::setSpinnerIn(bool inside)
{
    spinnerIn_ = inside;
    ViewChange();
    emit propertyChanged(QStringLiteral("SpinnerIn"));
}

void ORVTextBox::setIncrementValue(double increment)
{
    increment_ = increment;
    emit propertyChanged(QStringLiteral("IncrementValue"));
}

// Whatever is neither right nor centred reports as left; setAlignment treats unknown values the
// same way.
ORVTextBox::EAlignment ORVTextBox::Alignment() const
{
    const Qt::Alignment horizontal = text1_->alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return RightJustify;
    if (horizontal & Qt::AlignHCenter)
        return Center;
    return LeftJustity;
}

void ORVTextBox::setAlignment(EAlignment alignment)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == RightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == Center)
        horizontal = Qt::AlignHCenter;
    text1_->setAlignment(horizontal | Qt::AlignVCenter);
    emit propertyChanged(QStringLiteral("Alignment"));
}

// Height and Width measure the inner edit in twips, not the whole control.
qint16 ORVTextBox::Height() const { return qint16(std::lround(control_units::twipsY(text1_->height()))); }

void ORVTextBox::setHeight(qint16 twips)
{
    text1_->resize(text1_->width(), std::max(0, control_units::pixelsY(twips)));
    emit propertyChanged(QStringLiteral("Height"));
}

qint16 ORVTextBox::Width() const { return qint16(std::lround(control_units::twipsX(text1_->width()))); }

void ORVTextBox::setWidth(qint16 twips)
{
    text1_->resize(std::max(0, control_units::pixelsX(twips)), text1_->height());
    emit propertyChanged(QStringLiteral("Width"));
}

qint32 ORVTextBox::hwnd() const { return qint32(quintptr(effectiveWinId())); }

QFont ORVTextBox::Font() const { return text1_->font(); }

void ORVTextBox::setFieldFont(const QFont& font)
{
    text1_->setFont(font);
    emit propertyChanged(QStringLiteral("Font"));
}

void ORVTextBox::setForeColor(quint32 colour)
{
    foreColor_ = colour;
    QPalette palette = text1_->palette();
    // Only the active and inactive groups are coloured, so a disabled field keeps its own disabled
    // text colour.
    const QColor shown = control_units::toColor(colour);
    palette.setColor(QPalette::Active, QPalette::Text, shown);
    palette.setColor(QPalette::Inactive, QPalette::Text, shown);
    text1_->setPalette(palette);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

// ---- methods ----------------------------------------------------------------

QVariant ORVTextBox::RecognizeFormat(const QString& inValue) const
{
    return dateMode_ ? RecognizeFormatDate(inValue) : RecognizeFormatValue(inValue);
}

// Junk is no error here: "12 abc" gives 12 and "abc" gives 0. The error text comes back only for a
// number beyond the range of a double.
QVariant ORVTextBox::RecognizeFormatValue(const QString& inValue) const
{
    const QString text = WorkFunctions::NzValue(inValue.trimmed(), QString()).toString();
    const auto number = number_reading::readValue(text, localeDecimalPoint());
    return number ? QVariant(*number) : QVariant(ErrorText);
}

// Empty text stands for today; text that cannot be read as a date gives the error text.
QVariant ORVTextBox::RecognizeFormatDate(const QString& inValue) const
{
    QString text = WorkFunctions::NzValue(inValue.trimmed(), QString()).toString();
    if (text.isEmpty())
        text = date_text::shortDate(QDate::currentDate());
    const auto date = date_text::readDate(text);
    return date ? QVariant(date_serial::fromDate(*date)) : QVariant(ErrorText);
}

// Lays out the backdrop, the edit and the spin button for the current size. It runs on each resize
// and after each change of the spinner settings.
QVariant ORVTextBox::ViewChange()
{
    using namespace control_units;
    // The resize can come back here through resizeEvent. The nested call would at most ask for the
    // size already set, so it goes no deeper.
    if (twipsY(height()) < MinimumHeightTwips)
        resize(width(), pixelsY(MinimumHeightTwips));
    const int w = width();
    const int h = height();
    const int px = 1;
    const int frameX = 3 * px;
    const int frameY = 3 * px;

    text2_->move(0, 0);
    text2_->resize(text2_->width(), h);
    text1_->setGeometry(frameX, frameY, text1_->width(), std::max(0, h - 2 * frameY));
    upDown1_->setVisible(spinner_);
    const int spinWidth = upDown1_->width();
    // Without a spinner the edit fills the backdrop less 3 pixels on each side: 100 pixels wide
    // gives an edit of 94.
    if (!spinner_) {
        text2_->resize(w, h);
        text1_->resize(std::max(0, w - 2 * frameX), text1_->height());
    } else if (spinnerIn_) {
        text2_->resize(w, h);
        // With a width of 100 and a spin button of 16, the edit gets 78 pixels from x 3 and the
        // button stands at x 83, one pixel inside the frame. When there is no room for both, they
        // keep their previous widths.
        if (spinWidth + 2 * frameX < w) {
            text1_->resize(text2_->width() - spinWidth - 2 * frameX, text1_->height());
            upDown1_->setGeometry(w - spinWidth - px, text2_->y() + px, spinWidth, text2_->height() - 2 * px);
        }
    } else if (spinWidth < w) {
        // Here the button stands beside the frame: of 100 pixels the backdrop gets 84, the edit
        // 78, and the button starts at x 84.
        text2_->resize(w - spinWidth, h);
        upDown1_->setGeometry(w - spinWidth, 0, spinWidth, h);
        text1_->resize(text2_->width() - 2 * frameX, text1_->height());
    }
    return {};
}

// Finds the decimal separator by formatting a number and taking its second character: "1.20" gives
// "." and "1,20" gives ",".
QString ORVTextBox::CelDrob() const
{
    const QLocale locale;
    bool ok = false;
    double number = locale.toDouble(QStringLiteral("1.2"), &ok);
    // A locale that cannot read "1.2" gets the comma form. If that fails too, number is 0, and its
    // text still has the separator in second place.
    if (!ok || number == 0)
        number = locale.toDouble(QStringLiteral("1,2"), &ok);
    const QString shown = locale.toString(number, 'f', 2);
    return shown.mid(1, 1);
}

// ---- the edit cycle -----------------------------------------------------------

void ORVTextBox::setText(const QString& text) { text1_->setText(text); }

void ORVTextBox::selectAllText() { text1_->setSelection(0, int(text1_->text().size())); }

QString ORVTextBox::displayText() const
{
    if (dateMode_)
        return date_text::generalText(value_);
    return number_format::formatValue(value_, valueFormat_);
}

// Writes a recognized value back in its standard form, so " 12 abc" typed into a number box
// becomes "12".
QString ORVTextBox::textForm(const QVariant& recognized) const
{
    if (isError(recognized))
        return ErrorText;
    if (dateMode_)
        return date_text::shortDate(date_serial::toDate(recognized.toDouble()));
    return number_format::plainText(recognized.toDouble());
}

void ORVTextBox::focusGain()
{
    // A number switches from its formatted pattern to plain text for editing; a date keeps the
    // text it shows.
    if (!dateMode_)
        setText(number_format::plainText(value_));
    selectAllText();
    hasFocus_ = true;
    // Cleared last, because the setText above runs onTextChanged, which may set it.
    changed_ = false;
}

// Ends the edit: the text is brought to its standard form, then stored if it was changed. value_
// is read from that standard text, not from the raw typing.
void ORVTextBox::focusLoss()
{
    // hasFocus_ is still true here, so a rewrite that alters the text counts as a change too.
    setText(textForm(RecognizeFormat(text1_->text())));
    bool afterUpdateDue = false;
    if (dateMode_) {
        // An unreadable date falls back to today, as an unreadable number falls back to 0 below.
        if (text1_->text().compare(ErrorText, Qt::CaseInsensitive) == 0)
            setText(date_text::shortDate(QDate::currentDate()));
        if (changed_) {
            changed_ = false;
            const QDate date = date_text::readDate(text1_->text()).value_or(QDate::currentDate());
            value_ = date_serial::fromDate(date);
            assignValue(value_);
            afterUpdateDue = true;
        }
    } else {
        if (text1_->text() == ErrorText)
            setText(QStringLiteral("0"));
        if (changed_) {
            changed_ = false;
            value_ = number_reading::readValue(text1_->text(), localeDecimalPoint()).value_or(0.0);
            assignValue(value_);
            afterUpdateDue = true;
        }
        // Done even without a change, since focusGain had replaced the formatted text with the
        // plain one.
        setText(number_format::formatValue(value_, valueFormat_));
    }
    hasFocus_ = false;
    // Raised after hasFocus_ is cleared, so a handler that sets the value again gets the unfocused
    // display and nothing selected.
    if (afterUpdateDue)
        emit AfterUpdate();
}

// The one place that brings value_, the text and propertyChanged together. value_ is stored before
// the text changes, so a Change handler already reads the new value.
void ORVTextBox::assignValue(double value)
{
    if (dateMode_) {
        value_ = value;
        dateCopy_ = date_serial::toDateTime(value);
        setText(date_text::generalText(value));
        if (hasFocus_)
            selectAllText();
    } else {
        // Written as a negation so that NaN becomes 0 along with negative numbers; dates are not
        // limited this way.
        if (natural_ && !(value >= 0))
            value = 0;
        value_ = value;
        if (!hasFocus_) {
            setText(number_format::formatValue(value_, valueFormat_));
        } else {
            setText(number_format::plainText(value_));
            selectAllText();
        }
    }
    emit propertyChanged(QStringLiteral("Value"));
}

void ORVTextBox::spinStep(int step)
{
    if (text1_->isReadOnly())
        return;
    // Stores what has been typed before stepping: with an increment of 1, typing 7 and clicking up
    // gives 8. If the text was changed, this raises AfterUpdate for the 7, and the end of this
    // method raises it again for the 8.
    focusLoss();
    // hasFocus_ is false by now, so a number appears formatted until focusGain turns it into
    // selected plain text.
    assignValue(step * increment_ + value_);
    // An edit that already has the focus gets no new FocusIn event, hence the direct call to
    // focusGain below.
    text1_->setFocus(Qt::OtherFocusReason);
    if (!hasFocus_)
        focusGain(); // the field kept the focus, or the window is not active
    emit AfterUpdate();
}

void ORVTextBox::onTextChanged(const QString& text)
{
    // Text set while the box is without focus does not count as an edit.
    changed_ = hasFocus_;
    // Taken before any setText, which would move the caret to the end.
    const int caret = text1_->cursorPosition();
    // Dates are not checked while being typed, only when the focus leaves.
    if (!dateMode_) {
        const QString trimmed = text.trimmed();
        // A lone "-" is the start of a negative number and raises Change like any other text. A
        // lone "." or "," is kept as well, but without Change.
        if (trimmed != QLatin1String("-")) {
            if (trimmed == QLatin1String(".") || trimmed == QLatin1String(",")) {
                lastAccepted_ = text;
                return;
            }
            // Only overflow gets here: after "1e30", typing a 9 would make "1e309", so the text
            // goes back to "1e30". That setText runs this handler again with a text it has already
            // accepted, which ends the recursion and raises Change there.
            if (isError(RecognizeFormat(text))) {
                setText(lastAccepted_);
                // The restored text may be shorter than the refused one, so the caret is limited
                // to its length.
                text1_->setCursorPosition(std::min(caret, int(text1_->text().size())));
                return;
            }
        }
    }
    lastAccepted_ = text;
    emit Change();
}

// ---- events of the parts ------------------------------------------------------

void ORVTextBox::raiseMouse(QEvent* event, bool press)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Keeps left 1, right 2 and middle 4; other buttons are reported as 0.
    const qint16 button = qint16(mouse->button() & 0x7);
    // The modifiers add up: Shift with Ctrl gives 3, and with Alt as well 7.
    qint16 shift = 0;
    if (mouse->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (mouse->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (mouse->modifiers() & Qt::AltModifier)
        shift |= 4;
    // twipsX(1) is the width of one pixel in twips; the position counts from the inner edit's
    // corner.
    const float x = float(control_units::twipsX(1) * mouse->position().x());
    const float y = float(control_units::twipsY(1) * mouse->position().y());
    if (press)
        emit MouseDown(button, shift, x, y);
    else
        emit MouseUp(button, shift, x, y);
}

// Watches the inner edit and passes every event on, so the edit still handles it as usual.
bool ORVTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != text1_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back from a menu or another window is not a new edit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!(hasFocus_ && (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)))
            focusGain();
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The counterpart of the FocusIn case: opening a menu or switching windows leaves the edit
        // open and unsaved, with hasFocus_ still true.
        if (hasFocus_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            focusLoss();
        break;
    }
    case QEvent::MouseButtonPress:
        raiseMouse(event, true);
        break;
    case QEvent::MouseButtonRelease:
        raiseMouse(event, false);
        break;
    // Qt sends this in place of the second press, so a double click gives one MouseDown and two
    // MouseUp.
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ORVTextBox::resizeEvent(QResizeEvent*) { ViewChange(); }

QSize ORVTextBox::sizeHint() const
{
    return {control_units::pixelsX(1215), control_units::pixelsY(MinimumHeightTwips)};
}

QSize ORVTextBox::minimumSizeHint() const
{
    // The 6 pixels are the two 3-pixel margins that ViewChange leaves around the edit.
    return {control_units::pixelsX(SpinWidthTwips) + 6, control_units::pixelsY(MinimumHeightTwips)};
}

// ---- hosting ------------------------------------------------------------------

const QList<ControlMember>& ORVTextBox::members() const
{
    // The method offsets 27 to 31 have to match the cases in invokeMember. Value carries the
    // default member id instead of an offset.
    static const QList<ControlMember> table = {
        {PropertyIdBase + 12, "ValueFormat", MemberKind::Property},
        {DefaultMemberId, "Value", MemberKind::Property},
        {PropertyIdBase + 11, "Enabled", MemberKind::Property},
        {PropertyIdBase + 10, "Natural", MemberKind::Property},
        {PropertyIdBase + 9, "Locked", MemberKind::Property},
        {PropertyIdBase + 8, "ValueOrDate", MemberKind::Property},
        {PropertyIdBase + 7, "Spinner", MemberKind::Property},
        {PropertyIdBase + 6, "SpinnerIn", MemberKind::Property},
        {PropertyIdBase + 5, "IncrementValue", MemberKind::Property},
        {PropertyIdBase + 4, "Alignment", MemberKind::Property},
        {PropertyIdBase + 3, "Height", MemberKind::Property},
        {PropertyIdBase + 2, "Width", MemberKind::Property},
        {PropertyIdBase + 1, "hwnd", MemberKind::Property, true},
        {PropertyIdBase + 0, "Font", MemberKind::Property},
        {ForeColorId, "ForeColor", MemberKind::Property},
        {MethodIdBase + 27, "RecognizeFormat", MemberKind::Method},
        {MethodIdBase + 28, "RecognizeFormatValue", MemberKind::Method},
        {MethodIdBase + 29, "RecognizeFormatDate", MemberKind::Method},
        {MethodIdBase + 30, "ViewChange", MemberKind::Method},
        {MethodIdBase + 31, "CelDrob", MemberKind::Method},
        {1, "AfterUpdate", MemberKind::Event},
        {2, "Change", MemberKind::Event},
        {3, "MouseUp", MemberKind::Event},
        {4, "MouseDown", MemberKind::Event},
        {5, "DblClick", MemberKind::Event},
    };
    return table;
}

// Returns false for an unknown id or for arguments that do not fit, and then leaves result
// untouched. The three Recognize methods take one text, the other two take nothing.
bool ORVTextBox::invokeMember(qint32 id, QVariantList& args, QVariant& result)
{
    const bool oneText = args.size() == 1 && args.front().canConvert<QString>();
    switch (id - MethodIdBase) {
    case 27:
        if (!oneText)
            return false;
        result = RecognizeFormat(args.front().toString());
        return true;
    case 28:
        if (!oneText)
            return false;
        result = RecognizeFormatValue(args.front().toString());
        return true;
    case 29:
        if (!oneText)
            return false;
        result = RecognizeFormatDate(args.front().toString());
        return true;
    case 30:
        if (!args.isEmpty())
            return false;
        result = ViewChange();
        return true;
    case 31:
        if (!args.isEmpty())
            return false;
        result = CelDrob();
        return true;
    default:
        return false;
    }
}

void ORVTextBox::initNew(const QString&)
{
    // Set directly, so no propertyChanged is raised.
    increment_ = 1;
    ViewChange();
}

// Goes through the setters, so each stored property takes effect at once and most announce
// themselves. The value itself is not stored.
void ORVTextBox::readProperties(const ControlStore& store)
{
    setWidth(qint16(std::lround(store.read(QStringLiteral("Width"), 100.0f).toDouble())));
    setHeight(qint16(std::lround(store.read(QStringLiteral("Height"), 100.0f).toDouble())));
    setValueFormat(store.read(QStringLiteral("ValueFormat"), QString()).toString());
    setFieldFont(storedFont(store.read(QStringLiteral("Font"), QVariant()), text1_->font()));
    setForeColor(store.read(QStringLiteral("ForeColor"), control_units::WindowText).toUInt());
    setFieldEnabled(store.read(QStringLiteral("Enabled"), true).toBool());
    setLocked(store.read(QStringLiteral("Locked"), false).toBool());
    // The constructor aligns right, while the default here is left.
    setAlignment(EAlignment(store.read(QStringLiteral("Alignment"), int(LeftJustity)).toInt()));
    setSpinner(store.read(QStringLiteral("Spinner"), false).toBool());
    setSpinnerIn(store.read(QStringLiteral("SpinnerIn"), false).toBool());
    setIncrementValue(store.read(QStringLiteral("IncrementValue"), 1.0).toDouble());
    setValueOrDate(store.read(QStringLiteral("ValueOrDate"), false).toBool());
    setNatural(store.read(QStringLiteral("Natural"), false).toBool());
}

// Names and defaults mirror those in readProperties; a property added to one belongs in the other
// too.
void ORVTextBox::writeProperties(ControlStore& store) const
{
    store.write(QStringLiteral("Width"), float(control_units::twipsX(width())), 100.0f);
    store.write(QStringLiteral("Height"), float(control_units::twipsY(height())), 100.0f);
    store.write(QStringLiteral("ValueFormat"), valueFormat_, QString());
    store.write(QStringLiteral("Font"), text1_->font(), QVariant());
    store.write(QStringLiteral("ForeColor"), foreColor_, control_units::WindowText);
    store.write(QStringLiteral("Enabled"), Enabled(), true);
    store.write(QStringLiteral("Locked"), Locked(), false);
    store.write(QStringLiteral("Alignment"), int(Alignment()), int(LeftJustity));
    store.write(QStringLiteral("Spinner"), spinner_, false);
    store.write(QStringLiteral("SpinnerIn"), spinnerIn_, false);
    store.write(QStringLiteral("IncrementValue"), increment_, 1.0);
    store.write(QStringLiteral("ValueOrDate"), dateMode_, false);
    store.write(QStringLiteral("Natural"), natural_, false);
}
