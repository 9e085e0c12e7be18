#include "platform/grid/typed_value.h"
#include "platform/propertygrid/property_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

// A grid with one item of every kind, shown so that the keyboard reaches it.
class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.addCategory(QStringLiteral("main"), QStringLiteral("Main"));
        grid.addText(QStringLiteral("main"), QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("Milk"));
        grid.addNumber(QStringLiteral("main"), QStringLiteral("price"), QStringLiteral("Price"), 2.5);
        grid.addDate(QStringLiteral("main"), QStringLiteral("made"), QStringLiteral("Made"), QDate(2024, 3, 1));
        grid.addList(QStringLiteral("main"), QStringLiteral("unit"), QStringLiteral("Unit"),
                     {{QStringLiteral("piece"), 1}, {QStringLiteral("kg"), 2}, {QStringLiteral("litre"), 3}}, 1);
        grid.addCheck(QStringLiteral("main"), QStringLiteral("weighed"), QStringLiteral("Weighed"), false);
        grid.addButton(QStringLiteral("main"), QStringLiteral("picture"), QStringLiteral("Picture"), QStringLiteral("none"));
        grid.addText(QStringLiteral("main"), QStringLiteral("code"), QStringLiteral("Code"), QStringLiteral("A1"));
        grid.setReadOnly(QStringLiteral("code"), true);
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    // Puts the keyboard on the item's value and opens its editor with F2.
    QWidget* openEditor(const QString& id)
    {
        grid.setCurrentIndex(grid.valueIndex(id));
        QTest::keyClick(&grid, Qt::Key_F2);
        return QApplication::focusWidget() != &grid ? QApplication::focusWidget() : nullptr;
    }
    // Enter, then what the event loop does before the next key (the editor is committed and
    // closed from the loop).
    void enter(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    PropertyGrid grid;
    QSignalSpy changes{&grid, &PropertyGrid::propertyChanged};
};

// Each kind edited from the keyboard raises one change with the value it stores.
TEST_F(PropertyGridTest, EachKindEditedByKeyboardGivesOneChangeWithTheStoredValue)
{
    // Text.
    auto* text = qobject_cast<QLineEdit*>(openEditor(QStringLiteral("name")));
    ASSERT_TRUE(text);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Cream"));
    enter(text);
    // Number, typed with the other decimal separator too.
    for (const char* typed : {"3,75", "4.25"}) {
        auto* number = qobject_cast<QLineEdit*>(openEditor(QStringLiteral("price")));
        ASSERT_TRUE(number);
        number->selectAll();
        QTest::keyClicks(number, QString::fromLatin1(typed));
        enter(number);
    }
    // Date: shown as the day it holds, typed over with the next one.
    auto* date = qobject_cast<QLineEdit*>(openEditor(QStringLiteral("made")));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->text(), QStringLiteral("01.03.2024"));
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("02.03.2024"));
    enter(date);
    // List: the next entry shows its text and stores its value.
    auto* list = qobject_cast<QComboBox*>(openEditor(QStringLiteral("unit")));
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_Down);
    enter(list);
    // Check: the space bar.
    grid.setCurrentIndex(grid.valueIndex(QStringLiteral("weighed")));
    QTest::keyClick(&grid, Qt::Key_Space);

    QStringList got;
    for (const QList<QVariant>& change : changes)
        got << change.at(0).toString() + QLatin1Char('=') + change.at(1).toString();
    EXPECT_EQ(got.join(QStringLiteral("; ")).toStdString(), "name=Cream; price=3.75; price=4.25; made=2024-03-02; unit=2; weighed=true");
    EXPECT_EQ(grid.value(QStringLiteral("name")), QStringLiteral("Cream"));
    EXPECT_EQ(grid.value(QStringLiteral("price")), 4.25);
    EXPECT_EQ(grid.value(QStringLiteral("made")), QDate(2024, 3, 2));
    EXPECT_EQ(grid.value(QStringLiteral("unit")), 2);
    EXPECT_EQ(grid.shownText(QStringLiteral("unit")), QStringLiteral("kg"));
    // A value cut at the cell's width reads whole under the mouse.
    EXPECT_EQ(grid.valueIndex(QStringLiteral("unit")).data(Qt::ToolTipRole).toString(), QStringLiteral("kg"));
    EXPECT_EQ(grid.value(QStringLiteral("weighed")), true);
}

