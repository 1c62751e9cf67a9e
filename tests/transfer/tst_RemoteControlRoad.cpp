#include "DataManager.h"
#include "FlowRateRunningScreen.h"
#include "GuiTest.h"
#include "InfusionPumpMainScreen.h"
#include "InfusionPumpPowerBoardManager.h"
#include "OcclusionManualTest.h"
#include "PcLinkClient.h"
#include "PcRequestDispatcher.h"
#include "PowerBoardSim.h"
#include "RemoteBench.h"
#include "SimController.h"
#include "SummaryManualScreen.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(SimController::AfterRelease)
Q_DECLARE_METATYPE(PowerBoardSim::Fault)

namespace
{

using Reply = PcLinkClient::Reply;

// Seconds 1..n, one record each, in order.
bool everySecond(const QList<PcLinkClient::Record> &records, int n)
{
    if (records.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (records.at(i).elapsed != quint32(i + 1))
            return false;
    return true;
}

} // namespace

class TestRemoteControlRoad : public QObject
{
    Q_OBJECT
private slots:
    // The PC starts a one-minute flow test on channel 2, polls every record while it
    // runs and is told the test is over once it has them all.
    void flowTest()
    {
        RemoteBench bench;
        QVERIFY(bench.ready());
        QCOMPARE(bench.data().getRemoteControl(), 1u);
        bench.pc.startFlow(2, 60, 0, 30);
        QVERIFY(bench.pc.waitForReplies(1, 10000));
        QCOMPARE(bench.pc.replies().first().opcode, quint32(PcLinkClient::ConfirmReply));
        QCOMPARE(bench.pc.replies().first().channel, quint8(1));
        bench.pc.follow(1, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(1), 60000);

        const QList<PcLinkClient::Record> records = bench.pc.records(1);
        QVERIFY(everySecond(records, 60));
        // The simulated pump delivers 100 ml/h: 1.67 ml in a minute, give or take the
        // seconds that one poll of the sped-up controller spans.
        for (int i = 1; i < records.size(); ++i)
            QVERIFY(records.at(i).volume >= records.at(i - 1).volume);
        QVERIFY2(records.last().volume > 1.6f && records.last().volume < 2.0f,
                 qPrintable(QString::number(double(records.last().volume))));
        QVERIFY(records.at(30).flowAverage > 90 && records.at(30).flowAverage < 110);
        QCOMPARE(bench.repliesOf(PcLinkClient::StopReply).size(), 1);
        QVERIFY(bench.area.requests().contains("1 I2"));
        // The flow running screen shows the PC's channel.
        QCOMPARE(bench.menu->getSummaryManualScreen()->getFlowRateRunningScreen()->getChannelId(),
                 (unsigned short)1);
        QCOMPARE(bench.pc.badReplies(), 0);
    }

