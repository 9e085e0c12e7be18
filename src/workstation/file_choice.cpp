/*
 * Prepares what the file dialogs need from stored settings: the report folder, a starting path and
 * a name filter in Qt's syntax.
 */
#include "workstation/file_choice.h"

#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

QString ReportPath(Context& ctx)
{
    return setting::read(ctx, setting::ReportPath);
}

QString fileDialogStartPath(const QString& folder, const QString& fileNameOrPattern)
{
    QString f = folder.trimmed();
    // Either separator counts as present. A blank folder would give a path at the root, so
    // withFolder in file_pickers.cpp handles that case before calling.
    if (!f.endsWith(QLatin1Char('/')) && !f.endsWith(QLatin1Char('\\')))
        f += QLatin1Char('/');
    return f + fileNameOrPattern;
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Parts go in pairs, description then patterns; an unpaired last part is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        // The real patterns replace a bracketed list ending the description: "Text
        // (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)".
        description.remove(trailingPatterns);
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << description.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString pictureFileFilter()
{
    return QStringLiteral("Pictures (*.bmp;*.gif;*.jpg;*.png;*.tif;*.wmf;*.emf)|*.bmp;*.gif;*.jpg;*.png;*.tif;*.wmf;*.emf;*.jpeg");
}

} // namespace orv
