#pragma once
#include <QChar>
#include <QString>

namespace orv {

// A typed text as a piece of a LIKE pattern that matches the text itself: "%", "_" and the
// escape character are each preceded by the escape character (the statement says
// "escape '\'" for the default one). The caller adds the wildcards it means.
QString likeEscaped(const QString& text, QChar escape = QLatin1Char('\\'));

} // namespace orv
