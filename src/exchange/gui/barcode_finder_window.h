#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv {

class Context;

// The window "FrmBarcodeFinder": a barcode typed or scanned, the goods names an outside goods
// catalogue knows for it, and the name chosen handed back. While the catalogue is asked the
// window keeps answering, its Find button off.
class BarcodeFinderWindow : public QDialog {
    Q_OBJECT
public:
    explicit BarcodeFinderWindow(Context& ctx, QWidget* parent = nullptr);

    // Shows the window modally: the name chosen with OK, or the empty text.
    static QString ShowDialog(Context& ctx, QWidget* parent = nullptr);

    // Fills the list with the names found for the barcode; message 4783 when there is none.
    void FillListByBarcode(const QString& barcode);
    QString result() const { return m_result; }

    QLineEdit* txtBarcode() const { return m_barcode; }
    QListWidget* lstGoodsItems() const { return m_list; }
    QPushButton* btnFind() const { return m_find; }

private:
    void btnOk_Click();
    void btnCancel_Click();

    Context& m_ctx;
    QLineEdit* m_barcode;
    QListWidget* m_list;
    QPushButton* m_find;
    QString m_result;
};

} // namespace orv
