// Two workstations on one card: the second saves the record while the first has it open and
// typed into. The first one's save stores nothing and says so in the program's words; its card
// then shows what is stored with its typing beside it, and its next save writes only what it
// took back, never the values it read before the other workstation's change. The client, goods,
// department and user cards alike, each on both engines.
#include "shell/gui/second_workstation.h"

#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/goods_list_window.h"
#include "clients/gui/card_list.h"
#include "clients/gui/client_card_window.h"
#include "clients/gui/point_card_window.h"
#include "clients/gui/user_card_window.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "windowkit/gui/typing_beside.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class ChangedElsewhereTest : public TwoWorkstationsTest {
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mainDb()->execute(QStringLiteral("update \"user\" set cli_sprav=1, tovar_sprav=1 where user_name='1'"));
        const int dairy = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                                 {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), 0},
                                  {QStringLiteral("ext_kat_name"), QStringLiteral("\\Dairy")}});
        mainDb()->execute(QStringLiteral("update tovar set kat_number=?"), {dairy});
        const int group = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"),
                                 {{QStringLiteral("cli_group_name"), QStringLiteral("Retail")}, {QStringLiteral("post"), 1}});
        mainDb()->execute(QStringLiteral("update point set cli_group_number=? where post<>0"), {group});
        mainDb()->execute(QStringLiteral("update \"user\" set point_sprav=1 where user_name='1'"));
        m_clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                         {{QStringLiteral("user_name"), QStringLiteral("clerk")}, {QStringLiteral("admin"), 0}, {QStringLiteral("closed"), 0}});
    }
    int m_clerk = 0;
    template <class W>
    W* shown(Program& p)
    {
        return childWindow<W>(*p.window->mdiArea());
    }
    static void activate(Program& p, QWidget& window)
    {
        p.window->activateWindow();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
            p.window->mdiArea()->setActiveSubWindow(frame);
        QTest::qWait(20);
    }
    static void clickCell(DataGrid& grid, int row, const QString& field, bool twice = false)
    {
        const QModelIndex at = grid.model()->index(row, grid.columnByField(field)->index());
        grid.scrollTo(at);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(at).center());
        QTest::qWait(30);
        if (twice)
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(at).center());
        QTest::qWait(30);
    }
    // The list opened by its ribbon command, the record's row clicked and Edit pressed: the card
    // the list opens.
    template <class Card>
    Card* cardFromList(Program& p, CommandId listCommand, int key)
    {
        command(p, listCommand);
        auto* list = shown<CardList>(p);
        EXPECT_NE(list, nullptr) << p.run->host.numbers().value(0);
        if (!list)
            return nullptr;
        activate(p, *list);
        DataGrid& grid = *list->grid();
        const QString field = grid.column(0)->dataField();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, field).toInt() == key)
                clickCell(grid, r, field);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        QTest::qWait(30);
        auto* card = shown<Card>(p);
        EXPECT_NE(card, nullptr) << p.run->host.numbers().value(0);
        return card;
    }
    ClientCardWindow* clientCard(Program& p, int client)
    {
        auto* card = cardFromList<ClientCardWindow>(p, Cmd::Clients, client);
        EXPECT_TRUE(card && card->client() == client) << p.run->host.numbers().value(0);
        return card;
    }
    GoodsCardWindow* goodsCard(Program& p, int tovar)
    {
        command(p, Cmd::Goods);
        auto* list = shown<GoodsListWindow>(p);
        EXPECT_NE(list, nullptr) << p.run->host.numbers().value(0);
        if (!list)
            return nullptr;
        activate(p, *list);
        DataGrid& grid = *list->goodsGrid();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar) {
                grid.setFocus();
                clickCell(grid, r, QStringLiteral("tovar_name"), true);
                (void)QTest::qWaitFor([&] { return shown<GoodsCardWindow>(p) && shown<GoodsCardWindow>(p)->isVisible(); }, 3000);
                break;
            }
        auto* card = shown<GoodsCardWindow>(p);
        EXPECT_TRUE(card && card->isVisible() && card->tovarNumber() == tovar) << p.run->host.numbers().value(0);
        return card;
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QCoreApplication::processEvents();
    }
    static void press(QWidget& window, const char* button)
    {
        auto* b = window.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_TRUE(b && b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVariant pointValue(const char* column, int point)
    {
        return scalar(QStringLiteral("select %1 from point where point_number=?").arg(QLatin1String(column)), {point});
    }
    QVariant goodsValue(const char* column, int tovar)
    {
        return scalar(QStringLiteral("select %1 from tovar where tovar_number=?").arg(QLatin1String(column)), {tovar});
    }
};

// The other workstation changed the client's phone; this one typed the client's name and the
// phone. Its Apply stores nothing and says so, the card shows the stored phone with the typing
// beside; the name taken back and applied is stored with the other workstation's phone.
TEST_P(ChangedElsewhereTest, AClientCardSavedOnTwoWorkstationsKeepsBothChangesTheUserConfirms)
{
    const QString name = pointValue("name_point", m_books.client).toString();
    SecondWorkstation counter(m_db->connectionString());
    Program office = startHere({QStringLiteral("-login:1")});
    Program shop = startOn(counter.roots(), {QStringLiteral("-login:1")});
    ClientCardWindow* mine = clientCard(office, m_books.client);
    ClientCardWindow* theirs = clientCard(shop, m_books.client);
    ASSERT_TRUE(mine && theirs);

    // The shop's clerk saves a new phone.
    ASSERT_NO_FATAL_FAILURE(typeInto(theirs->lineNamed(QStringLiteral("telefon")), QStringLiteral("555-2222")));
    ASSERT_NO_FATAL_FAILURE(press(*theirs, "btnApply"));
    ASSERT_EQ(pointValue("telefon", m_books.client).toString(), QStringLiteral("555-2222")) << shop.run->host.numbers().value(0);

    // The office types a name and another phone over what it read, and applies.
    activate(office, *mine);
    ASSERT_NO_FATAL_FAILURE(typeInto(mine->lineNamed(QStringLiteral("name_point")), QStringLiteral("Office Name")));
    ASSERT_NO_FATAL_FAILURE(typeInto(mine->lineNamed(QStringLiteral("telefon")), QStringLiteral("555-1111")));
    office.run->host.messages.clear();
    office.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(press(*mine, "btnApply"));
    ASSERT_EQ(office.run->host.numbers(), QList<int>{Msg::ChangedElsewhereShowStored});
    EXPECT_EQ(office.run->host.messages[0].params.value(1), QStringLiteral("2"));
    EXPECT_FALSE(office.run->host.messages[0].text.contains(QStringLiteral("Row cannot be located")));
    ASSERT_EQ(shown<ClientCardWindow>(office), mine);
    EXPECT_EQ(pointValue("name_point", m_books.client).toString(), name);
    // What is stored now, and the typing beside it.
    EXPECT_EQ(mine->lineNamed(QStringLiteral("telefon"))->text(), QStringLiteral("555-2222"));
    EXPECT_EQ(mine->lineNamed(QStringLiteral("name_point"))->text(), name);
    TypingBesidePanel* beside = TypingBesidePanel::find(mine);
    ASSERT_TRUE(beside && beside->isVisible());
    EXPECT_EQ(beside->offered().size(), 2);
    shot(*office.window, QStringLiteral("client_card_changed_elsewhere"));

    // The name taken back; the phone left as the other workstation stored it.
    ASSERT_NO_FATAL_FAILURE(press(*beside, "Take_name_point"));
    EXPECT_EQ(mine->lineNamed(QStringLiteral("name_point"))->text(), QStringLiteral("Office Name"));
    office.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(press(*mine, "btnApply"));
    EXPECT_TRUE(office.run->host.numbers().isEmpty()) << office.run->host.numbers().value(0);
    EXPECT_EQ(shown<ClientCardWindow>(office), nullptr);
    EXPECT_EQ(pointValue("name_point", m_books.client).toString(), QStringLiteral("Office Name"));
    EXPECT_EQ(pointValue("telefon", m_books.client).toString(), QStringLiteral("555-2222"));
}

// The other workstation renamed the goods item; this one typed its articul. The save stores
// nothing and says so; the card shows the new name with the articul beside. Saved without
// taking it, the item keeps the other workstation's name (never the name read before) and the
// card saves again; with the articul taken back, both stand.
TEST_P(ChangedElsewhereTest, AGoodsCardSavedOnTwoWorkstationsNeverWritesTheOldNameBack)
{
    SecondWorkstation counter(m_db->connectionString());
    Program office = startHere({QStringLiteral("-login:1")});
    Program shop = startOn(counter.roots(), {QStringLiteral("-login:1")});
    GoodsCardWindow* mine = goodsCard(office, m_books.milk);
    GoodsCardWindow* theirs = goodsCard(shop, m_books.milk);
    ASSERT_TRUE(mine && theirs);

    ASSERT_NO_FATAL_FAILURE(typeInto(theirs->nameBox(), QStringLiteral("Shop Milk")));
    shop.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(command(shop, Cmd::SaveAndClose));
    ASSERT_EQ(goodsValue("tovar_name", m_books.milk).toString(), QStringLiteral("Shop Milk")) << shop.run->host.numbers().value(0);

    activate(office, *mine);
    auto* articul = mine->findChild<QLineEdit*>(QStringLiteral("articul"));
    ASSERT_NO_FATAL_FAILURE(typeInto(articul, QStringLiteral("ART-7")));
    office.run->host.messages.clear();
    office.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(office, Cmd::Save));
    ASSERT_EQ(office.run->host.numbers(), QList<int>{Msg::ChangedElsewhereShowStored});
    EXPECT_EQ(goodsValue("tovar_name", m_books.milk).toString(), QStringLiteral("Shop Milk"));
    EXPECT_EQ(mine->nameBox()->text(), QStringLiteral("Shop Milk"));
    EXPECT_EQ(articul->text(), QString());
    TypingBesidePanel* beside = TypingBesidePanel::find(mine);
    ASSERT_TRUE(beside && beside->isVisible());
    ASSERT_EQ(beside->offered().size(), 1);
    EXPECT_EQ(beside->offered().first().field, QStringLiteral("articul"));
    shot(*office.window, QStringLiteral("goods_card_changed_elsewhere"));

    // Saved as it shows now: nothing is refused, and the other workstation's name stands.
    office.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(command(office, Cmd::Save));
    EXPECT_TRUE(office.run->host.numbers().isEmpty()) << office.run->host.numbers().value(0);
    EXPECT_EQ(goodsValue("tovar_name", m_books.milk).toString(), QStringLiteral("Shop Milk"));
    // The articul taken back is saved with it.
    ASSERT_NO_FATAL_FAILURE(press(*beside, "Take_articul"));
    EXPECT_EQ(articul->text(), QStringLiteral("ART-7"));
    ASSERT_NO_FATAL_FAILURE(command(office, Cmd::Save));
    EXPECT_TRUE(office.run->host.numbers().isEmpty()) << office.run->host.numbers().value(0);
    EXPECT_EQ(goodsValue("articul", m_books.milk).toString(), QStringLiteral("ART-7"));
    EXPECT_EQ(goodsValue("tovar_name", m_books.milk).toString(), QStringLiteral("Shop Milk"));
}

