/*
 * Adjusts a date editor's mouse and key input: clicks are seen through an event filter on the
 * inner line edit, keys in keyPressEvent. Both share one flag, so a separator is swallowed only
 * straight after a typed character moved the current part on.
 */
#include "ui/gui/date_picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace orv {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            if (event->type() == QEvent::MouseButtonPress) {
                m_pressedAt = at;
            } else if ((at - m_pressedAt).manhattanLength() < QApplication::startDragDistance() && currentSection() != QDateTimeEdit::NoSection) {
                // A click (not a drag that marks text): the caret, and with it the current part,
                // is where the user clicked.
                setSelectedSection(currentSection());
                m_movedOn = false;
            }
        }
    }
    // The event still goes to the base class, so ordinary clicking and marking go on working.
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed.front().isPrint();
    if (m_movedOn && character && !typed.front().isLetterOrNumber()) {
        m_movedOn = false;
        event->accept();
        return;
    }
    // Typing "16" as the day: the 6 moves the index from 0 to 1 and sets the flag, the next "." is
    // swallowed and clears it, and a second "." reaches the base class.
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = character && typed.front().isLetterOrNumber() && currentSectionIndex() != before;
}

} // namespace orv
