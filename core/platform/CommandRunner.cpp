#include "CommandRunner.h"

#include "DevicePath.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace CommandRunner {
namespace {

int execute(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// A device tree on a PC with no recorder named: the line is logged where the recorder logs
// it and answered as the recorder answers (0, or the first code of INSTRUMENT_EXEC_SCRIPT
// whose expression the line holds), so that nothing mounts, sets the clock or loads a
// module on the host.
int recordInPlace(const QString &line, const QString &root)
{
    QString logPath = QString::fromLocal8Bit(qgetenv("INSTRUMENT_EXEC_LOG"));
    if (logPath.isEmpty())
        logPath = root + QStringLiteral("/exec.log");
    QFile log(logPath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toLocal8Bit() + '\n');
    QFile script(QString::fromLocal8Bit(qgetenv("INSTRUMENT_EXEC_SCRIPT")));
    if (script.fileName().isEmpty() || !script.open(QIODevice::ReadOnly))
        return 0;
    while (!script.atEnd()) {
        const QString rule = QString::fromLocal8Bit(script.readLine()).remove(QLatin1Char('\n'));
        const int space = rule.indexOf(QLatin1Char(' '));
        if (rule.startsWith(QLatin1Char('#')) || space < 0)
            continue;
        bool ok = false;
        const int code = rule.left(space).toInt(&ok);
        const QRegularExpression expression(rule.mid(space + 1));
        if (!ok || !expression.isValid())
            qWarning().noquote() << "command script: bad rule:" << rule;
        else if (expression.match(line).hasMatch())
            return code;
    }
    return 0;
}

// -2 when the command is to run on this machine as it stands.
int viaRecorder(const QString &line)
{
    const QString exec = QString::fromLocal8Bit(qgetenv("INSTRUMENT_EXEC"));
    if (!exec.isEmpty())
        return execute(exec, QStringList{line});
    const QString root = DevicePath::root();
    if (!root.isEmpty())
        return recordInPlace(line, root);
    return -2;
}

} // namespace

QString commandLine(const QString &program, const QStringList &arguments)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./=:,+@%-]+$"));
    QStringList parts{program};
    for (const QString &a : arguments) {
        if (plain.match(a).hasMatch()) {
            parts << a;
        } else {
            QString q = a;
            q.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
            parts << QLatin1Char('\'') + q + QLatin1Char('\'');
        }
    }
    return parts.join(QLatin1Char(' '));
}

int runShell(const QString &line)
{
    const int recorded = viaRecorder(line);
    if (recorded != -2)
        return recorded;
    return execute(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), line});
}

int run(const QString &program, const QStringList &arguments)
{
    const int recorded = viaRecorder(commandLine(program, arguments));
    if (recorded != -2)
        return recorded;
    return execute(program, arguments);
}

} // namespace CommandRunner
