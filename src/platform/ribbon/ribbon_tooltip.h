#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;

namespace orv::ribbon {

class RibbonControl;

// How the command bars show tooltips.
struct ToolTipSettings {
    bool showTitleAndDescription = true;  // bold title and the description under it
    bool showPictures = true;             // the picture of the control's id + 10000
    int margin = 2;                       // pixels on all four sides
    int maxWidth = 180;                   // pixels of text
};

// What a control's tooltip shows: its title (the caption when none is set), its
// description and the picture the icon store holds under its id + 10000.
struct ToolTipContent {
    QString title;
    QString description;
    QPixmap picture;
    bool isEmpty() const { return title.isEmpty() && description.isEmpty() && picture.isNull(); }
};

ToolTipContent toolTipContent(const RibbonControl& control);

// The tooltip window: a bold title line, then the picture with the description beside it.
class RibbonToolTip : public QFrame {
    Q_OBJECT
public:
    // Shows the control's tooltip near a screen position; nothing when it has no content.
    static void showFor(const RibbonControl& control, const QPoint& globalPos);
    static void hideTip();
    // The tooltip now shown, if any.
    static RibbonToolTip* current();

    QString title() const;
    QString description() const;
    bool hasPicture() const;

private:
    RibbonToolTip(const ToolTipContent& content, int margin, int maxWidth);

    QLabel* m_title;
    QLabel* m_picture;
    QLabel* m_description;
    static QPointer<RibbonToolTip> s_current;
};

// Shows command-bar tooltips over a widget: `controlAt` tells which control stands at a
// point of the widget (null for none). Also reports the control under the mouse.
class ToolTipWatcher : public QObject {
    Q_OBJECT
public:
    using ControlAt = std::function<RibbonControl*(const QPoint&)>;
    ToolTipWatcher(QWidget* widget, ControlAt controlAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select(RibbonControl* control);

    ControlAt m_controlAt;
    QPointer<RibbonControl> m_selected;
};

} // namespace orv::ribbon
