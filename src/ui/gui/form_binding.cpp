/*
 * Carries one recordset row into a window's controls and back. forEachBound pairs controls with
 * columns for both directions, and each direction then chooses by control type, with the Qt user
 * property as the last resort. Showing catches errors control by control, so one bad value does
 * not stop the rest; saving lets them out, so the row is not stored after a failed column. Date
 * boxes prepared by allowEmptyDate take their own branch throughout, their minimum date standing
 * for Null.
 */
#include "ui/gui/form_binding.h"

#include "db/error.h"
#include "db/recordset.h"
#include "db/value.h"
#include "platform/grid/data_combo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>
#include <cmath>

namespace orv {

namespace {

constexpr char kDataField[] = "DataField";
constexpr char kEmptyDate[] = "orvEmptyDate";
// The day a box that may stay empty shows blank: the day numbers count from.
const QDate kNoDate(1899, 12, 30);

// A box never given the property reads as false and is treated as an ordinary date box.
bool mayBeEmpty(const QDateEdit* box)
{
    return box->property(kEmptyDate).toBool();
}
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kGrayed = 2;

// A recordset without rows is one whose count is 0 or cannot be read.
bool hasRows(const Recordset& rs)
{
    try {
        return rs.isOpen() && rs.recordCount() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The bound controls of the window in its control order, with the column each shows.
template <typename Action>
void forEachBound(QWidget* window, const Recordset& rs, Action&& action)
{
    // The search is recursive, so controls inside group boxes and tabs are bound too.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString field = control->property(kDataField).toString();
        if (field.isEmpty())
            continue;
        // A field the recordset lacks is passed over silently, so a window may hold controls for
        // columns this query did not read.
        const int column = rs.fieldIndex(field);
        if (column >= 0)
            action(control, column);
    }
}

int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return kChecked;
    case Qt::PartiallyChecked: return kGrayed;
    default: return kUnchecked;
    }
}

// Qt marks one property of a class as the user's, such as the value of a QSpinBox; a class without
// one gives an invalid property, which callers test before using.
QMetaProperty userProperty(const QWidget* control)
{
    return control->metaObject()->userProperty();
}

// Turns an empty box's calendar to this month as it opens.
class EmptyDateCalendar : public QObject {
public:
    // The box is the filter's parent, so the filter is deleted with it and m_box stays valid.
    explicit EmptyDateCalendar(QDateEdit* box) : QObject(box), m_box(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_box->date() == m_box->minimumDate()) {
            const QDate today = QDate::currentDate();
            static_cast<QCalendarWidget*>(watched)->setCurrentPage(today.year(), today.month());
        }
        // False lets the calendar handle its own show event as usual.
        return false;
    }

private:
    QDateEdit* m_box;
};

// Shows the value in the control; a Null blanks it when `blank`, else leaves it.
void showIn(QWidget* control, const QVariant& value, bool blank)
{
    // This test comes first because such a box also has a user property, and writing through that
    // would not turn a Null into the empty date. A value that is no date counts as Null.
    if (auto* date = qobject_cast<QDateEdit*>(control); date && mayBeEmpty(date)) {
        const QDateTime shown = value.isNull() ? QDateTime() : value.toDateTime();
        if (shown.isValid() || blank)
            date->setDate(shown.isValid() ? shown.date() : date->minimumDate());
        return;
    }
    if (value.isNull() && !blank)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(value.isNull() ? QString() : value.toString());
    } else if (auto* combo = qobject_cast<DataCombo*>(control)) {
        combo->setBoundText(value.isNull() ? QString() : value.toString());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // The sign is dropped, so a stored -1 becomes 1 and shows checked; 2 shows grayed, and
        // anything else, such as 0 or 5, unchecked.
        const int state = value.isNull() ? kUnchecked : int(std::abs(value.toDouble()));
        box->setCheckState(state == kChecked ? Qt::Checked : state == kGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (const QMetaProperty p = userProperty(control); p.isValid() && !value.isNull()) {
        p.write(control, value);
    }
}

} // namespace

void allowEmptyDate(QDateEdit* box)
{
    box->setProperty(kEmptyDate, true);
    // mayBeEmpty boxes are tested against their current minimum, not against this constant, so a
    // minimum changed later also changes which day means empty.
    box->setMinimumDate(kNoDate);
    // Qt shows this text in place of the minimum date, but only when it is not an empty string;
    // hence the single blank.
    box->setSpecialValueText(QStringLiteral(" "));
    box->setDate(kNoDate);
    // The calendar of an empty box opens on this month, not on the day that stands for none.
    if (QCalendarWidget* calendar = box->calendarWidget()) {
        // Qt gives no calendar widget while the calendar popup is off, so the popup has to be
        // switched on before allowEmptyDate is called for this filter to be installed.
        calendar->installEventFilter(new EmptyDateCalendar(box));
    }
}

QVariant dateOfBox(const QDateEdit* box)
{
    // Both conditions matter: an ordinary box standing at its minimum holds a real date.
    if (mayBeEmpty(box) && box->date() == box->minimumDate())
        return nullValue();
    return box->date().startOfDay();
}

