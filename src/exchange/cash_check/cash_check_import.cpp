/*
 * Carries one cash-check file through three stages: check parses the bytes and resolves what they
 * name into members, write stores the sale from those members inside the import transaction, and
 * post approves it and adds the payment under a savepoint. The order is fixed, since write and
 * post rely on the rate, the resolved lines, the batch values and the import key that check leaves
 * behind. A Refusal ends the checks after its message has been shown, while errors derived from
 * std::exception end up in ImportCashCheckFile. Reads are announced together through readAhead and
 * then picked up by the ordinary lookup functions.
 */
#include "exchange/cash_check/cash_check_import.h"

#include "audit/user_and_rights.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_templates.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_totals_read.h"
#include "common/goods/goods_lookups.h"
#include "common/money/cash_flow_articles.h"
#include "common/prices/batch_prices.h"
#include "common/row_insert.h"
#include "common/settings/currency.h"
#include "common/stock/batch_lookups.h"
#include "common/stock/stock_rests.h"
#include "db/connection.h"
#include "db/round_trips.h"
#include "db/row_batch.h"
#include "db/value.h"
#include "db/transaction.h"
#include "exchange/cash_check/cash_check_file.h"
#include "exchange/codec/code_page.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_folder.h"
#include "exchange/import_key.h"
#include "exchange/import_transaction.h"
#include "exchange/posting_user.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/refusal.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/shipment.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "session/reads_ahead.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <optional>

