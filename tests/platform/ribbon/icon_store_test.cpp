/*
 * Checks how the icon store turns picture files and in-memory images into pictures registered by
 * command id and size. The cases on the store alone write flat-coloured PNG files to a temporary
 * folder, read the shipped folder or add images directly, then read back sizes, dimensions or
 * single pixels. The last case loads into the harness's command bars instead and checks that the
 * ribbon's buttons draw the picture that fits their size. Because the test pictures are flat
 * colours, very few pixels are enough to tell which one came back.
 */
#include "ribbon_harness.h"

#include "platform/ribbon/icon_store.h"
#include "platform/ribbon/ribbon_button_view.h"
#include "platform/ribbon/ribbon_group_view.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

constexpr int Paste = 5161;

// ASSERT_TRUE returns only from this helper, and needs it to return void. A failed save marks the
// test as failed, but the calling test carries on.
void writePicture(const QTemporaryDir& dir, const QString& name, int size, QColor color)
{
    ASSERT_TRUE(solidPicture(size, color).save(dir.filePath(name), "PNG"));
}

// The table names the same files with different letter cases; each spelling finds the file.
TEST(IconStore, MatchesFileNamesWithoutRegardToCase)
{
    QTemporaryDir dir;
    writePicture(dir, QStringLiteral("Printer.png"), 32, Qt::blue);
    writePicture(dir, QStringLiteral("copy16.png"), 16, Qt::green);
    writePicture(dir, QStringLiteral("Paste16.png"), 16, Qt::red);
    // Each row has its own id, so sizes() for a row lists just what that row loaded. Ids 57 and
    // 5143 both lead to Printer.png, and under one shared id a failed lookup of the second
    // spelling would go unnoticed.
    const struct {
        const char* asked;
        int id;
        int size;
    } cases[] = {{"Printer.png", 57, 32},  {"printer.png", 5143, 32}, {"copy16.png", 302, 16},
                 {"Copy16.png", 5407, 16}, {"paste16.png", Paste, 16}, {"Paste16.png", 5408, 16}};
    IconStore store;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        store.loadPicture(dir.path(), QString::fromLatin1(c.asked), c.id);
        EXPECT_EQ(store.sizes(c.id), QList<int>{c.size});
    }
    // 5143 was asked for as "printer.png", so a blue pixel shows that the contents of Printer.png
    // arrived under it.
    EXPECT_EQ(store.picture(5143, 32).toImage().pixelColor(5, 5), QColor(Qt::blue));
}

// The folder is listed once for many pictures; a file that appears later is still found.
TEST(IconStore, AFileAddedToTheFolderLaterIsFound)
{
    QTemporaryDir dir;
    writePicture(dir, QStringLiteral("first16.png"), 16, Qt::blue);
    IconStore store;
    // This load makes the store list the folder while Later32.png does not exist yet. Without it
    // the second load would not meet an outdated listing.
    store.loadPicture(dir.path(), QStringLiteral("FIRST16.png"), 1);
    writePicture(dir, QStringLiteral("Later32.png"), 32, Qt::red);
    store.loadPicture(dir.path(), QStringLiteral("later32.png"), 2);
    EXPECT_EQ(store.sizes(2), QList<int>{32});
}

TEST(IconStore, MissingOrUnreadablePictureIsAnError)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("broken32.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk, so the store meets a file that exists but cannot be
    // decoded, a different failure from the absent name.
    broken.close();
    IconStore store;
    EXPECT_THROW(store.loadPicture(dir.path(), QStringLiteral("absent32.png"), 1), std::runtime_error);
    EXPECT_THROW(store.loadPicture(dir.path(), QStringLiteral("BROKEN32.png"), 1), std::runtime_error);
    // Both failed loads used id 1, and neither may leave an entry behind.
    EXPECT_FALSE(store.hasPicture(1));
}

TEST(IconStore, ShippedPicturesComeFromTheirVectorSourcesAtTheirOwnSize)
{
    IconStore store;
    store.loadPicture(IconStore::shippedFolder(), QStringLiteral("paste32.png"), Paste);
    store.loadPicture(IconStore::shippedFolder(), QStringLiteral("paste16.png"), Paste);
    store.loadPicture(IconStore::shippedFolder(), QStringLiteral("ToolTipReestr.png"), 10103);
    // The 32-pixel file was loaded first, yet the sizes come back in ascending order, and the
    // second load adds to the id instead of replacing the first picture.
    EXPECT_EQ(store.sizes(Paste), (QList<int>{16, 32}));
    EXPECT_EQ(store.picture(Paste, 32).size(), QSize(32, 32));
    EXPECT_EQ(store.picture(Paste, 16).size(), QSize(16, 16));
    EXPECT_FALSE(store.naturalPicture(10103).isNull());
}

