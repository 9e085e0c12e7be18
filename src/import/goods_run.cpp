#include "import/goods_run.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/settings/currency.h"
#include "common/settings/default_unit.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/row_batch.h"
#include "db/transaction.h"
#include "db/value.h"
#include "common/row_insert.h"
#include "import/import_rows.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/main_schema.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/run_progress.h"
#include "workstation/uihost.h"

#include <QHash>
#include <QSet>

#include <map>
#include <optional>

namespace orv {

namespace {

const QString kForm = QStringLiteral("TovarImport");
const QString kGrid = QStringLiteral("FlexExcel");
constexpr int kPurchaseInvoice = 1;
constexpr int kDivisionByZero = 11;
// Rows written together under one savepoint: a handful of statements for them all instead of a
// few a row, which on the server are round trips. Each statement also costs the server a fixed
// share of work; a bigger group spreads it thinner, and a group that fails is rare (its rows are
// then taken one by one).
constexpr int kRowsTogether = 1000;

// The columns of a new goods item, in the order the row gives them.
const QStringList kNewGoodsColumns{QStringLiteral("tovar_name"),   QStringLiteral("kat_number"), QStringLiteral("izmer_number"),
                                   QStringLiteral("articul"),      QStringLiteral("produced_by"), QStringLiteral("tovar_type"),
                                   QStringLiteral("kol_default"),  QStringLiteral("discount_limitation"), QStringLiteral("tara")};

// The prices of a goods card that the run reads and writes.
struct PriceCard {
    double opt = 0;
    double optDol = 0;
    std::array<double, kPriceLevels> level{};
    std::array<double, kPriceLevels> twin{};
    std::array<bool, kPriceLevels> calcOn{};
    std::array<double, kPriceLevels> percent{};
    std::array<double, kPriceLevels> fixed{};
    std::array<double, kPriceLevels> fixedDol{};
};

QString levelColumn(int k)
{
    return k == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(k);
}

QString cardColumns()
{
    QStringList c{QStringLiteral("last_cena_opt"), QStringLiteral("last_cena_opt_dol")};
    for (int k = 1; k <= kPriceLevels; ++k)
        c << levelColumn(k) << levelColumn(k) + QStringLiteral("_dol") << QStringLiteral("discount_calc_on%1").arg(k)
          << QStringLiteral("discount_percent%1").arg(k) << QStringLiteral("fixed_markup%1").arg(k)
          << QStringLiteral("fixed_markup%1_dol").arg(k);
    return c.join(QStringLiteral(", "));
}

// The card a new goods item gets from the catalogue: each column's default, 0 where it has none
// (the run reads an empty price as 0).
PriceCard newItemCard()
{
    const TableDef* tovar = mainTable(QStringLiteral("tovar"));
    const auto initial = [&](const QString& column) {
        const ColumnDef* c = tovar ? tovar->column(column) : nullptr;
        return c ? c->defaultValue.toDouble() : 0.0;
    };
    PriceCard c;
    c.opt = initial(QStringLiteral("last_cena_opt"));
    c.optDol = initial(QStringLiteral("last_cena_opt_dol"));
    for (int k = 1; k <= kPriceLevels; ++k) {
        const size_t i = size_t(k - 1);
        c.level[i] = initial(levelColumn(k));
        c.twin[i] = initial(levelColumn(k) + QStringLiteral("_dol"));
        c.calcOn[i] = initial(QStringLiteral("discount_calc_on%1").arg(k)) != 0;
        c.percent[i] = initial(QStringLiteral("discount_percent%1").arg(k));
        c.fixed[i] = initial(QStringLiteral("fixed_markup%1").arg(k));
        c.fixedDol[i] = initial(QStringLiteral("fixed_markup%1_dol").arg(k));
    }
    return c;
}

// The rate that turns second-currency amounts into home ones; a rate of 0 fails the row.
double byRate(double value, double rate)
{
    if (rate == 0)
        throw Error(kDivisionByZero, QStringLiteral("Division by zero"));
    return value / rate;
}

// The rule's rate that gives `price` from the purchase price p: (p + fixed) * (1 + rate).
double markupRate(double price, double purchase, double fixed)
{
    const double base = purchase + fixed;
    return base > 0 ? price / base - 1 : 0;
}

class GoodsImport {
public:
    GoodsImport(Context& ctx, const GoodsTable& table, const GoodsRunOptions& options)
        : m_ctx(ctx), m_db(ctx.mainConnection()), m_table(table), m_options(options)
    {
    }

