#pragma once
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>

class QDate;
class QLocale;
class QStatusBar;

namespace orv {

// The panes of the main window's status bar, left to right: the business date
// (PaneActiveDate), the free text that takes the free width (PaneText, "QUONSEL" at first),
// the progress of long runs (PaneProgress, 0 to 100, hidden until a run shows it), and the
// Caps, Num and Scroll Lock indicators, which follow the keyboard where the display tells its
// state (and stay greyed where it does not).
class StatusPanes : public QObject {
    Q_OBJECT
public:
    explicit StatusPanes(QObject* parent = nullptr);

    // Adds the date, text and progress panes to the status bar, in this order.
    void buildTextPanes(QStatusBar* bar);
    // Adds the three lock key indicators after them.
    void buildLockPanes(QStatusBar* bar);
    bool isBuilt() const { return !m_text.isNull(); }

    QLabel* activeDate() const { return m_date; }
    QLabel* text() const { return m_text; }
    QProgressBar* progress() const { return m_progress; }
    QLabel* capsLock() const { return m_caps; }
    QLabel* numLock() const { return m_num; }
    QLabel* scrollLock() const { return m_scroll; }

    // The business date in the short date form, with its tooltip.
    void showActiveDate(const QDate& date, const QLocale& locale, const QString& toolTip);
    // Reads the lock keys again.
    void refreshLockKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> m_date;
    QPointer<QLabel> m_text;
    QPointer<QProgressBar> m_progress;
    QPointer<QLabel> m_caps;
    QPointer<QLabel> m_num;
    QPointer<QLabel> m_scroll;
};

} // namespace orv
