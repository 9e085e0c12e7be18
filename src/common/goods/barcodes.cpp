#include "common/goods/barcodes.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"

#include <QSet>
#include <QVector>

namespace orv {

namespace {

constexpr int kLastCounter = 99999;

// The check digit of the digits before the last character, or -1 when one is not a digit.
int checkDigit(const QString& code)
{
    const int n = code.size();
    int a = 0;   // positions n-1, n-3 ... : weight 3
    int b = 0;   // positions n-2, n-4 ... : weight 1
    for (int pos = n - 1, k = 0; pos >= 1; --pos, ++k) {
        const QChar ch = code.at(pos - 1);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
        (k % 2 == 0 ? a : b) += ch.unicode() - '0';
    }
    const int t = 3 * a + b;
    return (10 * ((t + 10) / 10) - t) % 10;
}

struct Placeholder {
    int codeNumber;
    int tovarNumber;
};

int updateCodes(Context& ctx, const QString& prefix, bool computedLastDigit)
{
    Connection& c = ctx.mainConnection();
    Transaction t(c);
    // Every barcode of the prefix; on the server the rows stay locked until the codes are
    // written, so that a second run at the same time waits and then sees these codes.
    QString sql = QStringLiteral("select tovar_code.tovar_code_number, tovar_code.tovar_number, tovar_code.tovar_bar_code"
                                 " from tovar_code inner join tovar on tovar_code.tovar_number = tovar.tovar_number"
                                 " where tovar_code.tovar_bar_code like ? order by tovar_code.tovar_code_number");
    if (c.isPostgres())
        sql += QStringLiteral(" for update");
    RecordsetPtr rs = lookup::open(ctx, sql, {prefix + QLatin1Char('%')});

    const QString placeholder = prefix + QStringLiteral("0000000000");
    QSet<QString> taken;
    QVector<Placeholder> open;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = NzValue(rs->value(2), QString()).toString();
        taken.insert(code.left(12));
        if (code.startsWith(placeholder))
            open.push_back({rs->value(0).toInt(), rs->value(1).toInt()});
    }

    int counter = 1;
    int given = 0;
    bool exhausted = false;
    for (const Placeholder& p : open) {
        QString stem;
        while (counter <= kLastCounter) {
            const QString candidate = prefix + QStringLiteral("%1").arg(counter++, 5, 10, QLatin1Char('0')) + QStringLiteral("00000");
            if (!taken.contains(candidate)) {
                stem = candidate;
                break;
            }
        }
        if (stem.isEmpty()) {
            exhausted = true;
            break;
        }
        taken.insert(stem);
        const QString code = stem + (computedLastDigit ? QString::number(checkDigit(stem + QLatin1Char('0'))) : QStringLiteral("0"));
        c.execute(QStringLiteral("update tovar_code set tovar_bar_code = ? where tovar_code_number = ?"), {code, p.codeNumber});
        c.execute(QStringLiteral("update tovar set tovar_kod = ? where tovar_number = ?"), {code, p.tovarNumber});
        ++given;
    }
    t.commit();
    if (exhausted)
        ShowMessage(ctx, Msg::BarcodeNumbersExhausted, {prefix});
    return given;
}

} // namespace

int UpdateWeightCodes(Context& ctx)
{
    return inProcedure("UpdateWeightCodes", [&] { return updateCodes(ctx, QStringLiteral("25"), false); });
}

int UpdateOwnCodes(Context& ctx)
{
    return inProcedure("UpdateOwnCodes", [&] { return updateCodes(ctx, QStringLiteral("26"), true); });
}

int GetTovarNumberFromBarCode(Session& session, const QString& barcode)
{
    return inProcedure("GetTovarNumberFromBarCode", [&] {
        // A plain code is compared for equality, which the database can answer from an index;
        // a code with wildcards is matched as a pattern.
        const bool pattern = barcode.contains(QLatin1Char('%')) || barcode.contains(QLatin1Char('_'));
        const QString sql = QStringLiteral("select tovar_number from tovar_code where tovar_bar_code %1 ? order by tovar_code_number limit 1")
                                .arg(pattern ? QStringLiteral("like") : QStringLiteral("="));
        return lookup::firstValue(session, sql, {barcode}, QStringLiteral("tovar_number"), 0).toInt();
    });
}

QString barcodeBeginsWith(Engine engine, const QString& column, const QString& prefix, QVariantList& params)
{
    QString pattern;
    pattern.reserve(prefix.size() + 2);
    for (const QChar c : prefix) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('!');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    if (engine == Engine::PostgreSQL) {
        // The index of the lower-case barcodes in byte order (IX_tovar_code_bar_code_prefix)
        // answers a pattern that begins with a fixed text.
        params << pattern;
        return QStringLiteral("(lower(%1::text) like lower(?) escape '!')").arg(column);
    }
    // The file database orders barcodes as it compares them, letter by letter without regard
    // to case, so every barcode that begins with the text lies between the text and the text
    // followed by the last character there is; the pattern then decides.
    params << prefix << prefix + QChar(0xFFFF) << pattern;
    return QStringLiteral("(%1 >= ? and %1 < ? and %1 like ? escape '!')").arg(column);
}

QString GetTovarBarCode(Session& session, int tovarCodeNumber)
{
    return inProcedure("GetTovarBarCode", [&] {
        return lookup::firstValue(session, QStringLiteral("select tovar_bar_code from tovar_code where tovar_code_number=?"), {tovarCodeNumber},
                                  QStringLiteral("tovar_bar_code"), QString())
            .toString();
    });
}

bool isWeighedBarcode(const QString& code)
{
    return code.startsWith(QLatin1String("25"));
}

std::optional<WeighedBarcode> readWeighedBarcode(const QString& code)
{
    constexpr int kLength = 13;
    constexpr int kGoodsPart = 7;
    constexpr int kGramsPart = 5;
    constexpr double kGramsPerKilogram = 1000;
    if (!isWeighedBarcode(code) || code.size() < kLength)
        return std::nullopt;
    WeighedBarcode out{code.left(kGoodsPart) + QStringLiteral("00000"), std::nullopt};
    bool ok = false;
    const double grams = code.mid(kGoodsPart, kGramsPart).toDouble(&ok);
    if (ok)
        out.kilograms = grams / kGramsPerKilogram;
    return out;
}

QString EAN13CheckValue(const QString& text)
{
    return inProcedure("EAN13CheckValue", [&] {
        const QString code = text.trimmed();
        if (code.isEmpty())
            return QString();
        const int digit = checkDigit(code);
        if (digit < 0)
            throw errors::typeMismatch();
        return code.left(code.size() - 1) + QString::number(digit);
    });
}

} // namespace orv
