#include "reports/designer/gui/user_report_dialogs.h"

#include <QInputDialog>

#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"

namespace orv {

UserReportAsks userReportDialogs(Context& ctx, QWidget* owner)
{
    UserReportAsks asks;
    asks.chooseFile = [&ctx, owner]() -> std::optional<QString> {
        const QString title = TranslateWord(ctx, QStringLiteral("Open User Report"), QStringLiteral("report_wizard"), QStringLiteral("FileDialogCJ"));
        const QString path = OpenFileDialog(owner, title, ctx.DefaultPath(), QStringLiteral("MyReport.xml"), QStringLiteral("User Report (*.xml)|*.xml"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };
    asks.askName = [&ctx, owner](const QString& proposed) -> std::optional<QString> {
        auto word = [&](const char* w) { return TranslateWord(ctx, QLatin1String(w), QStringLiteral("report_wizard"), QStringLiteral("vid_rep")); };
        bool ok = false;
        const QString name = QInputDialog::getText(owner, word("Report Name Input"), word("Please, input report name"), QLineEdit::Normal, proposed, &ok);
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    return asks;
}

} // namespace orv
