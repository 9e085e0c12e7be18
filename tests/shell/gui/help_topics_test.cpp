#include "shell/gui/help_window.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The topics the windows name have a page in each language beside the contents; a topic
// without a page, and no topic, give the contents.
TEST(HelpTopics, EachTopicTheWindowsNameHasItsPageInEachLanguage)
{
    const int topics[] = {101110, 101120, 101140, 100710, 100730, 100740, 101010, 101020, 101030};
    for (const int code : {0, 1}) {
        const QString contents = HelpModule::helpFile(code);
        for (const int topic : topics) {
            const QString page = HelpModule::topicFile(contents, topic);
            EXPECT_TRUE(page.endsWith(QStringLiteral("/%1.html").arg(topic))) << page.toStdString();
            EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
        }
        EXPECT_EQ(HelpModule::topicFile(contents, 0), contents);
        EXPECT_EQ(HelpModule::topicFile(contents, 999999), contents);
    }
}

// The topic of a window is the one nearest the focus inside it, else the one the window's
// contents name; none outside it counts.
TEST(HelpTopics, AWindowsTopicIsTheOneNearestItsFocus)
{
    QMdiArea area;
    auto* card = new QWidget;
    card->setProperty("HelpContextID", 101110);
    auto* tabs = new QTabWidget(card);
    auto* page = new QWidget;
    page->setProperty("HelpContextID", 101120);
    auto* other = new QWidget;
    tabs->addTab(page, QStringLiteral("one"));
    tabs->addTab(other, QStringLiteral("two"));
    QMdiSubWindow* sub = area.addSubWindow(card);
    area.resize(400, 300);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_EQ(HelpModule::helpContextOf(nullptr), 0);
    page->setFocus();
    EXPECT_EQ(HelpModule::helpContextOf(sub), 101120);
    tabs->setCurrentIndex(1);
    other->setFocus();
    EXPECT_EQ(HelpModule::helpContextOf(sub), 101110);
    card->setProperty("HelpContextID", QVariant());
    EXPECT_EQ(HelpModule::helpContextOf(sub), 101120);
}

} // namespace
