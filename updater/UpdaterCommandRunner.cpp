#include "UpdaterCommandRunner.h"

#include "UpdaterPath.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace UpdaterCommandRunner {
namespace {

int execute(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Nobody answers a command: one that asks for input reads end-of-file and goes on or
    // fails, instead of waiting for ever on a pipe nobody writes.
    process.setStandardInputFile(QProcess::nullDevice());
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
// whose expression the line holds), so that nothing mounts, copies over the host's files
// or erases flash on the host.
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

} // namespace

QString commandLine(const QString &program, const QStringList &arguments)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./=:,+@%-]+$"));
    QStringList parts;
    for (const QString &a : QStringList{program} + arguments) {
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

int run(const QString &program, const QStringList &arguments)
{
    const QString line = commandLine(program, arguments);
    const QString exec = QString::fromLocal8Bit(qgetenv("INSTRUMENT_EXEC"));
    const QString root = UpdaterPath::root();
    // A command may take long (a flash write has no time limit): the log says which one
    // the update is waiting for. On a PC with no recorder it says that nothing ran.
    const bool onlyLogged = exec.isEmpty() && !root.isEmpty();
    qDebug().noquote() << (onlyLogged ? "logged, not run:" : "running:") << line;
    if (onlyLogged)
        return recordInPlace(line, root);
    if (!exec.isEmpty())
        return execute(exec, QStringList{line});
    return execute(program, arguments);
}

} // namespace UpdaterCommandRunner
