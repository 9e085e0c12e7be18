#include "catalog/gui/recipes_page.h"

#include "catalog/card/goods_recipes.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "ui/cell_input.h"
#include "workstation/context.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("tovar_form");
const QString kGrid = QStringLiteral("recipe_perech");

// The line table's columns and the fields they show.
enum LineCol { ColTovar, ColName, ColKol, ColShare, ColComment, ColCount };
const char* const kLineFields[] = {"tovar_number", "tovar_name", "kol", "self_cost_percent", "comment"};

} // namespace

RecipesPage::RecipesPage(Context& ctx, GoodsRecipes& recipes, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_recipes(recipes)
{
    setObjectName(QStringLiteral("ProductionPage"));
    const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), kForm); };
    const auto number = [&](const char* name) {
        NumberBoxDesign design;
        design.name = QLatin1String(name);
        design.format = QStringLiteral("0.00");
        return placeNumberBox(this, design);
    };
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(word(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_recipe = new QComboBox(this);
    m_recipe->setObjectName(QStringLiteral("RecipeCombo"));
    m_size = number("size");
    m_selfCost = number("self_cost");
    m_selfCostDol = number("self_cost_dol");
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("RecipeComment"));
    QPushButton* addNew = button("btnRecipeAddNew", "Add New Recipe");
    QPushButton* active = button("btnRecipeActive", "Set as Default");
    QPushButton* recalc = button("RecalculateSelfCostCommand", "Recalculate Self-Cost");

    auto* form = new QFormLayout;
    auto* recipeRow = new QHBoxLayout;
    recipeRow->addWidget(m_recipe, 1);
    recipeRow->addWidget(addNew);
    recipeRow->addWidget(active);
    form->addRow(word("Recipe"), recipeRow);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(m_size);
    costRow->addWidget(new QLabel(word("Calculated Self-Cost"), this));
    costRow->addWidget(m_selfCost);
    costRow->addWidget(m_selfCostDol);
    costRow->addWidget(recalc);
    form->addRow(word("Size"), costRow);
    form->addRow(word("Comment"), m_comment);

    m_lines = new QTableWidget(0, ColCount, this);
    m_lines->setObjectName(kGrid);
    QStringList captions;
    for (const char* c : {"tovar_number", "tovar_name", "kol", "Self Cost Percent", "Comment"})
        captions << TranslateWord(m_ctx, QLatin1String(c), kForm, kGrid);
    m_lines->setHorizontalHeaderLabels(captions);
    m_lines->horizontalHeader()->setStretchLastSection(true);
    m_lines->setColumnWidth(ColName, 260);
    m_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lines->installEventFilter(this);
    m_pick = new QToolButton(m_lines->viewport());
    m_pick->setObjectName(QStringLiteral("btnTovarSelect"));
    m_pick->setText(QStringLiteral("..."));
    m_pick->setFocusPolicy(Qt::NoFocus);
    m_pick->hide();
    m_lines->viewport()->installEventFilter(this);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("recipe_perech_footer"));
    m_footer->setAlignment(Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_lines, 1);
    layout->addWidget(m_footer);

    connect(m_recipe, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        guarded(m_ctx, QStringLiteral("RecipeCombo_Click"), [&] { m_recipes.choose(index); });
        showRecipeFields();
        showLines();
    });
    connect(addNew, &QPushButton::clicked, this, [this] { btnRecipeAddNew_Click(); });
    connect(active, &QPushButton::clicked, this, [this] { btnRecipeActive_Click(); });
    connect(recalc, &QPushButton::clicked, this, [this] { RecalculateSelfCostCommand_Click(); });
    connect(m_size, &ORVTextBox::AfterUpdate, this, [this] { recipeFieldEdited(m_size, QStringLiteral("size")); });
    connect(m_selfCost, &ORVTextBox::AfterUpdate, this, [this] { recipeFieldEdited(m_selfCost, QStringLiteral("self_cost")); });
    connect(m_selfCostDol, &ORVTextBox::AfterUpdate, this, [this] { recipeFieldEdited(m_selfCostDol, QStringLiteral("self_cost_dol")); });
    connect(m_comment, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_filling && m_recipes.currentIndex() >= 0)
            guarded(m_ctx, QStringLiteral("RecipeComment_Change"), [&] { m_recipes.setValue(QStringLiteral("description"), text); });
    });
    connect(m_lines, &QTableWidget::cellChanged, this, &RecipesPage::lineEdited);
    connect(m_lines, &QTableWidget::currentCellChanged, this, [this] { placePickButton(); });
    connect(m_lines->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placePickButton(); });
    connect(m_lines->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placePickButton(); });
    connect(m_lines->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placePickButton(); });
    connect(m_pick, &QToolButton::clicked, this, [this] {
        btnTovarSelect_Click(m_lines->currentRow());
        m_lines->setFocus();
    });
    connect(m_lines, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColName)
            btnTovarSelect_Click(row);
    });
}

