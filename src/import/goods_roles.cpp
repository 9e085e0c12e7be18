/*
 * Gives the roles of the goods import their names and works out which sheet column holds which
 * role. From GoodsRole::Price1 on, the roles run in pairs, a price level and then its twin, and
 * priceLevelOf, isTwin and priceRole all count on that order. The names from goodsImportPriceNames
 * go into goodsRoleTexts; roleDropDown offers the resulting texts and assignRoles finds the roles
 * again by comparing headers with them. Headers and texts must therefore come from the same
 * translation.
 */
#include "import/goods_roles.h"

#include "lang/translate.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"

namespace orv {

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QList<GoodsRole> allGoodsRoles()
{
    QList<GoodsRole> out;
    for (int i = 0; i < kGoodsRoleCount; ++i)
        out << GoodsRole(i);
    return out;
}

int priceLevelOf(GoodsRole role)
{
    // Price1 and its twin give level 1, offsets 4 and 5 give level 3. A role before Price1 has a
    // negative offset and gives 0, meaning no price.
    const int i = int(role) - int(GoodsRole::Price1);
    return i < 0 ? 0 : i / 2 + 1;
}

bool isTwin(GoodsRole role)
{
    const int i = int(role) - int(GoodsRole::Price1);
    return i >= 0 && i % 2 == 1;
}

GoodsRole priceRole(int level, bool twin)
{
    // The reverse of priceLevelOf and isTwin: the twin of level 3 is at offset 2 * 2 + 1 = 5.
    // Levels start at 1; a 0 would land before Price1.
    return GoodsRole(int(GoodsRole::Price1) + (level - 1) * 2 + (twin ? 1 : 0));
}

QString roleWord(GoodsRole role)
{
    switch (role) {
    case GoodsRole::Category: return QStringLiteral("Category");
    case GoodsRole::GoodsItem: return QStringLiteral("Goods Item");
    case GoodsRole::Unit: return QStringLiteral("Unit of Measure");
    case GoodsRole::Articul: return QStringLiteral("Articul");
    case GoodsRole::BarCode: return QStringLiteral("Bar Code");
    case GoodsRole::Producer: return QStringLiteral("Goods Producer");
    case GoodsRole::CenaZak: return QStringLiteral("cena_zak");
    case GoodsRole::CenaZakDol: return QStringLiteral("cena_zak_dol");
    case GoodsRole::Quantity: return QStringLiteral("Quantity");
    // Price roles end up here, as goodsRoleTexts takes their names from PriceLevelNames.
    default: return {};
    }
}

bool roleNeedsData(GoodsRole role)
{
    return role == GoodsRole::Category || role == GoodsRole::GoodsItem;
}

int RoleColumns::chosenCount() const
{
    // Counts roles, not columns: two roles on the same column count as two.
    int n = 0;
    for (const int c : m_columns)
        if (c > 0)
            ++n;
    return n;
}

PriceLevelNames goodsImportPriceNames(Context& ctx, const QString& form, const QString& control)
{
    PriceLevelNames out;
    const QString usd = TranslateWord(ctx, QStringLiteral("USD"), form, control);
    for (int k = 1; k <= kPriceLevels; ++k) {
        const QString word = k == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(k);
        const QVariant stored = setting::value(ctx, setting::PriceName(k));
        // A valid stored name wins even when it is empty; otherwise the level's word is
        // translated.
        const QString name = stored.isValid() ? stored.toString() : TranslateWord(ctx, word, form, control);
        out.levels << name;
        out.twins << name + QLatin1Char(' ') + usd;
    }
    return out;
}

RoleTexts goodsRoleTexts(Context& ctx, const QString& form, const QString& control, const PriceLevelNames& prices)
{
    RoleTexts t;
    t.notSelected = TranslateWord(ctx, QStringLiteral("Not Selected"), form, control);
    t.usd = TranslateWord(ctx, QStringLiteral("USD"), form, control);
    for (const GoodsRole role : allGoodsRoles()) {
        const int level = priceLevelOf(role);
        if (level == 0)
            t.names << TranslateWord(ctx, roleWord(role), form, control);
        else
            t.names << (isTwin(role) ? prices.twins.value(level - 1) : prices.levels.value(level - 1));
    }
    return t;
}

QStringList roleDropDown(const RoleTexts& texts)
{
    QStringList out{texts.notSelected};
    for (const GoodsRole role : {GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::Unit, GoodsRole::Producer, GoodsRole::Articul,
                                 GoodsRole::BarCode, GoodsRole::CenaZak, GoodsRole::CenaZakDol, GoodsRole::Quantity})
        out << texts.name(role);
    for (int k = 1; k <= kPriceLevels; ++k)
        out << texts.name(priceRole(k, false)) << texts.name(priceRole(k, true));
    return out;
}

RolePass assignRoles(QStringList& header, int edited, const RoleTexts& texts, const std::function<bool(int column)>& hasData)
{
    RolePass pass;
    const auto reset = [&](int column) {
        header[column] = texts.notSelected;
        if (!pass.reset.contains(column))
            pass.reset << column;
    };
    const QString picked = header.value(edited);
    // Must match the way goodsImportPriceNames builds a twin's name, or the pairs below are not
    // recognised.
    const QString usdSuffix = QLatin1Char(' ') + texts.usd;
    // Starts at 1, so header's entry 0 never holds a role.
    for (int i = 1; i < header.size(); ++i) {
        if (i == edited)
            continue;
        if (!same(picked, texts.notSelected) && same(header.at(i), picked))
            reset(i);
        // A level and its twin exclude each other: picking "Retail USD" clears a column headed
        // "Retail", and picking "Retail" clears one headed "Retail USD".
        for (int k = 1; k <= kPriceLevels; ++k) {
            if (same(picked, texts.name(priceRole(k, true))) && same(header.at(i) + usdSuffix, picked))
                reset(i);
            if (same(picked, texts.name(priceRole(k, false))) && same(header.at(i), picked + usdSuffix))
                reset(i);
        }
    }
    // Runs after the clearing, so a column that just lost its role is not counted. It goes over
    // every column again, not just the edited one.
    for (int i = 1; i < header.size(); ++i) {
        for (const GoodsRole role : allGoodsRoles()) {
            if (!same(header.at(i), texts.name(role)))
                continue;
            if (roleNeedsData(role) && !hasData(i)) {
                pass.refused = true;
                reset(i);
                // The header no longer holds a role's text, so the remaining roles need no look.
                break;
            }
            pass.columns.setColumn(role, i);
            // Two roles may share a text, for example price levels given the same name. The column
            // is then set for both but listed once.
            if (!pass.held.contains(i))
                pass.held << i;
        }
    }
    return pass;
}

} // namespace orv
