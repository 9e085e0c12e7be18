/*
 * Builds a new, unapproved document out of a stored one, in two ways. CreateDocumentCopy may
 * change the document type: it checks the source and the user's right, then lets a DocumentCopier
 * write the header and adapt the lines one by one. MakeDocumentCopy keeps the type and changes
 * only a handful of columns, choosing the current department instead of one from the source. Both
 * store the header before the lines, because the lines need its nakl_number, and both commit after
 * the last line, so header and lines appear together. The numbering rule in copyNumber serves
 * both.
 */
#include "documents/document_copy.h"

#include <QDateTime>
#include <QUuid>

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_types.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/price_rules.h"
#include "common/settings/default_partners.h"
#include "common/stock/batch_lookups.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/transaction.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "schema/main_schema.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

bool isAny(int typeCode, std::initializer_list<DocType> types)
{
    for (DocType t : types) {
        if (is(typeCode, t))
            return true;
    }
    return false;
}

// Every column of the source's current row but the key, by name, onto the target's row.
void copyColumns(const Recordset& source, Recordset& target, const QString& key)
{
    for (int i = 0; i < source.fieldCount(); ++i) {
        const QString name = source.fieldName(i);
        // The target keeps its own key, since copying this column would give two rows one number.
        // Case is ignored, so the spelling of the column in the query result does not matter.
        if (name.compare(key, Qt::CaseInsensitive) != 0)
            target.setValue(name, source.value(i));
    }
}

// The number of a copy: a new one of its type at its department, or the source's when the
// copies keep their sources' numbers.
QVariant copyNumber(Context& ctx, const Recordset& source, int typeCode, int point1)
{
    // With the setting on, source and copy share one doc_number, and only nakl_number tells them
    // apart.
    if (setting::read(ctx, setting::KeepNumbersOfCopies))
        return fieldOf(source, "doc_number");
    return GetNewDocNumber(ctx, typeCode, true, point1);
}

// Types whose lines may be stored with batch 0. For other types copyLine leaves out a line that
// finds no batch.
bool holdsUnboundLines(int typeCode)
{
    return isAny(typeCode, {DocType::PurchaseInvoice, DocType::ProductionAct, DocType::ClientOrder, DocType::PurchaseOrder,
                            DocType::TransferQuery});
}

// The tovar_type that the lines of a production act are limited to.
constexpr int kProductionGoods = 1;

// The department of a copy: the source's, or its receiving one for a reversed transfer.
int departmentOfCopy(const Recordset& source, const CopyOptions& options)
{
    // The source's type decides here, not the new one. For a transfer from department 3 to 7, a
    // reversed copy belongs to 7; without the option, or for a source that is no transfer, it
    // belongs to point1_number. The right test and the header both ask this function, so the right
    // is tested at the department that is written.
    const bool reversed = options.reverseDirection && counterpartClass(wholeOf(source, "nakl_type")) == CounterpartClass::Transfer;
    return wholeOf(source, reversed ? "point2_number" : "point1_number");
}

// Works for one copy: m_src must stand on the source's header row and outlive the copier, which
// keeps only a reference to it. writeHeader must run before copyLine, because it sets the m_point1
// at which copyLine looks for batches.
class DocumentCopier {
public:
    DocumentCopier(Context& ctx, const Recordset& source, int newType, const CopyOptions& options)
        : m_ctx(ctx), m_src(source), m_newType(newType), m_opt(options), m_srcType(wholeOf(source, "nakl_type"))
    {
    }

    int copy()
    {
        const int nakl = writeHeader();
        RecordsetPtr lines = sourceLines();
        RecordsetPtr target = newLineRow(m_ctx);
        // Drops the row that newLineRow has begun, as copyLine begins one of its own for each
        // line. With no source lines, the result is a header alone.
        target->cancelUpdate();
        for (; !lines->eof(); lines->moveNext())
            copyLine(*lines, *target, nakl);
        return nakl;
    }

private:
    // The same test as in departmentOfCopy; here it decides whether the source's batches can still
    // be used.
    bool reversedTransfer() const { return m_opt.reverseDirection && counterpartClass(m_srcType) == CounterpartClass::Transfer; }

