/*
 * Puts a window into the interface language and applies the label font and number formats along
 * the way. TranslateForm() first prepares the grids with their stored columns and look, then
 * handles the title, then goes over the named controls for fonts, headings, tabs and number boxes,
 * and finally replaces the captions. Words are looked up by form name and control name, so an
 * unnamed control is passed over by the control and caption passes. Grids that take their columns
 * from data are also hooked, so their headings are translated again when new data arrives.
 */
#include "lang/gui/form_translation.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "session/guarded.h"
#include "workstation/local_params.h"
#include "db/value.h"
#include "lang/reserve_attributes.h"
#include "lang/translate.h"
#include "lang/translation_tables.h"
#include "schema/schema_def.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_style.h"
#include "db/best_effort.h"
#include "workstation/local_setting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <cmath>
#include <functional>
#include <optional>

namespace orv {

namespace {

// One caption of a window: the control it belongs to, and how it is read and written.
struct Caption {
    QString control;
    QString text;
    // Holds a bare pointer to the control or action, so a Caption must not be used after the
    // window's controls are gone.
    std::function<void(const QString&)> set;
};

// Qt gives its internal child widgets names that start with "qt_"; they are left out along with
// the nameless ones.
bool isNamedControl(const QObject* o)
{
    const QString name = o->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Sees only properties declared by the class; one added at run time with setProperty() is not
// found.
bool hasProperty(const QObject* o, const char* name)
{
    return o->metaObject()->indexOfProperty(name) >= 0;
}

// The captions of the window's named controls and actions, in the window's control order.
QList<Caption> captionsOf(QWidget* window)
{
    QList<Caption> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isNamedControl(w))
            continue;
        const QString name = w->objectName();
        // Tested before the Qt classes, so a control that declares Caption is read and written
        // through it even if it also derives from QLabel or QAbstractButton.
        if (hasProperty(w, "Caption")) {
            out.push_back({name, w->property("Caption").toString(), [w](const QString& t) { w->setProperty("Caption", t); }});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            out.push_back({name, label->text(), [label](const QString& t) { label->setText(t); }});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            out.push_back({name, button->text(), [button](const QString& t) { button->setText(t); }});
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            out.push_back({name, frame->title(), [frame](const QString& t) { frame->setTitle(t); }});
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            out.push_back({name, menu->title(), [menu](const QString& t) { menu->setTitle(t); }});
        }
    }
    // Actions are not widgets, so the search above does not meet them. Those without text, such as
    // separators, have nothing to translate.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (isNamedControl(a) && !a->text().isEmpty())
            out.push_back({a->objectName(), a->text(), [a](const QString& t) { a->setText(t); }});
    }
    return out;
}

// The last two classes are matched by name through the meta-object, so renaming either class
// silently drops it from here.
bool takesLabelFont(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QTreeView*>(w) ||
           w->inherits("ShadowLabel") || w->inherits("ORVTextBox");
}

void setLabelFont(QWidget* w, const QString& family, bool italic)
{
    // The program's own controls keep their font in a property of their own.
    if (hasProperty(w, "Font")) {
        // The font is read, changed and written back whole, so its size and weight stay as
        // designed.
        QFont f = w->property("Font").value<QFont>();
        f.setFamily(family);
        f.setItalic(italic);
        w->setProperty("Font", f);
        return;
    }
    QFont f = w->font();
    f.setFamily(family);
    f.setItalic(italic);
    w->setFont(f);
}

// Recognised by its two properties and not by class, so any control that declares both is
// formatted.
bool isNumberBox(const QWidget* w)
{
    return hasProperty(w, "ValueFormat") && hasProperty(w, "ValueOrDate");
}

std::optional<int> decimalsSetting(Context& ctx)
{
    try {
        bool ok = false;
        const double d = setting::value(ctx, setting::CharactersAfterPoint).toString().toDouble(&ok);
        // Text that is not a number, an infinite value or a negative one gives no setting, and
        // percent boxes then keep their own decimals.
        if (!ok || !std::isfinite(d) || d < 0)
            return std::nullopt;
        // Capped before the conversion, so a huge value cannot overflow int: 5000 gives 1000.
        // Under the default rounding mode halves go to the even number, so 2.5 gives 2 and 3.5
        // gives 4.
        return int(std::min(std::nearbyint(d), 1000.0));
    } catch (const std::exception&) {
        return std::nullopt;   // the fields keep the decimals of their design
    }
}

