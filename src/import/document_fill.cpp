/*
 * Turns the goods rows of a sheet into the lines of an existing document, adding the goods items,
 * barcodes and category they lack. fillIncomingDocument checks the document and the user's right,
 * then takes one DocumentFill through readCatalogue, plan and write, in that order. These share
 * m_catalogue, an in-memory picture of the database entries the sheet mentions, and m_skipped, the
 * rows that plan leaves out and write passes over. Both plan and write find a row's item through
 * recognise, which sees what earlier rows added to the catalogue. Of the three, only write changes
 * the database, and it runs inside the transaction.
 */
#include "import/document_fill.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/goods/goods_lookups.h"
#include "common/prices/price_rules.h"
#include "common/row_insert.h"
#include "common/settings/currency.h"
#include "common/settings/default_unit.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "import/import_rows.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "ui/cell_input.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int kDocNumberLength = 50;
constexpr int kDivisionByZero = 11;

// Raises where plain floating-point division would give infinity, so a zero rate stops the fill
// before such a price gets into a line.
double divided(double value, double by)
{
    if (by == 0)
        throw Error(kDivisionByZero, QStringLiteral("Division by zero"));
    return value / by;
}

// What recognition found for a row.
struct Recognition {
    // 0 is not found, a negative number is an item plan has only reserved, and 1 or more is a
    // goods item in the database.
    int tovar = 0;
    QString barcode;
    // Set only when the article number was looked at: with barcode first it stays empty for a row
    // whose barcode already gave the item.
    QString articul;
    // The barcode row the line points to (0 none).
    int reference = 0;
};

// The header values the fill reads.
struct Header {
    int type = 0;
    bool approved = false;
    int department = 0;
    // The document's own rate, used for the purchase prices; the retail prices are converted with
    // current_kurs instead.
    double kurs = 0;
    int priceLevel = 0;
};

// What the catalogue holds for the sheet's codes, article numbers and names: read for all the
// goods rows at once, and kept up to date with what the fill adds.
struct Catalogue {
    // A barcode's first row: its goods item and its own number.
    QHash<QString, QPair<int, int>> barcodes;
    // Article numbers and names (folded) to the first goods item.
    QHash<QString, int> articles;
    QHash<QString, int> names;
};

// Made for a single fill. It keeps references to the state and the cell reader, so both must
// outlive it.
class DocumentFill {
public:
    DocumentFill(Context& ctx, const DocImportState& state, const SheetCell& cell)
        : m_ctx(ctx), m_db(ctx.mainConnection()), m_state(state), m_cell(cell)
    {
        // Read once, so that plan and write search in the same order.
        m_barcodeFirst = setting::read(m_ctx, setting::RecognitionByBarcode) == 0;
    }

    // Empty when no nakl row has the number. Null columns read as 0, so a null utv counts as not
    // approved.
    std::optional<Header> header()
    {
        Cursor q = m_db.query(QStringLiteral("select nakl_type, utv, point1_number, kurs, cena_rozn_select from nakl where nakl_number=?"),
                              {m_state.naklNumber});
        if (!q.next())
            return std::nullopt;
        const auto num = [&](int i) { return NzValue(q.value(i), 0); };
        return Header{num(0).toInt(), num(1).toInt() != 0, num(2).toInt(), num(3).toDouble(), num(4).toInt()};
    }

    // Column 0 means not picked and gives an empty text, so the callers need no check of their
    // own.
    QString text(int row, int col) const { return col > 0 ? m_cell(row, col).trimmed() : QString(); }
    bool blank(int row) const
    {
        // Quantity and price do not count: a row that holds only those, such as a line of totals,
        // is blank too.
        return text(row, m_state.barcodeColumn).isEmpty() && text(row, m_state.skuColumn).isEmpty() && text(row, m_state.goodsItemColumn).isEmpty();
    }

