#pragma once
#include <QApplication>
#include <QList>

namespace orv {

class Context;

// The program's application object: the failure floor under the event loop. A failure that
// leaves a window's event or slot (no guard of its own caught it) is reported once through
// the error report of the workstation that is reporting, and the event loop goes on; without
// the floor such a failure would end the program with no report at all.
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
    QList<Context*> m_reporting;
};

} // namespace orv