    void prepare()
    {
        m_newCard = newItemCard();
        m_defaultUnit = IzmerNumberDefault(m_ctx);
        m_rate = current_kurs(m_ctx);
        m_mayEditGoods = TovarListIsAccess(m_ctx, m_ctx.activeUser());
        m_roleTexts = goodsRoleTexts(m_ctx, kForm, kGrid, goodsImportPriceNames(m_ctx, kForm, kGrid));
        m_categories = namesToNumbers(m_db, QStringLiteral("select kat_number, kat_name from kat order by kat_number"));
        m_units = namesToNumbers(m_db, QStringLiteral("select izmer_number, izmer_name from izmer order by izmer_number"));
        m_goods = namesToNumbers(m_db, QStringLiteral("select tovar_number, tovar_name from tovar order by tovar_number"));
        QStringList codes;
        for (const GoodsRow& r : m_table.rows)
            codes << splitBarcodes(r.barcodes);
        m_knownCodes = existingBarcodes(m_db, codes);
    }

    void setInvoice(int invoice) { m_invoice = invoice; }

    // One row under its own savepoint; what it added to the lookups goes with a rollback.
    GoodsRowOutcome importRow(const GoodsRow& row)
    {
        GoodsRowOutcome out;
        m_added = {};
        Transaction savepoint(m_db);
        try {
            if (processRow(row, out))
                savepoint.commit();
            else
                savepoint.rollback();
        } catch (const std::exception& e) {
            savepoint.rollback();
            fail(out, errorInfoOf(e).description, false);
        }
        if (out.failed)
            forgetAdded();
        return out;
    }

    // The rows [first, first + count) written together under one savepoint, a few statements
    // for them all. Empty when any of it failed: nothing of those rows is kept then, and they are
    // taken one by one, so that only the failing row fails.
    std::optional<QList<GoodsRowOutcome>> importTogether(int first, int count)
    {
        m_added = {};
        Transaction savepoint(m_db);
        try {
            QList<GoodsRowOutcome> outcomes = writeTogether(first, count);
            savepoint.commit();
            return outcomes;
        } catch (const std::exception&) {
            // Not lost: the rows are taken again one by one, and the failing row's own failure is said.
            try {
                savepoint.rollback();
            } catch (const std::exception&) {
                // The guard rolls back as it goes; the rows one by one say what failed.
            }
            forgetAdded();
            return std::nullopt;
        }
    }

    void writeTotals()
    {
        if (m_invoice <= 0)
            return;
        StoreDocBottomLine(m_ctx, m_invoice, Val_P(m_ctx));
    }

private:
    QString word(const char* text) const { return TranslateWord(m_ctx, QLatin1String(text), kForm, kGrid); }

    // A refusal or failure: Result "Failed!" and the reason, both red.
    void fail(GoodsRowOutcome& out, const QString& reason, bool translate) const
    {
        out.failed = true;
        out.result = {word("Failed!"), OutcomeColour::Red};
        out.message = {translate ? TranslateWord(m_ctx, reason, kForm, kGrid) : reason, OutcomeColour::Red};
    }

