#pragma once
#include <QString>
#include <optional>

namespace orv {

class Context;

// Whose name the documents of an imported file are posted in. A file does not choose whose
// rights and date window a posting uses: it may name the shop server's own user (the one logged
// in) and, when the workstation parameter "ShopServerUsers" lists users (numbers separated by
// commas or blanks), one of them; when the parameter lists none, a user who may edit documents
// of the type at the department (any right there for a type of no kind of its own, `type`
// none), so that a new shop server takes its shops' cashiers. A user refused is said in the
// log (FileUserNotShopUser, or FileUserMayNotPost naming the type and department), naming the
// file and the folder `errFolder` it goes to.
bool shopUserMayPost(Context& ctx, int userNumber, int department, std::optional<int> type, const QString& fileName, const QString& errFolder);

// Writes the choice to the audit journal: the file, the user and whether the file named them;
// `userName`, when the caller has read it already, is not read again.
void journalPostingUser(Context& ctx, const QString& fileName, int userNumber, bool namedByFile, const std::optional<QString>& userName = std::nullopt);

} // namespace orv