    // The catalogue's entries for every code, article number and name of the goods rows.
    void readCatalogue()
    {
        QStringList codes;
        QStringList articles;
        QStringList names;
        for (int row = m_state.startGoodsRow; row <= m_state.endGoodsRow; ++row) {
            if (blank(row))
                continue;
            const auto add = [](QStringList& to, const QString& t) {
                if (!t.isEmpty())
                    to << t;
            };
            add(codes, text(row, m_state.barcodeColumn));
            add(articles, text(row, m_state.skuColumn));
            add(names, text(row, m_state.goodsItemColumn));
        }
        // Several rows may carry the same code. The order by, together with the contains check,
        // makes the lowest tovar_code_number win.
        readIn(QStringLiteral("select tovar_bar_code, tovar_number, tovar_code_number from tovar_code where tovar_bar_code in (%1) order by tovar_code_number"),
               codes, [this](const Cursor& q) {
                   const QString code = q.value(0).toString();
                   if (!m_catalogue.barcodes.contains(code))
                       m_catalogue.barcodes.insert(code, qMakePair(NzValue(q.value(1), 0).toInt(), q.value(2).toInt()));
               });
        readIn(QStringLiteral("select articul, tovar_number from tovar where articul in (%1) order by tovar_number"), articles,
               [this](const Cursor& q) { m_catalogue.articles.insert(foldName(q.value(0).toString()), q.value(1).toInt()); });
        readIn(QStringLiteral("select tovar_name, tovar_number from tovar where tovar_name in (%1) order by tovar_number"), names,
               [this](const Cursor& q) { m_catalogue.names.insert(foldName(q.value(0).toString()), q.value(1).toInt()); });
    }

    // Recognition of a row over the catalogue and what the fill added to it so far.
    Recognition recognise(int row) const
    {
        Recognition r;
        const auto byBarcode = [&] {
            const QString code = text(row, m_state.barcodeColumn);
            if (code.isEmpty())
                return;
            r.barcode = code;
            // A code that is not in the hash gives the pair (0, 0), so tovar stays 0 and the next
            // search gets its turn.
            r.tovar = m_catalogue.barcodes.value(code).first;
        };
        const auto byArticul = [&] {
            const QString articul = text(row, m_state.skuColumn);
            if (articul.isEmpty())
                return;
            r.articul = articul;
            r.tovar = m_catalogue.articles.value(foldName(articul));
        };
        // Below 1 is not found; a planned item (negative) counts as found.
        if (m_barcodeFirst) {
            byBarcode();
            if (r.tovar == 0)
                byArticul();
        } else {
            byArticul();
            if (r.tovar == 0)
                byBarcode();
        }
        // The name comes last in either order. A row that gets this far has had both its barcode
        // and its article number read into r, so an item created for it receives both.
        if (r.tovar == 0)
            r.tovar = m_catalogue.names.value(foldName(text(row, m_state.goodsItemColumn)));
        return r;
    }

    // The questions, before anything is written: which rows create their item, which are left.
    // An item planned for creation is found by the rows after it as if it were there.
    void plan(const std::function<bool(const QString&)>& askCreate)
    {
        // The placeholders must not reach write. It would find -1 for a new item, take it as
        // missing and create the item again for each of its rows, because remember does not
        // overwrite an entry.
        Catalogue kept = m_catalogue;
        int planned = 0;
        for (int row = m_state.startGoodsRow; row <= m_state.endGoodsRow; ++row) {
            if (blank(row)) {
                m_skipped.insert(row);
                continue;
            }
            const Recognition r = recognise(row);
            if (r.tovar != 0)
                continue;
            // The question shows the cell's untrimmed text. A refusal is not remembered, so a
            // later row with the same unknown item asks again.
            if (!askCreate(m_cell(row, m_state.goodsItemColumn))) {
                m_skipped.insert(row);
                continue;
            }
            // The first accepted item becomes -1, the second -2. With a new "Tea" in rows 5 and 6,
            // row 5 asks and stores -1, then row 6 finds -1 and asks nothing.
            remember(r, -(++planned), text(row, m_state.goodsItemColumn));
        }
        m_catalogue = kept;
    }

