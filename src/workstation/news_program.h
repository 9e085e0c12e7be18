#pragma once
#include <QString>

namespace orv {

class Paths;

// The news program beside this one.
QString newsProgramFile(const Paths& paths);

// The news program keeps its settings per user, apart for each copy of the program: the store
// "Tidewell" named after the program's folder and file name, section TidewellSettings. Its
// deployment's addresses are set from here: NewsServiceAddress (the news service),
// NewsServiceNamespace and NewsSiteAddress (where the page of a news row is). A key that is
// not stored reads as the default.
QString newsProgramSetting(const Paths& paths, const QString& key, const QString& defaultValue = QString());
// Raises when the store cannot be written.
void setNewsProgramSetting(const Paths& paths, const QString& key, const QString& value);

} // namespace orv
