/*
 * Runs the menu commands of the goods card and the department card against fakes and checks that
 * each reaches the active card and stops when refused. One fake class plays both cards and notes
 * its actions in a list shared by the two, so a test can compare the whole sequence in order. The
 * first test drives a table of commands through the dispatcher; the second calls EditorGoodsCard
 * directly and also reads the working state and the local journal.
 */
#include "support/working_state_probe.h"
#include "commands/card_commands.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A card that notes its actions as "name.Member".
class FakeCards : public ProgramWindow, public LoadsData, public GoodsCardActions, public PointCardActions {
public:
    FakeCards(QString name, QStringList& calls) : m_name(std::move(name)), m_calls(calls) {}
    bool loaded = true;
    // What both btnApply_Click overloads return. The attempt is noted either way, so a refused
    // save shows as its own entry with nothing after it. SavePointData returns nothing and is not
    // affected.
    bool saves = true;

    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return loaded; }
    void showWindow() override
    {
        loaded = true;
        note(QStringLiteral("show"));
    }
    void unloadWindow() override
    {
        loaded = false;
        note(QStringLiteral("unload"));
    }
    void LoadData() override { note(QStringLiteral("LoadData")); }
    int tovarNumber() const override { return 8; }
    QString tovarName() const override { return QStringLiteral("Milk"); }
    // The goods card's save, told from the department card's by its parameter: true notes "save",
    // as the copy and new commands expect, and false notes "save and close".
    bool btnApply_Click(bool notClose) override
    {
        note(notClose ? QStringLiteral("save") : QStringLiteral("save and close"));
        return saves;
    }
    void SaveTovarData() override { note(QStringLiteral("SaveTovarData")); }
    void DeleteGoodsItem(int n) override { note(QStringLiteral("DeleteGoodsItem:%1").arg(n)); }
    void tree_drop_Click() override { note(QStringLiteral("tree_drop_Click")); }
    void btnPriceRuleCopy_Click() override { note(QStringLiteral("btnPriceRuleCopy_Click")); }
    void pastePriceRule(bool rulesOnly) override { note(QStringLiteral("pastePriceRule:%1").arg(rulesOnly)); }
    void btnGenerateWeightCode_Click() override { note(QStringLiteral("btnGenerateWeightCode_Click")); }
    void btnGenerateOwnCode_Click() override { note(QStringLiteral("btnGenerateOwnCode_Click")); }
    void SearchByBarcode() override { note(QStringLiteral("SearchByBarcode")); }
    void btnBarCodePrint_Click() override { note(QStringLiteral("btnBarCodePrint_Click")); }
    void btnPriceShieldPrint_Click() override { note(QStringLiteral("btnPriceShieldPrint_Click")); }
    int pointNumber() const override { return 3; }
    QString namePoint() const override { return QStringLiteral("Shop"); }
    // The department card's save takes no flag, so SaveAndClose and SaveAndNew both leave the same
    // "apply" entry.
    bool btnApply_Click() override
    {
        note(QStringLiteral("apply"));
        return saves;
    }
    void SavePointData() override { note(QStringLiteral("SavePointData")); }
    void DeletePointItem(int n) override { note(QStringLiteral("DeletePointItem:%1").arg(n)); }
    void UpdateDestinationPoints(int command) override { note(QStringLiteral("UpdateDestinationPoints:%1").arg(command)); }

private:
    void note(const QString& what) { m_calls << m_name + QLatin1Char('.') + what; }
    QString m_name;
    QStringList& m_calls;
};

class CardCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be checked here before the context is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // What matters between the two users is tovar_sprav, 1 against 0; the table's right column
        // picks one of them.
        editor = addUser(QStringLiteral("anna"), {{QStringLiteral("tovar_sprav"), 1}});
        clerk = addUser(QStringLiteral("boris"), {{QStringLiteral("tovar_sprav"), 0}});
        dispatcher = std::make_unique<Dispatcher>(ctx());
        // Notes which item the new one is made from: 8, the card's own item, for a copy, and 0 for
        // SaveAndNew. 90 is the number handed back for the new item.
        routines.onNewGoodsItem = [this](int source) {
            calls << QStringLiteral("new from %1").arg(source);
            return 90;
        };
        addCardCommands(*dispatcher, ctx(), windows, routines, dialogue);
        windows.attach(&goods);
        windows.attach(&point);
    }
    void TearDown() override
    {
        // The registry was given the addresses of fixture members, so both cards are taken out
        // before the fixture is destroyed.
        windows.detach(&goods);
        windows.detach(&point);
        MainSchemaTest::TearDown();
    }
    int journalRows(const QString& operation)
    {
        Cursor q = ctx().local(LocalDatabase::Journal).query(QStringLiteral("select name_oper from sys_jrn"));
        int n = 0;
        while (q.next())
            n += q.value(0).toString() == operation ? 1 : 0;
        return n;
    }
    WindowRegistry windows;
    FakeDocumentRoutines routines;
    FakeUserDialogue dialogue;
    std::unique_ptr<Dispatcher> dispatcher;
    // Has to stand before the two cards, which hold a reference to it: members are built in this
    // order and destroyed in reverse.
    QStringList calls;
    FakeCards goods{QStringLiteral("tovar_form"), calls};
    FakeCards point{QStringLiteral("PointCard"), calls};
    int editor = 0, clerk = 0;
};