    // Whether the row may be written, saying why not in the outcome; writes nothing.
    bool admit(const GoodsRow& row, bool known, GoodsRowOutcome& out)
    {
        if (row.name.isEmpty()) {
            fail(out, QStringLiteral("Goods Item Name is Empty"), true);
            return false;
        }
        // A cell the row cannot take fails it: nothing is read as 0 and written over a price.
        if (row.refused) {
            fail(out, QStringLiteral("%1 \"%2\" %3").arg(m_roleTexts.name(row.refused->role), row.refused->text, row.refused->problem), false);
            return false;
        }
        if (known) {
            out.message = {word("Good Item Name already exist"), OutcomeColour::Red};
            if (!m_mayEditGoods) {
                fail(out, QStringLiteral("No right to change goods items"), true);
                return false;
            }
            return true;
        }
        if (!m_mayEditGoods) {
            fail(out, QStringLiteral("No right to add goods items"), true);
            return false;
        }
        if (row.category.isEmpty()) {
            fail(out, QStringLiteral("Category is Empty"), true);
            return false;
        }
        if (!m_table.roles.chosen(GoodsRole::Unit) && m_defaultUnit < 1) {
            fail(out, QStringLiteral("Unit of Measure is not set"), true);
            return false;
        }
        out.message = {word("Success. Good Item Added.")};
        return true;
    }

    // The values of an admitted row's new item (kNewGoodsColumns), its category and unit added
    // when missing.
    QVariantList newGoodsValues(const GoodsRow& row)
    {
        const int kat = category(row.category);
        int izmer = m_defaultUnit;
        if (m_table.roles.chosen(GoodsRole::Unit) && !row.unit.isEmpty())
            izmer = unit(row.unit);
        return {row.name, kat, izmer, row.articul.isEmpty() ? nullValue() : QVariant(row.articul),
                row.producer.isEmpty() ? nullValue() : QVariant(row.producer), 0, 1, 1, 0};
    }

    // The row's barcodes the catalogue does not hold yet, taken as known from now on.
    QStringList newCodes(const GoodsRow& row, GoodsRowOutcome& out)
    {
        QStringList codes;
        for (const QString& code : splitBarcodes(row.barcodes)) {
            if (m_knownCodes.contains(code))
                continue;
            codes << code;
            m_knownCodes.insert(code);
            m_added.codes << code;
            out.message = {word("Bar Code Added!"), OutcomeColour::Green};
        }
        return codes;
    }

    QVariantList invoiceLine(const GoodsRow& row, int tovar, const PriceCard& card) const
    {
        const double kol = m_table.roles.chosen(GoodsRole::Quantity) ? row.quantity.value_or(0) : 0;
        return {m_invoice, tovar, kol, card.opt, card.optDol, card.level[0], card.twin[0]};
    }

    // False when the row was refused (the outcome says why).
    bool processRow(const GoodsRow& row, GoodsRowOutcome& out)
    {
        int tovar = m_goods.value(foldName(row.name));
        if (!admit(row, tovar != 0, out))
            return false;
        PriceCard card;
        if (tovar == 0) {
            // A new item is written once, with its prices.
            card = m_newCard;
            setPrices(row, card);
            RowValues values;
            const QVariantList given = newGoodsValues(row) + cardWriteValues(card);
            const QStringList columns = kNewGoodsColumns + cardWriteColumns();
            for (int i = 0; i < columns.size(); ++i)
                values.append({columns[i], given[i]});
            tovar = insertRow(m_db, QStringLiteral("tovar"), QStringLiteral("tovar_number"), values);
            remember(m_goods, m_added.goods, row.name, tovar);
        } else {
            card = readCard(tovar);
            setPrices(row, card);
            m_db.execute(QStringLiteral("update tovar set %1 where tovar_number=?").arg(cardWriteColumns().join(QStringLiteral("=?, ")) + QStringLiteral("=?")),
                         cardWriteValues(card) << tovar);
        }
        out.result = {word("Prices Updated!")};
        for (const QString& code : newCodes(row, out))
            m_db.execute(QStringLiteral("insert into tovar_code (tovar_number, tovar_bar_code) values (?, ?)"),
                         {tovar, code});
        if (m_invoice > 0)
            m_db.execute(QStringLiteral("insert into list (nakl_number, tovar_number, kol, cena_zak, cena_zak_dol, cena_rozn, cena_dol)"
                                        " values (?, ?, ?, ?, ?, ?, ?)"),
                         invoiceLine(row, tovar, card));
        return true;
    }

