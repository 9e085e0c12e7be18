#include "import/goods_roles.h"
#include "import/goods_table.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

RoleTexts texts()
{
    RoleTexts t;
    t.notSelected = QStringLiteral("Not Selected");
    t.usd = QStringLiteral("USD");
    for (const GoodsRole role : allGoodsRoles()) {
        const int level = priceLevelOf(role);
        t.names << (level == 0 ? roleWord(role) : QStringLiteral("Price %1%2").arg(level).arg(isTwin(role) ? QStringLiteral(" USD") : QString()));
    }
    return t;
}

// Picks in the role row, one after the other, over four sheet columns of which column 4 holds no
// data: the header after each pick, the roles it holds and whether "Prepare" may run.
TEST(GoodsRoles, PicksInTheRoleRow)
{
    struct Pick {
        int column;
        const char* text;
        QStringList header;   // columns 1 to 4
        QList<int> reset;
        bool refused;
        bool ready;
    };
    const QList<Pick> picks = {
        {1, "Category", {"Category", "Not Selected", "Not Selected", "Not Selected"}, {}, false, false},
        {2, "goods item", {"Category", "goods item", "Not Selected", "Not Selected"}, {}, false, true},
        // A role another column holds moves to the new column.
        {3, "Category", {"Not Selected", "goods item", "Category", "Not Selected"}, {1}, false, true},
        // A level and its own twin never stand together; another level's twin may.
        {1, "Price 2", {"Price 2", "goods item", "Category", "Not Selected"}, {}, false, true},
        {4, "Price 2 USD", {"Not Selected", "goods item", "Category", "Price 2 USD"}, {1}, false, true},
        {1, "Price 3", {"Price 3", "goods item", "Category", "Price 2 USD"}, {}, false, true},
        {1, "Price 2", {"Price 2", "goods item", "Category", "Not Selected"}, {4}, false, true},
        // "Not Selected" takes the role away.
        {2, "Not Selected", {"Price 2", "Not Selected", "Category", "Not Selected"}, {}, false, false},
        // A goods column without data is refused; the pass goes on and the other roles stand.
        {4, "Goods Item", {"Price 2", "Not Selected", "Category", "Not Selected"}, {4}, true, false},
    };
    const RoleTexts t = texts();
    QStringList header{"", "Not Selected", "Not Selected", "Not Selected", "Not Selected"};
    for (const Pick& p : picks) {
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QLatin1String(p.text)).arg(p.column).toStdString());
        header[p.column] = QString::fromUtf8(p.text);
        const RolePass pass = assignRoles(header, p.column, t, [](int column) { return column != 4; });
        EXPECT_EQ(header.mid(1), p.header);
        EXPECT_EQ(pass.reset, p.reset);
        EXPECT_EQ(pass.refused, p.refused);
        EXPECT_EQ(pass.columns.ready(), p.ready);
        for (int c = 1; c <= 4; ++c) {
            if (header[c] != QStringLiteral("Not Selected")) {
                EXPECT_TRUE(pass.held.contains(c)) << c;
            }
        }
    }
    const RolePass last = assignRoles(header, 1, t, [](int) { return true; });
    EXPECT_EQ(last.columns.column(GoodsRole::Price2), 1);
    EXPECT_EQ(last.columns.column(GoodsRole::Category), 3);
    EXPECT_EQ(last.columns.chosenCount(), 2);
}

TEST(GoodsRoles, TheDropDownListsTwentyEntriesInItsOwnOrder)
{
    const QStringList list = roleDropDown(texts());
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.mid(0, 7), (QStringList{"Not Selected", "Category", "Goods Item", "Unit of Measure", "Goods Producer", "Articul", "Bar Code"}));
    EXPECT_EQ(list.mid(10, 3), (QStringList{"Price 1", "Price 1 USD", "Price 2"}));
}

TEST(GoodsTable, RowsOfTheSheet)
{
    RoleColumns roles;
    roles.setColumn(GoodsRole::Category, 1);
    roles.setColumn(GoodsRole::GoodsItem, 2);
    roles.setColumn(GoodsRole::BarCode, 3);
    roles.setColumn(GoodsRole::CenaZak, 4);
    roles.setColumn(GoodsRole::PriceDol1, 5);
    const QString longName(300, QLatin1Char('x'));
    const QList<QStringList> sheet = {
        {"", "", "before", "", "", ""},
        {"", " Tea ", "  green  ", "1, 2", "12,50", ""},
        {"", "", longName, "", "12.50", "n/a"},
        {"", "Coffee", "arabica", "", " ", "3"},
        {"", "", "robusta", "", "", ""},
    };
    const GoodsTable t = buildGoodsTable(sheet, roles, [](const QString& s) {
        QString c = s;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = c.toDouble(&ok);
        return ok ? d : 0.0;
    });
    ASSERT_EQ(t.rows.size(), 5);
    QStringList categories;
    for (const GoodsRow& r : t.rows)
        categories << r.category;
    // Empty category cells take the one above; none above stays empty.
    EXPECT_EQ(categories, (QStringList{"", "Tea", "Tea", "Coffee", "Coffee"}));
    EXPECT_EQ(t.rows[1].name, QStringLiteral("green"));
    EXPECT_EQ(t.rows[2].name.size(), 250);
    EXPECT_EQ(t.rows[1].cenaZak, 12.5);
    EXPECT_EQ(t.rows[2].cenaZak, 12.5);
    EXPECT_EQ(t.rows[3].cenaZak, std::nullopt);
    // Text in a number column is no 0: the row carries the cell it cannot take.
    EXPECT_EQ(t.rows[2].twins[0], std::nullopt);
    ASSERT_TRUE(t.rows[2].refused.has_value());
    EXPECT_EQ(t.rows[2].refused->role, GoodsRole::PriceDol1);
    EXPECT_EQ(t.rows[2].refused->problem, QStringLiteral("is no number"));
    EXPECT_EQ(t.texts(QStringLiteral(",")).value(2).value(3), QStringLiteral("n/a"));
    EXPECT_FALSE(t.rows[1].refused.has_value());
    EXPECT_EQ(t.rows[3].twins[0], 3.0);
    EXPECT_EQ(t.rows[1].quantity, std::nullopt);
    // Shown in the table's order: the price columns before the barcodes.
    EXPECT_EQ(t.shownRoles(), (QList<GoodsRole>{GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::CenaZak, GoodsRole::PriceDol1, GoodsRole::BarCode}));
    EXPECT_EQ(t.texts(QStringLiteral(",")).value(1), (QStringList{"Tea", "green", "12,5", "", "1, 2"}));
}

} // namespace
} // namespace orv::test
