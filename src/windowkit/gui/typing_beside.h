#pragma once
#include <QFrame>
#include <functional>

#include "ui/changed_elsewhere.h"

class QBoxLayout;

namespace orv {

class Context;

// What a card shows after its save met another workstation's change: a strip above its fields
// naming each field the user had typed, what is stored there now and what was typed, with a
// button that takes the typing back into the card's field. The card itself shows what is
// stored; its next save writes what the user took back or typed again, and nothing else. The
// strip goes with the card's next record or successful save (clear()).
class TypingBesidePanel : public QFrame {
    Q_OBJECT
public:
    using Caption = std::function<QString(const QString& field)>;
    using Take = std::function<void(const TypingBeside& typing)>;

    // The card's strip, made at the top of `layout` the first time it is asked for.
    static TypingBesidePanel& of(Context& ctx, QWidget* card, QBoxLayout* layout);
    // The card's strip, none when it never showed one.
    static TypingBesidePanel* find(const QWidget* card);

    void show(const QList<TypingBeside>& typing, const Caption& caption, const Take& take);
    void clear();
    // The typing still offered, field by field.
    QList<TypingBeside> offered() const { return m_typing; }
    // Takes the typing of the field as its button does.
    void take(const QString& field);

private:
    TypingBesidePanel(Context& ctx, QWidget* card);
    void rebuild();
    QString word(const char* text) const;

    Context& m_ctx;
    QList<TypingBeside> m_typing;
    Caption m_caption;
    Take m_take;
};

// The text a user reads for a stored or typed value.
QString shownValue(const QVariant& value);

// After a card's save met another workstation's change to `what`: the user is told and asked.
// OK: `showStored` puts what is stored into the card, and the strip shows the typing beside it
// (a field taken back counts as typed); Cancel: the card closes without the typing.
void showChangedElsewhere(Context& ctx, QWidget* card, QBoxLayout* layout, const QString& what, const QList<TypingBeside>& typing,
                          const std::function<void()>& showStored, const TypingBesidePanel::Caption& caption,
                          const TypingBesidePanel::Take& take);

} // namespace orv
