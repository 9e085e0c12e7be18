#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// The login a user gives on the command line: "-login:<name>" and "-password:<password>",
// anywhere and in any letter case; a later token of the same kind replaces an earlier one.
// The password is kept here only until the start window has used it; it is never written to
// a log or to the error report.
struct CommandLineLogin {
    QString login;
    QString password;
};

// Reads the arguments after the program's name. The command line is taken as one text split
// at single blanks, so neither value can hold a blank; anything else on it is ignored.
CommandLineLogin parseCommandLine(const QStringList& arguments);

} // namespace orv
