#pragma once
#include <QString>

namespace orv {

class Context;

// The report folder: the workstation parameter "ReportPath", by default the data folder
// followed by "/Reports3" (returned, not stored).
QString ReportPath(Context& ctx);

// Where an Open dialog starts: the folder (blanks trimmed, a separator added when missing)
// followed by the file name or pattern.
QString fileDialogStartPath(const QString& folder, const QString& fileNameOrPattern);

// A filter in the stored form "Description|*.ext|Other|*.a;*.b" as the Qt file dialog takes
// it: "Description (*.ext);;Other (*.a *.b)".
QString qtFileFilter(const QString& filter);

// The pictures a picture's file dialog offers, in the stored form: bitmaps, GIF, JPEG, PNG,
// TIFF and the Windows metafiles (WMF, EMF).
QString pictureFileFilter();

} // namespace orv
