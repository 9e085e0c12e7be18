#include "common/documents/transfer_query.h"

#include "common/documents/doc_totals.h"
#include "common/goods/goods_lookups.h"
#include "common/goods/recipes.h"
#include "common/lookup.h"
#include "common/prices/price_rules.h"
#include "common/prices/purchase_history.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "workstation/context.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// A quantity as the lines store it: 3 decimals, a tie to the even digit.
double roundQuantity(double kol)
{
    return std::nearbyint(kol * 1000) / 1000;
}

struct ComponentLine {
    int tovar;
    double kol;
};

struct ProductLine {
    int tovar;
    double kol;
    double cenaRozn;
    double cenaDol;
    QVector<ComponentLine> components;   // products-with-components mode
};

// The walk stopped after a message to the user: nothing is built, and nothing failed.
struct Stopped {};

class Builder {
public:
    Builder(Context& ctx, bool componentsOnly) : m_ctx(ctx), m_componentsOnly(componentsOnly) {}

    // Reads the source's production lines; false when there is nothing to build from.
    // Whether the source document exists (read by readSource).
    bool sourceFound() const { return m_sourceFound; }

    bool readSource(int source)
    {
        RecordsetPtr head = lookup::open(m_ctx, QStringLiteral("select nakl_type from nakl where nakl_number = ?"), {source});
        if (head->eof())
            return false;
        m_sourceFound = true;
        const bool act = is(NzValue(head->value(0), 0).toInt(), DocType::ProductionAct);
        RecordsetPtr rs = lookup::open(
            m_ctx,
            QStringLiteral("select list.tovar_number, list.recipe_number, list.kol, list.cena_rozn, list.cena_dol"
                           " from list inner join tovar on list.tovar_number = tovar.tovar_number"
                           " where list.nakl_number = ? and tovar.tovar_type = 1%1 order by list.list_number")
                .arg(act ? QStringLiteral(" and (list.list_number = list.list_prih_number or list.list_prih_number = 0)") : QString()),
            {source});
        for (; !rs->eof(); rs->moveNext()) {
            SourceLine l;
            l.tovar = NzValue(rs->value(0), 0).toInt();
            l.recipe = NzValue(rs->value(1), 0).toInt();
            l.kol = NzValue(rs->value(2), 0).toDouble();
            l.cenaRozn = NzValue(rs->value(3), 0).toDouble();
            l.cenaDol = NzValue(rs->value(4), 0).toDouble();
            m_source.push_back(l);
        }
        return !m_source.isEmpty();
    }

    // Works out every line of the new document; throws Stopped after a message.
    void plan()
    {
        for (const SourceLine& l : m_source) {
            ProductLine p{l.tovar, l.kol, l.cenaRozn, l.cenaDol, {}};
            QVector<ComponentLine>& target = m_componentsOnly ? m_loose : p.components;
            RecipeChain chain;
            prodQueryRecursive(l.tovar, l.recipe, l.kol, target, chain);
            if (!m_componentsOnly)
                m_products.push_back(p);
        }
    }

    // Writes the header, the lines and the totals; the new number, or 0 when no header could
    // be made.
    int write(const TransferQueryHeaderMaker& makeHeader)
    {
        const int nakl = makeHeader ? makeHeader(m_ctx) : 0;
        if (nakl <= 0)
            return 0;
        Connection& c = m_ctx.mainConnection();
        const QString insertLine = QStringLiteral(
            "insert into list (nakl_number, list_prih_number, tovar_number, kol, cena_opt, cena_opt_dol, cena_zak, cena_zak_dol,"
            " cena_rozn, cena_dol) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const auto writeComponents = [&](const QVector<ComponentLine>& lines, int parent) {
            for (const ComponentLine& l : lines) {
                const Prices p = prices(l.tovar);
                c.execute(insertLine, {nakl, parent, l.tovar, roundQuantity(l.kol), p.opt, p.optDol, p.opt, p.optDol, p.rozn, p.dol});
            }
        };
        if (m_componentsOnly) {
            writeComponents(m_loose, 0);
        } else {
            for (const ProductLine& p : m_products) {
                QVariantList key;
                c.executeReturning(QStringLiteral("insert into list (nakl_number, list_prih_number, tovar_number, kol, cena_rozn, cena_dol)"
                                                  " values (?, 0, ?, ?, ?, ?) returning list_number"),
                                   {nakl, p.tovar, roundQuantity(p.kol), p.cenaRozn, p.cenaDol}, &key);
                writeComponents(p.components, key.value(0).toInt());
            }
            // Each product line is its own receipt line: one statement for all of them (only
            // they were written with 0, the components name their product).
            c.execute(QStringLiteral("update list set list_prih_number = list_number where nakl_number = ? and list_prih_number = 0"), {nakl});
        }
        // The totals in one grouped read: the same sums as the per-column ones for a transfer
        // query, whose lines move no stock yet.
        const DocBottomLine t = GetDocBottomLine(m_ctx, nakl, 0);
        c.execute(QStringLiteral("update nakl set sum_opt = ?, sum_opt_dol = ?, sum_rozn = ?, sum_dol = ?, sum_volume = ?, sum_weight = ?"
                                 " where nakl_number = ?"),
                  {t.sum_opt, t.sum_opt_dol, t.sum_rozn, t.sum_dol, t.sum_volume, t.sum_weight, nakl});
        return nakl;
    }

private:
    struct SourceLine {
        int tovar = 0;
        int recipe = 0;
        double kol = 0;
        double cenaRozn = 0;
        double cenaDol = 0;
    };
    struct Prices {
        double opt = 0, optDol = 0, rozn = 0, dol = 0;
    };

