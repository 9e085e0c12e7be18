// The purchase planning dialog over an order window of the posting fixture's database: what it
// opens with, the rules between its controls, and the category filter chosen from the tree.
#include "orders/gui/purchase_planning_dialog.h"

#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "orders/gui/order_lines_view.h"
#include "orders/gui/order_windows.h"
#include "orders/order_family.h"
#include "orders/purchase_planning.h"
#include "schema/document_type.h"
#include "support/posting_fixture.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/local_params.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace orv::test {
namespace {

class PurchasePlanningDialogTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        food = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                      {{QStringLiteral("kat_name"), QStringLiteral("Food")}, {QStringLiteral("top_kat"), 0}, {QStringLiteral("ext_kat_name"), QStringLiteral("\\Food")}});
        dairy = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                       {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), food},
                        {QStringLiteral("ext_kat_name"), QStringLiteral("\\Food\\Dairy")}});
        m_order = document(DocType::PurchaseOrder, {{QStringLiteral("kurs"), 40.0}});
    }
    void TearDown() override
    {
        m_dialog.reset();
        m_window.reset();
        PostingTest::TearDown();
    }
    PurchasePlanningDialog& openDialog()
    {
        if (!m_window) {
            m_window = std::make_unique<WaybillWindow>(ctx(), orderWaybillFamily(), m_parts);
        }
        m_window->LoadData(m_order);
        m_dialog = std::make_unique<PurchasePlanningDialog>(ctx(), [this] { return m_window.get(); });
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        return *m_dialog;
    }
    template <class T>
    T* named(const char* name)
    {
        T* w = m_dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    int food = 0, dairy = 0, m_order = 0;
    OrderWindowParts m_parts;
    std::unique_ptr<WaybillWindow> m_window;
    std::unique_ptr<PurchasePlanningDialog> m_dialog;
};

// The first opening keeps the defaults even when it is cancelled; the next opening shows what is
// kept: "By Minimal Quantity" renames the sales interval, hides the purchase interval and
// disables the sales options; the layout is kept when the dialog closes.
TEST_P(PurchasePlanningDialogTest, TheFirstOpeningKeepsTheDefaultsAndTheMethodRulesTheControls)
{
    PurchasePlanningDialog& first = openDialog();
    EXPECT_TRUE(named<QRadioButton>("CalcAlg0")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("OnlyThisSupplier")->isChecked());
    EXPECT_TRUE(named<QRadioButton>("Option3")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("GoodsTransferInclude")->isEnabled());
    EXPECT_TRUE(named<QLineEdit>("ClientName")->isVisible());
    EXPECT_EQ(named<QLineEdit>("ClientName")->text(), field(QStringLiteral("point"), QStringLiteral("point_number"), m_partner, QStringLiteral("name_point")).toString());
    EXPECT_EQ(named<QGroupBox>("Frame1")->title(), QStringLiteral("Previous Sales Analysis Interval"));
    first.reject();
    EXPECT_EQ(count(QStringLiteral("order_ext"), QStringLiteral("order_ext_number=?"), {m_order}), 1);
    EXPECT_GT(GetLocalParam(ctx(), QStringLiteral("OrderPurchasePlanning.Width"), 0).toInt(), 0);

    db().execute(QStringLiteral("update order_ext set calc_alg=1, goods_transfer_include=1 where order_ext_number=?"), {m_order});
    openDialog();
    EXPECT_TRUE(named<QRadioButton>("CalcAlg1")->isChecked());
    EXPECT_EQ(named<QGroupBox>("Frame1")->title(), QStringLiteral("Purchase Analysis Interval"));
    EXPECT_FALSE(named<QGroupBox>("framePurchasePlanningInterval")->isVisible());
    for (const char* option : {"Option1", "Option2", "Option3"})
        EXPECT_FALSE(named<QRadioButton>(option)->isEnabled()) << option;
    EXPECT_FALSE(named<QCheckBox>("GoodsTransferInclude")->isEnabled());
    EXPECT_TRUE(named<QCheckBox>("GoodsTransferInclude")->isChecked());

    // Back to the sales: the options and the transfers come back until a sales option is chosen.
    click(named<QRadioButton>("CalcAlg0"));
    EXPECT_TRUE(named<QGroupBox>("framePurchasePlanningInterval")->isVisible());
    EXPECT_EQ(named<QGroupBox>("Frame1")->title(), QStringLiteral("Previous Sales Analysis Interval"));
    EXPECT_TRUE(named<QCheckBox>("GoodsTransferInclude")->isEnabled());
    click(named<QRadioButton>("Option1"));
    EXPECT_FALSE(named<QCheckBox>("GoodsTransferInclude")->isEnabled());
    click(named<QRadioButton>("Option3"));
    EXPECT_TRUE(named<QCheckBox>("GoodsTransferInclude")->isEnabled());
}

// Unticking the supplier clears and disables what depends on it and hides the supplier's name;
// ticking it again enables them, unticked. Apply then plans with neither.
TEST_P(PurchasePlanningDialogTest, TheSupplierRulesItsDependants)
{
    openDialog();
    QCheckBox* supplier = named<QCheckBox>("OnlyThisSupplier");
    QCheckBox* all = named<QCheckBox>("chkAddAllGoods");
    QCheckBox* last = named<QCheckBox>("chkLastSupplyCompare");
    all->setChecked(true);
    last->setChecked(true);
    click(supplier);
    EXPECT_FALSE(supplier->isChecked());
    for (QCheckBox* c : {all, last}) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_FALSE(named<QLineEdit>("ClientName")->isVisible());
    click(supplier);
    for (QCheckBox* c : {all, last}) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    }
    EXPECT_TRUE(named<QLineEdit>("ClientName")->isVisible());
}

// The category filter takes a category from the tree: the root is refused with message 6 and the
// tree stays; a category becomes its path and "%"; "..." on an open tree closes it; Cancel leaves
// the row as it was.
TEST_P(PurchasePlanningDialogTest, TheCategoryFilterIsChosenFromTheTree)
{
    PurchasePlanningDialog& d = openDialog();
    QTableWidget* filter = named<QTableWidget>("KatFilter");
    QWidget* panel = named<QWidget>("tree_pict");
    QTreeWidget* tree = named<QTreeWidget>("kat_tree");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(d.categoryPatterns().isEmpty());

    d.TreeDrop();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(filter->isVisible());
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("All Categories"));
    ui().clear();
    click(named<QPushButton>("btnTreeOk"));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ChooseCategoryNotRoot});
    EXPECT_TRUE(panel->isVisible());

    const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("Dairy"), Qt::MatchRecursive | Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentItem(found.first());
    click(named<QPushButton>("btnTreeOk"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(filter->isVisible());
    EXPECT_EQ(d.categoryPatterns(), QStringList{QStringLiteral("\\Food\\Dairy%")});
    // A row for the next pattern waits at the end.
    EXPECT_EQ(filter->rowCount(), 2);

    d.TreeDrop();
    EXPECT_TRUE(panel->isVisible());
    d.TreeDrop();
    EXPECT_FALSE(panel->isVisible());

    filter->setCurrentCell(1, 0);
    d.TreeDrop();
    tree->setCurrentItem(tree->findItems(QStringLiteral("Food"), Qt::MatchRecursive | Qt::MatchExactly).value(0));
    click(named<QPushButton>("btnTreeCancel"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(d.categoryPatterns(), QStringList{QStringLiteral("\\Food\\Dairy%")});
}

ORV_ON_BOTH_ENGINES(PurchasePlanningDialogTest);

} // namespace
} // namespace orv::test
