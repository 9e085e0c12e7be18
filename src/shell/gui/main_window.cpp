#include "shell/gui/main_window.h"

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

} // namespace orv
