/*
 * Drives the category picture window through its button handlers and checks the outcome in the
 * category's database row, once per engine. Each step opens a new editor on the same category, so
 * what one step stores is what the next one finds, and the blocks must run in this order. The file
 * dialog is replaced by a fixed path.
 */
#include "catalog/gui/category_picture_editor.h"

#include "catalog/catalog_fixture.h"
#include "lang/message_ids.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace orv::test {
namespace {

class CategoryPictureEditorTest : public CatalogTest {
protected:
    // The size is part of the name, so pictures of different sizes never overwrite each other.
    QString pictureFile(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = tempPath() + QStringLiteral("/p%1x%2.png").arg(width).arg(height);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::unique_ptr<CategoryPictureEditor> editor(const QString& file)
    {
        auto e = std::make_unique<CategoryPictureEditor>(ctx());
        // The path is captured by value because the editor keeps the callback after this call
        // returns.
        e->setFileAsker([file](const QString&, const QString&) { return file; });
        e->LoadData(drinks);
        e->show();
        return e;
    }
    QVariant stored() { return scalar(QStringLiteral("select kat_image from kat where kat_number = ?"), {drinks}); }
    QSize storedSize()
    {
        QImage image;
        // Bytes that are not a JPEG, or a null column, leave the image null and its size 0 x 0,
        // which matches no expected size.
        image.loadFromData(stored().toByteArray(), "JPG");
        return image.size();
    }
};

// A picture is stored as a JPEG fitted into 384 x 256 keeping its proportions, and only by
// Apply; Clear then Apply leaves no picture.
TEST_P(CategoryPictureEditorTest, PicturesAreFittedAndWrittenOnlyByApply)
{
    const struct {
        int width, height;
        // The tighter side sets the scale: 1000 x 500 shrinks by 0.384 to 384 x 192, 500 x 1000 by
        // 0.256 to 128 x 256.
        QSize stored;
    } cases[] = {{1000, 500, {384, 192}}, {500, 1000, {128, 256}}};
    for (const auto& c : cases) {
        auto e = editor(pictureFile(c.width, c.height));
        EXPECT_EQ(e->nameLabel()->text(), QStringLiteral("Drinks"));
        e->btnLoad_Click();
        // Loading keeps the full size in the window; the fitted size appears only in the stored
        // copy.
        EXPECT_EQ(e->shownPicture().size(), QSize(c.width, c.height));
        // Drawn inside its box with the file's proportions, however the window sizes the box.
        QCoreApplication::processEvents();
        const QSize box = e->pictureBox()->size();
        const QSize drawn = e->pictureBox()->pixmap().size();
        EXPECT_TRUE(drawn.width() <= box.width() && drawn.height() <= box.height()) << drawn.width() << "x" << drawn.height();
        // The tolerance allows for sides rounded to whole pixels.
        EXPECT_NEAR(double(drawn.width()) / drawn.height(), double(c.width) / c.height, 0.02);
        e->btnApply_Click();
        EXPECT_EQ(storedSize(), c.stored);
    }
    const QByteArray kept = stored().toByteArray();
    {
        auto e = editor(pictureFile(300, 300));
        // Before Load the editor shows the stored picture, left by the last case above.
        EXPECT_EQ(e->shownPicture().size(), QSize(128, 256));
        e->btnLoad_Click();
        e->btnCancel_Click();
        EXPECT_EQ(stored().toByteArray(), kept);
    }
    {
        // A file that is no picture is reported; the row stays as it was.
        QFile text(tempPath() + QStringLiteral("/notes.png"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();
        auto e = editor(text.fileName());
        e->btnLoad_Click();
        EXPECT_TRUE(reported(QStringLiteral("btnLoad_Click")));
        e->btnApply_Click();
        EXPECT_EQ(stored().toByteArray(), kept);
    }
    auto e = editor(QString());
    ui().clear();
    e->btnClear_Click();
    e->btnApply_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ClearPictureQuestion});
    EXPECT_TRUE(stored().isNull());

    // With no picture, Clear asks nothing.
    auto empty = editor(QString());
    // Drops the question logged by the previous Clear, so that only this one counts.
    ui().clear();
    empty->btnClear_Click();
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(CategoryPictureEditorTest);

} // namespace
} // namespace orv::test
