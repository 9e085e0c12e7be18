#include "workstation/process_setup.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace orv {

namespace {

// Every conversion of a local date asks the C library for the zone, which looks TZ up in the
// environment by walking it from the start: TZ first makes that one comparison.
void putZoneFirst()
{
    char** entries = environ;
    if (!entries)
        return;
    for (size_t i = 0; entries[i]; ++i) {
        if (std::strncmp(entries[i], "TZ=", 3) != 0)
            continue;
        char* zone = entries[i];
        std::memmove(entries + 1, entries, i * sizeof(char*));
        entries[0] = zone;
        return;
    }
}

} // namespace

void setUpProcess()
{
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    putZoneFirst();
}

} // namespace orv
