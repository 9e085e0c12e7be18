/*
 * Opens the help contents for four language codes in turn and expects one unowned, visible window
 * to be reused. Codes 0 and 2 must give the Russian title, 1 and 5 the English one, so the window
 * also has to change language while open. The same window is then sent to a single page and to a
 * path with no page.
 */
#include "shell/gui/help_window.h"

#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace orv;

namespace {

TEST(Help, OpensThePagesOfTheLanguageAtTheirContents)
{
    const QList<QPair<int, QString>> cases{{0, QStringLiteral("Справка Mervane")}, {2, QStringLiteral("Справка Mervane")},
                                           {1, QStringLiteral("Mervane help")}, {5, QStringLiteral("Mervane help")}};
    HelpWindow* shown = nullptr;
    for (const auto& [code, title] : cases) {
        HelpWindow* w = HelpModule::ShowHelp(HelpModule::helpFile(code));
        ASSERT_NE(w, nullptr);
        // One help window, beside the main window rather than owned by it.
        if (shown) {
            EXPECT_EQ(w, shown);
        }
        shown = w;
        EXPECT_EQ(w->parentWidget(), nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), title) << code;
        EXPECT_TRUE(w->browser()->source().toString().endsWith(QStringLiteral("/index.html")));
        // The contents lead to every page of the language.
        const QString html = w->browser()->toHtml();
        for (const char* page : {"start.html", "connection.html", "wizard.html", "window.html"})
            EXPECT_TRUE(html.contains(QString::fromLatin1(page))) << page;
    }
    // The address is relative, so QTextBrowser resolves it against the index.html left by the last
    // case, code 5.
    shown->browser()->setSource(QUrl(QStringLiteral("start.html")));
    EXPECT_FALSE(shown->browser()->toPlainText().isEmpty());
    HelpModule::ShowHelp(QStringLiteral(":/shipped/help/xx/index.html"));
    EXPECT_TRUE(shown->browser()->toPlainText().contains(QStringLiteral("missing")));
    shown->close();
}

} // namespace
