/*
 * Turns the workstation's settings into the kind of terminal in use and the folder for its files.
 */
#include "exchange/terminal/terminal_transfer.h"

#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/workstation.h"

namespace orv::tcd {

namespace {

const QString kSerialType = QStringLiteral("CipherLab 8001");
const QString kAndroidType = QStringLiteral("Google Android");

} // namespace

QString terminalTypeText(Workstation& workstation)
{
    return setting::read(workstation, setting::TerminalType);
}

Kind terminalKind(Workstation& workstation)
{
    const QString type = terminalTypeText(workstation).trimmed();
    if (type.compare(kSerialType, Qt::CaseInsensitive) == 0)
        return Kind::Serial;
    if (type.compare(kAndroidType, Qt::CaseInsensitive) == 0)
        return Kind::Android;
    // An empty type ends here too: the default kind has to come from the setting, not from this
    // method.
    return Kind::Unknown;
}

QString androidFolder(Workstation& workstation)
{
    const QString folder = setting::read(workstation, setting::PathToTcd).trimmed();
    // The value is trimmed first, so a folder of blanks counts as not set.
    return folder.isEmpty() ? setting::folderDefault(workstation, setting::PathToTcd.from) : folder;
}

} // namespace orv::tcd
