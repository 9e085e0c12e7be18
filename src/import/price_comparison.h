#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orv {

class Connection;

// One supplier's latest imported price of a goods item.
struct SupplierPrice {
    double price = 0;
    double priceDol = 0;
    // None when the row carries no date: such a price takes no part in the marking.
    std::optional<QDateTime> date;
};

// How a supplier's cells of a goods item are marked.
struct PriceMarks {
    // The national price is one of the lowest, chosen before a later one of the same price.
    bool italic = false;
    // The best price: the lowest, of equal ones the most recent (of equal dates the leftmost).
    bool best = false;
    bool bestDol = false;
    // The most recent date of the goods item (the leftmost of equal dates).
    bool latest = false;
};

struct ComparedItem {
    int tovarNumber = 0;
    QString name;
    // One per supplier, in the suppliers' order; none when the supplier has no price for it.
    QList<std::optional<SupplierPrice>> prices;
    QList<PriceMarks> marks;
};

// The suppliers' latest prices of goods items side by side, as the comparison view shows them.
struct PriceComparison {
    // The suppliers with a price dated after the bound, by number; their names ("" when the
    // supplier is gone).
    QList<int> suppliers;
    QStringList supplierNames;
    QList<ComparedItem> items;
};

// Builds the comparison of the goods items (in the order given, each once, 0 left out) over
// the suppliers that priced anything after `since`; each cell holds the supplier's latest price
// of the item however old it is. A few statements whatever the number of items and suppliers.
PriceComparison comparePrices(Connection& db, const QList<int>& goods, const QDateTime& since);

// Marks the lowest prices and the latest date of each item (prices compared as shown, to the
// cent, by their absolute value; zero never counts as lowest).
void markComparison(PriceComparison& comparison);

// The history of a goods item's imported prices: supplier, the supplier's name for the goods,
// date, the five prices in both currencies, presence; newest first, suppliers that are gone
// left out.
struct PriceHistoryRow {
    int number = 0;
    QString supplier;
    QString extName;
    QDateTime date;
    double prices[5] = {};
    double pricesDol[5] = {};
    bool present = false;
};
QList<PriceHistoryRow> priceHistory(Connection& db, int tovarNumber);
// The statement of that history, the goods item bound to its one mark; its fields in the order
// the history view shows them: number, supplier, the supplier's name of the goods, date, the
// national and USD price, the four national discount prices, the four USD ones, presence.
QString priceHistorySql();

} // namespace orv
