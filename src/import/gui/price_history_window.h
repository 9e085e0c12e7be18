#pragma once
#include <QWidget>

#include "db/recordset.h"

class QLabel;

namespace orv {

class Context;
class DataGrid;

// The supplier price history "PriceImportHistory" of the goods item its opening names: every imported
// price of every supplier still in the books, with the supplier's own name of the goods, the
// date, the five prices in both currencies and the presence flag. A tool window of its own; it
// only reads. A heading click sorts by its column (a second click the other way); the sorted
// column is kept for the next opening. No command opens it: nothing in the program fills the
// supplier price table it reads.
class PriceHistoryWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    PriceHistoryWindow(Context& ctx, int goods, QWidget* parent = nullptr);
    ~PriceHistoryWindow() override;

    DataGrid* grid() const { return m_grid; }
    QString caption() const;
    // A click on the heading of the column.
    void headClick(int column);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void captions();

    Context& m_ctx;
    DataGrid* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    RecordsetPtr m_rows;
    QString m_money;
    QString m_goodsName;
};

} // namespace orv
