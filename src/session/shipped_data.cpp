#include "session/shipped_data.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "session/named_sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

namespace orv {

namespace {

constexpr int kRussian = 0;
constexpr int kEnglish = 1;

QString unescape(QString s)
{
    s.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return s;
}

// The data lines of a shipped text file, split at tabs, cells trimmed and unescaped.
QList<QStringList> tableLines(const QString& path)
{
    QList<QStringList> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString& c : cells)
            c = unescape(c.trimmed());
        out << cells;
    }
    return out;
}

QList<QStringList> folderLines(const QString& folder)
{
    QList<QStringList> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        out += tableLines(dir.filePath(name));
    return out;
}

// Each shipped table is compared and filled inside one write transaction: a start of the
// program on the same workstation at the same moment waits for it, and then finds the rows
// there instead of adding them a second time.

void installLanguages(Connection& c)
{
    const QList<ShippedLanguage> languages = shippedLanguages();
    Transaction t(c);
    QSet<int> have;
    {
        Cursor q = c.query(QStringLiteral("select lang_number from lang"));
        while (q.next())
            have.insert(q.value(0).toInt());
    }
    for (const ShippedLanguage& l : languages)
        if (!have.contains(l.number))
            c.execute(QStringLiteral("insert into lang (lang_number, lang_name) values (?, ?)"), {l.number, l.name});
    t.commit();
}

void installMessages(Connection& c)
{
    const QList<ShippedMessage> messages = shippedMessages();
    if (messages.isEmpty())
        return;
    Transaction t(c);
    QSet<QPair<int, int>> have;
    {
        Cursor q = c.query(QStringLiteral("select lang_number, code_msg from trans_table_msg"));
        while (q.next())
            have.insert({q.value(0).toInt(), q.value(1).toInt()});
    }
    for (const ShippedMessage& m : messages) {
        const QPair<int, QString> rows[] = {{kRussian, m.russian}, {kEnglish, m.english}};
        for (const auto& r : rows) {
            if (have.contains({r.first, m.number}))
                continue;
            c.execute(QStringLiteral("insert into trans_table_msg (code_msg, lang_number, rus_msg, lng_msg, msg_off) values (?, ?, ?, ?, 0)"),
                      {m.number, r.first, m.russian, r.second});
            have.insert({r.first, m.number});
        }
    }
    t.commit();
}

// A word row is told apart by its language, base word, window and control, letter case
// ignored and a Null read as "".
QString wordKey(int language, const QString& base, const QString& form, const QString& field)
{
    return QString::number(language) + QLatin1Char('\x1f') + base.toCaseFolded() + QLatin1Char('\x1f') + form.toCaseFolded() +
           QLatin1Char('\x1f') + field.toCaseFolded();
}

// The words' table keeps a mark of the shipped set it was last found complete for, so that a
// start need not compare every shipped word again. Triggers take the mark away as soon as a row
// is deleted or its key changes (by this program or any other); a table made again loses its
// triggers, and a mark found without both of them is not believed. While the mark stands with
// the fingerprint of this program's words, every row it vouched for is still there.
const QString kWordsMarkTable = QStringLiteral("shipped_words_mark");
const QStringList kWordsMarkTriggers{QStringLiteral("shipped_words_mark_on_delete"), QStringLiteral("shipped_words_mark_on_rekey")};

QByteArray shippedWordsFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QDir dir(QStringLiteral(":/shipped/lang/words"));
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The shipped words %1 cannot be read.").arg(name));
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(f.readAll());
        hash.addData(QByteArrayView("\0", 1));
    }
    return hash.result().toHex();
}

// Whether the words were found complete for `fingerprint` and nothing was taken since; makes
// the mark's table and triggers where they are missing.
bool wordsMarked(Connection& c, const QByteArray& fingerprint)
{
    const int triggers = c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'trigger' and tbl_name = 'trans_table_word' and name in (?, ?)"),
                                  {kWordsMarkTriggers.at(0), kWordsMarkTriggers.at(1)})
                             .toInt();
    c.execute(QStringLiteral("create table if not exists %1 (fingerprint text not null)").arg(kWordsMarkTable));
    if (triggers == 2)
        return c.scalar(QStringLiteral("select count(*) from %1 where fingerprint = ?").arg(kWordsMarkTable), {QString::fromLatin1(fingerprint)}).toInt() > 0;
    c.execute(QStringLiteral("delete from %1").arg(kWordsMarkTable));
    c.execute(QStringLiteral("create trigger if not exists %1 after delete on trans_table_word begin delete from %2; end")
                  .arg(kWordsMarkTriggers.at(0), kWordsMarkTable));
    c.execute(QStringLiteral("create trigger if not exists %1 after update of lang_number, base_word, form_name, field_name on trans_table_word "
                             "begin delete from %2; end")
                  .arg(kWordsMarkTriggers.at(1), kWordsMarkTable));
    return false;
}

void markWords(Connection& c, const QByteArray& fingerprint)
{
    c.execute(QStringLiteral("delete from %1").arg(kWordsMarkTable));
    c.execute(QStringLiteral("insert into %1 (fingerprint) values (?)").arg(kWordsMarkTable), {QString::fromLatin1(fingerprint)});
}

