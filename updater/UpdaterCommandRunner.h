#pragma once

#include <QString>
#include <QStringList>

// Every external command of the updater (modprobe, mount, losetup, tar, cp, the flash
// tools, sync) runs through here as a program with its arguments, never through a shell,
// so a file name from an update drive can never become two arguments or a second command.
// When INSTRUMENT_EXEC names a program, that program runs instead with the whole command
// line as its one argument and its exit code is taken. Otherwise, with INSTRUMENT_ROOT set
// (the device tree on a PC), nothing runs: the command line is appended to
// INSTRUMENT_EXEC_LOG (default: exec.log under the root) and answered as the recorder
// answers. A desktop run, a test or the updater started by hand on a PC never mounts,
// erases flash, copies over the host's files or loads modules on the host.
namespace UpdaterCommandRunner {

// Runs the program and blocks until it ends, with no time limit; returns its exit code,
// or -1 when it could not be started or crashed. Its standard input is the null device
// and its command line is written to the debug log before it starts ("running: ..."), or,
// where it is only logged under the root, as "logged, not run: ...".
int run(const QString &program, const QStringList &arguments);

// The command line a program and its arguments stand for, quoted for the shell where an
// argument needs it; this is what INSTRUMENT_EXEC receives.
QString commandLine(const QString &program, const QStringList &arguments);

} // namespace UpdaterCommandRunner
