/*
 * Guards the shipped messages and words from three sides. Some tests scan the program's sources
 * with regular expressions and look up each text found there in the shipped lists, so a call that
 * uses a text nobody supplied fails here and not on a user's screen. Others run the Python
 * generator of the message constants on small files made for the purpose and compare its header or
 * its error output. The rest work on a local database from the fixture and check that installing
 * the shipped rows restores missing ones without overwriting edits. Throughout, language 0 is
 * Russian and 1 is English.
 */
#include "session/shipped_data.h"

#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "lang/translation_state.h"
#include "lang/workstation_fixture.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orv::test {
namespace {

// The program's sources: the test data folder sits in tests/, beside src/.
QString sourceRoot()
{
    // The macro has to expand to a string literal, because it is joined to the rest of the path at
    // compile time.
    return QDir(QStringLiteral(ORV_TEST_DATA_DIR "/../../src")).absolutePath();
}

// Every match of a pattern in the program's sources, as "file: captured text".
QList<QPair<QString, QStringList>> scanSources(const QRegularExpression& pattern)
{
    // Each file is searched as one string, so a call spread over several lines is still found
    // wherever the pattern allows white space. Comments are not stripped, so a call quoted in one
    // counts as a use too.
    QList<QPair<QString, QStringList>> out;
    QDirIterator it(sourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = pattern.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            QStringList captured;
            // Group 0 is the whole match, so the captures start at 1. A group that took no part
            // gives an empty string, which keeps the list at one entry per group and lets callers
            // index it without checking its length.
            for (int i = 1; i <= pattern.captureCount(); ++i)
                captured << hit.captured(i);
            out.push_back({QDir(sourceRoot()).relativeFilePath(path), captured});
        }
    }
    return out;
}

TEST(ShippedTexts, EveryMessageTheCodeUsesHasRussianAndEnglishText)
{
    QHash<int, ShippedMessage> byNumber;
    QHash<QString, int> numberOfName;
    for (const ShippedMessage& m : shippedMessages()) {
        byNumber.insert(m.number, m);
        numberOfName.insert(m.name, m.number);
    }
    // ShowMessage(<context>, <number> or Msg::<name> ...: the context is any expression without a comma.
    const QRegularExpression call(QStringLiteral(
        "\\bShowMessage\\s*\\(\\s*[^,;()]+(?:\\(\\))?\\s*,\\s*(?:(\\d+)|(?:orv::)?Msg::(\\w+))\\s*[,)]"));
    // One of the two groups is filled per match: ShowMessage(ctx(), 437) gives "437" and "", and
    // ShowMessage(ctx(), Msg::NoDepartmentChosen) gives "" and the name. Calls whose number is
    // some other expression do not match.
    const auto uses = scanSources(call);
    // Without this check a wrong source folder or an outdated pattern would find nothing, and the
    // loop below would pass without testing anything.
    ASSERT_FALSE(uses.isEmpty()) << "no ShowMessage calls found under " << sourceRoot().toStdString();
    for (const auto& use : uses) {
        const QString name = use.second.at(1);
        int number = use.second.at(0).toInt();
        // FreeText has to be skipped before the name lookup: the generator reserves that name, so
        // no message file can supply it.
        if (name == QLatin1String("FreeText"))   // a free text
            continue;
        if (!name.isEmpty()) {
            // The name must be confirmed before its number is read. value() gives 0 for an unknown
            // name, and the check for 0 below would then pass the mistake over as a free text.
            ASSERT_TRUE(numberOfName.contains(name)) << use.first.toStdString() << ": Msg::" << name.toStdString() << " names no shipped message";
            number = numberOfName.value(name);
        }
        if (number == 0)   // a free text
            continue;
        // This stops the test before operator[] is used, which would insert an empty message for
        // an unknown number and report blank texts instead of the real cause.
        ASSERT_TRUE(byNumber.contains(number)) << use.first.toStdString() << ": message " << number << " has no shipped text";
        EXPECT_FALSE(byNumber[number].russian.trimmed().isEmpty()) << "message " << number << " has no Russian text";
        EXPECT_FALSE(byNumber[number].english.trimmed().isEmpty()) << "message " << number << " has no English text";
    }
}

