/*
 * Sends delete commands through a real Dispatcher to fake windows over a test database, and checks
 * which window acts, which messages appear and which category rows disappear. The fixture hands
 * the commands a window registry; a test attaches its fakes there, names the active window in ui()
 * and sends a command id. The fakes append what was asked of them to the shared calls list. Each
 * test walks a table of cases on one database, so recorded calls, messages and the active user are
 * set again in every round.
 */
#include "commands/delete_commands.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "lang/message_ids.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The goods card with its category tree, its selected node given by the test.
class FakeGoodsCard : public ProgramWindow, public CategoryTreeEditing {
public:
    explicit FakeGoodsCard(QStringList& calls) : m_calls(calls) {}
    // Holds nullopt when no node is selected, which the "no node" case uses to expect neither a
    // question nor a rebuild.
    std::optional<QString> text;
    int category = 0;
    QString parentKey;

    QString windowName() const override { return QStringLiteral("tovar_form"); }
    bool isLoaded() const override { return true; }
    void showWindow() override {}
    void unloadWindow() override {}
    std::optional<QString> selectedNodeText() const override { return text; }
    int selectedNodeCategory() const override { return category; }
    QString selectedParentKey() const override { return parentKey; }
    // Keeps the key in the record, so a case proves where the tree was rebuilt as well as that it
    // was: key a0 gives "rebuild:a0".
    void rebuildCategories(const QString& key) override { m_calls << QStringLiteral("rebuild:") + key; }

private:
    // Refers to the list given to the constructor, so that list must outlive the card.
    QStringList& m_calls;
};

class DeleteCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A fatal failure or a skip in the base SetUp leaves only that function, so it has to be
        // asked about here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The two users differ in the value of tovar_sprav alone, 1 against 0, so a different
        // outcome between them comes from that right.
        editor = addUser(QStringLiteral("anna"), {{QStringLiteral("tovar_sprav"), 1}});
        clerk = addUser(QStringLiteral("boris"), {{QStringLiteral("tovar_sprav"), 0}});
        dispatcher = std::make_unique<Dispatcher>(ctx());
        addDeleteCommands(*dispatcher, ctx(), windows);
    }
    // Adds a category under parent, 0 for the top level, and returns the number by which later
    // rows and cases refer to it.
    int category(const QString& name, int parent)
    {
        return addRow(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), parent}});
    }
    // Declared before the dispatcher, so it is destroyed after it and outlasts the commands that
    // were given it.
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    QStringList calls;
    int editor = 0, clerk = 0;
};

