#include "common/goods/goods_lookups.h"

#include "common/lookup.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "lang/messages.h"

#include <cmath>
#include <limits>

namespace orv {

namespace {

// One column of the row with that key; `missing` for no row and for Null, and after a failure
// reported under `procedure`.
QVariant byKey(Context& ctx, const char* procedure, const char* sql, int key, const char* column, const QVariant& missing)
{
    try {
        return lookup::firstValue(ctx, QString::fromLatin1(sql), {key}, QString::fromLatin1(column), missing);
    } catch (const std::exception& e) {
        ReportError(ctx, QString::fromLatin1(procedure), -1, e);
        return missing;
    }
}

int byText(Context& ctx, const char* procedure, const char* sql, const QString& value)
{
    try {
        return lookup::firstValue(ctx, QString::fromLatin1(sql), {value}, QStringLiteral("tovar_number"), 0).toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QString::fromLatin1(procedure), -1, e);
        return 0;
    }
}

} // namespace

double GetKolInPak(Context& ctx, int n)
{
    return byKey(ctx, "GetKolInPak", "select kol_in_pak from tovar where tovar_number=?", n, "kol_in_pak", 1.0).toDouble();
}
double GetTovarVolume(Context& ctx, int n)
{
    return byKey(ctx, "GetTovarVolume", "select objem from tovar where tovar_number=?", n, "objem", 0.0).toDouble();
}
double GetTovarweight(Context& ctx, int n)
{
    return byKey(ctx, "GetTovarweight", "select ves from tovar where tovar_number=?", n, "ves", 0.0).toDouble();
}
QString GetTovarName(Context& ctx, int n)
{
    return byKey(ctx, "GetTovarName", "select tovar_name from tovar where tovar_number=?", n, "tovar_name", QString()).toString();
}
QString GetTovarArticul(Context& ctx, int n)
{
    return byKey(ctx, "GetTovarArticul", "select articul from tovar where tovar_number=?", n, "articul", QString()).toString();
}
bool GetTovarTara(Context& ctx, int n)
{
    return byKey(ctx, "GetTovarTara", "select tara from tovar where tovar_number=?", n, "tara", false).toBool();
}
bool GetCheckSerial(Context& ctx, int n)
{
    return byKey(ctx, "GetCheckSerial", "select serial_number_check from tovar where tovar_number=?", n, "serial_number_check", false).toBool();
}
QString GetTovarBarCode(Context& ctx, int n)
{
    return byKey(ctx, "GetTovarBarCode", "select tovar_bar_code from tovar_code where tovar_code_number=?", n, "tovar_bar_code", QString())
        .toString();
}
QString GetKatName(Context& ctx, int n)
{
    return byKey(ctx, "GetKatName", "select kat_name from kat where kat_number=?", n, "kat_name", QString()).toString();
}
QString GetExtKatName(Context& ctx, int n)
{
    return byKey(ctx, "GetExtKatName", "select ext_kat_name from kat where kat_number=?", n, "ext_kat_name", QString()).toString();
}
QString GetSerialNumber(Context& ctx, int n)
{
    return byKey(ctx, "GetSerialNumber", "select serial_number from list where list_number=?", n, "serial_number", QString()).toString();
}
QString GetArticlName(Context& ctx, int n)
{
    return byKey(ctx, "GetArticlName", "select articl_name from articl where articl_number=?", n, "articl_name", QString()).toString();
}
bool GetArticlActPass(Context& ctx, int n)
{
    return byKey(ctx, "GetArticlActPass", "select act_pass from articl where articl_number=?", n, "act_pass", false).toBool();
}

int GetTovarNumber(Context& ctx, const QString& tovarName)
{
    return byText(ctx, "GetTovarNumber", "select tovar_number from tovar where tovar_name=? order by tovar_number", tovarName);
}

int GetTovarNumberByArticul(Context& ctx, const QString& articul)
{
    return byText(ctx, "GetTovarNumberByArticul", "select tovar_number from tovar where articul=? order by tovar_number", articul);
}

int GetReestrOfName(Context& ctx, const QString& tovarName, int pointNumber)
{
    try {
        const int tovar = GetTovarNumber(ctx, tovarName);
        if (tovar == 0)
            return 0;
        return lookup::firstValue(ctx,
                                  QStringLiteral("select reestr_number from reestr where (tovar_number=?)and(point_number=?) "
                                                 "order by kol desc, reestr_number"),
                                  {tovar, pointNumber}, QStringLiteral("reestr_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetReestrOfName"), -1, e);
        return 0;
    }
}

double corr_op(Context& ctx, double value, int scale)
{
    try {
        if (scale <= 0) {
            ShowMessage(ctx, 782);
            return 0;
        }
        if (value == 0)
            return 0;
        const double scaled = std::fabs(value) * double(scale);
        if (!std::isfinite(scaled))
            throw Error(6, QStringLiteral("Overflow"));
        const double rounded = std::floor(scaled + 0.5) / double(scale);
        return value < 0 ? -rounded : rounded;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("corr_op"), -1, e);
        return 0;
    }
}

QString smart_like(const QString& text)
{
    if (text.contains(QLatin1Char('*')))
        return text;
    return QLatin1Char('*') + text + QLatin1Char('*');
}

bool FormIsLoad(Context& ctx, const QObject* window)
{
    try {
        return window && ctx.ui.isWindowLoaded(window);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("FormIsLoad"), -1, e);
        return false;
    }
}

int DateViewPeriod(Context& ctx)
{
    try {
        const QVariant v = GetLocalParam(ctx, QStringLiteral("view_period"), 2000);
        bool ok = v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Bool;
        const double days = ok ? v.toDouble(&ok) : 0;
        if (!ok || !std::isfinite(days))
            throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
        const double whole = std::nearbyint(days);
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            throw Error(6, QStringLiteral("Overflow"));
        return int(whole);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("DateViewPeriod"), -1, e);
        return 0;
    }
}

QString NameFirm(Context& ctx)
{
    try {
        return GetORVParam(ctx, QStringLiteral("name_firm"), QStringLiteral("My Firm")).toString();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("NameFirm"), -1, e);
        return QString();
    }
}

} // namespace orv
