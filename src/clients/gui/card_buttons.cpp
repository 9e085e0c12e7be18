/*
 * Adds a right-aligned row of three buttons to a card and connects each to its own way of applying
 * or closing.
 */
#include "clients/gui/card_buttons.h"

#include "windowkit/gui/unsaved_work.h"
#include "windowkit/gui/widget_windows.h"
#include "lang/translate.h"
#include "workstation/context.h"

#include <QBoxLayout>
#include <QPushButton>

namespace orv {

void addCardButtons(Context& ctx, QWidget* card, QBoxLayout* layout, const QString& form, const std::function<void()>& apply)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char* name : {"btnApply", "btnCancel", "btnClose"}) {
        // Skipping three characters drops "btn", so "btnApply" gives the word "Apply" to
        // translate, while the full name stays the object name.
        auto* b = new QPushButton(TranslateWord(ctx, QLatin1String(name + 3), form), card);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        // The card is the context object of each connection, so the connections end when it is
        // destroyed.
        if (QLatin1String(name) == QLatin1String("btnApply"))
            QObject::connect(b, &QPushButton::clicked, card, apply);
        else if (QLatin1String(name) == QLatin1String("btnCancel"))
            QObject::connect(b, &QPushButton::clicked, card, [card] { closeWithoutTyping(card); });
        else
            QObject::connect(b, &QPushButton::clicked, card, [card] { closeWithFrame(card); });
    }
    layout->addLayout(buttons);
}

} // namespace orv
