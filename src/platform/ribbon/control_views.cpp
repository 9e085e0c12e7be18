/*
 * Builds the widgets that stand for ribbon controls on the ribbon and in menus, and keeps them in
 * step with the control. createControlView and createMenuView pick the widget by the control's
 * kind. The edit and combo views store typed or chosen text in the control first and then run it
 * with choose(); in the other direction the control's changed signal makes the label, edit and
 * combo views copy its state back. Views hold the control by QPointer, since it can be destroyed
 * while they still stand. A custom view shows a borrowed widget and has to hand it back before it
 * dies itself.
 */
#include "platform/ribbon/control_views.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/gallery_view.h"
#include "platform/ribbon/ribbon_button_view.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_paint.h"
#include "platform/ribbon/ribbon_tooltip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orv::ribbon {

namespace {

// GalleryView sets this property by its literal name, so a rename has to be made there too.
const char* const ControlProperty = "ribbonControl";

void markView(QWidget* view, RibbonControl* control)
{
    // Stored as QObject*, the type controlOfView() reads back and casts. It is a plain pointer
    // and, unlike the QPointer members, does not turn null when the control is destroyed.
    view->setProperty(ControlProperty, QVariant::fromValue<QObject*>(control));
}

// Tooltips over a view and the widgets inside it.
void watchToolTips(QWidget* view, RibbonControl* control)
{
    // A watcher may be asked after the control is gone; the guard then yields null instead of a
    // dangling pointer.
    QPointer<RibbonControl> guard(control);
    auto at = [guard](const QPoint&) -> RibbonControl* { return guard.data(); };
    new ToolTipWatcher(view, at);
    // findChildren sees the widgets that exist at this moment, at any depth, so the view
    // constructors call this last.
    for (QWidget* child : view->findChildren<QWidget*>())
        new ToolTipWatcher(child, at);
}

QLabel* captionLabel(RibbonControl* control, QWidget* parent)
{
    auto* label = new QLabel(paint::displayText(control->caption()), parent);
    // A blank caption hides the label, and the layout then reserves no room for it.
    label->setVisible(!control->caption().trimmed().isEmpty());
    return label;
}

// Typing in an edit line keeps the control's text current; Enter runs the control.
void wireTextEntry(QLineEdit* line, QObject* owner, const QPointer<RibbonControl>& control)
{
    // textEdited reports typing but not setText() calls, so text copied from the control into the
    // line is not sent back to it.
    QObject::connect(line, &QLineEdit::textEdited, owner, [control](const QString& text) {
        if (control)
            control->setText(text);
    });
    QObject::connect(line, &QLineEdit::returnPressed, owner, [control, line] {
        if (!control)
            return;
        // The text is stored before choose(), so whatever the control runs already finds the final
        // text.
        control->setText(line->text());
        control->choose(line);
    });
}

void styleText(QWidget* widget, RibbonControl* control)
{
    const LookColors& c = lookColors(control->commandBars()->look());
    // Changes the text role in a copy of the widget's own palette, which leaves its other colours
    // as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, c.controlText);
    widget->setPalette(palette);
}

// A caption without input. In a menu it is a bold heading in the menu's own colours; on the ribbon
// it keeps the normal font and takes the text colour of the current look.
class LabelView : public QLabel {
public:
    LabelView(RibbonControl* control, bool inMenu, QWidget* parent)
        : QLabel(paint::displayText(control->caption()), parent), m_control(control)
    {
        markView(this, control);
        setContentsMargins(inMenu ? 6 : 3, 0, 3, 0);
        setMinimumHeight(metrics::SmallRowHeight);
        if (inMenu) {
            QFont bold = font();
            bold.setBold(true);
            setFont(bold);
        } else {
            styleText(this, control);
        }
        connect(control, &RibbonControl::changed, this, [this] {
            if (m_control) {
                setText(paint::displayText(m_control->caption()));
                setEnabled(m_control->isEnabled());
            }
        });
        setEnabled(control->isEnabled());
    }

private:
    QPointer<RibbonControl> m_control;
};

} // namespace

