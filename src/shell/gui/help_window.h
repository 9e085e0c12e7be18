#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace orv {

// The program's help: pages of its own in each language, shown in a help window of their own
// (not owned by the main window, so it stays beside it).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the page (its contents page for a help file); a missing file is said in the window.
    void open(const QString& file);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

namespace HelpModule {

// The contents page of the help for an interface language (Russian for 0 and 2, else English).
QString helpFile(int languageCode);

// Opens the help at its contents in the one help window, bringing it to the front. Answers
// the window.
HelpWindow* ShowHelp(const QString& file);

} // namespace HelpModule

} // namespace orv
