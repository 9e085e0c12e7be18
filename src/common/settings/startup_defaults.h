#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

class Context;

// The later of the date and StartDocumentView (asked on every call).
QDateTime StartDocumentViewLimit(Context& ctx, const QDateTime& date);

// The default unit of measure: the workstation's "IzmerNumberDefault" when that unit exists,
// else the first unit by name; in an empty unit table a default unit is created first ("шт" in
// Russian and Ukrainian, "unit" otherwise). The parameter is never written. 0 after a reported
// failure.
int IzmerNumberDefault(Context& ctx);

// The bits of the empty reference books, in one read: 1 articles, 2 users, 4 departments, 8
// goods, 16 categories, 32 units, 64 clients and suppliers, 128 client groups. 0 when none is
// empty. A failure raises.
int EmptySpravMask(Context& ctx);

// The article item of a document window's header property grid: its caption, initial value and
// choices (open articles and the current one, or every article when `showAll`; by name). The
// grid itself adds it. A failure raises.
struct ArticleChoice {
    QString text;
    int value = 0;
};
struct ArticlePropertyItem {
    QString caption;
    int initialValue = 0;
    QList<ArticleChoice> choices;
};
ArticlePropertyItem articlePropertyItem(Context& ctx, int currentArticl, bool showAll);

// The "Search by Barcode" command once the barcode has been typed: the goods item whose card
// is to be opened, or 0 after showing why not (message 248 for an unknown barcode, 222 without
// the right to edit the goods catalogue; nothing for an empty barcode). A failure raises.
int OpenTovarByBarcode(Context& ctx, const QString& barcode);
// The translated prompt of the command's input box.
QString OpenTovarByBarcodePrompt(Context& ctx);

// The category that receives goods imported from a data-collection terminal: the category named
// by the translated word "TCD Import", created at the top of the tree when missing. 0 after a
// reported failure.
int GetImportCategoryNumber(Context& ctx);

} // namespace orv
