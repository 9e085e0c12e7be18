#include "common/money/cash_flow_articles.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"

namespace orv {

QString GetArticlName(Session& session, int articlNumber)
{
    return inProcedure("GetArticlName", [&] {
        return lookup::firstValue(session, QStringLiteral("select articl_name from articl where articl_number=?"), {articlNumber},
                                  QStringLiteral("articl_name"), QString())
            .toString();
    });
}

bool GetArticlActPass(Session& session, int articlNumber)
{
    return inProcedure("GetArticlActPass", [&] {
        return lookup::firstValue(session, QStringLiteral("select act_pass from articl where articl_number=?"), {articlNumber},
                                  QStringLiteral("act_pass"), false)
            .toBool();
    });
}

ArticlNameAndKind GetArticlNameAndKind(Session& session, int articlNumber)
{
    return inProcedure("GetArticlName", [&] { return FindArticlNameAndKind(session, articlNumber).value_or(ArticlNameAndKind{}); });
}

SqlStatement articlNameAndKindRead(int articlNumber)
{
    return {QStringLiteral("select articl_name, act_pass from articl where articl_number=?"), {articlNumber}};
}

std::optional<ArticlNameAndKind> FindArticlNameAndKind(Session& session, int articlNumber)
{
    const SqlStatement read = articlNameAndKindRead(articlNumber);
    RecordsetPtr rs = lookup::open(session, read.sql, read.params);
    if (rs->eof())
        return std::nullopt;
    return ArticlNameAndKind{NzValue(rs->value(QStringLiteral("articl_name")), QString()).toString(),
                             NzValue(rs->value(QStringLiteral("act_pass")), false).toBool()};
}

} // namespace orv