    // Occlusion tests with manual pumps: the pressure builds, the PC acknowledges the
    // pump's alarm and gets two alarm packets (its answer, then the running screen's), and
    // the test ends. The acknowledgement acts on the PC's channel, not on the one the
    // running screen shows; a later run on that channel waits for its own countdown.
    void occlusionTests()
    {
        RemoteBench bench([](PowerBoardSim &sim) {
            sim.controller(0).pump().pressureRise = 50.0;
            sim.controller(1).pump().pressureRise = 50.0;
        });
        QVERIFY(bench.ready());
        OcclusionManualTest *screen =
            bench.menu->getSummaryManualScreen()->getOcclusionRunningScreen();
        const auto alarmsFor = [&bench](quint8 channel) {
            int n = 0;
            for (const Reply &r : bench.repliesOf(PcLinkClient::AlarmReply))
                n += r.channel == channel;
            return n;
        };

        bench.pc.startOcclusion(1, 0);
        bench.pc.startOcclusion(2, 0);
        QVERIFY(bench.pc.waitForReplies(2, 10000));
        QCOMPARE(bench.repliesOf(PcLinkClient::ConfirmReply).size(), 2);
        QCOMPARE(screen->getChannelId(), (unsigned short)1);
        bench.pc.follow(0, 100);
        bench.pc.follow(1, 100);
        QVERIFY(bench.pressureReaches(0, 400));
        QVERIFY(bench.pressureReaches(1, 400));
        bench.pc.alarm(1);
        QTRY_COMPARE_WITH_TIMEOUT(alarmsFor(0), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 30000);
        QVERIFY(bench.data().getOcclusionTestComplete(0));
        QCOMPARE(alarmsFor(1), 0);
        QVERIFY(!bench.pc.finished(1));
        QCOMPARE(int(bench.data().vGetTestRunningFlag(1)), 1);
        bench.pc.alarm(2);
        QTRY_COMPARE_WITH_TIMEOUT(alarmsFor(1), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(1), 30000);
        for (quint8 c : {0, 1}) {
            const QList<PcLinkClient::Record> records = bench.pc.records(c);
            QVERIFY(records.size() >= 8);
            QVERIFY(everySecond(records, records.size()));
        }

        // Channel 1 again, now on show.
        bench.pc.takeReplies();
        bench.pc.startOcclusion(1, 0);
        QVERIFY(bench.pc.waitForReplies(1, 10000));
        bench.pc.follow(0, 100);
        QVERIFY(bench.pressureReaches(0, 400));
        bench.pc.alarm(1);
        QTRY_COMPARE_WITH_TIMEOUT(alarmsFor(0), 2, 10000);
        QCOMPARE(int(bench.data().vGetTestRunningFlag(0)), 1);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 30000);
    }

