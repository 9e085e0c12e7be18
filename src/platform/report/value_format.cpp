/*
 * Turns a value into the text a report prints, following a named format or a pattern of date or
 * number tokens. A format is parsed once into a Format, which holds its pieces read both as a date
 * and as a number, and is kept per thread; formatValue then chooses the reading by the type of the
 * value. Number patterns are split at ";" into sections for positive, negative and zero values.
 * Separators, signs and the names of days and months come from the locale passed in, while numbers
 * held as text are read in the C locale.
 */
#include "platform/report/value_format.h"

#include "db/decimal_round.h"

#include <QDateTime>
#include <QHash>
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
        // An escaped character is copied with its backslash, because piecesOf reads the escape
        // again later. So "0;\;0" splits into "0" and "\;0", not into three. Inside quotes a
        // backslash is an ordinary character.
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
    // The last section is added even when empty, so there is at least one, which formatNumber
    // relies on. "0;" gives "0" and an empty section.
    out << current;
    return out;
}

// One piece of a pattern: a run of literal text or a token.
struct Piece {
    bool literal = false;
    QString text;
};

// Splits a pattern into tokens and literal text, joining neighbouring literals into one piece.
// With date tokens a run of one letter, in either case, becomes a single lower-case piece: "DD/mm"
// gives "dd", "/", "mm". Number tokens stay one character each, so that numberSectionOf can count
// them.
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
            // A quote that is never closed takes the rest of the pattern as literal text, and
            // setting i to the end stops the loop.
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
            // Stops on the run's last letter, as the loop's own step moves past it.
            i = j - 1;
        } else {
            out.push_back({false, QString(c)});
        }
    }
    return out;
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
    // A shortcut for 0 to 99, where 7 gives "07". Any other number goes through arg(), which pads
    // to two places but does not cut longer numbers.
    if (n >= 0 && n < 100) {
        const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Minutes are "n", so "m" is the month wherever it stands, and hours run from 0 to 23. Where the
// locale separates dates with ".", "dd/mm/yyyy" prints 5 March 2024 as 05.03.2024. The order of
// the tests matters: "yyy" and longer must be tried before the plain "y" prefix, which would
// otherwise cut every year to two digits. The last branch is left with runs of two or more "s".
QString formatDate(const QDateTime& dt, const QList<Piece>& pieces, const QLocale& locale)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    for (const Piece& p : pieces) {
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

// A number section read once: its pieces, where its digits stand and what they show.
struct NumberSection {
    bool blank = true;   // the section's text is empty: the first section stands in
    QList<Piece> pieces;
    int first = -1;   // the pieces the number takes the place of, from first to last
    int last = -1;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool grouping = false;
    bool percent = false;
};

// For "#,##0.00" the number spans pieces 0 to 7, with grouping, at least one integer digit and
// exactly two decimals. Percent signs and commas do not widen the span from first to last: a
// percent sign prints at its own place and a comma prints nothing there.
NumberSection numberSectionOf(const QString& section)
{
    NumberSection n;
    n.blank = section.isEmpty();
    n.pieces = piecesOf(section, false);
    bool pastPoint = false;
    for (int i = 0; i < n.pieces.size(); ++i) {
        const Piece& p = n.pieces.at(i);
        if (p.literal)
            continue;
        const QChar c = p.text.at(0);
        if (c == QLatin1Char('%')) {
            n.percent = true;
            continue;
        }
        if (c == QLatin1Char(',')) {
            // A comma after the decimal point has no effect.
            if (!pastPoint)
                n.grouping = true;
            continue;
        }
        if (c == QLatin1Char('.')) {
            pastPoint = true;
            if (n.first < 0)
                n.first = i;
            n.last = i;
            continue;
        }
        if (n.first < 0)
            n.first = i;
        n.last = i;
        if (pastPoint) {
            ++n.maxDec;
            // The last "0" fixes the minimum, so a "#" before it counts as well: "0.#0" always
            // shows two decimals, "0.0#" one or two.
            if (c == QLatin1Char('0'))
                n.minDec = n.maxDec;
        } else if (c == QLatin1Char('0')) {
            ++n.minInt;
        }
    }
    return n;
}

QString formatNumberSection(double value, const NumberSection& n, const QLocale& locale)
{
    // Scaled before rounding: 0.256 under "0%" becomes 25.6 and prints as 26%, where rounding
    // first would give 0%.
    if (n.percent)
        value *= 100;
    // The sign is dropped here; formatNumber puts it back where the first section has to show it.
    const double rounded = roundedTo(std::abs(value), n.maxDec);
    const QString digits = QString::number(rounded, 'f', n.maxDec);
    const qsizetype point = n.maxDec > 0 ? digits.indexOf(QLatin1Char('.')) : -1;
    QString intPart = point < 0 ? digits : digits.left(point);
    QString decPart = point < 0 ? QString() : digits.mid(point + 1);
    // Drops the zeros that only "#" asked for: under "0.##" the digits "1.50" become 1.5, and
    // "2.00" becomes 2 without a decimal point.
    while (decPart.size() > n.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // Without a "0" before the point a zero integer part is not shown, so 0.5 under "#.00" prints
    // as .50.
    if (intPart == QLatin1String("0") && n.minInt == 0)
        intPart.clear();
    while (intPart.size() < n.minInt)
        intPart.prepend(QLatin1Char('0'));
    // Grouping comes after the padding, so the added zeros are grouped too: 7 under "0,000" gives
    // 0,007 with a comma as separator. Working from the right keeps the positions still to come
    // valid after each insertion: 1234567 is split at 4, then at 1.
    if (n.grouping && intPart.size() > 3) {
        const QString sep = locale.groupSeparator();
        for (qsizetype at = intPart.size() - 3; at > 0; at -= 3)
            intPart.insert(at, sep);
    }
    QString number = intPart;
    if (!decPart.isEmpty())
        number += locale.decimalPoint() + decPart;

    QString out;
    for (int i = 0; i < n.pieces.size(); ++i) {
        const Piece& p = n.pieces.at(i);
        if (i == n.first)
            out += number;
        // Literal text between the first and last digit places is left out, as the whole number is
        // written at the first: 1234 under "00-00" prints as 1234. A section with no digit places
        // prints all of its literal text and no number.
        if (p.literal && (i < n.first || i > n.last || n.first < 0))
            out += p.text;
        else if (!p.literal && p.text == QLatin1String("%"))
            out += locale.percent();
    }
    // Covers a section that yields nothing at all, such as an empty first one: 12.6 prints as 13,
    // rounded to no decimals.
    if (n.first < 0 && out.isEmpty())
        out = number;
    return out;
}

// A negative section supplies its own sign marks, so -5 under "0;(0)" prints as (5). When that
// section is blank the first one serves and the sign is added: "0;" gives -5. The zero section is
// chosen by the value before rounding, so 0.001 does not take it even if it prints as 0.
QString formatNumber(double value, const QList<NumberSection>& sections, const QLocale& locale)
{
    if (value == 0 && sections.size() > 2 && !sections.at(2).blank)
        return formatNumberSection(value, sections.at(2), locale);
    if (value < 0 && sections.size() > 1 && !sections.at(1).blank)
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
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3. Very
    // large or small values come out in exponent form and are returned without the locale's marks.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        return text;
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    text.replace(QLatin1Char('-'), locale.negativeSign());
    return text;
}

bool isDate(const QVariant& value)
{
    // A bare QTime is not a date here, so even under a time format it ends as its own toString().
    const int t = value.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

// A format read once: what its name stands for, or the pattern it is, split up for dates and
// for numbers. A report formats the same few formats row after row.
struct Format {
    // Yes/No and True/False answer for any value; the date names for a date (any other value
    // takes the format as a pattern).
    enum Named { None, YesNo, TrueFalse, ShortDate, LongDate, ShortTime, LongTime };
    Named named = None;
    QString pattern;
    QList<Piece> datePieces;
    bool dateTokens = false;   // the pattern has date tokens beside its separators
    QList<NumberSection> sections;
};

Format readFormat(const QString& format)
{
    Format out;
    const QString f = format.trimmed().toLower();
    // Leaves everything at its default, which formats the same as no format at all.
    if (f == QLatin1String("general number"))
        return out;
    if (f == QLatin1String("fixed"))
        out.pattern = QStringLiteral("0.00");
    else if (f == QLatin1String("standard") || f == QLatin1String("currency"))
        out.pattern = QStringLiteral("#,##0.00");
    else if (f == QLatin1String("percent"))
        out.pattern = QStringLiteral("0.00%");
    else if (f == QLatin1String("yes/no"))
        out.named = Format::YesNo;
    else if (f == QLatin1String("true/false"))
        out.named = Format::TrueFalse;
    else {
        // The pattern keeps the format as written, blanks and case included; only the names are
        // compared trimmed and in lower case. The date names stay as patterns too, for values that
        // are not dates: their letters include date tokens, so the number 5 under "Short Date"
        // prints as plain 5.
        out.pattern = format;
        if (f == QLatin1String("short date"))
            out.named = Format::ShortDate;
        else if (f == QLatin1String("long date"))
            out.named = Format::LongDate;
        else if (f == QLatin1String("short time"))
            out.named = Format::ShortTime;
        else if (f == QLatin1String("long time"))
            out.named = Format::LongTime;
    }
    // Reached with Yes/No and True/False, which formatValue answers by name before it looks at a
    // pattern.
    if (out.pattern.isEmpty())
        return out;
    // The pattern is read both ways because the stored Format is found by its text alone and may
    // serve dates and numbers in turn.
    out.datePieces = piecesOf(out.pattern, true);
    // Separators alone do not make a date pattern, so "0/0" still formats numbers. An unquoted d,
    // m, y, h, n or s does: under "0 days" a number prints unformatted, under "0 "days"" it takes
    // the pattern.
    for (const Piece& p : std::as_const(out.datePieces))
        if (!p.literal && p.text != QLatin1String("/") && p.text != QLatin1String(":"))
            out.dateTokens = true;
    for (const QString& section : sectionsOf(out.pattern))
        out.sections << numberSectionOf(section);
    return out;
}

// The format read, from the formats this thread has read before. The answer stands until the
// next call.
const Format& formatOf(const QString& format)
{
    static const Format none;
    if (format.isEmpty())
        return none;
    // One store for each thread, so no lock is needed.
    thread_local QHash<QString, Format> read;
    const auto it = read.constFind(format);
    if (it != read.constEnd())
        return *it;
    // Bounds the store at 256 formats. Emptying it destroys the formats handed out earlier, which
    // is why an answer stands only until the next call.
    if (read.size() >= 256)
        read.clear();
    return *read.insert(format, readFormat(format));
}

} // namespace

// A Bool is not a number here: SummaryAccumulator counts it without summing it, and formatValue
// prints it as a word.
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
    // The reference holds to the end of this method because none of the helpers called below asks
    // formatOf again.
    const Format& f = formatOf(format);
    switch (f.named) {
    case Format::YesNo:
    case Format::TrueFalse: {
        // For text, toBool() is false when it is empty, "0" or "false" in any case, and true
        // otherwise.
        const bool on = isNumber(value) ? value.toDouble() != 0 : value.toBool();
        if (f.named == Format::YesNo)
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        return on ? QStringLiteral("True") : QStringLiteral("False");
    }
    case Format::ShortDate:
        if (isDate(value))
            return locale.toString(value.toDateTime().date(), QLocale::ShortFormat);
        break;
    case Format::LongDate:
        if (isDate(value))
            return locale.toString(value.toDateTime().date(), QLocale::LongFormat);
        break;
    case Format::ShortTime:
        // The short time is in 24 hours for every locale; only the long time follows the locale.
        if (isDate(value))
            return locale.toString(value.toDateTime().time(), QStringLiteral("HH:mm"));
        break;
    case Format::LongTime:
        if (isDate(value))
            return locale.toString(value.toDateTime().time(), QLocale::LongFormat);
        break;
    case Format::None:
        break;
    }
    const QString& pattern = f.pattern;

    if (isDate(value)) {
        const QDateTime dt = value.toDateTime();
        if (!pattern.isEmpty())
            return formatDate(dt, f.datePieces, locale);
        // Midnight is taken to mean a date without a time, which is also what a plain QDate
        // converts to.
        if (dt.time() == QTime(0, 0))
            return locale.toString(dt.date(), QLocale::ShortFormat);
        return locale.toString(dt, QLocale::ShortFormat);
    }
    // Stands before the number steps, so a Bool ignores a number pattern: true under "0.00" prints
    // True.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    bool numeric = isNumber(value);
    double number = numeric ? value.toDouble() : 0;
    // Text is tried as a number only when there is a pattern to apply: "12.5" under "0.00" prints
    // with two decimals, but without a format it stays as it is. Text that does not parse leaves
    // numeric false and is returned unchanged below.
    if (!numeric && !pattern.isEmpty())
        number = QLocale::c().toDouble(value.toString().trimmed(), &numeric);
    if (!numeric || (!pattern.isEmpty() && f.dateTokens))
        return value.toString();
    if (!pattern.isEmpty())
        return formatNumber(number, f.sections, locale);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return plainNumber(number, locale);
    // Whole numbers are read again as integers, since a double is exact only up to 2^53:
    // 9007199254740993 would lose its last digit.
    return QString::number(value.toLongLong()).replace(QLatin1Char('-'), locale.negativeSign());
}

} // namespace orv::report
