#pragma once
#include <QString>
#include <optional>

#include "db/statement.h"

namespace orv {

class Session;

// Cash-flow articles (articl) by number. A missing article and Null give an empty text or
// false; a failed read raises, naming the lookup.
QString GetArticlName(Session& session, int articlNumber);
bool GetArticlActPass(Session& session, int articlNumber);   // the article is passive
// Both of the above in one read.
struct ArticlNameAndKind {
    QString name;
    bool actPass = false;
};
ArticlNameAndKind GetArticlNameAndKind(Session& session, int articlNumber);
// The same read, telling a missing article apart: none when there is no row of that number.
// A failed read raises under the caller's name (a posting step that reads the article).
std::optional<ArticlNameAndKind> FindArticlNameAndKind(Session& session, int articlNumber);
// Its read, to send ahead with others (db/round_trips.h).
SqlStatement articlNameAndKindRead(int articlNumber);

} // namespace orv
