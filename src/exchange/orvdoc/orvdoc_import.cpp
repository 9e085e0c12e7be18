/*
 * Turns an exchange document file into rows of nakl and list, one document after another. run()
 * passes over a document whose import key is already known and hands the others, converted, to
 * importDocument(), which checks them and then has store() write the header and lines and
 * approve() post them inside one import transaction. typeColumns() decides for these steps how a
 * document code fills the header. Documents stored or passed over are kept in m_bindings, so that
 * a later document of the same file can be bundled with an earlier one. The first failure leaves
 * run() as an exception, which ImportOrvDocFile() hands to failImport().
 */
#include "exchange/orvdoc/orvdoc_import.h"

#include "common/documents/doc_numbering.h"
#include "common/documents/doc_templates.h"
#include "common/money/cash_flow_articles.h"
#include "common/prices/batch_prices.h"
#include "common/prices/rounding.h"
#include "common/row_insert.h"
#include "common/settings/default_partners.h"
#include "common/stock/batch_lookups.h"
#include "common/stock/stock_rests.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_folder.h"
#include "exchange/exchange_values.h"
#include "exchange/import_key.h"
#include "exchange/import_transaction.h"
#include "exchange/orvdoc/orvdoc_file.h"
#include "exchange/posting_user.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/correction_act.h"
#include "posting/acts/revaluation_act.h"
#include "posting/orders/orders.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"

#include <QDir>
#include <QSet>
#include <cmath>
#include <optional>

namespace orv {

namespace {

// What a DocumentType code makes of the header.
struct TypeColumns {
    // Written to nakl_type through code(); it also picks the batch lookup, the line layout in
    // store() and the posting in approve().
    DocType type;
    // Written to rash_prih as 1 or 0; true for purchase invoices, client orders, pay-in slips and
    // return reports.
    bool rashPrih;
    bool purchaseSums;   // Amount fills sum_opt, not sum_rozn
    bool cash;           // r_dol follows the second currency
    bool isReturn;
    bool ownDepartment;  // point2_number is point1_number
};

// The codes are single powers of two, and 128 is not among them. An unlisted code is no error: the
// document is stored without nakl_type, rash_prih and sums, its lines get no batch, and it is not
// approved whatever its Status.
std::optional<TypeColumns> typeColumns(int documentType)
{
    // The flags follow the field order of TypeColumns, so a swapped pair still compiles. Code 2,
    // for example, gives rash_prih 1 and puts Amount into sum_opt, while code 1024 gives rash_prih
    // 0 and puts it into sum_rozn.
    switch (documentType) {
    case 1: return TypeColumns{DocType::SalesInvoice, false, false, false, false, false};
    case 2: return TypeColumns{DocType::PurchaseInvoice, true, true, false, false, false};
    case 4: return TypeColumns{DocType::ClientOrder, true, false, false, false, false};
    case 8: return TypeColumns{DocType::PayInSlip, true, false, true, false, false};
    case 16: return TypeColumns{DocType::PaymentOrder, false, false, true, false, false};
    case 32: return TypeColumns{DocType::PurchaseOrder, false, false, false, false, false};
    case 64: return TypeColumns{DocType::ReturnReport, true, false, false, true, false};
    case 256: return TypeColumns{DocType::Correction, false, false, false, false, true};
    case 512: return TypeColumns{DocType::Revaluation, false, false, false, false, true};
    case 1024: return TypeColumns{DocType::TransferIssue, false, false, false, false, false};
    case 2048: return TypeColumns{DocType::CashTransferIssue, false, false, true, false, false};
    default: return std::nullopt;
    }
}

// Whether the lines of the type sell, move or count stock of a batch.
bool needsBatch(DocType type)
{
    // Listing a type here makes a line without a batch refuse the file. Corrections and
    // revaluations must stay listed, because store() reads the rest and the price of their lines
    // from the batch.
    return type == DocType::SalesInvoice || type == DocType::TransferIssue || type == DocType::Revaluation || type == DocType::Correction;
}

// A line ready to store.
struct PreparedLine {
    OrvDocLine line;
    // Stays 0 for types that need no batch; store() then leaves reestr_number out of the row.
    int batch = 0;
};

// Holds what the documents of one file share: the Ids met so far and whether a failure was already
// reported. One object serves one file, so an Id of one file cannot match a document of another.
class OrvDocImport {
public:
    OrvDocImport(Context& ctx, const QString& folder, const QString& fileName) : m_ctx(ctx), m_folder(folder), m_fileName(fileName) {}

