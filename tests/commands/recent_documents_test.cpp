#include "support/working_state_probe.h"
#include "windowkit/recent_documents.h"

#include "commands/command_test_fixture.h"
#include "commands/edit_commands.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "lang/translate.h"

using namespace orv;
using namespace orv::test;

namespace {

class RecentDocumentsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        recent = std::make_unique<RecentDocuments>(ctx());
        recent->watch(windows);
        addEditCommands(*dispatcher, ctx(), windows, routines, dialogue, *recent);
        shop = addDepartment(QStringLiteral("Shop"));
        store = addDepartment(QStringLiteral("Store"));
        keeper = addUser(QStringLiteral("keeper"));
        clerk = addUser(QStringLiteral("clerk"));
        addRights(keeper, store, {{QStringLiteral("03edit"), 1}});
        addRights(keeper, shop, {{QStringLiteral("01edit"), 1}});
        ctx().setActiveUser(keeper);
    }
    int document(int type, const QString& number = QString(), const QDate& date = QDate())
    {
        QVariantMap values{{QStringLiteral("nakl_type"), type}, {QStringLiteral("point1_number"), shop}, {QStringLiteral("point2_number"), store},
                           {QStringLiteral("doc_number"), number}};
        if (date.isValid())
            values.insert(QStringLiteral("date_nakl"), QDateTime(date, QTime(0, 0)));
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), values);
    }
    // Shows a window on a document the way every command opens one.
    void show(const QString& name, int doc) { MenuCompiler::openDocument(ctx(), windows, name, doc); }

    std::unique_ptr<RecentDocuments> recent;
    int shop = 0;
    int store = 0;
    int keeper = 0;
    int clerk = 0;
};

// Showing one of the document editors records its document at the top; other windows, no
// document, or an editor that cannot be shown record nothing.
TEST_P(RecentDocumentsTest, TheDocumentsShownInTheirEditorsAreKeptNewestFirst)
{
    for (const char* name : {"nakl_prihod", "nakl_rashod", "akt_per", "CashOrder", "Order", "nakl_list"})
        window(QString::fromLatin1(name));
    const struct {
        const char* window;
        int doc;
        QList<int> after;
    } steps[] = {
        {"nakl_rashod", 11, {11}},
        {"nakl_list", 12, {11}},
        {"akt_per", 12, {12, 11}},
        // Shown again: moved to the top, listed once.
        {"nakl_rashod", 11, {11, 12}},
        {"Order", 0, {11, 12}},
        {"CashOrder", 13, {13, 11, 12}},
        // The production act's editor is not built: nothing is shown, nothing recorded.
        {"ProdAct", 14, {13, 11, 12}},
        {"nakl_prihod", 12, {12, 13, 11}},
    };
    for (const auto& step : steps) {
        show(QString::fromLatin1(step.window), step.doc);
        EXPECT_EQ(recent->documents(), step.after) << step.window << " " << step.doc;
    }
    // Eight at most: the oldest go.
    for (int doc = 100; doc < 107; ++doc)
        show(QStringLiteral("Order"), doc);
    EXPECT_EQ(recent->documents(), (QList<int>{106, 105, 104, 103, 102, 101, 100, 12}));
    EXPECT_EQ(recent->documentAt(1), 106);
    EXPECT_EQ(recent->documentAt(8), 12);
    EXPECT_EQ(recent->documentAt(9), 0);
    EXPECT_EQ(recent->documentAt(0), 0);
}

// The list outlives the run and belongs to the user who opened the documents.
TEST_P(RecentDocumentsTest, EachUserKeepsTheirOwnListAcrossARestart)
{
    recent->DocHistoryAdd(21);
    recent->DocHistoryAdd(22);
    recent->DocHistoryAdd(-5);
    RecentDocuments afterRestart(ctx());
    EXPECT_EQ(afterRestart.documents(), (QList<int>{22, 21}));

    ctx().setActiveUser(clerk);
    EXPECT_TRUE(afterRestart.documents().isEmpty());
    afterRestart.DocHistoryAdd(23);
    EXPECT_EQ(afterRestart.documents(), QList<int>{23});
    // A single number is kept as well as a list of them.
    EXPECT_EQ(RecentDocuments(ctx()).documents(), QList<int>{23});

    ctx().setActiveUser(keeper);
    EXPECT_EQ(afterRestart.documents(), (QList<int>{22, 21}));
}

// 5151-5158 open the document of their entry in the editor of its kind,
// which records it at the top again; an empty entry opens nothing.
TEST_P(RecentDocumentsTest, TheRecentCommandsOpenTheirEntryInItsEditor)
{
    window(QStringLiteral("nakl_rashod"));
    window(QStringLiteral("nakl_prihod"));
    const int transfer = document(2);
    const int purchase = document(1);
    recent->DocHistoryAdd(transfer);
    recent->DocHistoryAdd(purchase);
    // Seen from the receiving department, where the user may edit transfers.
    ctx().setActivePointNumber(store);
    EXPECT_FALSE(dispatcher->doActiveMenu(CommandId(Cmd::FirstRecentDocument + 1)));
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, transfer);
    EXPECT_EQ(log, (QStringList{QStringLiteral("nakl_rashod.openOn(%1)").arg(transfer), QStringLiteral("nakl_rashod"), QStringLiteral("nakl_rashod.LoadData")}));
    EXPECT_EQ(recent->documents(), (QList<int>{transfer, purchase}));

    log.clear();
    ctx().setActivePointNumber(shop);
    EXPECT_FALSE(dispatcher->doActiveMenu(CommandId(Cmd::FirstRecentDocument + 1)));
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, purchase);
    EXPECT_EQ(log, (QStringList{QStringLiteral("nakl_prihod.openOn(%1)").arg(purchase), QStringLiteral("nakl_prihod"), QStringLiteral("nakl_prihod.LoadData")}));

    log.clear();
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::LastRecentDocument));
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, purchase);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The menu's entries name the kind, number and date of each document, in the list's order;
// a document that is gone is dropped from the list for good.
TEST_P(RecentDocumentsTest, MenuEntriesNameTheirDocumentsAndGoneOnesAreDropped)
{
    const QDate date(2026, 3, 14);
    const int sale = document(0, QStringLiteral(" 15 "), date);
    const int gone = document(1, QStringLiteral("7"), date);
    const int unnumbered = document(4);
    for (int doc : {sale, gone, unnumbered})
        recent->DocHistoryAdd(doc);
    db().execute(QStringLiteral("delete from nakl where nakl_number=?"), {gone});

    const auto kind = [this](int type) { return TranslateWord(ctx(), TypeDocumentName(type), QStringLiteral("orv")); };
    const QList<RecentDocumentEntry> entries = recent->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).commandId, Cmd::FirstRecentDocument);
    EXPECT_EQ(entries.at(0).naklNumber, unnumbered);
    EXPECT_EQ(entries.at(0).caption, QStringLiteral("1  %1 %2").arg(kind(4)).arg(unnumbered));
    EXPECT_EQ(entries.at(1).commandId, Cmd::FirstRecentDocument + 1);
    EXPECT_EQ(entries.at(1).caption,
              QStringLiteral("2  %1 15 %2").arg(kind(0), ctx().systemLocale().toString(date, QLocale::ShortFormat)));
    EXPECT_EQ(RecentDocuments(ctx()).documents(), (QList<int>{unnumbered, sale}));
}

ORV_ON_BOTH_ENGINES(RecentDocumentsTest);

} // namespace