    // The writes that take no new numbers go first: a group that fails there leaves no gap in
    // the server's numbering. On the server the group costs a round trip for the cards of its
    // known items, one for their new prices, one for the categories and one for the units its
    // new items add, one for its new items (written once, with their prices) and one each for
    // its barcodes and invoice lines, however many rows it has.
    QList<GoodsRowOutcome> writeTogether(int first, int count)
    {
        struct Accepted {
            int index;
            QString folded;
            bool fresh;   // the item is added by this group
        };
        QList<GoodsRowOutcome> outcomes(count);
        QList<Accepted> accepted;
        QSet<QString> fresh;
        QList<int> freshRows;
        for (int i = 0; i < count; ++i) {
            const GoodsRow& row = m_table.rows.at(first + i);
            const QString folded = foldName(row.name);
            const bool inCatalogue = m_goods.contains(folded);
            if (!admit(row, inCatalogue || fresh.contains(folded), outcomes[i]))
                continue;
            if (!inCatalogue && !fresh.contains(folded)) {
                fresh.insert(folded);
                freshRows << i;
            }
            accepted.append({i, folded, !inCatalogue});
        }

        // The cards of the known items, read once; a new item's card starts as the catalogue
        // makes it. Each row's prices go onto its item's card in the rows' order, so that a row
        // whose prices cannot be made fails before anything is written.
        std::map<int, PriceCard> cards;
        QHash<QString, PriceCard> freshCards;
        QVariantList known;
        QSet<int> asked;
        QStringList marks;
        for (const Accepted& a : std::as_const(accepted)) {
            const int tovar = m_goods.value(a.folded);
            if (a.fresh || asked.contains(tovar))
                continue;
            asked.insert(tovar);
            known << tovar;
            marks << QStringLiteral("?");
        }
        if (!known.isEmpty()) {
            Cursor q = m_db.query(QStringLiteral("select tovar_number, %1 from tovar where tovar_number in (%2)%3")
                                      .arg(cardColumns(), marks.join(QStringLiteral(", ")), lockClause()),
                                  known);
            int read = 0;
            for (; q.next(); ++read)
                cards[q.value(0).toInt()] = cardFrom(q, 1);
            if (read != known.size())
                throw errors::rowGone();
        }
        const QStringList writtenColumns = cardWriteColumns();
        RowsUpdate cardWrites(QStringLiteral("tovar"), QStringLiteral("tovar_number"), writtenColumns);
        // The invoice lines, the goods item's number filled in once it is known.
        QList<QVariantList> lines(count);
        for (const Accepted& a : std::as_const(accepted)) {
            const GoodsRow& row = m_table.rows.at(first + a.index);
            if (a.fresh) {
                auto it = freshCards.find(a.folded);
                if (it == freshCards.end())
                    it = freshCards.insert(a.folded, m_newCard);
                PriceCard& card = *it;
                setPrices(row, card);
                lines[a.index] = invoiceLine(row, 0, card);
                continue;
            }
            const int tovar = m_goods.value(a.folded);
            PriceCard& card = cards.at(tovar);
            setPrices(row, card);
            cardWrites.set(tovar, cardWriteValues(card));
            lines[a.index] = invoiceLine(row, tovar, card);
        }
        cardWrites.write(m_db);

        // The new items in one statement, with the prices of their last rows, after the
        // categories and units they name that are missing, each kind in one statement. A
        // column no new item gives another value than its default is left to the database.
        if (!freshRows.isEmpty()) {
            addCategoriesAndUnits(first, freshRows);
            const QStringList columns = kNewGoodsColumns + writtenColumns;
            QList<QVariantList> given;
            for (const int i : std::as_const(freshRows)) {
                const GoodsRow& row = m_table.rows.at(first + i);
                given << newGoodsValues(row) + cardWriteValues(freshCards.value(foldName(row.name)));
            }
            const QList<int> kept = columnsBeyondDefaults(QStringLiteral("tovar"), columns, given);
            QStringList keptColumns;
            for (const int c : kept)
                keptColumns << columns.at(c);
            RowsInsert items(QStringLiteral("tovar"), keptColumns);
            for (QVariantList& values : given) {
                if (kept.size() == columns.size()) {
                    items.add(std::move(values));
                    continue;
                }
                QVariantList keptValues;
                keptValues.reserve(kept.size());
                for (const int c : kept)
                    keptValues << std::move(values[c]);
                items.add(std::move(keptValues));
            }
            QHash<QString, int> numbers;
            for (const QVariantList& made : items.writeReturning(m_db, {QStringLiteral("tovar_number"), QStringLiteral("tovar_name")}))
                numbers.insert(foldName(made.at(1).toString()), made.at(0).toInt());
            for (const int i : std::as_const(freshRows)) {
                const QString& name = m_table.rows.at(first + i).name;
                const int tovar = numbers.value(foldName(name));
                if (tovar == 0)
                    throw errors::rowGone();
                remember(m_goods, m_added.goods, name, tovar);
            }
        }

        // Barcodes and invoice lines, each in the rows' order.
        // A barcode is open and checked (closed and chk_disable 0) by the columns' defaults.
        RowsInsert codeWrites(QStringLiteral("tovar_code"), {QStringLiteral("tovar_number"), QStringLiteral("tovar_bar_code")});
        RowsInsert lineWrites(QStringLiteral("list"), {QStringLiteral("nakl_number"), QStringLiteral("tovar_number"), QStringLiteral("kol"),
                                                       QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol"), QStringLiteral("cena_rozn"),
                                                       QStringLiteral("cena_dol")});
        for (const Accepted& a : std::as_const(accepted)) {
            const GoodsRow& row = m_table.rows.at(first + a.index);
            GoodsRowOutcome& out = outcomes[a.index];
            const int tovar = m_goods.value(a.folded);
            out.result = {word("Prices Updated!")};
            for (const QString& code : newCodes(row, out))
                codeWrites.add({tovar, code});
            if (m_invoice > 0) {
                lines[a.index][1] = tovar;
                lineWrites.add(lines[a.index]);
            }
        }
        codeWrites.write(m_db);
        lineWrites.write(m_db);
        return outcomes;
    }