TEST(ShippedTexts, EveryMessageHasAUniqueName)
{
    // Names become C++ enumerators, so they are held to a capital letter followed by ASCII letters
    // and digits.
    const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
    QHash<QString, int> numberOfName;
    for (const ShippedMessage& m : shippedMessages()) {
        EXPECT_TRUE(identifier.match(m.name).hasMatch()) << "message " << m.number << " has the name \"" << m.name.toStdString() << "\"";
        EXPECT_FALSE(numberOfName.contains(m.name))
            << m.name.toStdString() << " names both message " << numberOfName.value(m.name) << " and message " << m.number;
        numberOfName.insert(m.name, m.number);
    }
    // The generated constants come from the same files.
    EXPECT_EQ(numberOfName.value(QStringLiteral("DatabaseLinkLost")), Msg::DatabaseLinkLost);
    EXPECT_EQ(numberOfName.value(QStringLiteral("NoDepartmentChosen")), Msg::NoDepartmentChosen);
}

// Runs the build's generator of lang/message_ids.h on message files written from `files`
// (file name -> content); answers its exit code, what it wrote and what it printed.
struct GeneratorRun {
    // Stays -1 when the generator was not run to its end: no python3, an input file that could not
    // be written, or a timeout. Tests compare with 0 or 1, so none of these can pass for a result.
    int exitCode = -1;
    QString header;
    QString errors;
};

// The files are passed to the generator in the order of the list, and that order matters to
// callers: in a clash between two files, the later one gets the blame.
GeneratorRun runMessageIdGenerator(const QList<QPair<QString, QString>>& files)
{
    GeneratorRun run;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        run.errors = QStringLiteral("python3 is not on the PATH");
        return run;
    }
    QTemporaryDir dir;
    // The script takes the header path first and the message files after it. The out/lang folders
    // do not exist in the fresh temporary folder, so the header appears only if the generator
    // makes them.
    QStringList args{QDir(QStringLiteral(ORV_TEST_DATA_DIR "/../../tools/make_message_ids.py")).absolutePath(),
                     dir.filePath(QStringLiteral("out/lang/message_ids.h"))};
    for (const auto& [name, content] : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return run;
        // Written as UTF-8 because the contents include Russian. The file object is destroyed at
        // the end of each pass, which closes the file before the generator starts.
        f.write(content.toUtf8());
        args << f.fileName();
    }
    QProcess p;
    p.start(python, args);
    if (!p.waitForFinished(60000))
        return run;
    run.exitCode = p.exitCode();
    run.errors = QString::fromUtf8(p.readAllStandardError());
    // A header that was not written leaves the field empty, and the tests of faulty input rely on
    // that.
    QFile out(args.at(1));
    if (out.open(QIODevice::ReadOnly))
        run.header = QString::fromUtf8(out.readAll());
    return run;
}

TEST(MessageIdGenerator, WritesTheNamesSortedByNumberWithTheirEnglishText)
{
    // The numbers arrive as 437, 349, 18 across two files, so sorted output can't come from input
    // order. The data also has a heading line starting with #, a CR LF line end and a blank line,
    // none of which may reach the header.
    const GeneratorRun run = runMessageIdGenerator({
        {QStringLiteral("b.tsv"), QStringLiteral("# number\tname\tRussian\tEnglish\n"
                                                 "437\tDatabaseLinkLost\tСвязь потеряна.\tThe link is lost.\r\n\n")},
        {QStringLiteral("a.tsv"), QStringLiteral("349\tNoDepartmentChosen\tНе выбрано.\tNo department is chosen.\\nTry again \\\\\n"
                                                 "18\tGoodsCardNotFound\tНет карточки.\tNo goods card.\n")},
    });
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.header.contains(QStringLiteral("namespace orv::Msg {"))) << run.header.toStdString();
    // In the 349 message, backslash and n are two characters in the file and become one space, so
    // the text fits on one comment line. The closing quote after its final backslashes matters: a
    // // comment that ended in a backslash would continue onto the next line and swallow the
    // enumerator.
    const QStringList expected{
        QStringLiteral("enum Id : int {\n"),
        QStringLiteral("    FreeText = 0,\n"),
        QStringLiteral("    // \"No goods card.\"\n    GoodsCardNotFound = 18,\n"),
        QStringLiteral("    // \"No department is chosen. Try again \\\\\"\n    NoDepartmentChosen = 349,\n"),
        QStringLiteral("    // \"The link is lost.\"\n    DatabaseLinkLost = 437,\n"),
        QStringLiteral("using MessageId = Msg::Id;"),
    };
    // Holds the position of the previous entry. An entry that is absent gives -1, which is below
    // every position, so one comparison catches both a missing entry and one out of order.
    qsizetype at = 0;
    for (const QString& entry : expected) {
        const qsizetype found = run.header.indexOf(entry);
        ASSERT_GE(found, at) << "missing or out of order: " << entry.toStdString() << "\nin:\n" << run.header.toStdString();
        at = found;
    }
}

