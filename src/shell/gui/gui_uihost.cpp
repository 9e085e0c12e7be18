#include "shell/gui/gui_uihost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

namespace orv {

namespace {

QMessageBox::StandardButtons buttonsOf(int code)
{
    switch (code % 16) {
    case vbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case vbAbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case vbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case vbRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int code)
{
    switch ((code / 16) % 8) {
    case 1: return QMessageBox::Critical;
    case 2: return QMessageBox::Question;
    case 3: return QMessageBox::Warning;
    case 4: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int answerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
    }
}

QString formName(const QWidget* w)
{
    if (!w)
        return {};
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

void GuiUiHost::attach(QMainWindow* mainWindow, QLabel* textPane, QProgressBar* progressPane)
{
    m_main = mainWindow;
    m_text = textPane;
    m_progress = progressPane;
}

int GuiUiHost::showMessage(const MessageRequest& request)
{
    QMessageBox box(iconOf(request.buttons), request.title.isEmpty() ? QStringLiteral("ORV") : request.title, request.text,
                    buttonsOf(request.buttons), m_main ? static_cast<QWidget*>(m_main) : nullptr);
    bool timedOut = false;
    QTimer timer;
    if (request.timeoutSeconds > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timedOut = true;
            box.done(0);
        });
        timer.start(request.timeoutSeconds * 1000);
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    QApplication::restoreOverrideCursor();
    timer.stop();
    if (timedOut)
        return request.timeoutAnswer;
    return answerOf(result);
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

void GuiUiHost::beep()
{
    QApplication::beep();
}

void GuiUiHost::terminate(int exitCode)
{
    std::_Exit(exitCode);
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
        if (QMdiSubWindow* sub = mdi->activeSubWindow())
            return formName(sub->widget());
    }
    return {};
}

QString GuiUiHost::activeControlName() const
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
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

} // namespace orv