    // Copies the whole source header first and then overwrites what the new type changes, so a
    // column not named below keeps the source's value. The overwriting has to stay after
    // copyColumns.
    int writeHeader()
    {
        RecordsetPtr header = newHeaderRow(m_ctx);
        Recordset& h = *header;
        copyColumns(m_src, h, QStringLiteral("nakl_number"));
        setField(h, "nakl_type", m_newType);
        // The source's direction survives only for a type in neither list, such as a production
        // act or a client order. The listed types force it: 0 for the first list, 1 for the
        // second.
        bool rashPrih = flagOf(m_src, "rash_prih");
        if (isAny(m_newType, {DocType::SalesInvoice, DocType::TransferIssue, DocType::PaymentOrder, DocType::CashTransferIssue, DocType::TransferQuery}))
            rashPrih = false;
        else if (isAny(m_newType, {DocType::PurchaseInvoice, DocType::Revaluation, DocType::Correction, DocType::PayInSlip}))
            rashPrih = true;
        setField(h, "rash_prih", rashPrih ? 1 : 0);
        m_point1 = departmentOfCopy(m_src, m_opt);
        setField(h, "point1_number", m_point1);
        const CounterpartClass newClass = counterpartClass(m_newType);
        // Without a partner, the copy starts with its own department on both sides and today's
        // system rate. From one partner type to another, say a client order to a sales invoice,
        // neither branch runs, and partner and rate stay as copied.
        if (newClass != CounterpartClass::Partner) {
            setField(h, "point2_number", m_point1);
            setField(h, "kurs", current_kurs(m_ctx));
        } else if (counterpartClass(m_srcType) != CounterpartClass::Partner) {
            // An own department cannot be the partner: the default one of the direction takes its place.
            const int point2 = wholeOf(h, "point2_number");
            const QVariant post = lookup::firstValue(m_ctx, QStringLiteral("select point_number, post from point where point_number=?"), {point2},
                                                     QStringLiteral("post"), QVariant());
            // Only a point found with post 0 is replaced; a missing point or a Null post leaves
            // point2_number as copied. A transfer copied as a purchase invoice has rashPrih set
            // and gets the default supplier, while one copied as a sales invoice gets the default
            // receiver.
            if (!post.isNull() && post.toInt() == 0)
                setField(h, "point2_number", rashPrih ? SUPPLIERNumberDef(m_ctx) : ReceiverNumberDef(m_ctx));
        }
        setField(h, "return", 0);
        setField(h, "doc_number", copyNumber(m_ctx, m_src, m_newType, m_point1));
        // Links the copy back to the document it was made from, replacing the link the source
        // itself may have carried.
        setField(h, "source_number", fieldOf(m_src, "nakl_number"));
        setField(h, "utv", 0);
        h.update();
        // The key was left out of the copied columns, so it is read from the row only after the
        // update.
        return wholeOf(h, "nakl_number");
    }

