#pragma once
#include <QLineEdit>

namespace orv {

// A password box shows one "*" for every character typed.
inline void echoStars(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace orv