QWidget* boundControl(QWidget* window, const QString& field)
{
    if (!window)
        return nullptr;
    // The first match in child order wins when two controls carry the same field. The field must
    // not be empty, since the property of an unbound child also reads as an empty text.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->property(kDataField).toString().compare(field, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

bool putIntoBoundControl(QWidget* window, const QString& field, const QVariant& value)
{
    QWidget* control = boundControl(window, field);
    if (!control)
        return false;
    showIn(control, value, true);
    return true;
}

QString boundFieldCaption(QWidget* window, const QString& field)
{
    const QString caption = controlCaption(window, boundControl(window, field));
    return caption.isEmpty() ? field : caption;
}

// Climbs from the control's parent up to the window, so the nearest form layout that labels the
// control decides; layouts that do not hold it give no label. The mnemonic sign is dropped:
// "&Name" becomes "Name". A check box's own text is used only when no label was found.
QString controlCaption(QWidget* window, QWidget* control)
{
    if (!control)
        return {};
    // The form layout that holds the control lies in one of the widgets around it.
    for (QWidget* w = control->parentWidget(); w; w = w == window ? nullptr : w->parentWidget())
        for (QFormLayout* form : w->findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(control)); label && !label->text().isEmpty())
                return QString(label->text()).remove(QLatin1Char('&'));
    if (auto* box = qobject_cast<QCheckBox*>(control); box && !box->text().isEmpty())
        return box->text();
    return {};
}

bool ShowStoredFields(QWidget* window, Recordset& recordset)
{
    if (!window || !hasRows(recordset))
        return false;
    forEachBound(window, recordset, [&](QWidget* control, int column) {
        try {
            showIn(control, recordset.value(column), true);
        } catch (const std::exception&) {
            // A value this control cannot show leaves it as it was.
        }
    });
    return true;
}

bool BindControlsToRecordset(QWidget* window, Recordset& recordset)
{
    // The cards show one row and save it with SaveFieldsToRecordset: binding is showing it.
    return LoadFieldsFromRecordset(window, recordset);
}

bool LoadFieldsFromRecordset(QWidget* window, Recordset& recordset)
{
    if (!window || !hasRows(recordset))
        return false;
    forEachBound(window, recordset, [&](QWidget* control, int column) {
        try {
            const QVariant value = recordset.value(column);
            if (auto* date = qobject_cast<QDateEdit*>(control); date && mayBeEmpty(date)) {
                const QDateTime shown = value.isNull() ? QDateTime() : value.toDateTime();
                // Unlike the other controls here, this box does change on a Null: it goes back to
                // empty.
                date->setDate(shown.isValid() ? shown.date() : date->minimumDate());
                return;
            }
            // Skipping a Null keeps whatever default the window had put into the control;
            // ShowStoredFields blanks it instead.
            if (value.isNull())
                return;
            if (auto* line = qobject_cast<QLineEdit*>(control)) {
                line->setText(value.toString());
            } else if (auto* combo = qobject_cast<DataCombo*>(control)) {
                combo->setBoundText(value.toString());
            } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
                const int state = int(std::abs(value.toDouble()));
                box->setCheckState(state == kChecked ? Qt::Checked : state == kGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
            } else if (const QMetaProperty p = userProperty(control); p.isValid()) {
                p.write(control, value);
            }
        } catch (const std::exception&) {
            // A value this control cannot show leaves it as it was.
        }
    });
    return true;
}

bool SaveFieldsToRecordset(QWidget* window, Recordset& recordset)
{
    if (!window || !hasRows(recordset))
        return false;
    return inProcedure("SaveFieldsToRecordset", [&] {
        forEachBound(window, recordset, [&](QWidget* control, int column) {
            // Each branch compares with the stored value first, so untouched columns are not
            // written.
            const QVariant stored = recordset.value(column);
            if (auto* line = qobject_cast<QLineEdit*>(control)) {
                // Null counts as an empty text here, so an empty line over a Null column leaves
                // the Null in place.
                if (!line->isReadOnly() && (stored.isNull() ? QString() : stored.toString()) != line->text())
                    recordset.setValue(column, line->text());
            } else if (auto* combo = qobject_cast<DataCombo*>(control)) {
                // Null, an empty text and "0" all mean nothing chosen: a stored Null or 0 with an
                // empty combo is no change, while a stored 5 with an empty combo writes the empty
                // text.
                const QString storedText = stored.isNull() ? QStringLiteral("0") : stored.toString();
                const QString bound = combo->boundText().isEmpty() ? QStringLiteral("0") : combo->boundText();
                if (storedText.compare(bound, Qt::CaseInsensitive) != 0)
                    recordset.setValue(column, combo->boundText());
            } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
                // The same reading as when showing, so a stored -1 under a checked box is not
                // rewritten as a change.
                const int storedState = stored.isNull() ? kUnchecked : int(std::abs(stored.toDouble()));
                if (storedState != checkValue(box))
                    recordset.setValue(column, checkValue(box) == kChecked);
            } else if (auto* date = qobject_cast<QDateEdit*>(control); date && mayBeEmpty(date)) {
                const QVariant shown = dateOfBox(date);
                // Only the day is compared: a stored 5 March 14:30 under a box showing 5 March is
                // left alone and keeps its time, whereas a newly chosen day is written as its
                // start.
                const bool same = isNullValue(shown) ? stored.isNull() : !stored.isNull() && stored.toDateTime().date() == date->date();
                if (!same)
                    recordset.setValue(column, shown);
            } else if (const QMetaProperty p = userProperty(control); p.isValid()) {
                const QVariant value = p.read(control);
                // A Null column is written even if the user touched nothing, because such a
                // control has no way here to show Null.
                if (stored.isNull() || stored != value)
                    recordset.setValue(column, value);
            }
        });
        // Runs once, after every column has been set; an exception above skips it.
        recordset.update();
        return true;
    });
}

} // namespace orv