    // Chooses which source lines are offered to copyLine, in list_number order so that the copy
    // keeps their sequence.
    RecordsetPtr sourceLines()
    {
        const int source = wholeOf(m_src, "nakl_number");
        const QString byType = QStringLiteral("select list.* from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                              " where list.nakl_number=? and tovar.tovar_type=? order by list.list_number");
        // Tested before the caller's goods type, so a production act takes goods of type 1
        // whatever the option says.
        if (is(m_newType, DocType::ProductionAct))
            return lookup::open(m_ctx, byType, {source, kProductionGoods});
        if (m_opt.goodsType != CopyOptions::kAllGoodsTypes)
            return lookup::open(m_ctx, byType, {source, m_opt.goodsType});
        return lookup::open(m_ctx, QStringLiteral("select * from list where nakl_number=? order by list_number"), {source});
    }

    // Fills one new row and stores it, or cancels it on one of the early returns, which leaves the
    // line out and lets the loop go on. Values already overwritten in l must be read from src when
    // the source's own are meant.
    void copyLine(const Recordset& src, Recordset& l, int nakl)
    {
        l.addNew();
        copyColumns(src, l, QStringLiteral("list_number"));
        // The new document is not approved: its lines hold no stock until its own posting
        // brings some in (the rest of the source's line stays the source's alone; the stock's
        // rests and costs are summed over the lines that hold it).
        setField(l, "kol_current", 0);
        if (is(m_newType, DocType::PurchaseInvoice)) {
            for (const char* price : {"cena_zak", "cena_zak_dol", "cena_opt", "cena_opt_dol"})
                setField(l, price, amountOf(l, price));
            // The order's purchase price also becomes the wholesale price: 12.5 in cena_zak gives
            // 12.5 in cena_opt. The line remembers the order line it comes from.
            if (is(m_srcType, DocType::PurchaseOrder)) {
                setField(l, "cena_opt", fieldOf(l, "cena_zak"));
                setField(l, "cena_opt_dol", fieldOf(l, "cena_zak_dol"));
                setField(l, "list_zakaz_number", fieldOf(src, "list_number"));
            }
        }
        setField(l, "nakl_number", nakl);
        const QString goods = QString::number(wholeOf(l, "tovar_number"));
        int batch = 0;
        // A reversed transfer is issued by the other department, so the source's batch does not
        // fit and one is looked up at m_point1. Otherwise the source's batch is kept, and a lookup
        // is made only when the line has none.
        if (reversedTransfer()) {
            batch = GetReestrOfTovarNumber(m_ctx, goods, m_point1);
            setField(l, "list_prih_number", 0);
        } else if (wholeOf(l, "reestr_number") > 0) {
            batch = wholeOf(l, "reestr_number");
        } else {
            batch = GetReestrOfTovarNumber(m_ctx, goods, m_point1);
        }
        setField(l, "reestr_number", batch);
        // A line without a batch keeps rest 0. It therefore fails the onlyExisting test below,
        // even for a type that may hold unbound lines.
        double rest = 0;
        if (batch > 0)
            rest = RestReestr(m_ctx, batch);
        else if (!holdsUnboundLines(m_newType))
            return l.cancelUpdate();
        if (m_opt.onlyExisting && rest <= 0)
            return l.cancelUpdate();
        const int tovar = wholeOf(l, "tovar_number");
        // Volume and weight of the source line stand when positive; otherwise they are taken from
        // the goods.
        if (amountOf(l, "volume") <= 0)
            setField(l, "volume", GetTovarVolume(m_ctx, tovar));
        if (amountOf(l, "weight") <= 0)
            setField(l, "weight", GetTovarweight(m_ctx, tovar));
        // For a correction the counted quantity is what carries over: with kol 10 and kol_after 8,
        // a sales invoice made from it gets kol 8.
        if (is(m_srcType, DocType::Correction))
            setField(l, "kol", amountOf(src, "kol_after"));

        if (isAny(m_newType, {DocType::Revaluation, DocType::Correction})) {
            // What the source line held, also where a correction's count replaced it above.
            setField(l, "kol_after", amountOf(src, "kol"));
            // Present prices and quantity come from the batch, not from the source. A source line
            // of 4 against a batch rest of 10 gives kol 10 and kol_after 4, unless a branch below
            // replaces them.
            setField(l, "cena_rozn", ree_cena_rozn(m_ctx, batch, 0));
            setField(l, "cena_dol", ree_cena_dol(m_ctx, batch, 0));
            setField(l, "kol", rest);
            if (is(m_newType, DocType::Revaluation)) {
                // A waybill's price is proposed as the new one: with 100 on the batch and 120 on
                // the waybill, the line goes from 100 to 120. Other sources start with both prices
                // equal, which relies on the batch prices having been set just above.
                const bool fromWaybill = isAny(m_srcType, {DocType::SalesInvoice, DocType::PurchaseInvoice, DocType::TransferIssue});
                setField(l, "cena_rozn_after", fromWaybill ? fieldOf(src, "cena_rozn") : fieldOf(l, "cena_rozn"));
                setField(l, "cena_dol_after", fromWaybill ? fieldOf(src, "cena_dol") : fieldOf(l, "cena_dol"));
            } else if (is(m_srcType, DocType::ReverseProductionAct)) {
                // Only a line that entered stock can be corrected back.
                if (!lookup::anyRow(m_ctx,
                                    QStringLiteral("select jrn.jrn_number from jrn inner join reestr on jrn.reestr_number=reestr.reestr_number"
                                                   " where jrn.list_number=? and jrn.rash_prih<>0"),
                                    {fieldOf(src, "list_number")}))
                    return l.cancelUpdate();
                // The correction is tied to the source line itself and starts from what is left of
                // it, with no difference yet: 4 left gives kol 4, kol_after 4 and new_rest 0.
                setField(l, "list_prih_number", fieldOf(src, "list_number"));
                setField(l, "kol", amountOf(src, "kol_current"));
                setField(l, "kol_after", amountOf(src, "kol_current"));
                setField(l, "new_rest", 0);
            } else if (is(m_srcType, DocType::Correction)) {
                // The source's shortfall, now against the batch's present quantity.
                const double shortfall = amountOf(src, "new_rest");
                // With a batch rest of 20 and a shortfall of 3, the line shows kol 20, kol_after
                // 17 and new_rest 3.
                setField(l, "new_rest", shortfall);
                setField(l, "kol_after", rest - shortfall);
            }
        } else if (!isAny(m_newType, {DocType::ProductionAct, DocType::ClientOrder, DocType::PurchaseOrder})) {
            // Here new_rest is what the batch would have left, 10 - 4 = 6, whereas in a correction
            // it is the difference. The types excluded above keep the copied value.
            setField(l, "new_rest", rest - amountOf(l, "kol"));
        }
        // The act takes its prices from the item card, replacing those copied from the order.
        if (is(m_srcType, DocType::ClientOrder) && is(m_newType, DocType::ProductionAct)) {
            setField(l, "cena_rozn", GetPriceItemCard(m_ctx, tovar, 0, false));
            setField(l, "cena_dol", GetPriceItemCard(m_ctx, tovar, 0, true));
        }
        l.update();
    }

    Context& m_ctx;
    const Recordset& m_src;
    const int m_newType;
    const CopyOptions m_opt;
    const int m_srcType;
    // Department of the copy, 0 until writeHeader has set it.
    int m_point1 = 0;
};

// The table's column definitions, to learn which refuse Null.
const ColumnDef* columnOf(const QString& table, const QString& column)
{
    const TableDef* t = mainTable(table);
    // Null for a table the schema does not know; plainCopyValue then copies the value unchanged.
    return t ? t->column(column) : nullptr;
}

// A copied value: Null stays Null unless the column refuses it.
QVariant plainCopyValue(Workstation& ws, const QString& table, const QString& column, const QVariant& value)
{
    const ColumnDef* def = columnOf(table, column);
    // A Null in an integer column that refuses Null becomes 0; in a column that allows Null it
    // stays Null.
    return def && def->notNull ? TypeNZ(ws, value, def->type) : value;
}

} // namespace

