#pragma once
#include <QString>

class QWidget;

namespace orv {

// Lets the user choose a folder; the title shows the folder that is set now. "" when the
// user cancels (callers then keep their value).
QString BrowseForFolder(QWidget* owner, const QString& title);

// Lets the user choose a file to open, starting at the folder and file name or pattern, with
// a filter in the stored "Description|*.ext" form. "" when cancelled or on any failure.
QString OpenFileDialog(QWidget* owner, const QString& title, const QString& folder, const QString& fileNameOrPattern,
                       const QString& filter);

// Lets the user choose a file to write, proposing `proposedFile`, with a filter in the stored
// form; asks before an existing file is replaced. "" when cancelled.
QString SaveFileDialog(QWidget* owner, const QString& title, const QString& proposedFile, const QString& filter);

} // namespace orv
