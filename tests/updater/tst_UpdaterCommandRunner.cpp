#include "TempRoot.h"
#include "TestRegistry.h"
#include "UpdaterCommandRunner.h"

#include <QTest>

// The updater started by hand on a PC: a device tree under INSTRUMENT_ROOT and no recorder
// named.
class UpdaterCommandRunnerTest : public QObject
{
    Q_OBJECT
private slots:
    // Nothing runs on the host: each command line is logged under the root and answered
    // as the recorder would, and the console says it was not run. The tools named are
    // absent, so a runner that ran them would fail.
    void commandsOnAPcAreLoggedNotRun()
    {
        TempRoot root;
        qunsetenv("INSTRUMENT_EXEC");
        qunsetenv("INSTRUMENT_EXEC_LOG");
        root.setCommandScript("1 absent-flash_eraseall /dev/mtd1$\n");
        const QString tool = root.path("/usr/sbin/absent-");
        const QStringList lines{tool + "cp -a /tmp/firmware_update/etc/. /etc",
                                tool + "flash_eraseall /dev/mtd0",
                                tool + "flash_eraseall /dev/mtd1"};
        for (const QString &line : lines)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("logged, not run: " + line));
        QCOMPARE(
            UpdaterCommandRunner::run(tool + "cp", {"-a", "/tmp/firmware_update/etc/.", "/etc"}),
            0);
        QCOMPARE(UpdaterCommandRunner::run(tool + "flash_eraseall", {"/dev/mtd0"}), 0);
        QCOMPARE(UpdaterCommandRunner::run(tool + "flash_eraseall", {"/dev/mtd1"}), 1);
        QCOMPARE(root.commands(), lines);
    }
};

RONDIX_TEST(UpdaterCommandRunnerTest)
#include "tst_UpdaterCommandRunner.moc"
