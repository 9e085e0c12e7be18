#include "cash/gui/article_list.h"

#include "lang/message_ids.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace orv::test {
namespace {

class ArticleListTest : public PostingTest {
protected:
    std::unique_ptr<ArticleList> open()
    {
        auto list = std::make_unique<ArticleList>(ctx());
        list->resize(700, 400);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        // Keys reach only the active window: typing waits until the list is it.
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return list;
    }
    // Opens the cell of the row and column as a user does by typing, and answers its editor.
    QLineEdit* editCell(ArticleList& list, int row, const char* field)
    {
        DataGrid& grid = *list.grid();
        grid.setRow(row);
        grid.setCol(grid.columnByField(QLatin1String(field))->index());
        grid.setFocus();
        QTest::keyClicks(&grid, QStringLiteral("x"));
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    void finish(ArticleList& list, QLineEdit* editor)
    {
        QTest::keyClick(editor, Qt::Key_Enter);
        QCoreApplication::processEvents();
        list.grid()->setRow(0);
        list.grid()->commitRow();
        QCoreApplication::processEvents();
    }
    void typeName(ArticleList& list, int row, const QString& name)
    {
        QLineEdit* editor = editCell(list, row, "articl_name");
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        finish(list, editor);
    }
    int rowOf(ArticleList& list, const QString& name)
    {
        for (int r = 0; r < list.grid()->recordRowCount(); ++r)
            if (list.grid()->fieldValue(r, QStringLiteral("articl_name")).toString() == name)
                return r;
        return -1;
    }
    QVariant articleField(const QString& name, const char* column)
    {
        return scalar(QStringLiteral("select %1 from articl where articl_name = ?").arg(QLatin1String(column)), {name});
    }
    bool exists(const QString& name) { return articleField(name, "articl_number").toInt() > 0; }
};

// A name typed alone makes an open, active article; "Passive" picked before the name is typed
// stays; the list shows the two kinds by their words.
TEST_P(ArticleListTest, ANewArticleIsActiveUnlessPassiveWasPickedFirst)
{
    auto list = open();
    DataGrid& grid = *list->grid();
    typeName(*list, grid.recordRowCount(), QStringLiteral("Rent"));
    EXPECT_EQ(articleField(QStringLiteral("Rent"), "act_pass").toInt(), 0);
    EXPECT_EQ(articleField(QStringLiteral("Rent"), "closed").toInt(), 0);

    // A row where "Passive" is chosen from the list before the name.
    const int fresh = grid.recordRowCount();
    QLineEdit* kind = editCell(*list, fresh, "act_pass");
    ASSERT_NE(kind, nullptr);
    // The list offers the two kinds; "Passive" stands for a set flag.
    EXPECT_GE(list->kindList()->rowOf(QStringLiteral("caption"), QStringLiteral("Passive")), 0);
    kind->selectAll();
    QTest::keyClicks(kind, QStringLiteral("1"));
    QTest::keyClick(kind, Qt::Key_Enter);
    QCoreApplication::processEvents();
    QLineEdit* name = editCell(*list, fresh, "articl_name");
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Wages"));
    finish(*list, name);
    EXPECT_NE(articleField(QStringLiteral("Wages"), "act_pass").toInt(), 0);

    list->Requery();
    const int kindColumn = grid.columnByField(QStringLiteral("act_pass"))->index();
    EXPECT_EQ(grid.cellText(rowOf(*list, QStringLiteral("Wages")), kindColumn), QStringLiteral("Passive"));
    EXPECT_EQ(grid.cellText(rowOf(*list, QStringLiteral("Rent")), kindColumn), QStringLiteral("Active"));
}

// Delete removes the selected articles in order and stops at the first one a document names,
// approved or not; Cancel keeps them; an empty list asks nothing.
TEST_P(ArticleListTest, DeletionStopsAtTheFirstArticleADocumentNames)
{
    const int rent = article(QStringLiteral("Rent"));
    const int used = article(QStringLiteral("Taxes"));
    article(QStringLiteral("Wages"));
    document(DocType::PaymentOrder, {{QStringLiteral("articl_number"), used}});
    auto list = open();
    DataGrid& grid = *list->grid();
    grid.clearSelBookmarks();
    for (const QString& name : {QStringLiteral("Rent"), QStringLiteral("Taxes"), QStringLiteral("Wages")})
        grid.addSelBookmark(*grid.rowBookmark(rowOf(*list, name)));
    ui().clear();
    ui().answers.enqueue(vbCancel);
    list->DeleteRow();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteRecordsQuestion});
    EXPECT_TRUE(exists(QStringLiteral("Rent")));

    grid.clearSelBookmarks();
    for (const QString& name : {QStringLiteral("Rent"), QStringLiteral("Taxes"), QStringLiteral("Wages")})
        grid.addSelBookmark(*grid.rowBookmark(rowOf(*list, name)));
    ui().clear();
    list->DeleteRow();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::ArticleInUse}));
    EXPECT_EQ(ui().messages.last().params.value(0), QStringLiteral("Taxes"));
    EXPECT_FALSE(exists(QStringLiteral("Rent")));
    EXPECT_TRUE(exists(QStringLiteral("Taxes")));
    EXPECT_TRUE(exists(QStringLiteral("Wages")));
    EXPECT_EQ(rowOf(*list, QStringLiteral("Rent")), -1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from articl where articl_number = ?"), {rent}).toInt(), 0);

    // With nothing selected the current row goes, after the question for one row.
    grid.clearSelBookmarks();
    grid.setRow(rowOf(*list, QStringLiteral("Wages")));
    ui().clear();
    list->DeleteRow();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteRecordQuestion});
    EXPECT_FALSE(exists(QStringLiteral("Wages")));

    // An empty list: nothing asked, nothing done.
    db().execute(QStringLiteral("delete from nakl"));
    db().execute(QStringLiteral("delete from articl"));
    list->Requery();
    ui().clear();
    list->DeleteRow();
    EXPECT_TRUE(ui().numbers().isEmpty());
}

// The headings take the window's words even where a translation differs from its base word only
// in letter case, as "closed" and "Closed" do in English.
TEST_P(ArticleListTest, TheHeadingsAreTranslatedAlsoWhenOnlyTheirCaseDiffers)
{
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    ctx().local(LocalDatabase::Lp).execute(QStringLiteral("delete from trans_table_word where lang_number = 1 and base_word = 'closed'"));
    ctx().local(LocalDatabase::Lp).execute(
        QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (1, 'closed', 'articl_list', 'list_articl', 'Closed')"));
    auto list = open();
    DataGrid& grid = *list->grid();
    EXPECT_EQ(grid.model()->headerData(grid.columnByField(QStringLiteral("closed"))->index(), Qt::Horizontal).toString(), QStringLiteral("Closed"));
}

ORV_ON_BOTH_ENGINES(ArticleListTest);

} // namespace
} // namespace orv::test