    void write(const Header& h)
    {
        // Parsed ahead of the first statement, so an unreadable date raises before anything is
        // changed.
        const QDateTime date = importDate(m_state.deliveryNoteDate);
        if (!date.isValid())
            throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch: %1 is no date").arg(m_state.deliveryNoteDate));
        m_db.execute(QStringLiteral("update nakl set doc_number=?, point2_number=?, date_utv=?, osn=? where nakl_number=?"),
                     {m_state.docNumber.trimmed().left(kDocNumberLength), m_state.supplierNumber, date, m_state.supportDoc, m_state.naklNumber});
        // Has to come before insertLines, since the new lines carry the same nakl_number and would
        // be deleted with the old ones.
        m_db.execute(QStringLiteral("delete from list where nakl_number=?"), {m_state.naklNumber});
        // Items and barcodes first, so that the lines know them; then the pricing of every item
        // in one read, and the lines.
        QList<QPair<int, Recognition>> rows;
        for (int row = m_state.startGoodsRow; row <= m_state.endGoodsRow; ++row) {
            // Blank rows are in this set too, so write depends on plan having run: without it they
            // would become nameless items.
            if (m_skipped.contains(row))
                continue;
            // Recognised afresh, because an earlier pass of this loop may have created the item or
            // added its barcode.
            Recognition r = recognise(row);
            if (r.tovar < 1) {
                r.tovar = createItem(row, r);
                remember(r, r.tovar, text(row, m_state.goodsItemColumn));
            }
            // The sheet's barcode is the row's whatever the order found its item by: under
            // article number first a known item still gets a code the catalogue lacks.
            r.barcode = text(row, m_state.barcodeColumn);
            r.reference = barcodeReference(r);
            rows << qMakePair(row, r);
        }
        QList<int> goods;
        for (const auto& [row, r] : rows)
            goods << r.tovar;
        // Read after the loop above, so that the items just created are already in the tables.
        const QHash<int, LevelPricing> pricing = levelPricing(m_ctx, goods, h.priceLevel);
        const double rate = current_kurs(m_ctx);
        const bool secondCurrency = Val_P(m_ctx) != 0;
        QList<RowValues> lines;
        for (const auto& [row, r] : rows)
            lines << line(row, r, h, pricing.value(r.tovar), rate, secondCurrency);
        insertLines(lines);
        // The header's sums follow its new lines, as after a line typed in the window.
        StoreDocBottomLine(m_ctx, m_state.naklNumber, Val_P(m_ctx));
    }

private:
    // Runs the statement over the values in parts, binding each.
    void readIn(const QString& sql, QStringList values, const std::function<void(const Cursor&)>& take)
    {
        // 450 different values take three reads, of 200, 200 and 50. An empty list runs no
        // statement at all, so "in ()" is never sent.
        constexpr int kPerRead = 200;
        values.removeDuplicates();
        for (qsizetype from = 0; from < values.size(); from += kPerRead) {
            const QStringList part = values.mid(from, kPerRead);
            QVariantList bound;
            for (const QString& v : part)
                bound << v;
            Cursor q = m_db.query(sql.arg(QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))), bound);
            while (q.next())
                take(q);
        }
    }

    // What a created (or planned) item makes known to the rows after it.
    void remember(const Recognition& r, int tovar, const QString& name)
    {
        // Existing entries stay, so the first item to use a code keeps it. The 0 means that the
        // item is known but has no tovar_code row for this code yet; barcodeReference adds it.
        if (!r.barcode.isEmpty() && !m_catalogue.barcodes.contains(r.barcode))
            m_catalogue.barcodes.insert(r.barcode, qMakePair(tovar, 0));
        if (!r.articul.isEmpty() && !m_catalogue.articles.contains(foldName(r.articul)))
            m_catalogue.articles.insert(foldName(r.articul), tovar);
        if (!m_catalogue.names.contains(foldName(name)))
            m_catalogue.names.insert(foldName(name), tovar);
    }

    int importCategory()
    {
        // Resolved when the first item is created and then kept, so a fill without new items
        // leaves kat alone.
        if (m_category > 0)
            return m_category;
        const QString name = TranslateWord(m_ctx, QStringLiteral("Document Import"), QStringLiteral("DocImport"), QStringLiteral("FlexExcel"));
        // Searches by the translated name, and the lowest number wins when several categories bear
        // it. The insert below makes the category when there is none.
        Cursor q = m_db.query(QStringLiteral("select kat_number from kat where kat_name=? order by kat_number"), {name});
        m_category = q.next() ? q.value(0).toInt()
                              : insertRow(m_db, QStringLiteral("kat"), QStringLiteral("kat_number"),
                                          {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), 0},
                                           {QStringLiteral("ext_kat_name"), QLatin1Char('\\') + name}});
        return m_category;
    }

    int createItem(int row, const Recognition& r)
    {
        // An empty article number is stored as null, not as an empty text.
        return insertRow(m_db, QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                         {{QStringLiteral("tovar_name"), text(row, m_state.goodsItemColumn)},
                          {QStringLiteral("izmer_number"), IzmerNumberDefault(m_ctx)},
                          {QStringLiteral("articul"), r.articul.isEmpty() ? nullValue() : QVariant(r.articul)},
                          {QStringLiteral("kat_number"), importCategory()},
                          {QStringLiteral("discount_markup"), m_state.priceMethod ? 1 : 0},
                          {QStringLiteral("discount_limitation"), 1}});
    }

    // The barcode row the line may point to: the row of its own item, none for a code of
    // another item, a new row for a code the catalogue does not know.
    int barcodeReference(const Recognition& r)
    {
        if (r.barcode.isEmpty())
            return 0;
        // With (7, 31) in the catalogue, a line of item 7 gets 31 and a line of item 9 gets 0. A
        // pair whose second number is 0 comes from remember and goes on to the insert.
        if (const auto found = m_catalogue.barcodes.find(r.barcode); found != m_catalogue.barcodes.end() && found->second > 0)
            return found->first == r.tovar ? found->second : 0;
        const int added = insertRow(m_db, QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                                    {{QStringLiteral("tovar_number"), r.tovar},
                                     {QStringLiteral("tovar_bar_code"), r.barcode},
                                     {QStringLiteral("closed"), 0},
                                     {QStringLiteral("chk_disable"), 0}});
        // Replaces a pair left by remember, so the next row with this code gets the same
        // tovar_code row and not a second one.
        m_catalogue.barcodes.insert(r.barcode, qMakePair(r.tovar, added));
        return added;
    }

    RowValues line(int row, const Recognition& r, const Header& h, const LevelPricing& card, double rate, bool secondCurrency) const
    {
        RowValues line{{QStringLiteral("tovar_number"), r.tovar}, {QStringLiteral("nakl_number"), m_state.naklNumber}};
        // Left unset, the column takes the table's default. A row whose article number was looked
        // at gets -1, unless barcode comes first and the item has a barcode row to point to.
        QVariant reference;
        if (!r.articul.isEmpty())
            reference = -1;
        if (m_barcodeFirst && r.reference > 0)
            reference = r.reference;
        line << qMakePair(QStringLiteral("tovar_code_number"), reference);
        const double kol = CelDropCorrect(m_ctx, m_cell(row, m_state.quantityColumn));
        QVariant packs;
        double loose = kol;
        // A quantity of 25 in packs of 10 gives 2 packs and 5 loose. Without a pack size the whole
        // quantity is loose and packs stays unset, which leaves its column out of the insert.
        if (card.kolInPak > 0) {
            packs = std::floor(kol / card.kolInPak);
            loose = kol - card.kolInPak * packs.toDouble();
        }
        line << qMakePair(QStringLiteral("kol"), QVariant(kol)) << qMakePair(QStringLiteral("kol_in_pak"), QVariant(card.kolInPak))
             << qMakePair(QStringLiteral("kol_pak"), packs) << qMakePair(QStringLiteral("kol_add"), QVariant(loose))
             << qMakePair(QStringLiteral("tara"), QVariant(card.tara ? 1 : 0));
        const double price = CelDropCorrect(m_ctx, m_cell(row, m_state.purchasePriceColumn));
        double zak = 0;
        double zakDol = 0;
        // At kurs 40, a sheet price of 10 with the option gives zakDol 10 and zak 400; a price of
        // 400 without it gives the same pair. Only the second way divides, so only there does a
        // zero kurs raise.
        if (m_state.currencyOption) {
            zakDol = price;
            zak = zakDol * h.kurs;
        } else {
            zak = price;
            zakDol = divided(zak, h.kurs);
        }
        double rozn = 0;
        double dol = 0;
        // The markup is a fraction: 0.25 on a zak of 400 gives 500 before rounding, which at rate
        // 40 is a dol of 12.5. Only the leading currency's price is rounded, and the other is
        // converted from the rounded one.
        if (card.markup > 0) {
            if (secondCurrency) {
                dol = RoundPrice(zakDol * (card.markup + 1), card.rounding);
                rozn = dol * rate;
            } else {
                rozn = RoundPrice(zak * (card.markup + 1), card.rounding);
                dol = divided(rozn, rate);
            }
        } else if (secondCurrency) {
            // Without a markup the purchase price plays no part; the card's price is taken
            // unrounded and converted the same way.
            dol = card.cardPriceDol;
            rozn = dol * rate;
        } else {
            rozn = card.cardPrice;
            dol = divided(rozn, rate);
        }
        line << qMakePair(QStringLiteral("cena_zak"), QVariant(zak)) << qMakePair(QStringLiteral("cena_zak_dol"), QVariant(zakDol))
             << qMakePair(QStringLiteral("cena_rozn"), QVariant(rozn)) << qMakePair(QStringLiteral("cena_dol"), QVariant(dol))
             << qMakePair(QStringLiteral("reestr_number"), QVariant(0));
        return line;
    }

    // The lines in row order, several to a statement. A value left unset (a null here) takes
    // the table's default, so lines are grouped by the columns they set.
    void insertLines(const QList<RowValues>& lines)
    {
        // 90 lines with the same columns go out as statements of 40, 40 and 10.
        constexpr int kLinesPerStatement = 40;
        QList<RowValues> batch;
        QStringList batchColumns;
        const auto flush = [&] {
            if (batch.isEmpty())
                return;
            QStringList rows;
            QVariantList values;
            // One group of marks serves the whole batch, which works because its lines all set the
            // same columns in the same order.
            const QString marks = QLatin1Char('(') + QStringList(batchColumns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
            for (const RowValues& l : batch) {
                rows << marks;
                for (const auto& [name, value] : l)
                    values << value;
            }
            m_db.execute(QStringLiteral("insert into list (%1) values %2").arg(batchColumns.join(QLatin1Char(',')), rows.join(QLatin1Char(','))), values);
            batch.clear();
        };
        // Taken by copy, since the unset columns are erased from it.
        for (RowValues l : lines) {
            l.erase(std::remove_if(l.begin(), l.end(), [](const auto& c) { return !c.second.isValid(); }), l.end());
            QStringList columns;
            for (const auto& c : l)
                columns << c.first;
            // flush builds its statement from batchColumns, so it must run before they change. On
            // the first line the batch is empty and flush does nothing. Lines are not regrouped:
            // columns A, B, A make three statements, which keeps the row order.
            if (columns != batchColumns || batch.size() >= kLinesPerStatement) {
                flush();
                batchColumns = columns;
            }
            batch << l;
        }
        // Sends the last batch, which no later line would push out.
        flush();
    }

    Context& m_ctx;
    Connection& m_db;
    const DocImportState& m_state;
    const SheetCell& m_cell;
    bool m_barcodeFirst = true;
    Catalogue m_catalogue;
    // Sheet row numbers, not positions in a list.
    QSet<int> m_skipped;
    // 0 until importCategory has found or created the category.
    int m_category = 0;
};

} // namespace

bool fillIncomingDocument(Context& ctx, const DocImportState& state, const SheetCell& cell, const std::function<bool(const QString& name)>& askCreate)
{
    return inProcedure("fillIncomingDocument", [&] {
        DocumentFill fill(ctx, state, cell);
        const std::optional<Header> h = fill.header();
        if (!h) {
            ShowMessage(ctx, Msg::ShipmentNotFound, {state.naklNumber});
            return false;
        }
        // These checks come before the catalogue is read and the questions are asked, so nobody
        // answers for a document that cannot be filled.
        if (h->approved) {
            ShowMessage(ctx, Msg::DocumentAlreadyApproved, {state.naklNumber});
            return false;
        }
        if (!GetRight(ctx, ctx.activeUser(), h->department, h->type, QStringLiteral("Edit"))) {
            ShowMessage(ctx, Msg::NoRightToEditDocument, {state.naklNumber, GetNameOfPoint(ctx, h->department)});
            return false;
        }
        fill.readCatalogue();
        fill.plan(askCreate);
        // Opened after the last question, so that no transaction waits on the user's answers.
        Transaction t(ctx.mainConnection());
        fill.write(*h);
        t.commit();
        return true;
    });
}

} // namespace orv