    void setPrices(const GoodsRow& row, PriceCard& card) const
    {
        if (row.cenaZak) {
            card.opt = *row.cenaZak;
            card.optDol = byRate(card.opt, m_rate);
        }
        if (row.cenaZakDol) {
            card.optDol = *row.cenaZakDol;
            card.opt = card.optDol * m_rate;
        }
        for (int k = 1; k <= kPriceLevels; ++k) {
            const size_t i = size_t(k - 1);
            // A blank cell of a chosen level leaves the level's prices and rule as they are.
            if (const auto v = row.prices[i]) {
                card.level[i] = *v;
                card.twin[i] = byRate(*v, m_rate);
                if (m_options.markup && card.opt > 0) {
                    card.calcOn[i] = true;
                    card.percent[i] = markupRate(card.level[i], card.opt, card.fixed[i]);
                }
            }
            if (const auto w = row.twins[i]) {
                card.twin[i] = *w;
                card.level[i] = *w * m_rate;
                if (m_options.markup) {
                    card.calcOn[i] = true;
                    if (card.optDol > 0)
                        card.percent[i] = markupRate(card.twin[i], card.optDol, card.fixedDol[i]);
                }
            }
        }
    }

    QString lockClause() const { return m_db.isPostgres() ? QStringLiteral(" for update") : QString(); }

    PriceCard readCard(int tovar)
    {
        Cursor q = m_db.query(QStringLiteral("select %1 from tovar where tovar_number=?%2").arg(cardColumns(), lockClause()), {tovar});
        if (!q.next())
            throw errors::rowGone();
        return cardFrom(q, 0);
    }

    // The card read by cardColumns() from column `first` on.
    static PriceCard cardFrom(const Cursor& q, int first)
    {
        const auto num = [&](int column) { return NzValue(q.value(first + column), 0.0).toDouble(); };
        PriceCard c;
        c.opt = num(0);
        c.optDol = num(1);
        for (int k = 0; k < kPriceLevels; ++k) {
            const int base = 2 + k * 6;
            c.level[size_t(k)] = num(base);
            c.twin[size_t(k)] = num(base + 1);
            c.calcOn[size_t(k)] = num(base + 2) != 0;
            c.percent[size_t(k)] = num(base + 3);
            c.fixed[size_t(k)] = num(base + 4);
            c.fixedDol[size_t(k)] = num(base + 5);
        }
        return c;
    }