    ImportOutcome run()
    {
        const QList<OrvDocEntry> entries = readOrvDocFile(readExchangeFile(QDir(m_folder).filePath(m_fileName)));
        int stored = 0;
        for (const OrvDocEntry& entry : entries) {
            // The key rests on the digest of the values read, so a copy with another layout gets
            // the same digest.
            const ImportKey key = ImportKey::ofDocument(m_fileName, entry.digest);
            // Looked up before the values are converted, so a document already in the books cannot
            // fail the file with a bad value. Each document has its own transaction, so when the
            // same one stands twice in a file, the second copy finds the key of the first.
            if (passedOver(entry, earlierImport(m_ctx, key)))
                continue;
            // False means that another workstation stored the same content after the lookup above.
            // The key is then looked up again, so that this document too is logged and bound to
            // the stored row.
            if (importDocument(readOrvDocument(entry, m_ctx.systemLocale(), m_fileName), key))
                ++stored;
            else
                passedOver(entry, earlierImport(m_ctx, key));
        }
        // The bindings tell a file of repeats from a file without documents. Three documents all
        // passed over give stored 0 and three bindings, and the file is refused; an empty
        // ArrayOfDocument gives no bindings and goes on to the archive. One newly stored document
        // is enough to archive a file whose others are repeats.
        if (stored == 0 && !m_bindings.isEmpty()) {
            ShowMessage(m_ctx, Msg::FileAlreadyImported, {m_fileName, GetDocumentNumber(m_ctx, m_bindings.constFirst().second), errorFolderText(m_folder)});
            return refuseFile(m_ctx, m_folder, m_fileName);
        }
        // The documents are committed by now, so a failed move must not reach the caller as a
        // failed import. It is shown as a message and the outcome stays Imported.
        try {
            moveIntoSubfolder(m_folder, m_fileName, kArchiveFolder);
        } catch (const Error& e) {
            // Kept, never deleted: its import keys keep its documents from being stored again.
            ShowMessage(m_ctx, Msg::FileKeptInExchangeFolder, {m_fileName, QDir::toNativeSeparators(QDir(m_folder).filePath(kArchiveFolder)), e.description()});
        }
        return ImportOutcome::Imported;
    }

    // Set when a failure has been reported already (inside the posting transaction).
    bool reported() const { return m_reported; }

private:
    // A document an earlier import stored (in this file, another or an earlier sending of this
    // one) is passed over, which the log says, naming the file that brought it; a later
    // document of the file that names it by its Id is attached to the stored one.
    bool passedOver(const OrvDocEntry& entry, const EarlierImport& earlier)
    {
        // A naklNumber of 0 stands for no earlier import.
        if (earlier.naklNumber == 0)
            return false;
        ShowMessage(m_ctx, Msg::DocumentAlreadyImported,
                    {entry.header.text(QStringLiteral("DocumentNumber")), m_fileName, GetDocumentNumber(m_ctx, earlier.naklNumber), earlier.fileName});
        m_bindings.append({entry.header.text(QStringLiteral("Id")), earlier.naklNumber});
        return true;
    }

    // For refusals whose reason has already been shown by ShowMessage or shopUserMayPost(); the
    // error itself names just the file and the folder.
    [[noreturn]] void refuseMoved()
    {
        throw refusedFile(QStringLiteral("Файл ") + m_fileName + QStringLiteral(" перемещен в каталог ") + errorFolderText(m_folder));
    }

