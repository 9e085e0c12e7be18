/*
 * Lists the imported prices of one goods item in a grid that can be sorted by its headings. The
 * constructor reads the rows, binds them to the grid and then calls headClick with the stored
 * column, so the first sort and the captions take the same path as a later click. The window owns
 * the recordset while the grid only points to it, which decides the order of teardown. Closing
 * stores the sorting column and the layout.
 */
#include "import/gui/price_history_window.h"

#include "common/goods/goods_lookups.h"
#include "common/settings/currency.h"
#include "db/query_runner.h"
#include "import/price_comparison.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/window_layout.h"
#include "ui/sort_text.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

const QString PriceHistoryWindow::kName = QStringLiteral("PriceImportHistory");

namespace {

const QString kGridName = QStringLiteral("PrImportTDBGrid");
// The same key is used to read the sorting column on opening and to write it on closing.
const QString kHistoryGrid = QStringLiteral("PriceImportHistory!PrImportTDBGrid");
// The first visible column, as captions hides column 0.
constexpr int kDefaultSortingColumn = 1;
// In twips, 1440 to the inch: the width is 8 inches.
constexpr int kDesignWidth = 11520;
constexpr int kDesignHeight = 6465;

} // namespace

PriceHistoryWindow::PriceHistoryWindow(Context& ctx, int goods, QWidget* parent) : QWidget(parent, Qt::Tool), m_ctx(ctx)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("History of the imported data on goods from prices"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("gridCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_caption);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGridName);
    m_grid->setEmptyRows(false);
    layout->addWidget(m_grid, 1);
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    connect(m_grid, &DataGrid::headClick, this, &PriceHistoryWindow::headClick);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        // The currency and goods names must be there before headClick, which ends by putting them
        // into the captions.
        m_money = MoneyName(m_ctx);
        m_goodsName = GetTovarName(m_ctx, goods);
        m_rows = OpenRecordset(m_ctx.mainConnection(), priceHistorySql(), {goods});
        // Bound before headClick, which checks the column against the grid's own count. A stored
        // column outside that range leaves the rows unsorted.
        m_grid->setDataSource(m_rows.get());
        headClick(setting::read(m_ctx, setting::SortingColumn.withDefault(kHistoryGrid, kDefaultSortingColumn)));
    });
}

// Members are destroyed before the child widgets, so without this the grid would outlive m_rows
// and still point to it.
PriceHistoryWindow::~PriceHistoryWindow() { m_grid->setDataSource(nullptr); }

QString PriceHistoryWindow::caption() const { return m_caption->text(); }

void PriceHistoryWindow::headClick(int column)
{
    guarded(m_ctx, QStringLiteral("PrImportTDBGrid_HeadClick"), [&] {
        // An empty list keeps the statement's order and shows no sort mark.
        if (m_rows && m_rows->recordCount() > 0 && column >= 0 && column < m_grid->columnCount()) {
            // The bookmark is taken before the sort and set again after it, so the clerk stays on
            // the same record.
            const auto bookmark = m_grid->bookmark();
            const bool descending = SortReverse(*m_rows, m_grid->column(column)->dataField());
            ListHeadClick(*m_grid, column, descending);
            if (bookmark)
                m_grid->setBookmark(*bookmark);
        }
        // Outside the condition, so an empty list gets its captions too.
        captions();
    });
}

void PriceHistoryWindow::captions()
{
    const auto word = [&](const QString& w) { return TranslateWord(m_ctx, w, kName, kGridName); };
    m_caption->setText(word(QStringLiteral("History of the imported data from prices on good:")) + QLatin1Char(' ') + m_goodsName);
    // Columns 0 to 14 are addressed by position below, so their order must match that of
    // priceHistorySql(). With fewer, as when the reading failed, only the line above the grid is
    // written.
    if (m_grid->columnCount() < 15)
        return;
    m_grid->column(0)->setVisible(false);
    m_grid->column(0)->setCanFocus(false);   // the row's key, not offered to the clerk
    const QString usd = word(QStringLiteral("USD"));
    const QString retail = word(QStringLiteral("cena_rozn"));
    const QStringList fixed{word(QStringLiteral("point_1.Name_point")), word(QStringLiteral("Goods item name, synonym")),
                            word(QStringLiteral("Date of renovation")), retail + QStringLiteral(", ") + m_money, retail + QStringLiteral(", ") + usd};
    for (int c = 0; c < fixed.size(); ++c)
        m_grid->column(1 + c)->setCaption(fixed.at(c));
    // Discount d is in column 5 + d for the national currency and 9 + d for USD: discount 3 is in
    // columns 8 and 12.
    for (int d = 1; d <= 4; ++d) {
        // The number is put in before the translation, so each discount is a phrase of its own to
        // translate.
        const QString discount = word(QStringLiteral("Discount %1").arg(d));
        m_grid->column(5 + d)->setCaption(discount + QStringLiteral(", ") + m_money);
        m_grid->column(9 + d)->setCaption(discount + QStringLiteral(", ") + usd);
    }
    m_grid->column(14)->setCaption(word(QStringLiteral("Presence of goods")));
}

void PriceHistoryWindow::closeEvent(QCloseEvent* event)
{
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        setting::write(m_ctx, setting::SortingColumn(kHistoryGrid), GetSortingColumn(*m_grid));
        SaveFormLayout(m_ctx, this);
    });
    QWidget::closeEvent(event);
}

} // namespace orv
