/*
 * Holds one goods item while its card is edited: the open tovar row, with separate copies of its
 * prices, name style and picture. load() opens the row and fills the copies. Plain columns then
 * change directly in the row through setValue, while price and style edits stay in the copies
 * until save() puts them into the row. save() asks refused() first, then writes the row, the
 * recipes and a line of the calling document in one transaction. When another workstation has
 * changed the item meanwhile, save() answers false and keeps the typing in m_changedElsewhere.
 */
#include "catalog/card/goods_card_model.h"

#include "catalog/selector_apply.h"
#include "common/goods/categories.h"
#include "common/goods/db_pictures.h"
#include "common/lookup.h"
#include "common/prices/purchase_history.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "documents/clipboard/clipboard_pastes.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QImage>

namespace orv {

namespace {

const QString kFormName = QStringLiteral("tovar_form");

// The goods-row columns of a price level: level 1 keeps its old price names.
struct LevelColumns {
    QString price, priceDol, fixed, fixedDol, percent, calcOn, round;
};

// Level 1 gives cena_rozn_sprav and cena_rozn_sprav_dol, level 2 gives cena_rozn2 and
// cena_rozn2_dol. The rule columns carry the number at level 1 too, as in fixed_markup1.
LevelColumns columnsOf(int level)
{
    const QString n = QString::number(level);
    const QString price = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn") + n;
    return {price,
            price + QStringLiteral("_dol"),
            QStringLiteral("fixed_markup") + n,
            QStringLiteral("fixed_markup") + n + QStringLiteral("_dol"),
            QStringLiteral("discount_percent") + n,
            QStringLiteral("discount_calc_on") + n,
            QStringLiteral("round_to") + n};
}

double real(const Recordset& row, const QString& column) { return NzValue(row.value(column), 0).toDouble(); }

} // namespace

// The extra tab goes in at index 2, so "Weight, Volume, Tare" stands at index 3 for production and
// job items and at 2 for other types. Find a tab by its name, not by a fixed index.
QStringList goodsCardTabs(int tovarType)
{
    QStringList tabs{QStringLiteral("More Details"), QStringLiteral("Rests by Departments"), QStringLiteral("Weight, Volume, Tare"),
                     QStringLiteral("Picture")};
    if (tovarType == static_cast<int>(GoodsType::Production))
        tabs.insert(2, QStringLiteral("Production Details"));
    else if (tovarType == static_cast<int>(GoodsType::Job))
        tabs.insert(2, QStringLiteral("Job Details"));
    return tabs;
}

GoodsCardModel::GoodsCardModel(Context& ctx) : m_ctx(ctx), m_recipes(ctx) {}

void GoodsCardModel::clear()
{
    // Without a row tovarNumber() answers 0 and value() a null, while setValue raises.
    m_row.reset();
    m_prices = PriceTable();
    m_rates = PriceRates();
    m_style = NameStyle();
    m_picture = QImage();
    m_pictureChanged = false;
    m_recipes.clear();
}

void GoodsCardModel::load(int tovarNumber)
{
    // Cleared before the read, so an item that is not found leaves the model empty instead of
    // still showing the previous one.
    clear();
    inProcedure("LoadData", [&] {
        // The row stays open for editing as long as the card does. A change made elsewhere in that
        // time comes to light when save() updates it.
        RecordsetPtr row = lookup::open(m_ctx, QStringLiteral("select * from tovar where tovar_number = ?"), {tovarNumber}, LockType::Optimistic);
        if (row->eof())
            throw Error(3021, TranslateWord(m_ctx, QStringLiteral("The goods item is not found."), kFormName));
        // Moved into the member before the loaders below run, since they read their columns from
        // m_row.
        m_row = std::move(row);
        m_rates.purchase = LastCenaOpt(m_ctx, tovarNumber, 0);
        m_rates.purchaseDol = LastCenaOpt(m_ctx, tovarNumber, 1);
        loadPrices();
        loadStyle();
        m_picture = FieldToPictureObject(*m_row, QStringLiteral("image1"));
        // A picture kept only as a file (a file database keeps the path) is read from there.
        const QString path = NzValue(m_row->value(QStringLiteral("tov_picture")), QString()).toString().trimmed();
        // The picture kept in the row wins over the file. m_pictureChanged stays false, so a
        // picture read from the file is only shown and a later save does not copy it into the row.
        if (m_picture.isNull() && !path.isEmpty())
            m_picture = QImage(path);
        loadRecipes();
    });
}

void GoodsCardModel::loadStyle()
{
    // A row without a face of its own shows the card's font; one without colours of its own
    // (both 0) the system colours.
    m_style = NameStyle();
    m_style.face = NzValue(m_row->value(QStringLiteral("tovar_font_name")), QString()).toString().trimmed();
    // Size, bold and italic count only together with a face: a row marked bold but without a font
    // name is shown as not bold.
    m_style.size = m_style.face.isEmpty() ? 0 : NzValue(m_row->value(QStringLiteral("tovar_font_size")), 0.0).toDouble();
    m_style.bold = !m_style.face.isEmpty() && NzValue(m_row->value(QStringLiteral("tovar_font_bold")), false).toBool();
    m_style.italic = !m_style.face.isEmpty() && NzValue(m_row->value(QStringLiteral("tovar_font_italic")), false).toBool();
    // Read as 64 bits and narrowed below, so a colour stored as 2147483656 becomes -2147483640,
    // the same 32 bits with a sign.
    const qint64 fore = NzValue(m_row->value(QStringLiteral("tovar_forecolor")), 0).toLongLong();
    const qint64 back = NzValue(m_row->value(QStringLiteral("tovar_backcolor")), 0).toLongLong();
    // Once either colour is set, a stored 0 in the other is a real colour and is kept; only a null
    // there falls back to the system colour.
    if (fore != 0 || back != 0) {
        m_style.foreColor = m_row->value(QStringLiteral("tovar_forecolor")).isNull() ? NameStyle::kWindowText : qint32(fore);
        m_style.backColor = m_row->value(QStringLiteral("tovar_backcolor")).isNull() ? NameStyle::kWindow : qint32(back);
    }
}

// The type comes from the open row, so a type just set by setTovarType and not saved yet already
// decides which recipes are read.
void GoodsCardModel::loadRecipes()
{
    if (m_row)
        m_recipes.load(tovarNumber(), NzValue(value(QStringLiteral("tovar_type")), 0).toInt());
}

// Only the face and italic come from the settings. writeStyle compares with this face to tell a
// font chosen for the item from the workstation's own.
NameStyle GoodsCardModel::defaultNameStyle() const
{
    NameStyle style;
    style.face = setting::read(m_ctx, setting::LabelFontName);
    style.italic = setting::read(m_ctx, setting::LabelFontItalic);
    return style;
}

void GoodsCardModel::setPicture(const QImage& picture, const QString& path)
{
    // Set first, since it raises when no row is loaded and the picture then stays as it was. The
    // image itself reaches the row only in writePicture, during save().
    setValue(QStringLiteral("tov_picture"), path);
    m_picture = picture;
    m_pictureChanged = true;
}

void GoodsCardModel::clearPicture()
{
    // A single space stands for no file: load() trims the path and finds it empty.
    setValue(QStringLiteral("tov_picture"), QStringLiteral(" "));
    setValue(QStringLiteral("image1"), QVariant());
    m_picture = QImage();
    // The image column has just been emptied in the row itself, so writePicture has nothing left
    // to do for it.
    m_pictureChanged = false;
}

void GoodsCardModel::writeStyle()
{
    // Size 0 means the style has no size of its own; the row then keeps the size it holds.
    if (m_style.size > 0)
        m_row->setValue(QStringLiteral("tovar_font_size"), m_style.size);
    m_row->setValue(QStringLiteral("tovar_font_bold"), m_style.bold);
    // The workstation's own face is not written over a face the row holds.
    if (!m_style.face.isEmpty() && m_style.face != defaultNameStyle().face)
        m_row->setValue(QStringLiteral("tovar_font_name"), m_style.face);
    m_row->setValue(QStringLiteral("tovar_font_italic"), m_style.italic);
    m_row->setValue(QStringLiteral("tovar_forecolor"), m_style.foreColor);
    m_row->setValue(QStringLiteral("tovar_backcolor"), m_style.backColor);
}

void GoodsCardModel::writePicture()
{
    // Saving other changes leaves the stored images untouched, since an unchanged picture is not
    // scaled and written again.
    if (!m_pictureChanged || m_picture.isNull())
        return;
    PictureObjectToField(*m_row, m_picture, QStringLiteral("image1"), 900, 600);
    PictureObjectToField(*m_row, m_picture, QStringLiteral("image1_cash"), 288, 192);
}

void GoodsCardModel::loadPrices()
{
    // The list counts from 0 and the levels from 1. A list shorter than the levels gives the
    // remaining ones an empty name.
    const QStringList names = GetPriceListNames(m_ctx);
    for (int level = 1; level <= PriceTable::kLevels; ++level) {
        const LevelColumns c = columnsOf(level);
        PriceLevel& p = m_prices.level(level);
        p.name = names.value(level - 1);
        p.cenaRozn = real(*m_row, c.price);
        p.cenaDol = real(*m_row, c.priceDol);
        p.fixedMarkup = real(*m_row, c.fixed);
        p.fixedMarkupDol = real(*m_row, c.fixedDol);
        p.discountPercent = real(*m_row, c.percent);
        p.discountCalcOn = NzValue(m_row->value(c.calcOn), false).toBool();
        p.roundTo = NzValue(m_row->value(c.round), 0).toInt();
    }
    m_prices.loadMethod(NzValue(m_row->value(QStringLiteral("discount_markup")), false).toBool());
}

int GoodsCardModel::tovarNumber() const { return m_row ? NzValue(m_row->value(QStringLiteral("tovar_number")), 0).toInt() : 0; }

QVariant GoodsCardModel::value(const QString& column) const { return m_row ? m_row->value(column) : QVariant(); }

void GoodsCardModel::setValue(const QString& column, const QVariant& value)
{
    if (!m_row)
        throw errors::objectClosed();
    m_row->setValue(column, value);
}

// A null, zero or negative category shows the translated root alone; otherwise the category's path
// follows it.
QString GoodsCardModel::katPath() const
{
    const int kat = NzValue(value(QStringLiteral("kat_number")), 0).toInt();
    return TranslateWord(m_ctx, QStringLiteral("All Categories"), kFormName, QStringLiteral("kat_tree")) + (kat > 0 ? GetExtKatName(m_ctx, kat) : QString());
}

// The exchange rate and the leading currency are read on each call, so the next recalculation
// follows a change made while the card is open. The purchase prices stay as load() found them.
PriceRates GoodsCardModel::currentRates() const
{
    PriceRates rates = m_rates;
    rates.rate = current_kurs(m_ctx);
    rates.secondCurrencyLeads = m_ctx.valP() != 0;
    return rates;
}

// Changes the price table only; the row's price columns follow in writePrices when the card is
// saved.
void GoodsCardModel::priceEdited(int number, PriceColumn column) { m_prices.cellChanged(number, column, currentRates()); }

void GoodsCardModel::setDiscountMarkup(bool markup)
{
    // Choosing the method already in force must not recalculate the levels.
    if (markup == m_prices.markup())
        return;
    m_prices.switchMethod(markup, currentRates());
    setValue(QStringLiteral("discount_markup"), markup);
}

// Taken from the price table and not from the row, so the copied rule includes edits not saved
// yet. Method 1 is markup and 0 discount, which is how pastePriceRule reads them back.
QString GoodsCardModel::priceRuleText() const
{
    PriceRuleText rule;
    rule.method = m_prices.markup() ? 1 : 0;
    for (int n = 1; n <= PriceTable::kLevels; ++n) {
        const PriceLevel& p = m_prices.level(n);
        rule.levels.at(n - 1) = {p.cenaRozn, p.cenaDol, p.discountPercent, p.discountCalcOn, p.roundTo, p.fixedMarkup, p.fixedMarkupDol};
    }
    return writePriceRule(rule);
}

bool GoodsCardModel::pastePriceRule(const QString& text, bool rulesOnly)
{
    if (!m_row)
        throw errors::objectClosed();
    // Text that is not a price rule answers false before anything is changed.
    const std::optional<PriceRuleText> rule = readPriceRule(text);
    if (!rule)
        return false;
    const PriceRates rates = currentRates();
    // All the work is done on a copy, so an error during the recalculation leaves the card's
    // prices as they were.
    PriceTable pasted = m_prices;
    for (int n = 1; n <= PriceTable::kLevels; ++n) {
        const PriceRuleLevel& from = rule->levels.at(n - 1);
        PriceLevel& to = pasted.level(n);
        to.discountPercent = from.percent;
        to.discountCalcOn = from.calcOn;
        to.roundTo = from.roundTo;
        to.fixedMarkup = from.fixedMarkup;
        to.fixedMarkupDol = from.fixedMarkupDol;
        // With rulesOnly the item keeps its own prices as the starting point, and the loop below
        // recalculates them by the pasted rules.
        if (!rulesOnly) {
            to.cenaRozn = from.price;
            to.cenaDol = from.priceDol;
        }
    }
    // Any method but the discount one is the markup one, -1 (nothing chosen) included, as
    // every paste of a price rule reads it.
    const bool markup = rule->method != 0;
    // Set before the loop, so the levels are recalculated with the pasted method in place and not
    // the card's former one.
    pasted.loadMethod(markup);
    // Each level follows its rule, level 1 first as the others may be measured from it.
    for (int n = 1; n <= PriceTable::kLevels; ++n)
        pasted.cellChanged(n, PriceColumn::RoundTo, rates);
    m_prices = pasted;
    setValue(QStringLiteral("discount_markup"), markup);
    return true;
}

bool GoodsCardModel::setTovarType(int type)
{
    // This is the value in the open row, which may itself be an unsaved choice. Picking it again
    // answers true without a query.
    const int stored = NzValue(value(QStringLiteral("tovar_type")), 0).toInt();
    if (type == stored)
        return true;
    if (type == static_cast<int>(GoodsType::Job)) {
        // Purchases (1) and both sides of a transfer (2, 3) make the item stock, not a job.
        const QVariant moves = lookup::firstValue(m_ctx,
                                                  QStringLiteral("select count(jrn.jrn_number) as j_count from jrn inner join reestr "
                                                                 "on jrn.reestr_number = reestr.reestr_number "
                                                                 "where reestr.tovar_number = ? and jrn.nakl_type in (1, 2, 3)"),
                                                  {tovarNumber()}, QStringLiteral("j_count"), 0);
        // One such movement is enough to refuse. The row keeps its type and the answer is false,
        // so the caller has to show the old type again.
        if (NzValue(moves, 0).toInt() > 0) {
            ShowMessage(m_ctx, Msg::GoodsWithPurchasesNotJob, {NzValue(value(QStringLiteral("tovar_name")), QString())});
            return false;
        }
    }
    // Only the column changes here; recipes already loaded stay until loadRecipes runs again.
    setValue(QStringLiteral("tovar_type"), type);
    return true;
}

// Answers true when the item must not be saved. The checks stop at the first failure, so one
// message is shown at a time, and those needing no query come first. Each return uses the comma
// operator: the message is shown, then true is returned.
bool GoodsCardModel::refused()
{
    const QString name = NzValue(value(QStringLiteral("tovar_name")), QString()).toString();
    const int self = tovarNumber();
    if (name.trimmed().isEmpty())
        return ShowMessage(m_ctx, Msg::GoodsNameEmpty), true;
    if (NzValue(value(QStringLiteral("izmer_number")), 0).toInt() <= 0)
        return ShowMessage(m_ctx, Msg::GoodsUnitMissing), true;
    if (NzValue(value(QStringLiteral("kat_number")), 0).toInt() <= 0)
        return ShowMessage(m_ctx, Msg::GoodsCategoryMissing), true;
    // Names compare whole and letter case ignored; a "%" or "_" in a name is a character.
    RecordsetPtr same = lookup::open(m_ctx,
                                     QStringLiteral("select tovar.tovar_name, kat.ext_kat_name from tovar inner join kat on tovar.kat_number = kat.kat_number "
                                                    "where lower(tovar.tovar_name) = lower(?) and tovar.tovar_number <> ? order by tovar.tovar_number"),
                                     {name, self});
    // The item's own number is left out of the search; otherwise saving it under an unchanged name
    // would refuse itself.
    if (!same->eof())
        return ShowMessage(m_ctx, Msg::GoodsNameTaken, {same->value(0), same->value(1)}), true;
    const int franchise = NzValue(value(QStringLiteral("franch_top_id")), 0).toInt();
    // 0 or null means no franchise number, and many items may share that.
    if (franchise != 0) {
        RecordsetPtr twin = lookup::open(m_ctx,
                                         QStringLiteral("select tovar.tovar_name, kat.ext_kat_name, tovar.franch_top_id from tovar inner join kat "
                                                        "on tovar.kat_number = kat.kat_number where tovar.franch_top_id = ? and tovar.tovar_number <> ? "
                                                        "order by tovar.tovar_number"),
                                         {franchise, self});
        if (!twin->eof())
            return ShowMessage(m_ctx, Msg::GoodsFranchiseIdTaken, {twin->value(0), twin->value(1), twin->value(2)}), true;
    }
    const QString articul = NzValue(value(QStringLiteral("articul")), QString()).toString().trimmed();
    // Items without an article code do not clash with each other, and with the setting off no
    // query is made.
    if (!articul.isEmpty() && setting::read(m_ctx, setting::UniqueSku)) {
        RecordsetPtr other = lookup::open(m_ctx,
                                          QStringLiteral("select count(articul), min(tovar_name) from tovar "
                                                         "where lower(articul) = lower(?) and tovar_number <> ?"),
                                          {articul, self});
        // An aggregate without grouping answers exactly one row even when nothing matches, so the
        // count is read without testing for the end.
        if (NzValue(other->value(0), 0).toInt() > 0)
            return ShowMessage(m_ctx, Msg::GoodsArticulTaken, {articul, other->value(1)}), true;
    }
    return false;
}

void GoodsCardModel::writePrices(Recordset& row) const
{
    const bool markup = m_prices.markup();
    for (int level = 1; level <= PriceTable::kLevels; ++level) {
        const LevelColumns c = columnsOf(level);
        const PriceLevel& p = m_prices.level(level);
        row.setValue(c.price, p.cenaRozn);
        row.setValue(c.priceDol, p.cenaDol);
        // In the discount method level 1 is the base: it has no rule, and keeps its fixed markups.
        if (level > 1 || markup) {
            row.setValue(c.fixed, p.fixedMarkup);
            row.setValue(c.fixedDol, p.fixedMarkupDol);
        }
        // In the discount method level 1 is stored with percent 0 and the mark off, whatever the
        // table holds. Its prices and rounding are written in both methods.
        row.setValue(c.percent, level > 1 || markup ? p.discountPercent : 0.0);
        row.setValue(c.calcOn, level > 1 || markup ? p.discountCalcOn : false);
        row.setValue(c.round, p.roundTo);
    }
    row.setValue(QStringLiteral("discount_markup"), markup);
}

void GoodsCardModel::restoreEdits(const QList<TypingBeside>& typing)
{
    // Only what the user changed goes back over the row as stored: a column the user left
    // alone keeps what is stored, whoever stored it.
    m_row->resync();
    for (const TypingBeside& t : typing) {
        const int i = m_row->fieldIndex(t.field);
        // A column that is not in the row or cannot be written is skipped, so one such field does
        // not stop the others from being put back.
        if (i >= 0 && m_row->fieldUpdatable(i))
            m_row->setValue(i, t.typed);
    }
}

// Puts one typed value over the row. The price and style copies are then rebuilt from it, because
// save() writes those copies into the row and would otherwise replace the typed value with the old
// one.
void GoodsCardModel::takeTyping(const QString& field, const QVariant& typed)
{
    setValue(field, typed);
    loadPrices();
    loadStyle();
}

// False means either a refusal the user has been told of or a change made elsewhere, with the
// typing kept in m_changedElsewhere. Other failures raise after the rollback.
bool GoodsCardModel::save(GoodsSelectorTarget* callingDocument)
{
    if (!m_row)
        throw errors::objectClosed();
    return inProcedure("SaveTovarData", [&] {
        // Asked before the transaction begins, so none is open while a message is shown.
        if (refused())
            return false;
        // These live outside the try block because the handler needs them to tell what was typed
        // and what was read.
        QList<TypingBeside> edited;
        QVariantList read;
        bool written = false;
        Transaction t(m_ctx.mainConnection());
        try {
            // The style, picture and price copies go into the row before the pending typing is
            // collected, so those edits are kept too if the write fails. The edit date is set by
            // the code and is therefore left out of the typing.
            writeStyle();
            m_row->setValue(QStringLiteral("last_edit_date"), GetNowFromDataBase(m_ctx));
            writePicture();
            writePrices(*m_row);
            // Taken before the write: a server may refuse it only at the transaction's end.
            edited = pendingTyping(*m_row, {QStringLiteral("last_edit_date")});
            // Kept so that the handler can compare it with what is stored later and see whether
            // this very row was changed.
            read = valuesAsRead(*m_row);
            m_row->update();
            written = true;
            m_recipes.write();
            // The line for the calling document belongs to the same transaction: if adding it
            // fails, the goods row and the recipes are undone as well. A document that refuses
            // goods is passed over and the item is still saved.
            if (callingDocument && !callingDocument->refusesGoods()) {
                callingDocument->addRow();
                callingDocument->fillRow({tovarNumber(), NzValue(value(QStringLiteral("tovar_name")), QString()).toString()});
                callingDocument->commitRow();
            }
            t.commit();
        } catch (const std::exception& e) {
            // Comes before any reading again, so the rows read below show what is stored and not
            // this attempt's own changes.
            t.rollback();
            // Another workstation changed the item since it was read: nothing is written, the
            // row shows what is stored and the typing waits beside it.
            if (changedElsewhere(e)) {
                const QList<TypingBeside> beside = rereadBeside(*m_row, edited);
                // The error alone does not say which row clashed, as the recipes and the document
                // line were written in the same transaction. Only a difference in the goods row
                // itself is answered with false.
                if (storedSinceRead(*m_row, read)) {
                    m_changedElsewhere = beside;
                    return false;
                }
                // Another row's refusal in the same transaction: the edits go back, it is told.
                restoreEdits(edited);
                throw;
            }
            // The row's copy says it was written: it is read again and the edits put back, so
            // the user can save once more.
            if (written)
                restoreEdits(edited);
            throw;
        }
        // Reads back what the database now holds, so the next save starts from the stored values.
        m_row->resync();
        // Cleared only after the commit, so a failed save still writes the new picture on the next
        // try.
        m_pictureChanged = false;
        // Set after the commit, so the rest of the program is not pointed at an item whose save
        // was undone.
        m_ctx.state().setActiveTovarNumber(tovarNumber());
        m_ctx.state().setCallForm({});
        return true;
    });
}

} // namespace orv
