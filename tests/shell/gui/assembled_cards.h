#pragma once
// The client, department and user cards in the program as main.cpp assembles it, on the seeded
// books: a client group for the clients, stepped discounts for the client, a restaurant hall,
// and a clerk who may work at both departments with no right there yet. The administrator logs
// in on the command line (the books have two users) and may edit clients and departments.
#include "clients/gui/card_list.h"
#include "clients/gui/client_card_window.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_control.h"
#include "shell/gui/assembled_program.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace orv::test {

class CardsTest : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto c = mainDb();
        // The administrator may edit clients and departments; the client takes stepped discounts.
        c->execute(QStringLiteral("update \"user\" set cli_sprav=1, point_sprav=1 where user_name='1'"));
        const int group = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"),
                                 {{QStringLiteral("cli_group_name"), QStringLiteral("Retail")}, {QStringLiteral("post"), 1}});
        c->execute(QStringLiteral("update point set cli_group_number=? where post<>0"), {group});
        c->execute(QStringLiteral("update point set discount_type=1 where point_number=?"), {m_books.client});
        m_hall = insert(QStringLiteral("point"), QStringLiteral("point_number"),
                        {{QStringLiteral("name_point"), QStringLiteral("Hall")}, {QStringLiteral("post"), 0}, {QStringLiteral("point_type"), 2}});
        // A clerk who may work at both departments and has no right there yet.
        m_clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                         {{QStringLiteral("user_name"), QStringLiteral("clerk")}, {QStringLiteral("admin"), 0}, {QStringLiteral("closed"), 0}});
        for (const int department : {m_books.store, m_books.branch})
            insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"),
                   {{QStringLiteral("user_number"), m_clerk}, {QStringLiteral("point_number"), department}});
    }

    template <class W>
    W* shown(Program& p)
    {
        return childWindow<W>(*p.window->mdiArea());
    }
    // Runs the command as a click on its ribbon control does.
    void command(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        ASSERT_TRUE(control && control->isEnabled()) << id;
        control->execute();
        QTest::qWait(20);
    }
    static QPoint cellCentre(DataGrid& grid, int row, const QString& field)
    {
        return grid.visualRect(grid.model()->index(row, grid.columnByField(field)->index())).center();
    }
    static void click(DataGrid& grid, int row, const QString& field, Qt::MouseButton button = Qt::LeftButton)
    {
        grid.scrollTo(grid.model()->index(row, grid.columnByField(field)->index()));
        QTest::mouseClick(grid.viewport(), button, Qt::NoModifier, cellCentre(grid, row, field));
        QTest::qWait(20);
    }
    // Keys pressed one by one into whatever has the keyboard.
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
    static void press(Qt::Key key)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key);
        QCoreApplication::processEvents();
    }
    // A new row begun in the grid's bottom line: the first cell typed and Tab pressed, the
    // next cell typed and left open.
    static void typeHalfRow(DataGrid& grid, const QString& field, const QString& text, const QString& more)
    {
        click(grid, grid.recordRowCount(), field);
        ASSERT_NO_FATAL_FAILURE(type(text));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(type(more));
        ASSERT_TRUE(grid.editActive() || grid.rowChanged());
    }
    static void showTab(QTabWidget& tabs, int index)
    {
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QTest::qWait(20);
        ASSERT_EQ(tabs.currentIndex(), index);
    }
    // The list's row of `key` clicked.
    static void clickRowOf(CardList& list, int key, Qt::MouseButton button = Qt::LeftButton)
    {
        DataGrid& grid = *list.grid();
        const QString field = grid.column(0)->dataField();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, field).toInt() == key) {
                click(grid, r, field, button);
                return;
            }
        FAIL() << "no row of " << key;
    }
    static void activate(Program& p, QWidget& window)
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        ASSERT_NE(frame, nullptr);
        p.window->mdiArea()->setActiveSubWindow(frame);
        QTest::qWait(20);
    }
    // The list opened by its ribbon command, the row of `key` clicked and Edit pressed.
    void editFromList(Program& p, int listCommand, int key)
    {
        CardList* list = shown<CardList>(p);
        if (!list) {
            ASSERT_NO_FATAL_FAILURE(command(p, listCommand));
            list = shown<CardList>(p);
        }
        ASSERT_NE(list, nullptr) << p.run->host.numbers().value(0);
        ASSERT_NO_FATAL_FAILURE(activate(p, *list));
        ASSERT_NO_FATAL_FAILURE(clickRowOf(*list, key));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        QTest::qWait(20);
    }
    int count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params).toInt();
    }
    ClientCardWindow* openClientCard(Program& p, int client)
    {
        editFromList(p, Cmd::Clients, client);
        auto* card = shown<ClientCardWindow>(p);
        EXPECT_TRUE(card && card->client() == client) << p.run->host.numbers().value(0);
        return card && card->client() == client ? card : nullptr;
    }
    // The client list's row of the client right-clicked, and "Client Card" chosen in its menu.
    void clientCardFromListMenu(Program& p, int client)
    {
        CardList* list = shown<CardList>(p);
        ASSERT_NE(list, nullptr);
        ASSERT_NO_FATAL_FAILURE(activate(p, *list));
        ASSERT_NO_FATAL_FAILURE(clickRowOf(*list, client, Qt::RightButton));
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* entry = menu->actionFor(Cmd::ClientCard);
        ASSERT_TRUE(entry && entry->isEnabled());
        entry->trigger();
        menu->close();
        QTest::qWait(20);
        auto* card = shown<ClientCardWindow>(p);
        ASSERT_TRUE(card && card->client() == client);
    }

    Program startAsAdministrator() { return start({QStringLiteral("-login:1")}); }

    int m_hall = 0;
    int m_clerk = 0;
};

} // namespace orv::test
