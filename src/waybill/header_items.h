#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace orv {

class Context;
class Recordset;

// How the header grid edits an item's value.
enum class HeaderItemKind { Text, Number, Date, List, Check };

// What an item allows and how it looks; combined as bits.
enum HeaderItemFlag : unsigned {
    NoHeaderItemFlags = 0,
    ItemReadOnly = 1u << 0,
    ItemHidden = 1u << 1,
    ItemListOnly = 1u << 2,     // picked from its list or set by its button, never typed
    ItemButton = 1u << 3,       // the in-place " ... " button
    ItemBoldCaption = 1u << 4,
    ItemBoldValue = 1u << 5,
    ItemRedValue = 1u << 6,     // the value in red (a negative total)
};

// One choice of a list item: what it shows and what it stores.
struct HeaderChoice {
    QString shown;
    QVariant stored;
};

// One row of the header grid. The key tells the edit handlers which row changed; the caption is
// a word translated under the window's name and the grid's name ("PG") unless it is already
// shown as it stands (an article caption, a document property's own name). Readers find a row by
// its key; the translated caption is unique within one grid as well.
struct HeaderItem {
    int key = 0;                // the family's own row number (an enum of the family)
    QString caption;            // caption word, untranslated
    bool translateCaption = true;
    QString field;              // the header field the row shows and an edit writes; "" for none
    HeaderItemKind kind = HeaderItemKind::Text;
    QVariant value;             // the value shown, its default already applied
    QList<HeaderChoice> choices;
    unsigned flags = NoHeaderItemFlags;

    bool has(HeaderItemFlag flag) const { return (flags & flag) != 0; }
};

// A row of a family's table: the key is the family's own enum value.
template <typename Key>
HeaderItem headerItem(Key key, const char* caption, const char* field, HeaderItemKind kind, const QVariant& value,
                      unsigned flags = NoHeaderItemFlags)
{
    HeaderItem i;
    i.key = static_cast<int>(key);
    i.caption = QLatin1String(caption);
    i.field = QLatin1String(field);
    i.kind = kind;
    i.value = value;
    i.flags = flags;
    return i;
}

// One category of the grid with its rows in the order they are shown.
struct HeaderCategory {
    QString caption;            // caption word, untranslated
    bool expanded = false;
    QList<HeaderItem> items;
};

// The whole header grid of one document: its categories in order.
using HeaderItemTable = QList<HeaderCategory>;

// What the window keeps beside the header record that some rows show.
struct WaybillWindowState {
    double markup = 0;              // the incoming window's markup, a fraction
    bool zeroBalanceShown = false;  // the outgoing window's batch list shows empty batches too
};

// Builds the item table of a family from the loaded header record (one row). Raises when a
// choice list cannot be read.
using HeaderItemTableBuilder =
    std::function<HeaderItemTable(Context& ctx, const Recordset& header, const WaybillWindowState& state)>;

// The row of a table with that key; null when the table has none.
inline const HeaderItem* findHeaderItem(const HeaderItemTable& table, int key) {
    for (const HeaderCategory& category : table)
        for (const HeaderItem& item : category.items)
            if (item.key == key)
                return &item;
    return nullptr;
}

} // namespace orv
