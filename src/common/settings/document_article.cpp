#include "common/settings/document_article.h"

#include "common/lookup.h"
#include "common/settings/stored_number.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

int ArticleNumberDef(Context& ctx, int typeCode)
{
    return inProcedure("ArticleNumberDef", [&] {
        const int stored = storedWholeNumber(setting::value(ctx, setting::DocumentArticle(typeCode)), ctx.systemLocale());
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select articl_number from articl where (articl_number=?) and (closed=0)"), {stored});
        if (!rs->eof())
            return NzValue(rs->value(0), 0).toInt();
        // A client debt correction falls back only to an article that is not passive.
        const QString notPassive = is(typeCode, DocType::ClientDebtCorrection) ? QStringLiteral(" and(articl.act_pass=0)") : QString();
        // What the books use for the type, whichever workstation made them: the open article of
        // the last document of the type (a payment order's expense, not the first article, which
        // may be the takings of sales).
        rs = lookup::open(ctx,
                          QStringLiteral("select nakl.articl_number from nakl inner join articl on articl.articl_number=nakl.articl_number"
                                         " where (nakl.nakl_type=?) and (articl.closed=0)") +
                              notPassive + QStringLiteral(" order by nakl.nakl_number desc"),
                          {typeCode});
        if (!rs->eof())
            return NzValue(rs->value(0), 0).toInt();
        rs = lookup::open(ctx, QStringLiteral("select articl_number from articl where (articl.closed=0)") + notPassive +
                                   QStringLiteral(" order by articl_number"));
        return rs->eof() ? 0 : NzValue(rs->value(0), 0).toInt();
    });
}

ArticlePropertyItem articlePropertyItem(Context& ctx, int currentArticl, bool showAll)
{
    ArticlePropertyItem item;
    item.caption = TranslateWord(ctx, QStringLiteral("Article"), QStringLiteral("work_functions"));
    item.initialValue = currentArticl;
    RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select articl_number, articl_name, closed from articl order by articl_name, articl_number"));
    for (; !rs->eof(); rs->moveNext()) {
        const int number = NzValue(rs->value(0), 0).toInt();
        const bool closed = NzValue(rs->value(2), false).toBool();
        if (showAll || !closed || number == currentArticl)
            item.choices.push_back({NzValue(rs->value(1), QString()).toString(), number});
    }
    return item;
}

} // namespace orv
