/*
 * Builds a window with the hosted controls on it, saves the state of each, loads that state into
 * new controls and compares their properties. Gallery creates the controls through the two
 * factories and keeps them in a list; the saved entries follow the order of that list, so an index
 * pairs a restored control with its original. A second test covers which ProgIDs the factories
 * accept.
 */
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "hosting/control_units.h"
#include "locale_scope.h"
#include "orvfield/orvcalendar.h"
#include "orvfield/orvfield_factory.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "qt_print.h"
#include "splitter/lumenospt.h"
#include "splitter/splitter_factory.h"

namespace {

// A small card window holding one of every control, the way the program's windows
// place them: made by ProgID, set up by property, sized by the window.
struct Gallery
{
    // Parent of all the controls and captions, so it deletes them; the list below holds plain
    // pointers and owns nothing.
    QWidget window;
    QList<QWidget*> controls;

    // Creates a control through the factory that its ProgID prefix selects. T must be the class
    // behind that ProgID, because the cast result is used without a check. The control is named
    // and sized before initNew, and joins the list that the save loop walks.
    template <typename T>
    T* place(const QString& progId, const QString& name, const QRect& geometry)
    {
        QWidget* made = progId.startsWith(QLatin1String("ORVField")) ? ORVField::createControl(progId, &window)
                                                                     : LumenoSplitter::createControl(progId, &window);
        auto* control = qobject_cast<T*>(made);
        control->setObjectName(name);
        control->setGeometry(geometry);
        qobject_cast<HostedControl*>(control)->initNew(name);
        controls << control;
        return control;
    }

    // Labels made here do not enter the controls list, so they take no part in saving and
    // restoring.
    static QLabel* caption(const QString& text, const QRect& geometry, QWidget* parent)
    {
        auto* label = new QLabel(text, parent);
        label->setGeometry(geometry);
        return label;
    }

