#pragma once
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace orv::test {

// The system's Python, whose Debian packages (pyftpdlib) the exchange tests use.
inline QString systemPython()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

// Runs a Python script given as text with its arguments; its error output when it failed,
// empty when it ran through.
inline QString runPython(const QString& script, const QStringList& arguments = {})
{
    QProcess p;
    p.start(systemPython(), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!p.waitForFinished(120000))
        return QStringLiteral("python did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" (exit %1)").arg(p.exitCode());
    return {};
}

} // namespace orv::test