    // "Не могу найти <what> с номером <n> (<element>, документ № <number>). Файл ... перемещен в каталог ...".
    [[noreturn]] void refuseMissing(const char* what, int number, const QString& element, const OrvDocument& d)
    {
        throw refusedFile(QStringLiteral("Не могу найти ") + QString::fromUtf8(what) + QStringLiteral(" с номером ") + QString::number(number) +
                          QStringLiteral(" (") + element + QStringLiteral(", документ № ") + d.documentNumber + QStringLiteral("). Файл ") + m_fileName +
                          QStringLiteral(" перемещен в каталог ") + errorFolderText(m_folder));
    }

    // The partner the document names: the franchise customer when it names none of its own.
    int partnerOf(const OrvDocument& d)
    {
        // Both checkReferences() and store() take the partner from here, so the number that was
        // checked is the number stored. A ContractorId below 1 without the franchise flag is
        // returned as it stands and then fails the lookup, unless the type uses its own
        // department.
        if (d.contractorId < 1 && d.franchiseContractor)
            return GetFranchiseCustomerId(m_ctx);
        return d.contractorId;
    }

    // "<what> с номером <n> не принадлежит <owner> с номером <m> (<element>, документ № <number>). Файл ... перемещен в каталог ...".
    [[noreturn]] void refuseOthers(const char* what, int number, const char* owner, int ownerNumber, const QString& element, const OrvDocument& d)
    {
        throw refusedFile(QString::fromUtf8(what) + QStringLiteral(" с номером ") + QString::number(number) + QStringLiteral(" не принадлежит ") +
                          QString::fromUtf8(owner) + QStringLiteral(" с номером ") + QString::number(ownerNumber) + QStringLiteral(" (") + element +
                          QStringLiteral(", документ № ") + d.documentNumber + QStringLiteral("). Файл ") + m_fileName + QStringLiteral(" перемещен в каталог ") +
                          errorFolderText(m_folder));
    }

