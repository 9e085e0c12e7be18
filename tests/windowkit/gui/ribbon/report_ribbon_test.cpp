// The report viewer's groups: the printer list, the zoom box, the page box and the styles.
#include "windowkit/gui/ribbon/ribbon_fixture.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/gallery_items.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::MenuCompiler;
using namespace orv::test;

namespace {

// A printer list with fixed contents, so the test does not depend on the printers installed on the
// machine. The current name is kept apart from the list and need not occur in it.
class ListedPrinters : public PrinterList {
public:
    ListedPrinters(QStringList names, QString current) : m_names(std::move(names)), m_current(std::move(current)) {}
    int count() const override { return int(m_names.size()); }
    // The position must lie between 0 and count() - 1, as QStringList::at does no fallback for
    // other values.
    QString name(int position) const override { return m_names.at(position); }
    QString current() const override { return m_current; }

private:
    QStringList m_names;
    QString m_current;
};

// Entry ids are 120 plus the printer's position, so seventeen entries take 120 to 136.
TEST(ReportRibbon, ThePrinterListHoldsTheFirstSeventeenAndChecksTheReportsPrinter)
{
    struct Case {
        int printers;
        QString current;
        int listed;
        int checked;  // the id checked, 0 for none
    };
    // With no printers the list is empty. "PRINTER 2" matches "Printer 2" at position 2 regardless
    // of case, which gives 120 + 2 = 122. Eighteen printers are named 0 to 17, so "Printer 17" is
    // left out and the current "Printer 18" matches no entry.
    for (const Case& c : {Case{0, "", 0, 0}, Case{3, "PRINTER 2", 3, 122}, Case{18, "Printer 18", 17, 0}}) {
        RibbonBuilderFixture f;
        f.marked = true;
        QStringList names;
        for (int i = 0; i < c.printers; ++i)
            names << QStringLiteral("Printer %1").arg(i);
        ListedPrinters printers(names, c.current);
        BuildArgs args;
        // Only a pointer is passed, so the list has to live at least until the build is done.
        args.printers = &printers;
        ribbon::RibbonGroup* g = f.group(5066);
        build(CreateReportPrintGroup, *g, args, f.services);
        ASSERT_EQ(g->count(), 3);
        EXPECT_EQ(g->control(1)->id(), 63);
        EXPECT_EQ(g->control(2)->id(), 57);
        const ribbon::CommandBar* list = g->control(0)->commandBar();
        // Stops the test on a wrong count, since the loop below indexes this many controls.
        ASSERT_EQ(list->count(), c.listed);
        for (int p = 0; p < c.listed; ++p) {
            EXPECT_EQ(list->control(p)->id(), 120 + p);
            EXPECT_EQ(list->control(p)->caption(), names[p]);  // untranslated
            EXPECT_EQ(list->control(p)->isChecked(), 120 + p == c.checked) << p;
        }
    }
}

TEST(ReportRibbon, TheZoomBoxListsItsChoicesInOrderAndThePageBoxIsHosted)
{
    RibbonBuilderFixture f;
    f.marked = true;
    ribbon::RibbonGroup* zoom = f.group(5062);
    build(CreateReportZoomGroup, *zoom, {}, f.services);
    const ribbon::RibbonControl* box = zoom->findControl(Cmd::Zoom);
    EXPECT_EQ(box->kind(), ribbon::ControlKind::ComboBox);
    EXPECT_EQ(box->width(), 100);
    EXPECT_TRUE(box->isEditable());
    // Only the two worded choices go through the translation; the percentages are listed as they
    // are.
    EXPECT_EQ(box->listItems(), (QStringList{"CommandBars:Whole Page", "CommandBars:Page Width", "500%", "200%", "150%", "100%", "75%",
                                              "50%", "25%", "10%"}));
    EXPECT_TRUE(box->text().isEmpty());

    // Declared after the fixture and so destroyed before it. A widget on the stack must go before
    // any parent it was given, or the parent would delete it a second time.
    QLineEdit pageBox;
    BuildArgs args;
    args.pageNumberBox = &pageBox;
    ribbon::RibbonGroup* jump = f.group(5063);
    build(CreateReportJumpGroup, *jump, args, f.services);
    const ribbon::RibbonControl* page = jump->findControl(Cmd::PageNumber);
    EXPECT_EQ(page->kind(), ribbon::ControlKind::Custom);
    // No prefix although marking is on, so this caption is not translated.
    EXPECT_EQ(page->caption(), QStringLiteral("Page Number"));
    EXPECT_EQ(page->hostedWidget(), &pageBox);
}

// The marking translation puts the field before the colon, so a style name that begins with a bare
// colon was translated with an empty field.
TEST(ReportRibbon, BothStyleGalleriesShareOneCollectionOfTheShippedPictures)
{
    RibbonBuilderFixture f;
    f.marked = true;
    ribbon::RibbonGroup* styles = f.group(5064);
    build(CreateReportStyleGallery, *styles, {}, f.services);
    ASSERT_TRUE(f.errors.isEmpty()) << f.errors.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(styles->count(), 1);
    const ribbon::RibbonControl* gallery = styles->control(0);
    EXPECT_EQ(gallery->id(), 5065);
    EXPECT_EQ(gallery->caption(), QStringLiteral("Styles"));
    EXPECT_EQ(gallery->width(), 235);
    const ribbon::GalleryItems* items = gallery->items();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->itemSize(), QSize(72, 56));
    ASSERT_EQ(items->items().size(), 22);
    for (int i = 0; i < 22; ++i) {
        // An item's id equals its position, 0 to 21, so an id can be used to find the item
        // directly.
        EXPECT_EQ(items->items()[i].id, i);
        EXPECT_FALSE(items->items()[i].picture.isNull()) << i;
    }
    // Style names: the general translation, not the command bars' one.
    EXPECT_EQ(items->item(11)->caption, QStringLiteral(":Light List - Accent 3"));
    const ribbon::CommandBar* dropDown = gallery->commandBarIfAny();
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->count(), 2);
    // Compares pointers: the drop-down's gallery must use the very same collection, not an equal
    // copy.
    EXPECT_EQ(dropDown->control(0)->items(), items);
    EXPECT_EQ(dropDown->control(0)->height(), 170);
    // "Save Style" has no command: shown in the interface language, but disabled.
    EXPECT_EQ(dropDown->control(1)->id(), 0);
    EXPECT_EQ(dropDown->control(1)->caption(), QStringLiteral("CommandBars:Save Style"));
    EXPECT_FALSE(dropDown->control(1)->isEnabled());
}

TEST(ReportRibbon, AMissingStylePictureEndsTheGalleryBeforeAnyGalleryIsAdded)
{
    RibbonBuilderFixture f;
    QTemporaryDir empty;
    // Points the builder at an empty folder, so the first picture it looks for is already missing.
    f.services.pictures = empty.path();
    ribbon::RibbonGroup* styles = f.group(5064);
    build(CreateReportStyleGallery, *styles, {}, f.services);
    EXPECT_EQ(styles->count(), 0);
    // The failure is reported once, under the builder's name, and does not leave build as an
    // exception.
    EXPECT_EQ(f.errors, QStringList{QStringLiteral("CreateReportStyleGallery")});
}

} // namespace
