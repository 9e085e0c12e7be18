#include "lang/translation_tables.h"
#include "db/transaction.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/rowset_xml.h"
#include "schema/local_tables.h"
#include "schema/schema_def.h"

#include <QSet>
#include <functional>

namespace orv {

namespace {

const TranslationTableInfo kWords{QStringLiteral("trans_table_word"), QStringLiteral("ttw_number"), QStringLiteral("base_word"),
                                  QStringLiteral("TTWord.xml")};
const TranslationTableInfo kMessages{QStringLiteral("trans_table_msg"), QStringLiteral("ttm_number"), QStringLiteral("code_msg"),
                                     QStringLiteral("TTMsg.xml")};

// Runs work in one transaction of the connection. On a failure what was done so far is kept
// (committed), as if every row had been stored on its own, and the failure goes on.
void keepingDoneRows(Connection& c, const std::function<void()>& work)
{
    Transaction t(c);
    try {
        work();
    } catch (...) {
        try {
            t.commit();
        } catch (...) {
            // The guard rolls back what could not be kept.
        }
        throw;
    }
    t.commit();
}

QString textOf(const QVariant& v)
{
    return NzValue(v, QString()).toString();
}

const TableDef* tableDefinition(const QString& name)
{
    static const QList<TableDef> tables = localTables(LocalDatabase::Lp);
    for (const TableDef& t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Whether a stored row is the same row as a file row: the language equal and the match column
// equal exactly (letter case counting); a Null equals nothing.
bool sameRow(const Recordset& stored, const XmlRowset& file, const QVariantList& row, const QString& matchColumn)
{
    for (const QString& column : {QStringLiteral("lang_number"), matchColumn}) {
        const int f = file.columnIndex(column);
        if (f < 0)
            return false;
        const QVariant a = stored.value(column);
        const QVariant b = row.value(f);
        if (isNullOrEmpty(a) || isNullOrEmpty(b))
            return false;
        if (column == QLatin1String("base_word")) {
            if (a.toString() != b.toString())
                return false;
        } else if (a.toLongLong() != b.toLongLong()) {
            return false;
        }
    }
    return true;
}

} // namespace

const TranslationTableInfo& translationTableInfo(TranslationTable which)
{
    return which == TranslationTable::Words ? kWords : kMessages;
}

QList<LanguageEntry> readLanguages(Connection& lp)
{
    QList<LanguageEntry> out;
    Recordset rs;
    rs.open(lp, QStringLiteral("select * from lang order by lang_number"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back({NzValue(rs.value(QStringLiteral("lang_number")), 0).toInt(), textOf(rs.value(QStringLiteral("lang_name")))});
    return out;
}

int addLanguage(Connection& lp, const QString& name)
{
    Recordset rs;
    rs.open(lp, QStringLiteral("select * from lang where lang_name=?"), {name}, LockType::Optimistic);
    if (!rs.eof())
        return -1;
    const QVariant max = lp.scalar(QStringLiteral("select max(lang_number) as lmax from lang"));
    const int number = isNullOrEmpty(max) ? 1 : max.toInt() + 1;
    rs.addNew();
    rs.setValue(QStringLiteral("lang_number"), number);
    rs.setValue(QStringLiteral("lang_name"), name);
    rs.update();
    return number;
}

RecordsetPtr openLanguageRows(Connection& lp, TranslationTable which, int language)
{
    const TranslationTableInfo& info = translationTableInfo(which);
    auto rs = std::make_unique<Recordset>();
    rs->open(lp, QStringLiteral("select * from %1 where lang_number=? order by %2").arg(info.table, info.key), {language},
             LockType::Optimistic);
    return rs;
}

int refreshLanguage(Recordset& words, Recordset& messages, int language)
{
    Connection& lp = words.connection().get();
    int added = 0;
    keepingDoneRows(lp, [&] {
        QSet<QString> haveWords;
        {
            const auto rows = words.clone();
            for (rows->moveFirst(); !rows->eof(); rows->moveNext())
                haveWords.insert(textOf(rows->value(QStringLiteral("base_word"))).toCaseFolded());
        }
        Recordset base;
        base.open(lp, QStringLiteral("select * from trans_table_word where lang_number=0"));
        for (base.moveFirst(); !base.eof(); base.moveNext()) {
            const QString word = textOf(base.value(QStringLiteral("base_word")));
            if (haveWords.contains(word.toCaseFolded()))
                continue;
            words.addNew();
            words.setValue(QStringLiteral("lang_number"), language);
            words.setValue(QStringLiteral("base_word"), base.value(QStringLiteral("base_word")));
            words.setValue(QStringLiteral("rus_word"), base.value(QStringLiteral("rus_word")));
            words.setValue(QStringLiteral("lng_word"), QString(""));
            words.setValue(QStringLiteral("form_name"), QString(""));
            words.setValue(QStringLiteral("field_name"), QString(""));
            words.update();
            haveWords.insert(word.toCaseFolded());
            ++added;
        }

        QSet<qlonglong> haveMessages;
        {
            const auto rows = messages.clone();
            for (rows->moveFirst(); !rows->eof(); rows->moveNext())
                if (!isNullOrEmpty(rows->value(QStringLiteral("code_msg"))))
                    haveMessages.insert(rows->value(QStringLiteral("code_msg")).toLongLong());
        }
        base.open(lp, QStringLiteral("select * from trans_table_msg where lang_number=0"));
        for (base.moveFirst(); !base.eof(); base.moveNext()) {
            const QVariant code = base.value(QStringLiteral("code_msg"));
            if (isNullOrEmpty(code) || haveMessages.contains(code.toLongLong()))
                continue;
            messages.addNew();
            messages.setValue(QStringLiteral("lang_number"), language);
            messages.setValue(QStringLiteral("code_msg"), code);
            messages.setValue(QStringLiteral("rus_msg"), base.value(QStringLiteral("rus_msg")));
            messages.setValue(QStringLiteral("msg_off"), base.value(QStringLiteral("msg_off")));
            messages.setValue(QStringLiteral("lng_msg"), QString(""));
            messages.update();
            haveMessages.insert(code.toLongLong());
            ++added;
        }
    });
    return added;
}

void exportTranslationTable(const Recordset& rows, TranslationTable which, const QString& path)
{
    saveRowsetXml(rows, path, tableDefinition(translationTableInfo(which).table));
}

int importTranslationTable(Connection& lp, TranslationTable which, const QString& path)
{
    const TranslationTableInfo& info = translationTableInfo(which);
    const XmlRowset file = readRowsetXml(path);
    const int key = file.columnIndex(info.key);
    if (key < 0)
        throw Error(ErrorNumber::ItemNotFound,
                    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(info.key));
    int done = 0;
    keepingDoneRows(lp, [&] {
        for (const QVariantList& row : file.rows) {
            Recordset rs;
            rs.open(lp, QStringLiteral("select * from %1 where %2=?").arg(info.table, info.key), {row.value(key)}, LockType::Optimistic);
            if (rs.eof() || !sameRow(rs, file, row, info.matchColumn))
                rs.addNew();
            if (file.columns.size() > rs.fieldCount())
                throw Error(ErrorNumber::ItemNotFound,
                            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
            for (int i = 1; i < file.columns.size(); ++i)
                rs.setValue(i, row.value(i));
            rs.update();
            ++done;
        }
    });
    return done;
}

void addMissingBaseWords(Connection& db, const QStringList& captions)
{
    if (captions.isEmpty() || !tableExistsInCatalogue(db, kWords.table))
        return;
    QStringList unique;
    QSet<QString> seen;
    for (const QString& c : captions) {
        if (c.isEmpty() || seen.contains(c.toCaseFolded()))
            continue;
        seen.insert(c.toCaseFolded());
        unique << c;
    }
    // A few hundred marks a statement stay well inside both engines' limits.
    constexpr int kChunk = 200;
    for (int from = 0; from < unique.size(); from += kChunk) {
        const QStringList chunk = unique.mid(from, kChunk);
        QVariantList params;
        QStringList marks;
        for (const QString& c : chunk) {
            params << c;
            marks << QStringLiteral("?");
        }
        QSet<QString> have;
        Cursor q = db.query(QStringLiteral("select base_word from trans_table_word where lang_number=0 and base_word in (") + marks.join(QLatin1Char(',')) +
                                QLatin1Char(')'),
                            params);
        while (q.next())
            have.insert(q.value(0).toString().toCaseFolded());
        QVariantList values;
        QStringList rows;
        for (const QString& c : chunk) {
            if (have.contains(c.toCaseFolded()))
                continue;
            values << c << c;
            rows << QStringLiteral("(?, ?, 0)");
        }
        if (!rows.isEmpty())
            db.execute(QStringLiteral("insert into trans_table_word (base_word, lng_word, lang_number) values ") + rows.join(QLatin1Char(',')), values);
    }
}

} // namespace orv