void setNumberFormat(Context& ctx, QWidget* box, const std::optional<int>& decimals)
{
    // A box with ValueOrDate set keeps its format, as does one whose format is empty.
    if (box->property("ValueOrDate").toBool())
        return;
    QString format = box->property("ValueFormat").toString();
    if (format.isEmpty())
        return;
    // A percent format is not replaced by the general one, which would lose its percent sign.
    // "0.00" becomes newValueFormat() when that is set, while "0.00%" passes on to the next step
    // and takes the decimals setting there.
    if (!format.endsWith(QLatin1Char('%')) && !ctx.newValueFormat().isEmpty())
        format = ctx.newValueFormat();
    if (format.endsWith(QLatin1Char('%')) && decimals)
        format = percentDisplayFormat(*decimals);
    if (format != box->property("ValueFormat").toString())
        box->setProperty("ValueFormat", format);
}

// The bar inside a QTabWidget carries a "qt_" name and is filtered out by the caller, so its tabs
// are not translated a second time; the second branch serves bars that stand alone.
void translateTabs(Context& ctx, const QString& form, QWidget* w)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, TranslateWord(ctx, tabs->tabText(i), form, w->objectName()));
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < bar->count(); ++i)
            bar->setTabText(i, TranslateWord(ctx, bar->tabText(i), form, w->objectName()));
    }
}

// A grid that shows the fields of whatever it is given is captioned with the field names each
// time it is given new data: those captions are put into the interface language then, as the
// window's load step did with the ones it found.
void translateColumnsTakenFromData(Context& ctx, const GridControl& g, const QString& form)
{
    static const char* const kHooked = "orvTranslatesDataColumns";
    // The mark on the grid keeps a repeated TranslateForm() from connecting again, which would run
    // the translation several times for each new set of data.
    if (!g.grid || g.grid->property(kHooked).toBool())
        return;
    g.grid->setProperty(kHooked, true);
    // The control may be destroyed before the grid; the guarded pointer then reads as null and the
    // lookup goes on with an empty name.
    QPointer<QWidget> control = g.control;
    DataGrid* grid = g.grid;
    // The grid is also the context object, so the connection ends with it. The context is captured
    // by reference and must outlive the grid.
    QObject::connect(grid, &DataGrid::columnsTakenFromData, grid, [&ctx, grid, control, form] {
        trans_RowSource(ctx, grid, form, control ? control->objectName() : QString());
    });
}

// The texts a grid shows for its stored codes ("Receipt", "Yes") are words like its headings.
// A document's flag and check-point marks are signs, not words, and the lists of drop-downs and
// combos keep their own texts.
void translateValueItems(Context& ctx, DataGrid* grid, const QString& formName, const QString& fieldName)
{
    if (!grid || qobject_cast<DataDropDown*>(grid->parentWidget()))
        return;
    for (int col = 0; col < grid->columnCount(); ++col) {
        GridColumn* column = grid->column(col);
        const QString field = column->dataField();
        if (field.compare(QLatin1String("check_point"), Qt::CaseInsensitive) == 0 || field.compare(QLatin1String("flag"), Qt::CaseInsensitive) == 0)
            continue;
        // The items are edited in a local list, so nothing reaches the column until
        // setValueItems(), which is called only if some word changed.
        QList<GridValueItem> items = column->valueItems();
        bool changed = false;
        for (GridValueItem& item : items) {
            const QString word = TranslateWord(ctx, item.displayValue, formName, fieldName);
            if (word != item.displayValue) {
                item.displayValue = word;
                changed = true;
            }
        }
        if (changed)
            column->setValueItems(items);
    }
}

// QAbstractItemView has no column hiding of its own, so views other than tables and trees are left
// as they are.
void setColumnVisible(QAbstractItemView* grid, int column, bool visible)
{
    if (auto* table = qobject_cast<QTableView*>(grid))
        table->setColumnHidden(column, !visible);
    else if (auto* tree = qobject_cast<QTreeView*>(grid))
        tree->setColumnHidden(column, !visible);
}

} // namespace

