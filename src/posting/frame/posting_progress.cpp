/*
 * Turns a pass over document lines into percentages and status texts for the progress pane. Code
 * that loops by itself must call start before the first step, because step builds on the total and
 * the two halves of text that start leaves in the members. When not interactive, start and step do
 * nothing, while walk still visits the lines.
 */
#include "posting/frame/posting_progress.h"

#include "db/recordset.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

// The window whose words the postings' progress texts are.
const QString kWordsOf = QStringLiteral("NaklRashodUtv");

QString word(Context& ctx, const QString& caption)
{
    return TranslateWord(ctx, caption, kWordsOf, kWordsOf);
}

} // namespace

PostingProgress::PostingProgress(Context& ctx, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_run(ctx.ui) {}

PostingProgress::~PostingProgress() = default;

void PostingProgress::start(int total, const QString& caption)
{
    if (!m_interactive)
        return;
    m_total = total;
    // Holds the number the next step will show, so step raises it only after showing it: with 4
    // lines the steps show 25, 50, 75 and 100.
    m_done = 1;
    m_lead = (caption.isEmpty() ? QString() : word(m_ctx, caption) + QLatin1Char(' ')) + word(m_ctx, QStringLiteral("Records Affected:")) +
             QLatin1Char(' ');
    m_tail = QLatin1Char(' ') + word(m_ctx, QStringLiteral("All Records:")) + QLatin1Char(' ') + QString::number(m_total);
    m_run.showPane();
}

void PostingProgress::step()
{
    if (!m_interactive)
        return;
    m_run.step(m_total > 0 ? int(double(m_done) / m_total * 100) : 100, m_lead + QString::number(m_done) + m_tail);
    ++m_done;
}

bool PostingProgress::walk(Recordset& lines, const std::function<bool(Recordset& line, int position)>& postLine, const QString& caption)
{
    start(lines.recordCount(), caption);
    int position = 1;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
        // A refused line gets no step, and hiding the pane is left to the caller or the
        // destructor.
        if (!postLine(lines, position))
            return false;
        step();
    }
    return true;
}

void PostingProgress::hide()
{
    m_run.end();
}

} // namespace orv
