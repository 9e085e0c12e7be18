#pragma once
#include <QStringList>

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The second half's deletions. 54 hands the deletion to the active window's own routine, which
// asks and applies its rules: the goods list after the catalogue right (message 222), the
// document journal, settlements card, article, car, client, department and unit lists, the
// lines of the document editors (as the Delete key in their grid), and the department card's
// redirection rows while that page is shown. In the goods card it deletes the category of the
// selected tree node itself: the catalogue right, question 48 naming the node (Cancel keeps it),
// the deletion (refused with its own message when the category is not empty), then the tree is
// built anew with the deleted node's parent selected. Nothing is selected: nothing happens.
// 5146 removes the lines of zero quantity from the order window's order. Both answer false.
void addDeleteCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows);

// The windows Delete acts in; in any other it is disabled.
const QStringList& windowsDeletingSelected();

} // namespace orv