    // Every department, client, agent, article, delivery point, goods item and barcode the
    // document names must be in the books, the delivery point the document's client's and each
    // barcode its line's goods item's, as for a cash-check file: one read for all of them (the
    // goods and barcodes in parts). An agent, delivery point or barcode of 0 names none; a
    // number below 0 names nothing in the books and is refused like any other unknown one.
    void checkReferences(const OrvDocument& d, const std::optional<TypeColumns>& type)
    {
        const int partner = partnerOf(d);
        const bool ownDepartment = type && type->ownDepartment;
        // The owner a delivery point must have. Corrections and revaluations store the department
        // as point2_number, so for them it is the department and the partner is not checked at
        // all.
        const int client = ownDepartment ? d.departmentId : partner;
        const int agent = d.agentId.value_or(0);
        const int deliveryPoint = d.deliveryPointId.value_or(0);
        QList<int> goods;
        QList<int> barcodes;
        // Goods and barcodes repeated on several lines are asked for once; the sets answer the
        // question of repeats while the lists keep an order that can be cut into parts.
        QSet<int> listed;
        QSet<int> listedBarcodes;
        for (const OrvDocLine& l : d.lines) {
            if (!listed.contains(l.goodId)) {
                listed.insert(l.goodId);
                goods << l.goodId;
            }
            if (l.barcodeId && *l.barcodeId != 0 && !listedBarcodes.contains(*l.barcodeId)) {
                listedBarcodes.insert(*l.barcodeId);
                barcodes << *l.barcodeId;
            }
        }
        QSet<int> points;
        QSet<int> articles;
        QSet<int> known;
        // Delivery points and barcodes by their number, with the client or goods item they belong to.
        QHash<int, int> deliveryPoints;
        QHash<int, int> barcodeGoods;
        constexpr qsizetype kPerRead = 500;
        const auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); };
        // The first pass runs even without lines, because it also reads the header's references.
        // With 1200 goods and 300 barcodes the passes start at 0, 500 and 1000; mid() beyond the
        // end gives an empty list, so the later passes ask for goods alone. The loop condition
        // leaves at least one select in each pass.
        for (qsizetype from = 0; from == 0 || from < goods.size() || from < barcodes.size(); from += kPerRead) {
            const QList<int> part = goods.mid(from, kPerRead);
            const QList<int> codes = barcodes.mid(from, kPerRead);
            QStringList selects;
            QVariantList bound;
            if (from == 0) {
                // Each select returns a kind, a number and an owner (0 where there is none), and
                // the kind tells the rows apart after the union. Values must be bound in the order
                // in which the selects and their question marks are added.
                selects << QStringLiteral("select 1, point_number, 0 from point where point_number in (?, ?, ?)")
                        << QStringLiteral("select 2, articl_number, 0 from articl where articl_number = ?");
                // An agent of 0 is bound as well, since the select has three marks; its absence
                // from the result is not held against the document below.
                bound << d.departmentId << partner << agent << d.transactionTypeId;
                if (deliveryPoint != 0) {
                    selects << QStringLiteral("select 4, delive_point_number, point_number from delive_point where delive_point_number = ?");
                    bound << deliveryPoint;
                }
            }
            if (!part.isEmpty()) {
                selects << QStringLiteral("select 3, tovar_number, 0 from tovar where tovar_number in (%1)").arg(marks(part.size()));
                for (const int g : part)
                    bound << g;
            }
            if (!codes.isEmpty()) {
                selects << QStringLiteral("select 5, tovar_code_number, tovar_number from tovar_code where tovar_code_number in (%1)").arg(marks(codes.size()));
                for (const int c : codes)
                    bound << c;
            }
            Cursor q = m_ctx.mainConnection().query(selects.join(QStringLiteral(" union all ")), bound);
            while (q.next()) {
                const int number = q.value(1).toInt();
                switch (q.value(0).toInt()) {
                case 1: points.insert(number); break;
                case 2: articles.insert(number); break;
                case 3: known.insert(number); break;
                case 4: deliveryPoints.insert(number, q.value(2).toInt()); break;
                default: barcodeGoods.insert(number, q.value(2).toInt()); break;
                }
            }
        }
        // Checks run on the collected sets after all parts are read, header first and then the
        // lines in file order, so the first unknown number in that order is the one named.
        if (!points.contains(d.departmentId))
            refuseMissing("точку", d.departmentId, QStringLiteral("DepartmentId"), d);
        // The message names the element the number came from, by the same condition partnerOf()
        // uses to choose the franchise customer.
        if (!ownDepartment && !points.contains(partner))
            refuseMissing("клиента", partner, d.contractorId < 1 && d.franchiseContractor ? QStringLiteral("FranchiseContractorId") : QStringLiteral("ContractorId"), d);
        if (agent != 0 && !points.contains(agent))
            refuseMissing("торгового агента", agent, QStringLiteral("AgentId"), d);
        if (!articles.contains(d.transactionTypeId))
            refuseMissing("статью", d.transactionTypeId, QStringLiteral("TransactionTypeId"), d);
        if (deliveryPoint != 0) {
            const QString element = QStringLiteral("DeliveryPointId");
            if (!deliveryPoints.contains(deliveryPoint))
                refuseMissing("точку доставки", deliveryPoint, element, d);
            // Existence is tested first, because value() gives 0 for an unknown number and would
            // report a wrong owner instead of a missing delivery point.
            if (deliveryPoints.value(deliveryPoint) != client)
                refuseOthers("Точка доставки", deliveryPoint, "клиенту", client, element, d);
        }
        // Counts from 1, so the message gives the line as a person counts it in the file.
        int position = 0;
        for (const OrvDocLine& l : d.lines) {
            ++position;
            if (!known.contains(l.goodId))
                refuseMissing("товар", l.goodId, QStringLiteral("GoodId, строка %1").arg(position), d);
            if (l.barcodeId && *l.barcodeId != 0) {
                const QString element = QStringLiteral("BarcodeId, строка %1").arg(position);
                if (!barcodeGoods.contains(*l.barcodeId))
                    refuseMissing("штрихкод", *l.barcodeId, element, d);
                // If barcode 70 belongs to goods item 12 and the line names item 15, the line is
                // refused although both numbers exist.
                if (barcodeGoods.value(*l.barcodeId) != l.goodId)
                    refuseOthers("Штрихкод", *l.barcodeId, "товару", l.goodId, element, d);
            }
        }
    }

