/*
 * Fills a status bar in two steps and keeps its lock key indicators in line with the keyboard.
 * Both build methods append to the bar, so the text panes have to be built first to stand on the
 * left. Building the lock panes also starts an application-wide event filter, which leads back to
 * refreshLockKeys(). The bar owns the panes; the members turn null when it deletes them, which is
 * why updates test them first.
 */
#include "shell/gui/status_panes.h"

#include "shell/gui/lock_keys.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStatusBar>

namespace orv {

namespace {

constexpr int kPaneMargin = 8;          // left and right inner margin of the text panes
constexpr int kProgressWidth = 200;
const QString kFirstText = QStringLiteral("QUONSEL");

QLabel* textPane(QStatusBar* bar, const QString& name)
{
    auto* label = new QLabel(bar);
    label->setObjectName(name);
    label->setContentsMargins(kPaneMargin, 0, kPaneMargin, 0);
    return label;
}

QLabel* indicatorPane(QStatusBar* bar, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, bar);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(4, 0, 4, 0);
    // The caption's width plus 12: the two margins of 4 and 4 pixels to spare.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(caption) + 12);
    // Greyed means off. The indicator stays so until refreshLockKeys() finds its lock on.
    label->setEnabled(false);
    return label;
}

bool isLockKey(int key)
{
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

} // namespace

StatusPanes::StatusPanes(QObject* parent) : QObject(parent) {}

void StatusPanes::buildTextPanes(QStatusBar* bar)
{
    m_date = textPane(bar, QStringLiteral("PaneActiveDate"));
    m_text = textPane(bar, QStringLiteral("PaneText"));
    m_text->setText(kFirstText);
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("PaneProgress"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(kProgressWidth);
    m_progress->setVisible(false);
    // One row in this order; only the text pane stretches.
    bar->addWidget(m_date, 0);
    bar->addWidget(m_text, 1);
    bar->addWidget(m_progress, 0);
}

void StatusPanes::buildLockPanes(QStatusBar* bar)
{
    m_caps = indicatorPane(bar, QStringLiteral("PaneCapsLock"), QStringLiteral("CAP"));
    m_num = indicatorPane(bar, QStringLiteral("PaneNumLock"), QStringLiteral("NUM"));
    m_scroll = indicatorPane(bar, QStringLiteral("PaneScrollLock"), QStringLiteral("SCRL"));
    bar->addWidget(m_caps, 0);
    bar->addWidget(m_num, 0);
    bar->addWidget(m_scroll, 0);

    // Installed on the application, so that a lock key is noticed whichever of its windows has the
    // keyboard.
    qApp->installEventFilter(this);
    // Shows the present state at once; the filter reacts only to later events.
    refreshLockKeys();
}

void StatusPanes::showActiveDate(const QDate& date, const QLocale& locale, const QString& toolTip)
{
    // Before buildTextPanes(), or after the bar is gone, the call does nothing.
    if (!m_date)
        return;
    m_date->setText(locale.toString(date, QLocale::ShortFormat));
    m_date->setToolTip(toolTip);
}

void StatusPanes::refreshLockKeys()
{
    const LockKeyState keys = readLockKeys();
    if (m_caps)
        m_caps->setEnabled(keys.capsLock);
    if (m_num)
        m_num->setEnabled(keys.numLock);
    if (m_scroll)
        m_scroll->setEnabled(keys.scrollLock);
}

bool StatusPanes::eventFilter(QObject* watched, QEvent* event)
{
    // The lock state changes with a lock key, or elsewhere while the program was not active.
    if (event->type() == QEvent::KeyRelease && isLockKey(static_cast<QKeyEvent*>(event)->key()))
        refreshLockKeys();
    else if (event->type() == QEvent::ApplicationActivate)
        refreshLockKeys();
    // The event is only observed and goes on to its receiver. The same key release may pass here
    // more than once on its way, which merely reads the state again.
    return QObject::eventFilter(watched, event);
}

} // namespace orv
