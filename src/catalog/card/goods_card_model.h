#pragma once
#include "catalog/card/goods_recipes.h"
#include "catalog/card/price_table.h"
#include "db/recordset.h"

#include <QImage>
#include <QStringList>
#include <QVariant>
#include "ui/changed_elsewhere.h"

#include <optional>
#include <utility>

namespace orv {

class Context;
class GoodsSelectorTarget;

// The goods types of a goods item.
enum class GoodsType { Item = 0, Production = 1, Job = 2 };

// The tab captions the card shows for a goods type, in order: four for a goods item, a fifth
// ("Production Details" or "Job Details") third for a production item or a job.
QStringList goodsCardTabs(int tovarType);

// The display style of a goods item's name. Colours are kept as stored: an RGB value (red in the
// lowest byte) or, with the highest bit set, a system colour by its index in the lowest byte.
struct NameStyle {
    QString face;      // empty: the card's own font, at its size
    double size = 8;
    bool bold = false;
    bool italic = false;
    qint32 foreColor = kWindowText;
    qint32 backColor = kWindow;

    static constexpr qint32 kWindowText = qint32(0x80000008);
    static constexpr qint32 kWindow = qint32(0x80000005);
};

// The goods card without its window: one stored goods item loaded into an edit buffer, its
// fifteen price levels and their rules, and the save that checks and writes it. The item always
// exists before the card opens (the new-goods command stores it), so there is no new-item mode.
class GoodsCardModel {
public:
    explicit GoodsCardModel(Context& ctx);

    // Loads the item, dropping the edits of the one loaded before. A number without an item
    // raises, and the card is left empty.
    void load(int tovarNumber);
    bool loaded() const { return m_row != nullptr; }
    // Drops the item and its edits (the card closes).
    void clear();

    int tovarNumber() const;
    // A column of the item as edited (Null as stored when the column is empty).
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);
    // The category path "All Categories\Food\Milk" of the edited category.
    QString katPath() const;
    // The last purchase prices (home, second currency) as the rules read them.
    double lastCenaOpt() const { return m_rates.purchase; }
    double lastCenaOptDol() const { return m_rates.purchaseDol; }

    PriceTable& prices() { return m_prices; }
    const PriceTable& prices() const { return m_prices; }
    // The user changed a cell of level `number` (1 to 15): the rules follow (a rate of 0 raises).
    void priceEdited(int number, PriceColumn column);
    // The user chose the price method (discount_markup).
    void setDiscountMarkup(bool markup);

    // The price method and the fifteen levels as a "PriceRuleCopy;" text, unsaved edits included.
    QString priceRuleText() const;
    // A copied "PriceRuleCopy;" text into the card's levels (the prices too unless `rulesOnly`),
    // each level with its rule on derived again; stored by the next save, through its checks.
    // A method of -1 (none chosen) keeps the card's. False for a text of another kind; a
    // malformed text raises and changes nothing.
    bool pastePriceRule(const QString& text, bool rulesOnly);

    // The name's display style as edited; the default style (the workstation's LabelFontName
    // and LabelFontItalic, 8 points, system colours); the save writes the face only when it
    // differs from LabelFontName.
    const NameStyle& nameStyle() const { return m_style; }
    void setNameStyle(const NameStyle& style) { m_style = style; }
    NameStyle defaultNameStyle() const;

    // The item's picture as edited (null: none). A new picture keeps its file's path in
    // tov_picture; the save stores it as JPEG bytes fitted into 900 x 600 (image1) and
    // 288 x 192 (image1_cash). Clearing empties the path (" ") and image1.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture, const QString& path);
    void clearPicture();

    // The recipes of a production item (loaded by `loadRecipes` for the type as edited).
    GoodsRecipes& recipes() { return m_recipes; }
    void loadRecipes();

    // The user chose the goods type. A job may not have been received by a purchase invoice or
    // moved by a transfer: such an item keeps its type and message 453 says why (false).
    bool setTovarType(int type);

    // Checks the edited item and writes it with its price levels in one transaction. A check
    // that refuses shows its message and writes nothing: an empty name (320), no unit (139), no
    // category (140), another item of the same name (531: its name and category path), of the
    // same franchise code (532) or, with UniqueSKU on, of the same articul (447). On success the
    // row is read back and the item becomes the current one; a failure raises and writes nothing.
    // The document window that asked for a new item (`callingDocument`, none when none asked)
    // gets it as a new line in the same transaction, unless it refuses goods (an approved
    // document); either way a successful save clears the request (CallForm). A failure after
    // the row was written rolls everything back and keeps the edits in the card. A write that
    // meets a change another workstation made to the item since it was read stores nothing and
    // reports nothing: the row is read again as stored, the typing that differs from it waits
    // in takeChangedElsewhere() for the window, and false is answered.
    bool save(GoodsSelectorTarget* callingDocument = nullptr);
    std::optional<QList<TypingBeside>> takeChangedElsewhere() { return std::exchange(m_changedElsewhere, std::nullopt); }
    // The typing of a column taken back over what is stored (its price level or style with it).
    void takeTyping(const QString& field, const QVariant& typed);

private:
    void loadPrices();
    void writePrices(Recordset& row) const;
    bool refused();
    void writeStyle();
    void writePicture();
    void restoreEdits(const QList<TypingBeside>& typing);
    void loadStyle();
    PriceRates currentRates() const;

    std::optional<QList<TypingBeside>> m_changedElsewhere;
    Context& m_ctx;
    RecordsetPtr m_row;
    PriceTable m_prices;
    PriceRates m_rates;
    NameStyle m_style;
    QImage m_picture;
    bool m_pictureChanged = false;
    GoodsRecipes m_recipes;
};

} // namespace orv
