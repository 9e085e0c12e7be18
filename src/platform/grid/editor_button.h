#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class QLineEdit;
class QToolButton;

namespace orv {

// A small "..." button laid over the right edge of a cell editor: it takes the editor's height,
// shows exactly while the editor does, and keeps typed text clear of itself through the editor's
// right text margin. An editor not wider than the button hides it (and gets no margin).
class EditorButton : public QObject {
    Q_OBJECT
public:
    EditorButton(QLineEdit& editor, QObject* parent = nullptr);

    QToolButton* button() const { return m_button; }
    // Places the button over the editor again (the editor moved or was resized).
    void place();

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_editor;
    QToolButton* m_button;
};

// Where the "..." button of a cell goes: over the cell's right edge, as high as the cell; empty
// for a cell not wider than the button.
QRect editorButtonRect(const QRect& cell);

} // namespace orv
