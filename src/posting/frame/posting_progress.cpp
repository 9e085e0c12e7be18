#include "posting/frame/posting_progress.h"

#include "lang/messages.h"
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

PostingProgress::PostingProgress(Context& ctx, bool interactive) : m_ctx(ctx), m_interactive(interactive) {}

PostingProgress::~PostingProgress()
{
    try {
        hide();
    } catch (...) {
        // the screen failing at the end of a posting changes nothing of it
    }
}

void PostingProgress::start(int total, const QString& caption)
{
    if (!m_interactive)
        return;
    m_total = total;
    m_done = 1;
    m_caption = caption.isEmpty() ? QString() : word(m_ctx, caption) + QLatin1Char(' ');
    m_ctx.ui.setProgressValue(0);
    m_ctx.ui.setProgressVisible(true);
    m_shown = true;
}

void PostingProgress::step()
{
    if (!m_interactive)
        return;
    WriteStatusBarText(m_ctx, m_caption + word(m_ctx, QStringLiteral("Records Affected:")) + QLatin1Char(' ') + QString::number(m_done) +
                                  QLatin1Char(' ') + word(m_ctx, QStringLiteral("All Records:")) + QLatin1Char(' ') +
                                  QString::number(m_total));
    m_ctx.ui.setProgressValue(m_total > 0 ? int(double(m_done) / m_total * 100) : 100);
    m_ctx.ui.processEvents();
    ++m_done;
}

void PostingProgress::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_ctx.ui.setProgressVisible(false);
}

} // namespace orv
