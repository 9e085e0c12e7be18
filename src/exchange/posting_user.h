#pragma once
#include <QString>

namespace orv {

class Context;

// Whose name the documents of an imported file are posted in. A file may name only the shop
// server's own user (the one logged in) or one of the users of the workstation parameter
// "ShopServerUsers" (user numbers separated by commas or blanks): otherwise whoever writes the
// files would choose whose rights and date window a posting uses.
bool isShopUser(Context& ctx, int userNumber);

// Writes the choice to the audit journal: the file, the user and whether the file named them.
void journalPostingUser(Context& ctx, const QString& fileName, int userNumber, bool namedByFile);

} // namespace orv
