/*
 * Replaces the lines of an unapproved document with what a terminal scanned. The scans are read,
 * checked, matched to goods items and merged before the transaction starts; LineWriter then
 * deletes the old lines and inserts the new ones inside it. Scans that cannot become a line are
 * collected as Dropped and shown after the commit. The header is read twice, once to refuse early
 * and once under a lock, because the terminal's work may take long.
 */
#include "exchange/terminal/terminal_import.h"

#include "common/documents/doc_header_lookups.h"
#include "common/goods/categories.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/text/imported_number.h"
#include "common/stock/batch_lookups.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "db/value.h"
#include "documents/new_goods.h"
#include "exchange/codec/code_page.h"
#include "exchange/terminal/inventory_file.h"
#include "exchange/terminal/scan_groups.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/locked_rows.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace orv {

namespace {

// Names the procedure for error reports and serves as the form name for the progress texts.
const QString kProcedure = QStringLiteral("TCDImportOpen");

struct Header {
    int type = 0;
    bool approved = false;
    QString docNumber;
    int point = 0;
};

// Null fields read as 0 or an empty text, and any non-zero `utv` counts as approved.
Header headerOf(const Recordset& rs)
{
    return Header{NzValue(rs.value(QStringLiteral("nakl_type")), 0).toInt(), NzValue(rs.value(QStringLiteral("utv")), 0).toInt() != 0,
                  NzValue(rs.value(QStringLiteral("doc_number")), QString()).toString(), NzValue(rs.value(QStringLiteral("point1_number")), 0).toInt()};
}

// Used for the first look and for the locked read alike, so headerOf must find its four fields
// here.
const QString kHeaderSql = QStringLiteral("select nakl_number, nakl_type, utv, doc_number, point1_number from nakl where nakl_number=?");

// The header may not change; a message says why and nothing is imported.
bool refused(Context& ctx, int naklNumber, const std::optional<Header>& h)
{
    // Called before the terminal is read and again under the lock, where the document may have
    // been approved or deleted in the meantime.
    if (!h) {
        ShowMessage(ctx, Msg::AddGoodsDocumentNotFound, {naklNumber});
        return true;
    }
    if (h->approved) {
        ShowMessage(ctx, Msg::AddGoodsDocumentApproved, {h->docNumber});
        return true;
    }
    return false;
}

// What the file of the Android application holds; none after a message.
std::optional<QList<tcd::Scan>> fileScans(Context& ctx, bool correction)
{
    const QString path = QDir(tcd::androidFolder(ctx)).filePath(inventory::kFromTerminal);
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        ShowMessage(ctx, Msg::FileNotFound, {shown});
        return std::nullopt;
    }
    const inventory::ReadResult file = inventory::read(path);
    // The problem text decides, not the number of records: a readable file without records goes on
    // and ends as nothing scanned.
    if (!file.problem.isEmpty()) {
        ShowMessage(ctx, Msg::TcdFileUnreadable, {shown, file.problem});
        return std::nullopt;
    }
    QList<tcd::Scan> scans;
    // A correction takes its prices from the batch, so the scanned one is set to 0. Otherwise
    // mergeScans, which keeps prices apart, would split one item scanned at 10 and at 12 into two
    // lines, each with part of the count. Trimming matters because barcodes are matched by
    // equality.
    for (const inventory::Record& r : file.records)
        scans << tcd::Scan{r.barcode.trimmed(), r.description.trimmed(), r.quantity, correction ? 0.0 : r.price};
    return scans;
}

QList<tcd::Scan> serialScans(Context& ctx, const tcd::Transfer& terminal)
{
    const QString codePage = exchangeCodePage(ctx);
    QList<tcd::Scan> scans;
    // This terminal sends bytes, decoded with the same code page setting that the export encodes
    // with. With the name empty and the price 0, scans of one goods item merge by the item alone.
    terminal.read([&](const QByteArray& barcode, double quantity) { scans << tcd::Scan{decodeText(barcode, codePage).trimmed(), {}, quantity, 0}; });
    return scans;
}

