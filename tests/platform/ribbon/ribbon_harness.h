#pragma once
// A main window with command bars and a ribbon for the ribbon tests, and a recorder of
// the ids the command bars deliver.

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/menu_services.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orv::ribbon::testing {

class RibbonHarness {
public:
    explicit RibbonHarness(int width = 1000)
    {
        window = std::make_unique<QMainWindow>();
        window->resize(width, 600);
        bars = new CommandBars(window.get());
        ribbon = bars->addRibbonBar(QStringLiteral("ORV Ribbon"));
        window->setMenuWidget(ribbon);
        workspace = new QMdiArea(window.get());
        window->setCentralWidget(workspace);
        QObject::connect(bars, &CommandBars::executed, bars,
                         [this](int id, RibbonControl*) { delivered.append(id); });
    }

    // Shows the window and lays the ribbon out, so its controls have widgets to click.
    void show()
    {
        window->show();
        ribbon->recalcLayout();
        QApplication::processEvents();
    }

    QWidget* viewOf(const RibbonControl* control)
    {
        ribbon->recalcLayout();
        return ribbon->widgetOf(control);
    }

    void click(const RibbonControl* control, QPoint at = QPoint())
    {
        QWidget* view = viewOf(control);
        ASSERT_NE(view, nullptr) << "no widget shows control " << control->id();
        QTest::mouseClick(view, Qt::LeftButton, {}, at.isNull() ? view->rect().center() : at);
    }

    // The menu that is open now (a sub-bar or context menu).
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    static void closePopups()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }

    std::unique_ptr<QMainWindow> window;
    CommandBars* bars = nullptr;
    RibbonBar* ribbon = nullptr;
    QMdiArea* workspace = nullptr;
    QList<int> delivered;
};

// A picture of one colour, for icon store tests.
inline QImage solidPicture(int size, QColor color)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The translation and error report a test gives the builders: a word goes through `translate`
// (none: it stays as it is), an error to `onError` (none: it is dropped).
class TestMenuHost final : public MenuHost {
public:
    std::function<QString(const QString& word, const QString& form, const QString& field)> translate;
    std::function<void(const QString& procedureName, const QString& description)> onError;

    QString translateWord(const QString& word, const QString& form, const QString& field) const override
    {
        return translate ? translate(word, form, field) : word;
    }
    void reportError(const QString& procedureName, const QString& description) const override
    {
        if (onError)
            onError(procedureName, description);
    }
};

} // namespace orv::ribbon::testing
