/*
 * Turns stored global and workstation parameters into typed values and defaults for documents,
 * stock batches, rates and number input. A typical reader fetches with a fallback, converts,
 * checks the result against the database where it names a row, and on an exception reports it and
 * returns a neutral value. The caller therefore can't tell a failure from an ordinary 0, false or
 * empty result. For batches, GetRezOn1_8 fills a record in one query and dop_ree_sel turns that
 * record into SQL text with parameters in matching order. current_cli_kurs is the one function
 * here that itself updates a row.
 */
#include "common/settings/settings_readers.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "workstation/local_params.h"
#include "db/value.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace orv {

namespace {

Error invalidUseOfNull() { return Error(94, QStringLiteral("Invalid use of Null")); }
Error typeMismatch() { return Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch")); }

// A stored value as a whole number: numbers and Booleans as they are (halves to even, as a
// conversion to a long has always rounded), a text that reads as a number; anything else is a
// type mismatch.
int wholeNumber(const QVariant& v, const QLocale& locale)
{
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const QString t = v.toString().trimmed();
        // The plain C format is tried before the workstation's locale, so "1.234" becomes 1 even
        // where the point groups thousands, while "7,5" needs a locale with a decimal comma and
        // becomes 8. An empty text fails both and is a type mismatch, not a Null error.
        d = t.toDouble(&ok);
        if (!ok)
            d = locale.toDouble(t, &ok);
        if (!ok)
            throw typeMismatch();
    } else if (isNullOrEmpty(v)) {
        throw invalidUseOfNull();
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            throw typeMismatch();
    }
    d = std::nearbyint(d);
    // Tested before the cast, which is undefined for a value outside int; infinity and NaN also
    // end here as an overflow.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw Error(6, QStringLiteral("Overflow"));
    return int(d);
}

// The Boolean and text fields of the record by their parameter names (lower case).
struct RezField {
    const char* name;
    // Exactly one of the two member pointers is set in each row; it decides which column is read
    // and where the value goes.
    bool RezOn1_8::*flag;
    QString RezOn1_8::*text;
};

// These rows supply both the names the query asks for and the targets of its results, so a new
// parameter needs a row here besides its member in the record.
const RezField kRezFields[] = {
    {"add_ree_post", &RezOn1_8::add_ree_post, nullptr},
    {"cena_rozn_grouping", &RezOn1_8::cena_rozn_grouping, nullptr},
    {"rez_on1", &RezOn1_8::rez_on1, nullptr}, {"rez_name1", nullptr, &RezOn1_8::rez_name1}, {"rez_ch1", &RezOn1_8::rez_ch1, nullptr},
    {"rez_on2", &RezOn1_8::rez_on2, nullptr}, {"rez_name2", nullptr, &RezOn1_8::rez_name2}, {"rez_ch2", &RezOn1_8::rez_ch2, nullptr},
    {"rez_on3", &RezOn1_8::rez_on3, nullptr}, {"rez_name3", nullptr, &RezOn1_8::rez_name3}, {"rez_ch3", &RezOn1_8::rez_ch3, nullptr},
    {"rez_on4", &RezOn1_8::rez_on4, nullptr}, {"rez_name4", nullptr, &RezOn1_8::rez_name4}, {"rez_ch4", &RezOn1_8::rez_ch4, nullptr},
    {"rez_on5", &RezOn1_8::rez_on5, nullptr}, {"rez_name5", nullptr, &RezOn1_8::rez_name5}, {"rez_ch5", &RezOn1_8::rez_ch5, nullptr},
    {"rez_on6", &RezOn1_8::rez_on6, nullptr}, {"rez_name6", nullptr, &RezOn1_8::rez_name6}, {"rez_ch6", &RezOn1_8::rez_ch6, nullptr},
    {"rez_on7", &RezOn1_8::rez_on7, nullptr}, {"rez_name7", nullptr, &RezOn1_8::rez_name7}, {"rez_ch7", &RezOn1_8::rez_ch7, nullptr},
    {"rez_on8", &RezOn1_8::rez_on8, nullptr}, {"rez_name8", nullptr, &RezOn1_8::rez_name8}, {"rez_ch8", &RezOn1_8::rez_ch8, nullptr},
};

// Indexed by attribute number minus one, so the entries here and in the next two arrays must stay
// in order from 1 to 8.
bool RezOn1_8::*const kRezOn[] = {&RezOn1_8::rez_on1, &RezOn1_8::rez_on2, &RezOn1_8::rez_on3, &RezOn1_8::rez_on4,
                                  &RezOn1_8::rez_on5, &RezOn1_8::rez_on6, &RezOn1_8::rez_on7, &RezOn1_8::rez_on8};
bool RezOn1_8::*const kRezCh[] = {&RezOn1_8::rez_ch1, &RezOn1_8::rez_ch2, &RezOn1_8::rez_ch3, &RezOn1_8::rez_ch4,
                                  &RezOn1_8::rez_ch5, &RezOn1_8::rez_ch6, &RezOn1_8::rez_ch7, &RezOn1_8::rez_ch8};
QString RezOn1_8::*const kRezName[] = {&RezOn1_8::rez_name1, &RezOn1_8::rez_name2, &RezOn1_8::rez_name3, &RezOn1_8::rez_name4,
                                       &RezOn1_8::rez_name5, &RezOn1_8::rez_name6, &RezOn1_8::rez_name7, &RezOn1_8::rez_name8};

// Shared by the default client and supplier: the stored point when the check finds it, else
// the first row of the fallback.
int pointDefault(Context& ctx, const QString& parameter, const QString& closedCondition)
{
    // The stored number is only a candidate: if its point is gone, has post=0 or fails the extra
    // condition, the second query decides.
    const int stored = wholeNumber(GetLocalParam(ctx, parameter, 0), ctx.systemLocale());
    // closedCondition is joined to the SQL as text, so it must be empty or begin with "and", and
    // bring no "?" of its own.
    const QString own = QStringLiteral("select point_number from point where (post<>0)and(point_number=?)") + closedCondition;
    RecordsetPtr rs = lookup::open(ctx, own, {stored});
    if (!rs->eof())
        return NzValue(rs->value(0), 0).toInt();
    rs = lookup::open(ctx, QStringLiteral("select point_number from point where (post<>0)") + closedCondition +
                               QStringLiteral(" order by name_point, point_number"));
    return rs->eof() ? 0 : NzValue(rs->value(0), 0).toInt();
}

} // namespace

