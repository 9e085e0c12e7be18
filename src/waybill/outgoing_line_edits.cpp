#include "waybill/outgoing_line_edits.h"

#include <cmath>

#include "common/documents/doc_templates.h"
#include "common/goods/barcodes.h"
#include "common/goods/goods_lookups.h"
#include "common/goods/serial_numbers.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/rounding.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "waybill/outgoing_header.h"
#include "waybill/outgoing_lines.h"
#include "waybill/outgoing_pricing.h"
#include "workstation/context.h"

namespace orv {

namespace {

constexpr int kFoundByArticle = -1;

double cell(const Recordset& lines, const QString& field) { return nz(lines.value(field)); }

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Null, empty or 0 becomes 0.
void zeroReset(Recordset& lines, const QString& field)
{
    if (nz(lines.value(field)) == 0)
        lines.setValue(field, 0.0);
}

void prepareFill(Recordset& lines, const HeaderAccess& header, int tovarCode, int reestr, int tovar)
{
    lines.setValue(QStringLiteral("nakl_number"), header.value(QStringLiteral("nakl_number")));
    lines.setValue(QStringLiteral("tovar_code_number"), tovarCode);
    lines.setValue(QStringLiteral("reestr_number"), reestr);
    lines.setValue(QStringLiteral("tovar_number"), tovar);
}

// The barcode rows beginning with the pattern, of goods with a batch at the department,
// the batch with the largest rest first.
RecordsetPtr barcodeBatches(Context& ctx, int point, const QString& prefix)
{
    QVariantList params{point};
    const QString begins = barcodeBeginsWith(ctx.mainConnection().engine(), QStringLiteral("tovar_code.tovar_bar_code"), prefix, params);
    return lookup::open(ctx,
                        QStringLiteral("select tovar_code.tovar_code_number, reestr.reestr_number from tovar_code inner join reestr"
                                       " on tovar_code.tovar_number=reestr.tovar_number where (reestr.point_number=?)"
                                       " and %1 order by reestr.kol desc, reestr.reestr_number")
                            .arg(begins),
                        params);
}

void newRestFromKol(Context& ctx, Recordset& lines)
{
    const int reestr = int(cell(lines, QStringLiteral("reestr_number")));
    lines.setValue(QStringLiteral("new_rest"), corr_op(ctx, RestReestr(ctx, reestr) - cell(lines, QStringLiteral("kol")), kNineDecimals));
}

// Serial number typed on a line without a batch: the approved incoming line carrying it at the
// issuing department, largest unconsumed quantity first.
LineCellOutcome serialOnLineWithoutBatch(Context& ctx, const HeaderAccess& header, Recordset& lines, bool kolAddVisible)
{
    const QString serial = text(lines.value(QStringLiteral("serial_number")));
    const int point = int(nz(header.value(QStringLiteral("point1_number"))));
    auto found = lookup::open(ctx,
                              QStringLiteral("select list.list_number, list.reestr_number, list.reestr2_number, list.kol_current, nakl.nakl_type"
                                             " from list inner join nakl on list.nakl_number=nakl.nakl_number where (nakl.utv<>0)"
                                             " and (list.serial_number=?) and (((nakl.point1_number=?) and (nakl.nakl_type in (?, ?)))"
                                             " or ((nakl.point2_number=?) and (nakl.nakl_type=?))) order by list.kol_current desc, list.list_number"),
                              {serial, point, code(DocType::PurchaseInvoice), code(DocType::ReturnReport), point, code(DocType::TransferIssue)});
    if (found->eof()) {
        ShowMessage(ctx, Msg::SerialNumberNotFound, {serial});
        lines.setValue(QStringLiteral("serial_number"), QString());
        return {false, true};
    }
    if (nz(found->value(QStringLiteral("kol_current"))) == 0)
        found->moveLast();
    const bool transfer = is(int(nz(found->value(QStringLiteral("nakl_type")))), DocType::TransferIssue);
    const int reestr = int(nz(found->value(transfer ? QStringLiteral("reestr2_number") : QStringLiteral("reestr_number"))));
    lines.setValue(QStringLiteral("reestr_number"), reestr);
    lines.setValue(QStringLiteral("tovar_number"), TovarNumberOfReestr(ctx, reestr));
    lines.setValue(QStringLiteral("nakl_number"), header.value(QStringLiteral("nakl_number")));
    RashRecordFill(ctx, header, lines, reestr, kolAddVisible);
    lines.setValue(QStringLiteral("list_prih_number"), int(nz(found->value(QStringLiteral("list_number")))));
    lines.setValue(QStringLiteral("serial_number"), serial);
    return {true, false};
}

// Serial number typed on a line whose goods ask for one: the batch's incoming line carrying it
// (the side of the transfers read through the index of the lines that name such a batch, as the
// drop-down's read is).
LineCellOutcome serialOnLineWithBatch(Context& ctx, Recordset& lines, int reestr)
{
    const int tovar = TovarNumberOfReestr(ctx, reestr);
    if (!GetCheckSerial(ctx, tovar))
        return {};
    auto incoming = lookup::open(ctx,
                                 QStringLiteral("select list.list_number, list.serial_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                                " where ((list.reestr_number=?) and (nakl.nakl_type in (?, ?))"
                                                " or (list.reestr2_number=?) and (list.reestr2_number>0) and (nakl.nakl_type=?))"
                                                " and (nakl.utv<>0) and (list.kol_current>0) order by list.list_number"),
                                 {reestr, code(DocType::PurchaseInvoice), code(DocType::ReturnReport), reestr, code(DocType::TransferIssue)});
    if (incoming->eof()) {
        ShowMessage(ctx, Msg::BatchHasNoIncomingLineLeft, {GetTovarName(ctx, tovar)});
        return {};
    }
    const QString typed = text(lines.value(QStringLiteral("serial_number")));
    const QString wanted = typed.trimmed();
    int withSerial = 0;
    int withoutSerial = 0;
    for (incoming->moveFirst(); !incoming->eof(); incoming->moveNext()) {
        const QString s = text(incoming->value(QStringLiteral("serial_number")));
        const int l = int(nz(incoming->value(QStringLiteral("list_number"))));
        if (!withSerial && s.compare(wanted, Qt::CaseInsensitive) == 0)
            withSerial = l;
        if (!withoutSerial && s.isEmpty())
            withoutSerial = l;
    }
    if (withSerial) {
        lines.setValue(QStringLiteral("list_prih_number"), withSerial);
        return {};
    }
    if (!withoutSerial) {
        ShowMessage(ctx, Msg::SerialNumberNotFound, {typed});
        lines.setValue(QStringLiteral("serial_number"), QString());
        return {};
    }
    if (ShowMessage(ctx, Msg::SerialNumberBindToLineWithout, {typed}, vbOKCancel) == vbCancel) {
        lines.setValue(QStringLiteral("serial_number"), QString());
        return {};
    }
    lines.setValue(QStringLiteral("list_prih_number"), withoutSerial);
    return {};
}

void kolChanged(Recordset& lines, bool kolAddVisible)
{
    zeroReset(lines, QStringLiteral("kol"));
    const double inPak = cell(lines, QStringLiteral("kol_in_pak"));
    if (inPak > 0)
        lines.setValue(QStringLiteral("kol_pak"), std::floor(cell(lines, QStringLiteral("kol")) / inPak));
    if (kolAddVisible)
        lines.setValue(QStringLiteral("kol_add"), cell(lines, QStringLiteral("kol")) - cell(lines, QStringLiteral("kol_in_pak")) * cell(lines, QStringLiteral("kol_pak")));
    else
        lines.setValue(QStringLiteral("kol_add"), 0.0);
}

void packsChanged(Recordset& lines, const QString& field, bool kolAddVisible)
{
    zeroReset(lines, field);
    const double inPak = cell(lines, QStringLiteral("kol_in_pak"));
    const double pak = cell(lines, QStringLiteral("kol_pak"));
    if (inPak > 0 && pak > 0)
        lines.setValue(QStringLiteral("kol"), inPak * pak);
    if (kolAddVisible)
        lines.setValue(QStringLiteral("kol"), cell(lines, QStringLiteral("kol_add")) + inPak * pak);
    else
        lines.setValue(QStringLiteral("kol_add"), 0.0);
}

} // namespace

QString likePrefix(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('!');
        out += c;
    }
    return out + QLatin1Char('%');
}

bool fillLineFromCode(Context& ctx, const HeaderAccess& header, Recordset& lines, const QString& typed, bool kolAddVisible)
{
    return inProcedure("perech_BeforeColUpdate", [&] {
        const QString code = typed.trimmed();
        if (code.isEmpty())
            return false;
        const int point = int(nz(header.value(QStringLiteral("point1_number"))));
        auto byArticle = lookup::open(ctx,
                                      QStringLiteral("select tovar.tovar_number, reestr.reestr_number from tovar inner join reestr"
                                                     " on tovar.tovar_number=reestr.tovar_number where (reestr.point_number=?) and (tovar.articul=?)"
                                                     " order by reestr.reestr_number"),
                                      {point, code});
        if (!byArticle->eof()) {
            const int reestr = int(nz(byArticle->value(QStringLiteral("reestr_number"))));
            prepareFill(lines, header, kFoundByArticle, reestr, int(nz(byArticle->value(QStringLiteral("tovar_number")))));
            RashRecordFill(ctx, header, lines, reestr, kolAddVisible);
            return true;
        }
        const bool weighed = isWeighedBarcode(code);
        const std::optional<WeighedBarcode> scale = readWeighedBarcode(code);
        if (weighed && !scale)
            return false;
        auto found = barcodeBatches(ctx, point, weighed ? scale->goodsBarcode : code);
        if (found->eof())
            return false;
        const int reestr = int(nz(found->value(QStringLiteral("reestr_number"))));
        prepareFill(lines, header, int(nz(found->value(QStringLiteral("tovar_code_number")))), reestr, TovarNumberOfReestr(ctx, reestr));
        RashRecordFill(ctx, header, lines, reestr, kolAddVisible);
        if (weighed) {
            if (!scale->kilograms)
                throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The weight of %1 is not a number.").arg(code));
            lines.setValue(QStringLiteral("kol"), *scale->kilograms);
        }
        return true;
    });
}

void checkTypedIncomingLine(Context& ctx, Recordset& lines, const QString& typed, const Recordset* partyList)
{
    if (typed.trimmed().isEmpty()) {
        lines.setValue(QStringLiteral("list_prih_number"), 0);
        return;
    }
    bool ok = false;
    const int wanted = typed.trimmed().toInt(&ok);
    if (!ok || wanted == 0) {
        lines.setValue(QStringLiteral("list_prih_number"), 0);
        return;
    }
    if (partyList) {
        auto finder = partyList->clone();
        for (finder->moveFirst(); !finder->eof(); finder->moveNext()) {
            if (int(nz(finder->value(QStringLiteral("list_number")))) == wanted) {
                lines.setValue(QStringLiteral("list_prih_number"), wanted);
                return;
            }
        }
    }
    lines.setValue(QStringLiteral("list_prih_number"), 0);
    ShowMessage(ctx, Msg::IncomingLineNotOfBatch);
}

LineCellOutcome afterLineCellEdit(Context& ctx, const HeaderAccess& header, Recordset& lines, const QString& field, bool kolAddVisible)
{
    return inProcedure("perech_AfterColUpdate", [&]() -> LineCellOutcome {
        const QString f = field.toLower();
        const int reestr = int(cell(lines, QStringLiteral("reestr_number")));
        const double kurs = nz(header.value(QStringLiteral("kurs")));
        if (f == QLatin1String("serial_number"))
            return reestr > 0 ? serialOnLineWithBatch(ctx, lines, reestr) : serialOnLineWithoutBatch(ctx, header, lines, kolAddVisible);
        if (f == QLatin1String("list_prih_number")) {
            const int l = int(cell(lines, f));
            if (l > 0)
                lines.setValue(QStringLiteral("serial_number"), GetSerialNumber(ctx, l));
            return {};
        }
        if (f == QLatin1String("tara"))
            return {true, false};
        if (f == QLatin1String("kol")) {
            kolChanged(lines, kolAddVisible);
            newRestFromKol(ctx, lines);
            return {};
        }
        if (f == QLatin1String("new_rest")) {
            zeroReset(lines, f);
            lines.setValue(QStringLiteral("kol"), corr_op(ctx, RestReestr(ctx, reestr) - cell(lines, f), kNineDecimals));
            return {};
        }
        if (f == QLatin1String("kol_add")) {
            if (cell(lines, f) <= 0)
                lines.setValue(f, 0.0);
            lines.setValue(QStringLiteral("kol"), cell(lines, f) + cell(lines, QStringLiteral("kol_in_pak")) * cell(lines, QStringLiteral("kol_pak")));
            newRestFromKol(ctx, lines);
            return {};
        }
        if (f == QLatin1String("kol_pak") || f == QLatin1String("kol_in_pak")) {
            packsChanged(lines, f, kolAddVisible);
            newRestFromKol(ctx, lines);
            return {};
        }
        bool fromRozn = f == QLatin1String("cena_rozn");
        bool fromDol = f == QLatin1String("cena_dol");
        if (f == QLatin1String("sum_skid")) {
            zeroReset(lines, f);
            lines.setValue(QStringLiteral("sum_skid_dol"), perRate(cell(lines, f), kurs));
            lines.setValue(QStringLiteral("cena_rozn"), ree_cena_rozn(ctx, reestr, 0) - cell(lines, f));
            fromRozn = true;
        } else if (f == QLatin1String("sum_skid_dol")) {
            zeroReset(lines, f);
            lines.setValue(QStringLiteral("sum_skid"), kurs * cell(lines, f));
            lines.setValue(QStringLiteral("cena_dol"), ree_cena_dol(ctx, reestr, 0) - cell(lines, f));
            fromDol = true;
        }
        if (fromRozn) {
            zeroReset(lines, QStringLiteral("cena_rozn"));
            lines.setValue(QStringLiteral("cena_dol"), perRate(cell(lines, QStringLiteral("cena_rozn")), kurs));
        } else if (fromDol) {
            zeroReset(lines, QStringLiteral("cena_dol"));
            lines.setValue(QStringLiteral("cena_rozn"), kurs * cell(lines, QStringLiteral("cena_dol")));
        }
        if (fromRozn || fromDol) {
            lines.setValue(QStringLiteral("sum_skid"), ree_cena_rozn(ctx, reestr, 0) - cell(lines, QStringLiteral("cena_rozn")));
            lines.setValue(QStringLiteral("sum_skid_dol"), ree_cena_dol(ctx, reestr, 0) - cell(lines, QStringLiteral("cena_dol")));
        }
        return {};
    });
}

} // namespace orv