// Shows the scans' progress while the goods items of their barcodes are read.
QHash<QString, int> resolve(Context& ctx, const QList<tcd::Scan>& scans)
{
    const QString form = kProcedure;
    const QString lead = TranslateWord(ctx, QStringLiteral("InventoryListFromTCD.xml file import..."), form, form) + QLatin1Char(' ') +
                         TranslateWord(ctx, QStringLiteral("Records Affected:"), form, form) + QLatin1Char(' ');
    const QString all = QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("All Records:"), form, form) + QLatin1Char(' ') + QString::number(scans.size());
    QStringList barcodes;
    for (const tcd::Scan& s : scans)
        barcodes << s.barcode;
    ctx.ui.setProgressValue(0);
    ctx.ui.setProgressVisible(true);
    WriteStatusBarText(ctx, lead + QString::number(0) + all);
    QHash<QString, int> goods;
    // The progress display must be taken down on failure too, before the error goes on to the
    // caller.
    try {
        goods = tcd::goodsOfBarcodes(ctx, barcodes);
    } catch (...) {
        ctx.ui.setProgressVisible(false);
        WriteStatusBarText(ctx, QString());
        throw;
    }
    WriteStatusBarText(ctx, lead + QString::number(scans.size()) + all);
    ctx.ui.setProgressValue(100);
    ctx.ui.processEvents();
    ctx.ui.setProgressVisible(false);
    WriteStatusBarText(ctx, QString());
    return goods;
}

// A message kept for later: showing it at once would hold the transaction and its locked rows open
// while the user reads.
struct Dropped {
    MessageId message;
    QVariantList params;
};

// The lines of one import, written inside its transaction.
class LineWriter {
public:
    LineWriter(Context& ctx, int naklNumber, const Header& h) : m_ctx(ctx), m_db(ctx.mainConnection()), m_nakl(naklNumber), m_header(h)
    {
        // The rate is a divisor below, so one that is zero or negative is replaced by 1, which
        // makes both prices of a line equal.
        const double rate = current_kurs(ctx);
        m_rate = rate > 0 ? rate : 1;
    }

    void write(const QList<tcd::ScanGroup>& groups)
    {
        // The import replaces the document's lines and does not add to them. The delete shares the
        // transaction with the inserts, so a rollback brings the old lines back.
        m_db.execute(QStringLiteral("delete from list where nakl_number=?"), {m_nakl});
        const bool purchase = is(m_header.type, DocType::PurchaseInvoice);
        for (const tcd::ScanGroup& g : groups) {
            if (purchase)
                purchaseLine(g);
            else
                stockLine(g);
        }
    }

    const QList<Dropped>& dropped() const { return m_dropped; }

private:
    // A price and its counterpart for the `_dol` columns. From a scan the second is the first
    // divided by the rate: 100 at a rate of 40 gives 2.5.
    struct Prices {
        double price = 0;
        double second = 0;
    };

    std::optional<Prices> referencePrices(int tovar)
    {
        RecordsetPtr rs = lookup::open(m_ctx, QStringLiteral("select cena_rozn_sprav, cena_rozn_sprav_dol from tovar where tovar_number=?"), {tovar});
        // No value means that the goods item has no row, which differs from a row whose prices are
        // 0.
        if (rs->eof())
            return std::nullopt;
        return Prices{NzValue(rs->value(QStringLiteral("cena_rozn_sprav")), 0).toDouble(), NzValue(rs->value(QStringLiteral("cena_rozn_sprav_dol")), 0).toDouble()};
    }

