/*
 * Checks how pictures are fitted into a box, stored as JPEG in a database field and read back. The
 * size rule is tested alone over a table; the database tests then send pictures through a
 * recordset and compare the size that comes out. Putting a picture into a field only changes the
 * recordset's current row, so update() has to follow before another recordset can see it.
 */
#include "common/goods/db_pictures.h"
#include "support/lookup_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace orv;
using namespace orv::test;

namespace {

TEST(FitPictureSize, TouchesTheBoxByTheRatioRule)
{
    struct Case {
        QSize picture;
        QSize box;
        QSize expected;
    };
    // A picture wider in proportion than the box takes the box's width, otherwise its height; the
    // other side follows from the ratio and halves round to the even number. For 1200x400 into
    // 900x600 the ratio 3 exceeds 1.5, so the width is 900 and the height 400 * 900 / 1200 = 300.
    // For 1600x1200 the height is 600 and the width 800.
    const Case cases[] = {
        {{1600, 1200}, {900, 600}, {800, 600}},
        {{1200, 400}, {900, 600}, {900, 300}},
        {{1200, 800}, {900, 600}, {900, 600}},   // the box's own ratio: the height rule
        {{300, 200}, {900, 600}, {900, 600}},    // enlarged
        {{2, 1}, {5, 5}, {5, 2}},                // 2.5 goes to the even 2
        {{2, 3}, {7, 7}, {5, 7}},                // 4.67 to 5
        {{1, 2}, {7, 7}, {4, 7}},                // 3.5 goes to the even 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitPictureSize(c.picture, c.box.width(), c.box.height()), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " into " << c.box.width() << "x" << c.box.height();
}

// A size that cannot be fitted raises instead of giving an empty picture. In the last case the
// height is 1 * 30000 / 100000 = 0.3, which rounds to 0.
TEST(FitPictureSize, ImpossibleSizesFail)
{
    EXPECT_THROW(fitPictureSize({100, 0}, 900, 600), Error);
    EXPECT_THROW(fitPictureSize({100, 100}, 0, 600), Error);
    EXPECT_THROW(fitPictureSize({100, 100}, 40000, 600), Error);
    EXPECT_THROW(fitPictureSize({100000, 1}, 30000, 30000), Error);   // the height would be 0
}

class DbPicturesTest : public LookupTest {
protected:
    // Written as PNG on purpose, so that JPEG bytes in the field prove a conversion. The file name
    // is fixed, so a second call in the same test overwrites the first picture.
    QString pictureFile(const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = tempPath() + QStringLiteral("/source.png");
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    RecordsetPtr goods(int n)
    {
        return OpenRecordset(db(), QStringLiteral("select * from tovar where tovar_number=?"), {n}, LockType::Optimistic);
    }
    QStringList dataFolderFiles() { return QDir(ctx().DefaultPath()).entryList(QDir::Files); }
};

TEST_P(DbPicturesTest, AStoredPictureReadsBackAsAJpegOfTheFittedSize)
{
    const int n = add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    // Taken before storing and compared at the end, to show that the conversion leaves no working
    // file in the data folder.
    const QStringList before = dataFolderFiles();
    {
        auto rs = goods(n);
        PictureFileToField(*rs, pictureFile({1600, 1200}), QStringLiteral("image1"), 900, 600);
        PictureObjectToField(*rs, QImage(QSize(1200, 400), QImage::Format_RGB32), QStringLiteral("image1_cash"), 288, 192);
        rs->update();
    }
    auto rs = goods(n);
    const QByteArray bytes = rs->value(QStringLiteral("image1")).toByteArray();
    ASSERT_GE(bytes.size(), 2);
    // The cast is needed where char is signed: there the byte 0xFF would compare as -1.
    EXPECT_EQ(uchar(bytes[0]), 0xFF);   // a JPEG, not the PNG that was loaded
    EXPECT_EQ(uchar(bytes[1]), 0xD8);
    EXPECT_EQ(FieldToPictureObject(*rs, QStringLiteral("image1")).size(), QSize(800, 600));
    // 1200x400 is wider than the 288x192 box, so the width is 288 and the height 400 * 288 / 1200
    // = 96.
    EXPECT_EQ(FieldToPictureObject(*rs, QStringLiteral("image1_cash")).size(), QSize(288, 96));
    EXPECT_EQ(dataFolderFiles(), before);   // nothing left behind
}

TEST_P(DbPicturesTest, NullEmptyAndBrokenPictures)
{
    const int n = add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    auto rs = goods(n);
    EXPECT_TRUE(FieldToPictureObject(*rs, QStringLiteral("image1")).isNull());

    PictureObjectToField(*rs, QImage(), QStringLiteral("image1"), 900, 600);
    // A null image is ignored altogether: the row does not even enter editing, so there is nothing
    // to save or cancel.
    EXPECT_EQ(rs->editMode(), EditMode::None);

    const QString notAPicture = tempPath() + QStringLiteral("/notes.txt");
    QFile f(notAPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    EXPECT_THROW(PictureFileToField(*rs, notAPicture, QStringLiteral("image1"), 900, 600), Error);

    // Bytes written past the picture functions are accepted by the field; it is the reading that
    // raises. A null field, by contrast, gives a null image.
    rs->setValue(QStringLiteral("image1"), QByteArray("garbage"));
    rs->update();
    EXPECT_THROW(FieldToPictureObject(*rs, QStringLiteral("image1")), Error);
}

TEST_P(DbPicturesTest, CategoryPicturesAreFittedIntoTheirBox)
{
    const int k = add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Drinks")}});
    auto rs = OpenRecordset(db(), QStringLiteral("select * from kat where kat_number=?"), {k}, LockType::Optimistic);
    PictureFileToField(*rs, pictureFile({100, 100}), QStringLiteral("kat_image"), 384, 256);
    rs->update();
    rs->resync();
    // A square is narrower than the 384x256 box, so the height rule applies and 100x100 grows to
    // 256x256.
    EXPECT_EQ(FieldToPictureObject(*rs, QStringLiteral("kat_image")).size(), QSize(256, 256));
}

ORV_ON_BOTH_ENGINES(DbPicturesTest);

} // namespace
