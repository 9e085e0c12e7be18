#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "exchange/terminal/terminal_protocol.h"

namespace orv {

class Workstation;

namespace tcd {

// The kinds of terminal, by the workstation parameter TCDType (letter case and blanks around
// ignored): the CipherLab 8001 on a serial port (the default) or the Android application that
// exchanges files in the folder PathToTCD.
enum class Kind { Serial, Android, Unknown };
Kind terminalKind(Workstation& workstation);
QString terminalTypeText(Workstation& workstation);

// The folder of the Android application's files: PathToTCD, "ORV3DataBase" in the user's
// documents folder unless set.
QString androidFolder(Workstation& workstation);

// The exchange window over the serial port, shown modally; each returns once it is closed.
struct Transfer {
    // Read mode: every good record the terminal sends goes to `store`.
    std::function<void(const Exchange::Store& store)> read;
    // Write mode: the rows go to the terminal.
    std::function<void(const QList<OutgoingRow>& rows)> write;
};

} // namespace tcd
} // namespace orv
