#include "lang/translation_tables.h"

#include "db/connection.h"
#include "db/value.h"
#include "lang/rowset_xml.h"
#include "schema/local_tables.h"
#include "support/db_fixture.h"
#include "support/snapshot.h"

#include <QDir>
#include <QFile>

namespace orv::test {
namespace {

// The translation tables on the engine of the test: lp.db's tables in the main database.
class TranslationTablesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTables(db(), localTables(LocalDatabase::Lp));
    }
    void addWord(int language, const QString& base, const QVariant& form, const QVariant& word, const QVariant& rus = QStringLiteral("р"))
    {
        db().execute(QStringLiteral("insert into trans_table_word (lang_number, rus_word, base_word, form_name, lng_word) values (?, ?, ?, ?, ?)"),
                     {language, rus, base, form, word});
    }
    void addMessage(int language, int code, const QVariant& text, int off = 0)
    {
        db().execute(QStringLiteral("insert into trans_table_msg (code_msg, lang_number, rus_msg, lng_msg, msg_off) values (?, ?, ?, ?, ?)"),
                     {code, language, QStringLiteral("рус %1").arg(code), text, off});
    }
    // The rows of a table without their keys, which every database numbers itself.
    QStringList rowsOf(Connection& c, const QString& table, const QString& key)
    {
        return snapshot(c, {table}, {key}).value(table);
    }
    QString file(const QString& name) const { return tempPath() + QLatin1Char('/') + name; }
};

TEST_P(TranslationTablesTest, AddsALanguageUnderTheNextNumberAndRefusesAKnownName)
{
    EXPECT_EQ(addLanguage(db(), QStringLiteral("Russian")), 1);   // an empty list starts at 1
    db().execute(QStringLiteral("insert into lang (lang_number, lang_name) values (0, 'Base')"));
    EXPECT_EQ(addLanguage(db(), QStringLiteral("Deutsch")), 2);
    EXPECT_EQ(addLanguage(db(), QStringLiteral("Deutsch")), -1);
    EXPECT_EQ(addLanguage(db(), QStringLiteral("O'Brien")), 3);
    const QList<LanguageEntry> languages = readLanguages(db());
    ASSERT_EQ(languages.size(), 4);
    EXPECT_EQ(languages[0].number, 0);
    EXPECT_EQ(languages[2].name, QStringLiteral("Deutsch"));
    EXPECT_EQ(languages[3].name, QStringLiteral("O'Brien"));
}

TEST_P(TranslationTablesTest, RefreshGivesALanguageTheBaseRowsItLacks)
{
    addWord(0, QStringLiteral("Save"), nullValue(), QStringLiteral("Сохранить"), QStringLiteral("Сохранить"));
    addWord(0, QStringLiteral("Save"), QStringLiteral("frmA"), QStringLiteral("Записать"));
    addWord(0, QStringLiteral("Open"), nullValue(), QStringLiteral("Открыть"));
    addWord(0, QStringLiteral("It's"), nullValue(), QStringLiteral("Это"));
    addWord(2, QStringLiteral("open"), nullValue(), QStringLiteral("Öffnen"));
    addMessage(0, 1, QStringLiteral("один"), 1);
    addMessage(0, 2, QStringLiteral("два"));
    addMessage(2, 2, QStringLiteral("zwei"));

    RecordsetPtr words = openLanguageRows(db(), TranslationTable::Words, 2);
    RecordsetPtr messages = openLanguageRows(db(), TranslationTable::Messages, 2);
    EXPECT_EQ(refreshLanguage(*words, *messages, 2), 3);
    EXPECT_EQ(words->recordCount(), 3);
    EXPECT_EQ(messages->recordCount(), 2);
    EXPECT_EQ(refreshLanguage(*words, *messages, 2), 0);

    const QStringList wordRows = rowsOf(db(), QStringLiteral("trans_table_word"), QStringLiteral("ttw_number"));
    EXPECT_TRUE(wordRows.contains(
        QStringLiteral("lang_number=2|rus_word=Сохранить|base_word=Save|lng_word=|form_name=|field_name=|word_added=NULL")))
        << wordRows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(wordRows.contains(QStringLiteral("lang_number=2|rus_word=р|base_word=It's|lng_word=|form_name=|field_name=|word_added=NULL")));
    const QStringList messageRows = rowsOf(db(), QStringLiteral("trans_table_msg"), QStringLiteral("ttm_number"));
    EXPECT_TRUE(messageRows.contains(QStringLiteral("code_msg=1|lang_number=2|rus_msg=рус 1|lng_msg=|msg_off=1|msg_added=NULL")))
        << messageRows.join(QLatin1Char('\n')).toStdString();

    RecordsetPtr baseWords = openLanguageRows(db(), TranslationTable::Words, 0);
    RecordsetPtr baseMessages = openLanguageRows(db(), TranslationTable::Messages, 0);
    EXPECT_EQ(refreshLanguage(*baseWords, *baseMessages, 0), 0);
}