// An editor closed without a new value, a number that is no number or too big and a read-only
// item raise nothing; a refused number keeps its editor open with the text typed, the user told
// once naming the item; a button item's button is heard once.
// A number shows its decimal value, not the noise of the arithmetic that made it.
TEST_F(PropertyGridTest, ANumberShowsWithoutBinaryNoise)
{
    const struct {
        double stored;
        const char* shown;
    } cases[] = {{4.9999999999, "5"}, {7.300000000000001, "7.3"}, {10.70 + 0.10 + 0.20, "11"}, {0.125, "0.125"}, {-15.870000000000001, "-15.87"}};
    grid.setLocale(QLocale::c());
    for (const auto& c : cases) {
        grid.setValue(QStringLiteral("price"), c.stored);
        EXPECT_EQ(grid.shownText(QStringLiteral("price")).toStdString(), c.shown) << c.stored;
    }
}

TEST_F(PropertyGridTest, UnchangedRefusedAndReadOnlyEditsRaiseNothing)
{
    auto* text = qobject_cast<QLineEdit*>(openEditor(QStringLiteral("name")));
    ASSERT_TRUE(text);
    enter(text);   // the same text
    QStringList told;
    setTypedRefusalReporter([&](QWidget*, const TypedRefusalReport& r) { told << r.column + QLatin1Char(':') + r.text; });
    // The start of a number is no number yet; twenty digits are more than a price holds.
    for (const QString& typed : {QStringLiteral("-"), QStringLiteral("99999999999999999999")}) {
        SCOPED_TRACE(typed.toStdString());
        told.clear();
        auto* number = qobject_cast<QLineEdit*>(openEditor(QStringLiteral("price")));
        ASSERT_TRUE(number);
        number->selectAll();
        QTest::keyClicks(number, typed);
        enter(number);
        EXPECT_EQ(told, QStringList{QStringLiteral("Price:") + typed});
        auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(again) << "the refused item is no longer in editing";
        EXPECT_EQ(again->text(), typed);
        QTest::keyClick(again, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.value(QStringLiteral("price")), 2.5);
    }
    // A day that does not exist is refused, never moved to another day.
    for (const QString& typed : {QStringLiteral("31.02.2024"), QStringLiteral("1.3.24x")}) {
        SCOPED_TRACE(typed.toStdString());
        told.clear();
        auto* date = qobject_cast<QLineEdit*>(openEditor(QStringLiteral("made")));
        ASSERT_TRUE(date);
        date->selectAll();
        QTest::keyClicks(date, typed);
        enter(date);
        EXPECT_EQ(told.size(), 1);
        auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(again) << "the refused date is no longer in editing";
        EXPECT_EQ(again->text(), typed);
        QTest::keyClick(again, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.value(QStringLiteral("made")), QDate(2024, 3, 1));
    }
    setTypedRefusalReporter({});
    EXPECT_EQ(openEditor(QStringLiteral("code")), nullptr);
    QTest::keyClicks(&grid, QStringLiteral("Z"));
    EXPECT_EQ(grid.value(QStringLiteral("code")), QStringLiteral("A1"));
    EXPECT_EQ(changes.count(), 0);

    QSignalSpy clicks(&grid, &PropertyGrid::buttonClicked);
    grid.clickButton(QStringLiteral("picture"));
    grid.clickButton(QStringLiteral("name"));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("picture"));
}

// A value changes where the user sees it as soon as it is chosen: a list's entry takes effect
// when picked, before the row is left, and what a button item's button sets shows at once in
// the open row.
TEST_F(PropertyGridTest, AChoiceShowsAtOnceWithoutLeavingTheRow)
{
    auto* list = qobject_cast<QComboBox*>(openEditor(QStringLiteral("unit")));
    ASSERT_TRUE(list);
    list->setCurrentIndex(2);
    emit list->activated(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.value(QStringLiteral("unit")), 3);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(1).toInt(), 3);

    // A partner's name set by its button while the row is open.
    grid.addText(QStringLiteral("main"), QStringLiteral("receiver"), QStringLiteral("Receiver"), QStringLiteral("Old Client"));
    grid.setListOnly(QStringLiteral("receiver"), true);
    grid.setInplaceButton(QStringLiteral("receiver"), true);
    grid.setCurrentIndex(grid.valueIndex(QStringLiteral("receiver")));
    grid.edit(grid.valueIndex(QStringLiteral("receiver")));
    QCoreApplication::processEvents();
    QLabel* shown = nullptr;
    for (auto* label : grid.viewport()->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == QStringLiteral("Old Client"))
            shown = label;
    ASSERT_NE(shown, nullptr) << "the open row does not show its value";
    grid.setValue(QStringLiteral("receiver"), QStringLiteral("New Client"));
    EXPECT_EQ(shown->text(), QStringLiteral("New Client"));
}

} // namespace
} // namespace orv::test