    // The goods item for a barcode that matched none: made or found by name in an earlier
    // group of this import, found by its name, or made.
    int goodsFor(const tcd::ScanGroup& g)
    {
        // The barcodes were matched before the transaction, so a group does not know of an item
        // made for an earlier one. Barcode 111 scanned at prices 5 and 6 gives two groups; the
        // second finds the item here, and the barcode is not inserted twice.
        const QString code = g.barcode.toCaseFolded();
        if (!g.barcode.isEmpty() && m_madeFor.contains(code))
            return m_madeFor.value(code);
        // A scan without a name, as from the serial terminal, gets one built from its barcode,
        // since the search and the new item below both need a name.
        const QString name = g.name.isEmpty() ? TranslateWord(m_ctx, QStringLiteral("Goods Item")) + QLatin1Char(' ') + g.barcode : g.name;
        // Several items may bear the name; the lowest number is taken.
        int tovar = lookup::firstValue(m_ctx, QStringLiteral("select tovar_number from tovar where tovar_name=? order by tovar_number"), {name},
                                       QStringLiteral("tovar_number"), 0)
                        .toInt();
        if (tovar > 0) {
            // A goods item of the catalogue keeps its prices unless the scan brings one.
            if (g.price > 0)
                m_db.execute(QStringLiteral("update tovar set cena_rozn_sprav=?, cena_rozn_sprav_dol=? where tovar_number=?"), {g.price, g.price / m_rate, tovar});
        } else {
            // The import category is made the active one before the item is created. TCDImportOpen
            // remembers the category that was active on entry.
            m_ctx.setActiveKatNumber(GetImportCategoryNumber(m_ctx));
            tovar = NewGoodCreate(m_ctx, 0);
            // Raising here undoes the whole import, the deleted lines included, instead of writing
            // lines for an item that does not exist.
            if (tovar <= 0)
                throw errors::unspecified(QStringLiteral("no goods item was made for the barcode %1").arg(g.barcode));
            // A new item takes the scan's price as it is, so a scan without one leaves both
            // reference prices at 0.
            m_db.execute(QStringLiteral("update tovar set tovar_name=?, cena_rozn_sprav=?, cena_rozn_sprav_dol=? where tovar_number=?"),
                         {name, g.price, g.price / m_rate, tovar});
        }
        // An item without a barcode gets no barcode row and is not remembered, since an empty key
        // would join unrelated products.
        if (!g.barcode.isEmpty()) {
            m_db.execute(QStringLiteral("insert into tovar_code (tovar_number, tovar_bar_code, closed, chk_disable) values (?, ?, 0, 0)"), {tovar, g.barcode});
            m_madeFor.insert(code, tovar);
        }
        return tovar;
    }

    void purchaseLine(const tcd::ScanGroup& g)
    {
        const int tovar = g.tovarNumber > 0 ? g.tovarNumber : goodsFor(g);
        // Read after goodsFor, so it sees the prices that were just written for a new or changed
        // item.
        const std::optional<Prices> card = referencePrices(tovar);
        // A barcode row may name a goods item that has no row in `tovar`; such a group is dropped
        // and the others go on.
        if (!card) {
            m_dropped << Dropped{Msg::TcdGoodsMissing, {tovar, g.barcode}};
            return;
        }
        Prices p = *card;
        // A scanned price replaces both card prices together, so the pair stays in step with the
        // rate. With a scanned price of 0 the card's own pair is used.
        if (g.price > 0)
            p = Prices{g.price, g.price / m_rate};
        insert(tovar, 0, g.quantity, 0, 0, p);
    }

