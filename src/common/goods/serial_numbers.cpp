#include "common/goods/serial_numbers.h"

#include "common/lookup.h"
#include "db/error.h"

namespace orv {

bool GetCheckSerial(Session& session, int tovarNumber)
{
    return inProcedure("GetCheckSerial", [&] {
        return lookup::firstValue(session, QStringLiteral("select serial_number_check from tovar where tovar_number=?"), {tovarNumber},
                                  QStringLiteral("serial_number_check"), false)
            .toBool();
    });
}

QString GetSerialNumber(Session& session, int listNumber)
{
    return inProcedure("GetSerialNumber", [&] {
        return lookup::firstValue(session, QStringLiteral("select serial_number from list where list_number=?"), {listNumber},
                                  QStringLiteral("serial_number"), QString())
            .toString();
    });
}

} // namespace orv
