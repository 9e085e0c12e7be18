#pragma once
#include <QString>
#include <QtGlobal>

namespace orv {

class UiHost;

// What a long run shows of itself while it goes: the status bar's text, the progress pane and
// a moment for the windows to paint (user input stays out: a posting may be open). The run
// reports every step; what reaches the screen is thinned to one repaint in kRepaintEveryMs of
// the host's clock, the first step always. At the end (end(), or the run's going) the last step
// reaches the screen, its text staying until the next one is written, and the pane, when the
// run showed it, is hidden. A run left by an error only hides the pane: the error's report has
// the status bar.
class RunProgress {
public:
    static constexpr qint64 kRepaintEveryMs = 50;
    enum class Ending { KeepsText, ClearsText };

    explicit RunProgress(UiHost& ui);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // The pane shown at 0.
    void showPane();
    // After a step: the pane's value (0 to 100) and, in the second form, the status text.
    void step(int percent);
    void step(int percent, const QString& text);
    // The last step shown, the pane hidden; ClearsText clears the status text after it.
    void end(Ending ending = Ending::KeepsText);

private:
    void advance(int percent);
    void flush();
    void writeText(const QString& text);

    UiHost& m_ui;
    bool m_paneShown = false;
    bool m_pending = false;
    bool m_painted = false;
    bool m_hasText = false;
    bool m_ended = false;
    qint64 m_paintedAt = 0;
    int m_unwinding = 0;   // the exceptions in flight when the run began
    int m_percent = 0;
    QString m_text;
};

} // namespace orv
