/*
 * Works out values the program falls back on or checks against its reference tables, from a
 * default unit to the goods item behind a barcode. IzmerNumberDefault and GetImportCategoryNumber
 * find a row or create it, so merely asking for a number can add data. These two report an
 * exception and return 0, while the other functions let it pass to the caller. Nothing is kept
 * here between calls.
 */
#include "common/settings/startup_defaults.h"

#include "common/goods/barcodes.h"
#include "common/lookup.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "session/users.h"
#include "db/value.h"
#include "lang/messages.h"
#include "lang/translate.h"

#include <cmath>

namespace orv {

namespace {

const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

QDateTime StartDocumentViewLimit(Context& ctx, const QDateTime& date)
{
    const QDateTime earliest = StartDocumentView(ctx);
    return date < earliest ? earliest : date;
}

int IzmerNumberDefault(Context& ctx)
{
    try {
        const QVariant stored = GetLocalParam(ctx, QStringLiteral("IzmerNumberDefault"), 0);
        // A stored text is refused even if it holds digits; the throw leads to the catch, so the
        // result is 0 and the fallback unit is not tried.
        bool ok = stored.typeId() != QMetaType::QString;
        const double n = ok ? std::nearbyint(stored.toDouble(&ok)) : 0;
        if (!ok)
            throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
        RecordsetPtr own = lookup::open(ctx, QStringLiteral("select izmer_number from izmer where izmer_number=?"), {n});
        if (!own->eof())
            return NzValue(own->value(0), 0).toInt();
        // Reached when no unit has the stored number. The first unit by name is then used, and
        // only an empty table gets a new row.
        RecordsetPtr units = lookup::open(ctx, QStringLiteral("select * from izmer order by izmer_name, izmer_number"), {}, LockType::Optimistic);
        if (units->eof()) {
            const int language = code_lng(ctx);
            units->addNew();
            units->setValue(QStringLiteral("izmer_name"), language == 0 || language == 2 ? QStringLiteral("шт") : QStringLiteral("unit"));
            units->setValue(QStringLiteral("default_izmer"), 1);
            units->update();
        }
        // Read after the update, so that a unit just added yields its own number from the
        // recordset's current row.
        return NzValue(units->value(QStringLiteral("izmer_number")), 0).toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("IzmerNumberDefault"), -1, e);
        return 0;
    }
}

int EmptySpravMask(Context& ctx)
{
    // One read of the eight reference book counts.
    RecordsetPtr rs = lookup::open(ctx,
                                   QStringLiteral("select "
                                                  "(select count(point_number) from point where post=0) as count_dep, "
                                                  "(select count(point_number) from point where post<>0) as count_point, "
                                                  "(select count(cli_group_number) from cli_group where post<>0) as count_cli, "
                                                  "(select count(user_number) from \"user\") as count_user, "
                                                  "(select count(tovar_number) from tovar) as count_tovar, "
                                                  "(select count(kat_number) from kat) as count_kat, "
                                                  "(select count(izmer_number) from izmer) as count_izmer, "
                                                  "(select count(articl_number) from articl) as count_art"));
    struct Book {
        const char* column;
        int bit;
    };
    // The names must match the query's aliases. The bits are distinct powers of two, so the sum
    // can be taken apart again: no users and no categories gives 2 + 16 = 18.
    const Book books[] = {{"count_dep", 4},    {"count_point", 64}, {"count_cli", 128}, {"count_user", 2},
                          {"count_tovar", 8}, {"count_kat", 16},   {"count_izmer", 32}, {"count_art", 1}};
    int mask = 0;
    for (const Book& b : books) {
        const int count = rs->eof() ? 0 : NzValue(rs->value(QString::fromLatin1(b.column)), 0).toInt();
        if (count <= 0)
            mask += b.bit;
    }
    return mask;
}

ArticlePropertyItem articlePropertyItem(Context& ctx, int currentArticl, bool showAll)
{
    ArticlePropertyItem item;
    item.caption = TranslateWord(ctx, QStringLiteral("Article"), QStringLiteral("work_functions"));
    item.initialValue = currentArticl;
    RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select articl_number, articl_name, closed from articl order by articl_name, articl_number"));
    for (; !rs->eof(); rs->moveNext()) {
        const int number = NzValue(rs->value(0), 0).toInt();
        const bool closed = NzValue(rs->value(2), false).toBool();
        // The current article is kept even when closed, so that the initial value has a matching
        // choice: with article 5 current and closed and showAll false, 5 is listed but other
        // closed articles are not.
        if (showAll || !closed || number == currentArticl)
            item.choices.push_back({NzValue(rs->value(1), QString()).toString(), number});
    }
    return item;
}

QString OpenTovarByBarcodePrompt(Context& ctx)
{
    return TranslateWord(ctx, QStringLiteral("Please, input Goods Item barcode"));
}

int OpenTovarByBarcode(Context& ctx, const QString& barcode)
{
    if (barcode.isEmpty())
        return 0;
    // The order decides the message: an unknown barcode gives 248 whatever the user's rights, and
    // access is checked only once an item is found.
    const int tovar = GetTovarNumberFromBarCode(ctx, barcode);
    if (tovar == 0) {
        ShowMessage(ctx, 248, {barcode});
        return 0;
    }
    if (!TovarListIsAccess(ctx, ctx.activeUser())) {
        ShowMessage(ctx, 222);
        return 0;
    }
    return tovar;
}

int GetImportCategoryNumber(Context& ctx)
{
    try {
        // The category is recognised by its translated name, so a different translation finds or
        // creates a different category. Among equal names the lowest kat_number wins.
        const QString name = TranslateWord(ctx, QStringLiteral("TCD Import"));
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select * from kat where kat_name=? order by kat_number"), {name}, LockType::Optimistic);
        if (rs->eof()) {
            rs->addNew();
            rs->setValue(QStringLiteral("kat_name"), name);
            rs->setValue(QStringLiteral("ext_kat_name"), QLatin1Char('\\') + name);
            rs->setValue(QStringLiteral("top_kat"), 0);
            rs->update();
        }
        return NzValue(rs->value(QStringLiteral("kat_number")), 0).toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetImportCategoryNumber"), -1, e);
        return 0;
    }
}

} // namespace orv
