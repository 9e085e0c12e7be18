/*
 * Checks how the data folder is derived from the program folder, which folder numbers are
 * answered, and how a path is cut after its last separator, all on plain strings with no folder
 * needed on disk.
 */
#include "workstation/paths.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(DefaultPath, StandardInstallationAndMirrorsOfOtherFolders)
{
    // Letter case and a closing slash do not matter for the standard folder, but a subfolder or a
    // longer name such as orv3x is mirrored under CustomPath. A drive E: becomes a folder E.
    struct Case {
        const char* program;
        const char* expected;
    } cases[] = {
        {"/opt/orv3", "/home/u/Documents/ORV3DataBase"},
        {"/OPT/ORV3", "/home/u/Documents/ORV3DataBase"},
        {"/opt/orv3/", "/home/u/Documents/ORV3DataBase"},
        {"/opt/orv3/bin", "/home/u/Documents/ORV3DataBase/CustomPath/opt/orv3/bin"},
        {"/opt/orv3x", "/home/u/Documents/ORV3DataBase/CustomPath/opt/orv3x"},
        {"/srv/shop/orv3", "/home/u/Documents/ORV3DataBase/CustomPath/srv/shop/orv3"},
        {"E:\\orv3", "/home/u/Documents/ORV3DataBase/CustomPath/E/orv3"},
    };
    for (const Case& c : cases) {
        Paths p(PathRoots{QStringLiteral("/home/u/Documents/"), QStringLiteral("/opt"), QString::fromLatin1(c.program)});
        EXPECT_EQ(p.DefaultPath(), QString::fromLatin1(c.expected)) << c.program;
        EXPECT_FALSE(p.DefaultPath().endsWith(QLatin1Char('/')));
    }
    Paths p(PathRoots{QStringLiteral("/d"), QStringLiteral("/opt"), QStringLiteral("/opt/orv3")});
    EXPECT_EQ(p.SpecialFolderPath(5), QStringLiteral("/d"));
    EXPECT_EQ(p.SpecialFolderPath(38), QStringLiteral("/opt"));
    // A number with no folder behind it gives an empty string.
    EXPECT_EQ(p.SpecialFolderPath(7), QString());
}

TEST(PathWithoutName, KeepsTheLastSeparator)
{
    EXPECT_EQ(path_without_name(QStringLiteral("/a/b/c.txt")), QStringLiteral("/a/b/"));
    EXPECT_EQ(path_without_name(QStringLiteral("C:\\a\\b\\c.txt")), QStringLiteral("C:\\a\\b\\"));
    EXPECT_EQ(path_without_name(QStringLiteral("c.txt")), QString());
}
