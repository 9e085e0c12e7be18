/*
 * Corrects text typed into grids and name boxes, reports refused entries, and fills or styles
 * grids and combos from coded values. GridChange chooses the correction by the type of the field
 * under the cursor; both corrections leave the cell's resulting text in lastAccepted, which the
 * caller hands back at the next keystroke. TypedRefusalMessages replaces one reporter shared by
 * the grids and puts the former one back when destroyed, so nested instances must end in reverse
 * order.
 */
#include "ui/gui/grid_input.h"

#include "common/settings/number_format.h"
#include "db/error.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "orvfield/number_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/typed_value.h"
#include "ui/cell_input.h"
#include "ui/client_groups.h"
#include "ui/gui/palette_colors.h"
#include "ui/value_lists.h"
#include "workstation/context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orv {

namespace {

// The type of the recordset field behind the current column; none for unbound columns.
int currentFieldType(const DataGrid& grid)
{
    const Recordset* rs = grid.dataSource();
    const GridColumn* column = grid.column(grid.col());
    if (!rs || !rs->isOpen() || !column || column->dataField().isEmpty())
        return QMetaType::UnknownType;
    const int field = rs->fieldIndex(column->dataField());
    // A field name the recordset does not have counts as unbound, so GridChange leaves such a cell
    // uncorrected.
    return field < 0 ? QMetaType::UnknownType : rs->fieldInfo(field).type;
}

void setValueList(Context& ctx, DataGrid& grid, const char* field, const QList<ValueItem>& items)
{
    GridColumn* column = grid.columnByField(QLatin1String(field));
    if (!column)
        return;
    const QString form = formNameOf(grid.window());
    QList<GridValueItem> shown;
    // An item without a display text keeps an empty one and is not sent to translation; its value
    // is still listed.
    for (const ValueItem& item : items)
        shown.push_back({item.value, item.displayValue.isEmpty() ? QString() : TranslateWord(ctx, item.displayValue, form, QString())});
    column->setTranslateValueItems(true);
    column->setValueItems(shown);
}

} // namespace

