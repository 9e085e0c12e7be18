#include "waybill/header_choices.h"

#include "common/lookup.h"
#include "db/value.h"
#include "lang/translate.h"
#include "workstation/context.h"

namespace orv {

QList<HeaderChoice> agentChoices(Context& ctx, const QString& windowName)
{
    QList<HeaderChoice> out{{TranslateWord(ctx, QStringLiteral("No Data"), windowName, QStringLiteral("PG")), 0}};
    RecordsetPtr agents = lookup::open(ctx, QStringLiteral("select point_number, name_point from point where comm_agent<>0 order by name_point"));
    for (; !agents->eof(); agents->moveNext())
        out << HeaderChoice{NzValue(agents->value(QStringLiteral("name_point")), QString()).toString(),
                            agents->value(QStringLiteral("point_number")).toInt()};
    return out;
}

} // namespace orv
