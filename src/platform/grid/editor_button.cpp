/*
 * Lays a push button over the right end of a line edit and keeps it there. The constructor makes
 * the button and watches the editor's events; the listed ones lead to place(), which gets the spot
 * from editorButtonRect() and sets the text margin, geometry and visibility together.
 */
#include "platform/grid/editor_button.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

namespace {
constexpr int kButtonWidth = 18;
}

EditorButton::EditorButton(QLineEdit& editor, QObject* parent) : QObject(parent), m_editor(&editor)
{
    // A child of the editor, so it dies with it. place() therefore tests m_editor before it
    // touches m_button.
    m_button = new QToolButton(&editor);
    m_button->setObjectName(QStringLiteral("orv_editor_button"));
    m_button->setText(QStringLiteral("..."));
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFixedWidth(kButtonWidth);
    connect(m_button, &QToolButton::clicked, this, &EditorButton::clicked);
    editor.installEventFilter(this);
    place();
}

QRect editorButtonRect(const QRect& cell)
{
    if (cell.width() <= kButtonWidth)
        return {};
    // QRect::right() is the last pixel inside, hence the + 1: a cell over 0..99 gives 82..99, 18
    // pixels.
    return QRect(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
}

void EditorButton::place()
{
    if (!m_editor)
        return;
    QMargins margins = m_editor->textMargins();
    const QRect at = editorButtonRect(m_editor->rect());
    if (at.isEmpty()) {
        margins.setRight(0);
        m_editor->setTextMargins(margins);
        m_button->hide();
        return;
    }
    margins.setRight(at.width());
    m_editor->setTextMargins(margins);
    m_button->setGeometry(at);
    m_button->setVisible(m_editor->isVisible());
}

bool EditorButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::FocusIn:
            place();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv
