/*
 * Gives an SQLite connection text comparison, LIKE and case conversion that follow Qt's Unicode
 * rules. Registration installs the callbacks under SQLite's built-in names, so ordinary SQL
 * reaches them unchanged. The SQL functions decode their arguments from UTF-8 to QString, answer
 * NULL for NULL text, and share no state between calls.
 */
#include "db/sqlite_functions.h"

#include <QString>
#include <sqlite3.h>

namespace orv {

namespace {

QString textArg(sqlite3_value* v)
{
    // The text is fetched before its length because fetching may convert the value, and the byte
    // count must describe the converted form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

int compareNoCase(void*, int len1, const void* s1, int len2, const void* s2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), len1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), len2);
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// LIKE with % and _ (and an optional escape character), case-insensitive on full Unicode.
bool likeMatch(const QString& pattern, int pi, const QString& text, int ti, QChar escape)
{
    while (pi < pattern.size()) {
        QChar p = pattern.at(pi);
        // An escape makes the next character literal, even % or _. As the pattern's last character
        // it has nothing to escape and is matched as itself.
        if (!escape.isNull() && p == escape && pi + 1 < pattern.size()) {
            if (ti >= text.size() || text.at(ti).toCaseFolded() != pattern.at(pi + 1).toCaseFolded())
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == QLatin1Char('%')) {
            while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('%'))
                ++pi;
            if (pi == pattern.size())
                return true;
            // Tries each length the % could cover, shortest first. For "%ab" on "aab", k = 0 fails
            // at the second character and k = 1 matches to the end.
            for (int k = ti; k <= text.size(); ++k)
                if (likeMatch(pattern, pi, text, k, escape))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        if (p != QLatin1Char('_') && p.toCaseFolded() != text.at(ti).toCaseFolded())
            return false;
        ++pi;
        ++ti;
    }
    // The whole text must be used up: "ab" on "abc" stops at ti = 2 of 3 and fails.
    return ti == text.size();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text [, escape]) is what "text LIKE pattern" calls.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likeMatch(textArg(argv[0]), 0, textArg(argv[1]), 0, escape) ? 1 : 0);
}

void caseFunction(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = (upper ? textArg(v).toUpper() : textArg(v).toLower()).toUtf8();
    // SQLite must take its own copy, since out is destroyed on return.
    sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv) { caseFunction(ctx, argv[0], false); }
void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv) { caseFunction(ctx, argv[0], true); }

} // namespace

void registerSqliteTextFunctions(sqlite3* db)
{
    if (!db)
        return;
    // Indexes using NOCASE are stored in this order, so changing the comparison would put existing
    // ones out of step.
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // SQLite tells overloads apart by argument count, so LIKE with and without ESCAPE each need an
    // entry.
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr);
}

} // namespace orv
