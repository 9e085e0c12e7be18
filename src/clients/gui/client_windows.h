#pragma once
#include <functional>

#include "windowkit/gui/window_shell.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;
class ReportLauncher;

// Defines the windows of clients, departments and users by their design names: the lists
// "cli_list", "point_list" and "user_list", the cards "client_form", "PointCard" and "UserCard"
// (loaded when made; an open card is shown as it is), the groups "cli_group_list" and "point_group_list", child
// windows of the workspace; and the client selector
// "ClientSelector", modal over the main window, made anew for every opening, which hands its
// choice to the opener through ActiveClientNumber or writes the filter rows of an opener
// whose filter takes clients. The client card prints the discount card through `reports`.
void defineClientWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports);

} // namespace orv
