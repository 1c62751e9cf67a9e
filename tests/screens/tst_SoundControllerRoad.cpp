#include "AutoRunBench.h"
#include "GuiTest.h"
#include "ManualBench.h"
#include "OcclusionManualTest.h"
#include "PowerBoardSim.h"
#include "SimController.h"
#include "StoredSequence.h"
#include "TestRegistry.h"
#include "TestResultElementFlowTest.h"
#include "TestResultElementOccTest.h"
#include "TestSequenceElementFlowTest.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

Q_DECLARE_METATYPE(SimController::AfterRelease)

namespace
{

void addReleaseRows()
{
    QTest::addColumn<SimController::AfterRelease>("afterRelease");
    QTest::newRow("count restarts from 0") << SimController::AfterRelease::Restarts;
    QTest::newRow("count stands") << SimController::AfterRelease::Stands;
    QTest::newRow("count stands, controller idle") << SimController::AfterRelease::GoesIdle;
}

// A manual pump on channel 1 whose pressure builds to 200 mmHg within two seconds and
// stands there; the released line relaxes to 5 mmHg.
void pumpTo200(PowerBoardSim &sim, SimController::AfterRelease afterRelease)
{
    SimController::Pump &pump = sim.controller(0).pump();
    pump.alarmPressure = 200.0;
    pump.pressureRise = 100.0;
    pump.releasedPressure = 5.0;
    sim.controller(0).setAfterRelease(afterRelease);
}

// The only result file of the channel's asset, opened; its first element.
const TestResultElement *savedElement(int channel)
{
    const QStringList files =
        QDir(TestResultManager::directory())
            .entryList({assetOf(channel) + QStringLiteral("_*")}, QDir::Files);
    if (files.size() != 1 || !results()->openApplianceResult(files.first(), true) ||
        results()->getCurrentTestResultSize() != 1)
        return nullptr;
    return results()->getTestResultPtr(0);
}

} // namespace

// Controllers that vary as sound hardware does, on the power-board simulator in real time:
// none of it is a controller's fault, and every test runs to its own end.
class TestSoundControllerRoad : public QObject
{
    Q_OBJECT
private slots:
    void automaticOcclusionStepEndsAtItsCountdown_data() { addReleaseRows(); }
    // An automatic occlusion step (Manual pump, limits 100 / 300 mmHg): the pressure builds
    // to 200 mmHg and stands, the operator acknowledges the alarm, and whatever the count
    // then does, the step ends at the countdown as completed, passes with the peak reached,
    // and the summary, the running screen and the stored verdict agree.
    void automaticOcclusionStepEndsAtItsCountdown()
    {
        QFETCH(SimController::AfterRelease, afterRelease);
        Bench b;
        pumpTo200(b.area.sim(), afterRelease);
        QVERIFY(b.area.settle());
        QVERIFY(storeSequence("occ", {3}, [](int, TestSequenceElement *e) {
            e->limits.upperPressure = 300.0f;
            e->limits.lowerPressure = 100.0f;
        }));
        b.confirmAsset(0, "occ");
        auto *screen = qobject_cast<OcclusionManualTest *>(b.area.current());
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(b.area.requests().contains(QStringLiteral("0 IF5 00")), 10000);
        QTest::keyClick(screen, Qt::Key_F6); // start
        QTRY_VERIFY_WITH_TIMEOUT(b.data().getTestData(0).s16Pressure >= 200, 15000);
        QTest::qWait(1500);                  // the pressure stands at the alarm
        QTest::keyClick(screen, Qt::Key_F6); // the alarm acknowledged: the release
        QTRY_VERIFY_WITH_TIMEOUT(b.area.requests().filter(QStringLiteral("0 I2")).size() == 2,
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!b.board->getChannelIsAutoMode(0), 20000);

        QVERIFY(!b.data().testStoppedByController(0));
        QCOMPARE(labelText(screen, "label_OccTestStatus"),
                 QStringLiteral("<font color='blue'>Completed"));
        QTRY_COMPARE_WITH_TIMEOUT(b.row(0, "ElaspeTime"), QStringLiteral("Ready"), 5000);
        const auto *occ = dynamic_cast<const TestResultElementOccTest *>(savedElement(0));
        QVERIFY(occ);
        QCOMPARE(occ->status, TEST_PASS);
        QCOMPARE(results()->getCurrentAssetStatus(), TEST_PASS);
        QCOMPARE(occ->testData.s16Pressure_Peak, qint16(200));
    }

