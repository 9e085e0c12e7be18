#pragma once
#include <QString>

namespace orv {

class Context;
class Session;

// Goods categories (kat) by number. A missing category and Null give an empty text; a failed
// read raises, naming the lookup.
QString GetKatName(Session& session, int katNumber);
QString GetExtKatName(Session& session, int katNumber);   // the category's full path

// The category that receives goods imported from a data-collection terminal: the category named
// by the translated word "TCD Import", created at the top of the tree when missing. A failed
// read or write raises.
int GetImportCategoryNumber(Context& ctx);

} // namespace orv
