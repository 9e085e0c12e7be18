#include "shell/gui/main_window.h"

#include "session/error_report.h"
#include "lang/translate.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/menu_create.h"
#include "platform/ribbon/ribbon_bar.h"
#include "shell/gui/gui_uihost.h"

#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QStatusBar>

namespace orv {

MainWindow::MainWindow(Context& ctx, GuiUiHost& host, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_mdi(new QMdiArea(this)), m_paneText(new QLabel(this)),
      m_paneProgress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("orv"));
    setWindowTitle(QStringLiteral("ORV"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    m_paneText->setObjectName(QStringLiteral("PaneText"));
    m_paneProgress->setObjectName(QStringLiteral("PaneProgress"));
    m_paneProgress->setRange(0, 100);
    m_paneProgress->setMaximumWidth(200);
    m_paneProgress->setVisible(false);
    statusBar()->addWidget(m_paneText, 1);
    statusBar()->addPermanentWidget(m_paneProgress);
    host.attach(this, m_paneText, m_paneProgress);
    resize(1100, 720);
}

void MainWindow::buildCommandBars()
{
    m_commandBars = new ribbon::CommandBars(this);
    ribbon::MenuServices services;
    services.translateWord = [this](const QString& word, const QString& form, const QString& field) {
        return TranslateWord(m_ctx, word, form, field);
    };
    services.reportError = [this](const QString& procedure, const QString& description) {
        ReportError(m_ctx, procedure, -1, ErrorInfo{ErrorNumber::Unspecified, description, QStringLiteral("orv3")});
    };
    m_ribbon = MenuCompiler::MenuCreate({m_commandBars, m_mdi, {}}, services);
    if (m_ribbon)
        setMenuWidget(m_ribbon);
}

} // namespace orv
