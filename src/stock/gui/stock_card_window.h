#pragma once
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "windowkit/gui/window_shell.h"
#include "db/recordset.h"

class QCheckBox;
class QDateEdit;
class ORVTextBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace orv::ribbon {
class CommandBars;
}

namespace orv {

class CalculationGrid;
class Context;
class DataGrid;
class DateViewer;
struct CellStyle;

// The stock record card "reestr_card": one batch, the one its opening names, with its
// goods item, department, prices and the average purchase cost of what remains; on its tabs the
// receipts that fed it, its movements for a period (in detail or summed), the reservations of
// its goods at its department, and its goods picture. It writes only the batch's comment and
// minimum quantity (Apply). While it is the active window it refreshes its batch and lists as
// RefreshGrid says, and closes when the batch is gone.
class StockCardWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;
    enum Page { Details = 0, Movements = 1, Reserve = 2, Picture = 3 };

    // What the card asks of the program: the main window's shell (a command run as the ribbon
    // does: Edit opens a document, DocumentToReport prints; the context menus; the refresh of the
    // ribbon's state) and the goods card of an item shown.
    struct Services {
        WindowShell* shell = &detachedShell();
        std::function<void(int tovarNumber)> showGoodsCard;
    };
    StockCardWindow(Context& ctx, Services services, int batch, QWidget* parent = nullptr);
    ~StockCardWindow() override;

    int batch() const { return m_batch; }
    void btnApply_Click();
    void btnCancel_Click();
    void btnGoods_Click();
    void btnAllPeriod_Click();
    // Reruns the movement list, the receipts list.
    void do_c_m_q();
    bool do_r_g_q();
    // Arms or runs the delayed refresh as RefreshGrid says; a full one runs at once.
    void RefreshAlg(bool full = false);
    // One refresh pass: the batch and the receipts and movements read again; the card closes
    // when the batch is gone.
    void refreshPass(bool asked = false);
    void Form_Activate();
    void Form_Deactivate();

    QDateTime startDate() const;
    QDateTime endDate() const;
    void setStartDate(const QDateTime& date);
    void setEndDate(const QDateTime& date);
    int selectedPage() const;
    // The batch of the movement list's current row; none when it is empty.
    std::optional<int> currentMovementBatch() const;
    // The document of the current row of the list the shown page holds (receipts, movements,
    // reservations); 0 for none.
    int currentDocument() const;

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* field(const QString& name) const;
    ORVTextBox* minimumQuantity() const { return m_kolMin; }
    QLineEdit* comment() const { return m_comment; }
    QCheckBox* inDetail() const { return m_inDetail; }
    QCheckBox* showUsedUp() const { return m_showNull; }
    DataGrid* receipts() const { return m_receiptGrid; }
    DataGrid* movements() const { return m_moveGrid; }
    DataGrid* reservations() const { return m_rezervGrid; }
    QTimer* refreshTimer() const { return m_timer; }
    QPushButton* printButton() const { return m_print; }
    // The components of a produced item under a receipt of the detailed movements.
    CalculationGrid* calculation() const { return m_calc; }
    QLabel* picture() const { return m_picture; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* buildDetails();
    QWidget* buildMovements();
    void fillHeader(Recordset& row);
    void loadPicture(Recordset& row);
    void doRezervListQuery();
    void tabChanged();
    void styleMove(int row, CellStyle& style) const;
    void styleMoveCell(int row, int column, CellStyle& style) const;
    void styleReceipt(int row, CellStyle& style) const;
    void rowChanged(DataGrid* grid);
    void showMenu(DataGrid* grid, const QPoint& position);
    void selectActionsTab();
    void menuUpdate();
    void unload();

    Context& m_ctx;
    Services m_services;
    int m_batch = 0;
    QTabWidget* m_tabs = nullptr;
    ORVTextBox* m_kolMin = nullptr;
    QLineEdit* m_comment = nullptr;
    QCheckBox* m_tara = nullptr;
    QCheckBox* m_showNull = nullptr;
    QCheckBox* m_inDetail = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    DateViewer* m_period = nullptr;
    DataGrid* m_receiptGrid = nullptr;
    DataGrid* m_moveGrid = nullptr;
    DataGrid* m_rezervGrid = nullptr;
    CalculationGrid* m_calc = nullptr;
    QString m_goodsName;
    bool m_produced = false;
    QLabel* m_picture = nullptr;
    QPushButton* m_goods = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_print = nullptr;
    QTimer* m_timer = nullptr;
    RecordsetPtr m_receiptRows, m_receiptClone, m_moveRows, m_moveClone, m_rezervRows, m_rezervClone;
    bool m_skipFirstTick = true;
    bool m_layoutLoaded = false;
    bool m_unloaded = false;
};

} // namespace orv
