#pragma once
#include "clients/gui/card_list.h"

namespace orv {

// The department list "point_list": the firm's own departments with their group, address,
// telephone and chief executive. Browsing it makes the row's department the current one
// (ActivePointNumber); Delete removes the selected departments that nothing names.
CardList* makeDepartmentList(Context& ctx, WindowShell& shell, QWidget* parent = nullptr);

// The user list "user_list": the users' numbers, names, full names and closed flags (never
// their passwords), read again at every activation. Delete removes the selected users with
// their rights, keeping the logged-in user and the last open administrator.
CardList* makeUserList(Context& ctx, WindowShell& shell, QWidget* parent = nullptr);

} // namespace orv
