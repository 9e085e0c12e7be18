#pragma once
#include <QDateEdit>

namespace orv {

// A date box that takes a date typed as it is shown. The part the user clicks (day, month or
// year) is marked at once, so that what he types replaces it; and the separator he types after
// a part that is already whole (and so moved on by itself) is passed over, where a plain date
// box would take it as the start of the next part and spoil it: "16.12.2026" reads as typed.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_movedOn = false;   // the last key typed filled a part and moved to the next
    QPoint m_pressedAt;
};

} // namespace orv
