/*
 * Checks where the text box places its parts and how it presents itself to a host. Sizes are given
 * in twips through Width and Height but land on the widgets in pixels, so many numbers here are
 * conversions at 15 twips to the pixel. Other tests save and load properties through a
 * ControlStore, reach members by numeric id, and watch the change signal and the relayed mouse
 * events. All of them start from a fresh box_ made ready by the shared fixture.
 */
#include <ostream>
#include <QSignalSpy>

#include "hosting/control_units.h"
#include "textbox_fixture.h"

namespace {

using TextBoxLayout = TextBoxFixture;

TEST_F(TextBoxLayout, GrowsToTheMinimumHeight)
{
    // 200 twips is below the minimum, so the box grows to 285. The edit field is inset 3 pixels on
    // each side, which leaves 114 of the 120 pixels.
    box_->resize(120, control_units::pixelsY(200));
    EXPECT_EQ(box_->height(), control_units::pixelsY(285));
    EXPECT_EQ(box_->text1()->geometry(), QRect(3, 3, 114, box_->height() - 6));
}

struct SpinLayoutCase
{
    bool spinner;
    bool inside;
    int width;
    QRect text1;
    QRect text2;
    QRect spin; // null: not placed (it stays where it was)
};
inline void PrintTo(const SpinLayoutCase& c, std::ostream* out) { *out << "spinner " << c.spinner << " inside " << c.inside << " width " << c.width; }


class SpinLayoutTest : public TextBoxFixture, public ::testing::WithParamInterface<SpinLayoutCase> {};

// Inside a 120-pixel box the 16-pixel button keeps a 1-pixel border, so it starts at 120 - 16 - 1
// = 103 and is 19 high. Outside, text2 shrinks to 104 and the button fills the rest at full
// height. The edit field is 98 wide in both cases.
TEST_P(SpinLayoutTest, PlacesThePartsInPixels)
{
    const SpinLayoutCase& c = GetParam();
    box_->resize(c.width, 21);
    box_->setSpinnerIn(c.inside);
    box_->setSpinner(c.spinner);
    EXPECT_EQ(box_->text1()->geometry(), c.text1);
    EXPECT_EQ(box_->text2()->geometry(), c.text2);
    // Visibility follows the spinner setting alone, so the button counts as visible even in the
    // narrow case where it is not placed.
    EXPECT_EQ(box_->upDown1()->isVisible(), c.spinner);
    if (c.spinner && !c.spin.isNull()) {
        EXPECT_EQ(box_->upDown1()->geometry(), c.spin);
    }
}

// At 96 dpi a pixel is 15 twips, so the 240-twip spin button is 16 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Spinner, SpinLayoutTest,
    ::testing::Values(SpinLayoutCase{false, false, 120, QRect(3, 3, 114, 15), QRect(0, 0, 120, 21), QRect()},
                      SpinLayoutCase{true, true, 120, QRect(3, 3, 98, 15), QRect(0, 0, 120, 21), QRect(103, 1, 16, 19)},
                      SpinLayoutCase{true, false, 120, QRect(3, 3, 98, 15), QRect(0, 0, 104, 21), QRect(104, 0, 16, 21)},
                      // Too narrow for the spin button inside: the edit field keeps its width.
                      SpinLayoutCase{true, true, 20, QRect(3, 3, 14, 15), QRect(0, 0, 20, 21), QRect()}));

TEST_F(TextBoxLayout, WidthAndHeightSizeTheEditFieldInTwips)
{
    box_->setWidth(1200);
    box_->setHeight(240);
    // 1200 / 15 = 80 and 240 / 15 = 16. The two setters size the inner edit field and not the
    // whole control.
    EXPECT_EQ(box_->text1()->size(), QSize(80, 16));
    EXPECT_EQ(box_->Width(), 1200);
    EXPECT_EQ(box_->Height(), 240);
}

TEST_F(TextBoxLayout, ANewBoxIsRightAlignedAndALoadedOneLeftAligned)
{
    EXPECT_EQ(box_->Alignment(), ORVTextBox::RightJustify);
    ControlStore store;
    box_->writeProperties(store);
    // A new box is right aligned, but loading without a stored entry gives left. The alignment
    // therefore has to be written even for an untouched box, or it would change sides after a save
    // and load.
    EXPECT_EQ(store.read(QStringLiteral("Alignment"), -1).toInt(), 1);
    EXPECT_FALSE(store.contains(QStringLiteral("Spinner")));
    EXPECT_FALSE(store.contains(QStringLiteral("Natural")));
    EXPECT_TRUE(store.contains(QStringLiteral("Font")));

    ORVTextBox loaded;
    loaded.readProperties(ControlStore());
    EXPECT_EQ(loaded.Alignment(), ORVTextBox::LeftJustity);
    EXPECT_DOUBLE_EQ(loaded.IncrementValue(), 1);
}

TEST_F(TextBoxLayout, ReadsStoredNamesWithoutRegardToCase)
{
    const ControlStore store = ControlStore::fromVariantMap({{QStringLiteral("valueformat"), QStringLiteral("0.000")},
                                                            {QStringLiteral("spinnerin"), true},
                                                            {QStringLiteral("SPINNER"), true},
                                                            {QStringLiteral("incrementvalue"), 0.01},
                                                            {QStringLiteral("forecolor"), -2147483640}});
    box_->readProperties(store);
    EXPECT_EQ(box_->ValueFormat(), QStringLiteral("0.000"));
    EXPECT_TRUE(box_->Spinner());
    EXPECT_TRUE(box_->SpinnerIn());
    EXPECT_DOUBLE_EQ(box_->IncrementValue(), 0.01);
    // The stored colour is a negative 32-bit number, and it must still compare equal to the system
    // colour constant after loading.
    EXPECT_EQ(box_->ForeColor(), control_units::WindowText);
}