    [[noreturn]] void stop(MessageId message, const QString& goodsName)
    {
        ShowMessage(m_ctx, message, {goodsName});
        throw Stopped{};
    }

    // Adds to `lines` what `quantity` of goods item `tovar` needs.
    void prodQueryRecursive(int tovar, int recipeNumber, double quantity, QVector<ComponentLine>& lines, RecipeChain& chain)
    {
        // A copy: the walk below reads further recipes into the cache.
        const Recipe r = recipe(tovar, recipeNumber);
        if (chain.contains(tovar))
            stop(Msg::RecipeContainsItself, r.productName);
        const RecipeChain::Scope making(chain, tovar);
        for (const RecipeComponent& k : r.components) {
            const double need = quantity * k.kol / r.size;
            if (k.tovarType != 0) {
                prodQueryRecursive(k.tovarNumber, 0, need, lines, chain);
                continue;
            }
            auto it = std::find_if(lines.begin(), lines.end(), [&k](const ComponentLine& l) { return l.tovar == k.tovarNumber; });
            if (it == lines.end())
                lines.push_back({k.tovarNumber, need});
            else
                it->kol += need;
        }
    }

    // The recipe of the goods item with its components, read once per build; stops with a
    // message when there is none fit to use.
    Recipe recipe(int tovar, int recipeNumber)
    {
        const QPair<int, int> key(tovar, recipeNumber > 0 ? recipeNumber : 0);
        auto found = m_recipes.constFind(key);
        if (found != m_recipes.constEnd())
            return found.value();
        const Recipe r = inProcedure("ProdQueryRecursive", [&] { return ChosenRecipe(m_ctx, tovar, recipeNumber); });
        if (!r.found())
            stop(Msg::RecipeNotFound, GetTovarName(m_ctx, tovar));
        if (r.size <= 0)
            stop(Msg::RecipeOutputNotPositive, r.productName);
        if (r.components.isEmpty())
            stop(Msg::RecipeHasNoComponents, r.productName);
        return m_recipes.insert(key, r).value();
    }

    Prices prices(int tovar)
    {
        auto it = m_prices.find(tovar);
        if (it == m_prices.end()) {
            Prices p;
            p.opt = LastCenaOpt(m_ctx, tovar, 0);
            p.optDol = LastCenaOpt(m_ctx, tovar, 1);
            p.rozn = GetPriceItemCard(m_ctx, tovar, 0, false);
            p.dol = GetPriceItemCard(m_ctx, tovar, 0, true);
            it = m_prices.insert(tovar, p);
        }
        return it.value();
    }

    Context& m_ctx;
    bool m_componentsOnly;
    QVector<SourceLine> m_source;
    bool m_sourceFound = false;
    QVector<ProductLine> m_products;
    QVector<ComponentLine> m_loose;   // components-only mode
    QHash<QPair<int, int>, Recipe> m_recipes;
    QHash<int, Prices> m_prices;
};

} // namespace

int TransferQuery(Context& ctx, int sourceNaklNumber, bool componentsOnly, const TransferQueryHeaderMaker& makeHeader)
{
    return inProcedure("TransferQuery", [&] {
        Builder b(ctx, componentsOnly);
        if (!b.readSource(sourceNaklNumber)) {
            // The user asked for a query of this document: say why none came.
            if (b.sourceFound())
                ShowMessage(ctx, Msg::NoProducedGoodsInDocument);
            return 0;
        }
        try {
            b.plan();
        } catch (const Stopped&) {
            return 0;   // the user has been told why, by the message that stopped it
        }
        Transaction t(ctx.mainConnection());
        const int nakl = b.write(makeHeader);
        if (nakl <= 0)
            return 0;
        t.commit();
        return nakl;
    });
}

} // namespace orv
