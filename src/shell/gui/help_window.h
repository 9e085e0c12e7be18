#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QTextBrowser;

namespace orv {

// The program's help: pages of its own in each language, shown in a help window of their own
// (not owned by the main window, so it stays beside it).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the page (the contents page, or the page of one topic); a missing file is said in
    // the window.
    void open(const QString& file);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

namespace HelpModule {

// The contents page of the help for an interface language (Russian for 0 and 2, else English).
QString helpFile(int languageCode);

// Opens the page in the one help window, bringing it to the front. Answers the window.
HelpWindow* ShowHelp(const QString& file);

// The help topic a window names for what it shows (its "HelpContextID" property, which a window
// sets as its tabs change): the one nearest the focused widget inside the window, else the one
// the window or its contents name; 0 when none does, or for no window. The window is a
// workspace child window or a dialog.
int helpContextOf(const QWidget* window);

// The window the user asks help in: the modal dialog in front of the main window when one is
// open, else the active child window of the workspace.
const QWidget* helpWindowOf(const QWidget* activeChild);

// From now on the help key (F1) pressed in a modal dialog, which the main window's keys do not
// reach, runs `showHelp`. The watch lives as long as `owner`.
void watchHelpKeyInDialogs(QObject& owner, std::function<void()> showHelp);

// The page of the topic beside the contents page (the topic's number, ".html"); the contents
// page itself when the topic is 0 or has no page of its own.
QString topicFile(const QString& contentsFile, int helpContext);

} // namespace HelpModule

} // namespace orv
