/*
 * Reads the text of a message box and lists what a user should not meet there: database engine
 * wording, raw error numbers, column names, words in the other script, or a message that does not
 * match its catalogue entry. The constructor gathers the catalogue, the permitted words and the
 * column names for one interface language. allow() widens the permitted words and has to run
 * before the boxes that need them are read. faultsOf() then judges one box at a time without
 * changing that state, and an empty list means nothing was found.
 */
#include "shell/gui/every_gesture_reading.h"

#include "lang/message_ids.h"
#include "schema/main_schema.h"
#include "session/shipped_data.h"

#include <QRegularExpression>

namespace orv::test::gesture {

namespace {

// What the engines and their drivers say in their own words: SQLite, PostgreSQL (libpq and the
// server) and Qt's SQL drivers.
const QRegularExpression& engineWords()
{
    // Matching ignores case, so the alternative for ERROR: also catches "error:" in any text. The
    // pattern is compiled once and shared by later calls.
    static const QRegularExpression words(
        QStringLiteral("no such (table|column|function|savepoint)|syntax error|constraint failed|(unique|not null|foreign key|check) constraint"
                       "|database (table )?is locked|sql logic error|datatype mismatch|unrecognized token|incomplete input|has no column named"
                       "|ambiguous column name|misuse of aggregate|wrong number of arguments|near \"|cannot (start|commit|rollback)"
                       "|readonly database|disk i/o error|file is not a database|already exists|column index out of range|unable to open database"
                       "|\\b(ERROR|FATAL|DETAIL|HINT):|SQLSTATE|violates .* constraint|duplicate key value|invalid input syntax"
                       "|current transaction is aborted|does not exist|operator does not exist|could not (connect|translate|serialize|obtain)"
                       "|permission denied for|is ambiguous|value too long for type|out of range for type|division by zero|deadlock detected"
                       "|server closed the connection|no connection to the server|terminating connection|connection to server"
                       "|canceling statement|there is no parameter|bind message supplies|prepared statement|must appear in the group by"
                       "|unable to (fetch|execute|prepare|bind)|driver not loaded|parameter count mismatch"),
        QRegularExpression::CaseInsensitiveOption);
    return words;
}

// An error number of the data layer's kind (ADO's are ten digits below zero).
const QRegularExpression& rawNumber()
{
    // Needs at least six digits after the minus: -2147217900 matches, -12345 does not. The
    // lookbehind rejects a minus that follows a letter, digit or dot, so 050-1234567 is left
    // alone.
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])-\\d{6,}"));
    return number;
}

// A text the error report shows: its number, a space, its description.
const QRegularExpression& reportedFailure()
{
    // "12 Disk full" matches, while "12: Disk full" does not, because the space must follow the
    // digits directly.
    static const QRegularExpression failure(QStringLiteral("^-?\\d+ \\S"));
    return failure;
}

// Paths, file names, addresses: a box may name them in any script.
QString withoutPaths(QString text)
{
    // A space takes the place of each match, so the words on either side do not run together.
    static const QRegularExpression paths(QStringLiteral("\\S*[/\\\\]\\S*|\\S+\\.[A-Za-z0-9]{1,5}\\b|\\S+@\\S+"));
    return text.replace(paths, QStringLiteral(" "));
}

QStringList wordsOf(const QString& text, bool latin)
{
    // The word boundaries treat digits and underscores as part of a word, so user_name yields no
    // Latin words. Latin runs shorter than three letters are ignored.
    static const QRegularExpression latinWord(QStringLiteral("\\b[A-Za-z]{3,}\\b"));
    static const QRegularExpression cyrillicWord(QStringLiteral("[\\x{0400}-\\x{04FF}]{2,}"));
    QStringList out;
    for (auto m = (latin ? latinWord : cyrillicWord).globalMatch(text); m.hasNext();)
        out << m.next().captured(0).toLower();
    return out;
}

// The part of a catalogue text before its first parameter: what every box of the number begins
// with after "N: ".
QString leadOf(const QString& text)
{
    // "Document <param1> is closed" gives "Document". A text that opens with a parameter gives an
    // empty lead, which every box contains, so that check then passes.
    const qsizetype marker = text.indexOf(QLatin1String("<param"));
    return (marker < 0 ? text : text.left(marker)).trimmed();
}

} // namespace