    void manualOcclusionTestEndsAtItsCountdown_data() { addReleaseRows(); }
    // The same by the keys of the occlusion running screen.
    void manualOcclusionTestEndsAtItsCountdown()
    {
        QFETCH(SimController::AfterRelease, afterRelease);
        ManualBench bench(ScreenArea::defaultSettings() + "[channel_0]\ntest_type=1\n");
        pumpTo200(bench.sim(), afterRelease);
        QVERIFY(bench.area.settle());
        bench.summary->showScreen(true);
        QVERIFY(bench.area.activate());
        GuiTest::key(Qt::Key_F4); // MANUAL
        GuiTest::key(Qt::Key_F4); // confirm
        auto *screen = qobject_cast<OcclusionManualTest *>(bench.area.current());
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(bench.area.requests().contains(QStringLiteral("0 IF5 00")), 10000);
        GuiTest::key(Qt::Key_F6); // start
        QTRY_VERIFY_WITH_TIMEOUT(bench.data().getTestData(0).s16Pressure >= 200, 15000);
        QTest::qWait(1500);
        GuiTest::key(Qt::Key_F6); // the release
        QTRY_COMPARE_WITH_TIMEOUT(labelText(screen, "label_OccTestStatus"),
                                  QStringLiteral("<font color='blue'>Completed"), 10000);
        QVERIFY(!bench.data().testStoppedByController(0));
        QCOMPARE(bench.data().getTestData(0).s16Pressure_Peak, qint16(200));
        GuiTest::key(Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(labelText(bench.summary, "label_Channel_1_ElaspeTime"),
                                  QStringLiteral("Ready"), 3000);
        QTest::qWait(3000); // the controller answers a few more polls
        QVERIFY(!bench.data().testStoppedByController(0));
        QCOMPARE(labelText(screen, "label_OccTestStatus"),
                 QStringLiteral("<font color='blue'>Completed"));
    }

    // An automatic flow step of 12 s whose controller shows its test with the count standing
    // at 0 for a few seconds after the start before it counts: the step runs its 12 s and
    // passes with all its samples; no menu comes up.
    void automaticFlowStepBeginningLateRunsItsCourse_data()
    {
        QTest::addColumn<int>("lateMs");
        QTest::newRow("counting after 4.5 s") << 4500;
        QTest::newRow("counting after 3.0 s") << 3000;
    }
    void automaticFlowStepBeginningLateRunsItsCourse()
    {
        QFETCH(int, lateMs);
        Bench b;
        b.area.sim().controller(0).setLateCount(SimController::LateCount::StandsAtZero, lateMs);
        QVERIFY(b.area.settle());
        QVERIFY(storeSequence("late", {1}, [](int, TestSequenceElement *e) {
            auto *flow = static_cast<TestSequenceElementFlowTest *>(e);
            flow->setting.u32ElapseTimeSetting = 12;
            flow->limits = TestSequencePassFailLimits();
            flow->limits.limitType = TestSequencePassFailLimits::AVERAGE_FLOW;
            flow->limits.flowTarget = 100.0f;
            flow->limits.flowUpperPct = 10;
            flow->limits.flowLowerPct = 10;
        }));
        b.confirmAsset(0, "late");
        QTRY_VERIFY_WITH_TIMEOUT(b.area.requests().contains(QStringLiteral("0 IF5 00")), 10000);
        b.board->vSetStopRsq(0); // the green key
        b.board->vSetStartFlowRateRsq(0);
        QTRY_VERIFY_WITH_TIMEOUT(!b.board->getChannelIsAutoMode(0), 30000);
        QVERIFY(!b.data().testStoppedByController(0));
        const auto *flow = dynamic_cast<const TestResultElementFlowTest *>(savedElement(0));
        QVERIFY(flow);
        QCOMPARE(flow->status, TEST_PASS);
        // The step ends on the reply at its duration or, where a poll came late and that
        // count went by, on the first one beyond it: every second up to there is a sample.
        const int seconds = int(flow->testData.u32ElapseTime);
        QVERIFY2(seconds == 12 || seconds == 13, qPrintable(QString::number(seconds)));
        QCOMPARE(flow->samples.size(), seconds);
        for (int i = 0; i < seconds; ++i)
            QCOMPARE(flow->samples.at(i).u32ElapseTime, quint32(i + 1));
    }
};

RONDIX_TEST(TestSoundControllerRoad)
#include "tst_SoundControllerRoad.moc"