// The department card and the user card as the client card: the other workstation changed a
// field; this one typed the record's name and that field. Its save stores nothing and says so in
// the program's words, the card shows what is stored with the typing beside it, and the name
// taken back is saved with the other workstation's change.
TEST_P(ChangedElsewhereTest, TheDepartmentAndUserCardsShowTheTypingBesideTheStoredValues)
{
    const struct {
        const char* what;
        CommandId list;
        int record;
        const char* table;
        const char* key;
        const char* nameField;
        const char* otherBox;      // the box the other workstation types into, and its field
        const char* otherField;
        bool department;
    } cases[] = {
        {"department card", Cmd::Locations, m_books.branch, "point", "point_number", "name_point", "telefon", "telefon", true},
        {"user card", Cmd::Users, m_clerk, "\"user\"", "user_number", "user_name", "address", "user_fullname", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stored = [&](const char* field) {
            return scalar(QStringLiteral("select %1 from %2 where %3=?").arg(QLatin1String(field), QLatin1String(c.table), QLatin1String(c.key)), {c.record})
                .toString();
        };
        const QString name = stored(c.nameField);
        SecondWorkstation counter(m_db->connectionString());
        Program office = startHere({QStringLiteral("-login:1")});
        Program shop = startOn(counter.roots(), {QStringLiteral("-login:1")});
        const auto open = [&](Program& p) -> QWidget* {
            if (c.department)
                return cardFromList<PointCardWindow>(p, c.list, c.record);
            return cardFromList<UserCardWindow>(p, c.list, c.record);
        };
        const auto save = [&](Program& p, QWidget& card) {
            if (c.department)
                command(p, Cmd::Save);
            else
                press(card, "btnApply");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto box = [](QWidget* card, const char* name) { return card->findChild<QLineEdit*>(QLatin1String(name)); };
        QPointer<QWidget> mine = open(office);
        QPointer<QWidget> theirs = open(shop);
        ASSERT_TRUE(mine && theirs);

        ASSERT_NO_FATAL_FAILURE(typeInto(box(theirs, c.otherBox), QStringLiteral("Shop Value")));
        ASSERT_NO_FATAL_FAILURE(save(shop, *theirs));
        ASSERT_EQ(stored(c.otherField), QStringLiteral("Shop Value")) << shop.run->host.numbers().value(0);

        activate(office, *mine);
        ASSERT_NO_FATAL_FAILURE(typeInto(box(mine, c.nameField), QStringLiteral("Office Name")));
        ASSERT_NO_FATAL_FAILURE(typeInto(box(mine, c.otherBox), QStringLiteral("Office Value")));
        office.run->host.messages.clear();
        office.run->host.answers.enqueue(vbOK);
        ASSERT_NO_FATAL_FAILURE(save(office, *mine));
        ASSERT_EQ(office.run->host.numbers(), QList<int>{Msg::ChangedElsewhereShowStored});
        EXPECT_EQ(office.run->host.messages[0].params.value(1), QStringLiteral("2"));
        ASSERT_FALSE(mine.isNull());
        EXPECT_TRUE(mine->isVisible());
        EXPECT_EQ(stored(c.nameField), name);
        EXPECT_EQ(box(mine, c.otherBox)->text(), QStringLiteral("Shop Value"));
        EXPECT_EQ(box(mine, c.nameField)->text(), name);
        TypingBesidePanel* beside = TypingBesidePanel::find(mine);
        ASSERT_TRUE(beside && beside->isVisible());
        EXPECT_EQ(beside->offered().size(), 2);
        shot(*office.window, QStringLiteral("%1_changed_elsewhere").arg(QLatin1String(c.department ? "department_card" : "user_card")));

        ASSERT_NO_FATAL_FAILURE(press(*beside, (QStringLiteral("Take_") + QLatin1String(c.nameField)).toLatin1().constData()));
        EXPECT_EQ(box(mine, c.nameField)->text(), QStringLiteral("Office Name"));
        office.run->host.messages.clear();
        ASSERT_NO_FATAL_FAILURE(save(office, *mine));
        EXPECT_TRUE(office.run->host.numbers().isEmpty()) << office.run->host.numbers().value(0);
        EXPECT_EQ(stored(c.nameField), QStringLiteral("Office Name"));
        EXPECT_EQ(stored(c.otherField), QStringLiteral("Shop Value"));
    }
}

ORV_ON_BOTH_ENGINES(ChangedElsewhereTest);

} // namespace
} // namespace orv::test
