#pragma once
#include "windowkit/user_dialogue.h"

class QWidget;

namespace orv {

// The user's dialogue over a window: prompts in an input dialog over it, titled by it when the
// caller gives no title, and the system clipboard.
class WidgetDialogue : public UserDialogue {
public:
    explicit WidgetDialogue(QWidget* parent) : m_parent(parent) {}

    std::optional<QString> askText(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString clipboardText() const override;
    void setClipboardText(const QString& text) override;

private:
    QWidget* m_parent;
};

} // namespace orv
