#include "session/shipped_data.h"

#include "db/connection.h"
#include "lang/workstation_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace orv::test {
namespace {

// The program's sources: the test data folder sits in tests/, beside src/.
QString sourceRoot()
{
    return QDir(QStringLiteral(ORV_TEST_DATA_DIR "/../../src")).absolutePath();
}

// Every match of a pattern in the program's sources, as "file: captured text".
QList<QPair<QString, QStringList>> scanSources(const QRegularExpression& pattern)
{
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
            for (int i = 1; i <= pattern.captureCount(); ++i)
                captured << hit.captured(i);
            out.push_back({QDir(sourceRoot()).relativeFilePath(path), captured});
        }
    }
    return out;
}

TEST(ShippedTexts, EveryMessageNumberTheCodeUsesHasRussianAndEnglishText)
{
    QHash<int, ShippedMessage> shipped;
    for (const ShippedMessage& m : shippedMessages())
        shipped.insert(m.number, m);
    // ShowMessage(<context>, <number> ...: the context is any expression without a comma.
    const QRegularExpression call(QStringLiteral("\\bShowMessage\\s*\\(\\s*[^,;()]+(?:\\(\\))?\\s*,\\s*(\\d+)\\s*[,)]"));
    const auto uses = scanSources(call);
    ASSERT_FALSE(uses.isEmpty()) << "no ShowMessage calls found under " << sourceRoot().toStdString();
    for (const auto& use : uses) {
        const int number = use.second.at(0).toInt();
        if (number == 0)   // a free text
            continue;
        ASSERT_TRUE(shipped.contains(number)) << use.first.toStdString() << ": message " << number << " has no shipped text";
        EXPECT_FALSE(shipped[number].russian.trimmed().isEmpty()) << "message " << number << " has no Russian text";
        EXPECT_FALSE(shipped[number].english.trimmed().isEmpty()) << "message " << number << " has no English text";
    }
}

TEST(ShippedTexts, EveryWordTheCodeTranslatesHasRussianAndEnglishText)
{
    QSet<QString> russian;
    QSet<QString> english;
    for (const ShippedWord& w : shippedWords()) {
        if (!w.russian.trimmed().isEmpty())
            russian.insert(w.baseWord.toCaseFolded());
        if (!w.english.trimmed().isEmpty())
            english.insert(w.baseWord.toCaseFolded());
    }
    // TranslateWord(<context>, "<word>" or QStringLiteral("<word>") ...
    const QRegularExpression call(
        QStringLiteral("\\bTranslateWord\\s*\\(\\s*[^,;()]+(?:\\(\\))?\\s*,\\s*(?:QStringLiteral\\(|QLatin1String\\(|u)?\"((?:[^\"\\\\]|\\\\.)*)\""));
    for (const auto& use : scanSources(call)) {
        const QString word = use.second.at(0);
        if (word.isEmpty() || word.startsWith(QLatin1String("cena_rozn")))
            continue;
        EXPECT_TRUE(russian.contains(word.toCaseFolded())) << use.first.toStdString() << ": \"" << word.toStdString() << "\" has no Russian text";
        EXPECT_TRUE(english.contains(word.toCaseFolded())) << use.first.toStdString() << ": \"" << word.toStdString() << "\" has no English text";
    }
}

TEST(ShippedTexts, EveryShippedTextIsComplete)
{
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
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0].number, 0);
    EXPECT_EQ(languages[0].name, QStringLiteral("Russian"));
    EXPECT_EQ(languages[1].number, 1);
    EXPECT_EQ(languages[1].name, QStringLiteral("English"));
}

class ShippedRowsTest : public LocalWorkstationTest {};

TEST_F(ShippedRowsTest, LpHoldsTheLanguagesMessagesAndWordsOfBothLanguages)
{
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from lang")).toInt(), 2);
    EXPECT_EQ(lp().scalar(QStringLiteral("select lang_name from lang where lang_number=1")).toString(), QStringLiteral("English"));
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
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_msg where code_msg=437")).toInt(), 2);
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from trans_table_word where base_word='USD'")).toInt(), 2);
    EXPECT_EQ(lp().scalar(QStringLiteral("select count(*) from lang")).toInt(), 2);
}

} // namespace
} // namespace orv::test