TEST(MessageIdGenerator, StopsOnAFaultyLineNamingTheFileAndLine)
{
    const QString good = QStringLiteral("# number\tname\tRussian\tEnglish\n349\tNoDepartmentChosen\tНе выбрано.\tNo department.\n");
    // Each case puts one faulty file after the good one. Lines are counted as they stand in the
    // file, blank ones included: the first case opens with an empty line, so its fault is reported
    // at b.tsv:2. The last case has a single space as its English text, so the field count of 4 is
    // right and only the check for blank text can catch it.
    const struct {
        const char* fault;
        QString second;        // b.tsv, read after a.tsv = good
        QStringList expected;  // each must be in the error output
    } cases[] = {
        {"number used twice", QStringLiteral("\n349\tOther\tДругое.\tOther.\n"),
         {QStringLiteral("b.tsv:2: message number 349 is already used at "), QStringLiteral("a.tsv:2")}},
        {"name used twice", QStringLiteral("18\tNoDepartmentChosen\tДругое.\tOther.\n"),
         {QStringLiteral("b.tsv:1: message name NoDepartmentChosen is already used at "), QStringLiteral("a.tsv:2")}},
        {"name missing", QStringLiteral("18\tНет карточки.\tNo goods card.\n"), {QStringLiteral("b.tsv:1: 3 tab-separated fields, expected 4")}},
        {"stray tab", QStringLiteral("18\tGoodsCardNotFound\tНет\tкарточки.\tNo goods card.\n"), {QStringLiteral("b.tsv:1: 5 tab-separated fields")}},
        {"number not a number", QStringLiteral("18a\tGoodsCardNotFound\tНет карточки.\tNo goods card.\n"), {QStringLiteral("b.tsv:1: message number \"18a\"")}},
        {"number zero", QStringLiteral("0\tFreeText\tТекст.\tText.\n"), {QStringLiteral("b.tsv:1: message number \"0\"")}},
        {"name reserved", QStringLiteral("18\tFreeText\tТекст.\tText.\n"), {QStringLiteral("b.tsv:1: message name FreeText is reserved")}},
        {"name not an identifier", QStringLiteral("18\tgoods-card\tНет карточки.\tNo goods card.\n"), {QStringLiteral("b.tsv:1: message name \"goods-card\"")}},
        {"English missing", QStringLiteral("18\tGoodsCardNotFound\tНет карточки.\t \n"), {QStringLiteral("b.tsv:1: message 18 has no English text")}},
    };
    for (const auto& c : cases) {
        const GeneratorRun run = runMessageIdGenerator({{QStringLiteral("a.tsv"), good}, {QStringLiteral("b.tsv"), c.second}});
        // The exit code must be exactly 1, which tells a reported fault from a run that never
        // finished and left -1.
        EXPECT_EQ(run.exitCode, 1) << c.fault;
        // A half-written or partial header could be compiled by a later build step, so a fault
        // must leave none behind.
        EXPECT_TRUE(run.header.isEmpty()) << c.fault << ": a header was written";
        for (const QString& e : c.expected)
            EXPECT_TRUE(run.errors.contains(e)) << c.fault << ": \"" << e.toStdString() << "\" not in: " << run.errors.toStdString();
    }
}

