#pragma once
#include <QString>

class QObject;

namespace orv {

class Context;

// Read-only lookups by key of goods items, barcodes, categories, articles and document lines.
// A missing row and a Null column give the stated default; a failure is reported under the
// lookup's own name and gives the same default.
double GetKolInPak(Context& ctx, int tovarNumber);       // units per pack; 1 when missing
double GetTovarVolume(Context& ctx, int tovarNumber);    // volume of one unit
double GetTovarweight(Context& ctx, int tovarNumber);    // weight of one unit
QString GetTovarName(Context& ctx, int tovarNumber);
QString GetTovarArticul(Context& ctx, int tovarNumber);
bool GetTovarTara(Context& ctx, int tovarNumber);        // the item is returnable tare
bool GetCheckSerial(Context& ctx, int tovarNumber);      // serial numbers are required
QString GetTovarBarCode(Context& ctx, int tovarCodeNumber);
QString GetKatName(Context& ctx, int katNumber);
QString GetExtKatName(Context& ctx, int katNumber);      // the category's full path
QString GetSerialNumber(Context& ctx, int listNumber);   // of a document line
QString GetArticlName(Context& ctx, int articlNumber);
bool GetArticlActPass(Context& ctx, int articlNumber);

// The goods item with exactly this name (database comparison rules: letter case ignored), or
// with this article; 0 when none. Of several, the lowest number.
int GetTovarNumber(Context& ctx, const QString& tovarName);
int GetTovarNumberByArticul(Context& ctx, const QString& articul);

// The batch of the named goods item at the department holding the most stock; 0 when none.
int GetReestrOfName(Context& ctx, const QString& tovarName, int pointNumber);

// The value rounded half away from zero to a multiple of 1 / scale. A scale of 0 or less shows
// message 782 and gives 0; a value too large to scale is reported and gives 0.
double corr_op(Context& ctx, double value, int scale);

// The list-filter pattern of a text: the text between two asterisks unless it holds one.
QString smart_like(const QString& text);

// Whether the window is among the program's loaded windows (asked of the UI host).
bool FormIsLoad(Context& ctx, const QObject* window);

// The workstation's "view_period" in whole days (default 2000); 0 after a reported failure.
int DateViewPeriod(Context& ctx);

// The firm's name (global "name_firm", default "My Firm"); "" after a reported failure.
QString NameFirm(Context& ctx);

} // namespace orv