    void stockLine(const tcd::ScanGroup& g)
    {
        // Outside a purchase invoice no goods item is made: a line here needs a batch in stock,
        // which an unknown product cannot have.
        if (g.tovarNumber <= 0) {
            m_dropped << Dropped{Msg::TcdBarcodeUnknown, {g.barcode}};
            return;
        }
        // The batch is looked up for the item at the document's own point.
        const int batch = GetReestrOfTovarNumber(m_ctx, QString::number(g.tovarNumber), m_header.point);
        RecordsetPtr rs;
        if (batch > 0)
            rs = lookup::open(m_ctx, QStringLiteral("select kol, cena_rozn, cena_dol from reestr where reestr_number=?"), {batch});
        // Covers both cases: no batch was found, so `rs` is still null, or the batch's row is not
        // there.
        if (!rs || rs->eof()) {
            m_dropped << Dropped{Msg::TcdNoBatch, {GetTovarName(m_ctx, g.tovarNumber), GetNameOfPoint(m_ctx, m_header.point)}};
            return;
        }
        Prices p{NzValue(rs->value(QStringLiteral("cena_rozn")), 0).toDouble(), NzValue(rs->value(QStringLiteral("cena_dol")), 0).toDouble()};
        if (is(m_header.type, DocType::Correction)) {
            // The count against the batch: what it holds, what was counted and the difference.
            const double held = NzValue(rs->value(QStringLiteral("kol")), 0).toDouble();
            // With 10 held and 7 counted the line gets 10, 7 and 3; with 12 counted the difference
            // is -2. A count of 0 is valid and gives the full 10 as difference.
            insert(g.tovarNumber, batch, held, g.quantity, held - g.quantity, p);
            return;
        }
        // As in purchaseLine, a scanned price above 0 wins, here over the batch's prices.
        if (g.price > 0)
            p = Prices{g.price, g.price / m_rate};
        insert(g.tovarNumber, batch, g.quantity, 0, 0, p);
    }

    void insert(int tovar, int batch, double kol, double kolAfter, double newRest, const Prices& p)
    {
        // The eight marks take the bound values in the order of the column list; the other columns
        // get constants. A purchase line passes 0 as its batch, and only a correction gives
        // `kol_after` and `new_rest` other values than 0.
        m_db.execute(QStringLiteral("insert into list (nakl_number, tovar_number, reestr_number, list_prih_number, kol, kol_after, new_rest,"
                                    " cena_rozn, cena_dol, cena_opt, cena_opt_dol, cena_zak, cena_zak_dol, comment, perc_skid, sum_skid,"
                                    " sum_skid_dol, zakazlist_number) values (?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, 0, ' ', 0, 0, 0, 0)"),
                     {m_nakl, tovar, batch, kol, kolAfter, newRest, p.price, p.second});
    }

    Context& m_ctx;
    Connection& m_db;
    int m_nakl;
    // A copy of the header read under the lock, so the type and point used for the lines are the
    // current ones.
    Header m_header;
    double m_rate = 1;
    // Goods items made or found for unknown barcodes during this import, by case-folded barcode.
    QHash<QString, int> m_madeFor;
    QList<Dropped> m_dropped;
};

} // namespace

