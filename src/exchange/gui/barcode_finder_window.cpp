/*
 * Builds a modal dialog that looks up a barcode and hands back one goods name. The Find button and
 * the Enter key both lead to FillListByBarcode, which fills the list; OK or a double click copies
 * the selected name into m_result, and ShowDialog returns it after the dialog has closed.
 */
#include "exchange/gui/barcode_finder_window.h"

#include "exchange/web/barcode_lookup.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace orv {

BarcodeFinderWindow::BarcodeFinderWindow(Context& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_barcode(new QLineEdit(this)), m_list(new QListWidget(this)), m_find(new QPushButton(QStringLiteral("Find"), this))
{
    setObjectName(QStringLiteral("FrmBarcodeFinder"));
    setWindowTitle(QStringLiteral("Barcode Finder"));
    auto* scan = new QLabel(QStringLiteral("Scan barcode here:"), this);
    scan->setObjectName(QStringLiteral("Label1"));
    auto* found = new QLabel(QStringLiteral("Items Found:"), this);
    found->setObjectName(QStringLiteral("Label2"));
    m_barcode->setObjectName(QStringLiteral("txtBarcode"));
    m_list->setObjectName(QStringLiteral("lstGoodsItems"));
    m_find->setObjectName(QStringLiteral("btnFind"));
    // A dialog passes Enter on to an auto-default button. With that turned off on all three
    // buttons, Enter in the barcode field only starts the search and cannot also press OK or
    // Cancel.
    m_find->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(scan);
    top->addWidget(m_barcode, 1);
    top->addWidget(m_find);
    layout->addLayout(top, 0, 0);
    layout->addWidget(found, 1, 0);
    layout->addWidget(m_list, 2, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom, 3, 0);
    resize(672, 307);
    TranslateForm(ctx, this);

    connect(m_find, &QPushButton::clicked, this, [this] { FillListByBarcode(m_barcode->text()); });
    connect(m_barcode, &QLineEdit::returnPressed, this, [this] { FillListByBarcode(m_barcode->text()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { btnOk_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

QString BarcodeFinderWindow::ShowDialog(Context& ctx, QWidget* parent)
{
    BarcodeFinderWindow w(ctx, parent);
    // The return code of exec is not needed: an empty result stands for Cancel and for OK with
    // nothing selected alike, so the caller cannot tell the two apart.
    w.exec();
    return w.result();
}

void BarcodeFinderWindow::FillListByBarcode(const QString& barcode)
{
    // Enter in the barcode field still arrives while Find is off, so the button's state also
    // serves as the mark of a running request and keeps a second one from starting inside it.
    if (!m_find->isEnabled())
        return;
    m_list->clear();
    m_find->setEnabled(false);
    // The request lets the window's events run; the window may be closed meanwhile.
    QPointer<BarcodeFinderWindow> alive(this);
    const std::optional<QStringList> names = GetNamesByBarcode(m_ctx, barcode);
    if (!alive)
        return;
    m_find->setEnabled(true);
    // A lookup without an answer and an answer without names end in the same message, with the
    // list left empty.
    if (!names || names->isEmpty()) {
        ShowMessage(m_ctx, Msg::BarcodeNothingFound, {barcode});
        return;
    }
    m_list->addItems(*names);
}

void BarcodeFinderWindow::btnOk_Click()
{
    QListWidgetItem* item = m_list->currentItem();
    // The current item of a list need not be selected, so both are checked before its text is
    // taken.
    m_result = item && item->isSelected() ? item->text() : QString();
    accept();
}

void BarcodeFinderWindow::btnCancel_Click()
{
    m_result.clear();
    reject();
}

} // namespace orv