namespace orv {

namespace {

const QString kForm = QStringLiteral("orv");
const QString kShopServer = QStringLiteral("ShopServer");

// "?, ?, ?" for `count` bound values.
QString marks(int count)
{
    QStringList m;
    for (int i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// A refusal that has been said: the file goes to "err".
struct Refusal {};

// A goods line with its goods item and batch found.
struct ResolvedLine {
    CashCheckLine line;
    int tovar = 0;
    // The batch the row is written with; it differs from line.batch when the goods name had to
    // find it.
    int batch = 0;
};

// What a line takes from its batch: the goods item, the rest and the batch's own prices.
struct BatchValues {
    // 0 when the batch was not found, which makes checkReads look the line up by its goods name.
    int tovar = 0;
    double rest = 0;
    double price = 0;
    double priceDol = 0;
};

// The batches of these numbers, read together.
SqlStatement batchesRead(const QVariantList& batches)
{
    // One placeholder goes in per number: three batches give "in (?, ?, ?)". An empty list would
    // give "in ()", which PostgreSQL rejects, so both users of this statement test for emptiness
    // first.
    return {QStringLiteral("select reestr_number, tovar_number, kol, cena_rozn, cena_dol from reestr where reestr_number in (%1)").arg(marks(int(batches.size()))),
            batches};
}

// Adds the rows found to `into` under their batch number. A number without a row gets no entry, so
// a later value() for it yields a BatchValues of zeros. A null rest or price is taken as 0.
void readBatches(Connection& c, const QVariantList& batches, QHash<int, BatchValues>& into)
{
    if (batches.isEmpty())
        return;
    const SqlStatement read = batchesRead(batches);
    Cursor q = c.query(read.sql, read.params);
    while (q.next())
        into.insert(q.value(0).toInt(), {q.value(1).toInt(), NzValue(q.value(2), 0).toDouble(), NzValue(q.value(3), 0).toDouble(),
                                         NzValue(q.value(4), 0).toDouble()});
}

class CashCheckImport {
public:
    CashCheckImport(Context& ctx, const QString& folder, const QString& fileName) : m_ctx(ctx), m_folder(folder), m_fileName(fileName) {}

    ImportOutcome run()
    {
        // Read outside the try block: a file that cannot be read raises straight out to
        // ImportCashCheckFile before anything has been checked or written.
        const QByteArray bytes = readExchangeFile(QDir(m_folder).filePath(m_fileName));
        try {
            check(bytes);
        } catch (const Refusal&) {
            return refuseFile(m_ctx, m_folder, m_fileName);
        }
        const ImportTransaction written = RunImportTransaction(m_ctx, QStringLiteral("ImportCashCheckFile"), [&] { return write(); });
        // A passing failure is thrown on so that ImportCashCheckFile can hand it to failImport
        // together with `wait`, which this object does not hold.
        if (written.passingFailure)
            throw Error(*written.passingFailure);
        if (!written.committed)
            return failImport(m_ctx, QStringLiteral("ImportCashCheckFile"), m_folder, m_fileName, Error(ErrorNumber::Unspecified, QString()), true);
        // m_posted tells something only after a commit: false then means that post refused and the
        // sale was stored without its payment.
        if (!m_posted)
            ShowMessage(m_ctx, Msg::SaleStoredUnapproved, {m_fileName, m_docNumber});
        // The sale is committed by now, so a failed move must not become a failed import: it is
        // told in a message and the answer stays Imported.
        try {
            moveIntoSubfolder(m_folder, m_fileName, kArchiveFolder);
        } catch (const Error& e) {
            // Its import key keeps it from being imported again.
            ShowMessage(m_ctx, Msg::FileKeptInExchangeFolder, {m_fileName, QDir::toNativeSeparators(QDir(m_folder).filePath(kArchiveFolder)), e.description()});
        }
        return ImportOutcome::Imported;
    }

private:
    // Shows the cause (UTF-8 text) followed by the offending value, then leaves the checks by
    // throwing. It does not move the file; run does that through refuseFile when it catches the
    // Refusal.
    [[noreturn]] void refuse(const char* cause, const QString& value)
    {
        ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly,
                    QString::fromUtf8(cause) + value + QStringLiteral(". Файл ") + m_fileName + QStringLiteral(" перемещен в каталог ") +
                        errorFolderText(m_folder));
        throw Refusal{};
    }

    // A department counts as existing when it has a name, so one stored with an empty name is
    // treated as missing.
    bool pointExists(int point) { return !GetNameOfPoint(m_ctx, point).isEmpty(); }

    // What the checks of a file read of the database, each thing once.
    struct CheckReads {
        int stored = 0;   // the document an earlier import of the file stored
        PointNames points;
        std::optional<ArticlNameAndKind> article;
        QString userName;
        double currentRate = 0;
        int valP = 0;
    };

    // Parses first, then forms the key, then reads the database: readForChecks searches by the key
    // and by the numbers found in the sale, so both must be set before it runs.
    void check(const QByteArray& bytes)
    {
        try {
            m_sale = readCashCheck(decodeText(bytes, exchangeCodePage(m_ctx)), m_ctx.systemLocale());
        } catch (const Error& e) {
            // Values refused under this number are told here and become a Refusal; an error with
            // another number goes on up to ImportCashCheckFile.
            if (e.number() != ExchangeErrorNumber::Refused)
                throw;
            ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly,
                        QString::number(e.number()) + QStringLiteral(": ") + e.description() + QStringLiteral(". Файл ") + m_fileName +
                            QStringLiteral(" перемещен в каталог ") + errorFolderText(m_folder));
            throw Refusal{};
        }
        // The digest is taken from the raw bytes, not the decoded text, so changing the exchange
        // code page does not make an imported file look new.
        m_key = ImportKey::ofFile(m_fileName, contentDigest(bytes));
        // On the server the checks run in a read-only transaction of their own, over what it
        // read ahead in one round trip (what is read ahead is kept within a transaction only).
        std::optional<Transaction> together;
        // On another database `together` stays empty, so the check opens no transaction here. When
        // a check throws, the commit below is skipped and the optional destroys the transaction on
        // the way out.
        if (m_ctx.mainConnection().isPostgres())
            together.emplace(m_ctx.mainConnection(), TransactionKind::ReadOnly);
        checkReads(readForChecks());
        // Has to stay ahead of the commit, because the active user's row and rights read ahead for
        // this entry are kept within the transaction only. It follows checkReads, which sets
        // m_userName and has already thrown for a refused file.
        journalPostingUser(m_ctx, m_fileName, m_sale.user, true, m_userName);
        if (together)
            together->commit();
    }

    // The order of the checks decides which cause is told: a file with several faults is refused
    // for the first one met. Members that write needs are set along the way, so they are complete
    // only once this returns.
    void checkReads(const CheckReads& read)
    {
        if (read.stored) {
            ShowMessage(m_ctx, Msg::FileAlreadyImported, {m_fileName, GetDocumentNumber(m_ctx, read.stored), errorFolderText(m_folder)});
            throw Refusal{};
        }
        if (read.points.first.isEmpty())
            refuse("Не могу найти точку с номером ", QString::number(m_sale.point1));
        if (read.points.second.isEmpty())
            refuse("Не могу найти клиента с номером ", QString::number(m_sale.point2));
        if (!read.article || read.article->name.isEmpty())
            refuse("Не могу найти статью с номером ", QString::number(m_sale.article));
        m_passive = read.article->actPass;
        m_userName = read.userName;
        if (m_userName.isEmpty())
            refuse("Не могу найти пользователя с номером ", QString::number(m_sale.user));
        if (!shopUserMayPost(m_ctx, m_sale.user, m_sale.point1, code(DocType::SalesInvoice), m_fileName, errorFolderText(m_folder)))
            throw Refusal{};
        // An agent of 0 or below means none and is not looked up; write and post leave out
        // agent_number by the same test.
        if (m_sale.agent > 0 && !pointExists(m_sale.agent))
            refuse("Не могу найти торгового агента с номером ", QString::number(m_sale.agent));
        m_currentRate = read.currentRate;
        m_valP = read.valP;
        // A rate in the file wins over the current one. With 2.5 in the file and 2.6 current,
        // prices are converted at 2.5, while 2.6 is still stored as sys_kurs.
        m_rate = m_sale.rate > 0 ? m_sale.rate : m_currentRate;
        // m_rate divides the line prices in write and a local-currency payment in post, so a zero
        // has to stop the file before a row is written.
        if (m_rate == 0)
            throw malformedValue(QStringLiteral("the exchange rate is 0: the second-currency prices cannot be derived"));
        for (const CashCheckLine& line : std::as_const(m_sale.lines)) {
            // A batch that is 0 or was not found gives tovar 0 and sends the line to the search by
            // name. If batch 512 belongs to item 40, the line becomes item 40, batch 512; if 512
            // has no row, the name supplies the item, and the batch is looked for again in the
            // selling department.
            ResolvedLine r{line, m_batches.value(line.batch).tovar, line.batch};
            if (r.tovar == 0) {
                r.tovar = GetTovarNumber(m_ctx, line.goodsName);
                if (r.tovar == 0)
                    refuse("Не могу найти товар с именем ", line.goodsName);
                r.batch = GetReestrOfName(m_ctx, line.goodsName, m_sale.point1);
                if (r.batch == 0)
                    refuse("Не могу найти реестровую запись с для товара ", line.goodsName);
            }
            m_lines << r;
        }
    }

    // Reads what the checks need, and the batches the lines name (into m_batches). On the server
    // these reads go in one round trip, with the audit journal's copy of the active user's row
    // and rights (no department) for the entry that names the file's user.
    CheckReads readForChecks()
    {
        // Several lines may sell from one batch, so a number is asked for once, and 0 or less is
        // left out: lines with batches 5, 0, 5 and 7 ask for 5 and 7.
        Connection& c = m_ctx.mainConnection();
        QVariantList batches;
        for (const CashCheckLine& line : std::as_const(m_sale.lines))
            if (line.batch > 0 && !batches.contains(line.batch))
                batches << line.batch;
        if (c.inTransaction()) {
            // These statements mirror the lookups made further down, plus the journal's read of
            // the active user. A lookup whose SQL or parameters change needs the same change here
            // to be served from this round trip.
            std::vector<SqlStatement> reads{importedDocumentRead(m_key),
                                            // GetNamesOfPoints' own statement
                                            {QStringLiteral("select point_number, name_point from point where point_number in (?, ?)"),
                                             {m_sale.point1, m_sale.point2}},
                                            articlNameAndKindRead(m_sale.article),
                                            userNameRead(m_sale.user),
                                            paramRead(QStringLiteral("current_kurs")),
                                            paramRead(QStringLiteral("val_p")),
                                            userAndRightsRead(m_ctx.activeUser(), 0)};
            if (!batches.isEmpty())
                reads.push_back(batchesRead(batches));
            readAhead(c, reads);
        }
        // These calls run in either case: after readAhead they pick up its answers, and outside a
        // transaction they do the reading themselves.
        CheckReads read;
        read.stored = importedDocument(m_ctx, m_key);
        read.points = GetNamesOfPoints(m_ctx, m_sale.point1, m_sale.point2);
        read.article = FindArticlNameAndKind(m_ctx, m_sale.article);
        read.userName = GetUserName(m_ctx, m_sale.user);
        read.currentRate = current_kurs(m_ctx);
        read.valP = Val_P(m_ctx);
        readBatches(c, batches, m_batches);
        return read;
    }

    // The note of the sale, and of its payment without the gift certificate.
    QString paymentNote() const
    {
        // A description replaces the slip text rather than joining it, so the authorization code
        // shows only when the file has no description. With neither, the note is empty.
        QString note;
        if (!m_sale.slip.isEmpty())
            note = QLatin1Char(' ') + TranslateWord(m_ctx, QStringLiteral("Authorization Code"), kForm) + QLatin1Char(' ') + m_sale.slip;
        if (!m_sale.description.isEmpty())
            note = m_sale.description;
        return note;
    }
    QString saleNote() const
    {
        // The certificate's sum decides whether it is mentioned. With no other note, number 77 and
        // sum 50 give "Gift Cert No.77 Gift Summa 50", the leading blank trimmed off.
        QString note = paymentNote();
        if (!m_sale.giftCertSumma.isEmpty())
            note = (note + QStringLiteral(" Gift Cert No.") + m_sale.giftCertNumber + QStringLiteral(" Gift Summa ") + m_sale.giftCertSumma).trimmed();
        return note;
    }

    // The head goes in first because the lines need its number, then the lines because the totals
    // are read from them, then the totals and the import key. All of that precedes the savepoint,
    // so a refused posting leaves it in place.
    bool write()
    {
        Connection& c = m_ctx.mainConnection();
        m_docNumber = GetNewDocNumber(m_ctx, code(DocType::SalesInvoice), true, m_sale.point1);
        RowValues head{{QStringLiteral("nakl_type"), code(DocType::SalesInvoice)},
                       {QStringLiteral("rash_prih"), 0},
                       {QStringLiteral("utv"), 0},
                       {QStringLiteral("point1_number"), m_sale.point1},
                       {QStringLiteral("doc_number"), m_docNumber},
                       {QStringLiteral("point2_number"), m_sale.point2},
                       {QStringLiteral("date_utv"), m_sale.date},
                       {QStringLiteral("date_nakl"), m_sale.date},
                       {QStringLiteral("articl_number"), m_sale.article},
                       {QStringLiteral("user_number"), m_sale.user},
                       {QStringLiteral("cena_rozn_select"), 0},
                       {QStringLiteral("fiscal_document"), m_sale.fiscal ? 1 : 0},
                       {QStringLiteral("prim"), saleNote()},
                       {QStringLiteral("kurs"), m_rate},
                       {QStringLiteral("sys_kurs"), m_currentRate}};
        // A fiscal sale draws a second number from a separate series. The detour through toInt
        // drops leading zeros: "0012" is stored as "12".
        if (m_sale.fiscal)
            head.append({QStringLiteral("fiscal_number"), QString::number(GetNewDocNumber(m_ctx, kFiscalNumberSeries, true, m_sale.point1).toInt())});
        if (m_sale.agent > 0)
            head.append({QStringLiteral("agent_number"), m_sale.agent});
        m_nakl = insertRow(c, QStringLiteral("nakl"), QStringLiteral("nakl_number"), head);

        // The rest and own prices of the lines' batches were read with the checks; those of the
        // batches found by a goods name are read now, together. The lines go in one write.
        QVariantList byName;
        // A batch already in m_batches is not read again, and lines that found the same batch by
        // name share one entry.
        for (const ResolvedLine& r : std::as_const(m_lines))
            if (!m_batches.contains(r.batch) && !byName.contains(r.batch))
                byName << r.batch;
        readBatches(c, byName, m_batches);
        RowsInsert lines(QStringLiteral("list"), {QStringLiteral("nakl_number"), QStringLiteral("tovar_number"), QStringLiteral("tovar_code_number"),
                                                  QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("new_rest"),
                                                  QStringLiteral("cena_rozn"), QStringLiteral("cena_dol"), QStringLiteral("sum_skid"),
                                                  QStringLiteral("sum_skid_dol")});
        for (const ResolvedLine& r : std::as_const(m_lines)) {
            // Example: price 50 at rate 2.5 gives 20 in second currency. With 3 sold from a batch
            // with rest 10 and own prices 60 and 25, the row gets new_rest 7 and the per-unit
            // differences 10 and 5. A sale price above the batch's own makes the difference
            // negative.
            const double cenaDol = r.line.price / m_rate;
            const BatchValues b = m_batches.value(r.batch);
            lines.add({m_nakl, r.tovar, r.line.barcodeRecord, r.batch, r.line.kol, b.rest - r.line.kol, r.line.price, cenaDol,
                       b.price - r.line.price, b.priceDol - cenaDol});
        }
        lines.write(c);

        // The sale's totals, and the file's key against a second workstation that imported it
        // meanwhile, in one round trip on the server; read after the sale's number was drawn,
        // which waits for such a workstation's commit. What was written then goes back.
        readAhead(c, {retailTotalsRead(m_nakl), importedDocumentRead(m_key)});
        // Depends on lines.write above: the totals come from the stored rows and are not summed in
        // this method.
        const DocRetailTotals totals = retailTotalsOf(m_ctx, m_nakl);
        // check asked the same question, but before this transaction began, so the answer may have
        // changed since.
        if (importedDocument(m_ctx, m_key))
            throw refusedFile(QStringLiteral("The file %1 was imported meanwhile").arg(m_fileName));
        const double sumRozn = totals.sumRozn;
        const double sumDol = totals.sumDol;
        // When the article's actPass is set, sum_vzr and sum_vzr_dol are stored as 0; otherwise
        // they repeat the sale's totals.
        const bool passive = m_passive;
        sendWrite(c, QStringLiteral("update nakl set osn = ?, sum_rozn = ?, sum_dol = ?, sum_vzr = ?, sum_vzr_dol = ?, sum_tara = 0, sum_tara_dol = 0, "
                                 "sum_volume = 0, sum_weight = 0 where nakl_number = ?"),
                  {TranslateWord(m_ctx, QStringLiteral("SI from File"), kForm, kShopServer) + QLatin1Char(' ') + m_fileName + QLatin1Char(' ') +
                       TranslateWord(m_ctx, QStringLiteral("by User"), kForm, kShopServer) + QLatin1Char(' ') + m_userName,
                   sumRozn, sumDol, passive ? 0.0 : sumRozn, passive ? 0.0 : sumDol, m_nakl},
                  1);
        // Recorded outside the savepoint, so the key stays with the sale when the posting is
        // rolled back, and the file counts as imported in that case too.
        recordImport(m_ctx, m_key, m_nakl);

        // The posting and the payment under a savepoint: when either refuses, the sale alone
        // stays, unapproved. What they wrote fails the whole import when it fails to go: its
        // release goes with the commit.
        Transaction posting(c);
        m_posted = post();
        if (m_posted)
            posting.commitWithNext();
        else
            posting.rollback();
        // True even when the posting was refused, because the stored sale is to be committed all
        // the same; m_posted carries the difference to run.
        return true;
    }

    // Approves the sale first and enters the payment only when that succeeded. False makes write
    // roll back to the savepoint, which undoes both.
    bool post()
    {
        if (!NaklRashodUtv(m_ctx, {m_nakl, m_sale.user, true, m_sale.fiscal}))
            return false;
        // With nothing paid the posted sale stands alone and no slip is made.
        if (!(m_sale.amountPaid > 0))
            return true;
        int payPoint = m_sale.paymentPoint;
        if (payPoint < 1) {
            payPoint = m_sale.point1;
        } else if (!pointExists(payPoint)) {
            // The payment department is looked up only here, so a missing one costs the posting,
            // not the file: the sale stays, unapproved. The posting:: prefix matters, since plain
            // refuse would name the member that throws Refusal, which run catches only around
            // check.
            return posting::refuse(m_ctx, Msg::PaymentPointNotFound, {payPoint, m_nakl});
        }
        m_ctx.setValP(m_valP);
        // The amount paid is in the currency the file names, and the other is derived. At rate
        // 2.5, 20 paid in second currency gives 50 and 20; 20 paid in local currency gives 20 and
        // 8.
        const double rozn = m_sale.secondCurrency ? m_sale.amountPaid * m_rate : m_sale.amountPaid;
        const double dol = m_sale.secondCurrency ? m_sale.amountPaid : m_sale.amountPaid / m_rate;
        // The slip goes into the same table as the sale and takes the sale's doc_number; nakl_type
        // tells the two apart, and bundle_nakl_number points back to the sale's row.
        RowValues slip{{QStringLiteral("doc_number"), m_docNumber},
                       {QStringLiteral("articl_number"), m_sale.article},
                       {QStringLiteral("point1_number"), payPoint},
                       {QStringLiteral("point2_number"), m_sale.point2},
                       {QStringLiteral("date_utv"), m_sale.date},
                       {QStringLiteral("date_nakl"), m_sale.date},
                       {QStringLiteral("rash_prih"), 1},
                       {QStringLiteral("nakl_type"), code(DocType::PayInSlip)},
                       {QStringLiteral("utv"), 0},
                       {QStringLiteral("cena_rozn_select"), 0},
                       {QStringLiteral("kurs"), m_rate},
                       {QStringLiteral("sys_kurs"), m_currentRate},
                       {QStringLiteral("r_dol"), m_sale.secondCurrency ? 1 : 0},
                       {QStringLiteral("sum_rozn"), rozn},
                       {QStringLiteral("sum_dol"), dol},
                       {QStringLiteral("osn"), TranslateWord(m_ctx, QStringLiteral("Payment for PI N"), kForm) +
                                                   (m_docNumber.isEmpty() ? QStringLiteral("0") : m_docNumber)},
                       {QStringLiteral("prim"), paymentNote()},
                       {QStringLiteral("user_number"), m_sale.user},
                       {QStringLiteral("fiscal_document"), m_sale.fiscal ? 1 : 0},
                       {QStringLiteral("bundle_nakl_number"), m_nakl}};
        if (m_sale.agent > 0)
            slip.append({QStringLiteral("agent_number"), m_sale.agent});
        const int payment = insertRow(m_ctx.mainConnection(), QStringLiteral("nakl"), QStringLiteral("nakl_number"), slip);
        // The cash order's answer becomes that of the whole posting, so a refused payment also
        // takes back the sale's approval.
        return CashOrderUtv(m_ctx, payment, m_sale.user);
    }

    Context& m_ctx;
    QString m_folder;
    QString m_fileName;
    CashCheck m_sale;
    ImportKey m_key;
    // In the order of the file; complete once checkReads has returned.
    QList<ResolvedLine> m_lines;
    // Filled in two steps: the checks add the batches the file names, and write adds those found
    // by a goods name.
    QHash<int, BatchValues> m_batches;   // by number
    bool m_passive = false;              // the article's
    int m_valP = 0;                      // the second-currency mode, as the file's checks read it
    double m_currentRate = 0;
    // The rate the sale is converted at; not 0 once checkReads has returned.
    double m_rate = 0;
    QString m_userName;
    QString m_docNumber;
    // 0 until write has inserted the head; the lines, the totals, the import key and the slip all
    // refer to it.
    int m_nakl = 0;
    bool m_posted = false;
};

} // namespace

// Builds a fresh import object for the file, so no state carries over from one file to the next.
// Exceptions that run lets through become an Error here, and failImport decides the outcome from
// it.
ImportOutcome ImportCashCheckFile(Context& ctx, const QString& folder, const QString& fileName, DatabaseWait* wait)
{
    try {
        return CashCheckImport(ctx, folder, fileName).run();
    } catch (const std::exception& e) {
        return failImport(ctx, QStringLiteral("ImportCashCheckFile"), folder, fileName, Error(errorInfoOf(e)), false, wait);
    }
}

} // namespace orv
