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

void EditorButton::place()
{
    if (!m_editor)
        return;
    QMargins margins = m_editor->textMargins();
    const int width = m_button->width();
    if (m_editor->width() <= width) {
        margins.setRight(0);
        m_editor->setTextMargins(margins);
        m_button->hide();
        return;
    }
    margins.setRight(width);
    m_editor->setTextMargins(margins);
    m_button->setGeometry(m_editor->width() - width, 0, width, m_editor->height());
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