// The bounds test guards the array index: n = 8 reads entry 7, while 0 and 9 never reach the
// array.
bool RezOn1_8::rezOn(int n) const { return n >= 1 && n <= 8 ? this->*kRezOn[n - 1] : false; }
QString RezOn1_8::rezName(int n) const { return n >= 1 && n <= 8 ? this->*kRezName[n - 1] : QString(); }
bool RezOn1_8::rezCh(int n) const { return n >= 1 && n <= 8 ? this->*kRezCh[n - 1] : false; }

RezOn1_8 GetRezOn1_8(Context& ctx)
{
    // Declared outside the try so that fields set before an exception still reach the caller.
    RezOn1_8 out;
    try {
        QVariantList names;
        QString marks;
        // Adds one mark per name, so the marks and the bound values stay equal in number.
        for (const RezField& f : kRezFields) {
            names << QString::fromLatin1(f.name);
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        RecordsetPtr rs = lookup::open(ctx,
                                       QStringLiteral("select param_name, bool_value, text_value from orv_par where param_name in (%1) order by param_name ")
                                           .arg(marks),
                                       names);
        for (; !rs->eof(); rs->moveNext()) {
            const QString name = rs->value(0).toString().trimmed();
            for (const RezField& f : kRezFields) {
                if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) != 0)
                    continue;
                // Column 1 is bool_value and column 2 is text_value. Only the column the field
                // uses is read, so a Null in the other one does not raise.
                const QVariant v = rs->value(f.flag ? 1 : 2);
                if (isNullOrEmpty(v))
                    throw invalidUseOfNull();
                if (f.flag)
                    out.*f.flag = v.toBool();
                else
                    out.*f.text = v.toString();
            }
        }
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetRezOn1_8"), -1, e);
    }
    return out;
}

