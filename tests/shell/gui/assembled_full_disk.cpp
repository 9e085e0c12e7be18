// A disk the database cannot grow on, made by the test: the file database's size capped where
// it stands (SQLite's max_page_count on the program's own connection). The client card's save
// that needs room stores nothing, and the user reads why in the program's words, in the box
// and in the status bar, never the engine's; once there is room, the same card saves.
#include "lang/message_ids.h"
#include "shell/gui/assembled_cards.h"
#include "shell/gui/status_panes.h"

#include <QLabel>
#include <QLineEdit>

using namespace orv;
using namespace orv::test;

namespace {

class FullDiskTest : public CardsTest {};

TEST_P(FullDiskTest, ASaveOnAFullDiskStoresNothingAndSaysSoInTheProgramsWords)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "the server's disk is not the test's to fill; its code (class 53) is read as the file's words are (ErrorReport test)";
    Program p = startAsAdministrator();
    ClientCardWindow* card = openClientCard(p, m_books.client);
    ASSERT_NE(card, nullptr);
    Connection& books = p.run->ctx.mainConnection();
    const int pages = books.scalar(QStringLiteral("PRAGMA page_count")).toInt();
    books.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    QLineEdit* comment = card->lineNamed(QStringLiteral("point_comment"));
    ASSERT_NE(comment, nullptr);
    const QString longComment(20000, QLatin1Char('c'));
    comment->setText(longComment);
    p.run->host.messages.clear();
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
    QTest::qWait(20);
    ASSERT_EQ(p.run->host.numbers(), QList<int>{Msg::DiskFullNothingStored});
    EXPECT_FALSE(p.run->host.messages[0].text.contains(QStringLiteral("database or disk is full"))) << p.run->host.messages[0].text.toStdString();
    const QString status = p.window->statusPanes().text()->text();
    EXPECT_FALSE(status.contains(QStringLiteral("-2147217900"))) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("disk is full"))) << status.toStdString();
    EXPECT_EQ(status, p.run->host.messages[0].text);
    EXPECT_EQ(shown<ClientCardWindow>(p), card);
    EXPECT_NE(scalar(QStringLiteral("select point_comment from point where point_number=?"), {m_books.client}).toString(), longComment);
    shot(*p.window, QStringLiteral("full_disk_told"));

    // Room again: the same typing saves.
    books.execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    p.run->host.messages.clear();
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(p.run->host.numbers().isEmpty()) << p.run->host.numbers().value(0);
    EXPECT_EQ(scalar(QStringLiteral("select point_comment from point where point_number=?"), {m_books.client}).toString(), longComment);
}

ORV_ON_BOTH_ENGINES(FullDiskTest);

} // namespace
