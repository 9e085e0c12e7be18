#pragma once
#include <QApplication>
#include <QHash>
#include <QList>
#include <QPointer>

namespace orv {

class Context;

// The program's application object: the failure floor under the event loop. A failure that
// leaves a window's event or slot (no guard of its own caught it) is reported once through
// the error report of the workstation that is reporting, and the event loop goes on; without
// the floor such a failure would end the program with no report at all.
//
// A key's press and release belong to the same widget: a release whose press went to another
// widget (a menu the press closed, a box the press answered, a window the keyboard left while
// the key was down) is not delivered, so no window acts on a key the user pressed elsewhere.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // While one lives, failures that escape an event go to `ctx`'s error report (the latest
    // one living wins). Does nothing when the program's application is not an Application.
    class Reporting {
    public:
        explicit Reporting(Context& ctx);
        ~Reporting();
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;

    private:
        Context& m_ctx;
    };

private:
    // Whether the key event goes on to its receiver: a press is noted with its receiver, a
    // release only goes to the receiver of its press.
    bool keyBelongsTo(QObject* receiver, QEvent* event);

    QList<Context*> m_reporting;
    // The widget each key that is down was pressed on, by its scan code (its key where the event
    // carries none).
    QHash<quint32, QPointer<QObject>> m_keyPressedOn;
};

} // namespace orv
