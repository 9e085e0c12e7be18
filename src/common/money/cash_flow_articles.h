#pragma once
#include <QString>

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

} // namespace orv
