#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

class Context;
class Session;

// Pasting goods and documents from clipboard text (see clipboard_text.h) into the window that
// is active. Each reads the text line by line up to the first empty line and looks only at a
// line's first field (and, in acts, at one more); title and header lines add nothing unless
// they happen to name goods or start with a number.

// The document windows that take pasted goods as new lines.
enum class LinePasteWindow { Outgoing, Incoming, Act, Order };

// A line the window adds: the goods item and, except in orders, the batch, which its own line
// fill completes; then, in acts, the values the text brings; `deferTotals` while more than 1024
// characters of the text follow, so the window's totals run near the end of a long paste.
struct PastedLine {
    int tovarNumber = 0;
    int reestrNumber = 0;
    std::optional<double> priceAfter;      // revaluation: cena_rozn_after
    std::optional<double> priceDolAfter;   // revaluation: cena_dol_after at the current rate
    std::optional<double> kolAfter;        // correction: kol_after (new_rest follows from kol)
    bool deferTotals = false;
};

// Whether the document takes pasted lines at all: it exists and is not approved. A failed read
// raises, naming "PasteORVInfo".
bool DocumentTakesPastedLines(Context& ctx, int naklNumber);

// The lines a paste adds to a document, nothing for an approved (or missing) one. A line's first
// field must be exactly a goods item's name; the outgoing and act windows take only goods the
// current department holds (its fullest batch), the incoming and order windows any known goods.
// A revaluation act takes the price after from the seventh field of a text headed "Revaluation",
// a correction act the quantity after from the sixth field of a text headed "Correction", each
// when above 0. A revaluation price at a current rate of 0 stops the paste there
// (Msg::ExchangeRateIsZero): the lines before it are added. A failed read raises, naming "PasteORVInfo".
QList<PastedLine> PlanLinePaste(Context& ctx, LinePasteWindow window, int naklNumber, const QString& text);

// Copies each document whose number begins a line of the text (MakeDocumentCopy), when the user
// may see it at its department and edit its kind at the current one; a refused one is named
// (Msg::PasteCopyNoRight) and the next line follows. Answers the copies made. Each copy is
// written whole or not at all; a failure raises, naming "PasteORVInfo". A text without a
// document number says so (Msg::NoDocumentsToPaste).
QList<int> PasteDocumentsIntoJournal(Context& ctx, const QString& text);

// The goods names the report wizard's filter takes from the text: only a grid copy whose first
// header caption is the goods-name column (`goodsCaption`, letter case ignored) gives any, and
// of its lines those naming a goods item exactly. A text without TAB, or whose first TAB comes
// before its first line end, gives none.
QStringList PlanFilterPaste(Session& session, const QString& text, const QString& goodsCaption);

} // namespace orv
