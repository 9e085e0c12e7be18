#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "cash/cash_amounts.h"
#include "platform/ribbon/command_ids.h"
#include "db/recordset.h"

class ORVTextBox;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ShadowLabel;

namespace orv {

class Context;
class DataCombo;
class WindowShell;

// The cash document window "CashOrder": one pay-in slip, payment order, cash transfer or client
// debt correction, the one its opening names. It shows who pays and who receives, the
// article, the agent, the amounts in both currencies with the payment rate, the supporting text,
// the document the payment is bound to (or automatic binding) and the approval state. Approve,
// Roll back and Print go to their commands (Approve, RollBack, DocumentToReport), which post
// through the cash posting in a transaction of their own and then reread the window. A document
// not approved keeps the window's edits, saved without asking when it closes.
class CashOrderWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    // The window runs its buttons' commands as the ribbon does, selects the main ribbon's
    // "Actions" tab and asks for the ribbon's state to be refreshed through the shell.
    CashOrderWindow(Context& ctx, WindowShell& shell, int doc, QWidget* parent = nullptr);
    ~CashOrderWindow() override;

    int documentNumber() const { return m_doc; }
    // The document shown was made by the command that opened it: closed with no amount (and
    // nothing naming it, not approved), it is deleted, as though never made.
    void documentIsNew(int naklNumber) { m_newDoc = naklNumber == m_doc ? naklNumber : 0; }
    int documentType() const { return m_type; }
    bool hasDocument() const;

    // (Re)loads the document and its lists and sets the look for its approval state; false
    // after a reported failure.
    bool DataRefresh();
    // Rebuilds the list of documents the payment may be bound to.
    void BundleDocRequery();
    // Writes the edits into the document row when it is not approved.
    void savePendingEdits();
    // The document is gone from the books (deleted from the journal): the window closes, its
    // edits unsaved.
    void dropDeletedDocument();

    // The user's steps, as the controls run them.
    void summaAfterUpdate();
    void summaDolAfterUpdate();
    void kursGotFocus();
    void kursAfterUpdate();
    void btnZero_Click();
    void btnBundleDocClear_Click();
    void btnCommAgentClear_Click();
    void point2Changed();
    void bundleDocChosen();
    void btnApprove_Click();
    void btnRollBack_Click();
    void btnPrint_Click();
    void Form_Activate();
    void Form_Deactivate();

    CashAmounts amounts() const { return m_amounts; }
    // The document row as the window holds it (with edits not yet saved).
    Recordset* row() const { return m_row.get(); }
    ShadowLabel* title() const { return m_title; }
    DataCombo* point1List() const { return m_point1; }
    DataCombo* point2List() const { return m_point2; }
    DataCombo* articleList() const { return m_articl; }
    DataCombo* agentList() const { return m_agent; }
    DataCombo* bundleList() const { return m_bundle; }
    ORVTextBox* summa() const { return m_summa; }
    ORVTextBox* summaDol() const { return m_summaDol; }
    ORVTextBox* kurs() const { return m_kurs; }
    QLineEdit* state() const { return m_utver; }
    QLineEdit* docNumber() const { return m_docNumber; }
    QCheckBox* paymentInUsd() const { return m_rDol; }
    QCheckBox* adjustRate() const { return m_kursCalc; }
    QCheckBox* autoPayment() const { return m_autoPayment; }
    QCheckBox* writeOff() const { return m_writeOff; }
    QPushButton* zeroButton() const { return m_zero; }
    QPushButton* approveButton() const { return m_approve; }
    QPushButton* rollBackButton() const { return m_rollBack; }
    QDateEdit* approvalDate() const { return m_dateUtv; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadRow();
    void showAmounts();
    void amountsStepped(AmountStep step);
    void boldPayingAmount();
    void autoPaymentToggled(bool on);
    void setLook(bool approved);
    void applyType();
    void requeryLists();
    void openArticles(bool approved);
    void openAgents();
    void setUtverText();
    void setCaption();
    void unload();

    Context& m_ctx;
    WindowShell& m_shell;
    int m_doc = 0;
    int m_newDoc = 0;
    int m_type = 0;
    RecordsetPtr m_row;
    RecordsetPtr m_point1Rows, m_point2Rows, m_articlRows, m_agentRows, m_bundleRows;
    CashAmounts m_amounts;
    double m_oldKurs = 0;
    bool m_firstLoad = true;
    bool m_loading = false;
    bool m_layoutLoaded = false;
    bool m_unloaded = false;
    bool m_dropped = false;

    ShadowLabel* m_title = nullptr;
    QLineEdit* m_docNumber = nullptr;
    QLineEdit* m_utver = nullptr;
    QDateEdit* m_dateUtv = nullptr;
    QLabel* m_payerLabel = nullptr;
    QLabel* m_receiverLabel = nullptr;
    DataCombo* m_point1 = nullptr;
    DataCombo* m_point2 = nullptr;
    DataCombo* m_articl = nullptr;
    DataCombo* m_agent = nullptr;
    DataCombo* m_bundle = nullptr;
    QLabel* m_agentLabel = nullptr;
    QLabel* m_bundleLabel = nullptr;
    QPushButton* m_agentClear = nullptr;
    QPushButton* m_bundleClear = nullptr;
    ORVTextBox* m_summa = nullptr;
    ORVTextBox* m_summaDol = nullptr;
    ORVTextBox* m_kurs = nullptr;
    QCheckBox* m_rDol = nullptr;
    QCheckBox* m_kursCalc = nullptr;
    QCheckBox* m_autoPayment = nullptr;
    QCheckBox* m_writeOff = nullptr;
    QPushButton* m_zero = nullptr;
    QPlainTextEdit* m_osn = nullptr;
    QPushButton* m_approve = nullptr;
    QPushButton* m_rollBack = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QGridLayout* m_grid = nullptr;
    int m_pointsRow = 0;
};

} // namespace orv
