/*
 * Checks a caption drawn by two stacked labels, where label2 is the shadow of label1 and is moved
 * by the DifX and DifY offsets. Text, font and alignment must reach both labels, while each has a
 * colour property of its own. Most tests read the state of the inner labels, one compares rendered
 * pictures, and the rest cover storing the properties and reaching them by id.
 */
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>

#include "hosting/control_units.h"
#include "orvfield/shadow_label.h"
#include "qt_print.h"

namespace {

// QLabel draws plain text in the WindowText role, so the palette entry tells the colour without
// rendering.
QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

class ShadowLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        label_.resize(200, 30);
        label_.initNew(QStringLiteral("ShadowLabel3"));
        label_.show(); // a hidden window gets its resize only when shown
    }
    ShadowLabel label_;
};

TEST_F(ShadowLabelTest, ANewLabelShowsItsNameWithAShadowOnePixelOff)
{
    EXPECT_EQ(label_.Caption(), QStringLiteral("ShadowLabel3"));
    EXPECT_EQ(label_.label2()->text(), QStringLiteral("ShadowLabel3"));
    EXPECT_EQ(label_.ForeColor(), control_units::WindowText);
    EXPECT_EQ(label_.Fore2Color(), control_units::WindowBackground);
    EXPECT_EQ(textColour(label_.label1()), control_units::toColor(control_units::WindowText));
    EXPECT_EQ(textColour(label_.label2()), control_units::toColor(control_units::WindowBackground));
    EXPECT_EQ(label_.label1()->geometry(), QRect(0, 0, 200, 30));
    // The shadow keeps the full size and is only shifted, so at an offset of 1 its right and
    // bottom edges reach one pixel past the control.
    EXPECT_EQ(label_.label2()->geometry(), QRect(1, 1, 200, 30));
}

TEST_F(ShadowLabelTest, OffsetMovesTheShadowAtOnceAndSurvivesAResize)
{
    label_.setDifX(3);
    EXPECT_EQ(label_.label2()->pos(), QPoint(3, 1));
    // Offsets may be negative, which puts the shadow above or to the left of the text.
    label_.setDifY(-2);
    EXPECT_EQ(label_.label2()->pos(), QPoint(3, -2));
    label_.resize(150, 40);
    // A resize lays out both labels again and must apply the stored offsets, or the shadow would
    // jump back.
    EXPECT_EQ(label_.label2()->geometry(), QRect(3, -2, 150, 40));
}

TEST_F(ShadowLabelTest, ColoursGoToOneLabelCaptionFontAndAlignmentToBoth)
{
    label_.setForeColor(control_units::PureRed);
    EXPECT_EQ(textColour(label_.label1()), QColor(Qt::red));
    // Checked after each colour change, so a setter that paints both labels is noticed.
    EXPECT_EQ(textColour(label_.label2()), control_units::toColor(control_units::WindowBackground));
    label_.setFore2Color(control_units::PureBlue);
    EXPECT_EQ(textColour(label_.label1()), QColor(Qt::red));
    EXPECT_EQ(textColour(label_.label2()), QColor(Qt::blue));

    const QFont font(QStringLiteral("Courier New"), 12, QFont::Bold);
    label_.setCaption(QStringLiteral("Account Card"));
    label_.setLabelFont(font);
    label_.setAlignment(ShadowLabel::Center);
    for (const QLabel* part : {label_.label1(), label_.label2()}) {
        EXPECT_EQ(part->text(), QStringLiteral("Account Card"));
        EXPECT_EQ(part->font(), font);
        EXPECT_TRUE(part->alignment() & Qt::AlignHCenter);
    }
    EXPECT_EQ(label_.Alignment(), ShadowLabel::Center);
}

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Picture b is read at the coordinates of a, so the two must have the same size; the test
    // asserts that before its first call. Taking the largest difference keeps one wrong pixel from
    // being averaged away.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST_F(ShadowLabelTest, AShadowInTheBackColourLooksLikeAPlainLabel)
{
    // A shadow in the back colour should be invisible, so the picture with it is compared with one
    // taken while label2 is hidden.
    label_.setFore2Color(label_.BackColor());
    const QImage withShadow = label_.grab().toImage();
    label_.label2()->hide();
    const QImage plain = label_.grab().toImage();
    ASSERT_EQ(plain.size(), withShadow.size());
    // Blending text of the background's colour onto the background may round by one step.
    EXPECT_LE(largestDifference(plain, withShadow), 2);
    label_.label2()->show();
    label_.setFore2Color(control_units::PureRed);
    // The counter-check: a red shadow must differ strongly from the same plain picture, which
    // proves that the comparison can see a shadow at all.
    EXPECT_GT(largestDifference(plain, label_.grab().toImage()), 100);
}

struct CaptionCase
{
    const char* caption;
    bool written;
};
inline void PrintTo(const CaptionCase& c, std::ostream* out) { *out << '"' << c.caption << '"'; }


// Both base classes are needed: the fixture supplies label_ and WithParamInterface adds the
// parameter.
class CaptionStoreTest : public ShadowLabelTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionStoreTest, TheDefaultCaptionIsNotWritten)
{
    const CaptionCase& c = GetParam();
    label_.setCaption(QString::fromUtf8(c.caption));
    ControlStore store;
    label_.writeProperties(store);
    // ShadowLabel1 is the default, so it is left out of the store and the loaded label has to
    // supply it by itself. The caption 100 is written, and must come back as text though it looks
    // like a number.
    EXPECT_EQ(store.contains(QStringLiteral("Caption")), c.written);
    EXPECT_FALSE(store.contains(QStringLiteral("DifX")));
    EXPECT_FALSE(store.contains(QStringLiteral("BackColor")));

    ShadowLabel loaded;
    loaded.readProperties(store);
    EXPECT_EQ(loaded.Caption(), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionStoreTest,
                         ::testing::Values(CaptionCase{"ShadowLabel1", false}, CaptionCase{"100", true},
                                           CaptionCase{"", true}));

TEST_F(ShadowLabelTest, MembersAnswerByTheirIdsAndReportChanges)
{
    QSignalSpy spy(&label_, &ShadowLabel::propertyChanged);
    EXPECT_TRUE(hosted::setProperty(&label_, PropertyIdBase + 0, QStringLiteral("Route Card")));
    EXPECT_EQ(label_.Caption(), QStringLiteral("Route Card"));
    EXPECT_TRUE(hosted::setProperty(&label_, PropertyIdBase + 2, 4));
    EXPECT_EQ(hosted::getProperty(&label_, PropertyIdBase + 2).toInt(), 4);
    EXPECT_TRUE(hosted::setProperty(&label_, PropertyIdBase + 9, 1));
    EXPECT_EQ(label_.Alignment(), ShadowLabel::RightJustify);
    EXPECT_TRUE(hosted::setProperty(&label_, PropertyIdBase + 7, 1500));
    // The width is given in twips, and 1500 / 15 = 100 pixels.
    EXPECT_EQ(label_.label1()->width(), 100);
    // Four writes give four signals; the read in between adds none, so index 3 is the last write,
    // Width.
    ASSERT_EQ(spy.size(), 4);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Caption"));
    EXPECT_EQ(spy.at(3).at(0).toString(), QStringLiteral("Width"));
    // This control has no events, so even the first id yields an invalid signal.
    EXPECT_FALSE(hosted::eventSignal(&label_, 1).isValid());
}

} // namespace
