/*
 * Shows the progress of a file transfer in a small non-modal dialog. Until the number of files is
 * known, a timer keeps the bar running round; the caller then ends that with stopIdle, gives the
 * total with setMaximum and calls step for each file. setMaximum does not stop the timer, so
 * without stopIdle the bar would go on moving between steps.
 */
#include "exchange/gui/file_transport_window.h"

#include "lang/gui/form_translation.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

FileTransportWindow::FileTransportWindow(Context& ctx, QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this)), m_idle(new QTimer(this))
{
    setObjectName(QStringLiteral("frmFileTransport"));
    setWindowTitle(QStringLiteral("Check Transport"));
    setModal(false);
    m_label->setObjectName(QStringLiteral("lblAction"));
    m_label->setText(QStringLiteral("Status"));
    m_label->setWordWrap(true);
    m_label->setMinimumHeight(m_label->fontMetrics().lineSpacing() * 2);
    m_bar->setObjectName(QStringLiteral("pbAction"));
    m_bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    resize(420, sizeHint().height());
    TranslateForm(ctx, this);

    m_idle->setObjectName(QStringLiteral("Timer1"));
    m_idle->setInterval(10);
    connect(m_idle, &QTimer::timeout, this, [this] {
        // At the maximum the bar goes back to the minimum before the next step, so it runs round
        // without end.
        if (m_bar->value() >= m_bar->maximum())
            m_bar->setValue(m_bar->minimum());
        m_bar->setValue(m_bar->value() + 1);
    });
    m_idle->start();
}

void FileTransportWindow::setShown(bool shown)
{
    setVisible(shown);
    if (shown)
        raise();
}

void FileTransportWindow::stopIdle()
{
    m_idle->stop();
}

void FileTransportWindow::setCaption(const QString& text)
{
    m_label->setText(text);
}

void FileTransportWindow::setMaximum(int total)
{
    m_bar->setRange(0, total);
    m_bar->setValue(0);
}

void FileTransportWindow::step()
{
    // Held at the maximum: with a total of 3, a fourth step leaves the bar at 3.
    m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
}

void FileTransportWindow::letEventsRun()
{
    // Painting and timers go on, while clicks and keys wait until normal event handling resumes.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orv
