#include "workstation/run_progress.h"

#include "workstation/uihost.h"

#include <algorithm>
#include <exception>

namespace orv {

RunProgress::RunProgress(UiHost& ui) : m_ui(ui), m_unwinding(std::uncaught_exceptions()) {}

RunProgress::~RunProgress()
{
    try {
        // A run left by an error leaves the status text to the error's report; its pane goes
        // all the same.
        if (std::uncaught_exceptions() > m_unwinding) {
            if (m_paneShown)
                m_ui.setProgressVisible(false);
        } else {
            end();
        }
    } catch (...) {
        // the screen failing at the end of a run changes nothing of what it did
    }
}

void RunProgress::showPane()
{
    m_ui.setProgressValue(0);
    m_ui.setProgressVisible(true);
    m_paneShown = true;
    m_ended = false;
}

void RunProgress::step(int percent)
{
    advance(percent);
}

void RunProgress::step(int percent, const QString& text)
{
    m_text = text;
    m_hasText = true;
    advance(percent);
}

void RunProgress::advance(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    m_pending = true;
    m_ended = false;
    const qint64 now = m_ui.clockMs();
    if (m_painted && now - m_paintedAt < kRepaintEveryMs)
        return;
    flush();
    m_ui.processEvents();
    m_painted = true;
    m_paintedAt = now;
}

void RunProgress::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    if (m_hasText)
        writeText(m_text);
    m_ui.setProgressValue(m_percent);
}

void RunProgress::writeText(const QString& text)
{
    try {
        m_ui.writeStatusText(text);
    } catch (const std::exception&) {
        // as every status text: one that cannot be shown is lost, the run goes on
    }
}

void RunProgress::end(Ending ending)
{
    if (m_ended)
        return;
    m_ended = true;
    flush();
    if (m_paneShown) {
        m_paneShown = false;
        m_ui.setProgressVisible(false);
    }
    if (ending == Ending::ClearsText)
        writeText(QString());
}

} // namespace orv
