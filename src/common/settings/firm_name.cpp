#include "common/settings/firm_name.h"

#include "db/error.h"
#include "session/global_params.h"
#include "session/global_setting.h"

namespace orv {

QString NameFirm(Session& session)
{
    // The trees of departments need a root that reads as something before the firm's name is
    // entered; the setting itself stays empty, so the first-day wizard still asks for it.
    return inProcedure("NameFirm", [&] {
        const QString name = setting::read(session, setting::FirmName);
        return name.isEmpty() ? QStringLiteral("My Firm") : name;
    });
}

} // namespace orv