// A widget without the property gives an invalid variant, which reads as a null pointer, and
// qobject_cast passes null on; a property holding some other QObject also ends as null.
RibbonControl* controlOfView(const QWidget* widget)
{
    return widget ? qobject_cast<RibbonControl*>(widget->property(ControlProperty).value<QObject*>())
                  : nullptr;
}

EditView::EditView(RibbonControl* control, QWidget* parent) : QWidget(parent), m_control(control)
{
    markView(this, control);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 0, 0);
    layout->setSpacing(4);
    m_label = captionLabel(control, this);
    styleText(m_label, control);
    m_edit = new QLineEdit(control->text(), this);
    // A width of 0 or less counts as unset and gives 80 pixels; 120 is used as it is. It measures
    // the box alone, with the caption beside it.
    m_edit->setFixedWidth(control->width() > 0 ? control->width() : 80);
    m_edit->setFixedHeight(metrics::SmallRowHeight - 2);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    setFixedHeight(metrics::SmallRowHeight);
    wireTextEntry(m_edit, this, m_control);
    connect(control, &RibbonControl::changed, this, [this] {
        if (!m_control)
            return;
        // Setting equal text again would move the cursor to the end of the line, which would
        // disturb a user typing in the middle.
        if (m_edit->text() != m_control->text())
            m_edit->setText(m_control->text());
        setEnabled(m_control->isEnabled());
    });
    setEnabled(control->isEnabled());
    watchToolTips(this, control);
}

ComboView::ComboView(RibbonControl* control, QWidget* parent) : QWidget(parent), m_control(control)
{
    markView(this, control);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 0, 0);
    layout->setSpacing(4);
    m_label = captionLabel(control, this);
    styleText(m_label, control);
    m_combo = new QComboBox(this);
    // Enter must not add typed text to the choices, because the list mirrors the control's
    // listItems().
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setFixedWidth(control->width() > 0 ? control->width() : 100);
    m_combo->setFixedHeight(metrics::SmallRowHeight - 2);
    layout->addWidget(m_label);
    layout->addWidget(m_combo);
    setFixedHeight(metrics::SmallRowHeight);
    // Runs before watchToolTips(), so that the line edit of an editable combo already exists when
    // the child widgets are collected.
    syncFromControl();
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (!m_control || m_syncing)
            return;
        m_control->setText(m_combo->itemText(index));
        m_control->choose(m_combo);
    });
    connect(control, &RibbonControl::changed, this, &ComboView::syncFromControl);
    watchToolTips(this, control);
}

// Copies editability, choices, text and enabled state from the control into the box. It runs once
// from the constructor and again on the control's changed signal.
void ComboView::syncFromControl()
{
    if (!m_control)
        return;
    // While this is set, the activated handler ignores the box, so an update is not taken for a
    // user's choice.
    m_syncing = true;
    const bool editable = m_control->isEditable();
    if (m_combo->isEditable() != editable) {
        m_combo->setEditable(editable);
        // Switching to editable creates a new line edit, so the typing and Enter connections are
        // made anew at each such switch.
        if (QLineEdit* line = m_combo->lineEdit())
            wireTextEntry(line, this, m_control);
    }
    QStringList current;
    for (int i = 0; i < m_combo->count(); ++i)
        current << m_combo->itemText(i);
    // Equal lists are left alone, so a change of text or state does not rebuild the choices.
    if (current != m_control->listItems()) {
        m_combo->clear();
        m_combo->addItems(m_control->listItems());
    }
    // The box shows the control's text, whether or not it is one of the choices.
    const int index = m_control->listItems().indexOf(m_control->text());
    if (editable) {
        // With choices 8 and 10 and the text 9, the index is -1 and selects nothing; the text is
        // then written into the edit line directly.
        m_combo->setCurrentIndex(index);
        if (m_combo->currentText() != m_control->text())
            m_combo->setEditText(m_control->text());
    } else {
        m_combo->setCurrentIndex(index);
    }
    setEnabled(m_control->isEnabled());
    m_syncing = false;
}

