/*
 * Turns chosen reservations into one new sales invoice. The user's right and the batches are
 * checked first, so a refusal returns 0 before the transaction begins. Inside it the header is
 * saved to obtain its number, the lines are saved under that number, and the totals worked out
 * from them go back into the same header row before the commit.
 */
#include "cash/invoice_from_reserve.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/settings/batch_attributes.h"
#include "common/settings/document_article.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "workstation/context.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace orv {

namespace {

// Keeps null out of the invoice line's text fields; a value that is not null passes unchanged.
QVariant textOrEmpty(const QVariant& v)
{
    return v.isNull() ? QVariant(QString()) : v;
}

} // namespace

// Returns the new nakl_number, or 0 after a message has told the user why nothing was made. An
// empty list passes both checks and gives a header without lines; a batch chosen twice gives two
// lines.
int CreateNaklFromRezerv(Context& ctx, int client, const QList<ChosenReservation>& chosen)
{
    const int point = ctx.activePointNumber();
    const int type = code(DocType::SalesInvoice);
    // The right is tested for the active user at the active point, the same point that becomes
    // point1_number below.
    if (!GetRight(ctx, ctx.activeUser(), point, type, QStringLiteral("Edit"))) {
        ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point), TypeDocumentName(type)});
        return 0;
    }
    // Every batch is there before anything is written.
    std::vector<RecordsetPtr> batches;
    for (const ChosenReservation& r : chosen) {
        RecordsetPtr batch = lookup::open(ctx, QStringLiteral("select * from reestr where reestr_number=?"), {r.reestrNumber});
        if (batch->isEmpty()) {
            ShowMessage(ctx, Msg::BatchNoLongerExists, {r.reestrNumber});
            return 0;
        }
        // One recordset is kept for each reservation in the order chosen, because the line loop
        // pairs batches[i] with chosen[i].
        batches.push_back(std::move(batch));
    }
    // Read once ahead of the loop, so all lines follow the same attribute settings and both rate
    // fields of the header get the same figure.
    const RezOn1_8 attributes = GetRezOn1_8(ctx);
    const double rate = current_kurs(ctx);
    const QDateTime day(ActiveDate(ctx), QTime(0, 0));

    // Header, lines and totals become permanent together at t.commit(); an exception on the way
    // skips it.
    Transaction t(ctx.mainConnection());
    // The query serves to get an updatable recordset with the columns of nakl; the row itself
    // comes from addNew.
    RecordsetPtr header = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
    header->addNew();
    header->setValue(QStringLiteral("nakl_type"), type);
    header->setValue(QStringLiteral("rash_prih"), 0);
    header->setValue(QStringLiteral("utv"), 0);
    header->setValue(QStringLiteral("point1_number"), point);
    header->setValue(QStringLiteral("point2_number"), client);
    header->setValue(QStringLiteral("doc_number"), GetNewDocNumber(ctx, type, true, point));
    header->setValue(QStringLiteral("date_utv"), day);
    header->setValue(QStringLiteral("date_nakl"), day);
    header->setValue(QStringLiteral("kurs"), rate);
    header->setValue(QStringLiteral("sys_kurs"), rate);
    header->setValue(QStringLiteral("articl_number"), ArticleNumberDef(ctx, type));
    header->setValue(QStringLiteral("agent_number"), 0);
    header->setValue(QStringLiteral("user_number"), ctx.activeUser());
    header->setValue(QStringLiteral("cena_rozn_select"), 0);
    header->setValue(QStringLiteral("fiscal_document"), 0);
    header->setValue(QStringLiteral("osn"), QStringLiteral(" "));
    header->update();
    // The number is not set by this code but read back from the saved row, so update() has to come
    // first. The lines and the totals depend on it.
    const int n = header->value(QStringLiteral("nakl_number")).toInt();

    RecordsetPtr lines = lookup::open(ctx, QStringLiteral("select * from list where nakl_number=?"), {n}, LockType::Optimistic);
    for (int i = 0; i < chosen.size(); ++i) {
        const ChosenReservation& r = chosen[i];
        Recordset& batch = *batches[i];
        // The goods, comment and attributes come from the batch, while the quantity and both
        // prices come from the reservation.
        const int goods = batch.value(QStringLiteral("tovar_number")).toInt();
        const double kol = r.kolCurrent;
        const double inPack = GetKolInPak(ctx, goods);
        lines->addNew();
        lines->setValue(QStringLiteral("nakl_number"), n);
        lines->setValue(QStringLiteral("tovar_number"), goods);
        lines->setValue(QStringLiteral("reestr_number"), r.reestrNumber);
        lines->setValue(QStringLiteral("kol"), kol);
        lines->setValue(QStringLiteral("kol_in_pak"), inPack);
        double packs = 0;
        // Splits the quantity into whole packs and a loose rest: 25 pieces at 10 in a pack give
        // kol_pak 2 and kol_add 5. With a pack size of 0 the division is skipped, kol_pak is left
        // unset and all 25 go to kol_add.
        if (inPack > 0) {
            packs = std::floor(kol / inPack);
            lines->setValue(QStringLiteral("kol_pak"), packs);
        }
        // Keeps kol equal to kol_pak times kol_in_pak plus kol_add whenever there is a pack size,
        // so a change to one of these fields must carry over to the others.
        lines->setValue(QStringLiteral("kol_add"), kol - packs * inPack);
        lines->setValue(QStringLiteral("cena_rozn"), r.cenaRozn);
        lines->setValue(QStringLiteral("cena_dol"), r.cenaDol);
        lines->setValue(QStringLiteral("comment"), textOrEmpty(batch.value(QStringLiteral("comment"))));
        lines->setValue(QStringLiteral("perc_skid"), 0);
        lines->setValue(QStringLiteral("sum_skid"), 0);
        lines->setValue(QStringLiteral("sum_skid_dol"), 0);
        lines->setValue(QStringLiteral("zakazlist_number"), 0);
        lines->setValue(QStringLiteral("volume"), GetTovarVolume(ctx, goods));
        lines->setValue(QStringLiteral("weight"), GetTovarweight(ctx, goods));
        // The numbers pair up, so attribute 3 copies rezerv3 of the batch to rez_list3 of the
        // line. An attribute that is switched off leaves its field unset.
        for (int a = 1; a <= 8; ++a)
            if (attributes.rezOn(a))
                lines->setValue(QStringLiteral("rez_list%1").arg(a), textOrEmpty(batch.value(QStringLiteral("rezerv%1").arg(a))));
        // Each line is saved here because the sums below are given just the invoice number, not
        // the lines.
        lines->update();
    }

    // The fourth argument selects the amount: 0 for the one stored in sum_rozn, -1 for the one
    // stored in sum_dol.
    const double sumRozn = SumNakl(ctx, n, true, 0, false);
    const double sumDol = SumNakl(ctx, n, true, -1, false);
    header->setValue(QStringLiteral("sum_opt"), 0);
    header->setValue(QStringLiteral("sum_opt_dol"), 0);
    header->setValue(QStringLiteral("sum_rozn"), sumRozn);
    header->setValue(QStringLiteral("sum_dol"), sumDol);
    // The difference between the sums with the last argument false and true: 120 against 100 would
    // store 20. The next line does the same for the other currency.
    header->setValue(QStringLiteral("sum_tara"), sumRozn - SumNakl(ctx, n, true, 0, true));
    header->setValue(QStringLiteral("sum_tara_dol"), sumDol - SumNakl(ctx, n, true, -1, true));
    header->setValue(QStringLiteral("sum_volume"), SumNaklObjem(ctx, n, false));
    header->setValue(QStringLiteral("sum_weight"), SumNaklVes(ctx, n, false));
    header->setValue(QStringLiteral("sum_vzr"), 0);
    header->setValue(QStringLiteral("sum_vzr_dol"), 0);
    // A second save of the row added above: the header object still stands on it, so the totals
    // join the invoice without opening it again.
    header->update();
    t.commit();
    return n;
}

} // namespace orv
