/*
 * Reads the batch attribute settings into one record and turns them into the SQL condition that
 * picks a stock batch. A table of member pointers ties each parameter name to its field, so one
 * query and one loop fill the whole record. dop_ree_sel reads the settings anew on each call, then
 * adds SQL text and bound values in step. The caller must keep that order when it appends both to
 * its own query.
 */
#include "common/settings/batch_attributes.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "workstation/setting_key.h"

#include <QRegularExpression>

namespace orv {

namespace {

// The Boolean and text fields of the record by their declared keys.
struct RezField {
    // Exactly one of flag and text is set in each row; the reader tests flag to decide both the
    // column to read and the member to fill.
    const QString* name;
    bool RezOn1_8::*flag;
    QString RezOn1_8::*text;
};

// A parameter missing from this table is neither queried nor filled, so a new field of the record
// needs a row here as well as its default in the struct.
const RezField kRezFields[] = {
    {&setting::BatchesBySupplier.name, &RezOn1_8::add_ree_post, nullptr},
    {&setting::BatchesBySalePrice.name, &RezOn1_8::cena_rozn_grouping, nullptr},
    {&setting::ReserveOn1.name, &RezOn1_8::rez_on1, nullptr},
    {&setting::ReserveName1.name, nullptr, &RezOn1_8::rez_name1},
    {&setting::ReserveCheck1.name, &RezOn1_8::rez_ch1, nullptr},
    {&setting::ReserveOn2.name, &RezOn1_8::rez_on2, nullptr},
    {&setting::ReserveName2.name, nullptr, &RezOn1_8::rez_name2},
    {&setting::ReserveCheck2.name, &RezOn1_8::rez_ch2, nullptr},
    {&setting::ReserveOn3.name, &RezOn1_8::rez_on3, nullptr},
    {&setting::ReserveName3.name, nullptr, &RezOn1_8::rez_name3},
    {&setting::ReserveCheck3.name, &RezOn1_8::rez_ch3, nullptr},
    {&setting::ReserveOn4.name, &RezOn1_8::rez_on4, nullptr},
    {&setting::ReserveName4.name, nullptr, &RezOn1_8::rez_name4},
    {&setting::ReserveCheck4.name, &RezOn1_8::rez_ch4, nullptr},
    {&setting::ReserveOn5.name, &RezOn1_8::rez_on5, nullptr},
    {&setting::ReserveName5.name, nullptr, &RezOn1_8::rez_name5},
    {&setting::ReserveCheck5.name, &RezOn1_8::rez_ch5, nullptr},
    {&setting::ReserveOn6.name, &RezOn1_8::rez_on6, nullptr},
    {&setting::ReserveName6.name, nullptr, &RezOn1_8::rez_name6},
    {&setting::ReserveCheck6.name, &RezOn1_8::rez_ch6, nullptr},
    {&setting::ReserveOn7.name, &RezOn1_8::rez_on7, nullptr},
    {&setting::ReserveName7.name, nullptr, &RezOn1_8::rez_name7},
    {&setting::ReserveCheck7.name, &RezOn1_8::rez_ch7, nullptr},
    {&setting::ReserveOn8.name, &RezOn1_8::rez_on8, nullptr},
    {&setting::ReserveName8.name, nullptr, &RezOn1_8::rez_name8},
    {&setting::ReserveCheck8.name, &RezOn1_8::rez_ch8, nullptr},
};

// This array and the two after it are indexed by attribute number minus one, so their order must
// follow the numbers 1 to 8.
bool RezOn1_8::*const kRezOn[] = {&RezOn1_8::rez_on1, &RezOn1_8::rez_on2, &RezOn1_8::rez_on3, &RezOn1_8::rez_on4,
                                  &RezOn1_8::rez_on5, &RezOn1_8::rez_on6, &RezOn1_8::rez_on7, &RezOn1_8::rez_on8};
bool RezOn1_8::*const kRezCh[] = {&RezOn1_8::rez_ch1, &RezOn1_8::rez_ch2, &RezOn1_8::rez_ch3, &RezOn1_8::rez_ch4,
                                  &RezOn1_8::rez_ch5, &RezOn1_8::rez_ch6, &RezOn1_8::rez_ch7, &RezOn1_8::rez_ch8};
QString RezOn1_8::*const kRezName[] = {&RezOn1_8::rez_name1, &RezOn1_8::rez_name2, &RezOn1_8::rez_name3, &RezOn1_8::rez_name4,
                                       &RezOn1_8::rez_name5, &RezOn1_8::rez_name6, &RezOn1_8::rez_name7, &RezOn1_8::rez_name8};

// Two sale prices closer than this are the same price for choosing a batch.
constexpr double kPriceMargin = 1E-9;

} // namespace

// The range test comes before the array access, so 0 or 9 answers false instead of reading outside
// the array.
bool RezOn1_8::rezOn(int n) const { return n >= 1 && n <= 8 ? this->*kRezOn[n - 1] : false; }
QString RezOn1_8::rezName(int n) const { return n >= 1 && n <= 8 ? this->*kRezName[n - 1] : QString(); }
bool RezOn1_8::rezCh(int n) const { return n >= 1 && n <= 8 ? this->*kRezCh[n - 1] : false; }

RezOn1_8 GetRezOn1_8(Session& session)
{
    return inProcedure("GetRezOn1_8", [&] {
        RezOn1_8 out;
        QVariantList names;
        QString marks;
        // One mark is added for each name, so the IN list always has as many marks as there are
        // bound names, however long the table grows.
        for (const RezField& f : kRezFields) {
            names << *f.name;
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        RecordsetPtr rs = lookup::open(session,
                                       QStringLiteral("select param_name, bool_value, text_value from orv_par where param_name in (%1) order by param_name ")
                                           .arg(marks),
                                       names);
        for (; !rs->eof(); rs->moveNext()) {
            // Names are matched trimmed and without regard to case, so padding or different
            // capitals in the stored name do not lose the setting.
            const QString name = rs->value(0).toString().trimmed();
            for (const RezField& f : kRezFields) {
                if (name.compare(*f.name, Qt::CaseInsensitive) != 0)
                    continue;
                // Columns follow the select list: 1 is bool_value, 2 is text_value. Only the
                // column that suits the field is checked for Null; the other may hold anything.
                const QVariant v = rs->value(f.flag ? 1 : 2);
                if (isNullOrEmpty(v))
                    throw errors::invalidUseOfNull();
                if (f.flag)
                    out.*f.flag = v.toBool();
                else
                    out.*f.text = v.toString();
            }
        }
        return out;
    });
}

QString storedReserveValue(const QString& value)
{
    // QString tells a null text from an empty one. The conversion matters because in SQL a
    // comparison with Null is never true, so such a value would not match by equality.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

SqlCondition dop_ree_sel(Session& session, const QString& fieldName, int value, const QStringList& rezerv, double cenaRozn,
                         double cenaDol)
{
    return inProcedure("dop_ree_sel", [&] {
        SqlCondition out;
        const RezOn1_8 settings = GetRezOn1_8(session);
        if (settings.add_ree_post) {
            // The column name becomes part of the SQL text and cannot be bound, so it must pass
            // this pattern first. The check runs only when batches are split by supplier;
            // otherwise fieldName is not used.
            static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!identifier.match(fieldName).hasMatch())
                throw errors::invalidProcedureCall();
            out.sql += QStringLiteral(" and(%1=?)").arg(fieldName);
            out.params << value;
        }
        // With attributes 1 and 3 in use and rezerv holding only "A", the loop adds "
        // and(rezerv1=?) and(rezerv3=? or rezerv3 is null)" and binds "A" and an empty text. An
        // attribute not in use adds neither text nor value.
        for (int n = 1; n <= 8; ++n) {
            if (!settings.rezOn(n))
                continue;
            const QString wanted = storedReserveValue(n <= rezerv.size() ? rezerv.at(n - 1) : QString());
            // Batches made by hand, imported or written before empty values were stored as
            // empty text may hold Null: for an empty value both are the same "no value".
            out.sql += wanted.isEmpty() ? QStringLiteral(" and(rezerv%1=? or rezerv%1 is null)").arg(n) : QStringLiteral(" and(rezerv%1=?)").arg(n);
            // Bound in both forms of the condition, since each holds exactly one mark.
            out.params << wanted;
        }
        if (settings.cena_rozn_grouping) {
            out.sql += QStringLiteral(" and(cena_rozn between ? and ?)");
            // A range is used because equal prices can differ in their last binary digits: 0.1 +
            // 0.2 is not exactly 0.3 as a double. Both prices must fall within the margin, and the
            // four values are bound in the order of the marks.
            out.params << cenaRozn - kPriceMargin << cenaRozn + kPriceMargin;
            out.sql += QStringLiteral(" and(cena_dol between ? and ?)");
            out.params << cenaDol - kPriceMargin << cenaDol + kPriceMargin;
        }
        return out;
    });
}

} // namespace orv
