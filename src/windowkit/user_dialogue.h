#pragma once
#include <QString>
#include <optional>

namespace orv {

// The user's dialogue beyond the message boxes: a text typed in answer to a prompt, and the
// clipboard. The program's shows its prompts over the main window; tests give a fake.
class UserDialogue {
public:
    virtual ~UserDialogue() = default;

    // The text typed in answer to the prompt, starting from `defaultText`, under `title` (the
    // program's own title when empty); none when cancelled.
    virtual std::optional<QString> askText(const QString& prompt, const QString& title = {}, const QString& defaultText = {}) = 0;
    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
};

} // namespace orv
