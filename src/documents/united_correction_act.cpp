/*
 * Builds one new correction act from the counted quantities of several others. UniteCorrectionActs
 * takes the selection from the active journal and passes it to CreateUnitedCorrectionAct, which
 * checks the documents and the user's right, groups the old lines, and writes the new act in a
 * transaction. The header has to be stored first because its number goes into the lines; the sums
 * come last because SumAkt works from the act's stored lines.
 */
#include "documents/united_correction_act.h"

#include <QDateTime>
#include <QStringList>

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/transaction.h"
#include "documents/document_windows.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The documents refused for uniting: one that is not a correction act of the department.
bool allUnitable(Context& ctx, const QList<int>& docs, int point)
{
    for (int doc : docs) {
        RecordsetPtr h = lookup::open(ctx, QStringLiteral("select nakl_type, point1_number, doc_number from nakl where nakl_number=?"), {doc});
        // A document that is not found is refused like one of the wrong type. The eof test comes
        // first so that no field of an empty result is read, and the message then shows the number
        // asked for, as there is no doc_number. The first unsuitable document ends the check.
        if (h->eof() || !is(wholeOf(*h, "nakl_type", -1), DocType::Correction) || wholeOf(*h, "point1_number") != point) {
            ShowMessage(ctx, Msg::UniteOnlyCorrectionActs, {h->eof() ? QString::number(doc) : textOf(*h, "doc_number"), GetNameOfPoint(ctx, point)});
            return false;
        }
    }
    return true;
}

} // namespace

int CreateUnitedCorrectionAct(Context& ctx, const QList<int>& naklNumbers)
{
    return inProcedure("CreateUnitedCorrectionAct", [&] {
        if (naklNumbers.isEmpty())
            return 0;
        // The first document sets the department for all. It is checked in the loop as well, so a
        // first document that does not exist is refused there.
        const int point = GetPoint1Nakl(ctx, naklNumbers.front());
        if (!allUnitable(ctx, naklNumbers, point))
            return 0;
        if (!GetRight(ctx, ctx.activeUser(), point, code(DocType::Correction), QStringLiteral("Edit"))) {
            ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point), TypeDocumentName(code(DocType::Correction))});
            return 0;
        }
        QStringList marks;
        QVariantList params;
        // Builds one placeholder per document, with the parameters in the same order: three acts
        // give "?,?,?". A number listed twice does not count its lines twice, since the list
        // serves an "in" condition.
        for (int doc : naklNumbers) {
            marks << QStringLiteral("?");
            params << doc;
        }
        // Two acts that counted the same batch as 3 and 4 come out as one group with 7. If all the
        // counts in a group are Null, the sum is Null too, and the loop below allows for that.
        RecordsetPtr groups = lookup::open(ctx,
                                           QStringLiteral("select tovar_number, reestr_number, sum(kol_after) as sum_kol_after from list"
                                                          " where nakl_number in (%1) group by tovar_number, reestr_number"
                                                          " order by tovar_number, reestr_number")
                                               .arg(marks.join(QLatin1Char(','))),
                                           params);
        // The business date at midnight; date_utv and date_nakl both get this value.
        const QDateTime date(ActiveDate(ctx), QTime(0, 0));
        const double rate = current_kurs(ctx);

        Transaction unit(ctx.mainConnection());
        RecordsetPtr header = newHeaderRow(ctx);
        Recordset& h = *header;
        setField(h, "nakl_type", code(DocType::Correction));
        setField(h, "doc_number", GetNewDocNumber(ctx, code(DocType::Correction), true, point));
        setField(h, "point1_number", point);
        setField(h, "point2_number", point);
        setField(h, "date_utv", date);
        setField(h, "date_nakl", date);
        setField(h, "kurs", rate);
        setField(h, "sys_kurs", rate);
        setField(h, "utv", 0);
        setField(h, "user_number", ctx.activeUser());
        h.update();
        // The number can be read only once update has stored the header.
        const int act = wholeOf(h, "nakl_number");

        RecordsetPtr line = newLineRow(ctx);
        // newLineRow hands over a recordset with a row already begun. It is cancelled so that the
        // loop can start every line with its own addNew, and so that no blank line is left when
        // there are no groups.
        line->cancelUpdate();
        for (; !groups->eof(); groups->moveNext()) {
            const int batch = wholeOf(*groups, "reestr_number");
            const double rest = RestReestr(ctx, batch);
            const QVariant found = fieldOf(*groups, "sum_kol_after");
            line->addNew();
            setField(*line, "nakl_number", act);
            setField(*line, "tovar_number", fieldOf(*groups, "tovar_number"));
            setField(*line, "reestr_number", batch);
            setField(*line, "kol", rest);
            setField(*line, "kol_after", found);
            // Present quantity less counted quantity: 10 in stock and 7 found gives 3, while 12
            // found gives -2. An unknown count stays Null instead of passing for a count of 0.
            setField(*line, "new_rest", found.isNull() ? QVariant() : QVariant(rest - found.toDouble()));
            setField(*line, "cena_rozn", ree_cena_rozn(ctx, batch, 0));
            setField(*line, "cena_dol", ree_cena_dol(ctx, batch, 0));
            line->update();
        }
        // The header row was already stored before the lines existed, so its sums are added by a
        // separate statement, still inside the transaction.
        ctx.mainConnection().execute(QStringLiteral("update nakl set sum_rozn=?, sum_dol=? where nakl_number=?"),
                                     {SumAkt(ctx, act, 0), SumAkt(ctx, act, 1), act});
        unit.commit();
        return act;
    });
}

int UniteCorrectionActs(Context& ctx, DocumentWindows& windows)
{
    if (windows.activeWindowName().compare(WindowNames::Journal, Qt::CaseInsensitive) != 0)
        return 0;
    DocumentSelection* grid = windows.activeSelection();
    // A window without a selection object is treated like an empty selection, and both answer 0
    // below.
    const QList<int> docs = grid ? grid->chosenDocuments().documents : QList<int>{};
    if (docs.isEmpty())
        return 0;
    return CreateUnitedCorrectionAct(ctx, docs);
}

} // namespace orv