TEST_P(DeleteCommandsTest, DeleteGoesToTheActiveWindowsOwnRoutine)
{
    // The registry is given plain pointers; holding each window through a unique_ptr keeps its
    // address unchanged while the vector grows.
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    for (const QString& name : {QStringLiteral("tovar_sprav_list"), QStringLiteral("nakl_list"), QStringLiteral("akt_per"), QStringLiteral("PointCard"),
                                QStringLiteral("main_form"), QStringLiteral("Order")}) {
        open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
        windows.attach(open.back().get());
    }
    // Index 3 depends on the order of the names above, where PointCard is fourth.
    FakeCommandWindow& pointCard = *open.at(3);
    // The first two cases differ only in the right, which the goods list needs; nakl_list and
    // akt_per delete without it. The zero quantity case names the active window "order" while the
    // fake is attached as "Order", so the window must be found whatever the case of its letters.
    const struct {
        CommandId id;
        QString active;
        bool right;
        int page;
        QStringList calls;
        QList<int> messages;
    } cases[] = {
        {Cmd::Delete, QStringLiteral("tovar_sprav_list"), true, 0, {QStringLiteral("tovar_sprav_list.deleteSelected")}, {}},
        {Cmd::Delete, QStringLiteral("tovar_sprav_list"), false, 0, {}, {Msg::NoRightToEditGoods}},
        {Cmd::Delete, QStringLiteral("nakl_list"), false, 0, {QStringLiteral("nakl_list.deleteSelected")}, {}},
        {Cmd::Delete, QStringLiteral("akt_per"), false, 0, {QStringLiteral("akt_per.deleteSelected")}, {}},
        // The department card deletes redirection rows only on their page.
        {Cmd::Delete, QStringLiteral("PointCard"), false, 5, {QStringLiteral("PointCard.deleteSelected")}, {}},
        {Cmd::Delete, QStringLiteral("PointCard"), false, 2, {}, {}},
        {Cmd::Delete, QStringLiteral("main_form"), true, 0, {}, {}},
        // Lines of zero quantity go in the order window only.
        {Cmd::DeleteZeroQuantity, QStringLiteral("order"), false, 0, {QStringLiteral("Order.DeleteEmpty")}, {}},
        {Cmd::DeleteZeroQuantity, QStringLiteral("akt_per"), false, 0, {}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        ui().activeForm = c.active;
        ctx().setActiveUser(c.right ? editor : clerk);
        pointCard.page = c.page;
        // The result is false even where a routine ran, so only the recorded calls tell a deletion
        // from a command that did nothing.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " " << qPrintable(c.active);
    }
    // The registry belongs to the fixture and outlives this vector, so the windows leave it before
    // they are destroyed.
    for (auto& w : open)
        windows.detach(w.get());
}

TEST_P(DeleteCommandsTest, CategoryDeletionInTheGoodsCardRebuildsTheTreeAtTheParent)
{
    const int drinks = category(QStringLiteral("Drinks"), 0);
    const int juice = category(QStringLiteral("Juice"), drinks);
    const int empty = category(QStringLiteral("Empty"), 0);
    FakeGoodsCard card(calls);
    windows.attach(&card);
    ui().activeForm = QStringLiteral("tovar_form");
    // The order of the cases matters: "leaf" deletes Juice, the only child of Drinks, so "not
    // empty" has to come first. That case also shows that the question is asked before the
    // subcategories are reported.
    const struct {
        const char* what;
        bool right;
        std::optional<QString> text;
        int category;
        QString parentKey;
        int answer;
        QStringList calls;
        QList<int> messages;
        int deleted;  // the category gone afterwards, 0 for none
    } cases[] = {
        {"no right", false, QStringLiteral("Juice"), juice, QStringLiteral("k1"), vbOK, {}, {Msg::NoRightToEditGoods}, 0},
        {"no node", true, std::nullopt, 0, QString(), vbOK, {}, {}, 0},
        {"cancelled", true, QStringLiteral("Juice"), juice, QStringLiteral("k1"), vbCancel, {}, {Msg::DeleteCategoryQuestion}, 0},
        {"not empty", true, QStringLiteral("Drinks"), drinks, QStringLiteral("a0"), vbOK, {}, {Msg::DeleteCategoryQuestion, Msg::CategoryHasSubcategories}, 0},
        {"leaf", true, QStringLiteral("Juice"), juice, QStringLiteral("k%1").arg(drinks), vbOK, {QStringLiteral("rebuild:k%1").arg(drinks)}, {Msg::DeleteCategoryQuestion}, juice},
        {"under the root", true, QStringLiteral("Empty"), empty, QStringLiteral("a0"), vbOK, {QStringLiteral("rebuild:a0")}, {Msg::DeleteCategoryQuestion}, empty},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        // Cases that stop before the question leave their answer unused; without this the next
        // case would take the old one.
        ui().answers.clear();
        ui().answers.enqueue(c.answer);
        ctx().setActiveUser(c.right ? editor : clerk);
        card.text = c.text;
        card.category = c.category;
        card.parentKey = c.parentKey;
        const int before = count(QStringLiteral("kat"));
        dispatcher->doActiveMenu(Cmd::Delete);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(ui().numbers(), c.messages) << c.what;
        // The total shows that no more than the expected row went, and the query by number below
        // shows that it was the right one.
        EXPECT_EQ(count(QStringLiteral("kat")), before - (c.deleted ? 1 : 0)) << c.what;
        if (c.deleted) {
            EXPECT_EQ(count(QStringLiteral("kat"), QStringLiteral("kat_number = ?"), {c.deleted}), 0) << c.what;
        }
    }
    windows.detach(&card);
}

ORV_ON_BOTH_ENGINES(DeleteCommandsTest);

} // namespace