    // Stores (and approves) the document: false when another import stored it meanwhile (a
    // second workstation on the server), which leaves nothing of this one.
    bool importDocument(const OrvDocument& d, const ImportKey& key)
    {
        int user = m_ctx.activeUser();
        // A UserId that is absent or below 1 leaves the document to the active user, for whom
        // shopUserMayPost() is not asked.
        const bool namedByFile = d.userId && *d.userId >= 1;
        if (namedByFile && GetUserName(m_ctx, *d.userId).isEmpty())
            throw refusedFile(QStringLiteral("Не могу найти пользователя с номером ") + QString::number(*d.userId) + QStringLiteral(". Файл ") + m_fileName +
                              QStringLiteral(" перемещен в каталог ") + errorFolderText(m_folder));
        const std::optional<TypeColumns> type = typeColumns(d.documentType);
        // Comes before the check of the user's rights, so that those are asked about a department
        // known to exist.
        checkReferences(d, type);
        if (namedByFile) {
            if (!shopUserMayPost(m_ctx, *d.userId, d.departmentId, type ? std::optional<int>(code(type->type)) : std::nullopt, m_fileName,
                                 errorFolderText(m_folder)))
                refuseMoved();
            user = *d.userId;
        }
        if (!d.documentGuid.isEmpty()) {
            // The import key recognises equal content alone. A document sent again under the same
            // GUID with a changed value has another digest, and this check is what stops it.
            if (const int stored = GetDocumentIdByGuid(m_ctx, d.documentGuid); stored > 0) {
                ShowMessage(m_ctx, Msg::DocumentGuidAlreadyStored, {d.documentGuid, stored});
                refuseMoved();
            }
        }
        // Asked for the user settled above, whether named by the file or active, so it has to
        // follow that choice.
        if (!DateIsAccess(m_ctx, d.dateOfApprove, user)) {
            ShowMessage(m_ctx, Msg::DateOutsideUserWindow, {d.dateOfApprove, user});
            refuseMoved();
        }
        const double currentRate = current_kurs(m_ctx);
        double rate = currentRate;
        const bool second = d.currencyId > 0;
        // The file's rate counts when the document has a second currency and the rate is above 0.
        // With CurrencyId 2 and a rate of 0 or -1, or with CurrencyId 0, the current rate is used.
        if (second && d.currencyRate)
            rate = *d.currencyRate > 0 ? *d.currencyRate : currentRate;
        // store() divides sums and prices by this rate, so 0 has to be stopped before any row is
        // written.
        if (rate == 0)
            throw malformedValue(QStringLiteral("the exchange rate of the document No. %1 is 0: its second-currency sums cannot be derived").arg(d.documentNumber));

        QList<PreparedLine> lines;
        for (const OrvDocLine& line : d.lines) {
            PreparedLine p{line, 0};
            if (type && needsBatch(type->type)) {
                // Batches are found for all lines before the transaction opens, so a line without
                // one ends the import with nothing to undo.
                p.batch = GetReestrOfTovarNumber(m_ctx, QString::number(line.goodId), d.departmentId);
                if (p.batch <= 0)
                    throw refusedFile(QStringLiteral("For Detail Item with GoodId %1 Inventory Record is Null. Can't import the document No. %2 from file %3")
                                          .arg(line.goodId)
                                          .arg(d.documentNumber, m_fileName));
            }
            lines << p;
        }

        int bundle = 0;
        // A TopDocumentId that reads as a whole number below 1, such as "0", names no document.
        // Text that localeWhole() gives no number for counts as 1 here and is still searched for
        // as an Id.
        if (d.topDocumentId && !(localeWhole(*d.topDocumentId, m_ctx.systemLocale()).value_or(1) < 1)) {
            // Finds documents that stand earlier in the file, whether stored now or passed over;
            // the first match wins. Without a match the bundle stays 0 and the document is stored
            // unbundled, with no message.
            for (const auto& [oldId, newId] : std::as_const(m_bindings))
                if (oldId.compare(*d.topDocumentId, Qt::CaseInsensitive) == 0) {
                    bundle = newId;
                    break;
                }
        }

        // Called before the transaction, so the user is journalled even for a document that then
        // fails to be stored.
        journalPostingUser(m_ctx, m_fileName, user, namedByFile);
        int nakl = 0;
        bool refusedApproval = false;
        bool importedMeanwhile = false;
        const ImportTransaction written = RunImportTransaction(m_ctx, QStringLiteral("ImportOrvDocFile"), [&] {
            // The key is taken before any row is written, so an import that comes second writes
            // nothing. Returning false leaves the transaction uncommitted, and the flag tells this
            // case from a failure.
            if (!takeImportKey(m_ctx, key)) {
                importedMeanwhile = true;
                return false;
            }
            nakl = store(d, type, lines, user, rate, currentRate, second, bundle);
            // Ties the key to the new nakl_number, in the same transaction as the rows, so that
            // neither stays without the other.
            recordImport(m_ctx, key, nakl);
            if (d.status != 0 && type) {
                // A refused approval leaves the document stored, unapproved.
                Transaction approval(m_ctx.mainConnection());
                if (approve(type->type, nakl, user, d)) {
                    approval.commit();
                } else {
                    approval.rollback();
                    refusedApproval = true;
                }
            }
            return true;
        });
        // Tested first: after a passing failure the document is neither a repeat nor refused, and
        // the error must go up unchanged for the file to wait.
        if (written.passingFailure)
            throw Error(*written.passingFailure);
        if (importedMeanwhile && !written.committed)
            return false;
        if (!written.committed) {
            // Tells ImportOrvDocFile() that the posting transaction has already reported the
            // cause, which it passes on to failImport().
            m_reported = true;
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The document No. %1 of the file %2 was not imported").arg(d.documentNumber, m_fileName));
        }
        if (refusedApproval)
            ShowMessage(m_ctx, Msg::DocumentStoredUnapproved, {d.documentNumber, m_fileName});
        // Reached after a commit, so a bundle cannot point to a header that was rolled back. A
        // document whose approval was refused is bound too.
        m_bindings.append({d.id, nakl});
        return true;
    }

