/*
 * Supplies the host's default wait, clock and status text, and a screenless host that prints boxes
 * to stderr.
 */
#include "workstation/uihost.h"

#include <QDeadlineTimer>
#include <QTextStream>
#include <cstdlib>

namespace orv {

bool UiHost::waitForWork(const QString& text, const std::function<bool(int)>& ended)
{
    (void)text;
    constexpr int kSliceMilliseconds = 50;
    // Each call may block for up to 50 ms, which paces the loop.
    while (!ended(kSliceMilliseconds))
        processEvents();
    return true;
}

qint64 UiHost::clockMs() const
{
    return QDeadlineTimer::current().deadline();
}

void UiHost::writeStatusText(const QString& text)
{
    m_statusText = text;
    m_statusSeen = false;
    setStatusText(text);
}

int HeadlessUiHost::showMessage(const MessageRequest& request)
{
    QTextStream(stderr) << request.text << Qt::endl;
    // The remainder drops the icon flag: 48 + 0 answers 0, 32 + 4 answers vbOK.
    return request.buttons % 16 == vbOKOnly ? 0 : vbOK;
}

void HeadlessUiHost::terminate(int exitCode)
{
    std::_Exit(exitCode);
}

} // namespace orv