TEST(ShippedTexts, EveryWordTheCodeTranslatesHasRussianAndEnglishText)
{
    QSet<QString> russian;
    QSet<QString> english;
    // A word may have several rows, for different windows. It counts as translated into a language
    // as soon as one of them has a text that is not blank. Case folding makes the later lookup
    // ignore letter case.
    for (const ShippedWord& w : shippedWords()) {
        if (!w.russian.trimmed().isEmpty())
            russian.insert(w.baseWord.toCaseFolded());
        if (!w.english.trimmed().isEmpty())
            english.insert(w.baseWord.toCaseFolded());
    }
    // TranslateWord(<context>, "<word>" or QStringLiteral("<word>") ...
    const QRegularExpression call(
        QStringLiteral("\\bTranslateWord\\s*\\(\\s*[^,;()]+(?:\\(\\))?\\s*,\\s*(?:QStringLiteral\\(|QLatin1String\\(|u)?\"((?:[^\"\\\\]|\\\\.)*)\""));
    // Only words given as literals can be found this way; a word passed in a variable does not
    // match the pattern.
    for (const auto& use : scanSources(call)) {
        const QString word = use.second.at(0);
        if (word.isEmpty() || word.startsWith(QLatin1String("cena_rozn")))
            continue;
        EXPECT_TRUE(russian.contains(word.toCaseFolded())) << use.first.toStdString() << ": \"" << word.toStdString() << "\" has no Russian text";
        EXPECT_TRUE(english.contains(word.toCaseFolded())) << use.first.toStdString() << ": \"" << word.toStdString() << "\" has no English text";
    }
}

// A posting's progress puts a caption of its own before the line counter, translated there.
TEST(ShippedTexts, EveryPostingProgressCaptionHasRussianAndEnglishText)
{
    QSet<QString> russian;
    QSet<QString> english;
    for (const ShippedWord& w : shippedWords()) {
        if (!w.russian.trimmed().isEmpty())
            russian.insert(w.baseWord.toCaseFolded());
        if (!w.english.trimmed().isEmpty())
            english.insert(w.baseWord.toCaseFolded());
    }
    // progress().start(<count>, QStringLiteral("<caption>")) and m_progress.start(...) alike.
    const QRegularExpression call(QStringLiteral("progress(?:\\(\\))?\\.start\\([^;]*,\\s*QStringLiteral\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)\\s*\\)"));
    // The count may itself contain commas and calls, as the pattern runs up to the last comma
    // before the caption but never past a semicolon. So progress().start(qMax(a, b),
    // QStringLiteral("Lines")) yields "Lines". The caption must be the last argument, and a start
    // without one is not matched.
    const auto uses = scanSources(call);
    ASSERT_FALSE(uses.isEmpty()) << "no posting progress with a caption found under " << sourceRoot().toStdString();
    for (const auto& use : uses) {
        const QString word = use.second.at(0);
        EXPECT_TRUE(russian.contains(word.toCaseFolded())) << use.first.toStdString() << ": \"" << word.toStdString() << "\" has no Russian text";
        EXPECT_TRUE(english.contains(word.toCaseFolded())) << use.first.toStdString() << ": \"" << word.toStdString() << "\" has no English text";
    }
}

TEST(ShippedTexts, EveryShippedTextIsComplete)
{
    // Repeated numbers are looked for in the list itself, since a hash keyed by number would
    // silently keep just one of the two.
    QSet<int> numbers;
    for (const ShippedMessage& m : shippedMessages()) {
        EXPECT_FALSE(numbers.contains(m.number)) << "message " << m.number << " is shipped twice";
        numbers.insert(m.number);
        EXPECT_FALSE(m.russian.isEmpty()) << m.number;
        EXPECT_FALSE(m.english.isEmpty()) << m.number;
    }
    for (const ShippedWord& w : shippedWords()) {
        EXPECT_FALSE(w.russian.isEmpty()) << w.baseWord.toStdString();
        EXPECT_FALSE(w.english.isEmpty()) << w.baseWord.toStdString();
    }
    const QList<ShippedLanguage> languages = shippedLanguages();
    // The size is asserted first so that the indexing below stays within the list. The order is
    // part of the check: each language sits at the index equal to its number.
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0].number, 0);
    EXPECT_EQ(languages[0].name, QStringLiteral("Russian"));
    EXPECT_EQ(languages[1].number, 1);
    EXPECT_EQ(languages[1].name, QStringLiteral("English"));
}

// Gives these tests a suite name of their own on top of the workstation fixture, which supplies
// lp() and ctx().
class ShippedRowsTest : public LocalWorkstationTest {};

