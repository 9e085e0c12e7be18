// The yardstick of the start-up and memory benches: a plain Qt program, of nothing but Qt's
// widgets, that shows an empty main window of the program's size (a workspace in it) and paints
// it. With "time" it prints the monotonic clock, in nanoseconds, once its first frame is
// painted (a bench that started it reads the time from its own start); with "memory" the most
// it held resident, in kilobytes.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool memory = argc > 1 && std::strcmp(argv[1], "memory") == 0;
    QApplication app(argc, argv);
    QMainWindow w;
    w.setCentralWidget(new QMdiArea(&w));
    w.resize(1600, 960);
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    (void)w.grab();
    if (memory)
        std::printf("%ld\n", peakResidentKb());
    else
        std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()));
    return 0;
}
