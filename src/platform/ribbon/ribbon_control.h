#pragma once
#include "platform/ribbon/ribbon_types.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace orv::ribbon {

class CommandBar;
class CommandBars;
class GalleryItems;

// One control of a command bar: a button, pop-up, combo box and so on. It is only the
// model; the ribbon, the menus and the application menu draw it and send its clicks back
// through execute(), which delivers its command id through CommandBars::executed.
class RibbonControl : public QObject {
    Q_OBJECT
public:
    ControlKind kind() const { return m_kind; }
    ControlRole role() const { return m_role; }
    CommandBars* commandBars() const { return m_owner; }
    // The bar (or group) the control stands on; null for a control not yet added.
    CommandBar* parentBar() const;

    int id() const { return m_id; }
    void setId(int id);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    QString toolTipTitle() const { return m_toolTipTitle; }
    void setToolTipTitle(const QString& title);
    QString description() const { return m_description; }
    void setDescription(const QString& description);

    bool beginGroup() const { return m_beginGroup; }
    void setBeginGroup(bool on);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isChecked() const { return m_checked; }
    void setChecked(bool on);
    bool isVisible() const { return m_visible; }
    void setVisible(bool on);

    // On the ribbon's tab row: the control stands at the right end, after the tabs.
    bool isRightAligned() const { return m_rightAligned; }
    void setRightAligned(bool on);

    // Width of an edit box, combo box or gallery and height of a drop-down gallery, in
    // pixels; 0 leaves the size to the control.
    int width() const { return m_width; }
    void setWidth(int pixels);
    int height() const { return m_height; }
    void setHeight(int pixels);

    bool isTemporary() const { return m_temporary; }

    // The bar that a pop-up, button pop-up, split button or gallery opens. Made on first
    // use for those kinds; a gallery may be given a bar made elsewhere.
    CommandBar* commandBar();
    CommandBar* commandBarIfAny() const;
    void setCommandBar(CommandBar* bar);
    bool opensSubBar() const;

    // Current text of an edit box or combo box, and the choices of a combo box.
    QString text() const { return m_text; }
    void setText(const QString& text);
    QStringList listItems() const { return m_listItems; }
    void addListItem(const QString& item);
    void clearList();
    bool isEditable() const { return m_editable; }
    void setEditable(bool on);

    // A gallery shows an item collection; a click in it sets the clicked item's id.
    GalleryItems* items() const;
    void setItems(GalleryItems* items);
    int selectedItem() const { return m_selectedItem; }
    void setSelectedItem(int itemId) { m_selectedItem = itemId; }

    // A custom control shows a window that belongs to someone else; it is borrowed while
    // the ribbon shows it and given back to its own parent afterwards.
    QWidget* hostedWidget() const;
    QWidget* hostedWidgetHome() const;
    void setHostedWidget(QWidget* widget);

    // Whether the control can deliver its id by itself: pop-ups and button pop-ups only
    // open their bars, labels are plain text and a custom control's window takes its
    // own input.
    bool isExecutable() const;

    // The control was clicked, chosen or had Enter pressed in it: deliver its id.
    void execute();
    // The control was chosen on the widget `from` (its button, a menu's entry, a box). On the
    // ribbon its id is delivered at once. Chosen inside a pop-up (a menu, the application menu)
    // it is delivered once the pop-up has closed and the event that chose it has been handled:
    // the command may show a box or let the event loop run, and the pop-up that is closing must
    // not be freed under its own event handler. The bar the control stands on stays (with its
    // controls) until the command has ended.
    void choose(const QWidget* from);

signals:
    // Something the control shows changed (caption, state, text, ...).
    void changed();

private:
    friend class CommandBar;
    friend class RibbonGroup;
    friend class RibbonBar;
    RibbonControl(CommandBars* owner, ControlKind kind, ControlRole role, int id,
                  const QString& caption, bool temporary);
    void touch(bool affectsLayout);

    CommandBars* m_owner;
    ControlKind m_kind;
    ControlRole m_role;
    int m_id;
    QString m_caption;
    QString m_toolTipTitle;
    QString m_description;
    bool m_beginGroup = false;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
    bool m_rightAligned = false;
    bool m_temporary = false;
    bool m_editable = true;
    int m_width = 0;
    int m_height = 0;
    QPointer<CommandBar> m_subBar;
    QString m_text;
    QStringList m_listItems;
    QPointer<GalleryItems> m_items;
    int m_selectedItem = -1;
    QPointer<QWidget> m_hosted;
    QPointer<QWidget> m_hostedHome;
};

} // namespace orv::ribbon