BoxReading::BoxReading(bool russian) : m_russian(russian)
{
    for (const ShippedMessage& m : shippedMessages()) {
        m_catalogue.insert(m.number, russian ? m.russian : m.english);
        if (m.russian.trimmed().isEmpty() || m.english.trimmed().isEmpty())
            m_incomplete.insert(m.number);
        // The flag asks for the opposite script: Latin words from Russian texts, Cyrillic words
        // from English ones. The set thus holds the foreign words the program's own texts already
        // use, and faultsOfText() accepts these.
        for (const QString& w : wordsOf(withoutPaths(russian ? m.russian : m.english), russian))
            m_ownWords.insert(w);
    }
    for (const ShippedWord& w : shippedWords())
        for (const QString& word : wordsOf(withoutPaths(russian ? w.russian : w.english), russian))
            m_ownWords.insert(word);
    for (const TableDef& t : currentMainTables()) {
        // Names without an underscore, such as point, are left out because they may be ordinary
        // words; the identifier pattern in faultsOfText() requires an underscore as well.
        if (t.name.contains(QLatin1Char('_')))
            m_columns.insert(t.name);
        for (const ColumnDef& c : t.columns)
            if (c.name.contains(QLatin1Char('_')))
                m_columns.insert(c.name);
    }
}

void BoxReading::allow(const QStringList& texts)
{
    for (const QString& t : texts)
        for (const bool latin : {true, false})
            for (const QString& w : wordsOf(t, latin))
                m_ownWords.insert(w);
}

QStringList BoxReading::faultsOf(const MessageRequest& box) const
{
    QStringList out;
    const bool free = box.number == 0 || box.number == Msg::FreeText;
    if (!free) {
        // The chain reports at most one catalogue fault per box, the most basic first.
        if (!m_catalogue.contains(box.number) || box.text.contains(QLatin1String("Message missing")))
            out << QStringLiteral("message %1 is not in the catalogue").arg(box.number);
        else if (m_incomplete.contains(box.number))
            out << QStringLiteral("message %1 has no text in one of the languages").arg(box.number);
        else if (const QString lead = leadOf(m_catalogue.value(box.number)); !box.text.contains(lead))
            out << QStringLiteral("message %1 does not show its %2 text: \"%3\"").arg(box.number).arg(m_russian ? "Russian" : "English", box.text);
        // The parameters the text shows (a caller may hand more than its message takes).
        const QString template_ = m_catalogue.value(box.number);
        // Index 0 stands for <param1>. With the template "Sum <param1>" and two parameters, only
        // the first is read. For an unknown number the template is empty and no parameter is read.
        for (qsizetype i = 0; i < box.params.size(); ++i)
            if (template_.contains(QStringLiteral("<param%1>").arg(i + 1)))
                out << faultsOfText(box.params[i], false);
    } else {
        out << faultsOfText(box.text, true);
    }
    // Two parameters with the same text would otherwise report the same fault twice.
    out.removeDuplicates();
    return out;
}

QStringList BoxReading::faultsOfText(const QString& text, bool free) const
{
    QStringList out;
    const auto quoted = [&](const QString& what) { return QStringLiteral("%1: \"%2\"").arg(what, text.left(300)); };
    // Only free text is tested for this, since a parameter may rightly begin with a number.
    if (free && reportedFailure().match(text).hasMatch())
        out << quoted(QStringLiteral("an error report"));
    if (engineWords().match(text).hasMatch())
        out << quoted(QStringLiteral("the engine's own words"));
    if (rawNumber().match(text).hasMatch())
        out << quoted(QStringLiteral("a raw error number"));
    static const QRegularExpression identifier(QStringLiteral("\\b[a-z][a-z0-9]*(?:_[a-z0-9]+)+\\b"));
    // The checks above read the full text; those below read it without paths, whose parts could
    // look like column names or foreign words.
    const QString bare = withoutPaths(text);
    for (auto m = identifier.globalMatch(bare); m.hasNext();) {
        const QString name = m.next().captured(0);
        if (m_columns.contains(name)) {
            out << quoted(QStringLiteral("the column name %1").arg(name));
            // One column name is enough to report the text.
            break;
        }
    }
    QStringList foreign;
    // Collects the same script as the constructor did, so a Russian interface looks for Latin
    // words here. All unknown words go into a single fault.
    for (const QString& w : wordsOf(bare, m_russian))
        if (!m_ownWords.contains(w))
            foreign << w;
    if (!foreign.isEmpty())
        out << quoted(QStringLiteral("%1 words (%2) in a %3 interface").arg(m_russian ? "English" : "Russian", foreign.join(QLatin1Char(' ')),
                                                                           m_russian ? "Russian" : "English"));
    return out;
}

} // namespace orv::test::gesture