void GridChange(Workstation& workstation, DataGrid& grid, QString& lastAccepted)
{
    try {
        // Fractional types need the decimal separator checked; whole numbers and strings lose line
        // breaks only. Other types, dates among them, pass through untouched.
        switch (currentFieldType(grid)) {
        case QMetaType::Double:
        case QMetaType::Float:
            GridValueCorrect(workstation, grid, lastAccepted);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::QString:
            GridTextCorrect(grid, lastAccepted);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // Correcting a keystroke never interrupts the typing.
    }
}

void GridValueCorrect(Workstation& workstation, DataGrid& grid, QString& lastAccepted)
{
    inProcedure("GridValueCorrect", [&] {
        const QString corrected = correctNumberText(grid.text(), lastAccepted, CelDrob(workstation));
        // The cell is written only when the correction changed something, so ordinary typing does
        // not reset the editor's text.
        if (corrected != grid.text())
            grid.setText(corrected);
        // Read back from the grid rather than taken from the corrected string, so it holds what
        // the cell really shows.
        lastAccepted = grid.text();
    });
}

void GridTextCorrect(DataGrid& grid, QString& lastAccepted)
{
    inProcedure("GridTextCorrect", [&] {
        if (grid.text().contains(QStringLiteral("\r\n")))
            grid.setText(withoutLineBreaks(grid.text()));
        lastAccepted = grid.text();
    });
}

bool SpravNameCorrect(QWidget* textBox, QString& text)
{
    return inProcedure("SpravNameCorrect", [&] {
        // The known editors are tried by class, and another control is accepted when it has a Text
        // property. QPlainTextEdit does not derive from QTextEdit, so each needs its own branch. A
        // null box fails every test and ends in the error.
        if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
            text = withoutLineBreaks(line->text());
            line->setText(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
            text = withoutLineBreaks(plain->toPlainText());
            plain->setPlainText(text);
        } else if (auto* rich = qobject_cast<QTextEdit*>(textBox)) {
            text = withoutLineBreaks(rich->toPlainText());
            rich->setPlainText(text);
        } else if (textBox && textBox->property("Text").isValid()) {
            text = withoutLineBreaks(textBox->property("Text").toString());
            textBox->setProperty("Text", text);
        } else {
            throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The name box holds no text."));
        }
        return true;
    });
}

TypedRefusalMessages::~TypedRefusalMessages()
{
    // Puts back the reporter that was active at construction.
    setTypedRefusalReporter(std::move(m_before));
}

TypedRefusalMessages::TypedRefusalMessages(Context& ctx)
{
    // The reporter keeps a reference to the context, which must therefore outlive this object.
    m_before = setTypedRefusalReporter([&ctx](QWidget* where, const TypedRefusalReport& report) {
        QVariantList params{report.column, report.text};
        // The limits follow the column and the text as third and fourth parameters, and are added
        // only when the report has a range. They are written in the locale of the widget
        // concerned.
        if (report.range) {
            const QLocale locale = where ? where->locale() : QLocale();
            params << number_format::plainText(report.range->lowest, locale) << number_format::plainText(report.range->highest, locale);
        }
        switch (report.why) {
        case TypedRefusal::NotANumber: ShowMessage(ctx, Msg::TypedTextNotANumber, params); break;
        case TypedRefusal::NotWhole: ShowMessage(ctx, Msg::TypedTextNotWhole, params); break;
        case TypedRefusal::OutOfRange: ShowMessage(ctx, Msg::TypedTextOutOfRange, params); break;
        case TypedRefusal::NotADate: ShowMessage(ctx, Msg::TypedTextNotADate, params); break;
        case TypedRefusal::None: break;
        }
    });
}

void AddNaklTypeToGrid(Context& ctx, DataGrid& grid)
{
    inProcedure("AddNaklTypeToGrid", [&] { setValueList(ctx, grid, "nakl_type", documentTypeItems()); });
}

void AddTovarTypeToGrid(Context& ctx, DataGrid& grid)
{
    inProcedure("AddTovarTypeToGrid", [&] { setValueList(ctx, grid, "tovar_type", goodsTypeItems()); });
}

void TovarRowStyle(const DataGrid& grid, int row, CellStyle& style)
{
    const auto field = [&](const char* name) { return grid.fieldValue(row, QLatin1String(name)); };
    if (const QVariant v = field("tovar_font_name"); !v.toString().isEmpty())
        style.font.setFamily(v.toString());
    if (const QVariant v = field("tovar_font_bold"); v.isValid())
        style.font.setBold(v.toDouble() != 0);
    if (const QVariant v = field("tovar_font_italic"); v.isValid())
        style.font.setItalic(v.toDouble() != 0);
    if (const QVariant v = field("tovar_font_size"); v.isValid() && v.toDouble() > 0)
        style.font.setPointSizeF(v.toDouble());
    // The font is already applied here, so a selected row still shows the item's font and loses
    // only its colours.
    if (grid.isSelected(row))
        return;
    const QVariant fore = field("tovar_forecolor");
    const QVariant back = field("tovar_backcolor");
    // A missing colour also reads as 0, so a row without colours leaves here. With one colour set,
    // a valid 0 in the other counts as a real colour.
    if (fore.toInt() == 0 && back.toInt() == 0)
        return;
    // A colour equal to the palette's is not written, which leaves the style's own value in place.
    if (fore.isValid() && toQColor(fore.toInt()) != grid.palette().color(QPalette::Text))
        style.foreColor = toQColor(fore.toInt());
    if (back.isValid() && toQColor(back.toInt()) != grid.palette().color(QPalette::Base))
        style.backColor = toQColor(back.toInt());
}

void FillCliGroupCombo(Session& session, QComboBox* combo, int& groupNumber, bool clientGroups)
{
    // Read before the combo is cleared, so a failed read leaves the old list and selection
    // standing.
    const QList<ClientGroup> groups = readClientGroups(session, clientGroups);
    // Clearing and refilling move the current index; blocked signals keep handlers from taking
    // that for a user's choice.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const ClientGroup& g : groups)
        combo->addItem(g.name, g.number);
    if (groups.isEmpty())
        return;
    // With groups 3 and 7 and groupNumber 5, findData gives -1: the number becomes 0 and index -1
    // selects nothing.
    const int at = combo->findData(groupNumber);
    if (at < 0)
        groupNumber = 0;
    combo->setCurrentIndex(at);
}

} // namespace orv