// Takes the control's hosted widget as a child and remembers its home for release(). Without a
// hosted widget the caption is shown instead.
CustomView::CustomView(RibbonControl* control, QWidget* parent)
    : QWidget(parent), m_control(control), m_hosted(control->hostedWidget()),
      m_home(control->hostedWidgetHome())
{
    markView(this, control);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    if (m_hosted) {
        m_hosted->setParent(this);
        layout->addWidget(m_hosted);
        // setParent() hides a widget, so it has to be shown again explicitly.
        m_hosted->show();
        if (control->width() > 0)
            m_hosted->setFixedWidth(control->width());
    } else {
        layout->addWidget(captionLabel(control, this));
    }
    setFixedHeight(metrics::SmallRowHeight);
    watchToolTips(this, control);
}

CustomView::~CustomView()
{
    // Must happen here, because the QWidget destructor deletes remaining children and would take
    // the borrowed widget along.
    release();
}

void CustomView::release()
{
    // If another view has meanwhile taken the widget, its parent is no longer this one and it is
    // left there. A home that no longer exists reads as null, so the widget ends up hidden and
    // without a parent.
    if (m_hosted && m_hosted->parentWidget() == this) {
        m_hosted->hide();
        m_hosted->setParent(m_home);
    }
    m_hosted = nullptr;
}

QWidget* createControlView(RibbonControl* control, ViewPlace place, QWidget* parent)
{
    QWidget* view = nullptr;
    switch (control->kind()) {
    case ControlKind::Button:
    case ControlKind::Popup:
    case ControlKind::ButtonPopup:
    case ControlKind::SplitButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        ButtonMode mode = ButtonMode::Small;
        // GroupSmall matches neither test and keeps the Small mode.
        if (place == ViewPlace::GroupLarge)
            mode = ButtonMode::Large;
        else if (place == ViewPlace::GroupCompact || place == ViewPlace::Toolbar)
            mode = ButtonMode::Compact;
        view = new RibbonButtonView(control, mode, parent);
        // On the ribbon's header the text takes the colour of the tab captions.
        view->setProperty("onHeader", place == ViewPlace::Toolbar);
        break;
    }
    case ControlKind::ComboBox:
        return new ComboView(control, parent);
    case ControlKind::Edit:
        return new EditView(control, parent);
    case ControlKind::Custom:
        return new CustomView(control, parent);
    case ControlKind::Label:
        view = new LabelView(control, false, parent);
        break;
    case ControlKind::Gallery:
        view = new GalleryView(control, false, parent);
        break;
    }
    // Galleries answer tooltip events themselves, item by item. The combo, edit and custom views
    // returned above have installed their watchers in their constructors.
    if (control->kind() != ControlKind::Gallery)
        watchToolTips(view, control);
    return view;
}

QWidget* createMenuView(RibbonControl* control, QWidget* parent)
{
    switch (control->kind()) {
    case ControlKind::ComboBox: {
        auto* view = new ComboView(control, parent);
        view->setContentsMargins(22, 2, 4, 2);
        // Replaces the fixed height set by the constructor: the 4 extra pixels hold the margins of
        // 2 above and 2 below.
        view->setFixedHeight(metrics::SmallRowHeight + 4);
        return view;
    }
    case ControlKind::Edit: {
        auto* view = new EditView(control, parent);
        view->setContentsMargins(22, 2, 4, 2);
        view->setFixedHeight(metrics::SmallRowHeight + 4);
        return view;
    }
    case ControlKind::Gallery:
        return new GalleryView(control, true, parent);
    // Kinds not listed above, buttons included, appear as a bold caption.
    default:
        return new LabelView(control, true, parent);
    }
}

} // namespace orv::ribbon
