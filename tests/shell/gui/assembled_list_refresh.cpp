// The department and user lists opened on one workstation show what another workstation adds
// to the shared books: Refresh reads the active list (the user list too), the department list's
// own command shows it read again (also while it is the active window), and coming back to a
// list by its tab reads it as before.
#include "shell/gui/assembled_program.h"
#include "lang/message_ids.h"
#include "shell/gui/second_workstation.h"

#include "clients/gui/card_list.h"
#include "db/recordset.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace orv::test {

class ListRefreshTest : public TwoWorkstationsTest {
protected:
    // What the list shows in the column, sorted.
    static QStringList shown(CardList& list, const QString& field)
    {
        QStringList out;
        RecordsetPtr clone = list.rows()->clone();
        for (clone->moveFirst(); !clone->eof(); clone->moveNext())
            out << clone->value(field).toString();
        out.sort();
        return out;
    }
};

TEST_P(ListRefreshTest, ListsOpenOnOneWorkstationShowWhatAnotherAdds)
{
    mainDb()->execute(QStringLiteral("update \"user\" set point_sprav=1"));
    Program p = start();
    QMdiArea& area = *p.window->mdiArea();
    command(p, Cmd::Locations);
    auto* points = p.window->findChild<CardList*>(QStringLiteral("point_list"));
    command(p, Cmd::Users);
    auto* users = p.window->findChild<CardList*>(QStringLiteral("user_list"));
    ASSERT_TRUE(points && users);
    EXPECT_EQ(shown(*points, QStringLiteral("name_point")), (QStringList{QStringLiteral("Branch"), QStringLiteral("Main store")}));
    EXPECT_EQ(shown(*users, QStringLiteral("user_name")), QStringList{QStringLiteral("1")});

    // The other workstation adds a department and a user through their cards.
    SecondWorkstation second(m_db->connectionString());
    {
        Program q = startOn(second.roots());
        command(q, Cmd::NewLocation);
        QWidget* card = q.window->mdiArea()->activeSubWindow()->widget();
        auto* name = card->findChild<QLineEdit*>(QStringLiteral("name_point"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Far shop"));
        // Only administrators work there: they may do everything at once, nothing is asked.
        command(q, Cmd::SaveAndClose);
        command(q, Cmd::Users);
        auto* list = q.window->findChild<CardList*>(QStringLiteral("user_list"));
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->buttonNamed(QStringLiteral("btnNew")), Qt::LeftButton);
        QTest::qWait(50);
        card = q.window->mdiArea()->activeSubWindow()->widget();
        ASSERT_EQ(card->objectName(), QStringLiteral("UserCard"));
        card->findChild<QLineEdit*>(QStringLiteral("user_name"))->setText(QStringLiteral("driver"));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        QTest::qWait(50);
        EXPECT_EQ(q.run->host.numbers(), QList<int>{});
    }
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from point where name_point='Far shop'")).toInt(), 1);
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from \"user\" where user_name='driver'")).toInt(), 1);

    // Back on this workstation the user list is the active window, as it was: Refresh reads it.
    p.window->activateWindow();
    QTest::qWait(50);
    ASSERT_EQ(area.activeSubWindow(), users->parentWidget());
    command(p, Cmd::Refresh);
    EXPECT_EQ(shown(*users, QStringLiteral("user_name")), (QStringList{QStringLiteral("1"), QStringLiteral("driver")}));
    shot(*p.window, QStringLiteral("user_list_refreshed"));
    // The department list's command brings it up read again.
    command(p, Cmd::Locations);
    EXPECT_EQ(area.activeSubWindow(), points->parentWidget());
    EXPECT_EQ(shown(*points, QStringLiteral("name_point")), (QStringList{QStringLiteral("Branch"), QStringLiteral("Far shop"), QStringLiteral("Main store")}));
    // And so it does while the list is the active window.
    mainDb()->execute(QStringLiteral("insert into point(name_point, post) values ('Kiosk', 0)"));
    command(p, Cmd::Locations);
    EXPECT_EQ(area.activeSubWindow(), points->parentWidget());
    EXPECT_EQ(shown(*points, QStringLiteral("name_point")),
              (QStringList{QStringLiteral("Branch"), QStringLiteral("Far shop"), QStringLiteral("Kiosk"), QStringLiteral("Main store")}));
    // Coming back to a list by its tab reads it, as before.
    mainDb()->execute(QStringLiteral("insert into \"user\"(user_name, closed) values ('cashier', 0)"));
    QTabBar* tabs = area.findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabs, nullptr);
    const int userTab = int(area.subWindowList(QMdiArea::CreationOrder).indexOf(qobject_cast<QMdiSubWindow*>(users->parentWidget())));
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(userTab).center());
    QTest::qWait(50);
    EXPECT_EQ(area.activeSubWindow(), users->parentWidget());
    EXPECT_EQ(shown(*users, QStringLiteral("user_name")), (QStringList{QStringLiteral("1"), QStringLiteral("cashier"), QStringLiteral("driver")}));
    shot(*p.window, QStringLiteral("user_list_read_again"));
}

ORV_ON_BOTH_ENGINES(ListRefreshTest);

} // namespace orv::test
