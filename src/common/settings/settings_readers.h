#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace orv {

class Context;

// The batch attribute settings: which extra attributes keep stock batches apart, with the
// display names of the eight reserve attributes. Read from the global parameters of the same
// names; a parameter that is not stored leaves false or an empty text.
struct RezOn1_8 {
    bool add_ree_post = false;        // receipts from different suppliers go to different batches
    bool cena_rozn_grouping = false;  // receipts at different sale prices go to different batches
    bool rez_on1 = false;
    QString rez_name1;
    bool rez_ch1 = false;
    bool rez_on2 = false;
    QString rez_name2;
    bool rez_ch2 = false;
    bool rez_on3 = false;
    QString rez_name3;
    bool rez_ch3 = false;
    bool rez_on4 = false;
    QString rez_name4;
    bool rez_ch4 = false;
    bool rez_on5 = false;
    QString rez_name5;
    bool rez_ch5 = false;
    bool rez_on6 = false;
    QString rez_name6;
    bool rez_ch6 = false;
    bool rez_on7 = false;
    QString rez_name7;
    bool rez_ch7 = false;
    bool rez_on8 = false;
    QString rez_name8;
    bool rez_ch8 = false;

    // Reserve attribute n (1 to 8): in use, display name, the further flag. Out of range: false
    // or an empty text.
    bool rezOn(int n) const;
    QString rezName(int n) const;
    bool rezCh(int n) const;
};

// A piece of a WHERE clause with "?" marks and the values bound to them, in order.
struct SqlCondition {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};

// The batch attribute settings, in one read of orv_par. After a reported failure: the record as
// filled so far (a Null value in one of the rows is such a failure).
RezOn1_8 GetRezOn1_8(Context& ctx);

// The extra conditions that choose the stock batch a receipt line joins, each piece beginning
// with "and", so the caller appends it right after its own condition and appends the params
// after its own: supplier ("and(post_number=?)") when batches are split by supplier, reserve
// attribute N ("and(rezervN=?)") for each attribute in use with the N-th of `rezerv` (missing
// values read as empty), and the sale prices within one billionth when batches are split by
// price. `fieldName` is a column name the program passes ("post_number"); anything that is not
// a plain identifier is refused. An empty condition when nothing applies. After a reported
// failure: what was built so far.
SqlCondition dop_ree_sel(Context& ctx, const QString& fieldName, int value, const QStringList& rezerv,
                         double cenaRozn, double cenaDol);

// The bias of the workstation's time zone in minutes (UTC = local time + bias), without the
// daylight-saving part.
int TimeZoneBias();
// The default time of date change for a bias: 24 + bias / 60 hours, rounded half to even, in
// days (22:00 is 22/24; 29 hours spill into 1 day 05:00).
double timeOfDateChangeDefault(int biasMinutes);
// The global parameter "TimeOfDateChange" (a time of day in days, possibly above one day), by
// default the UTC time at which the local date changes. 0 after a reported failure.
double TimeOfDateChange(Context& ctx);

// "DocumentSequenceCheck" (default true); false after a reported failure.
bool DocumentSequenceCheck(Context& ctx);

// The decimal separator of the workstation's number format, one character; "." on failure.
QString CelDrob(Context& ctx);

// A number typed as a value or as a percentage ("7,5 %" gives 0.075) in the workstation's
// number format; an empty text counts as 0. The text "Error" when it does not read as a number.
QVariant ValOrPercent(Context& ctx, const QString& text);

// The name of the main currency ("money_name", default "руб."); "" after a reported failure.
QString MoneyName(Context& ctx);

// -1 when documents are priced in the second currency (global "val_p"), else 0.
int Val_P(Context& ctx);

// The default cash-flow article of a document type: the workstation's "ArticlNumber<type>" when
// that article is open, else the first open article (for type 10, the first open article that
// is not passive); 0 when none.
int ArticleNumberDef(Context& ctx, int typeCode);

// The franchise customer ("FranchiseCustomerId") when it is a client or supplier; else 0.
int GetFranchiseCustomerId(Context& ctx);

// The default client of new documents: the workstation's "receiver_number_def" when it is a
// client, else the first client by name (closed ones count); 0 when there is none.
int ReceiverNumberDef(Context& ctx);

// The default supplier: the workstation's "SUPPLIER_number_def" when it is an open client,
// else the first open client by name; 0 when there is none.
int SUPPLIERNumberDef(Context& ctx);

// The exchange rate for a client: the current rate unless "use_cli_kurs" is on; then the
// client's own rate, giving a client without one (0 or less) the current rate first.
double current_cli_kurs(Context& ctx, int pointNumber);

// The client's transportation percent (Null and a missing client give 0).
double getClientTransportationPercent(Context& ctx, int pointNumber);

} // namespace orv
