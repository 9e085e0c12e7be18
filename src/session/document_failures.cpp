/*
 * Collects failures as text lines while the loop runs, then shows them in one box and empties the
 * list.
 */
#include "session/document_failures.h"

#include <QStringList>

#include "db/connection_string.h"
#include "lang/messages.h"
#include "workstation/report_file.h"

namespace orv {

namespace {
// The box lists this many; the error report holds every one.
constexpr int kListed = 10;
}

void DocumentFailures::note(int naklNumber, const std::exception& e)
{
    const ErrorInfo info = errorInfoOf(e);
    NoteFailure(m_ctx, m_procedure, info);
    m_failed << QStringLiteral("%1: %2 %3").arg(naklNumber).arg(info.number).arg(maskPasswords(info.description));
}

void DocumentFailures::summarize()
{
    if (m_failed.isEmpty())
        return;
    QStringList listed = m_failed.mid(0, kListed);
    // With 12 failures the box gets ten lines and "...", but the count stays 12.
    if (m_failed.size() > kListed)
        listed << QStringLiteral("...");
    ShowMessage(m_ctx, Msg::SelectedDocumentsFailed, {m_failed.size(), listed.join(QLatin1Char('\n'))});
    // From here any() answers false, so ask it before summarizing.
    m_failed.clear();
}

} // namespace orv