void RecipesPage::showRecipes()
{
    m_filling = true;
    m_recipe->clear();
    const QList<int> numbers = m_recipes.numbers();
    for (int n : numbers)
        m_recipe->addItem(TranslateWord(m_ctx, QStringLiteral("Recipe No."), kForm) + QLatin1Char(' ') + QString::number(n), n);
    m_recipe->setCurrentIndex(m_recipes.currentIndex());
    m_filling = false;
    setEnabled(m_recipes.loaded());
    showRecipeFields();
    showLines();
}

void RecipesPage::showRecipeFields()
{
    m_filling = true;
    const auto show = [&](ORVTextBox* box, const char* column) { box->setValue(NzValue(m_recipes.value(QLatin1String(column)), 0.0).toDouble()); };
    show(m_size, "size");
    show(m_selfCost, "self_cost");
    show(m_selfCostDol, "self_cost_dol");
    // Each recipe shows its own comment.
    m_comment->setText(NzValue(m_recipes.value(QStringLiteral("description")), QString()).toString());
    m_filling = false;
}

void RecipesPage::showLines()
{
    const QSignalBlocker block(m_lines);
    m_lines->setRowCount(0);
    const QLocale& locale = m_ctx.systemLocale();
    guarded(m_ctx, QStringLiteral("PerechDataRequery"), [&] {
        Recordset* lines = m_recipes.lines();
        if (!lines)
            return;
        RecordsetPtr rows = lines->clone();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const int row = m_lines->rowCount();
            m_lines->insertRow(row);
            for (int c = 0; c < ColCount; ++c) {
                const QVariant v = rows->value(QLatin1String(kLineFields[c]));
                QString text = NzValue(v, QString()).toString();
                if (c == ColKol)
                    text = locale.toString(NzValue(v, 0.0).toDouble(), 'f', 3);
                else if (c == ColShare)
                    text = locale.toString(NzValue(v, 0.0).toDouble() * 100, 'f', 2) + QLatin1Char('%');
                auto* item = new QTableWidgetItem(text);
                if (c == ColName)
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                m_lines->setItem(row, c, item);
            }
        }
        // The empty last row takes new components.
        if (m_recipes.currentNumber() > 0) {
            const int last = m_lines->rowCount();
            m_lines->insertRow(last);
            for (int c = 0; c < ColCount; ++c) {
                auto* item = new QTableWidgetItem;
                item->setFlags(c == ColName ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsSelectable);
                m_lines->setItem(last, c, item);
            }
        }
        const auto [kol, share] = m_recipes.footer();
        m_footer->setText(TranslateWord(m_ctx, QStringLiteral("Total"), kForm, kGrid) + QStringLiteral(": ") + locale.toString(kol, 'f', 3) +
                          QStringLiteral("   ") + locale.toString(share * 100, 'f', 2) + QLatin1Char('%'));
    });
    placePickButton();
}