TEST_F(ShippedRowsTest, LpHoldsTheLanguagesMessagesAndWordsOfBothLanguages)
{
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from lang")).toInt(), 2);
    EXPECT_EQ(lp().scalar(QStringLiteral("select lang_name from lang where lang_number=1")).toString(), QStringLiteral("English"));
    // Each shipped message or word becomes one row per language, so the count for either language
    // must equal the length of the shipped list, with no row missing or extra.
    const int messages = shippedMessages().size();
    const int words = shippedWords().size();
    for (int language : {0, 1}) {
        EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_msg where lang_number=?"), {language}).toInt(), messages);
        EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_word where lang_number=?"), {language}).toInt(), words);
    }
    EXPECT_EQ(lp().scalar(QStringLiteral("select lng_word from trans_table_word where lang_number=0 and base_word='USD'")).toString(),
              QStringLiteral("долл."));
}

TEST_F(ShippedRowsTest, InstallingAgainAddsOnlyWhatIsMissingAndKeepsEdits)
{
    // English rows are edited and Russian ones deleted, so a single installation has to do both
    // jobs: leave the first alone and bring back the second.
    lp().execute(QStringLiteral("update trans_table_msg set lng_msg='edited' where code_msg=437 and lang_number=1"));
    lp().execute(QStringLiteral("update trans_table_word set lng_word='edited' where base_word='USD' and lang_number=1"));
    lp().execute(QStringLiteral("update lang set lang_name='Englisch' where lang_number=1"));
    lp().execute(QStringLiteral("delete from trans_table_msg where code_msg=437 and lang_number=0"));
    lp().execute(QStringLiteral("delete from trans_table_word where base_word='USD' and lang_number=0"));
    lp().execute(QStringLiteral("delete from lang where lang_number=0"));

    installShippedRows(lp(), LocalDatabase::Lp);

    EXPECT_EQ(lp().scalar(QStringLiteral("select lng_msg from trans_table_msg where code_msg=437 and lang_number=1")).toString(),
              QStringLiteral("edited"));
    EXPECT_EQ(lp().scalar(QStringLiteral("select lng_word from trans_table_word where base_word='USD' and lang_number=1")).toString(),
              QStringLiteral("edited"));
    EXPECT_EQ(lp().scalar(QStringLiteral("select lang_name from lang where lang_number=1")).toString(), QStringLiteral("Englisch"));
    // Two rows means the deleted Russian one is back and the edited English one was recognised by
    // its key. Had the edit made it look missing, there would be three.
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_msg where code_msg=437")).toInt(), 2);
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_word where base_word='USD'")).toInt(), 2);
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from lang")).toInt(), 2);
}

// A start need not compare every shipped word again while nothing was taken from the table
// since the last; whatever took a shipped row away (deleted, its key changed, the table made
// again by another tool, the table's guards dropped) brings it back at the next opening.
TEST_F(ShippedRowsTest, AShippedWordTakenAwaySinceTheLastOpeningIsBackAtTheNext)
{
    // The cases run in order on the same database, each starting from what the one before left
    // behind. The last drops the triggers by name, so they have to exist again after the case
    // before it dropped the whole table, and its triggers with it.
    const struct {
        const char* name;
        QStringList statements;
    } cases[] = {
        {"deleted", {QStringLiteral("delete from trans_table_word where base_word='USD' and lang_number=0")}},
        {"its base word changed", {QStringLiteral("update trans_table_word set base_word='USD2' where base_word='USD' and lang_number=0")}},
        {"its window changed", {QStringLiteral("update trans_table_word set form_name='Other' where base_word='USD' and lang_number=0")}},
        {"its language changed", {QStringLiteral("update trans_table_word set lang_number=7 where base_word='USD' and lang_number=0")}},
        {"the table made again without it",
         {QStringLiteral("create table words_copy as select * from trans_table_word where not (base_word='USD' and lang_number=0)"),
          QStringLiteral("drop table trans_table_word"), QStringLiteral("alter table words_copy rename to trans_table_word")}},
        {"the guards dropped first",
         {QStringLiteral("drop trigger shipped_words_mark_on_delete"), QStringLiteral("drop trigger shipped_words_mark_on_rekey"),
          QStringLiteral("delete from trans_table_word where base_word='USD' and lang_number=0")}},
    };
    // Picks the general Russian row, the one tied to no window or control. Null and an empty
    // string both count as no window, hence the coalesce.
    const QString shippedRow =
        QStringLiteral("select count(*) from trans_table_word where lang_number=0 and base_word='USD' and coalesce(form_name, '')='' and coalesce(field_name, '')=''");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        installShippedRows(lp(), LocalDatabase::Lp);
        // A count of 1 before the statements and 0 after them proves that the case really took the
        // row away; otherwise its return would show nothing.
        ASSERT_EQ(lp().scalar(shippedRow).toInt(), 1);
        for (const QString& statement : k.statements)
            lp().execute(statement);
        ASSERT_EQ(lp().scalar(shippedRow).toInt(), 0);
        installShippedRows(lp(), LocalDatabase::Lp);
        EXPECT_EQ(lp().scalar(shippedRow).toInt(), 1);
        EXPECT_EQ(lp().scalar(QStringLiteral("select lng_word from trans_table_word where lang_number=0 and base_word='USD' and coalesce(form_name, '')=''")).toString(),
                  QStringLiteral("долл."));
        // At least, not exactly: a row whose key was changed stays in the table beside the
        // restored one. After the base word case, for example, both USD2 and USD are there for
        // language 0.
        for (int language : {0, 1})
            EXPECT_GE(lp().scalar(QStringLiteral("select count(*) from trans_table_word where lang_number=?"), {language}).toInt(), shippedWords().size());
    }
}

