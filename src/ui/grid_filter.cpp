#include "ui/grid_filter.h"

#include "common/text/leading_number.h"
#include "common/text/smart_like.h"

namespace orv {

namespace {

QString numberText(double d)
{
    return QString::number(d, 'g', 15);
}

QString condition(const FilterBarText& c, const FlagWords& words)
{
    switch (c.kind) {
    case GridFilterKind::Text:
        return QStringLiteral("(%1 LIKE %2)").arg(c.field, quotedCriterionValue(smart_like(c.text)));
    case GridFilterKind::Integer:
        return QStringLiteral("(%1 = %2)").arg(c.field, numberText(leadingNumber(c.text)));
    case GridFilterKind::Flag: {
        QString value = numberText(leadingNumber(c.text));
        if (!words.trueWord.isEmpty() && c.text.contains(words.trueWord, Qt::CaseInsensitive))
            value = QStringLiteral("1");
        if (!words.falseWord.isEmpty() && c.text.contains(words.falseWord, Qt::CaseInsensitive))
            value = QStringLiteral("0");
        return QStringLiteral("(%1 = %2)").arg(c.field, value);
    }
    case GridFilterKind::None:
        break;
    }
    return {};
}

} // namespace

QString quotedCriterionValue(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString filterOfTexts(const QList<FilterBarText>& columns, const FlagWords& words)
{
    QStringList parts;
    for (const FilterBarText& c : columns) {
        if (c.field.isEmpty() || c.kind == GridFilterKind::None || c.text.trimmed().isEmpty())
            continue;
        parts << condition(c, words);
    }
    return parts.join(QStringLiteral(" AND "));
}

} // namespace orv
