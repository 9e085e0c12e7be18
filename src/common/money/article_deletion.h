#pragma once
#include <QList>

#include <QString>

namespace orv {

class Context;

// The income and expense articles as their list shows them, by name.
QString articleListQuery();

// Deletes the income and expense articles in the order given. At the first article a document
// names (of any type, approved or not), message 497 names it and the deletion stops there: the
// articles before it stay deleted, it and the ones after it stay. Answers how many were
// deleted. A failure raises, naming DeleteRow; the articles deleted before it stay deleted.
int deleteArticles(Context& ctx, const QList<int>& articles);

} // namespace orv