// An unnamed window goes by its class name, so naming it later changes the key its words are
// looked up under.
QString formNameOf(const QWidget* window)
{
    if (!window)
        return {};
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

void trans_RowSource(Context& ctx, QAbstractItemView* grid, const QString& formName, const QString& fieldName)
{
    guarded(ctx, QStringLiteral("trans_RowSource"), [&] {
        QAbstractItemModel* model = grid ? grid->model() : nullptr;
        if (!model)
            return;
        // Read at the first column that needs them and then kept for the rest of the loop, so a
        // grid without such columns costs no read.
        std::optional<ReserveAttributes> attributes;
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString heading = model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            QString newHeading = TranslateWord(ctx, heading, formName, fieldName);
            // The field name comes from the header's UserRole; the displayed heading may already
            // be translated and could not identify the field.
            const int n = reserveAttributeOfField(model->headerData(col, Qt::Horizontal, Qt::UserRole).toString());
            if (n >= 1 && n <= 8) {
                if (!attributes)
                    attributes = readReserveAttributes(ctx);
                // Numbers run from 1 and the array from 0, so field 3 takes entry 2. Its name
                // replaces the translated heading, and its switch shows or hides the column.
                newHeading = (*attributes)[n - 1].name;
                setColumnVisible(grid, col, (*attributes)[n - 1].on);
            }
            // A translation that differs only in letter case ("closed", "Closed") is one too.
            if (newHeading != heading)
                model->setHeaderData(col, Qt::Horizontal, newHeading);
        }
        // The cast gives null for a view that is not a DataGrid, and translateValueItems() then
        // returns at once.
        translateValueItems(ctx, qobject_cast<DataGrid*>(grid), formName, fieldName);
    });
}

// Display-only steps (BestEffort): a caption left untranslated keeps its own.
bool TranslateForm(Context& ctx, QWidget* window, const QString& layoutName)
{
    if (!window)
        return true;
    const QString form = formNameOf(window);
    // Comes first because setNumberFormat() reads ctx.newValueFormat() further down.
    BestEffort([&] { BuildNewValueFormat(ctx); });
    // Every grid, drop-down and combo takes its stored columns, then its look, before its
    // headings are translated; the lists of drop-downs and combos are translated with them.
    for (const GridControl& g : gridControlsOf(window)) {
        BestEffort([&] { LoadGridColumns(ctx, window, g, layoutName); });
        BestEffort([&] { GridInit(ctx, g); });
        // Plain grids wait for the pass over named controls below, which translates their
        // headings.
        if (g.kind != GridKind::Grid)
            BestEffort([&] { trans_RowSource(ctx, g.grid, form, g.name()); });
        translateColumnsTakenFromData(ctx, g, form);
    }
    QString fontName = QStringLiteral("Arial");
    bool italic = false;
    // Arial stays when the stored name is null.
    BestEffort([&] { fontName = NzValue(setting::value(ctx, setting::LabelFontName), fontName).toString(); });
    BestEffort([&] {
        const QVariant v = setting::value(ctx, setting::LabelFontItalic);
        // The setting may come as a boolean or as a number; any number other than 0, so -1 as well
        // as 1, means italic.
        italic = v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0;
    });
    BestEffort([&] {
        const QString title = TranslateWord(ctx, window->windowTitle(), form, QStringLiteral("Caption"));
        if (title != window->windowTitle())
            window->setWindowTitle(title);
    });

    // Read once here and shared by all the number boxes of the window.
    const std::optional<int> decimals = decimalsSetting(ctx);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isNamedControl(w))
            continue;
        // Each step has a BestEffort of its own, so the font, headings, tabs and number format of
        // a control are attempted separately.
        BestEffort([&] {
            if (takesLabelFont(w))
                setLabelFont(w, fontName, italic);
        });
        BestEffort([&] {
            if (auto* grid = qobject_cast<QAbstractItemView*>(w))
                trans_RowSource(ctx, grid, form, w->objectName());
        });
        BestEffort([&] { translateTabs(ctx, form, w); });
        BestEffort([&] {
            if (isNumberBox(w))
                setNumberFormat(ctx, w, decimals);
        });
    }
    // The list is complete before the first caption is set, so changing texts does not disturb the
    // search. A caption is written only when its translation differs.
    for (const Caption& c : captionsOf(window)) {
        BestEffort([&] {
            const QString translated = TranslateWord(ctx, c.text, form, c.control);
            if (translated != c.text)
                c.set(translated);
        });
    }
    FinishFormTranslation(window);
    return true;
}

void FinishFormTranslation(QWidget* window)
{
    (void)window;
}

// Captions are taken as they stand, so a window already translated would hand over its translated
// words. The window title, tab texts and grid headings are not among them.
void CollectFormWords(Context& ctx, QWidget* window)
{
    if (!window || !ctx.hasMainConnection())
        return;
    QStringList captions;
    for (const Caption& c : captionsOf(window))
        captions << c.text;
    addMissingBaseWords(ctx.mainConnection(), captions);
}

} // namespace orv
