#include "catalog/gui/category_drop_down.h"

#include "common/goods/category_editing.h"
#include "catalog/gui/category_nodes.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "ui/gui/category_tree.h"
#include "workstation/context.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

CategoryDropDown::CategoryDropDown(Context& ctx, const QString& formName, QWidget* parent)
    : QFrame(parent), m_ctx(ctx), m_form(formName)
{
    setObjectName(QStringLiteral("tree_pict"));
    setFrameShape(QFrame::StyledPanel);
    askName = [this](const QString& prompt) -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(this, window()->windowTitle(), prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("kat_tree"));
    m_tree->setHeaderHidden(true);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(TranslateWord(m_ctx, QLatin1String(caption), m_form, QLatin1String(name)), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QPushButton* add = button("btnNewKat", "New Category");
    QPushButton* cancel = button("btnTreeCancel", "Cancel");
    QPushButton* ok = button("btnTreeOk", "OK");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { btnTreeOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    connect(add, &QPushButton::clicked, this, [this] { btnNewKat_Click(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (keyOf(node) != QLatin1String("a0"))
            btnTreeOk_Click();
    });
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (node == m_edited)
            labelEdited(node);
    });
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    hide();
}

bool CategoryDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton)
            emit contextMenuAsked(e->globalPosition().toPoint());
    }
    // Enter chooses the category, F2 renames it, as in the goods list's tree.
    if (watched == m_tree && event->type() == QEvent::KeyPress && !m_tree->isPersistentEditorOpen(m_tree->currentItem())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_edited) {
            btnTreeOk_Click();
            return true;
        }
        if (key == Qt::Key_F2) {
            editSelectedLabel();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CategoryDropDown::open(int katNumber)
{
    guarded(m_ctx, QStringLiteral("tree_drop_Click"), [&] {
        fillCategoryTree(m_ctx, *m_tree, m_form);
        QTreeWidgetItem* node = selectNodeOrRoot(*m_tree, katNumber > 0 ? QStringLiteral("k%1").arg(katNumber) : QStringLiteral("a0"));
        if (node)
            node->setExpanded(true);
        show();
        raise();
        m_tree->setFocus();
    });
}

void CategoryDropDown::btnTreeOk_Click()
{
    guarded(m_ctx, QStringLiteral("btnTreeOk_Click"), [&] {
        QTreeWidgetItem* node = m_tree->currentItem();
        if (!node)
            return;
        if (keyOf(node) == QLatin1String("a0")) {
            ShowMessage(m_ctx, Msg::ChooseCategoryNotRoot);
            return;
        }
        const int kat = keyOf(node).mid(1).toInt();
        m_ctx.setActiveKatNumber(kat);
        hide();
        emit chosen(kat, fullPathOf(node));
    });
}

void CategoryDropDown::btnNewKat_Click()
{
    guarded(m_ctx, QStringLiteral("btnNewKat_Click"), [&] {
        QTreeWidgetItem* parent = m_tree->currentItem();
        const int kat = AddNewKat(m_ctx, *m_tree, askName);
        if (kat <= 0)
            return;
        if (ShowMessage(m_ctx, Msg::GoToNewCategoryQuestion, {}, vbOKCancel) == vbCancel) {
            if (parent)
                m_tree->setCurrentItem(parent);
            return;
        }
        selectNodeOrRoot(*m_tree, QStringLiteral("k%1").arg(kat));
    });
}

void CategoryDropDown::editSelectedLabel()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || keyOf(node) == QLatin1String("a0"))
        return;
    m_edited = node;
    m_editedText = startLabelEdit(*m_tree, node);
}

void CategoryDropDown::labelEdited(QTreeWidgetItem* node)
{
    bool keep = false;
    guarded(m_ctx, QStringLiteral("kat_tree_AfterLabelEdit"), [&] {
        // Only a user who may change the catalogue, and not while the franchise service keeps it.
        if (!mayChangeCategories(m_ctx))
            return;
        keep = renameCategory(m_ctx, KatOfTree(m_ctx, node), node->text(0));
    });
    endLabelEdit(*m_tree, node, keep, m_editedText);
    m_edited = nullptr;
}

int CategoryDropDown::selectedCategory() const
{
    return KatOfTree(m_ctx, m_tree->currentItem());
}

void CategoryDropDown::addCategoryUnderSelected()
{
    const int kat = AddNewKat(m_ctx, *m_tree, askName);
    if (kat > 0)
        decorateCategoryNodes(nodeOfKey(*m_tree, QStringLiteral("k%1").arg(kat)));
}

std::optional<QString> CategoryDropDown::selectedNodeText() const
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    return node ? std::optional<QString>(node->text(0)) : std::nullopt;
}

QString CategoryDropDown::selectedParentKey() const
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    return node && node->parent() ? keyOf(node->parent()) : QString();
}

void CategoryDropDown::rebuildCategories(const QString& keyToSelect)
{
    fillCategoryTree(m_ctx, *m_tree, m_form);
    if (QTreeWidgetItem* node = selectNodeOrRoot(*m_tree, keyToSelect))
        node->setExpanded(true);
}

} // namespace orv
