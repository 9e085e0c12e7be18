/*
 * Drives the translator designer window over a workstation in a temporary folder: grid edits,
 * column layout, adding and refreshing a language, export and import. The tests take their windows
 * from open(), which answers the file and name questions out of fixture fields, so nextFile and
 * nextName have to be set before the handler that asks for them is called. Handlers are called
 * directly, without clicks. Results are read from the grid models, from the tables behind them
 * through lp(), and from the messages that ui() recorded.
 */
#include "lang/gui/translator_window.h"

#include "db/connection.h"
#include "workstation/local_params.h"
#include "platform/grid/data_grid.h"
#include "session/shipped_data.h"
#include "lang/workstation_fixture.h"
#include "support/snapshot.h"

#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QTabWidget>

namespace orv::test {
namespace {

// nextFile and nextName are the answers given to the window; proposed and titles record what it
// asked for. The callbacks set in open() capture this fixture, so a window must not be used after
// the fixture is gone.
class TranslatorTest : public LocalWorkstationTest {
protected:
    void SetUp() override
    {
        LocalWorkstationTest::SetUp();
        // The window takes its language from this stored parameter when it is built, so a test
        // that wants another language sets it before open().
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    }

    // A designer window whose file and name questions are answered by the test.
    std::unique_ptr<Translator> open(Context& c)
    {
        auto w = std::make_unique<Translator>(c);
        // nextFile is read when the window asks, not when it is opened, so a test can change the
        // answer between two calls on the same window.
        w->setFileChooser([this](const QString& title, const QString&, const QString& fileName, bool forSaving) {
            proposed << fileName;
            titles << title;
            (void)forSaving;
            return nextFile;
        });
        w->setTextAsker([this](const QString&, const QString&) { return nextName; });
        return w;
    }
    static QTabWidget* tabs(Translator& w) { return w.findChild<QTabWidget*>(QStringLiteral("TabControl1")); }
    static DataGrid* grid(Translator& w, const char* name) { return w.findChild<DataGrid*>(QLatin1String(name)); }
    static QComboBox* languages(Translator& w) { return w.findChild<QComboBox*>(QStringLiteral("LngList")); }
    int rows(const QString& table, int language)
    {
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the
        // language number is bound.
        return lp().scalar(QStringLiteral("select count(*) from %1 where lang_number=?").arg(table), {language}).toInt();
    }

