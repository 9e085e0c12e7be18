#include "ui/gui/form_binding.h"

#include "db/error.h"
#include "db/recordset.h"
#include "platform/grid/data_combo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>
#include <cmath>

namespace orv {

namespace {

constexpr char kDataField[] = "DataField";
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kGrayed = 2;

bool hasRows(const Recordset& rs)
{
    return rs.isOpen() && rs.recordCount() != 0;
}

// The bound controls of the window in its control order, with the column each shows.
template <typename Action>
void forEachBound(QWidget* window, const Recordset& rs, Action&& action)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString field = control->property(kDataField).toString();
        if (field.isEmpty())
            continue;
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

QMetaProperty userProperty(const QWidget* control)
{
    return control->metaObject()->userProperty();
}

} // namespace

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
            const QVariant stored = recordset.value(column);
            if (auto* line = qobject_cast<QLineEdit*>(control)) {
                if (!line->isReadOnly() && (stored.isNull() ? QString() : stored.toString()) != line->text())
                    recordset.setValue(column, line->text());
            } else if (auto* combo = qobject_cast<DataCombo*>(control)) {
                const QString storedText = stored.isNull() ? QStringLiteral("0") : stored.toString();
                const QString bound = combo->boundText().isEmpty() ? QStringLiteral("0") : combo->boundText();
                if (storedText.compare(bound, Qt::CaseInsensitive) != 0)
                    recordset.setValue(column, combo->boundText());
            } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
                const int storedState = stored.isNull() ? kUnchecked : int(std::abs(stored.toDouble()));
                if (storedState != checkValue(box))
                    recordset.setValue(column, checkValue(box) == kChecked);
            } else if (const QMetaProperty p = userProperty(control); p.isValid()) {
                const QVariant value = p.read(control);
                if (stored.isNull() || stored != value)
                    recordset.setValue(column, value);
            }
        });
        recordset.update();
        return true;
    });
}

} // namespace orv