bool TCDImportOpen(Context& ctx, int naklNumber, const tcd::Transfer& terminal)
{
    // Remembered because goodsFor may change the active category.
    const int category = ctx.activeKatNumber();
    return guarded(ctx, kProcedure, false, [&] {
        // The document first: nothing is asked of the terminal for a document that cannot take
        // the lines.
        std::optional<Header> header;
        if (RecordsetPtr rs = lookup::open(ctx, kHeaderSql, {naklNumber}); !rs->eof())
            header = headerOf(*rs);
        if (refused(ctx, naklNumber, header))
            return false;
        // The right depends on the document's point and type, so it can be asked only once the
        // header is known.
        if (!GetRight(ctx, ctx.activeUser(), header->point, header->type, QStringLiteral("Edit"))) {
            ShowMessage(ctx, Msg::NoRightToEditDocument, {naklNumber, GetNameOfPoint(ctx, header->point)});
            return false;
        }
        const bool purchase = is(header->type, DocType::PurchaseInvoice);
        std::optional<QList<tcd::Scan>> scans;
        switch (tcd::terminalKind(ctx)) {
        case tcd::Kind::Android:
            scans = fileScans(ctx, is(header->type, DocType::Correction));
            if (!scans)
                return false;
            break;
        case tcd::Kind::Serial:
            // The empty name and zero price that serialScans gives each scan make the rest of the
            // import fall back on the card's or the batch's prices.
            scans = serialScans(ctx, terminal);
            break;
        case tcd::Kind::Unknown:
            ShowMessage(ctx, Msg::TcdUnknownType, {tcd::terminalTypeText(ctx)});
            return false;
        }
        // A quantity or price no stock can hold is the terminal's fault: nothing is taken.
        for (const tcd::Scan& scan : std::as_const(*scans)) {
            // Each scan is checked before merging, so a bad value is named with its own barcode
            // and cannot hide in a sum. The first one found ends the import while the document is
            // still untouched.
            for (const auto& [value, message] : {std::pair{scan.quantity, Msg::TcdQuantityRefused}, std::pair{scan.price, Msg::TcdPriceRefused}}) {
                if (const QString problem = importedNumberProblem(value); !problem.isEmpty()) {
                    ShowMessage(ctx, message, {scan.barcode, QString::number(value, 'g', 15), problem});
                    return false;
                }
            }
        }
        // A total below nothing is no quantity a document can hold (the terminal took back more
        // than it had counted): the group gets no line, and the user is told. A purchase invoice
        // has no use for a total of nothing either.
        QList<tcd::ScanGroup> groups;
        QList<Dropped> dropped;
        for (const tcd::ScanGroup& g : tcd::mergeScans(*scans, resolve(ctx, *scans))) {
            // The total decides, not the single scan: 5 and -7 give -2 and are dropped, while 5
            // and -2 give a line of 3. A total of 0 stays for other types, since a correction may
            // count nothing on the shelf.
            if (g.quantity < 0)
                dropped << Dropped{Msg::TcdNegativeTotal, {g.barcode, g.quantity}};
            else if (!purchase || g.quantity > 0)
                groups << g;
        }
        // With no group left the import ends before the transaction, so the document keeps the
        // lines it has.
        if (groups.isEmpty()) {
            for (const Dropped& d : dropped)
                ShowMessage(ctx, d.message, d.params);
            if (dropped.isEmpty())
                ShowMessage(ctx, Msg::TcdNothingScanned);
            return false;
        }
        // Only a purchase invoice makes or changes goods items for unknown barcodes, so the right
        // to edit goods is asked just when such a group is there, and before anything is written.
        if (purchase && std::any_of(groups.cbegin(), groups.cend(), [](const tcd::ScanGroup& g) { return g.tovarNumber == 0; }) &&
            !TovarListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightToEditGoods);
            return false;
        }
        try {
            Transaction unit(ctx.mainConnection());
            // The transfer may have taken minutes: the header is read again, held until the
            // lines are written.
            RecordsetPtr rs = openForChange(ctx, kHeaderSql, {naklNumber});
            const std::optional<Header> now = rs->eof() ? std::nullopt : std::optional<Header>(headerOf(*rs));
            // The rollback comes before the message, so the rows are not kept locked while the
            // user reads it.
            if (!now || now->approved) {
                unit.rollback();
                refused(ctx, naklNumber, now);
                return false;
            }
            LineWriter lines(ctx, naklNumber, *now);
            lines.write(groups);
            unit.commit();
            // Added after the commit: when the writing fails, its dropped lines are not reported
            // for an import that did not happen.
            dropped += lines.dropped();
        } catch (...) {
            // goodsFor may have switched the category before the failure, so the one active on
            // entry is put back before the error goes on to `guarded`.
            ctx.setActiveKatNumber(category);
            throw;
        }
        // Groups with a negative total come first, then those the writer could not place. The
        // import still counts as done, as the remaining lines are committed.
        for (const Dropped& d : dropped)
            ShowMessage(ctx, d.message, d.params);
        return true;
    });
}

} // namespace orv
