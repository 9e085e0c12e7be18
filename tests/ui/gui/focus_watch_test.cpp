#include "ui/gui/focus_watch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

// A pane of a window that watches the focus, as the document and card windows do; `gone` is set
// once its own destructor has run.
class WatchingPane : public QWidget {
public:
    WatchingPane(QWidget* parent, bool& gone, QStringList& heard)
        : QWidget(parent), m_gone(gone), edit(new QLineEdit(this)),
          m_watch(this, [&gone, &heard](QWidget*, QWidget* now) { heard << QString::fromLatin1(gone ? "after its end" : "while whole"); })
    {
        new QVBoxLayout(this);
        layout()->addWidget(edit);
    }
    ~WatchingPane() override { m_gone = true; }

private:
    bool& m_gone;

public:
    QLineEdit* edit;

private:
    FocusWatch m_watch;
};

// The pane hears the focus move while it lives; when it goes with the keyboard in one of its
// fields (its window stays), the focus leaving that field is not told to it any more.
TEST(FocusWatch, AWindowGoingWithTheKeyboardHearsNothingOfItsOwnTeardown)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    bool gone = false;
    QStringList heard;
    QPointer<WatchingPane> pane = new WatchingPane(&window, gone, heard);
    layout->addWidget(pane);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pane->edit->setFocus();
    ASSERT_TRUE(pane->edit->hasFocus());
    EXPECT_TRUE(heard.contains(QStringLiteral("while whole")));
    heard.clear();
    delete pane.data();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(heard.isEmpty()) << heard.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace orv::test