// A word is told apart by its base word, window and control, letter case ignored: the same key
// twice would leave one of its rows out of every workstation.
TEST(ShippedTexts, NoWordRowIsShippedTwice)
{
    QHash<QString, QString> seen;
    for (const ShippedWord& w : shippedWords()) {
        // The separator keeps the three parts apart, so that "ab" with window "c" and "a" with
        // window "bc" give different keys.
        const QString key = w.baseWord.toCaseFolded() + QLatin1Char('|') + w.formName.toCaseFolded() + QLatin1Char('|') + w.fieldName.toCaseFolded();
        EXPECT_FALSE(seen.contains(key)) << "\"" << w.baseWord.toStdString() << "\" for window \"" << w.formName.toStdString() << "\", control \""
                                         << w.fieldName.toStdString() << "\" is shipped twice";
        seen.insert(key, w.english);
    }
}

// A window with no row of its own for a word shows the word's general row. Without one the
// word's first row in the table would serve it, and a row added for one window would rename
// the word in every other window; so every word that has rows for windows has a general row,
// and a window without rows reads exactly that row's text, in both languages.
TEST_F(ShippedRowsTest, EveryWordWithWindowRowsHasAGeneralRowThatOtherWindowsRead)
{
    struct Texts {
        QString spelling;
        // Index 0 is Russian and 1 English, matching the language numbers the loop below uses.
        QStringList general[2];  // the texts of its general rows, by language
        bool windowRows = false;
    };
    QHash<QString, Texts> words;
    for (const ShippedWord& w : shippedWords()) {
        // Creates the entry on first sight of the word. The reference is used only within this
        // pass, because a later insertion may move the hash's contents.
        Texts& t = words[w.baseWord.toCaseFolded()];
        t.spelling = w.baseWord;
        // A row is general only when both names are empty; one that names just a control counts
        // among the window rows.
        if (w.formName.isEmpty() && w.fieldName.isEmpty()) {
            t.general[0] << w.russian;
            t.general[1] << w.english;
        } else {
            t.windowRows = true;
        }
    }
    for (const int language : {0, 1}) {
        // The language is set before InitTTW loads the word table, so that the table is read in
        // the language under test. Both steps are repeated for the second language.
        SetLocalParam(ctx(), QStringLiteral("code_lng"), language);
        InitTTW(ctx());
        for (const Texts& t : std::as_const(words)) {
            if (!t.windowRows)
                continue;
            // Checked first, because the comparison below needs a general text to compare with.
            ASSERT_FALSE(t.general[language].isEmpty()) << "\"" << t.spelling.toStdString() << "\" has rows for windows but no general row";
            // The table as the program loads it; TranslateWord would also put names on price columns.
            const QString shown = translationState(ctx()).word_table.translate(t.spelling, QStringLiteral("a window without rows"), QStringLiteral("a control"));
            EXPECT_TRUE(t.general[language].contains(shown))
                << "language " << language << ": \"" << t.spelling.toStdString() << "\" reads \"" << shown.toStdString()
                << "\" in a window without rows, not its general row \"" << t.general[language].join(QStringLiteral("\", \"")).toStdString() << "\"";
        }
    }
}

} // namespace
} // namespace orv::test
