#include "lang/translate.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "db/query_runner.h"
#include "lang/translation_state.h"
#include "workstation/local_setting.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace orv {

namespace {

constexpr int kPriceLevels = 15;

QString priceColumnName(int level)
{
    return level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
}

QString priceLevelName(Context& ctx, int level)
{
    if (level - 1 < ctx.priceListNames().size())
        return ctx.priceListNames().at(level - 1);
    return priceColumnName(level);
}

// The price level a price column name stands for (1 to 15), and whether it is the
// second-currency column; none for any other word.
std::optional<std::pair<int, bool>> priceLevelOf(const QString& word)
{
    QString name = word.toLower();
    if (!name.startsWith(QLatin1String("cena_rozn")))
        return std::nullopt;
    const bool secondCurrency = name.endsWith(QLatin1String("_dol"));
    if (secondCurrency)
        name.chop(4);
    for (int level = 1; level <= kPriceLevels; ++level)
        if (name == priceColumnName(level))
            return std::make_pair(level, secondCurrency);
    return std::nullopt;
}

int wholeNumber(const QVariant& v, bool* ok)
{
    const double d = v.toString().toDouble(ok);
    if (!*ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0) {
        *ok = false;
        return 0;
    }
    return int(std::nearbyint(d));
}

} // namespace

void InitTTW(Context& ctx)
{
    inProcedure("InitTTW", [&] {
        TranslationState& state = translationState(ctx);
        state.word_table.close();
        const int language = code_lng(ctx);
        const RecordsetPtr rs = OpenRecordset(ctx.local(LocalDatabase::Lp),
                                              QStringLiteral("select * from trans_table_word where lang_number=? order by base_word, form_name, field_name"),
                                              {language});
        state.word_table.load(*rs);
    });
}

namespace {

QString wordOfTable(Context& ctx, const QString& baseWord, const QString& formName, const QString& fieldName)
{
    TranslationState& state = translationState(ctx);
    if (!state.word_table.isOpen() && !state.loadFailed) {
        // Loaded on first use.
        try {
            InitTTW(ctx);
        } catch (const std::exception&) {
            // Reported where the program loads the table at start-up; every caption then shows
            // its base word, without a box each.
            state.loadFailed = true;
        }
    }
    if (!state.word_table.isOpen())
        return baseWord;
    return state.word_table.translate(baseWord, formName, fieldName);
}

} // namespace

QString TranslateWord(Context& ctx, const QString& baseWord, const QString& formName, const QString& fieldName)
{
    if (baseWord.isEmpty())
        return QString();
    if (const auto level = priceLevelOf(baseWord)) {
        const QString column = priceColumnName(level->first);
        QString name = priceLevelName(ctx, level->first);
        // A level nobody named still carries its column's name: the heading is then the word
        // table's caption of that column, never the column name itself.
        if (name.trimmed().isEmpty() || name.compare(column, Qt::CaseInsensitive) == 0)
            name = wordOfTable(ctx, column, formName, fieldName);
        if (level->second)
            name += QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("USD"), QStringLiteral("orv"), QStringLiteral("orv"));
        return name;
    }
    return wordOfTable(ctx, baseWord, formName, fieldName);
}

QString numberDisplayFormat(int decimals)
{
    const QString zeros(std::clamp(decimals, 0, 12), QLatin1Char('0'));
    return QStringLiteral("#,##0.") + zeros + QStringLiteral(";-#,##0.") + zeros;
}

QString percentDisplayFormat(int decimals)
{
    const QString zeros(std::clamp(decimals, 0, 12), QLatin1Char('0'));
    return QStringLiteral("#,##0.") + zeros + QStringLiteral("%;-#,##0.") + zeros + QLatin1Char('%');
}

void BuildNewValueFormat(Context& ctx)
{
    try {
        bool ok = false;
        const int decimals = wholeNumber(setting::value(ctx, setting::CharactersAfterPoint), &ok);
        if (ok && decimals >= 0)
            ctx.setNewValueFormat(numberDisplayFormat(decimals));
    } catch (const std::exception&) {
        // A setting that cannot be read keeps the format in use: only how numbers look.
    }
}

} // namespace orv
