/*
 * Asks the user for a report file or a report name through modal dialogs and passes the answer
 * back as an optional, where an empty optional means there is no answer to act on.
 */
#include "reports/designer/gui/user_report_dialogs.h"

#include <QInputDialog>

#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"

namespace orv {

std::optional<QString> UserReportDialogs::chooseFile()
{
    const QString title = TranslateWord(m_ctx, QStringLiteral("Open User Report"), QStringLiteral("report_wizard"), QStringLiteral("FileDialogCJ"));
    const QString path = OpenFileDialog(m_owner, m_ctx.paths(), title, m_ctx.DefaultPath(), QStringLiteral("MyReport.xml"), QStringLiteral("User Report (*.xml)|*.xml"));
    // An empty path becomes nullopt, so a caller tests the optional and not the string.
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> UserReportDialogs::askName(const QString& proposed)
{
    auto word = [&](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), QStringLiteral("report_wizard"), QStringLiteral("vid_rep")); };
    bool ok = false;
    const QString name = QInputDialog::getText(m_owner, word("Report Name Input"), word("Please, input report name"), QLineEdit::Normal, proposed, &ok);
    // The ok flag decides, not the text: OK on an empty box returns an empty name, Cancel returns
    // nullopt.
    return ok ? std::optional<QString>(name) : std::nullopt;
}

} // namespace orv