// Steers both the department and the counterparty of a copy. A code in neither list, unknown ones
// included, counts as internal, so a new type with a partner or a second department has to be
// added here.
CounterpartClass counterpartClass(int typeCode)
{
    if (isAny(typeCode, {DocType::SalesInvoice, DocType::PurchaseInvoice, DocType::PayInSlip, DocType::PaymentOrder,
                         DocType::ClientDebtCorrection, DocType::ReturnReport, DocType::ClientOrder, DocType::PurchaseOrder}))
        return CounterpartClass::Partner;
    if (isAny(typeCode, {DocType::TransferIssue, DocType::TransferReceipt, DocType::CashTransferIssue, DocType::CashTransferReceipt,
                         DocType::TransferQuery, DocType::TransferQueryReceipt}))
        return CounterpartClass::Transfer;
    return CounterpartClass::Internal;
}

int CreateDocumentCopy(Context& ctx, int sourceNakl, int newType, const CopyOptions& options)
{
    return inProcedure("CreateDocumentCopy", [&] {
        RecordsetPtr source = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {sourceNakl});
        if (source->eof()) {
            ShowMessage(ctx, Msg::DocumentToDeleteNotFound, {sourceNakl});
            return 0;
        }
        // Only a negative value means the source's type; 0 is taken as a type code.
        const int type = newType < 0 ? posting::wholeOf(*source, "nakl_type") : newType;
        // The copy is a new document of its type at its department: the user must be allowed to make one there.
        const int point = departmentOfCopy(*source, options);
        // Comes before the transaction, so a refusal has written nothing. The right is asked for
        // the new type, not the source's.
        if (!GetRight(ctx, ctx.activeUser(), point, type, QStringLiteral("Edit"))) {
            ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point), TypeDocumentName(type)});
            return 0;
        }
        Transaction unit(ctx.mainConnection());
        const int nakl = DocumentCopier(ctx, *source, type, options).copy();
        unit.commit();
        return nakl;
    });
}

