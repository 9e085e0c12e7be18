/*
 * Puts an ORVTextBox and a plain QLineEdit in one shown window, so that a test can enter and leave
 * the box, type into it and click its arrows. SetUp connects the box's signals to events_ and
 * gives the focus to the plain field last, so a test starts outside the box. The helpers act on
 * the box's inner parts, text1() and upDown1().
 */
#pragma once
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "locale_scope.h"
#include "qt_print.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/spin_button.h"

// A window with one number box and a plain field to move the focus to; the box's
// events are written down with the value and text they saw.
class TextBoxFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window_.resize(300, 120);
        box_ = new ORVTextBox(&window_);
        box_->initNew(QStringLiteral("ORVTextBox1"));
        box_->setGeometry(10, 10, 120, 21);
        other_ = new QLineEdit(&window_);
        other_->setGeometry(10, 50, 120, 21);
        QObject::connect(box_, &ORVTextBox::AfterUpdate, [this] {
            events_ << QStringLiteral("AfterUpdate %1").arg(box_->Value());
        });
        QObject::connect(box_, &ORVTextBox::Change, [this] {
            events_ << QStringLiteral("Change %1").arg(box_->text1()->text());
        });
        window_.show();
        QApplication::setActiveWindow(&window_);
        // Widgets get keyboard focus only in the active window, so this wait comes before
        // setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        other_->setFocus(Qt::TabFocusReason);
    }

    void enter() { box_->text1()->setFocus(Qt::TabFocusReason); }
    void leave() { other_->setFocus(Qt::TabFocusReason); }
    void type(const QString& keys) { QTest::keyClicks(box_->text1(), keys); }
    void clearText() { QTest::keyClick(box_->text1(), Qt::Key_Delete); }
    QString shown() const { return box_->text1()->text(); }
    QStringList afterUpdates() const { return events_.filter(QStringLiteral("AfterUpdate")); }
    void spinUp() { box_->upDown1()->upArrow()->click(); }
    void spinDown() { box_->upDown1()->downArrow()->click(); }

    // Declared before window_, so it is constructed first and destroyed last.
    LocaleScope locale_{LocaleScope::usEnglish()};
    QWidget window_;
    ORVTextBox* box_ = nullptr;
    QLineEdit* other_ = nullptr;
    QStringList events_;
};
