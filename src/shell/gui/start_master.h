#pragma once
#include <QPointer>
#include <QWidget>

class QListWidget;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace orv {

class Context;
class StartMasterFloatPanel;
class TaskPanel;
class WindowRegistry;

// The first-run wizard "StartMaster": shown at start while a reference book is empty. Its list
// names the empty books; each of its eight book pages describes one book and opens that book's
// list window, and a small panel on top of the other windows leads back here. While the firm's
// name is not entered, an administrator's wizard asks for it first: a ninth page opens the
// settings on the firm's details. It edits nothing itself. A top-level window beside the main
// window.
class StartMaster : public QWidget {
    Q_OBJECT
public:
    StartMaster(Context& ctx, WindowRegistry& windows, QWidget* parent = nullptr);
    ~StartMaster() override;

    // The eight lists, and the firm's details while they are wanted.
    static constexpr int kPages = 9;

    // Shows the wizard in front of the main window: at once, and again, with the keyboard, as
    // soon as the program's event loop runs and the main window has been shown (the windowing
    // system puts the window it maps and focuses on top: shown only at once, the wizard opened
    // behind the main window). A dialog up by then, or another window that has the keyboard,
    // keeps it.
    void showInFront(QWidget* mainWindow);
    // The list window each page opens.
    static QString pageWindow(int page);

    // The page shown, -1 while the action list shows.
    int visiblePage() const;
    QListWidget* actionList() const { return m_list; }
    TaskPanel* taskPanel() const { return m_taskPanel; }
    StartMasterFloatPanel* floatPanel() const { return m_floatPanel; }
    QLabel* pageLink(int page) const;
    QLabel* pagePicture(int page) const;

public slots:
    void List1_DblClick();
    void TaskPanel_ItemClick(int groupPosition, int itemPosition);
    void Label1_Click(int page);
    void Picture3_Click(int page);
    void Command1_Click();
    void Command2_Click();

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void HidePages();
    void CreateTaskPanel();
    void InitListBox();
    void showPage(int page);
    void openFirmSettings();
    // The page of the action list's selected entry, -1 when none is selected.
    int chosenEntryPage() const;
    QFrame* makePage(int page);

    Context& m_ctx;
    WindowRegistry& m_windows;
    TaskPanel* m_taskPanel;
    QWidget* m_actionArea;
    QListWidget* m_list;
    QList<QFrame*> m_pages;
    QList<QLabel*> m_links;
    QList<QLabel*> m_pictures;
    QPushButton* m_help;
    QPushButton* m_cancel;
    QPushButton* m_next;
    QPointer<StartMasterFloatPanel> m_floatPanel;
    bool m_firmWanted = false;
};

// The small panel "Back to master" that stays on top of the other windows while the user works
// in a list the wizard opened; a click brings the wizard back. It blinks (red and yellow, 8
// ticks of 100 ms, ending red) each time it is activated.
class StartMasterFloatPanel : public QWidget {
    Q_OBJECT
public:
    StartMasterFloatPanel(Context& ctx, StartMaster* wizard, QWidget* parent = nullptr);

    static constexpr int kBlinkTicks = 8;
    static constexpr int kTickMs = 100;

    int blinkCount() const { return m_blinkCount; }
    bool blinking() const;
    QColor labelColor() const;
    QLabel* label() const { return m_label; }

public slots:
    void Timer1_Timer();
    void Label1_Click();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLabelColor(const QColor& color);

    QPointer<StartMaster> m_wizard;
    QLabel* m_label;
    QTimer* m_timer;
    int m_blinkCount = 0;
};

} // namespace orv
