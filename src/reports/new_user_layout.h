#pragma once
#include <QString>
#include <memory>

namespace orv::report {
class Report;
}

namespace orv {

// A new user layout for the report of that name: a Detail section holding the data control
// "DataControl1" at the top left with no SQL yet, and UserData naming the report with an empty
// variant name. The layout carries no connection settings: a run always reads the program's
// own database, so a layout saved into a shared folder gives away no password.
std::unique_ptr<report::Report> newUserLayout(const QString& reportName);

} // namespace orv
