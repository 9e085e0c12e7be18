#include "workstation/gui/file_pickers.h"

#include "workstation/file_choice.h"
#include "workstation/paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace orv {

namespace {

// A path the dialog can start at: a bare name or nothing lies in the documents folder.
QString startingPath(const Paths& paths, const QString& path)
{
    const QString documents = paths.MyDocumentsPath();
    if (path.trimmed().isEmpty())
        return documents;
    if (QFileInfo(path).isAbsolute())
        return path;
    return QDir(documents).filePath(path);
}

// The folder and name or pattern an Open dialog starts at; the documents folder where the
// caller names no folder.
QString withFolder(const Paths& paths, const QString& folder, const QString& fileNameOrPattern)
{
    if (folder.trimmed().isEmpty())
        return startingPath(paths, fileNameOrPattern);
    return fileDialogStartPath(folder, fileNameOrPattern);
}

// The extensions a dialog's filter names ("PDF (*.pdf *.PDF)": pdf, PDF); none for "*" or
// "*.*".
QStringList extensionsOf(const QString& nameFilter)
{
    const int open = nameFilter.lastIndexOf(QLatin1Char('('));
    const int close = nameFilter.lastIndexOf(QLatin1Char(')'));
    const QString patterns = open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1) : nameFilter;
    QStringList out;
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2 && !pattern.mid(2).contains(QLatin1Char('*')))
            out << pattern.mid(2);
    return out;
}

} // namespace

QString BrowseForFolder(QWidget* owner, const Paths& paths, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(owner, title, startingPath(paths, start), QFileDialog::ShowDirsOnly);
}

QString OpenFileDialog(QWidget* owner, const Paths& paths, const QString& title, const QString& folder, const QString& fileNameOrPattern,
                       const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, title, withFolder(paths, folder, fileNameOrPattern), qtFileFilter(filter));
}

QString SaveFileDialog(QWidget* owner, const Paths& paths, const QString& title, const QString& proposedFile, const QString& filter)
{
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString start = startingPath(paths, proposedFile);
    const QStringList filters = qtFileFilter(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const auto suffixFor = [](const QString& nameFilter) { return extensionsOf(nameFilter).value(0); };
    dialog.setDefaultSuffix(suffixFor(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, suffixFor](const QString& chosen) {
        dialog.setDefaultSuffix(suffixFor(chosen));
    });
    if (QFileInfo(start).isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(QFileInfo(start).absolutePath());
        dialog.selectFile(QFileInfo(start).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The dialog has put the chosen filter's extension on a name typed without one, before it
    // asked whether to replace a file of that name.
    return dialog.selectedFiles().first();
}

} // namespace orv