    // What the run writes of a card: these columns, these values in their order.
    static QStringList cardWriteColumns()
    {
        QStringList columns{QStringLiteral("last_cena_opt"), QStringLiteral("last_cena_opt_dol"), QStringLiteral("discount_markup")};
        for (int k = 1; k <= kPriceLevels; ++k)
            columns << levelColumn(k) << levelColumn(k) + QStringLiteral("_dol") << QStringLiteral("discount_calc_on%1").arg(k)
                    << QStringLiteral("discount_percent%1").arg(k);
        return columns;
    }
    QVariantList cardWriteValues(const PriceCard& c) const
    {
        QVariantList values{c.opt, c.optDol, m_options.markup ? 1 : 0};
        for (size_t i = 0; i < size_t(kPriceLevels); ++i)
            values << c.level[i] << c.twin[i] << (c.calcOn[i] ? 1 : 0) << c.percent[i];
        return values;
    }

    // The categories and units that the group's new items (its rows `freshRows` from `first`)
    // name and the catalogue lacks, each kind added by one statement.
    void addCategoriesAndUnits(int first, const QList<int>& freshRows)
    {
        RowsInsert categories(QStringLiteral("kat"), {QStringLiteral("kat_name"), QStringLiteral("top_kat"), QStringLiteral("ext_kat_name")});
        RowsInsert units(QStringLiteral("izmer"), {QStringLiteral("izmer_name")});
        QSet<QString> asked;
        const bool unitChosen = m_table.roles.chosen(GoodsRole::Unit);
        for (const int i : freshRows) {
            const GoodsRow& row = m_table.rows.at(first + i);
            const QString kat = foldName(row.category);
            if (!m_categories.contains(kat) && !asked.contains(QLatin1Char('k') + kat)) {
                asked.insert(QLatin1Char('k') + kat);
                categories.add({row.category, 0, QLatin1Char('\\') + row.category});
            }
            const QString izmer = foldName(row.unit);
            if (unitChosen && !row.unit.isEmpty() && !m_units.contains(izmer) && !asked.contains(QLatin1Char('u') + izmer)) {
                asked.insert(QLatin1Char('u') + izmer);
                units.add({row.unit});
            }
        }
        addNamed(categories, QStringLiteral("kat_number"), QStringLiteral("kat_name"), m_categories, m_added.categories);
        addNamed(units, QStringLiteral("izmer_number"), QStringLiteral("izmer_name"), m_units, m_added.units);
    }

    // Writes the gathered rows of a table of names and takes each number it made.
    void addNamed(RowsInsert& rows, const QString& key, const QString& name, QHash<QString, int>& names, QStringList& added)
    {
        if (rows.isEmpty())
            return;
        const int asked = rows.size();
        const std::vector<QVariantList> made = rows.writeReturning(m_db, {key, name});
        if (int(made.size()) != asked)
            throw errors::rowGone();
        for (const QVariantList& m : made)
            remember(names, added, m.at(1).toString(), m.at(0).toInt());
    }

    int category(const QString& name)
    {
        if (const int kat = m_categories.value(foldName(name)))
            return kat;
        const int kat = insertRow(m_db, QStringLiteral("kat"), QStringLiteral("kat_number"),
                                  {{QStringLiteral("kat_name"), name},
                                   {QStringLiteral("top_kat"), 0},
                                   {QStringLiteral("ext_kat_name"), QLatin1Char('\\') + name}});
        remember(m_categories, m_added.categories, name, kat);
        return kat;
    }

