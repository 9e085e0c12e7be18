// The document import wizard's supplier in the assembled program: the option panel's in-place
// button opens the client selector on the supplier found, and Cancel there shows the supplier
// again by the name the books hold.
#include "clients/gui/client_selector.h"
#include "import/fixture_files.h"
#include "import/gui/document_import_window.h"
#include "platform/grid/flex_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/assembled_cards.h"
#include "shell/gui/shell_fixture.h"

#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {

class DocumentImportSupplierTest : public CardsTest {
protected:
    // Presses the in-place button of the option item, as a click on it does.
    static void pressInplaceButton(PropertyGrid& grid, const QString& id)
    {
        const QModelIndex at = grid.valueIndex(id);
        ASSERT_TRUE(at.isValid()) << id.toStdString();
        grid.setCurrentIndex(at);
        grid.edit(at);
        QCoreApplication::processEvents();
        QToolButton* button = nullptr;
        for (auto* b : grid.findChildren<QToolButton*>(QStringLiteral("inplaceButton")))
            if (b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr) << "no in-place button on " << id.toStdString();
        button->click();
        QTest::qWait(20);
    }
};

// The supplier found by the name picked in the sheet, then another name typed into the item:
// the selector opened from the item's button and left with Cancel shows the stored name again,
// and that supplier is the one the finished document takes.
TEST_P(DocumentImportSupplierTest, CancelInTheSupplierPickerShowsTheStoredSuppliersName)
{
    mainDb()->execute(QStringLiteral("update point set name_point='Supplier Ltd' where point_number=?"), {m_books.supplier});
    Program p = startAsAdministrator();
    ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), m_books.purchase), nullptr);
    chooseInNextFileDialog(importFixture(QStringLiteral("delivery_note.xls")));
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::DocumentImportWizard));
    QTest::qWait(100);
    auto* wizard = shown<DocumentImportWindow>(p);
    ASSERT_NE(wizard, nullptr) << p.run->host.numbers().value(0);
    ASSERT_EQ(wizard->step(), 1);
    FlexGrid& note = *wizard->grid();
    ASSERT_EQ(note.text(3, 3).trimmed(), QStringLiteral("Supplier Ltd"));
    for (const int row : {1, 2, 3}) {
        ASSERT_TRUE(note.setCurrentCell(row, 3));
        wizard->nextButton()->click();
        QTest::qWait(20);
    }
    ASSERT_EQ(wizard->step(), 4) << p.run->host.numbers().value(0);

    PropertyGrid& options = *wizard->options();
    const QString item = options.findByCaption(QStringLiteral("Supplier"));
    ASSERT_FALSE(item.isEmpty());
    ASSERT_TRUE(options.typeValue(item, QStringLiteral("supplier ltd, typed")));
    ASSERT_EQ(options.shownText(item), QStringLiteral("supplier ltd, typed"));

    bool opened = false;
    whenModal<ClientSelector>([&](ClientSelector* selector) {
        opened = true;
        shot(*selector, QStringLiteral("supplier_picker_from_the_import"));
        selector->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    ASSERT_NO_FATAL_FAILURE(pressInplaceButton(options, item));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(opened);
    EXPECT_EQ(options.shownText(item).toStdString(), "Supplier Ltd");
    EXPECT_EQ(wizard->state().supplierName.toStdString(), "Supplier Ltd");
    EXPECT_EQ(wizard->state().supplierNumber, m_books.supplier);
    shot(*p.window, QStringLiteral("import_supplier_after_cancel"));
}

ORV_ON_BOTH_ENGINES(DocumentImportSupplierTest);

} // namespace