// Does without DocumentCopier, as the type stays the same: direction, counterparty, rate, prices
// and quantities go over as they are, and no line is left out.
int MakeDocumentCopy(Context& ctx, int sourceNakl)
{
    return inProcedure("MakeDocumentCopy", [&] {
        const int point = ctx.activePointNumber();
        if (point < 1) {
            ShowMessage(ctx, Msg::NoCurrentDepartment);
            return 0;
        }
        RecordsetPtr source = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {sourceNakl});
        if (source->eof())
            return 0;
        const int type = wholeOf(*source, "nakl_type");
        const QString nakl = QStringLiteral("nakl"), list = QStringLiteral("list");
        Transaction unit(ctx.mainConnection());
        RecordsetPtr header = newHeaderRow(ctx);
        for (int i = 0; i < source->fieldCount(); ++i) {
            const QString name = source->fieldName(i);
            if (name.compare(QStringLiteral("nakl_number"), Qt::CaseInsensitive) != 0)
                header->setValue(name, plainCopyValue(ctx, nakl, name, source->value(i)));
        }
        setField(*header, "point1_number", point);
        setField(*header, "utv", 0);
        setField(*header, "route_list_number", 0);
        setField(*header, "bundle_nakl_number", 0);
        // The copy is a document of its own to the exchange: it cannot carry its source's key, and
        // the document it comes from is its source.
        if (const QVariant sourceGuid = fieldOf(*source, "DocumentGuid"); !sourceGuid.isNull()) {
            // A new key is made only when the source has one; otherwise both GUID columns stay as
            // copied.
            setField(*header, "DocumentGuid", QUuid::createUuid().toString(QUuid::WithoutBraces));
            setField(*header, "TopDocumentGuid", sourceGuid);
        }
        setField(*header, "doc_number", copyNumber(ctx, *source, type, point));
        header->update();
        const int copy = wholeOf(*header, "nakl_number");

        // For these types each line gets a batch of the current department, which need not be the
        // source's. Other types keep the source's reestr_number.
        const bool rebind = isAny(type, {DocType::SalesInvoice, DocType::TransferIssue, DocType::Revaluation, DocType::Correction});
        RecordsetPtr lines = lookup::open(ctx, QStringLiteral("select * from list where nakl_number=? order by list_number"), {sourceNakl});
        RecordsetPtr target = newLineRow(ctx);
        target->cancelUpdate();
        for (; !lines->eof(); lines->moveNext()) {
            target->addNew();
            for (int i = 0; i < lines->fieldCount(); ++i) {
                const QString name = lines->fieldName(i);
                if (name.compare(QStringLiteral("list_number"), Qt::CaseInsensitive) != 0)
                    target->setValue(name, plainCopyValue(ctx, list, name, lines->value(i)));
            }
            setField(*target, "nakl_number", copy);
            // The goods number is read from the source line. The line is stored whatever batch
            // number the lookup answers, unlike in DocumentCopier, which may drop it.
            if (rebind)
                setField(*target, "reestr_number", GetReestrOfTovarNumber(ctx, QString::number(wholeOf(*lines, "tovar_number")), point));
            // The copied link belongs to the source's line and is not carried over.
            setField(*target, "list_prih_number", 0);
            target->update();
        }
        unit.commit();
        return copy;
    });
}

QVariant TypeNZ(Workstation& workstation, const QVariant& value, ColumnType type)
{
    if (!value.isNull())
        return value;
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::Identity:
    case ColumnType::Double:
    case ColumnType::Flag:
        return 0;
    case ColumnType::DateTime:
        // Midnight of the workstation's date, so a filled-in date carries no time of day.
        return QDateTime(workstation.now().date(), QTime(0, 0));
    case ColumnType::Text:
    case ColumnType::Memo:
        return QStringLiteral(" ");
    // These types have no substitute, so the Null itself is handed back, even when the column
    // refuses Null.
    case ColumnType::Guid:
    case ColumnType::Blob:
        break;
    }
    return value;
}

} // namespace orv
