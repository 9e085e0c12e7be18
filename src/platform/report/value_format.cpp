#include "platform/report/value_format.h"

#include "db/decimal_round.h"



#include <QDateTime>
#include <cmath>

namespace orv::report {

namespace {

// A format split where ";" stands outside quotes.
QStringList sectionsOf(const QString& format)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < format.size()) {
            current += c;
            current += format.at(++i);
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

// One piece of a pattern: a run of literal text or a token.
struct Piece {
    bool literal = false;
    QString text;
};

QList<Piece> piecesOf(const QString& pattern, bool dateTokens)
{
    QList<Piece> out;
    auto literal = [&out](const QString& t) {
        if (!out.isEmpty() && out.last().literal)
            out.last().text += t;
        else
            out.push_back({true, t});
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            const int end = pattern.indexOf(QLatin1Char('"'), i + 1);
            literal(pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1));
            i = end < 0 ? pattern.size() : end;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                literal(QString(pattern.at(++i)));
            continue;
        }
        const QChar lower = c.toLower();
        const bool token = dateTokens ? QStringLiteral("dmyhns/:").contains(lower) : QStringLiteral("0#.,%").contains(c);
        if (!token) {
            literal(QString(c));
            continue;
        }
        if (dateTokens && lower != QLatin1Char('/') && lower != QLatin1Char(':')) {
            int j = i;
            while (j < pattern.size() && pattern.at(j).toLower() == lower)
                ++j;
            out.push_back({false, pattern.mid(i, j - i).toLower()});
            i = j - 1;
        } else {
            out.push_back({false, QString(c)});
        }
    }
    return out;
}

bool hasDateTokens(const QString& pattern)
{
    for (const Piece& p : piecesOf(pattern, true))
        if (!p.literal && p.text != QLatin1String("/") && p.text != QLatin1String(":"))
            return true;
    return false;
}

// The separator a locale's date or time format puts between its numbers: its first mark that
// is no letter, quote or blank (a format that spells the month out has none).
QString separatorOf(const QString& localeFormat, const QString& fallback)
{
    for (const QChar c : localeFormat)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\'') && c != QLatin1Char(','))
            return QString(c);
    return fallback;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime& dt, const QString& pattern, const QLocale& locale)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    for (const Piece& p : piecesOf(pattern, true)) {
        if (p.literal) {
            out += p.text;
            continue;
        }
        const QString& k = p.text;
        if (k == QLatin1String("/"))
            out += separatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
        else if (k == QLatin1String(":"))
            out += separatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
        else if (k == QLatin1String("d"))
            out += QString::number(d.day());
        else if (k == QLatin1String("dd"))
            out += twoDigits(d.day());
        else if (k == QLatin1String("ddd"))
            out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
        else if (k.startsWith(QLatin1String("dddd")))
            out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
        else if (k == QLatin1String("m"))
            out += QString::number(d.month());
        else if (k == QLatin1String("mm"))
            out += twoDigits(d.month());
        else if (k == QLatin1String("mmm"))
            out += locale.monthName(d.month(), QLocale::ShortFormat);
        else if (k.startsWith(QLatin1String("mmmm")))
            out += locale.monthName(d.month(), QLocale::LongFormat);
        else if (k.startsWith(QLatin1String("yyy")))
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        else if (k.startsWith(QLatin1String("y")))
            out += twoDigits(d.year() % 100);
        else if (k == QLatin1String("h"))
            out += QString::number(t.hour());
        else if (k.startsWith(QLatin1String("h")))
            out += twoDigits(t.hour());
        else if (k == QLatin1String("n"))
            out += QString::number(t.minute());
        else if (k.startsWith(QLatin1String("n")))
            out += twoDigits(t.minute());
        else if (k == QLatin1String("s"))
            out += QString::number(t.second());
        else
            out += twoDigits(t.second());
    }
    return out;
}

// Rounds half away from zero to the number of decimals, by the decimal value.
double roundedTo(double value, int decimals)
{
    return roundTo(value, decimals);
}

