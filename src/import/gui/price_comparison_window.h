#pragma once
#include <QList>
#include <QWidget>

namespace orv {

class Context;
class FlexGrid;
struct PriceComparison;

// The supplier price comparison "PriceImportAll": for each goods item given, the latest
// imported price of every supplier that priced anything within the last year, in the national
// currency and in USD, with its date. Per goods item the best price of each currency (the
// lowest; of equal ones the most recent) is on the highlight colour, other suppliers with the
// same lowest national price chosen before it stay italic, and the most recent date is bold.
// Built once when the window is made; it only reads. No command opens it: nothing in the
// program fills the supplier price table it reads.
class PriceComparisonWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    PriceComparisonWindow(Context& ctx, const QList<int>& goods, QWidget* parent = nullptr);

    FlexGrid* grid() const { return m_grid; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const QList<int>& goods);
    void fill(const PriceComparison& comparison);
    void format(const PriceComparison& comparison);

    Context& m_ctx;
    FlexGrid* m_grid = nullptr;
};

} // namespace orv