// Text and parameters grow together at each step, because the marks are bound by position. With
// add_ree_post on, only attribute 2 in use, fieldName "post_number", value 7 and rezerv {"a",
// "b"}, the result is "and(post_number=?)and(rezerv2=?)" with 7 and "b". GetRezOn1_8 reports its
// own read failures and returns a partial record, so such a failure shortens the condition instead
// of reaching the catch below.
SqlCondition dop_ree_sel(Context& ctx, const QString& fieldName, int value, const QStringList& rezerv, double cenaRozn,
                         double cenaDol)
{
    SqlCondition out;
    try {
        const RezOn1_8 settings = GetRezOn1_8(ctx);
        if (settings.add_ree_post) {
            // A column name can't be bound as a parameter and goes into the SQL as text, so its
            // form is checked. A refused name also skips the conditions that would follow.
            static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!identifier.match(fieldName).hasMatch())
                throw Error(5, QStringLiteral("Invalid procedure call or argument"));
            out.sql += QStringLiteral("and(%1=?)").arg(fieldName);
            out.params << value;
        }
        for (int n = 1; n <= 8; ++n) {
            if (!settings.rezOn(n))
                continue;
            out.sql += QStringLiteral("and(rezerv%1=?)").arg(n);
            // The list is zero-based while attributes count from 1. An attribute in use but
            // without a value still adds its condition.
            out.params << (n <= rezerv.size() ? rezerv.at(n - 1) : QString());
        }
        if (settings.cena_rozn_grouping) {
            // Prices are doubles, so a narrow band replaces equality: 10.5 accepts 10.499999999 to
            // 10.500000001, ends included.
            const double margin = 1E-9;
            out.sql += QStringLiteral("and(cena_rozn between ? and ?)");
            out.params << cenaRozn - margin << cenaRozn + margin;
            out.sql += QStringLiteral("and(cena_dol between ? and ?)");
            out.params << cenaDol - margin << cenaDol + margin;
        }
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("dop_ree_sel"), -1, e);
    }
    return out;
}

int TimeZoneBias()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Qt counts seconds east of UTC and the bias counts minutes west, so the sign flips: UTC+3 is
    // 10800 seconds and gives -180.
    return -zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

double timeOfDateChangeDefault(int biasMinutes)
{
    // A bias of -180 gives 21 hours, or 0.875 days; -330 gives 18.5 hours, which rounds to the
    // even 18, or 0.75 days.
    const double hours = std::nearbyint(24.0 + biasMinutes / 60.0);
    return hours / 24.0;
}

double TimeOfDateChange(Context& ctx)
{
    try {
        const double fallback = timeOfDateChangeDefault(TimeZoneBias());
        const QVariant v = GetORVParam(ctx, QStringLiteral("TimeOfDateChange"), fallback);
        // Dates and texts are converted through a date to a day serial; other types are taken as
        // days already, so 0.875 passes unchanged.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString) {
            const QDateTime d = variantToDate(v);
            if (!d.isValid())
                throw typeMismatch();
            return dateToSerial(d);
        }
        bool ok = false;
        const double days = v.toDouble(&ok);
        if (!ok)
            throw typeMismatch();
        return days;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("TimeOfDateChange"), -1, e);
        return 0;
    }
}

bool DocumentSequenceCheck(Context& ctx)
{
    try {
        return GetORVParam(ctx, QStringLiteral("DocumentSequenceCheck"), true).toBool();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("DocumentSequenceCheck"), -1, e);
        return false;
    }
}

QString CelDrob(Context& ctx)
{
    try {
        // The character the standard two-decimal format writes between 1 and 2 of 1.2.
        const QString written = ctx.systemLocale().toString(1.2, 'f', 2);
        for (const QChar c : written)
            if (!c.isDigit())
                return QString(c);
        return QStringLiteral(".");
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CelDrob"), -1, e);
        return QStringLiteral(".");
    }
}

QVariant ValOrPercent(Context& ctx, const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    bool percent = false;
    if (t.endsWith(QLatin1Char('%'))) {
        percent = true;
        t.chop(1);
        t = t.trimmed();
    }
    bool ok = false;
    // For "%" alone t is empty, ok stays false and the answer is the text Error, so a caller must
    // check the variant's type before calculating with it.
    const double d = t.isEmpty() ? 0 : ctx.systemLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return QStringLiteral("Error");
    return percent ? d / 100.0 : d;
}

