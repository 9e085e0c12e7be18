/*
 * Prompts for text in a modal input dialog and passes text to and from the system clipboard.
 */
#include "windowkit/gui/widget_dialogue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QWidget>

namespace orv {

std::optional<QString> WidgetDialogue::askText(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString shownTitle = title.isEmpty() && m_parent ? m_parent->windowTitle() : title;
    const QString text = QInputDialog::getText(m_parent, shownTitle, prompt, QLineEdit::Normal, defaultText, &ok);
    // Text left empty but confirmed with OK comes back as an empty string; only a cancelled prompt
    // gives nullopt.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

QString WidgetDialogue::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void WidgetDialogue::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace orv
