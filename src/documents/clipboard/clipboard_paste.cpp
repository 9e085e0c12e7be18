/*
 * Turns clipboard text into planned document lines, document copies or goods names for a filter.
 * pastedLines cuts the text into lines, and the first field of each is looked up as a goods name
 * or read as a document number; lines that give neither are skipped, which is how titles and
 * captions drop out. The line and filter pastes hand a list back for the caller to apply, while
 * the journal paste makes its copies as it goes. Failures in all of them are raised under the one
 * name PasteORVInfo.
 */
#include "documents/clipboard/clipboard_paste.h"

#include "common/documents/doc_types.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/stock/batch_lookups.h"
#include "common/text/leading_number.h"
#include "db/error.h"
#include "documents/clipboard/clipboard_text.h"
#include "documents/document_copy.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The two heads are compared with letter case ignored. An act takes its extra column only when the
// head fits the act's own type.
const QString kRevaluationHead = QStringLiteral("Revaluation");
const QString kCorrectionHead = QStringLiteral("Correction");
constexpr int kRevaluationPriceField = 7;   // 1-based, the goods name being field 1
constexpr int kCorrectionQuantityField = 6;

bool takesAnyKnownGoods(LinePasteWindow window)
{
    return window == LinePasteWindow::Incoming || window == LinePasteWindow::Order;
}

// Turns the 1-based position into an index, so field 7 is index 6. value() answers an empty field
// when the line is shorter, where at() would not allow it.
double fieldNumber(const PastedTextLine& line, int position)
{
    return pastedNumber(line.fields.value(position - 1));
}

// Whether the user may see the document at its department and make one of its kind here.
bool mayCopy(Context& ctx, int naklNumber)
{
    RecordsetPtr doc = lookup::open(ctx, QStringLiteral("select nakl_type, point1_number, point2_number from nakl where nakl_number=?"), {naklNumber});
    if (doc->eof())
        return true;   // the copy itself passes over a missing document
    const int type = wholeOf(*doc, "nakl_type");
    // Two separate rights are needed: "View" with the document's own two points, and "Edit" for
    // the same type at the department now active, where the copy is made.
    return GetRight(ctx, ctx.activeUser(), wholeOf(*doc, "point1_number"), type, QStringLiteral("View"), wholeOf(*doc, "point2_number"))
        && GetRight(ctx, ctx.activeUser(), ctx.activePointNumber(), type, QStringLiteral("Edit"));
}

} // namespace

bool DocumentTakesPastedLines(Context& ctx, int naklNumber)
{
    return inProcedure("PasteORVInfo", [&] {
        // The row is looked up first, so approval is asked only for a document that exists.
        return lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where nakl_number=?"), {naklNumber}) && !naklApproved(ctx, naklNumber);
    });
}

QList<PastedLine> PlanLinePaste(Context& ctx, LinePasteWindow window, int naklNumber, const QString& text)
{
    return inProcedure("PasteORVInfo", [&] {
        QList<PastedLine> out;
        if (!DocumentTakesPastedLines(ctx, naklNumber))
            return out;
        const int type = TypeDocument(ctx, naklNumber, 0);
        const QString head = pastedHead(text);
        // When neither flag holds, as with a "Correction" text pasted into a revaluation act, the
        // lines are still planned, but with goods and batch only.
        const bool revaluation = window == LinePasteWindow::Act && is(type, DocType::Revaluation) && head.compare(kRevaluationHead, Qt::CaseInsensitive) == 0;
        const bool correction = window == LinePasteWindow::Act && is(type, DocType::Correction) && head.compare(kCorrectionHead, Qt::CaseInsensitive) == 0;
        const int point = ctx.activePointNumber();
        double rate = 0;
        for (const PastedTextLine& line : pastedLines(text)) {
            const int tovar = GetTovarNumber(ctx, line.firstField());
            // Without an active department no batch is looked up, so the outgoing and act windows
            // then take no line at all.
            const int batch = tovar > 0 && point > 0 ? GetReestrOfName(ctx, line.firstField(), point) : 0;
            if (batch <= 0 && !(tovar > 0 && takesAnyKnownGoods(window)))
                continue;
            PastedLine pasted;
            pasted.tovarNumber = tovar;
            // An order never names a batch, even when one was found.
            pasted.reestrNumber = window == LinePasteWindow::Order ? 0 : batch;
            pasted.deferTotals = line.muchFollows;
            if (revaluation) {
                const double price = fieldNumber(line, kRevaluationPriceField);
                if (price > 0) {
                    // The rate is read once, at the first price above 0, so a text without such
                    // prices never needs one. A price of 410 at a rate of 41 gives 10 in
                    // priceDolAfter.
                    if (rate == 0)
                        rate = current_kurs(ctx);
                    if (rate == 0) {
                        // The paste fails here; the lines taken before this one stay.
                        ShowMessage(ctx, Msg::ExchangeRateIsZero);
                        return out;
                    }
                    pasted.priceAfter = price;
                    pasted.priceDolAfter = price / rate;
                }
            }
            if (correction) {
                const double after = fieldNumber(line, kCorrectionQuantityField);
                // A quantity of 0 or less leaves kolAfter unset, so the window can tell "not
                // given" from a number.
                if (after > 0)
                    pasted.kolAfter = after;
            }
            out << pasted;
        }
        return out;
    });
}

QList<int> PasteDocumentsIntoJournal(Context& ctx, const QString& text)
{
    return inProcedure("PasteORVInfo", [&] {
        QList<int> copies;
        bool anyDocument = false;
        for (const PastedTextLine& line : pastedLines(text)) {
            const int source = int(leadingNumber(line.firstField()));
            if (source <= 0)
                continue;
            // Set before the right is checked: a text whose documents are all refused has already
            // had its refusals shown and should not also be told that it names no document.
            anyDocument = true;
            if (!mayCopy(ctx, source)) {
                ShowMessage(ctx, Msg::PasteCopyNoRight, {source});
                continue;
            }
            const int copy = MakeDocumentCopy(ctx, source);
            if (copy > 0)
                copies << copy;
        }
        if (!anyDocument)
            ShowMessage(ctx, Msg::NoDocumentsToPaste);
        return copies;
    });
}

QStringList PlanFilterPaste(Session& session, const QString& text, const QString& goodsCaption)
{
    return inProcedure("PasteORVInfo", [&] {
        QStringList names;
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"));
        // The first TAB must lie after the first line end, which means a title line without TAB
        // followed by a caption line.
        if (tab < 0 || lineEnd < 0 || tab < lineEnd)
            return names;
        // Takes the first caption of the second line. In "Goods\r\nName\tPrice" the line end is at
        // 5 and the TAB at 11, so 4 characters from position 7 give "Name".
        const QString keyCaption = text.mid(lineEnd + 2, tab - lineEnd - 2).trimmed();
        if (keyCaption.compare(goodsCaption, Qt::CaseInsensitive) != 0)
            return names;
        for (const PastedTextLine& line : pastedLines(text))
            if (GetTovarNumber(session, line.firstField()) > 0)
                names << line.firstField();
        return names;
    });
}

} // namespace orv