TEST_F(TextBoxLayout, ReportsEveryWrittenPropertyButNatural)
{
    QSignalSpy spy(box_, &ORVTextBox::propertyChanged);
    for (const ControlMember& member : box_->members()) {
        if (member.kind != MemberKind::Property || member.readOnly)
            continue;
        spy.clear();
        // Each property is written back with its own current value, so the signal is expected even
        // when nothing changes. The assertion ends the loop at the first property that refuses the
        // write.
        ASSERT_TRUE(box_->setProperty(member.name, box_->property(member.name))) << member.name;
        const bool reported = !spy.isEmpty() && spy.last().at(0).toString() == QLatin1String(member.name);
        // The last signal must name the property just written; Natural is the one expected to stay
        // silent.
        EXPECT_EQ(reported, QByteArray(member.name) != "Natural") << member.name;
    }
}

TEST_F(TextBoxLayout, MembersAnswerByTheirIds)
{
    EXPECT_TRUE(hosted::setProperty(box_, DefaultMemberId, 12.5));
    EXPECT_DOUBLE_EQ(hosted::getProperty(box_, DefaultMemberId).toDouble(), 12.5);
    EXPECT_TRUE(hosted::setProperty(box_, ForeColorId, control_units::PureRed));
    EXPECT_EQ(box_->ForeColor(), control_units::PureRed);
    EXPECT_TRUE(hosted::setProperty(box_, PropertyIdBase + 12, QStringLiteral("0.00")));
    EXPECT_EQ(box_->ValueFormat(), QStringLiteral("0.00"));
    EXPECT_FALSE(hosted::setProperty(box_, PropertyIdBase + 1, 5)); // hwnd is read-only
    EXPECT_FALSE(hosted::getProperty(box_, PropertyIdBase + 40).isValid());

    EXPECT_DOUBLE_EQ(hosted::invoke(box_, MethodIdBase + 28, {QStringLiteral("15%")}).value().toDouble(), 0.15);
    // A failed conversion is reported as the text Error in the returned value, so the call itself
    // still counts as successful.
    EXPECT_EQ(hosted::invoke(box_, MethodIdBase + 27, {QStringLiteral("1e999")}).value(), QStringLiteral("Error"));
    EXPECT_EQ(hosted::invoke(box_, MethodIdBase + 29, {QStringLiteral("not a date")}).value(), QStringLiteral("Error"));
    EXPECT_EQ(hosted::invoke(box_, MethodIdBase + 31).value(), QStringLiteral("."));
    // Two kinds of empty differ here. A known method without a result returns an optional holding
    // an invalid QVariant, while an unknown id or a surplus argument returns an empty optional.
    EXPECT_FALSE(hosted::invoke(box_, MethodIdBase + 30).value().isValid()); // the layout step has no value
    EXPECT_FALSE(hosted::invoke(box_, MethodIdBase + 99).has_value());
    EXPECT_FALSE(hosted::invoke(box_, MethodIdBase + 31, {1}).has_value());

    const QStringList events{QStringLiteral("AfterUpdate"), QStringLiteral("Change"), QStringLiteral("MouseUp"),
                             QStringLiteral("MouseDown"), QStringLiteral("DblClick")};
    // Event ids start at 1 and the list at 0, hence id - 1; the order of the list is the order of
    // the ids.
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(QString::fromLatin1(hosted::eventSignal(box_, id).name()), events[id - 1]);
}

TEST_F(TextBoxLayout, CelDrobGivesTheLocalesDecimalSeparator)
{
    // The box already exists when the locale changes, so the separator has to be looked up at the
    // time of the call.
    LocaleScope russian(LocaleScope::russian());
    EXPECT_EQ(box_->CelDrob(), QStringLiteral(","));
}

TEST_F(TextBoxLayout, RelaysTheMouseOfTheEditField)
{
    QStringList seen;
    QObject::connect(box_, &ORVTextBox::MouseDown, [&](qint16 button, qint16 shift, float x, float y) {
        seen << QStringLiteral("MouseDown %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
    });
    QObject::connect(box_, &ORVTextBox::MouseUp, [&](qint16 button, qint16 shift, float, float) {
        seen << QStringLiteral("MouseUp %1 %2").arg(button).arg(shift);
    });
    QObject::connect(box_, &ORVTextBox::DblClick, [&] { seen << QStringLiteral("DblClick"); });
    QTest::mouseClick(box_->text1(), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 2));
    QTest::mouseDClick(box_->text1(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 2));
    // Right button is 2 and Shift is 1. The position is relayed in twips: 4 and 2 pixels times 15
    // give 60 and 30.
    EXPECT_EQ(seen.value(0), QStringLiteral("MouseDown 2 1 60 30"));
    EXPECT_EQ(seen.value(1), QStringLiteral("MouseUp 2 1"));
    // A simulated double click brings presses and releases of its own, so DblClick is searched for
    // anywhere in the log.
    EXPECT_TRUE(seen.contains(QStringLiteral("DblClick")));
}

} // namespace
