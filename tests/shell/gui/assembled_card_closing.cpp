// The client, department and user cards in the assembled program keep only what the user saved:
// a row half typed into one of their grids, or rights ticked and not applied, are gone however
// the card is closed without them (Cancel, or "No" to the question every other way of closing
// asks: its Close button, the frame's close box, the card opened for another record, program
// exit), read from the books after Qt's deferred deletion; leaving the row, Apply and Save
// write them.
#include "clients/gui/hall_pages.h"
#include "clients/gui/point_card_window.h"
#include "clients/gui/user_card_window.h"
#include "delivery/gui/client_delivery_tabs.h"
#include "delivery/gui/delivery_points_page.h"
#include "lang/message_ids.h"
#include "shell/gui/assembled_cards.h"
#include "shell/gui/window_closing.h"

#include <QTableWidget>

using namespace orv;
using namespace orv::test;

namespace {

class CardClosingTest : public CardsTest {};

// A discount step and a delivery point begun on the client card and never left are not
// stored, however the card closes.
TEST_P(CardClosingTest, TheClientCardStoresNoHalfTypedStepOrDeliveryPoint)
{
    for (const Closing way : everyClosing()) {
        SCOPED_TRACE(closingName(way));
        Program p = startAsAdministrator();
        ClientCardWindow* card = openClientCard(p, m_books.client);
        ASSERT_NE(card, nullptr);
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::Calculation)));
        ASSERT_NO_FATAL_FAILURE(typeHalfRow(*card->discountRulesGrid(), QStringLiteral("sales_sum"), QStringLiteral("5000"), QStringLiteral("7")));
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::DeliveryPoints)));
        ASSERT_NO_FATAL_FAILURE(typeHalfRow(*card->deliveryTabs()->deliveryPoints()->grid(), QStringLiteral("latitude"),
                                            QStringLiteral("50"), QStringLiteral("30")));
        shot(*p.window, QStringLiteral("client_card_half_typed_point"));
        closeWindowWithoutTyping(*p.window, p.run->host, card, way, [&] { clientCardFromListMenu(p, m_books.cardHolder); });
        EXPECT_EQ(count(QStringLiteral("discount_rules"), QStringLiteral("point_number=?"), {m_books.client}), 0);
        EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=?"), {m_books.client}), 1);
        // Nothing else asked or refused on the way, bar the reserve copy offered at exit.
        QList<int> rest = p.run->host.numbers();
        rest.removeAll(typingQuestionOf(way));
        EXPECT_TRUE(rest.isEmpty() || rest == QList<int>{Msg::ReserveCopyOnExit}) << rest.value(0);
        mainDb()->execute(QStringLiteral("delete from discount_rules"));
        mainDb()->execute(QStringLiteral("delete from delive_point where latitude=50"));
    }
}

// Leaving the row writes it (a right-click on another row leaves it too), and Apply writes the
// rows still being typed before it closes the card.
TEST_P(CardClosingTest, TheClientCardStoresTheRowsLeftAndThoseTypedWhenApplied)
{
    insert(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
           {{QStringLiteral("point_number"), m_books.client}, {QStringLiteral("sales_sum"), 1000}, {QStringLiteral("discount_percent"), 0.03},
            {QStringLiteral("sales_period"), 30}});
    Program p = startAsAdministrator();
    ClientCardWindow* card = openClientCard(p, m_books.client);
    ASSERT_NE(card, nullptr);
    DataGrid& steps = *card->discountRulesGrid();
    ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::Calculation)));
    ASSERT_NO_FATAL_FAILURE(typeHalfRow(steps, QStringLiteral("sales_sum"), QStringLiteral("5000"), QStringLiteral("7")));
    click(steps, 0, QStringLiteral("sales_sum"), Qt::RightButton);
    EXPECT_EQ(count(QStringLiteral("discount_rules"), QStringLiteral("point_number=? and sales_sum=5000"), {m_books.client}), 1);

    ASSERT_NO_FATAL_FAILURE(typeHalfRow(steps, QStringLiteral("sales_sum"), QStringLiteral("9000"), QStringLiteral("9")));
    ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::DeliveryPoints)));
    ASSERT_NO_FATAL_FAILURE(
        typeHalfRow(*card->deliveryTabs()->deliveryPoints()->grid(), QStringLiteral("latitude"), QStringLiteral("50"), QStringLiteral("30")));
    shot(*p.window, QStringLiteral("client_card_before_apply"));
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown<ClientCardWindow>(p), nullptr) << p.run->host.numbers().value(0) << p.run->host.plainTexts().join(' ').toStdString();
    EXPECT_EQ(count(QStringLiteral("discount_rules"), QStringLiteral("point_number=? and sales_sum=9000"), {m_books.client}), 1);
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=? and latitude=50 and longitude=30"), {m_books.client}), 1);
}

