/*
 * Looks up cash-flow articles by number. The two single-column lookups read the database at each
 * call, while the combined one goes through FindArticlNameAndKind, which remembers its answers in
 * a per-thread cache when the cache has a table for the main connection. Both the remembered and
 * the fresh answer keep a missing article apart from one with empty fields, until
 * GetArticlNameAndKind folds them together.
 */
#include "common/money/cash_flow_articles.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/posting_cache.h"
#include "db/value.h"
#include "workstation/session.h"

#include <QHash>

namespace orv {

namespace {
// The articles a posting has looked up, by number: no posting changes an article, and a posting
// settling a document and its payment reads the same one at every step.
thread_local PostingCache<QHash<int, std::optional<ArticlNameAndKind>>> tReadArticles;
} // namespace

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
    // The inner call sets no procedure name of its own, so it is given here. A missing article
    // becomes an empty name and false.
    return inProcedure("GetArticlName", [&] { return FindArticlNameAndKind(session, articlNumber).value_or(ArticlNameAndKind{}); });
}

SqlStatement articlNameAndKindRead(int articlNumber)
{
    return {QStringLiteral("select articl_name, act_pass from articl where articl_number=?"), {articlNumber}};
}

std::optional<ArticlNameAndKind> FindArticlNameAndKind(Session& session, int articlNumber)
{
    // A null pointer means nothing is remembered for this connection now, and the article is then
    // read afresh.
    QHash<int, std::optional<ArticlNameAndKind>>* known = tReadArticles.on(session.mainConnection());
    if (known) {
        // The test is on the key, not on the value: a number looked up before and not found is
        // stored as an empty optional and is answered from here without a second read.
        if (const auto it = known->constFind(articlNumber); it != known->constEnd())
            return *it;
    }
    const SqlStatement read = articlNameAndKindRead(articlNumber);
    RecordsetPtr rs = lookup::open(session, read.sql, read.params);
    std::optional<ArticlNameAndKind> found;
    if (!rs->eof())
        found = ArticlNameAndKind{NzValue(rs->value(QStringLiteral("articl_name")), QString()).toString(),
                                  NzValue(rs->value(QStringLiteral("act_pass")), false).toBool()};
    // Reached only after a read that succeeded, since a failure raises earlier, so a failed read
    // is not remembered as a missing article.
    if (known)
        known->insert(articlNumber, found);
    return found;
}

} // namespace orv