QString MoneyName(Context& ctx)
{
    try {
        return GetORVParam(ctx, QStringLiteral("money_name"), QStringLiteral("руб.")).toString();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("MoneyName"), -1, e);
        return QString();
    }
}

int Val_P(Context& ctx)
{
    try {
        const QVariant v = GetORVParam(ctx, QStringLiteral("val_p"), false);
        // Text is rounded to a whole number first, so "0.4" gives 0 while a numeric 0.4 gives -1.
        // A text such as "true" is a type mismatch and ends in the catch with 0.
        if (v.typeId() == QMetaType::QString)
            return wholeNumber(v, ctx.systemLocale()) != 0 ? -1 : 0;
        return v.toDouble() != 0 ? -1 : 0;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("Val_P"), -1, e);
        return 0;
    }
}

int ArticleNumberDef(Context& ctx, int typeCode)
{
    try {
        // For type 10 the key is "ArticlNumber10". A stored article only has to be open; the
        // act_pass test applies to the fallback alone.
        const int stored = wholeNumber(GetLocalParam(ctx, QStringLiteral("ArticlNumber%1").arg(typeCode), 0), ctx.systemLocale());
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select articl_number from articl where (articl_number=?) and (closed=0)"), {stored});
        if (!rs->eof())
            return NzValue(rs->value(0), 0).toInt();
        // A client debt correction falls back only to an article that is not passive.
        QString fallback = QStringLiteral("select articl_number from articl where (closed=0)");
        if (typeCode == 10)
            fallback += QStringLiteral(" and(act_pass=0)");
        rs = lookup::open(ctx, fallback + QStringLiteral(" order by articl_number"));
        return rs->eof() ? 0 : NzValue(rs->value(0), 0).toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("ArticleNumberDef"), -1, e);
        return 0;
    }
}

int GetFranchiseCustomerId(Context& ctx)
{
    try {
        const int stored = wholeNumber(GetORVParam(ctx, QStringLiteral("FranchiseCustomerId"), 0), ctx.systemLocale());
        return lookup::firstValue(ctx, QStringLiteral("select point_number from point where (post<>0)and(point_number=?)"), {stored},
                                  QStringLiteral("point_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetFranchiseCustomerId"), -1, e);
        return 0;
    }
}

int ReceiverNumberDef(Context& ctx)
{
    try {
        return pointDefault(ctx, QStringLiteral("receiver_number_def"), QString());
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("ReceiverNumberDef"), -1, e);
        return 0;
    }
}

int SUPPLIERNumberDef(Context& ctx)
{
    try {
        // The condition goes into both queries, so a stored supplier that has since been closed
        // gives way to the first open one.
        return pointDefault(ctx, QStringLiteral("SUPPLIER_number_def"), QStringLiteral("and(closed=0)"));
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("SUPPLIERNumberDef"), -1, e);
        return 0;
    }
}

double current_cli_kurs(Context& ctx, int pointNumber)
{
    // Kept outside the try so that a later failure still returns the rate already read; it is 0
    // only if current_kurs itself failed or gave 0.
    double rate = 0;
    try {
        rate = current_kurs(ctx);
        if (!GetORVParam(ctx, QStringLiteral("use_cli_kurs"), false).toBool())
            return rate;
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select point_number, client_kurs from point where point_number=?"), {pointNumber},
                                       LockType::Optimistic);
        if (rs->eof())
            return rate;
        const double own = NzValue(rs->value(QStringLiteral("client_kurs")), 0.0).toDouble();
        // Asking for the rate can write it: with a current rate of 90 and client_kurs at 0, the
        // row is set to 90. Later calls then return 90 even after the current rate moves, until
        // client_kurs changes.
        if (own <= 0) {
            rs->setValue(QStringLiteral("client_kurs"), rate);
            rs->update();
            return rate;
        }
        return own;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("current_cli_kurs"), -1, e);
        return rate;
    }
}

double getClientTransportationPercent(Context& ctx, int pointNumber)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select point_number, transport_pr from point where point_number=?"), {pointNumber},
                                  QStringLiteral("transport_pr"), 0.0)
            .toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("getClientTransportationPercent"), -1, e);
        return 0;
    }
}

} // namespace orv