// A table begun on a hall's card and never left is not stored, however the card closes (it has
// no Close or Cancel button).
TEST_P(CardClosingTest, TheDepartmentCardStoresNoHalfTypedTable)
{
    for (const Closing way : closingWithoutButtons()) {
        SCOPED_TRACE(closingName(way));
        Program p = startAsAdministrator();
        ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Locations, m_hall));
        auto* card = shown<PointCardWindow>(p);
        ASSERT_TRUE(card && card->card().pointNumber() == m_hall) << p.run->host.numbers().value(0);
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), card->tabs()->indexOf(card->tablesPage())));
        DataGrid& tables = *card->tablesPage()->grid();
        click(tables, tables.recordRowCount(), QStringLiteral("delive_address"));
        ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("Table 9")));
        ASSERT_TRUE(tables.editActive());
        shot(*p.window, QStringLiteral("hall_card_half_typed_table"));
        // Another department chosen in the list leaves the card's cell before the card goes:
        // by then the table's row is no longer being typed, and nothing is asked.
        if (way == Closing::AnotherRecord)
            closeWindow(*p.window, card, way, [&] { editFromList(p, Cmd::Locations, m_books.store); });
        else
            closeWindowWithoutTyping(*p.window, p.run->host, card, way, [&] { editFromList(p, Cmd::Locations, m_books.store); });
        EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=?"), {m_hall}), 0);
        mainDb()->execute(QStringLiteral("delete from delive_point where point_number=?"), {m_hall});
    }
}

// The tables typed and not left are written by the card's Save, which keeps it open, and by
// Save and Close; a right-click on another table leaves the row and writes it.
TEST_P(CardClosingTest, TheDepartmentCardStoresTheTablesTypedWhenSaved)
{
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Locations, m_hall));
    auto* card = shown<PointCardWindow>(p);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), card->tabs()->indexOf(card->tablesPage())));
    const struct {
        QString table;
        int command;   // 0: a right-click on the first table
    } cases[] = {{QStringLiteral("Table 1"), Cmd::Save}, {QStringLiteral("Table 2"), 0}, {QStringLiteral("Table 3"), Cmd::SaveAndClose}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        DataGrid& tables = *card->tablesPage()->grid();
        click(tables, tables.recordRowCount(), QStringLiteral("delive_address"));
        ASSERT_NO_FATAL_FAILURE(type(c.table));
        if (c.command)
            ASSERT_NO_FATAL_FAILURE(command(p, c.command));
        else
            click(tables, 0, QStringLiteral("delive_address"), Qt::RightButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=? and delive_address=?"), {m_hall, c.table}), 1);
        EXPECT_EQ(shown<PointCardWindow>(p) != nullptr, c.command != Cmd::SaveAndClose);
    }
}

// Rights ticked on the user card and not applied are not written, however the card closes.
TEST_P(CardClosingTest, TheUserCardWritesNoRightTickedAndNotApplied)
{
    const QString ticked = QStringLiteral("user_number=? and point_number=? and \"00view\"<>0");
    for (const Closing way : everyClosing()) {
        SCOPED_TRACE(closingName(way));
        Program p = startAsAdministrator();
        ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Users, m_clerk));
        auto* card = shown<UserCardWindow>(p);
        ASSERT_NE(card, nullptr) << p.run->host.numbers().value(0);
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), 1));
        QTableWidget& rights = *card->rightsTable();
        ASSERT_GT(rights.rowCount(), 0);
        const QRect cell = rights.visualItemRect(rights.item(0, 1));
        QTest::mouseClick(rights.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Space));
        ASSERT_EQ(rights.item(0, 1)->checkState(), Qt::Checked);
        shot(*p.window, QStringLiteral("user_card_ticked_right"));
        const int user = scalar(QStringLiteral("select user_number from \"user\" where user_name='1'")).toInt();
        closeWindowWithoutTyping(*p.window, p.run->host, card, way, [&] { editFromList(p, Cmd::Users, user); });
        EXPECT_EQ(count(QStringLiteral("user_rights"), ticked, {m_clerk, m_books.store}), 0);
        EXPECT_EQ(count(QStringLiteral("user_rights"), ticked, {m_clerk, m_books.branch}), 0);
        mainDb()->execute(QStringLiteral("update user_rights set \"00view\"=0 where user_number=?"), {m_clerk});
    }
}

// The rights of a department are written when the user leaves its row, by a right-click on
// another department too; Apply writes those of the department shown.
TEST_P(CardClosingTest, TheUserCardWritesTheRightsOfTheDepartmentLeftAndThoseApplied)
{
    const QString ticked = QStringLiteral("user_number=? and point_number=? and \"00view\"<>0");
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Users, m_clerk));
    auto* card = shown<UserCardWindow>(p);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), 1));
    DataGrid& departments = *card->departmentGrid();
    ASSERT_EQ(departments.recordRowCount(), 2);
    QTableWidget& rights = *card->rightsTable();
    const auto tickView = [&] {
        QTest::mouseClick(rights.viewport(), Qt::LeftButton, Qt::NoModifier, rights.visualItemRect(rights.item(0, 1)).center());
        press(Qt::Key_Space);
        ASSERT_EQ(rights.item(0, 1)->checkState(), Qt::Checked);
    };
    const int first = departments.fieldValue(0, QStringLiteral("point_number")).toInt();
    const int second = departments.fieldValue(1, QStringLiteral("point_number")).toInt();
    ASSERT_NO_FATAL_FAILURE(tickView());
    click(departments, 1, QStringLiteral("name_point"), Qt::RightButton);
    EXPECT_EQ(count(QStringLiteral("user_rights"), ticked, {m_clerk, first}), 1);
    EXPECT_EQ(count(QStringLiteral("user_rights"), ticked, {m_clerk, second}), 0);
    ASSERT_NO_FATAL_FAILURE(tickView());
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown<UserCardWindow>(p), nullptr);
    EXPECT_EQ(count(QStringLiteral("user_rights"), ticked, {m_clerk, second}), 1);
}

ORV_ON_BOTH_ENGINES(CardClosingTest);

} // namespace