QString formatNumberSection(double value, const QString& section, const QLocale& locale)
{
    const QList<Piece> pieces = piecesOf(section, false);
    int first = -1;
    int last = -1;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool grouping = false;
    bool percent = false;
    bool pastPoint = false;
    for (int i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces.at(i);
        if (p.literal)
            continue;
        const QChar c = p.text.at(0);
        if (c == QLatin1Char('%')) {
            percent = true;
            continue;
        }
        if (c == QLatin1Char(',')) {
            if (!pastPoint)
                grouping = true;
            continue;
        }
        if (c == QLatin1Char('.')) {
            pastPoint = true;
            if (first < 0)
                first = i;
            last = i;
            continue;
        }
        if (first < 0)
            first = i;
        last = i;
        if (pastPoint) {
            ++maxDec;
            if (c == QLatin1Char('0'))
                minDec = maxDec;
        } else if (c == QLatin1Char('0')) {
            ++minInt;
        }
    }
    if (percent)
        value *= 100;
    const double rounded = roundedTo(std::abs(value), maxDec);
    QString digits = QString::number(rounded, 'f', maxDec);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (decPart.size() > minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    if (grouping && intPart.size() > 3) {
        const QString sep = locale.groupSeparator();
        for (int at = intPart.size() - 3; at > 0; at -= 3)
            intPart.insert(at, sep);
    }
    QString number = intPart;
    if (!decPart.isEmpty())
        number += locale.decimalPoint() + decPart;

    QString out;
    for (int i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces.at(i);
        if (i == first)
            out += number;
        if (p.literal && (i < first || i > last || first < 0))
            out += p.text;
        else if (!p.literal && p.text == QLatin1String("%"))
            out += locale.percent();
    }
    if (first < 0 && out.isEmpty())
        out = number;
    return out;
}

QString formatNumber(double value, const QString& pattern, const QLocale& locale)
{
    const QStringList sections = sectionsOf(pattern);
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return formatNumberSection(value, sections.at(2), locale);
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return formatNumberSection(value, sections.at(1), locale);
    const QString text = formatNumberSection(value, sections.at(0), locale);
    // A negative value that rounds to zero prints without its sign.
    bool anyDigit = false;
    for (const QChar c : text)
        anyDigit = anyDigit || (c.isDigit() && c != QLatin1Char('0'));
    return value < 0 && anyDigit ? locale.negativeSign() + text : text;
}

QString plainNumber(double value, const QLocale& locale)
{
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        return text;
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    text.replace(QLatin1Char('-'), locale.negativeSign());
    return text;
}

bool isDate(const QVariant& value)
{
    const int t = value.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

// The pattern a named format stands for, or (true) its whole answer.
bool namedFormat(const QVariant& value, const QString& format, const QLocale& locale, QString& pattern, QString& text)
{
    const QString f = format.trimmed().toLower();
    if (f == QLatin1String("general number")) {
        pattern.clear();
        return false;
    }
    if (f == QLatin1String("fixed")) {
        pattern = QStringLiteral("0.00");
        return false;
    }
    if (f == QLatin1String("standard") || f == QLatin1String("currency")) {
        pattern = QStringLiteral("#,##0.00");
        return false;
    }
    if (f == QLatin1String("percent")) {
        pattern = QStringLiteral("0.00%");
        return false;
    }
    if (f == QLatin1String("yes/no") || f == QLatin1String("true/false")) {
        const bool on = isNumber(value) ? value.toDouble() != 0 : value.toBool();
        text = f == QLatin1String("yes/no") ? (on ? QStringLiteral("Yes") : QStringLiteral("No"))
                                            : (on ? QStringLiteral("True") : QStringLiteral("False"));
        return true;
    }
    pattern = format;
    if (!isDate(value))
        return false;
    const QDateTime dt = value.toDateTime();
    if (f == QLatin1String("short date")) {
        text = locale.toString(dt.date(), QLocale::ShortFormat);
        return true;
    }
    if (f == QLatin1String("long date")) {
        text = locale.toString(dt.date(), QLocale::LongFormat);
        return true;
    }
    if (f == QLatin1String("short time")) {
        text = locale.toString(dt.time(), QStringLiteral("HH:mm"));
        return true;
    }
    if (f == QLatin1String("long time")) {
        text = locale.toString(dt.time(), QLocale::LongFormat);
        return true;
    }
    return false;
}

} // namespace

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString formatValue(const QVariant& value, const QString& format, const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return QString();
    QString pattern;
    QString text;
    if (!format.isEmpty() && namedFormat(value, format, locale, pattern, text))
        return text;

    if (isDate(value)) {
        const QDateTime dt = value.toDateTime();
        if (!pattern.isEmpty())
            return formatDate(dt, pattern, locale);
        if (dt.time() == QTime(0, 0))
            return locale.toString(dt.date(), QLocale::ShortFormat);
        return locale.toString(dt, QLocale::ShortFormat);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    bool numeric = isNumber(value);
    double number = value.toDouble();
    if (!numeric && !pattern.isEmpty())
        number = QLocale::c().toDouble(value.toString().trimmed(), &numeric);
    if (!numeric || (!pattern.isEmpty() && hasDateTokens(pattern)))
        return value.toString();
    if (!pattern.isEmpty())
        return formatNumber(number, pattern, locale);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return plainNumber(number, locale);
    return QString::number(value.toLongLong()).replace(QLatin1Char('-'), locale.negativeSign());
}

} // namespace orv::report
