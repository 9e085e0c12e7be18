#include "workstation/process_setup.h"

#include <QFile>
#include <cstdlib>

namespace orv {

void setUpProcess()
{
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace orv