    // Writes the header, then the lines, and returns the new nakl_number. It opens no transaction
    // of its own and must run inside the callback of RunImportTransaction(). Columns for absent
    // optional values are left out of the insert. The header goes in with utv 0; approval is left
    // to approve().
    int store(const OrvDocument& d, const std::optional<TypeColumns>& type, const QList<PreparedLine>& lines, int user, double rate, double currentRate,
              bool second, int bundle)
    {
        Connection& c = m_ctx.mainConnection();
        const int partner = partnerOf(d);
        RowValues head{{QStringLiteral("user_number"), user},
                       {QStringLiteral("doc_number"), d.documentNumber},
                       {QStringLiteral("point1_number"), d.departmentId},
                       {QStringLiteral("articl_number"), d.transactionTypeId},
                       {QStringLiteral("point2_number"), type && type->ownDepartment ? d.departmentId : partner},
                       {QStringLiteral("date_utv"), d.dateOfApprove},
                       {QStringLiteral("date_nakl"), d.dateOfCreate},
                       {QStringLiteral("utv"), 0},
                       {QStringLiteral("kurs"), rate},
                       {QStringLiteral("sys_kurs"), currentRate},
                       {QStringLiteral("fiscal_document"), d.isFiscal ? 1 : 0},
                       {QStringLiteral("osn"), d.supportingDocument.isEmpty() ? QStringLiteral(" ") : d.supportingDocument},
                       {QStringLiteral("prim"), QStringLiteral("Import from file ") + m_fileName},
                       {QStringLiteral("BonusPaid"), d.bonusPaid}};
        if (!d.documentGuid.isEmpty())
            head.append({QStringLiteral("DocumentGuid"), d.documentGuid});
        if (!d.topDocumentGuid.isEmpty())
            head.append({QStringLiteral("TopDocumentGuid"), d.topDocumentGuid});
        if (d.deliveryPointId)
            head.append({QStringLiteral("delive_point_number"), *d.deliveryPointId});
        if (d.agentId)
            head.append({QStringLiteral("agent_number"), *d.agentId});
        // The fiscal number is drawn from the department's series here, after the import key is
        // taken, so a repeated document does not ask for one.
        if (d.isFiscal)
            head.append({QStringLiteral("fiscal_number"), QString::number(GetNewDocNumber(m_ctx, kFiscalNumberSeries, true, d.departmentId).toInt())});
        if (bundle > 0)
            head.append({QStringLiteral("bundle_nakl_number"), bundle});
        if (type) {
            head.append({QStringLiteral("nakl_type"), code(type->type)});
            head.append({QStringLiteral("rash_prih"), type->rashPrih ? 1 : 0});
            head.append({QStringLiteral("return"), type->isReturn ? 1 : 0});
            if (type->cash)
                head.append({QStringLiteral("r_dol"), second ? 1 : 0});
            head.append({type->purchaseSums ? QStringLiteral("sum_opt") : QStringLiteral("sum_rozn"), d.amount});
            // Second-currency sums are Amount divided by the rate settled for the document: 100 at
            // a rate of 40 gives 2.5.
            head.append({type->purchaseSums ? QStringLiteral("sum_opt_dol") : QStringLiteral("sum_dol"), d.amount / rate});
            if (type->type == DocType::SalesInvoice) {
                // For sales invoices, an article that GetArticlActPass() answers true for gets 0
                // in both sum_vzr columns; otherwise they repeat the document's sums.
                const bool passive = GetArticlActPass(m_ctx, d.transactionTypeId);
                head.append({QStringLiteral("sum_vzr"), passive ? 0.0 : d.amount});
                head.append({QStringLiteral("sum_vzr_dol"), passive ? 0.0 : d.amount / rate});
            }
        }
        const int nakl = insertRow(c, QStringLiteral("nakl"), QStringLiteral("nakl_number"), head);

        for (const PreparedLine& p : lines) {
            const OrvDocLine& l = p.line;
            // Starting values from the file; corrections and revaluations replace them below,
            // which is why kol and the retail prices join the row last.
            double kol = l.quantity;
            double cenaRozn = l.salePrice;
            RowValues row{{QStringLiteral("nakl_number"), nakl},
                          {QStringLiteral("tovar_number"), l.goodId},
                          {QStringLiteral("kol_current"), l.currentQuantity},
                          {QStringLiteral("kol_in_pak"), l.quantityInPack},
                          {QStringLiteral("kol_pak"), l.quantityPack},
                          {QStringLiteral("cena_zak"), l.purchasePrice},
                          {QStringLiteral("cena_zak_dol"), l.purchasePrice / rate},
                          {QStringLiteral("cena_opt"), l.purchasePrice},
                          {QStringLiteral("cena_opt_dol"), l.purchasePrice / rate},
                          {QStringLiteral("sum_skid"), l.discount},
                          {QStringLiteral("sum_skid_dol"), l.discount / rate}};
            if (l.barcodeId)
                row.append({QStringLiteral("tovar_code_number"), *l.barcodeId});
            if (p.batch > 0)
                row.append({QStringLiteral("reestr_number"), p.batch});
            if (type && type->type == DocType::Correction) {
                // A correction takes quantity and price from the batch, and the file's Quantity is
                // the count after it. With a rest of 10 and a Quantity of 7, kol is 10, kol_after
                // 7 and new_rest 3; a Quantity of 12 gives a new_rest of -2.
                kol = RestReestr(m_ctx, p.batch);
                cenaRozn = ree_cena_rozn(m_ctx, p.batch, 0);
                row.append({QStringLiteral("kol_after"), l.quantity});
                row.append({QStringLiteral("new_rest"), kol - l.quantity});
            } else if (type && type->type == DocType::Revaluation) {
                // A revaluation covers the batch's whole rest: the file's Quantity and SalePrice
                // are not used, and kol and kol_after are equal.
                kol = RestReestr(m_ctx, p.batch);
                cenaRozn = ree_cena_rozn(m_ctx, p.batch, 0);
                // A line whose new price is the batch's own changes nothing: it is left out.
                if (!(std::fabs(corr_op(m_ctx, cenaRozn - l.salePriceAfterRevaluation, 1000000000)) > 0))
                    continue;
                row.append({QStringLiteral("kol_after"), kol});
                row.append({QStringLiteral("cena_rozn_after"), l.salePriceAfterRevaluation});
                row.append({QStringLiteral("cena_dol_after"), l.salePriceAfterRevaluation / rate});
            }
            row.append({QStringLiteral("kol"), kol});
            row.append({QStringLiteral("cena_rozn"), cenaRozn});
            row.append({QStringLiteral("cena_dol"), cenaRozn / rate});
            insertRow(c, QStringLiteral("list"), QStringLiteral("list_number"), row);
        }
        return nakl;
    }

