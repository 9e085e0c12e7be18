#pragma once
#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include "import/goods_roles.h"
#include "import/goods_run.h"
#include "import/goods_table.h"
#include "import/gui/import_pane.h"

class QLabel;
class QPushButton;
class QSplitter;

namespace orv {

class Context;
class FlexGrid;
class PropertyGrid;
struct SheetLayout;

// The goods import window "TovarImport" ("Excel Import Wizard"): a price sheet (.xls) becomes
// goods items, categories, units, prices and barcodes, and optionally a purchase invoice. The
// options panel at the left is the wizard's checklist; the sheet at the right. Its steps:
// 0 set-up, 1 open the workbook, 2 take the first data row (a role row goes above the data, in
// which each column gets its role from a drop-down), 3 prepare the data table, 4 import it.
class GoodsImportWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    // The run's invoice comes from `invoices`; the workbook is asked for with the file dialog,
    // or with `workbooks`.
    GoodsImportWindow(Context& ctx, PurchaseInvoiceMaker& invoices, QWidget* parent = nullptr);
    GoodsImportWindow(Context& ctx, PurchaseInvoiceMaker& invoices, WorkbookChooser& workbooks, QWidget* parent = nullptr);
    ~GoodsImportWindow() override;

    int step() const { return m_step; }
    // Runs a step (0 or less runs 0, above 4 runs 4); a failure is reported under the step.
    void setStep(int step);

    // The options panel rebuilt with its starting values.
    void CreatePG();
    // Finds the option by its shown caption and sets its value and look; "" when there is none.
    QString ChangePGValue(const QString& caption, const QString& value, bool bold, bool readOnly, const QColor& color, bool selected);
    // Lays the sheet out: the fixed rows and row-number columns kept, columns fitted when asked.
    void InitFlexGrid(int fixedRows, int fixedCols, bool autoSize);

    // The grid's notifications.
    void FlexExcel_RowColChange();
    void FlexExcel_AfterEdit(int row, int col);
    void PG_ValueChanged(const QString& id, const QVariant& value);
    void PG_ButtonClick(const QString& id);
    void btnPrepare_Click();
    void btnImport_Click();

    FlexGrid* grid() const { return m_grid; }
    PropertyGrid* options() const { return m_pg; }
    QPushButton* prepareButton() const { return m_prepare; }
    QPushButton* importButton() const { return m_import; }
    QLabel* helpText() const { return m_help; }
    QSplitter* splitter() const { return m_split; }
    const RoleColumns& roles() const { return m_roles; }
    const GoodsTable& table() const { return m_table; }
    int firstDataRow() const { return m_firstDataRow; }
    bool priceMethodMarkup() const { return m_priceMethod; }
    bool purchaseInvoiceCreate() const { return m_createInvoice; }
    const QString& excelFileName() const { return m_excelFileName; }
    // The id of a role's option item.
    static QString roleItem(GoodsRole role);

private:
    void runStep(int step);
    void stepSetUp();
    void stepOpen();
    void stepFirstRow();
    void stepPrepare();
    void stepImport();
    void showRoleItems();
    QString word(const QString& text, const QString& control) const;
    QColor red() const { return QColor(255, 0, 0); }
    QColor windowText() const;
    SheetLayout sheetLayout(int fixedRows, int fixedCols, bool autoSize) const;
    void applyGridFont();
    QString chooseFile();

    Context& m_ctx;
    PurchaseInvoiceMaker& m_invoices;
    WorkbookFileDialog m_fileDialog;
    WorkbookChooser& m_workbooks;
    QSplitter* m_split = nullptr;
    QLabel* m_paneTitle = nullptr;
    PropertyGrid* m_pg = nullptr;
    QLabel* m_help = nullptr;
    QPushButton* m_prepare = nullptr;
    QPushButton* m_import = nullptr;
    FlexGrid* m_grid = nullptr;
    QHash<QString, QString> m_helpTexts;

    int m_step = 0;
    QString m_excelFileName;
    int m_firstDataRow = 0;
    bool m_roleRowAdded = false;
    RoleColumns m_roles;
    GoodsTable m_table;
    PriceLevelNames m_prices;
    RoleTexts m_gridRoles;
    RoleTexts m_itemRoles;
    bool m_priceMethod = false;
    bool m_createInvoice = false;
    bool m_running = false;
};

} // namespace orv
