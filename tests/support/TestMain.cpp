#include "TestRegistry.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <memory>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{

// Memory the host lends as a file system, when it has room for a test run's files.
bool memoryFileSystemHasRoom(const char *path)
{
    struct statvfs fs;
    constexpr unsigned long long room = 512ull << 20;
    return ::access(path, W_OK | X_OK) == 0 && ::statvfs(path, &fs) == 0 &&
           (unsigned long long)fs.f_bavail * fs.f_frsize >= room;
}

} // namespace

int main(int argc, char **argv)
{
    // CI may start us without standard input; the first file opened would then become
    // descriptor 0, and a test that sets descriptor 0 aside would take it away.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1)
            ::open("/dev/null", O_RDWR);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The instrument's display counts 72 dots per inch, so a point is a pixel in its forms.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "72");
    // A test's files go to memory where the host has it: on a disk shared with other tests'
    // writes one fsync can wait seconds, and the tests that keep real time would measure the
    // host's disk queue, not the instrument. A TMPDIR given is kept.
    std::unique_ptr<QTemporaryDir> memoryRoot;
    if (qEnvironmentVariableIsEmpty("TMPDIR") && memoryFileSystemHasRoom("/dev/shm")) {
        memoryRoot = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/rondix-tests-XXXXXX"));
        if (memoryRoot->isValid())
            qputenv("TMPDIR", QFile::encodeName(memoryRoot->path()));
    }
    QApplication app(argc, argv);
    // No test may reach the host's own device paths, even one that builds a singleton
    // before it sets up its TempRoot: the whole run gets a root and the recorder.
    QTemporaryDir runRoot;
    if (qEnvironmentVariableIsEmpty("INSTRUMENT_ROOT"))
        qputenv("INSTRUMENT_ROOT", QFile::encodeName(runRoot.path()));
    if (qEnvironmentVariableIsEmpty("INSTRUMENT_EXEC"))
        qputenv("INSTRUMENT_EXEC", EXEC_RECORDER_PATH);
    // The instrument's font; the metric-compatible face of fonts-liberation answers to it,
    // so forms measure the same on every machine.
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    return TestRegistry::runAll(argc, argv);
}
