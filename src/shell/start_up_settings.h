#pragma once
#include "platform/ribbon/command_ids.h"
#include "workstation/news_program.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

class Context;
class Paths;
class Workstation;

// What start-up reads of the workstation before and after the login, and the names it keeps
// the ribbon layout under.

// Carries one setting over from the legacy settings.ini (section "GeneralORV3Param") into the
// workstation parameters, once: only when the workstation has no such parameter and the file
// has the key. An existing value is never overwritten. Every failure is passed over (a
// missing file or section simply carries nothing).
void MigrateIniParam(Workstation& workstation, const QString& key);

// The settings carried over at every start, in this order.
const QStringList& migratedIniKeys();

// The colour scheme of workstation parameter "ORVStyle" (default "Blue"), any letter case;
// any other value (for example "Silver") is a scheme without a skin and without a style
// command.
enum class ColourScheme { Blue, Black, Aqua, Other };
ColourScheme colourSchemeOf(const QString& style);
ColourScheme storedColourScheme(Workstation& workstation);
// The style command of the scheme (blue, black or aqua); none for another.
std::optional<CommandId> styleCommandOf(ColourScheme scheme);
// Black and aqua show the start window's dark splash.
bool darkSplashFor(ColourScheme scheme);

// The folder of the help pages for an interface language: Russian for the codes 0 and 2
// (Russian and Ukrainian), English for every other.
QString helpLanguageFolder(int languageCode);

// The working mode of the workstation: normal, shop desk (a new sales invoice at start) or
// shop server (the unattended import cycle). Read from "ShopServerMode" and "ShopMode".
bool storedShopServerMode(Workstation& workstation);
bool storedShopDeskMode(Workstation& workstation);
// The interval of the shop server's import cycle in milliseconds ("ServerCycleTime", default
// kDefaultServerCycleMs); a value that is not a positive number of milliseconds gives the default.
constexpr int kDefaultServerCycleMs = 30000;
int serverCycleInterval(Workstation& workstation);
// Whether the news program starts ("ShowNewsPopUp", default true).
bool newsPopUpWanted(Workstation& workstation);

// The remembered department ("ActivePointNumber", default 0), kept only when it is a
// department of the firm that still exists; otherwise the firm's department when the books
// hold only one, else 0. A failed read raises.
int restoredActivePoint(Context& ctx);

// The news program's arguments: the vertical offset of its pop-up (0) and the interface
// language. The program itself: newsProgramFile.
QStringList newsProgramArguments(int languageCode);

// The program's version: major, minor and revision joined by ".".
QString programVersion();

// Where the ribbon layout is kept per user: the organisation "QUONSEL", the application "ORV"
// with the major, minor and revision numbers of the program joined by "_", the group "Layout".
QString ribbonLayoutOrganisation();
QString ribbonLayoutApplication();
QString ribbonLayoutGroup();

} // namespace orv