void RecipesPage::lineEdited(int row, int column)
{
    Recordset* lines = m_recipes.lines();
    if (!lines || row >= lines->recordCount())
        return;
    guarded(m_ctx, QStringLiteral("recipe_perech_AfterColUpdate"), [&] {
        const QString text = m_lines->item(row, column)->text();
        QVariant value = text;
        if (column != ColComment) {
            // A cell that does not hold a number keeps the value it had.
            const std::optional<double> typed = typedNumber(text, m_ctx.systemLocale().decimalPoint());
            if (!typed)
                return;
            value = column == ColShare ? *typed / 100 : column == ColTovar ? QVariant(int(*typed)) : QVariant(*typed);
        }
        lines->setAbsolutePosition(row + 1);
        m_recipes.setLineValue(QLatin1String(kLineFields[column]), value);
        m_recipes.readLines();
    });
    showRecipeFields();
    QMetaObject::invokeMethod(this, [this] { showLines(); }, Qt::QueuedConnection);
}

void RecipesPage::recipeFieldEdited(ORVTextBox* box, const QString& column)
{
    if (m_filling || m_recipes.currentIndex() < 0)
        return;
    guarded(m_ctx, QStringLiteral("AfterUpdate"), [&] { m_recipes.setValue(column, box->Value()); });
    showRecipeFields();
}

void RecipesPage::btnRecipeAddNew_Click()
{
    guarded(m_ctx, QStringLiteral("btnRecipeAddNew_Click"), [&] { m_recipes.addNew(); });
    showRecipes();
}

void RecipesPage::btnRecipeActive_Click()
{
    guarded(m_ctx, QStringLiteral("btnRecipeActive_Click"), [&] { m_recipes.setDefault(); });
    showRecipes();
}

void RecipesPage::RecalculateSelfCostCommand_Click()
{
    guarded(m_ctx, QStringLiteral("RecalculateSelfCostCommand_Click"), [&] { m_recipes.recalculate(); });
    showRecipeFields();
    showLines();
}

void RecipesPage::btnTovarSelect_Click(int row)
{
    Recordset* lines = m_recipes.lines();
    if (!lines || !pickComponents)
        return;
    guarded(m_ctx, QStringLiteral("CallTovarSelector"), [&] {
        // The selector fills the line the lines stand on; past the last one it adds lines.
        if (row < lines->recordCount()) {
            lines->setAbsolutePosition(row + 1);
        } else if (!lines->isEmpty()) {
            lines->moveLast();
            lines->moveNext();
        }
        pickComponents();
    });
    showRecipeFields();
    showLines();
}

void RecipesPage::deleteSelectedLines()
{
    Recordset* lines = m_recipes.lines();
    if (!lines)
        return;
    QList<int> numbers;
    for (const QModelIndex& index : m_lines->selectionModel()->selectedRows())
        if (index.row() < lines->recordCount()) {
            RecordsetPtr at = lines->clone();
            at->setAbsolutePosition(index.row() + 1);
            numbers << NzValue(at->value(QStringLiteral("recipe_list_number")), 0).toInt();
        }
    if (numbers.isEmpty())
        return;
    if (ShowMessage(m_ctx, Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) == vbCancel)
        return;
    guarded(m_ctx, QStringLiteral("recipe_perech_KeyUp"), [&] { m_recipes.deleteLines(numbers); });
    showRecipeFields();
    showLines();
}

// The goods name is chosen in the selector: its cell shows the button that opens it while the
// cursor is there.
void RecipesPage::placePickButton()
{
    const int row = m_lines->currentRow();
    if (m_lines->currentColumn() != ColName || row < 0) {
        m_pick->hide();
        return;
    }
    const QRect cell = m_lines->visualRect(m_lines->model()->index(row, ColName));
    const int width = std::min(cell.height(), cell.width());
    m_pick->setGeometry(cell.right() - width + 1, cell.top(), width, cell.height());
    m_pick->show();
}

bool RecipesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lines->viewport() && event->type() == QEvent::Resize)
        placePickButton();
    if (watched == m_lines && event->type() == QEvent::KeyPress && !m_lines->isPersistentEditorOpen(m_lines->currentItem())) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            // Ctrl+Delete deletes the current line only.
            if (key->modifiers() & Qt::ControlModifier)
                m_lines->selectRow(m_lines->currentRow());
            deleteSelectedLines();
            return true;
        }
        // Typing into the goods name opens the selector instead.
        if (m_lines->currentColumn() == ColName && !key->text().trimmed().isEmpty()) {
            btnTovarSelect_Click(m_lines->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
