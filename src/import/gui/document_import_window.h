#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <memory>

#include "import/document_import.h"
#include "import/gui/import_pane.h"

class QLabel;
class QPushButton;
class QSplitter;

namespace orv {

class Context;
class FlexGrid;
class PropertyGrid;

// What the document import reaches of the program's other windows: the supplier's card and
// picker, and the incoming waybill it filled. The program's sees them through the window
// registry; tests give a fake.
class DocumentImportLinks {
public:
    virtual ~DocumentImportLinks() = default;
    // Opens a new client card with the name filled in.
    virtual void newClient(const QString& name) = 0;
    // The client picker, modal, starting at the given client; the client chosen, nothing when
    // none was.
    virtual std::optional<int> pickClient(int current) = 0;
    // Rereads the incoming waybill window when it is open, after the document was filled.
    virtual void refreshIncomingWaybill() = 0;
};

// The document import window "DocImport" ("Document Import Wizard"): fills the incoming
// document that was active when it opened from a delivery note (.xls). The user answers each
// step by clicking into the sheet: the cells of the number, date, supplier and supporting
// document, the first and last goods row, and the goods name, barcode, article number, quantity
// and purchase price columns; Finish writes the document. The options panel at the left shows
// every pick and takes typed header values and the options.
//
// The state outlives the window: a new opening in the same run starts at the file with the
// header values reset and the goods rows, columns and options of the last use.
class DocumentImportWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    // The workbook is asked for with the file dialog, or with `workbooks`.
    DocumentImportWindow(Context& ctx, std::shared_ptr<DocImportState> state, DocumentImportLinks& links, QWidget* parent = nullptr);
    DocumentImportWindow(Context& ctx, std::shared_ptr<DocImportState> state, DocumentImportLinks& links, WorkbookChooser& workbooks,
                         QWidget* parent = nullptr);
    ~DocumentImportWindow() override;

    int step() const { return m_step; }
    // Runs a step (above 12 runs 12; below 0 is kept and runs nothing).
    void setStep(int step);
    void setNaklNumber(int naklNumber) { m_state->naklNumber = naklNumber; }
    // The first activation asks for the file, and closes the window when none is chosen; later
    // ones make the supplier the active client.
    void Form_Activate();
    // Closes the window (and its frame in the workspace); the unload steps run.
    void closeWindow();

    void CreatePG();
    // Sets an option item's value and look; a column letter before "A" shows "Not Selected".
    // Answers the item's id, "" when there is none of that caption.
    QString ChangePGValue(const QString& caption, const QString& value, bool bold, bool readOnly, const QColor& color, bool selected);
    void InitFlexGrid(int fixedRows, int fixedCols, bool autoSize);

    void FlexExcel_BeforeRowColChange(int newCol, bool& cancel) const;
    void FlexExcel_AfterRowColChange();
    void PG_ValueChanged(const QString& id, const QVariant& value);
    void PG_InplaceButtonDown(const QString& id);

    const DocImportState& state() const { return *m_state; }
    FlexGrid* grid() const { return m_grid; }
    PropertyGrid* options() const { return m_pg; }
    QLabel* prompt() const { return m_prompt; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runStep(int step);
    void stepFile();
    bool supplierFound();
    void stepFill();
    void markStep(const QString& caption, const QString& value, const QColor& color);
    void mark(int row1, int col1, int row2, int col2, const QColor& color);
    QString word(const QString& text) const;
    QString stepWord(const QString& text) const;
    QColor itemColor(const QColor& base) const;
    QColor cellColor(const QColor& base) const;
    QString chooseFile();

    Context& m_ctx;
    std::shared_ptr<DocImportState> m_state;
    DocumentImportLinks& m_links;
    WorkbookFileDialog m_fileDialog;
    WorkbookChooser& m_workbooks;
    QSplitter* m_split = nullptr;
    QLabel* m_paneTitle = nullptr;
    PropertyGrid* m_pg = nullptr;
    QLabel* m_prompt = nullptr;
    FlexGrid* m_grid = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    int m_step = 0;
    bool m_activating = false;
};

} // namespace orv
