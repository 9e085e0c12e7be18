#pragma once
#include <QString>

class QWidget;

namespace orv {

class Paths;

// Every file and folder dialog of the program goes through these. A dialog given no folder of
// its own (an empty one, or a bare file name to propose) opens in the user's documents folder.
// Filters come in the stored "Description|*.ext|Other|*.a;*.b" form.

// Lets the user choose a folder, starting at `start` (the documents folder when empty); the
// title shows the folder that is set now. "" when the user cancels (callers then keep their
// value).
QString BrowseForFolder(QWidget* owner, const Paths& paths, const QString& title, const QString& start = {});

// Lets the user choose a file to open, starting at the folder and file name or pattern. "" when
// cancelled or on any failure.
QString OpenFileDialog(QWidget* owner, const Paths& paths, const QString& title, const QString& folder, const QString& fileNameOrPattern,
                       const QString& filter);

// Lets the user choose a file to write, proposing `proposedFile`. A name typed without an
// extension gets the chosen filter's; asks before an existing file is replaced. "" when
// cancelled.
QString SaveFileDialog(QWidget* owner, const Paths& paths, const QString& title, const QString& proposedFile, const QString& filter);

} // namespace orv
