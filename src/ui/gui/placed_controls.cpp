#include "ui/gui/placed_controls.h"

#include "hosting/control_store.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"

#include <QApplication>
#include <QFont>
#include <QSizePolicy>

namespace orv {

namespace {
// The name of the property that binds a control to a column of the window's record.
constexpr char kDataField[] = "DataField";
} // namespace

ORVTextBox* placeNumberBox(QWidget* parent, const NumberBoxDesign& design)
{
    auto* box = new ORVTextBox(parent);
    box->setObjectName(design.name);
    if (!design.field.isEmpty())
        box->setProperty(kDataField, design.field);
    ControlStore saved;
    saved.write(QStringLiteral("ValueFormat"), design.format, QString());
    saved.write(QStringLiteral("Locked"), design.locked, false);
    saved.write(QStringLiteral("Alignment"), int(design.alignedRight ? ORVTextBox::RightJustify : ORVTextBox::LeftJustity), 0);
    saved.write(QStringLiteral("Spinner"), design.spinner, false);
    saved.write(QStringLiteral("SpinnerIn"), design.spinnerInside, false);
    saved.write(QStringLiteral("IncrementValue"), design.increment, 1.0);
    saved.write(QStringLiteral("ValueOrDate"), design.date, false);
    saved.write(QStringLiteral("Natural"), design.natural, false);
    box->readProperties(saved);
    return box;
}

void commitTypedNumber(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!window || !focus || !window->isAncestorOf(focus))
        return;
    for (QWidget* w = focus->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (qobject_cast<ORVTextBox*>(w)) {
            focus->clearFocus();
            return;
        }
    }
}

ShadowLabel* placeCardTitle(QWidget* parent, const QString& name, const QString& caption, TitleAlignment alignment)
{
    auto* title = new ShadowLabel(parent);
    title->setObjectName(name);
    title->setLabelFont(QFont(QStringLiteral("Courier New"), 12, QFont::Bold));
    title->setCaption(caption);
    title->setAlignment(alignment == TitleAlignment::Centre  ? ShadowLabel::Center
                        : alignment == TitleAlignment::Right ? ShadowLabel::RightJustify
                                                             : ShadowLabel::LeftJustity);
    // The caption keeps its height when the card is squeezed.
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return title;
}

} // namespace orv
