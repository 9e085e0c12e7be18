/*
 * Rewrites a portable statement as a chain of passes, each taking the whole text and returning it
 * whole. The function, date and TOP passes search the full statement, because what they match or
 * move may contain literals. The identifier passes go through `split`, so that they touch only
 * text outside quotes. Only the function pass depends on the engine.
 */
#include "db/sql_dialect.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

namespace {

using Piece = SqlPiece;

// Cuts at single and double quotes alike. `a = 'it''s' or b` gives the code `a = `, the literal
// `'it''s'` and the code ` or b`. Empty code is not stored, so two literals can follow each other,
// and an empty statement gives no pieces at all.
QList<Piece> split(const QString& sql)
{
    QList<Piece> out;
    QString code;
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (!code.isEmpty()) {
                out.push_back({code, false});
                code.clear();
            }
            int j = i + 1;
            while (j < sql.size()) {
                if (sql.at(j) == c) {
                    // A doubled quote stands for one quote inside the literal, so both characters
                    // are stepped over and the literal goes on.
                    if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote `j` stops at the end of the text; `mid` cuts the length to
            // what is there, and the rest of the statement becomes one literal. The callers that
            // append a probe character rely on this.
            out.push_back({sql.mid(i, j - i + 1), true});
            i = j + 1;
            continue;
        }
        code += c;
        ++i;
    }
    if (!code.isEmpty())
        out.push_back({code, false});
    return out;
}

QString join(const QList<Piece>& pieces)
{
    QString s;
    for (const Piece& p : pieces)
        s += p.text;
    return s;
}

// Applies a rewrite to the code pieces only.
template <typename F>
QString onCode(const QString& sql, F&& rewrite)
{
    QList<Piece> pieces = split(sql);
    for (Piece& p : pieces)
        if (!p.literal)
            p.text = rewrite(p.text);
    return join(pieces);
}

// `[07approve]` becomes `"07approve"`. Empty or nested brackets do not match and stay as they are.
QString bracketsToQuotes(const QString& code)
{
    static const QRegularExpression re(QStringLiteral("\\[([^\\]\\[]+)\\]"));
    QString out = code;
    out.replace(re, QStringLiteral("\"\\1\""));
    return out;
}

// The pattern leaves alone a name after a dot, inside quotes, as part of a longer word or before a
// parenthesis: `from User u` becomes `from "user" u`, while `t.user`, `user_id` and `user(` stay.
QString quoteUser(const QString& code)
{
    // The table named user clashes with a keyword of both engines.
    static const QRegularExpression re(QStringLiteral("(?<![\\w.\"])user(?![\\w\"(])"), QRegularExpression::CaseInsensitiveOption);
    QString out = code;
    out.replace(re, QStringLiteral("\"user\""));
    return out;
}

// Finds the argument of "{ fn NAME(" starting at the open parenthesis; returns the argument and
// the index just past the closing "}".
bool takeEscapeArgument(const QString& s, int open, QString* argument, int* end)
{
    // `open` must be the index of the parenthesis itself, so that it takes the depth to 1 and its
    // own partner brings it back to 0. For `(f(x)) }` the argument is `f(x)`.
    int depth = 0;
    for (int j = open; j < s.size(); ++j) {
        const QChar c = s.at(j);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                *argument = s.mid(open + 1, j - open - 1);
                int k = j + 1;
                while (k < s.size() && s.at(k).isSpace())
                    ++k;
                if (k < s.size() && s.at(k) == QLatin1Char('}')) {
                    *end = k + 1;
                    return true;
                }
                return false;
            }
        }
    }
    return false;
}

// An empty result means the name is not known, and the caller then leaves the escape as written.
// CURDATE gives a moment at midnight, not a bare date, in line with what the `{ d }` escape
// becomes. Both engines number Sunday 0, so the added 1 makes DAYOFWEEK run from 1 for Sunday to 7
// for Saturday. The `%w` and `%Y` in the texts survive `arg`, which replaces only numbered
// markers.
QString functionFor(const QString& name, const QString& arg, Engine engine)
{
    const bool pg = engine == Engine::PostgreSQL;
    const QString n = name.toUpper();
    if (n == QLatin1String("NOW"))
        return pg ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("datetime('now','localtime')");
    if (n == QLatin1String("CURDATE"))
        return pg ? QStringLiteral("CAST(CURRENT_DATE AS timestamp(0))") : QStringLiteral("datetime(date('now','localtime'))");
    if (n == QLatin1String("DAYOFWEEK"))
        return pg ? QStringLiteral("(CAST(EXTRACT(DOW FROM %1) AS integer) + 1)").arg(arg)
                  : QStringLiteral("(CAST(strftime('%w', %1) AS INTEGER) + 1)").arg(arg);
    if (n == QLatin1String("YEAR"))
        return pg ? QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)").arg(arg) : QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(arg);
    if (n == QLatin1String("MONTH"))
        return pg ? QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)").arg(arg) : QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(arg);
    if (n == QLatin1String("DAYOFMONTH"))
        return pg ? QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS integer)").arg(arg) : QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(arg);
    return {};
}