    QString nextFile;
    std::optional<QString> nextName;
    QStringList proposed;
    QStringList titles;
};

TEST_F(TranslatorTest, ShowsTheRowsOfTheInterfaceLanguage)
{
    auto w = open(ctx());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Translator Designer"));
    ASSERT_EQ(languages(*w)->count(), 2);
    EXPECT_EQ(languages(*w)->currentText(), QStringLiteral("English"));
    EXPECT_EQ(w->chosenLanguage(), 1);
    EXPECT_EQ(grid(*w, "TransTableWord")->model()->rowCount(), rows(QStringLiteral("trans_table_word"), 1));
    EXPECT_EQ(grid(*w, "TransTableMsg")->model()->rowCount(), rows(QStringLiteral("trans_table_msg"), 1));
    QAbstractItemModel* messages = grid(*w, "TransTableMsg")->model();
    EXPECT_EQ(messages->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Message Number"));
    EXPECT_EQ(messages->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Language Message"));
    EXPECT_EQ(grid(*w, "TransTableWord")->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Base Word"));
    EXPECT_EQ(tabs(*w)->currentIndex(), 0);
}

TEST_F(TranslatorTest, AGridEditIsSavedAtOnce)
{
    auto w = open(ctx());
    QAbstractItemModel* messages = grid(*w, "TransTableMsg")->model();
    ASSERT_GT(messages->rowCount(), 0);
    // Column 1 holds the message number, which finds the same row again in the table once the edit
    // is committed.
    const int code = messages->index(0, 1).data().toInt();
    EXPECT_TRUE(messages->setData(messages->index(0, 4), QStringLiteral("Edited")));
    EXPECT_TRUE(grid(*w, "TransTableMsg")->commitRow());   // what leaving the row does
    EXPECT_EQ(lp().scalar(QStringLiteral("select lng_msg from trans_table_msg where lang_number=1 and code_msg=?"), {code}).toString(),
              QStringLiteral("Edited"));
    EXPECT_FALSE(messages->flags(messages->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(TranslatorTest, KeepsItsColumnWidthsAcrossARestart)
{
    {
        auto w = open(ctx());
        DataGrid* words = grid(*w, "TransTableWord");
        words->column(3)->setWidth(211);
        words->column(4)->setVisible(false);
        // The index passed to column() stays with the column, while order is its place on screen.
        // Moving column 2 to place 0 pushes column 0 to place 1, which is checked after the
        // restart.
        words->column(2)->setOrder(0);
        // The window is closed and destroyed inside this block, before the workstation whose
        // context it uses is taken down.
        w->reject();
    }
    // The next run of the program: a new workstation object over the same data folder.
    m_ws.reset();
    m_ws = std::make_unique<TestWorkstation>(m_dir.path() + QStringLiteral("/ws"), QString());
    auto w = open(ctx());
    DataGrid* words = grid(*w, "TransTableWord");
    EXPECT_EQ(words->column(3)->width(), 211);
    EXPECT_FALSE(words->column(4)->visible());
    EXPECT_EQ(words->column(2)->order(), 0);
    EXPECT_EQ(words->column(0)->order(), 1);
}

TEST_F(TranslatorTest, AddsALanguageAndRefreshesItFromTheBase)
{
    auto w = open(ctx());
    nextName = QStringLiteral("  Deutsch ");
    w->btnAddLng_Click();
    EXPECT_EQ(languages(*w)->count(), 3);
    EXPECT_EQ(languages(*w)->currentText(), QStringLiteral("Deutsch"));
    // Languages 0 and 1 are there already, so the new one gets 2. It becomes the chosen language
    // at once, and both grids are empty because no row carries that number yet.
    EXPECT_EQ(w->chosenLanguage(), 2);
    EXPECT_EQ(grid(*w, "TransTableWord")->model()->rowCount(), 0);
    EXPECT_EQ(grid(*w, "TransTableMsg")->model()->rowCount(), 0);

    w->btnRefresh_Click();
    // The refresh makes one word row for each distinct base word, without regard to case. A base
    // word shipped twice, or once as "Save" and once as "save", counts once, hence the case-folded
    // set.
    QSet<QString> baseWords;
    for (const ShippedWord& word : shippedWords())
        baseWords.insert(word.baseWord.toCaseFolded());
    EXPECT_EQ(grid(*w, "TransTableWord")->model()->rowCount(), baseWords.size());
    EXPECT_EQ(grid(*w, "TransTableMsg")->model()->rowCount(), rows(QStringLiteral("trans_table_msg"), 0));
    EXPECT_EQ(rows(QStringLiteral("trans_table_msg"), 2), rows(QStringLiteral("trans_table_msg"), 0));
    // The refresh brings rows without translations. The comparison is not true for a null either,
    // so both null and empty texts pass.
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_msg where lang_number=2 and lng_msg<>''")).toInt(), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(TranslatorTest, RefusesAKnownLanguageAndIgnoresABlankName)
{
    auto w = open(ctx());
    // The stored name is "English"; a name that differs only in case is still the same language.
    nextName = QStringLiteral("english");
    w->btnAddLng_Click();
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, QStringLiteral("This Language already exist"));
    nextName = QStringLiteral("   ");
    w->btnAddLng_Click();
    nextName.reset();
    w->btnAddLng_Click();
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from lang")).toInt(), 2);
    EXPECT_EQ(languages(*w)->count(), 2);
    EXPECT_EQ(ui().messages.size(), 1);
}

TEST_F(TranslatorTest, ExportedRowsImportIntoAFreshWorkstation)
{
    lp().execute(QStringLiteral("insert into lang (lang_number, lang_name) values (2, 'Deutsch')"));
    addWord(2, QStringLiteral("Save"), QString(""), QString(""), QStringLiteral("Speichern"));
    // The same base word is stored twice, once without a form and control and once for a
    // particular pair. Both rows have to survive the export and import separately.
    addWord(2, QStringLiteral("Save"), QStringLiteral("frmA"), QStringLiteral("btnB"), QStringLiteral("Sichern"));
    addMessage(90200, 2, QStringLiteral("Zeile <param1>"));
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 2);
    auto w = open(ctx());
    ASSERT_EQ(w->chosenLanguage(), 2);

    QFile::remove(tempPath() + QStringLiteral("/TTWord.xml"));
    nextFile = tempPath() + QStringLiteral("/TTWord.xml");
    w->btnTableExport_Click();
    tabs(*w)->setCurrentIndex(1);
    nextFile = tempPath() + QStringLiteral("/TTMsg.xml");
    // The word export above met no file at its path; this one meets an existing file and has to
    // replace its contents without a message.
    QFile old(nextFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    w->btnTableExport_Click();
    EXPECT_EQ(proposed, QStringList({QStringLiteral("TTWord.xml"), QStringLiteral("TTMsg.xml")}));
    EXPECT_EQ(titles.first(), QStringLiteral("Save Table as XML File"));
    EXPECT_TRUE(ui().messages.isEmpty());

    // This workstation starts with the shipped data alone, so its rows of language 2 can come only
    // from the two files.
    TestWorkstation fresh(tempPath() + QStringLiteral("/fresh"), QString());
    auto other = open(*fresh.ctx);
    tabs(*other)->setCurrentIndex(0);
    nextFile = tempPath() + QStringLiteral("/TTWord.xml");
    other->btnTableImport_Click();
    tabs(*other)->setCurrentIndex(1);
    nextFile = tempPath() + QStringLiteral("/TTMsg.xml");
    other->btnTableImport_Click();
    EXPECT_EQ(titles.last(), QStringLiteral("Load Table from XML file"));
    EXPECT_TRUE(fresh.ui.messages.isEmpty());

    Connection& freshLp = fresh.ctx->local(LocalDatabase::Lp);
    // The bar after the number belongs to the match: "lang_number=20|" does not contain
    // "lang_number=2|".
    auto languageRows = [](Connection& c, const QString& table, const QString& key) {
        QStringList out;
        for (const QString& row : snapshot(c, {table}, {key}).value(table))
            if (row.contains(QStringLiteral("lang_number=2|")))
                out << row;
        return out;
    };
    EXPECT_EQ(languageRows(freshLp, QStringLiteral("trans_table_word"), QStringLiteral("ttw_number")),
              languageRows(lp(), QStringLiteral("trans_table_word"), QStringLiteral("ttw_number")));
    EXPECT_EQ(languageRows(freshLp, QStringLiteral("trans_table_msg"), QStringLiteral("ttm_number")),
              languageRows(lp(), QStringLiteral("trans_table_msg"), QStringLiteral("ttm_number")));
    // Two empty lists would also compare equal, so the number of word rows is checked as well.
    EXPECT_EQ(languageRows(freshLp, QStringLiteral("trans_table_word"), QStringLiteral("ttw_number")).size(), 2);
}

TEST_F(TranslatorTest, ImportingAMessageFileAsWordsIsReported)
{
    auto w = open(ctx());
    tabs(*w)->setCurrentIndex(1);
    nextFile = tempPath() + QStringLiteral("/TTMsg.xml");
    w->btnTableExport_Click();
    tabs(*w)->setCurrentIndex(0);
    const int before = rows(QStringLiteral("trans_table_word"), 1);
    // nextFile still names the message file while the word tab is current. The import must leave
    // the number of word rows as it was and report the failure under the handler's name.
    w->btnTableImport_Click();
    EXPECT_EQ(rows(QStringLiteral("trans_table_word"), 1), before);
    EXPECT_FALSE(ui().messages.isEmpty());
    QFile report(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("CurrentFunction=btnTableImport_Click"));
}

TEST_F(TranslatorTest, ACancelledFileDialogEndsQuietly)
{
    auto w = open(ctx());
    // An empty file name is how the chooser says that the dialog was cancelled.
    nextFile.clear();
    w->btnTableExport_Click();
    w->btnTableImport_Click();
    EXPECT_TRUE(ui().messages.isEmpty());
}

} // namespace
} // namespace orv::test
