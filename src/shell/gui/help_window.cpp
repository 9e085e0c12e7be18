#include "shell/gui/help_window.h"

#include "shell/start_up_settings.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

namespace {

constexpr QSize kHelpSize(760, 560);

QUrl pageUrl(const QString& file)
{
    return file.startsWith(QLatin1String(":/")) ? QUrl(QStringLiteral("qrc") + file) : QUrl::fromLocalFile(file);
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(kHelpSize);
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

HelpWindow* ShowHelp(const QString& file)
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    window->open(file);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace HelpModule

} // namespace orv