// The calls are compared in order, so a deletion must close the card first: "tovar_form.unload",
// then "tovar_form.DeleteGoodsItem:8". An empty list means that neither card noted an action.
TEST_P(CardCommandsTest, EachCommandActsOnTheActiveCard)
{
    // An answer is queued for every row, though only rows that ask a question use it; saves is
    // what a save returns.
    const struct {
        CommandId id;
        QString active;
        bool right;
        int answer;
        bool saves;
        QStringList calls;
        QList<int> messages;
    } cases[] = {
        {Cmd::SaveAndClose, QStringLiteral("tovar_form"), true, vbOK, true, {QStringLiteral("tovar_form.save and close")}, {}},
        {Cmd::SaveAndClose, QStringLiteral("PointCard"), true, vbOK, true, {QStringLiteral("PointCard.apply")}, {}},
        {Cmd::Save, QStringLiteral("PointCard"), true, vbOK, true, {QStringLiteral("PointCard.SavePointData")}, {}},
        // Save and copy: saved, a copy made and opened in the card (which reloads on show).
        {Cmd::SaveAndCopy, QStringLiteral("tovar_form"), true, vbOK, true,
         {QStringLiteral("tovar_form.save"), QStringLiteral("new from 8"), QStringLiteral("tovar_form.show"), QStringLiteral("tovar_form.LoadData")}, {}},
        {Cmd::SaveAndNew, QStringLiteral("tovar_form"), true, vbOK, true,
         {QStringLiteral("tovar_form.save"), QStringLiteral("new from 0"), QStringLiteral("tovar_form.show"), QStringLiteral("tovar_form.LoadData")}, {}},
        // A refused save stops there: the card keeps its item and edits.
        {Cmd::SaveAndCopy, QStringLiteral("tovar_form"), true, vbOK, false, {QStringLiteral("tovar_form.save")}, {}},
        {Cmd::SaveAndNew, QStringLiteral("tovar_form"), true, vbOK, false, {QStringLiteral("tovar_form.save")}, {}},
        // Without the catalogue right nothing is saved or made.
        {Cmd::SaveAndCopy, QStringLiteral("tovar_form"), false, vbOK, true, {}, {Msg::NoRightToEditGoods}},
        {Cmd::SaveAndNew, QStringLiteral("PointCard"), true, vbOK, true, {QStringLiteral("PointCard.apply"), QStringLiteral("PointCard.show")}, {}},
        // A department card whose save was refused stays as it is: no new department is begun.
        {Cmd::SaveAndNew, QStringLiteral("PointCard"), true, vbOK, false, {QStringLiteral("PointCard.apply")}, {}},
        {Cmd::CardDelete, QStringLiteral("tovar_form"), true, vbNo, true, {}, {Msg::DeleteGoodsItemQuestion}},
        {Cmd::CardDelete, QStringLiteral("tovar_form"), true, vbYes, true, {QStringLiteral("tovar_form.unload"), QStringLiteral("tovar_form.DeleteGoodsItem:8")}, {Msg::DeleteGoodsItemQuestion}},
        {Cmd::CardDelete, QStringLiteral("PointCard"), true, vbYes, true, {QStringLiteral("PointCard.unload"), QStringLiteral("PointCard.DeletePointItem:3")}, {Msg::DeleteDepartmentQuestion}},
        {Cmd::GenerateWeightCode, QStringLiteral("tovar_form"), true, vbOK, true, {QStringLiteral("tovar_form.btnGenerateWeightCode_Click")}, {}},
        // A goods card command with the department card active does nothing.
        {Cmd::GenerateWeightCode, QStringLiteral("PointCard"), true, vbOK, true, {}, {}},
        {Cmd::FirstDestinationPoint, QStringLiteral("PointCard"), true, vbOK, true, {QStringLiteral("PointCard.UpdateDestinationPoints:5505")}, {}},
        {Cmd::FirstDestinationPoint, QStringLiteral("tovar_form"), true, vbOK, true, {}, {}},
        // Outside the goods card and the goods list nothing takes the copied prices.
        {Cmd::PastePrice, QStringLiteral("nakl_list"), true, vbOK, true, {}, {}},
        // On the goods card both pastes go into the card's own item.
        {Cmd::PastePrice, QStringLiteral("tovar_form"), true, vbOK, true, {QStringLiteral("tovar_form.pastePriceRule:0")}, {}},
        {Cmd::PastePriceRule, QStringLiteral("tovar_form"), true, vbOK, true, {QStringLiteral("tovar_form.pastePriceRule:1")}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        // Rows that ask nothing leave their answer in the queue. Without this, the vbNo row of
        // CardDelete would meet a vbOK left from an earlier row before its own answer.
        ui().answers.clear();
        ui().answers.enqueue(c.answer);
        ui().activeForm = c.active;
        ctx().setActiveUser(c.right ? editor : clerk);
        // A confirmed deletion leaves its card unloaded, so both are marked open again; otherwise
        // the weight code row would start with a closed goods card.
        goods.loaded = point.loaded = true;
        goods.saves = point.saves = c.saves;
        // The result is false whether the command did its work or was refused, so the outcome
        // shows only in the calls and messages.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " " << qPrintable(c.active);
    }
}

TEST_P(CardCommandsTest, TheGoodsCardOpensOnAnItemForAnEditorOnly)
{
    ctx().setActivePointNumber(3);
    // Given a value first, so that the clearing checked at the end can be seen.
    ctx().state().setCallForm(QStringLiteral("nakl_prihod"));
    goods.loaded = false;
    ctx().setActiveUser(clerk);
    EditorGoodsCard(ctx(), windows, 8);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditGoods});
    ctx().setActiveUser(editor);
    EditorGoodsCard(ctx(), windows, 0);
    // Covers both calls so far: neither the clerk's refusal nor item 0 shows the card, and the
    // next check finds no journal row from either.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(journalRows(QStringLiteral("Goods Card")), 0);
    EditorGoodsCard(ctx(), windows, 8);
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, 8);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("tovar_form.show"), QStringLiteral("tovar_form.LoadData")}));
    EXPECT_TRUE(recorded(ctx().state()).CallForm.isEmpty());
    EXPECT_EQ(journalRows(QStringLiteral("Goods Card")), 1);
}

ORV_ON_BOTH_ENGINES(CardCommandsTest);

} // namespace
