#pragma once
// Drives a modal window a keystroke opens (a dialog shown with exec()) from inside its own event
// loop, and makes sure no modal window outlives the walk: a test that goes wrong fails instead of
// waiting for a user who never comes.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace orv::test {

template <class T>
class ModalDriver {
public:
    // Runs `act` once on the first modal window of type T that shows up within `patienceMs`.
    // After that (or once `act` is done) any modal window still open is a fault: it is closed
    // and the test fails.
    explicit ModalDriver(std::function<void(T*)> act, int patienceMs = 20000) : m_act(std::move(act)), m_patience(patienceMs)
    {
        m_clock.start();
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(10);
        // A timer does not fire again while its own slot runs: a second one watches for a modal
        // window that opens while `act` drives the first one.
        QObject::connect(&m_nested, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (m_busy && modal && modal != m_current) {
                ADD_FAILURE() << "a second modal window " << modal->metaObject()->className() << " opened over the one driven";
                closeModal(modal);
            }
        });
        m_nested.start(10);
    }
    ~ModalDriver()
    {
        m_poll.stop();
        m_nested.stop();
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // How many times `act` ran (0 or 1).
    int runs() const { return m_runs; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_runs == 0 && !m_busy) {
            if (auto* wanted = qobject_cast<T*>(modal)) {
                m_busy = true;
                m_current = wanted;
                QPointer<T> guard(wanted);
                ++m_runs;
                m_act(wanted);
                m_busy = false;
                if (guard && guard->isVisible() && QApplication::activeModalWidget() == guard) {
                    ADD_FAILURE() << "the modal window " << guard->metaObject()->className() << " was left open";
                    closeModal(guard);
                }
                return;
            }
        }
        if (m_busy)
            return;
        if (m_runs == 0 && m_clock.elapsed() < m_patience)
            return;
        if (modal) {
            ADD_FAILURE() << "a modal window " << modal->metaObject()->className() << " (" << modal->objectName().toStdString()
                          << ") stayed open with nobody to answer it";
            closeModal(modal);
        }
    }
    static void closeModal(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::function<void(T*)> m_act;
    int m_patience;
    QElapsedTimer m_clock;
    QTimer m_poll;
    QTimer m_nested;
    QPointer<QWidget> m_current;
    int m_runs = 0;
    bool m_busy = false;
};

} // namespace orv::test
