#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orv {

class Session;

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

// The batch attribute settings, in one read of orv_par. A stored row whose value is Null is a
// failure ("invalid use of Null"); a failed read raises.
RezOn1_8 GetRezOn1_8(Session& session);

// A reserve attribute value as batches store it and the batch conditions look for it: a missing
// (null) value is an empty text, never Null, so that a batch made for a line without a value is
// found again by the next line without one.
QString storedReserveValue(const QString& value);

// The extra conditions that choose the stock batch a receipt line joins, each piece beginning
// with " and" (the blank keeps it apart from a "?" it follows: the server reads "?and" as one
// word), so the caller appends it right after its own condition and appends the params after
// its own: supplier (" and(post_number=?)") when batches are split by supplier, reserve
// attribute N (" and(rezervN=?)") for each attribute in use with the N-th of `rezerv` (missing
// values read as empty: storedReserveValue; an empty value also finds a batch holding Null
// there, " and(rezervN=? or rezervN is null)"), and the sale prices within one billionth when
// batches are split by price. `fieldName` is a column name the program passes ("post_number"); anything that is not
// a plain identifier is refused ("invalid procedure call"). An empty condition when nothing
// applies. A failed read raises.
SqlCondition dop_ree_sel(Session& session, const QString& fieldName, int value, const QStringList& rezerv, double cenaRozn,
                         double cenaDol);

} // namespace orv
