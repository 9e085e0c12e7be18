/*
 * Shows, above a card's fields, what the user typed beside what is stored now, after a save met
 * someone else's change. showChangedElsewhere drives it: it asks the user, then either closes the
 * card or loads the stored values and fills the strip. The strip's list of typings is its only
 * state to draw from; show, clear and take change that list and then call rebuild, which draws the
 * grid anew or hides the strip when the list is empty. Each row's button leads back through take
 * to the callback given to show.
 */
#include "windowkit/gui/typing_beside.h"

#include "lang/translate.h"
#include "windowkit/gui/unsaved_work.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace orv {

namespace {
// Serves as the object name that find looks for and as the section passed to the translation, so
// changing it affects both.
const QString kName = QStringLiteral("TypingBeside");
}

// A date with time loses its time: 5 March 2024 14:30 reads "05.03.2024". Two values that differ
// only in the time therefore look the same.
QString shownValue(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

TypingBesidePanel::TypingBesidePanel(Context& ctx, QWidget* card) : QFrame(card), m_ctx(ctx)
{
    setObjectName(kName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 244, 206));
    setPalette(p);
    // rebuild casts layout() to QGridLayout without a check, so this has to stay the panel's
    // layout.
    new QGridLayout(this);
    hide();
}

QString TypingBesidePanel::word(const char* text) const
{
    return TranslateWord(m_ctx, QLatin1String(text), kName);
}

TypingBesidePanel& TypingBesidePanel::of(Context& ctx, QWidget* card, QBoxLayout* layout)
{
    if (TypingBesidePanel* found = find(card))
        return *found;
    auto* panel = new TypingBesidePanel(ctx, card);
    // Inserting gives the panel the layout's widget as parent. The layout must be the card's own,
    // or find, which searches direct children only, would miss the strip and a second one would be
    // made.
    layout->insertWidget(0, panel);
    return *panel;
}

TypingBesidePanel* TypingBesidePanel::find(const QWidget* card)
{
    return card ? card->findChild<TypingBesidePanel*>(kName, Qt::FindDirectChildrenOnly) : nullptr;
}

void TypingBesidePanel::show(const QList<TypingBeside>& typing, const Caption& caption, const Take& take)
{
    m_typing = typing;
    m_caption = caption;
    m_take = take;
    rebuild();
}

void TypingBesidePanel::clear()
{
    m_typing.clear();
    rebuild();
}

void TypingBesidePanel::take(const QString& field)
{
    for (int i = 0; i < m_typing.size(); ++i)
        if (m_typing[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            // Removed from the list before the callback runs, so offered() no longer names the
            // field by then.
            const TypingBeside taken = m_typing.takeAt(i);
            if (m_take)
                m_take(taken);
            rebuild();
            return;
        }
}

void TypingBesidePanel::rebuild()
{
    auto* grid = static_cast<QGridLayout*>(layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_typing.isEmpty()) {
        QFrame::hide();
        return;
    }
    const auto label = [this](const QString& text, const QString& name, bool bold = false) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    grid->addWidget(label(word("Field"), QStringLiteral("FieldHead"), true), 0, 0);
    grid->addWidget(label(word("Stored now"), QStringLiteral("StoredHead"), true), 0, 1);
    grid->addWidget(label(word("Your typing"), QStringLiteral("TypedHead"), true), 0, 2);
    // Row 0 holds the headings.
    int row = 1;
    for (const TypingBeside& t : std::as_const(m_typing)) {
        grid->addWidget(label(m_caption ? m_caption(t.field) : t.field, QStringLiteral("Field_") + t.field), row, 0);
        grid->addWidget(label(shownValue(t.stored), QStringLiteral("Stored_") + t.field), row, 1);
        grid->addWidget(label(shownValue(t.typed), QStringLiteral("Typed_") + t.field), row, 2);
        auto* button = new QPushButton(word("Take my typing"), this);
        button->setObjectName(QStringLiteral("Take_") + t.field);
        // The button keeps its own copy of the name, because t refers into m_typing, which take
        // changes.
        const QString field = t.field;
        connect(button, &QPushButton::clicked, this, [this, field] { take(field); });
        grid->addWidget(button, row, 3);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Qualified because the class's own show, with three parameters, hides the inherited one.
    QFrame::show();
}

void showChangedElsewhere(Context& ctx, QWidget* card, QBoxLayout* layout, const QString& what, const QList<TypingBeside>& typing,
                          const std::function<void()>& showStored, const TypingBesidePanel::Caption& caption,
                          const TypingBesidePanel::Take& take)
{
    if (!goOnAfterChangedElsewhere(ctx, what, typing)) {
        closeWithoutTyping(card);
        return;
    }
    // The stored values go in before the card is marked clean, so that filling the fields does not
    // itself count as typing.
    showStored();
    markTypingClean(card);
    QPointer<QWidget> guard(card);
    // The wrapper is never empty, so the panel's own check passes and take itself must be
    // callable. The guard turns null if the card is destroyed.
    TypingBesidePanel::of(ctx, card, layout).show(typing, caption, [guard, take](const TypingBeside& t) {
        take(t);
        if (UnsavedWork* work = UnsavedWork::of(guard))
            work->noteTyping();
    });
}

} // namespace orv
