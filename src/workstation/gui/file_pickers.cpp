#include "workstation/gui/file_pickers.h"

#include "workstation/file_choice.h"
#include "workstation/paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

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

// Icons and kinds of the files a dialog lists, told by their names alone. The toolkit's own
// provider reads the first bytes of every file it lists, and a file read and closed by the
// program lets go of every lock the program holds on it: the databases of the data folder would
// be open to another program as though nobody used them, which may then throw away their
// write-ahead logs with the last changes in them.
class IconsByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QIcon plain = QFileIconProvider::icon(QFileIconProvider::File);
        return QIcon::fromTheme(byName(info).iconName(), plain);
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = byName(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const { return m_kinds.mimeTypeForFile(info, QMimeDatabase::MatchExtension); }
    QMimeDatabase m_kinds;
};

// A dialog of the program never reads the files it lists. It is made on the root folder,
// where the toolkit's provider finds folders only, and goes to the caller's folder once it
// names files by their names alone.
void listQuietly(QFileDialog& dialog)
{
    static IconsByName icons;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
}

// Opens the dialog at `path`: the folder itself, or the folder of a file name or pattern with
// that name in the name box.
void startAt(QFileDialog& dialog, const QString& path)
{
    const QFileInfo start(path);
    if (start.isDir()) {
        dialog.setDirectory(path);
        return;
    }
    dialog.setDirectory(start.absolutePath());
    if (!start.fileName().isEmpty())
        dialog.selectFile(start.fileName());
}

// The chosen path of a dialog that was answered; "" when it was cancelled.
QString answered(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString BrowseForFolder(QWidget* owner, const Paths& paths, const QString& title, const QString& start)
{
    QFileDialog dialog(owner, title, QDir::rootPath());
    listQuietly(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(startingPath(paths, start));
    return answered(dialog);
}

QString OpenFileDialog(QWidget* owner, const Paths& paths, const QString& title, const QString& folder, const QString& fileNameOrPattern,
                       const QString& filter)
{
    QFileDialog dialog(owner, title, QDir::rootPath(), qtFileFilter(filter));
    listQuietly(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    startAt(dialog, withFolder(paths, folder, fileNameOrPattern));
    return answered(dialog);
}

QString SaveFileDialog(QWidget* owner, const Paths& paths, const QString& title, const QString& proposedFile, const QString& filter)
{
    QFileDialog dialog(owner, title, QDir::rootPath());
    listQuietly(dialog);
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
    startAt(dialog, start);
    // The dialog has put the chosen filter's extension on a name typed without one, before it
    // asked whether to replace a file of that name.
    return answered(dialog);
}

} // namespace orv
