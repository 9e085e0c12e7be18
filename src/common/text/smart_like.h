#pragma once
#include <QString>

namespace orv {

// The list-filter pattern of a text: the text between two asterisks unless it holds one.
QString smart_like(const QString& text);

} // namespace orv
