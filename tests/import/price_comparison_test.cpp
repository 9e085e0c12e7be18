#include "import/price_comparison.h"

#include "import/import_fixture.h"

namespace orv::test {
namespace {

// Four suppliers and the milk, bread and kefir: the lowest price twice (the right one newer),
// a zero and a negative price, a row without a date, a supplier whose only recent price is of
// another item, and one whose prices are all older than the bound.
class PriceComparisonTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_bread = goods(QStringLiteral("Хлеб"), {});
        m_kefir = goods(QStringLiteral("Кефир"), {});
        for (const char* name : {"Alpha", "Beta", "Gamma", "Old"})
            m_suppliers << insert(QStringLiteral("point"), QStringLiteral("point_number"), {{"name_point", name}, {"post", 1}});
    }
    void price(int supplier, int tovar, double national, double dol, const QVariant& date)
    {
        insert(QStringLiteral("price_import_jrn"), QStringLiteral("price_import_jrn_number"),
               {{"point_number", m_suppliers[supplier]}, {"tovar_number", tovar}, {"cena_price1", national}, {"cena_price1_dol", dol},
                {"tovar_last_update_date", date}});
    }
    // An item's cells as "price/dol date marks" per supplier, "X" for none; marks: i italic,
    // B best, D best in dollars, L latest date.
    static QString row(const ComparedItem& item)
    {
        QStringList cells;
        for (int i = 0; i < item.prices.size(); ++i) {
            if (!item.prices[i]) {
                cells << QStringLiteral("X");
                continue;
            }
            const SupplierPrice& p = *item.prices[i];
            const PriceMarks& m = item.marks[i];
            QString marks = QString(m.italic ? "i" : "") + (m.best ? "B" : "") + (m.bestDol ? "D" : "") + (m.latest ? "L" : "");
            cells << QStringLiteral("%1/%2 %3 %4").arg(p.price).arg(p.priceDol).arg(p.date ? p.date->toString("MM-dd") : "---", marks).trimmed();
        }
        return item.name + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
    }

    QDateTime day(int month, int d) { return QDateTime(QDate(2024, month, d), QTime(10, 0)); }
    QList<int> m_suppliers;
    int m_bread = 0;
    int m_kefir = 0;
};

TEST_P(PriceComparisonTest, BestPricesAndLatestDates)
{
    // Milk: Alpha and Gamma both 30 (Gamma newer, best); Beta 35 and the newest date; an older
    // Alpha row does not count.
    price(0, m_milk, 29, 0.5, day(1, 1));
    price(0, m_milk, 30, 0.75, day(3, 1));
    price(1, m_milk, 35, 0.7, day(3, 20));
    price(2, m_milk, 30, 0.8, day(3, 10));
    // Bread: Alpha 0 (never lowest), Beta -12 (12 by its size), Gamma 12 without a date.
    price(0, m_bread, 0, 0, day(3, 1));
    price(1, m_bread, -12, 0.3, day(2, 1));
    price(2, m_bread, 12, 0.2, QVariant());
    // Old's only price is before the bound: no column, though it priced the milk.
    price(3, m_milk, 1, 0.01, day(1, 5));
    PriceComparison c = comparePrices(db(), {m_milk, m_bread, m_milk, 0, m_kefir}, day(2, 1).addSecs(-60));
    markComparison(c);
    EXPECT_EQ(c.supplierNames, (QStringList{"Alpha", "Beta", "Gamma"}));
    QStringList rows;
    for (const ComparedItem& item : c.items)
        rows << row(item);
    EXPECT_TEXTS(rows, (QStringList{"Молоко 1 л: 30/0.75 03-01 i | 35/0.7 03-20 DL | 30/0.8 03-10 B",
                                    "Хлеб: 0/0 03-01 L | -12/0.3 02-01 BD | 12/0.2 ---",
                                    "Кефир: X | X | X"}));
}

TEST_P(PriceComparisonTest, HistoryNewestFirstWithoutGoneSuppliers)
{
    price(0, m_milk, 30, 0.75, day(3, 1));
    price(1, m_milk, 35, 0.7, day(3, 20));
    price(1, m_bread, 10, 0.2, day(3, 21));
    db().execute(QStringLiteral("update price_import_jrn set point_number=9999 where cena_price1=30"));
    price(2, m_milk, 31, 0.8, day(2, 1));
    QStringList rows;
    for (const PriceHistoryRow& r : priceHistory(db(), m_milk))
        rows << QStringLiteral("%1 %2 %3").arg(r.supplier, r.date.toString("MM-dd")).arg(r.prices[0]);
    EXPECT_TEXTS(rows, (QStringList{"Beta 03-20 35", "Gamma 02-01 31"}));
}

ORV_ON_BOTH_ENGINES(PriceComparisonTest);

} // namespace
} // namespace orv::test
