/*
 * Inserts one row into tovar, filled with defaults or copied from an existing row, and answers its
 * key. NewGoodCreate opens the pending row inside a transaction, then gives it to copyItem when
 * the source number finds a record and to newItem otherwise; both finish the row themselves, by
 * update or by cancelUpdate. CreateGoodsCopy puts the rights check and the number check in front
 * of the same path. The category a new item falls into is kept in the Context, so one chosen here
 * is what the next new item finds.
 */
#include "documents/new_goods.h"

#include "common/goods/categories.h"
#include "common/lookup.h"
#include "common/settings/default_unit.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/record_values.h"
#include "session/business_date.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

using namespace posting;

namespace {

const QString kGoodsForm = QStringLiteral("tovar_form");
const QString kNameControl = QStringLiteral("tovar_name");
const QString kCopySuffix = QStringLiteral("_copy");

// The current category, made current from the highest one or a new root category.
int currentCategory(Context& ctx)
{
    if (ctx.activeKatNumber() >= 1)
        return ctx.activeKatNumber();
    // On an empty kat table max yields Null, which ends up as 0 here, so the code goes on to make
    // a root category.
    const int highest = lookup::firstValue(ctx, QStringLiteral("select max(kat_number) as m_k_n from kat"), {}, QStringLiteral("m_k_n"), 0).toInt();
    if (highest > 0 && lookup::anyRow(ctx, QStringLiteral("select kat_number from kat where kat_number=?"), {highest})) {
        ctx.setActiveKatNumber(highest);
        return highest;
    }
    const QString name = TranslateWord(ctx, QStringLiteral("New Category"), kGoodsForm, kNameControl);
    RecordsetPtr kat = lookup::open(ctx, QStringLiteral("select * from kat where kat_number=0"), {}, LockType::Optimistic);
    kat->addNew();
    setField(*kat, "kat_name", name);
    setField(*kat, "ext_kat_name", QStringLiteral("\\") + name);
    setField(*kat, "top_kat", 0);
    kat->update();
    // The number is read after update because nothing here sets it: the row gets it by being
    // stored.
    ctx.setActiveKatNumber(wholeOf(*kat, "kat_number"));
    return ctx.activeKatNumber();
}

int newItem(Context& ctx, Recordset& row, const QString& word, const QDateTime& clock)
{
    const QDate d = clock.date();
    const QTime t = clock.time();
    // The arg calls bind to the literal before word is joined to it, so a percent sign in the
    // translation is not taken for a placeholder. 5 March 2024, 09:07:03 gives "Goods
    // Item2024_3_5_9_7_3".
    setField(row, "tovar_name",
             word + QStringLiteral("%1_%2_%3_%4_%5_%6").arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second()));
    setField(row, "kat_number", currentCategory(ctx));
    setField(row, "izmer_number", IzmerNumberDefault(ctx));
    setField(row, "kol_default", 1);
    setField(row, "tara1_round", 1);
    setField(row, "tara2_round", 1);
    setField(row, "tovar_type", 0);
    setField(row, "discount_markup", setting::read(ctx, setting::MarkUpOnPurchasePrice) ? 1 : 0);
    setField(row, "round_to1", 1);
    setField(row, "discount_limitation", 1);
    setField(row, "last_edit_date", GetNowFromDataBase(ctx));
    row.update();
    return wholeOf(row, "tovar_number");
}

int copyItem(Context& ctx, Recordset& row, const Recordset& source)
{
    const QString name = textOf(source, "tovar_name") + kCopySuffix;
    if (lookup::anyRow(ctx, QStringLiteral("select tovar_number from tovar where tovar_name=?"), {name})) {
        ShowMessage(ctx, Msg::GoodsCopyNameTaken, {name, GetKatName(ctx, wholeOf(source, "kat_number"))});
        // The caller commits after a 0 as well, so the pending row has to be dropped here.
        row.cancelUpdate();
        return 0;
    }
    for (int f = 0; f < source.fieldCount(); ++f) {
        const QString column = source.fieldName(f);
        const int target = row.fieldIndex(column);
        // Columns are paired by name, not position. The key is left out so that the copy gets its
        // own number, and columns that cannot be written are passed over.
        if (column.compare(QStringLiteral("tovar_number"), Qt::CaseInsensitive) != 0 && target >= 0 && row.fieldUpdatable(target))
            row.setValue(target, source.value(f));
    }
    // These values must be set after the loop, which has just filled the same columns from the
    // source.
    setField(row, "tovar_name", name);
    setField(row, "articul", QString());
    setField(row, "last_cena_opt", 0);
    setField(row, "last_cena_opt_dol", 0);
    setField(row, "franch_top_id", 0);
    setField(row, "last_edit_date", GetNowFromDataBase(ctx));
    row.update();
    return wholeOf(row, "tovar_number");
}

} // namespace

int NewGoodCreate(Context& ctx, int tovarNumber)
{
    return inProcedure("NewGoodCreate", [&] {
        const QString word = TranslateWord(ctx, QStringLiteral("Goods Item"), kGoodsForm, kNameControl);
        const QDateTime clock = ctx.now();
        Transaction unit(ctx.mainConnection());
        RecordsetPtr row = lookup::open(ctx, QStringLiteral("select * from tovar where tovar_number=0"), {}, LockType::Optimistic);
        row->addNew();
        RecordsetPtr source;
        if (tovarNumber >= 1)
            source = lookup::open(ctx, QStringLiteral("select * from tovar where tovar_number=?"), {tovarNumber});
        // A null source (number below 1) and an empty one (number not found) both end in newItem;
        // the null test has to come first because eof is called on the source.
        const int made = source && !source->eof() ? copyItem(ctx, *row, *source) : newItem(ctx, *row, word, clock);
        unit.commit();
        return made;
    });
}

int CreateGoodsCopy(Context& ctx, int tovarNumber)
{
    return inProcedure("CreateCopy", [&] {
        if (!TovarListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightToEditGoods);
            return 0;
        }
        if (tovarNumber <= 0)
            return 0;
        return NewGoodCreate(ctx, tovarNumber);
    });
}

} // namespace orv