    int unit(const QString& name)
    {
        if (const int izmer = m_units.value(foldName(name)))
            return izmer;
        const int izmer = insertRow(m_db, QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), name}});
        remember(m_units, m_added.units, name, izmer);
        return izmer;
    }

    static void remember(QHash<QString, int>& names, QStringList& added, const QString& name, int number)
    {
        names.insert(foldName(name), number);
        added << foldName(name);
    }

    // A failed row's additions were rolled back with its savepoint; the lookups forget them.
    void forgetAdded()
    {
        for (const QString& n : m_added.categories)
            m_categories.remove(n);
        for (const QString& n : m_added.units)
            m_units.remove(n);
        for (const QString& n : m_added.goods)
            m_goods.remove(n);
        for (const QString& c : m_added.codes)
            m_knownCodes.remove(c);
    }

    Context& m_ctx;
    Connection& m_db;
    const GoodsTable& m_table;
    GoodsRunOptions m_options;
    int m_invoice = 0;
    int m_defaultUnit = 0;
    PriceCard m_newCard;
    double m_rate = 1;
    bool m_mayEditGoods = false;
    RoleTexts m_roleTexts;
    QHash<QString, int> m_categories;
    QHash<QString, int> m_units;
    QHash<QString, int> m_goods;
    QSet<QString> m_knownCodes;
    struct Added {
        QStringList categories;
        QStringList units;
        QStringList goods;
        QStringList codes;
    } m_added;
};

// The busy pointer and the progress pane for the length of the run; the status text says how
// far it is, and goes with the run.
class RunLook {
public:
    explicit RunLook(Context& ctx) : m_ctx(ctx), m_progress(ctx.ui)
    {
        m_ctx.ui.setBusy(true);
        m_progress.showPane();
    }
    ~RunLook()
    {
        m_ctx.ui.setBusy(false);
        m_progress.end(RunProgress::Ending::ClearsText);
        m_ctx.ui.setProgressValue(0);
    }
    RunLook(const RunLook&) = delete;
    RunLook& operator=(const RunLook&) = delete;

    void show(int done, int total)
    {
        m_progress.step(total > 0 ? int(100.0 * done / total) : 100,
                        TranslateWord(m_ctx, QStringLiteral("Import From Excel Table"), kForm, kGrid) + QLatin1Char(' ') +
                            TranslateWord(m_ctx, QStringLiteral("Records Affected:"), kForm, kGrid) + QString::number(done) + QLatin1Char(' ') +
                            TranslateWord(m_ctx, QStringLiteral("All Records:"), kForm, kGrid) + QLatin1Char(' ') + QString::number(total));
    }

private:
    Context& m_ctx;
    RunProgress m_progress;
};

} // namespace

GoodsRunResult runGoodsImport(Context& ctx, const GoodsTable& table, const GoodsRunOptions& options, PurchaseInvoiceMaker& invoices,
                              const GoodsRowDone& rowDone)
{
    return inProcedure("runGoodsImport", [&] {
        GoodsRunResult result;
        RunLook look(ctx);
        ctx.state().setActiveDocNumber(0);
        bool invoiceWanted = options.createInvoice;
        if (invoiceWanted && !GetRight(ctx, ctx.activeUser(), ctx.activePointNumber(), kPurchaseInvoice, QStringLiteral("Edit"))) {
            ShowMessage(ctx, Msg::NoRightPurchaseInvoices, {GetNameOfPoint(ctx, ctx.activePointNumber())});
            result.invoiceRefused = true;
            invoiceWanted = false;
        }
        Connection& db = ctx.mainConnection();
        Transaction run(db);
        GoodsImport import(ctx, table, options);
        import.prepare();
        if (invoiceWanted) {
            result.invoice = invoices.createPurchaseInvoice();
            import.setInvoice(result.invoice);
        }
        const int total = int(table.rows.size());
        const auto done = [&](int r, const GoodsRowOutcome& outcome) {
            result.rows << outcome;
            if (rowDone)
                rowDone(r, outcome);
            look.show(r + 1, total);
        };
        for (int first = 0; first < total; first += kRowsTogether) {
            const int count = std::min(kRowsTogether, total - first);
            if (const auto outcomes = import.importTogether(first, count)) {
                for (int i = 0; i < count; ++i)
                    done(first + i, outcomes->at(i));
            } else {
                for (int r = first; r < first + count; ++r)
                    done(r, import.importRow(table.rows.at(r)));
            }
        }
        import.writeTotals();
        run.commit();
        ctx.state().setActiveDocNumber(result.invoice);
        return result;
    });
}

} // namespace orv