    // A PC's occlusion test with a manual pump whose controller, once the PC acknowledged
    // the alarm and the line was released, counts again from 0, lets its count stand, or
    // stands idle: the test ends at the countdown as completed, not as stopped by its
    // controller, with the peak reached before the release in its last record.
    void occlusionReleaseIsNoControllerFault_data()
    {
        QTest::addColumn<SimController::AfterRelease>("afterRelease");
        QTest::newRow("count restarts from 0") << SimController::AfterRelease::Restarts;
        QTest::newRow("count stands") << SimController::AfterRelease::Stands;
        QTest::newRow("count stands, controller idle") << SimController::AfterRelease::GoesIdle;
    }
    void occlusionReleaseIsNoControllerFault()
    {
        QFETCH(SimController::AfterRelease, afterRelease);
        RemoteBench bench([afterRelease](PowerBoardSim &sim) {
            SimController::Pump &pump = sim.controller(0).pump();
            pump.alarmPressure = 200.0;
            pump.pressureRise = 100.0;
            pump.releasedPressure = 5.0;
            sim.controller(0).setAfterRelease(afterRelease);
        });
        QVERIFY(bench.ready());
        // A manual pump's test is never ended by the data manager: only by the countdown.
        QSignalSpy ended(&bench.data(), &DataManager::stopPump);
        bench.pc.startOcclusion(1, 0);
        QVERIFY(bench.pc.waitForReplies(1, 10000));
        bench.pc.follow(0, 100);
        QVERIFY(bench.pressureReaches(0, 200));
        QTest::qWait(1500); // the pressure stands at the alarm
        bench.pc.alarm(1);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 30000);
        QCOMPARE(ended.size(), 0);
        QVERIFY(bench.data().getOcclusionTestComplete(0));
        QVERIFY(!bench.data().testStoppedByController(0));
        QCOMPARE(int(bench.data().m_u16OcclusionStopped[0]), 0);
        const QList<PcLinkClient::Record> records = bench.pc.records(0);
        QVERIFY(!records.isEmpty());
        QCOMPARE(records.last().pressurePeak, qint16(200));
        QVERIFY(everySecond(records, records.size()));
    }

    // A PCA test of two minutes on channel 3, with the pump's boluses in its records.
    void pcaTest()
    {
        RemoteBench bench([](PowerBoardSim &sim) {
            SimController::Pump &pump = sim.controller(2).pump();
            pump.bolusVolume = 3.0; // 36 s at 300 ml/h, seen in several polls
            pump.firstBolus = 20;
            pump.bolusInterval = 200;
        });
        QVERIFY(bench.ready());
        bench.pc.startPca(3, 120, 10.0f, 3.0f);
        QVERIFY(bench.pc.waitForReplies(1, 10000));
        QCOMPARE(bench.pc.replies().first().channel, quint8(2));
        bench.pc.follow(2, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(2), 60000);
        const QList<PcLinkClient::Record> records = bench.pc.records(2);
        QVERIFY(everySecond(records, 120));
        QCOMPARE(int(records.last().testType), 2);
        QCOMPARE(int(records.last().bolusCount), 1);
        QVERIFY(records.last().bolusVolume > 2.0f);
        QCOMPARE(bench.data().getPCATestSetting(2).fBasalFlowRateSetting, 10.0f);
    }

    // A PC's test that the instrument ends before its duration (its controller restarted
    // and reports idle, or counts from the start again) is answered with Stop once the PC
    // asks for a record beyond those stored; the records sent before stand.
    void aTestEndedEarlyIsAnsweredWithStop_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("restarted idle") << "reset-idle";
        QTest::newRow("counting from the start again") << "reset-restart";
    }
    void aTestEndedEarlyIsAnsweredWithStop()
    {
        QFETCH(QString, fault);
        PowerBoardSim::Fault restart;
        QVERIFY(PowerBoardSim::faultFromName(fault, &restart));
        RemoteBench bench([restart](PowerBoardSim &sim) { sim.setFaultInTest(0, restart, 25); });
        QVERIFY(bench.ready());
        bench.pc.startFlow(1, 120, 0, 10);
        QVERIFY(bench.pc.waitForReplies(1, 10000));
        bench.pc.follow(0, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.data().testStoppedByController(0), 10000);
        // The test's 120 s take 12 s here: the Stop comes long before they could have run.
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 2000);
        const QList<PcLinkClient::Record> records = bench.pc.records(0);
        QVERIFY(!records.isEmpty() && records.size() < 60);
        QVERIFY(everySecond(records, records.size()));
        QCOMPARE(bench.repliesOf(PcLinkClient::StopReply).size(), 1);
    }

    // A PC starts a 20 s flow test on channel 1 while channel 2 runs a sound 30 s one;
    // channel 1's controller answers its polls but not the start: it answers every try of
    // the start with an ACK of the frame before or a NAK and stays idle, or never hears the
    // start's settings or its stop at all. Once the instrument gives the start up, after
    // that frame's five tries (the polls answered between them give it no more), the test
    // has ended as its controller's stop, the stop and prime go out, and the PC's next
    // poll is answered with Stop; channel 2 runs its test to its end meanwhile, every
    // record of it.
    void aStartTheControllerRefusedEndsAtOnce_data()
    {
        QTest::addColumn<PowerBoardSim::Fault>("fault");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("refused"); // the frame tried five times
        QTest::newRow("start: ACK of the frame before") << PowerBoardSim::Fault::RefuseStart << 0 << "0 I2";
        QTest::newRow("start: NAK") << PowerBoardSim::Fault::RefuseStart << 1 << "0 I2";
        QTest::newRow("settings never acknowledged") << PowerBoardSim::Fault::IgnoreFrame << 0 << "0 IF1";
        QTest::newRow("stop never acknowledged") << PowerBoardSim::Fault::IgnoreFrame << 1 << "0 I3";
    }
    void aStartTheControllerRefusedEndsAtOnce()
    {
        QFETCH(PowerBoardSim::Fault, fault);
        QFETCH(int, value);
        QFETCH(QString, refused);
        RemoteBench bench;
        QVERIFY(bench.ready());
        // What the instrument made of the test as it gave the start up, and when.
        bool endedAtGiveUp = false;
        QElapsedTimer sinceGiveUp;
        QStringList heardAtGiveUp;
        QObject::connect(bench.area.board(), &InfusionPumpPowerBoardManager::startTestDone,
                         bench.menu, [&](unsigned short channel, bool delivered, quint32) {
                             if (channel != 0 || delivered)
                                 return;
                             sinceGiveUp.start();
                             heardAtGiveUp = bench.area.requests();
                             QTimer::singleShot(0, bench.menu, [&] {
                                 endedAtGiveUp = !bench.data().vGetTestRunningFlag(0) &&
                                                 bench.data().testStoppedByController(0);
                             });
                         });
        bench.pc.startFlow(2, 30, 0, 10);
        bench.pc.follow(1, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.area.requests().contains("1 I2"), 5000);
        bench.area.sim().setFault(0, fault, value);
        const int before = bench.area.requests().size();
        bench.pc.startFlow(1, 20, 0, 10);
        bench.pc.follow(0, 100);
        QTRY_VERIFY_WITH_TIMEOUT(sinceGiveUp.isValid(), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 3000);
        QVERIFY2(sinceGiveUp.elapsed() < 1000, qPrintable(QString::number(sinceGiveUp.elapsed())));
        QVERIFY(endedAtGiveUp);
        QVERIFY(bench.pc.records(0).isEmpty());
        const QStringList tried = heardAtGiveUp.mid(before).filter(QRegularExpression("^0 "));
        QCOMPARE(tried.filter(QRegularExpression("^" + refused + "\\b")).size(),
                 PowerBoardManager::MAX_TRANSMISSIONS);
        if (refused != "0 I2")
            QVERIFY2(!tried.contains("0 I2"), qPrintable(tried.join(", ")));
        // The stop and prime after the give-up, and nothing of the start.
        const auto afterGiveUp = [&] {
            return bench.area.requests().mid(heardAtGiveUp.size()).filter(QRegularExpression("^0 I[236]$"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(afterGiveUp().contains("0 I6"), 6000);
        QCOMPARE(afterGiveUp().first(), QStringLiteral("0 I3"));
        QVERIFY2(!afterGiveUp().contains("0 I2"), qPrintable(afterGiveUp().join(", ")));
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(1), 10000);
        QVERIFY(everySecond(bench.pc.records(1), 30));
        QVERIFY(!bench.data().testStoppedByController(1));
    }

    void aStartOnALostChannelIsAnsweredWithStop_data()
    {
        QTest::addColumn<QString>("controller");
        QTest::newRow("lost, silent") << "silent";
        QTest::newRow("lost, answering again from the start on") << "answering again";
        QTest::newRow("absent") << "absent";
    }
    // A PC's start on a channel whose controller was lost, or was never there, cannot go
    // out: it is not confirmed, and the PC's poll is answered with Stop, with no record,
    // whether a lost controller stays silent or answers again from the start on. Once the
    // channel is usable again, the PC's next start runs its course.
    void aStartOnALostChannelIsAnsweredWithStop()
    {
        QFETCH(QString, controller);
        const bool absent = controller == "absent";
        const quint8 c = absent ? 3 : 0;
        RemoteBench bench([absent](PowerBoardSim &sim) { sim.setAbsent(3, absent); });
        QVERIFY(bench.ready());
        InfusionPumpPowerBoardManager *board = bench.area.board();
        const auto status = [board, c] { return int(board->getChannelStatus(c)); };
        if (absent) {
            QCOMPARE(status(), int(InfusionPumpPowerBoardManager::CHANNEL_ABSENT));
        } else {
            bench.area.sim().setSilent(c, true);
            QTRY_COMPARE_WITH_TIMEOUT(status(), int(InfusionPumpPowerBoardManager::CHANNEL_COMMS_LOST),
                                      20000);
        }
        if (controller == "answering again")
            bench.area.sim().setSilent(c, false);
        const int before = bench.area.requests().size();
        bench.pc.startFlow(c + 1, 20, 0, 10);
        bench.pc.follow(c, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(c), 3000);
        QVERIFY(bench.pc.records(c).isEmpty());
        QVERIFY(bench.repliesOf(PcLinkClient::ConfirmReply).isEmpty());
        QVERIFY(bench.data().testStoppedByController(c));
        const QStringList sent = bench.area.requests().mid(before);
        QVERIFY2(!sent.contains(QStringLiteral("%1 I2").arg(c)), qPrintable(sent.join(", ")));
        if (absent)
            return;

        bench.area.sim().setSilent(c, false);
        QTRY_COMPARE_WITH_TIMEOUT(status(), int(InfusionPumpPowerBoardManager::CHANNEL_USABLE), 10000);
        bench.pc.startFlow(c + 1, 20, 0, 10);
        bench.pc.follow(c, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(c), 10000);
        QVERIFY(everySecond(bench.pc.records(c), 20));
        QCOMPARE(bench.repliesOf(PcLinkClient::ConfirmReply).size(), 1);
    }

    // The PC stops its test on channel 1 while the start is still held behind settings the
    // controller never acknowledges: the start never goes out, and the PC's next poll is
    // answered with Stop; the test is the PC's stop, not its controller's.
    void aTestStoppedWhileItsStartIsHeldIsAnsweredWithStop()
    {
        RemoteBench bench;
        QVERIFY(bench.ready());
        bench.area.sim().setFault(0, PowerBoardSim::Fault::IgnoreFrame, 0);
        const int before = bench.area.requests().size();
        bench.pc.startFlow(1, 20, 0, 10);
        bench.pc.follow(0, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.area.sim().ignoredFrames(0) >= 1, 5000);
        QVERIFY(bench.area.sim().ignoredFrames(0) < PowerBoardManager::MAX_TRANSMISSIONS);
        bench.pc.stop(1);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 2000);
        QVERIFY(bench.pc.records(0).isEmpty());
        QVERIFY(!bench.data().testStoppedByController(0));
        QTRY_VERIFY_WITH_TIMEOUT(bench.area.requests().mid(before).count("0 I3") >= 2, 3000);
        QTest::qWait(1500);
        QVERIFY2(!bench.area.requests().mid(before).contains("0 I2"),
                 qPrintable(bench.area.requests().mid(before).join(", ")));
        QCOMPARE(bench.repliesOf(PcLinkClient::StopReply).size(), 1);
    }

    // A PC's start on a channel whose controller, from then on, NAKs every command: the
    // start is given up with its stop, never sent, and the test has ended as its
    // controller's stop. The PC is not told the start was taken, and its poll is answered
    // with Stop.
    void aStartBehindARefusedStopEndsAtOnce()
    {
        RemoteBench bench;
        QVERIFY(bench.ready());
        // Not before: a channel found lost meanwhile would refuse the start.
        QObject::connect(bench.menu->getPcRequestDispatcher(), &PcRequestDispatcher::startRequested,
                         [&bench] { bench.area.sim().setFault(0, PowerBoardSim::Fault::NakOnly); });
        bench.pc.startFlow(1, 20, 0, 10);
        bench.pc.follow(0, 100);
        QTRY_VERIFY_WITH_TIMEOUT(bench.pc.finished(0), 10000);
        QVERIFY(bench.pc.records(0).isEmpty());
        QVERIFY(bench.repliesOf(PcLinkClient::ConfirmReply).isEmpty());
        QVERIFY(bench.data().testStoppedByController(0));
        const QStringList started = bench.area.requests().filter(QRegularExpression("^0 I(2|F)"));
        QVERIFY2(started.isEmpty(), qPrintable(started.join(", ")));
    }

    // Choosing remote control again opens a new port with an empty receive buffer: half
    // a frame from before never joins the next frame. Closed, nothing is answered.
    void portReopened()
    {
        RemoteBench bench;
        QVERIFY(bench.ready());
        const QByteArray info = PcLinkClient::frame(1, 5, QByteArray(1, '\x02'));
        bench.pc.sendRaw(info.left(9));
        QTRY_COMPARE(bench.menu->getPcRequestDispatcher()->receivedCount(), 9u);
        bench.menu->initialiseSerialPort();
        QCOMPARE(bench.menu->getPcRequestDispatcher()->receivedCount(), 0u);
        bench.pc.sendRaw(info);
        QVERIFY(bench.pc.waitForReplies(1, 10000));
        QCOMPARE(bench.pc.replies().first().info.channel, quint8(2));

        bench.menu->removeSerialPort();
        QVERIFY(!bench.data().m_pPacketHandler);
        bench.pc.sendRaw(info);
        QVERIFY(!bench.pc.waitForReplies(2, 300));
    }
};

RONDIX_TEST(TestRemoteControlRoad)
#include "tst_RemoteControlRoad.moc"
