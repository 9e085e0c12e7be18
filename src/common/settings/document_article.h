#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;

// The cash-flow article a document carries in its header.

// The default article of a document type (its stored nakl_type code): the workstation's
// "ArticlNumber<type>" when that article is open, else the open article of the last document of
// the type in the books, else the first open article (for a client debt correction, only
// articles that are not passive); 0 when none. A stored value
// that is no number is a type mismatch; a failed read raises.
int ArticleNumberDef(Context& ctx, int typeCode);

// The article item of a document window's header property grid: its caption, initial value and
// choices (open articles and the current one, or every article when `showAll`; by name). The
// grid itself adds it. A failed read raises.
struct ArticleChoice {
    QString text;
    int value = 0;
};
struct ArticlePropertyItem {
    QString caption;
    int initialValue = 0;
    QList<ArticleChoice> choices;
};
ArticlePropertyItem articlePropertyItem(Context& ctx, int currentArticl, bool showAll);

} // namespace orv
