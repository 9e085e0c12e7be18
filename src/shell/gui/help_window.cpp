/*
 * Shows help pages in one reused window and works out which page fits where the user is. The
 * window from helpWindowOf goes through helpContextOf to give a topic number, topicFile turns the
 * number into a page beside the contents page, and ShowHelp opens it. F1 in a modal dialog arrives
 * through an application-wide event filter, which runs the callback it was given. A topic of 0
 * means none throughout.
 */
#include "shell/gui/help_window.h"

#include "shell/start_up_settings.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

namespace {

constexpr QSize kHelpSize(760, 560);

// QUrl knows resources by the qrc scheme, so ":/a/index.html" becomes "qrc:/a/index.html"; any
// other path is taken as a local file.
QUrl pageUrl(const QString& file)
{
    return file.startsWith(QLatin1String(":/")) ? QUrl(QStringLiteral("qrc") + file) : QUrl::fromLocalFile(file);
}

const char* const kHelpContext = "HelpContextID";

// An unset property is an invalid QVariant, which toInt reads as 0, the same as no topic.
int helpContextProperty(const QObject* object)
{
    return object ? object->property(kHelpContext).toInt() : 0;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing destroys the window, which clears the QPointer in ShowHelp, so the next request
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(kHelpSize);
    // A link followed inside the browser does not pass through open, so the title is kept up to
    // date here.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(m_browser->documentTitle()); });
}

void HelpWindow::open(const QString& file)
{
    if (!QFile::exists(file)) {
        m_browser->setPlainText(QStringLiteral("The help file %1 is missing.").arg(file));
        setWindowTitle(QStringLiteral("Help"));
        return;
    }
    m_browser->setSource(pageUrl(file));
    setWindowTitle(m_browser->documentTitle());
}

namespace HelpModule {

QString helpFile(int languageCode)
{
    return QStringLiteral(":/shipped/help/%1/index.html").arg(helpLanguageFolder(languageCode));
}

int helpContextOf(const QWidget* window)
{
    if (!window)
        return 0;
    // The focused part of the window first: a page inside it may name its own topic.
    for (const QWidget* w = QApplication::focusWidget(); w && window->isAncestorOf(w); w = w->parentWidget())
        if (const int topic = helpContextProperty(w); topic != 0)
            return topic;
    // isAncestorOf is false for the window itself, so the walk from the focus stops below it and
    // its own property is read here.
    if (const int topic = helpContextProperty(window); topic != 0)
        return topic;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (const int topic = helpContextProperty(w); topic != 0)
            return topic;
    return 0;
}

const QWidget* helpWindowOf(const QWidget* activeChild)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : activeChild;
}

namespace {

// Hears F1 in a modal dialog: the key reaches the dialog's focused control and goes no further.
class DialogHelpKey : public QObject {
public:
    DialogHelpKey(QObject& owner, std::function<void()> showHelp) : QObject(&owner), m_showHelp(std::move(showHelp))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QWidget* modal = QApplication::activeModalWidget();
        auto* widget = qobject_cast<QWidget*>(watched);
        // The application filter also sees the key on its way to the native window object, which
        // is no QWidget; ignoring that pass leaves one call per key press.
        if (!modal || !widget || (widget != modal && !modal->isAncestorOf(widget)))
            return false;
        m_showHelp();
        return true;
    }

private:
    std::function<void()> m_showHelp;
};

} // namespace

void watchHelpKeyInDialogs(QObject& owner, std::function<void()> showHelp)
{
    new DialogHelpKey(owner, std::move(showHelp));
}

QString topicFile(const QString& contentsFile, int helpContext)
{
    if (helpContext == 0)
        return contentsFile;
    // With contents page "help/x/index.html" and topic 12 this looks for "help/x/12.html".
    const QString topic = QFileInfo(contentsFile).dir().filePath(QStringLiteral("%1.html").arg(helpContext));
    return QFile::exists(topic) ? topic : contentsFile;
}

HelpWindow* ShowHelp(const QString& file)
{
    static QPointer<HelpWindow> window;
    // In front of a modal dialog the help belongs to the dialog: the one window beside it the
    // user can still scroll and close. It goes with the dialog.
    QWidget* modal = QApplication::activeModalWidget();
    if (window && window->parentWidget() != modal) {
        window->hide();
        // The Qt::Window flag keeps it a top-level window, where a plain setParent would embed it
        // in the dialog. A null modal detaches it again.
        window->setParent(modal, Qt::Window);
    }
    if (!window)
        window = new HelpWindow(modal);
    window->open(file);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace HelpModule

} // namespace orv
