#include "shell/gui/gui_uihost.h"

#include "lang/gui/message_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orv {

namespace {

// Every key and mouse button the user presses, in any window of the program.
class UserInputWatch : public QObject {
public:
    explicit UserInputWatch(GuiUiHost& host) : m_host(host) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_host.userActed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    GuiUiHost& m_host;
};

QString formName(const QWidget* w)
{
    if (!w)
        return {};
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

GuiUiHost::GuiUiHost() = default;

GuiUiHost::~GuiUiHost() = default;

void GuiUiHost::attach(QMainWindow* mainWindow, QLabel* textPane, QProgressBar* progressPane)
{
    if (!m_userInput && qApp)
        m_userInput = std::make_unique<UserInputWatch>(*this);
    m_main = mainWindow;
    m_text = textPane;
    m_progress = progressPane;
}

int GuiUiHost::showMessage(const MessageRequest& request)
{
    return showMessageBox(request, m_main ? static_cast<QWidget*>(m_main) : nullptr, m_msPerSecond);
}

void GuiUiHost::setStatusText(const QString& text)
{
    if (m_text)
        m_text->setText(text);
}

void GuiUiHost::setProgressVisible(bool visible)
{
    if (m_progress)
        m_progress->setVisible(visible);
}

void GuiUiHost::setProgressValue(int value)
{
    if (m_progress)
        m_progress->setValue(std::clamp(value, 0, 100));
}

void GuiUiHost::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else {
        while (m_busyDepth > 0) {
            QApplication::restoreOverrideCursor();
            --m_busyDepth;
        }
    }
}

void GuiUiHost::processEvents()
{
    // Paint and run timers, but keep the user's input out: a posting may be open.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GuiUiHost::holdWindowPainting(bool hold)
{
    const int before = m_paintingHolds;
    m_paintingHolds = std::max(0, m_paintingHolds + (hold ? 1 : -1));
    if ((before == 0) == (m_paintingHolds == 0))
        return;
    // The workspace holds the windows; the status bar beside it goes on painting.
    if (QWidget* windows = m_main ? m_main->centralWidget() : nullptr)
        windows->setUpdatesEnabled(m_paintingHolds == 0);
}

void GuiUiHost::beep()
{
    QApplication::beep();
}

void GuiUiHost::terminate(int exitCode)
{
    if (std::function<void()> last = std::exchange(m_lastStep, {})) {
        try {
            last();
        } catch (...) {
            // The program ends in any case: a last step that fails must not keep it running.
        }
    }
    std::_Exit(exitCode);
}

void GuiUiHost::unloadAllAndQuit()
{
    if (m_unloadAll)
        m_unloadAll();
    else
        terminate(0);
}

bool GuiUiHost::startWindowLoaded() const
{
    return !m_startLog.isNull();
}

void GuiUiHost::startLogUpdate(const QString& line)
{
    if (!m_startLog)
        return;
    const QString caption = m_startLog->text();
    const int lineBreak = caption.indexOf(QLatin1Char('\n'));
    const QString rest = lineBreak < 0 ? QString() : caption.mid(lineBreak + 1);
    m_startLog->setText(rest + QLatin1Char('\n') + line);
    m_startLog->repaint();
}

QString GuiUiHost::activeFormName() const
{
    if (!m_main)
        return {};
    if (auto* mdi = m_main->findChild<QMdiArea*>()) {
        // The workspace's child stays the active one while a dialog or message box has the
        // keyboard, and while the main window waits to be activated again: the picker it opened
        // serves it and its shortcuts reach it. A window that closed by hiding (it outlives its
        // documents) is no longer the active one, though the workspace may still name it while
        // no other is shown.
        if (QMdiSubWindow* sub = mdi->currentSubWindow(); sub && sub->isVisible())
            return formName(sub->widget());
    }
    return {};
}

QString GuiUiHost::activeControlName() const
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

bool GuiUiHost::isWindowLoaded(const QObject* window) const
{
    if (!window)
        return false;
    if (m_main && window == m_main)
        return true;
    if (m_main) {
        if (auto* mdi = m_main->findChild<QMdiArea*>())
            for (QMdiSubWindow* sub : mdi->subWindowList())
                if (sub == window || sub->widget() == window)
                    return true;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w == window)
            return true;
    return false;
}

QList<WindowSnapshot> GuiUiHost::loadedWindows() const
{
    QList<QWidget*> forms;
    if (m_main) {
        forms << m_main;
        if (auto* mdi = m_main->findChild<QMdiArea*>())
            for (QMdiSubWindow* sub : mdi->subWindowList())
                if (sub->widget())
                    forms << sub->widget();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !forms.contains(w) && !qobject_cast<QMessageBox*>(w))
            forms << w;

    QList<WindowSnapshot> out;
    for (QWidget* form : forms) {
        WindowSnapshot snap;
        snap.name = formName(form);
        const QList<QWidget*> children = form->findChildren<QWidget*>();
        for (QWidget* c : children) {
            if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ControlSnapshot cs;
            cs.name = c->objectName();
            if (c->inherits("ORVTextBox")) {
                cs.kind = ControlSnapshot::OrvTextBox;
                cs.value = c->property("Value").toString();
            } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
                cs.kind = ControlSnapshot::TextBox;
                cs.value = edit->text();
                cs.isPassword = edit->echoMode() != QLineEdit::Normal;
            } else if (auto* view = qobject_cast<QAbstractItemView*>(c); view && view->model()) {
                cs.kind = ControlSnapshot::Grid;
                const QAbstractItemModel* m = view->model();
                const int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
                for (int col = 0; col < m->columnCount(); ++col) {
                    GridColumnSnapshot g;
                    g.dataField = m->headerData(col, Qt::Horizontal, Qt::UserRole).toString();
                    if (g.dataField.isEmpty())
                        g.dataField = m->headerData(col, Qt::Horizontal).toString();
                    if (row >= 0) {
                        g.value = m->index(row, col).data(Qt::EditRole).toString();
                        g.text = m->index(row, col).data(Qt::DisplayRole).toString();
                    }
                    cs.columns << g;
                }
            }
            snap.controls << cs;
        }
        out << snap;
    }
    return out;
}

// For a moment the windows go on painting with the user's input kept out; then a modal box with
// a busy bar and Cancel shows, which keeps the input out of every other window.
bool GuiUiHost::waitForWork(const QString& text, const std::function<bool(int)>& ended)
{
    constexpr int kMomentMilliseconds = 400;
    constexpr int kSliceMilliseconds = 20;
    QElapsedTimer moment;
    moment.start();
    while (moment.elapsed() < kMomentMilliseconds) {
        if (ended(kSliceMilliseconds))
            return true;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QProgressDialog box(text, QMessageBox::tr("Cancel"), 0, 0, m_main ? static_cast<QWidget*>(m_main) : nullptr);
    box.setObjectName(QStringLiteral("WaitForWork"));
    box.setWindowTitle(QStringLiteral("ORV"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    QEventLoop loop;
    bool cancelled = false;
    QObject::connect(&box, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended(0))
            loop.quit();
    });
    poll.start(kSliceMilliseconds);
    box.show();
    if (!ended(0))
        loop.exec();
    return !cancelled;
}

} // namespace orv
