#include "lang/word_table.h"

#include "db/recordset.h"
#include "db/value.h"

namespace orv {

namespace {
QString textOf(const QVariant& v)
{
    return NzValue(v, QString()).toString();
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}

void WordTable::load(const Recordset& rows)
{
    close();
    const std::unique_ptr<Recordset> rs = rows.clone();
    const int base = rs->fieldIndex(QStringLiteral("base_word"));
    const int form = rs->fieldIndex(QStringLiteral("form_name"));
    const int field = rs->fieldIndex(QStringLiteral("field_name"));
    const int lng = rs->fieldIndex(QStringLiteral("lng_word"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        WordRow row;
        row.baseWord = textOf(rs->value(base));
        row.formName = textOf(rs->value(form));
        row.fieldName = textOf(rs->value(field));
        const QVariant word = rs->value(lng);
        row.lngNull = isNullOrEmpty(word);
        row.lngWord = textOf(word);
        m_rows[row.baseWord.toCaseFolded()].push_back(row);
        ++m_count;
    }
    m_open = true;
}

void WordTable::close()
{
    m_rows.clear();
    m_open = false;
    m_count = 0;
}

QString WordTable::translate(const QString& baseWord, const QString& formName, const QString& fieldName) const
{
    const auto it = m_rows.constFind(baseWord.toCaseFolded());
    if (it == m_rows.constEnd() || it->isEmpty())
        return baseWord;
    const QVector<WordRow>& rows = *it;

    const WordRow& first = rows.front();
    const QString general = first.lngNull || first.lngWord.trimmed().isEmpty() ? baseWord : first.lngWord;

    int windowRow = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (sameText(rows[i].formName, formName)) {
            windowRow = i;
            break;
        }
    }
    if (windowRow < 0)
        return general;
    // The control row is sought among the rows of that same window only: a row of another
    // window never translates this window's control.
    for (int i = windowRow; i < rows.size() && sameText(rows[i].formName, formName); ++i) {
        const WordRow& row = rows[i];
        if (!sameText(row.fieldName, fieldName))
            continue;
        if (row.isGeneral())
            return general;
        return row.lngNull ? baseWord : row.lngWord;
    }
    return general;
}

} // namespace orv