TEST_P(TranslationTablesTest, ExportAndImportIntoAFreshDatabaseGiveTheSameRows)
{
    addWord(1, QStringLiteral("Save"), nullValue(), QStringLiteral("Store"));
    addWord(1, QStringLiteral("Quote \"it\" & <tag>"), QStringLiteral("frmA"), QStringLiteral("line one\nline two\ttab  "));
    addWord(1, QStringLiteral("Empty"), QString(""), QString(""), nullValue());
    addWord(1, QStringLiteral("Кириллица"), nullValue(), QStringLiteral("Cyrillic"));
    addMessage(1, 7, QStringLiteral("Seven <param1>"), 1);
    addMessage(1, 8, nullValue());
    addWord(0, QStringLiteral("Other language"), nullValue(), QStringLiteral("x"));

    exportTranslationTable(*openLanguageRows(db(), TranslationTable::Words, 1), TranslationTable::Words, file(QStringLiteral("TTWord.xml")));
    exportTranslationTable(*openLanguageRows(db(), TranslationTable::Messages, 1), TranslationTable::Messages,
                           file(QStringLiteral("TTMsg.xml")));

    QDir().mkpath(tempPath() + QStringLiteral("/fresh"));
    const TestDatabase fresh(engine(), tempPath() + QStringLiteral("/fresh"));
    const std::unique_ptr<Connection> other = fresh.connect();
    ensureTables(*other, localTables(LocalDatabase::Lp));
    EXPECT_EQ(importTranslationTable(*other, TranslationTable::Words, file(QStringLiteral("TTWord.xml"))), 4);
    EXPECT_EQ(importTranslationTable(*other, TranslationTable::Messages, file(QStringLiteral("TTMsg.xml"))), 2);

    db().execute(QStringLiteral("delete from trans_table_word where lang_number=0"));
    EXPECT_EQ(rowsOf(*other, QStringLiteral("trans_table_word"), QStringLiteral("ttw_number")),
              rowsOf(db(), QStringLiteral("trans_table_word"), QStringLiteral("ttw_number")));
    EXPECT_EQ(rowsOf(*other, QStringLiteral("trans_table_msg"), QStringLiteral("ttm_number")),
              rowsOf(db(), QStringLiteral("trans_table_msg"), QStringLiteral("ttm_number")));
}

TEST_P(TranslationTablesTest, ImportOverwritesOnlyTheSameRow)
{
    addWord(1, QStringLiteral("Save"), nullValue(), QStringLiteral("Store"));    // key 1
    addWord(1, QStringLiteral("Open"), nullValue(), QStringLiteral("Unlock"));   // key 2
    const int saveKey = db().scalar(QStringLiteral("select ttw_number from trans_table_word where base_word='Save'")).toInt();
    const int openKey = db().scalar(QStringLiteral("select ttw_number from trans_table_word where base_word='Open'")).toInt();

    XmlRowset rows;
    const RecordsetPtr all = openLanguageRows(db(), TranslationTable::Words, 1);
    rows.columns = xmlColumnsOf(*all, nullptr);
    rows.columns[0].key = true;
    auto row = [&](const QVariant& key, int language, const QString& base, const QString& word) {
        return QVariantList{key, language, QStringLiteral("р"), base, word, QString(""), QString(""), nullValue()};
    };
    rows.rows << row(saveKey, 1, QStringLiteral("Save"), QStringLiteral("Keep"))          // same row: updated in place
              << row(openKey, 1, QStringLiteral("open"), QStringLiteral("Open up"))       // case differs: a new row
              << row(9999, 3, QStringLiteral("Close"), QStringLiteral("Schliessen"));     // no such key: a new row
    saveRowsetXml(rows, QStringLiteral("trans_table_word"), file(QStringLiteral("words.xml")));

    EXPECT_EQ(importTranslationTable(db(), TranslationTable::Words, file(QStringLiteral("words.xml"))), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("select lng_word from trans_table_word where ttw_number=?"), {saveKey}).toString(), QStringLiteral("Keep"));
    EXPECT_EQ(db().scalar(QStringLiteral("select lng_word from trans_table_word where ttw_number=?"), {openKey}).toString(), QStringLiteral("Unlock"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from trans_table_word")).toInt(), 4);
    EXPECT_EQ(db().scalar(QStringLiteral("select lang_number from trans_table_word where base_word='Close'")).toInt(), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from trans_table_word where ttw_number=9999")).toInt(), 0);
}

TEST_P(TranslationTablesTest, AMessageFileIsNoWordFile)
{
    addMessage(1, 7, QStringLiteral("Seven"));
    exportTranslationTable(*openLanguageRows(db(), TranslationTable::Messages, 1), TranslationTable::Messages, file(QStringLiteral("TTMsg.xml")));
    EXPECT_THROW(importTranslationTable(db(), TranslationTable::Words, file(QStringLiteral("TTMsg.xml"))), Error);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from trans_table_word")).toInt(), 0);
}

// A window's captions are filed as base words once each: one the table has (in any letter case)
// or one given twice is not added again, the empty caption is skipped, and a caption with a
// quote is stored as typed.
TEST_P(TranslationTablesTest, AWindowsCaptionsAreFiledOnceAsBaseWords)
{
    addWord(0, QStringLiteral("Save"), nullValue(), QStringLiteral("Save"));
    addWord(1, QStringLiteral("Close"), nullValue(), QStringLiteral("Schliessen"));
    addMissingBaseWords(db(), {QStringLiteral("SAVE"), QStringLiteral("Close"), QStringLiteral("close"), QString(), QStringLiteral("O'Brien's list")});
    const auto baseWords = [&] {
        QStringList words;
        Cursor q = db().query(QStringLiteral("select base_word, lng_word from trans_table_word where lang_number=0 order by ttw_number"));
        while (q.next())
            words << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return words;
    };
    EXPECT_EQ(baseWords(), (QStringList{QStringLiteral("Save=Save"), QStringLiteral("Close=Close"), QStringLiteral("O'Brien's list=O'Brien's list")}));
    addMissingBaseWords(db(), {QStringLiteral("close"), QStringLiteral("Save")});
    EXPECT_EQ(baseWords().size(), 3);
}

ORV_ON_BOTH_ENGINES(TranslationTablesTest);

} // namespace
} // namespace orv::test
