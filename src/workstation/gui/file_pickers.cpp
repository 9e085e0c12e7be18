#include "workstation/gui/file_pickers.h"

#include "workstation/file_choice.h"

#include <QFileDialog>

namespace orv {

QString BrowseForFolder(QWidget* owner, const QString& title)
{
    return QFileDialog::getExistingDirectory(owner, title, title, QFileDialog::ShowDirsOnly);
}

QString OpenFileDialog(QWidget* owner, const QString& title, const QString& folder, const QString& fileNameOrPattern,
                       const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, title, fileDialogStartPath(folder, fileNameOrPattern), qtFileFilter(filter));
}

QString SaveFileDialog(QWidget* owner, const QString& title, const QString& proposedFile, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner, title, proposedFile, qtFileFilter(filter));
}

} // namespace orv
