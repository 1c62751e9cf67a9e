#include "TestRegistry.h"

#include <QProcess>
#include <QTest>

// The benchmarks' entry (bench/BenchRun.h), run as a program of a failing benchmark
// followed by a passing one: CI and scripts/run-benchmarks.sh learn of a failing benchmark
// only by the exit code.
class TestBenchRun : public QObject
{
    Q_OBJECT
private slots:
    void aFailingBenchmarkFailsTheRun_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("failing, then passing") << "." << QStringList{"Failing", "Passing"} << 1;
        QTest::newRow("passing only") << "Passing" << QStringList{"Passing"} << 0;
    }
    void aFailingBenchmarkFailsTheRun()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, ran);
        QFETCH(int, exitCode);
        QProcess probe;
        probe.start(BENCH_EXIT_PROBE_PATH,
                    {"--benchmark_filter=" + filter, "--benchmark_min_time=0.001"});
        QVERIFY(probe.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        for (const QString &name : QStringList{"Failing", "Passing"})
            QVERIFY2(out.contains(name) == ran.contains(name), qPrintable(out));
        QCOMPARE(probe.exitCode(), exitCode);
    }
};

RONDIX_TEST(TestBenchRun)
#include "tst_BenchRun.moc"
