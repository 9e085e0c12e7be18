#pragma once
#include <QString>
#include <functional>

#include "workstation/run_progress.h"

namespace orv {

class Context;
class Recordset;

// The progress of a posting's pass over its lines, shown only when the posting is interactive:
// the main window's progress pane (lines done / all lines x 100) and the status text
// "[caption ]Records Affected: n All Records: N", the words translated as the postings' own.
// The screen follows as a long run's does (a repaint now and then, the first line and the last
// always; user input stays out while the posting is open). The pane is hidden when the posting
// ends, whichever way.
class PostingProgress {
public:
    PostingProgress(Context& ctx, bool interactive);
    ~PostingProgress();
    PostingProgress(const PostingProgress&) = delete;
    PostingProgress& operator=(const PostingProgress&) = delete;

    // Before a pass over `total` lines: the counter from 1, the pane at 0 and shown.
    void start(int total, const QString& caption = {});
    // After each line of the pass.
    void step();
    // A whole pass over the lines: `start`, then for each line from the first `postLine` with its
    // position (from 1) and a step after it. False at the first line `postLine` refuses: the
    // pass stops there.
    bool walk(Recordset& lines, const std::function<bool(Recordset& line, int position)>& postLine, const QString& caption = {});
    // At the posting's end: the last line shown, the pane hidden. A posting that fails hides
    // the pane as it is destroyed and leaves the status bar to its failure.
    void hide();

private:
    Context& m_ctx;
    const bool m_interactive;
    RunProgress m_run;
    QString m_lead;     // "[caption ]Records Affected: "
    QString m_tail;     // " All Records: N"
    int m_total = 0;
    int m_done = 0;
};

} // namespace orv