    // Called when Status is not 0 and the type is known. False makes importDocument() roll back
    // the approval alone and log the document as unapproved; true without a posting leaves it
    // unapproved with no message.
    bool approve(DocType type, int nakl, int user, const OrvDocument& d)
    {
        switch (type) {
        case DocType::PurchaseInvoice:
        case DocType::ReturnReport: return NaklPrihodUtv(m_ctx, {nakl, user, true, d.isFiscal});
        case DocType::Revaluation: return AktPerUtv(m_ctx, nakl, user, true);
        case DocType::SalesInvoice: return NaklRashodUtv(m_ctx, {nakl, user, true, d.isFiscal});
        case DocType::Correction: return AktCorrUtv(m_ctx, nakl, user, true);
        case DocType::TransferIssue: return NaklPeredUtv(m_ctx, {nakl, user, true, false});
        case DocType::PayInSlip:
            if (d.paymentMethod == 2)
                return true;   // paid otherwise: stored unapproved
            return CashOrderUtv(m_ctx, nakl, user);
        case DocType::PaymentOrder:
        case DocType::CashTransferIssue: return CashOrderUtv(m_ctx, nakl, user);
        case DocType::ClientOrder:
        case DocType::PurchaseOrder: return OrderUtv(m_ctx, nakl, user);
        default: return true;
        }
    }

    Context& m_ctx;
    QString m_folder;
    QString m_fileName;
    // Pairs of a document's Id in the file and its nakl_number, in file order. importDocument()
    // searches them for the top document, and run() uses them to recognise a file of repeats.
    QList<QPair<QString, int>> m_bindings;
    bool m_reported = false;
};

} // namespace

ImportOutcome ImportOrvDocFile(Context& ctx, const QString& folder, const QString& fileName, DatabaseWait* wait)
{
    // Declared outside the try block, because the handler still needs reported() after run() has
    // thrown.
    OrvDocImport run(ctx, folder, fileName);
    try {
        return run.run();
    } catch (const std::exception& e) {
        return failImport(ctx, QStringLiteral("ImportOrvDocFile"), folder, fileName, Error(errorInfoOf(e)), run.reported(), wait);
    }
}

} // namespace orv
