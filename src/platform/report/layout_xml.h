#pragma once
#include <QByteArray>
#include <QString>

namespace orv::report {

class Report;

// Layout files: our own XML, one <ReportLayout> root holding the report's properties, its page
// settings, script and UserData, and its sections with their controls (lengths in twips,
// pictures inline in base64). Reading is safe for files from anywhere: a document type
// declaration or an entity reference is refused, and so is a file larger than the limit.
// A file that is not a layout, or one that breaks off or holds a value of the wrong kind,
// raises error 5711 naming the file; the report it was loaded into keeps what it held, as
// nothing is taken over before the whole file has been read.
constexpr qint64 kMaxLayoutBytes = 32LL * 1024 * 1024;

QByteArray layoutXml(const Report& report);
void saveLayout(const Report& report, const QString& path);

void readLayoutXml(Report& report, const QByteArray& xml, const QString& sourceName);
void loadLayout(Report& report, const QString& path);

} // namespace orv::report
