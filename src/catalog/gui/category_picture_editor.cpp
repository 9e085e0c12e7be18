#include "catalog/gui/category_picture_editor.h"

#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/uihost.h"
#include "workstation/file_choice.h"
#include "workstation/gui/file_pickers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kFormName = QStringLiteral("CategoryPictureEditor");
constexpr int kDesignWidth = 11490;
constexpr int kDesignHeight = 6525;

QPushButton* button(QWidget* parent, const char* name, const char* caption, bool bold)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setBold(bold);
    b->setFont(f);
    return b;
}

} // namespace

CategoryPictureEditor::CategoryPictureEditor(Context& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Picture Editor"));
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    m_askFile = [this](const QString& title, const QString& filter) {
        return OpenFileDialog(this, m_ctx.paths(), title, QString(), QString(), filter);
    };
    auto* layout = new QGridLayout(this);
    m_name = new QLabel(QStringLiteral("Label1"), this);
    m_name->setObjectName(QStringLiteral("Label1"));
    auto* macroLabel = new QLabel(QStringLiteral("Macrogroup Id:"), this);
    macroLabel->setObjectName(QStringLiteral("Label2"));
    m_macroGroup = new QLineEdit(this);
    m_macroGroup->setObjectName(QStringLiteral("txtMacroGroupId"));
    m_macroGroup->setReadOnly(true);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image->setMinimumSize(1, 1);
    m_image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_image->installEventFilter(this);
    auto* load = button(this, "btnLoad", "Load Picture", true);
    auto* clear = button(this, "btnClear", "Clear", false);
    auto* apply = button(this, "btnApply", "Apply", true);
    auto* cancel = button(this, "btnCancel", "Cancel", false);
    auto* macroRow = new QHBoxLayout;
    macroRow->addWidget(macroLabel);
    macroRow->addWidget(m_macroGroup);
    macroRow->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(load);
    side->addWidget(clear);
    side->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(apply);
    bottom->addWidget(cancel);
    bottom->addStretch(1);
    layout->addWidget(m_name, 0, 0, 1, 2);
    layout->addLayout(macroRow, 1, 0, 1, 2);
    layout->addWidget(m_image, 2, 0);
    layout->addLayout(side, 2, 1);
    layout->addLayout(bottom, 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    connect(load, &QPushButton::clicked, this, [this] { btnLoad_Click(); });
    connect(clear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
    connect(apply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    TranslateForm(m_ctx, this);
    LoadFormLayout(m_ctx, this);
}

void CategoryPictureEditor::LoadData(int katNumber)
{
    m_ctx.ui.setBusy(true);
    struct Normal {
        Context& ctx;
        ~Normal() { ctx.ui.setBusy(false); }
    } normal{m_ctx};
    m_row.load(m_ctx, katNumber);
    if (!m_row.hasRow())
        return;
    m_name->setText(m_row.name());
    m_macroGroup->setText(m_row.macroGroupId());
    showPicture(m_row.picture());
}

void CategoryPictureEditor::btnLoad_Click()
{
    guarded(m_ctx, QStringLiteral("btnLoad_Click"), [&] {
        const QString file = m_askFile(TranslateWord(m_ctx, QStringLiteral("Load Item Picture"), kFormName), pictureFileFilter());
        if (file.isEmpty())
            return;
        // The file is read as a picture before the row is touched.
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        m_row.takeFile(file);
        showPicture(picture);
    });
}

void CategoryPictureEditor::btnClear_Click()
{
    guarded(m_ctx, QStringLiteral("btnClear_Click"), [&] {
        if (m_shown.isNull())
            return;
        if (ShowMessage(m_ctx, Msg::ClearPictureQuestion, {}, vbOKCancel) == vbCancel)
            return;
        showPicture(QImage());
        m_row.clear();
    });
}

void CategoryPictureEditor::btnApply_Click()
{
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] {
        m_row.apply();
        accept();
    });
}

void CategoryPictureEditor::btnCancel_Click()
{
    reject();
}

void CategoryPictureEditor::showPicture(const QImage& picture)
{
    m_shown = picture;
    sizePictureBox();
    fitPicture();
}

// The box is held to the picture's proportions, but the window may leave it narrower: the
// picture is drawn fitted into it, never stretched.
void CategoryPictureEditor::fitPicture()
{
    m_image->setPixmap(m_shown.isNull() ? QPixmap()
                                        : QPixmap::fromImage(m_shown.scaled(m_image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool CategoryPictureEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image && event->type() == QEvent::Resize)
        fitPicture();
    return QDialog::eventFilter(watched, event);
}

// The picture keeps its proportions: the box's width follows its height.
void CategoryPictureEditor::sizePictureBox()
{
    if (m_shown.isNull() || m_shown.height() == 0) {
        m_image->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    const double ratio = double(m_shown.width()) / m_shown.height();
    m_image->setMaximumWidth(std::max(1, int(m_image->height() * ratio)));
}

void CategoryPictureEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    guarded(m_ctx, QStringLiteral("Form_Resize"), [&] { sizePictureBox(); });
}

} // namespace orv