TEST(IconStore, OtherSizesAreDrawnFromTheNearestPicture)
{
    IconStore store;
    store.loadPicture(IconStore::shippedFolder(), QStringLiteral("Approve32.png"), 52);
    store.addPicture(7, solidPicture(16, Qt::red));
    // One picture is registered for each id, so 52 is scaled down from 32 to 16 and 7 is scaled up
    // from 16 to 32. Id 8 has nothing to scale from and gives a null picture.
    EXPECT_EQ(store.picture(52, 16).size(), QSize(16, 16));
    EXPECT_EQ(store.picture(7, 32).size(), QSize(32, 32));
    EXPECT_TRUE(store.picture(8, 16).isNull());
}

TEST(IconStore, TransparentColourAppliesToPicturesLoadedAfterIt)
{
    QImage image = solidPicture(16, QColor(255, 0, 255));
    // One pixel in another colour shows that just the key colour turns transparent, not the whole
    // picture.
    image.setPixelColor(3, 3, Qt::black);
    IconStore store;
    // The order of these three calls is the test: the same image stays opaque as picture 1 and
    // loses its background as picture 2.
    store.addPicture(1, image);
    store.setTransparentColor(QColor(255, 0, 255));
    store.addPicture(2, image);
    EXPECT_EQ(store.picture(1, 16).toImage().pixelColor(0, 0).alpha(), 255);
    const QImage keyed = store.picture(2, 16).toImage();
    EXPECT_EQ(keyed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(keyed.pixelColor(3, 3), QColor(Qt::black));
}

// Paste has both sizes: a large button shows the 32-pixel picture, a small one the 16-pixel
// picture. A control without a picture shows its caption alone.
TEST(IconStore, LargeAndSmallControlsShowTheirOwnSize)
{
    RibbonHarness h;
    QTemporaryDir dir;
    writePicture(dir, QStringLiteral("paste32.png"), 32, Qt::darkGreen);
    writePicture(dir, QStringLiteral("paste16.png"), 16, Qt::darkRed);
    h.bars->icons().loadPicture(dir.path(), QStringLiteral("paste32.png"), Paste);
    h.bars->icons().loadPicture(dir.path(), QStringLiteral("paste16.png"), Paste);

    RibbonTab* tab = h.ribbon->insertTab(0, QStringLiteral("Actions"));
    RibbonGroup* clipboard = tab->addGroup(QStringLiteral("Clipboard"), 5044);
    RibbonControl* large = clipboard->addControl(ControlKind::Button, Paste, QStringLiteral("Paste"));
    // No picture is registered for 5170, so this button falls back to small mode with icon size 0,
    // even in a group where Paste shows large.
    RibbonControl* plain = clipboard->addControl(ControlKind::Button, 5170, QStringLiteral("Unload"));
    RibbonGroup* compact = tab->addGroup(QStringLiteral("Flags"), 5045);
    // Grouping makes Paste show small in this group although a 32-pixel picture exists for its id.
    compact->setControlsGrouping(true);
    RibbonControl* small = compact->addControl(ControlKind::Button, Paste, QStringLiteral("Paste"));
    RibbonControl* quick = h.ribbon->quickAccessControls()->addControl(ControlKind::Button, Paste, QStringLiteral("Paste"));
    h.show();

    const struct {
        RibbonControl* control;
        int size;
        QColor color;
    } cases[] = {{large, 32, Qt::darkGreen}, {small, 16, Qt::darkRed}, {quick, 16, Qt::darkRed}};
    for (const auto& c : cases) {
        auto* view = qobject_cast<RibbonButtonView*>(h.viewOf(c.control));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->iconSize(), c.size);
        // The picture drawn is the one registered for that size.
        const QImage shot = view->grab().toImage();
        // The search covers the whole button, so the test does not depend on where the icon is
        // placed. The two colours differ, so one exact match identifies the picture.
        bool found = false;
        for (int y = 0; y < shot.height() && !found; ++y)
            for (int x = 0; x < shot.width() && !found; ++x)
                found = shot.pixelColor(x, y) == c.color;
        EXPECT_TRUE(found) << "size " << c.size;
    }
    EXPECT_TRUE(RibbonGroupView::showsLarge(large, clipboard));
    EXPECT_FALSE(RibbonGroupView::showsLarge(plain, clipboard));
    auto* plainView = qobject_cast<RibbonButtonView*>(h.viewOf(plain));
    ASSERT_NE(plainView, nullptr);
    EXPECT_EQ(plainView->iconSize(), 0);
    EXPECT_EQ(plainView->mode(), ButtonMode::Small);
}

} // namespace