// { fn NAME(args) } escapes. Works on the whole statement because an argument may hold a
// literal; only the escape frame itself is rewritten.
QString rewriteFunctions(const QString& sql, Engine engine)
{
    static const QRegularExpression start(QStringLiteral("\\{\\s*fn\\s+(\\w+)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    int from = 0;
    for (;;) {
        // Skip matches that fall inside literals.
        const QRegularExpressionMatch m = start.match(s, from);
        if (!m.hasMatch())
            break;
        const QString before = s.left(m.capturedStart());
        // The added `x` shows the state at the match: after an open quote it is swallowed by the
        // literal, otherwise it ends up in a code piece. It also keeps `last()` valid when the
        // match is at the very start and there would be no pieces.
        if (split(before + QStringLiteral("x")).last().literal) {
            from = m.capturedEnd();
            continue;
        }
        QString arg;
        int end = 0;
        const int open = m.capturedEnd() - 1;
        if (!takeEscapeArgument(s, open, &arg, &end)) {
            // Resumes just inside the parenthesis, so escapes nested in one that is left alone are
            // still found.
            from = m.capturedEnd();
            continue;
        }
        // The argument is converted first. On SQLite `{ fn YEAR({ fn NOW() }) }` becomes
        // `CAST(strftime('%Y', datetime('now','localtime')) AS INTEGER)`.
        const QString replacement = functionFor(m.captured(1), rewriteFunctions(arg, engine), engine);
        if (replacement.isEmpty()) {
            from = m.capturedEnd();
            continue;
        }
        s = s.left(m.capturedStart()) + replacement + s.mid(end);
        from = m.capturedStart() + replacement.size();
    }
    return s;
}

// Runs on the whole text because the escape encloses a literal, which `split` would cut apart. `{
// d '2024-03-05' }` becomes `'2024-03-05 00:00:00'`, and a fraction of a second in `{ ts }` is
// dropped.
QString rewriteDateEscapes(const QString& sql)
{
    static const QRegularExpression d(QStringLiteral("\\{\\s*d\\s+'(\\d{4}-\\d{2}-\\d{2})'\\s*\\}"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ts(QStringLiteral("\\{\\s*ts\\s+'(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})(\\.\\d*)?'\\s*\\}"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    s.replace(d, QStringLiteral("'\\1 00:00:00'"));
    s.replace(ts, QStringLiteral("'\\1'"));
    return s;
}

// SELECT TOP n ... becomes SELECT ... LIMIT n, at the end of that select (its closing
// parenthesis for a sub-select, the end of the statement otherwise).
QString rewriteTop(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\bselect(\\s+distinct)?\\s+top\\s*\\(?\\s*(\\d+)\\s*\\)?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch m = re.match(s, from);
        if (!m.hasMatch())
            break;
        // The same probe as in `rewriteFunctions`: a match inside a literal is passed over.
        if (split(s.left(m.capturedStart()) + QStringLiteral("x")).last().literal) {
            from = m.capturedEnd();
            continue;
        }
        const QString n = m.captured(2);
        // Find where this select ends: the parenthesis that closes the one it stands in.
        int depth = 0;
        int end = s.size();
        bool inLiteral = false;
        QChar quote;
        for (int j = m.capturedEnd(); j < s.size(); ++j) {
            const QChar c = s.at(j);
            if (inLiteral) {
                // A doubled quote needs no case of its own: the first one closes the literal and
                // the second opens it again at once.
                if (c == quote)
                    inLiteral = false;
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                inLiteral = true;
                quote = c;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                // A closing parenthesis at depth 0 belongs to the one opened before this select,
                // so the sub-select ends in front of it.
                if (depth == 0) {
                    end = j;
                    break;
                }
                --depth;
            } else if (c == QLatin1Char(';') && depth == 0) {
                end = j;
                break;
            }
        }
        const QString head = QStringLiteral("select") + m.captured(1) + QLatin1Char(' ');
        QString body = s.mid(m.capturedEnd(), end - m.capturedEnd());
        while (body.endsWith(QLatin1Char(' ')) || body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r')))
            body.chop(1);
        // `select top 5 a from t order by b` becomes `select a from t order by b limit 5`; the
        // limit has to come after the order clause.
        const QString rebuilt = head + body + QStringLiteral(" limit ") + n;
        s = s.left(m.capturedStart()) + rebuilt + s.mid(end);
        // Goes on from the start of the body, not its end, so that a TOP in a nested select is
        // rewritten in a later turn.
        from = m.capturedStart() + head.size();
    }
    return s;
}

} // namespace

QList<SqlPiece> SplitSqlLiterals(const QString& sql)
{
    return split(sql);
}

QString ConvertSqlDialect(const QString& sql, Engine engine)
{
    QString s = rewriteFunctions(sql, engine);
    s = rewriteDateEscapes(s);
    s = rewriteTop(s);
    // Brackets must go before `quoteUser`: `[user]` is by then `"user"`, a literal piece which
    // that pass skips. The other way round, the quotes added inside the brackets would split them
    // into separate pieces and they would never match. The second `onCode` call splits anew for
    // the same reason.
    s = onCode(s, [](const QString& code) { return bracketsToQuotes(code); });
    s = onCode(s, [](const QString& code) { return quoteUser(code); });
    // Quoted identifiers are created lower case on both engines.
    QList<Piece> pieces = split(s);
    for (Piece& p : pieces)
        if (p.literal && p.text.startsWith(QLatin1Char('"')))
            p.text = p.text.toLower();
    return join(pieces);
}

} // namespace orv