    Gallery()
    {
        window.setWindowTitle(QStringLiteral("Controls"));
        window.resize(560, 420);

        auto* title = place<ShadowLabel>(QStringLiteral("ORVField.ShadowLabel"), QStringLiteral("Title"),
                                         QRect(12, 10, 330, 24));
        title->setCaption(QStringLiteral("Paying Order No. 125"));
        title->setLabelFont(QFont(QStringLiteral("Courier New"), 12, QFont::Bold));
        title->setForeColor(control_units::fromRgb(0, 0, 128));

        caption(QStringLiteral("Rate"), QRect(12, 48, 90, 21), &window);
        auto* rate = place<ORVTextBox>(QStringLiteral("ORVField.ORVTextBox"), QStringLiteral("kurs"),
                                       QRect(104, 48, 110, 21));
        // Properties are changed from their initial values so that the round trip has something to
        // carry; a property left at its default would compare equal even if it were never saved.
        rate->setSpinner(true);
        rate->setSpinnerIn(true);
        rate->setIncrementValue(0.01);
        rate->setValueFormat(QStringLiteral("0.0000"));
        rate->setValue(92.5);

        caption(QStringLiteral("Amount"), QRect(12, 78, 90, 21), &window);
        auto* amount = place<ORVTextBox>(QStringLiteral("ORVField.ORVTextBox"), QStringLiteral("summa"),
                                         QRect(104, 78, 110, 21));
        amount->setValueFormat(QStringLiteral("0.00"));
        amount->setNatural(true);
        amount->setValue(1250.5);

        caption(QStringLiteral("Discount"), QRect(12, 108, 90, 21), &window);
        auto* share = place<ORVTextBox>(QStringLiteral("ORVField.ORVTextBox"), QStringLiteral("discount"),
                                        QRect(104, 108, 110, 21));
        share->setValueFormat(QStringLiteral("0.00%"));
        share->setLocked(true);
        share->setForeColor(control_units::fromRgb(128, 0, 0));
        share->setValue(0.1234);

        caption(QStringLiteral("Date"), QRect(12, 138, 90, 21), &window);
        auto* date = place<ORVTextBox>(QStringLiteral("ORVField.ORVTextBox"), QStringLiteral("doc_date"),
                                       QRect(104, 138, 110, 21));
        date->setValueOrDate(true);
        date->setSpinner(true);
        date->setAlignment(ORVTextBox::LeftJustity);
        // The value is a day serial, here the same one the calendar gets below, so both controls
        // hold the same day.
        date->setValue(45366);

        // The temporary ORVCalendar exists just to supply its preferred size.
        auto* calendar = place<ORVCalendar>(QStringLiteral("ORVField.ORVCalendar"), QStringLiteral("calendar"),
                                            QRect(QPoint(12, 176), ORVCalendar().sizeHint()));
        calendar->setShapeCell(ORVCalendar::Rectangle);
        calendar->setClnDate(45366);

        auto* splitter = place<LumenoSpt>(QStringLiteral("LumenoSplitter.LumenoSpt"), QStringLiteral("LumenoSpt1"),
                                          QRect(230, 48, 318, 360));
        // Children of the splitter fill its panes in the order they are created: the list goes to
        // pane one and the notes to pane two.
        auto* list = new QListWidget(splitter);
        list->addItems({QStringLiteral("Sales invoices"), QStringLiteral("Purchase invoices"),
                        QStringLiteral("Transfer notes"), QStringLiteral("Return reports")});
        auto* notes = new QPlainTextEdit(splitter);
        notes->setPlainText(QStringLiteral("Drag the bar to share the width between the report list and this pane."));
        // The size is in twips: 2100 is 140 pixels at 96 dpi. The splitter is 318 pixels, or 4770
        // twips, wide, so the value lies between the limits of 1500 and 4770 - 1500 = 3270 and is
        // not clamped.
        splitter->setFirstSplitSize(2100);
        notes->setFocus();
    }
};

// What the window keeps for one control: its extent and its named values.
struct SavedControl
{
    QString progId;
    QRect geometry;
    QVariantMap values;
};

QString progIdOf(QObject* control)
{
    // Rebuilds the ProgID from the class name, so that ORVTextBox becomes ORVField.ORVTextBox.
    // Every class but LumenoSpt is taken to belong to ORVField; another control from the splitter
    // library would need its own case here.
    const QByteArray className = control->metaObject()->className();
    return className == "LumenoSpt" ? QStringLiteral("LumenoSplitter.LumenoSpt")
                                    : QStringLiteral("ORVField.") + QString::fromLatin1(className);
}

// The stored windows hold the names in lower case.
QVariantMap lowerCased(const QVariantMap& values)
{
    QVariantMap out;
    // Names that differ only in case would fall together here, with the later one in map order
    // replacing the earlier.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

TEST(Gallery, EveryControlComesBackFromItsSavedState)
{
    // Declared before the gallery, so the controls are built under this locale and destroyed
    // before the previous one returns.
    LocaleScope locale(LocaleScope::usEnglish());
    Gallery gallery;
    gallery.window.show();
    QApplication::setActiveWindow(&gallery.window);
    // The window must be shown and active before the state is read; if it does not become active,
    // the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gallery.window));

    QList<SavedControl> saved;
    for (QWidget* control : gallery.controls) {
        // Each control gets a store of its own, since names such as Width occur in more than one
        // control and would overwrite each other.
        ControlStore store;
        qobject_cast<HostedControl*>(control)->writeProperties(store);
        saved << SavedControl{progIdOf(control), control->geometry(), lowerCased(store.toVariantMap())};
    }

    // The restored controls live in a window that is never shown.
    QWidget fresh;
    for (int i = 0; i < saved.size(); ++i) {
        const SavedControl& s = saved[i];
        QWidget* control = s.progId.startsWith(QLatin1String("ORVField")) ? ORVField::createControl(s.progId, &fresh)
                                                                          : LumenoSplitter::createControl(s.progId, &fresh);
        ASSERT_NE(control, nullptr) << s.progId.toStdString();
        control->setGeometry(s.geometry);
        auto* hosted = qobject_cast<HostedControl*>(control);
        // initNew is not called on this path: the loaded state has to set the control up by
        // itself. The keys arrive in lower case, so the control must find its values whatever the
        // case of the names.
        hosted->readProperties(ControlStore::fromVariantMap(s.values));

        QObject* original = gallery.controls[i];
        // The control's own member table decides what is compared, so a property added to it is
        // covered without a change here. Methods, events and read-only properties are passed over,
        // as are Value and ClnDate.
        for (const ControlMember& member : hosted->members()) {
            // Held as a QByteArray so that == compares the characters and not two pointers.
            const QByteArray name = member.name;
            if (member.kind != MemberKind::Property || member.readOnly || name == "Value" || name == "ClnDate")
                continue;
            EXPECT_EQ(control->property(member.name), original->property(member.name))
                << s.progId.toStdString() << "." << member.name;
        }
    }

    // Writes a picture of the window when the variable names a file; without it this step is
    // skipped and the test needs no writable path.
    if (const QByteArray path = qgetenv("ORV_GALLERY_PNG"); !path.isEmpty()) {
        EXPECT_TRUE(gallery.window.grab().save(QString::fromLocal8Bit(path)));
    }
}

TEST(Gallery, UnknownProgIdsMakeNothing)
{
    EXPECT_EQ(ORVField::createControl(QStringLiteral("ORVField.Nothing")), nullptr);
    // Each factory answers for its own library: a ProgID valid in the other one still gives null.
    EXPECT_EQ(LumenoSplitter::createControl(QStringLiteral("ORVField.ORVTextBox")), nullptr);
    // Upper and lower case do not matter in a ProgID. No parent is passed, so the test itself has
    // to own the control.
    std::unique_ptr<QWidget> box(ORVField::createControl(QStringLiteral("orvfield.orvtextbox")));
    EXPECT_NE(qobject_cast<ORVTextBox*>(box.get()), nullptr);
}

} // namespace