void installWords(Connection& c)
{
    Transaction t(c);
    const QByteArray fingerprint = shippedWordsFingerprint();
    if (wordsMarked(c, fingerprint)) {
        t.commit();
        return;
    }
    const QList<ShippedWord> words = shippedWords();
    QSet<QString> have;
    {
        Cursor q = c.query(QStringLiteral("select lang_number, base_word, form_name, field_name from trans_table_word where lang_number in (?, ?)"),
                           {kRussian, kEnglish});
        while (q.next())
            have.insert(wordKey(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
    }
    for (const ShippedWord& w : words) {
        const QPair<int, QString> rows[] = {{kRussian, w.russian}, {kEnglish, w.english}};
        for (const auto& r : rows) {
            const QString key = wordKey(r.first, w.baseWord, w.formName, w.fieldName);
            if (have.contains(key))
                continue;
            c.execute(QStringLiteral("insert into trans_table_word (lang_number, rus_word, base_word, lng_word, form_name, field_name) "
                                     "values (?, ?, ?, ?, ?, ?)"),
                      {r.first, w.russian, w.baseWord, r.second, w.formName, w.fieldName});
            have.insert(key);
        }
    }
    markWords(c, fingerprint);
    t.commit();
}

// A shipped report text: its comment lines dropped and its lines joined by blanks, so the
// text stays one line wherever the run wraps it or writes it out.
QString shippedReportSql(const QString& file)
{
    if (file.isEmpty())
        return {};
    QFile f(QStringLiteral(":/shipped/reports/sql/") + file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The shipped report text %1 cannot be read.").arg(file));
    QStringList kept;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QStringLiteral("--")))
            kept << t;
    }
    return kept.join(QLatin1Char(' '));
}

// The built-in reports and their variants: a report number or a variant (of its language) the
// list lacks is added; rows that are there, a user's changes included, are left as they are.
void installReports(Connection& c)
{
    const QList<QStringList> reports = tableLines(QStringLiteral(":/shipped/reports/report_list.tsv"));
    const QList<QStringList> variants = tableLines(QStringLiteral(":/shipped/reports/report_call.tsv"));
    Transaction t(c);
    QSet<int> have;
    {
        Cursor q = c.query(QStringLiteral("select report_number from reports"));
        while (q.next())
            have.insert(q.value(0).toInt());
    }
    static const char* const flags[] = {"point_select", "cli_group_select", "client_select", "kat_select", "tovar_select",
                                        "articl_select", "agent_select", "start_date_on", "end_date_on"};
    QString columns = QStringLiteral("report_number, report_name, def_value, vid_money, paper_size, visible, order_by, sql_instruction");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?");
    for (const char* f : flags) {
        columns += QStringLiteral(", ") + QLatin1String(f);
        marks += QStringLiteral(", ?");
    }
    const QString insert = QStringLiteral("insert into reports (%1) values (%2)").arg(columns, marks);
    for (const QStringList& r : reports) {
        const int number = r.value(0).toInt();
        if (r.size() < 8 || have.contains(number))
            continue;
        QVariantList values{number, r.at(1), r.at(2).toInt(), r.at(3).toInt(), r.at(4).toInt(), r.at(5).toInt(), r.at(7),
                            shippedReportSql(r.value(8))};
        const QString set = r.at(6);
        for (int i = 0; i < 9; ++i)
            values << (i < set.size() && set.at(i) == QLatin1Char('1') ? 1 : 0);
        c.execute(insert, values);
    }
    QSet<QString> haveVariants;
    {
        Cursor q = c.query(QStringLiteral("select report_number, vid_rep, lang_number from report_call where user_report=0"));
        while (q.next())
            haveVariants.insert(QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()));
    }
    for (const QStringList& v : variants) {
        if (v.size() < 4)
            continue;
        const QString key = QStringLiteral("%1/%2/%3").arg(v.at(0).toInt()).arg(v.at(1).toInt()).arg(v.at(2).toInt());
        if (haveVariants.contains(key))
            continue;
        c.execute(QStringLiteral("insert into report_call (report_number, vid_rep, lang_number, rep_vid_name, user_report) values (?, ?, ?, ?, 0)"),
                  {v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt(), v.at(3)});
        haveVariants.insert(key);
    }
    t.commit();
}

} // namespace

QList<ShippedMessage> shippedMessages()
{
    QList<ShippedMessage> out;
    for (const QStringList& cells : folderLines(QStringLiteral(":/shipped/lang/messages"))) {
        bool ok = false;
        const int number = cells.value(0).toInt(&ok);
        if (!ok || cells.size() < 4)
            continue;
        out.push_back({number, cells.at(1), cells.at(2), cells.at(3)});
    }
    return out;
}

QList<ShippedWord> shippedWords()
{
    QList<ShippedWord> out;
    for (const QStringList& cells : folderLines(QStringLiteral(":/shipped/lang/words"))) {
        if (cells.size() < 5 || cells.at(0).isEmpty())
            continue;
        out.push_back({cells.at(0), cells.at(1), cells.at(2), cells.at(3), cells.at(4)});
    }
    return out;
}

QList<ShippedLanguage> shippedLanguages()
{
    QList<ShippedLanguage> out;
    for (const QStringList& cells : tableLines(QStringLiteral(":/shipped/lang/languages.tsv"))) {
        bool ok = false;
        const int number = cells.value(0).toInt(&ok);
        if (!ok || cells.size() < 2)
            continue;
        out.push_back({number, cells.at(1)});
    }
    return out;
}

void installShippedRows(Connection& connection, LocalDatabase which)
{
    if (which == LocalDatabase::Reports)
        installReports(connection);
    if (which != LocalDatabase::Lp)
        return;
    installLanguages(connection);
    installMessages(connection);
    installWords(connection);
    installShippedQueries(connection);
}

} // namespace orv
