#include "FlowRateRunningScreen.h"
#include "GuiTest.h"
#include "ManualAssetDetails.h"
#include "ManualBench.h"
#include "ManualSetup.h"
#include "OcclusionManualTest.h"
#include "OcclusionManual_Setup.h"
#include "RotaryEncoderList.h"
#include "SimController.h"
#include "SummaryManualScreen.h"
#include "TestScreen.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <utility>
#include <vector>

Q_DECLARE_METATYPE(PowerBoardSim::Fault)

namespace {

// The manual road on one channel (channel 1 unless told: its settings, the row chosen on
// the summary, the requests awaited) against a power board whose clock the test moves on
// (for silences and steps in the controllers' counts) and whose firmware holds or zeroes a
// stopped test.
struct RecoveryBench : ManualBench
{
    QElapsedTimer wall;
    qint64 base = 0;
    qint64 offsetMs = 0;
    const int channel;

    RecoveryBench(const QByteArray &settings, bool clearsAfterStop, int channel = 0)
        : ManualBench(ScreenArea::defaultSettings() + "[channel_" + QByteArray::number(channel) +
                      "]\n" + settings),
          channel(channel)
    {
        for (int ch = 0; ch < PowerBoardSim::channels; ++ch)
            sim().controller(ch).setClearsAfterStop(clearsAfterStop);
        base = sim().now();
        wall.start();
        sim().setClock([this] { return base + wall.elapsed() + offsetMs; });
        // The instrument's clock moves on with the controllers'.
        data().setClock([this] { return base + wall.elapsed() + offsetMs; });
    }

    bool ready()
    {
        if (!area.settle())
            return false;
        summary->showScreen(true);
        return area.activate();
    }

    // The bench's channel chosen on the summary with the encoder, then MANUAL and confirm:
    // its running screen, its set-up sent.
    template<class Running>
    Running *setUp()
    {
        GuiTest::turn(channel - summary->channelList()->currentRow());
        if (summary->channelList()->currentRow() != channel)
            return nullptr;
        GuiTest::key(Qt::Key_F4); // MANUAL
        GuiTest::key(Qt::Key_F4); // confirm
        auto *running = qobject_cast<Running *>(area.current());
        QDeadlineTimer deadline(10000);
        while (running && area.requests().filter(QStringLiteral("IF5")).isEmpty() && !deadline.hasExpired())
            QTest::qWait(20);
        sim().clearCommands();
        return deadline.hasExpired() ? nullptr : running;
    }

    QString elapsedLabel(QWidget *running) const { return labelText(running, "label_FlowRate_ElapseTime"); }

    // The elapsed time on a running screen, in seconds; -1 when it shows a word.
    int shownSeconds(QWidget *running) const
    {
        const QTime shown = QTime::fromString(elapsedLabel(running), QStringLiteral("hh:mm:ss"));
        return shown.isValid() ? QTime(0, 0).secsTo(shown) : -1;
    }

    // Until the channel's test (its samples: a start clears them) has run at least the
    // seconds, and the screen, refreshed on its own beat, has followed to the second
    // before. A loaded machine may skip a displayed second, never the count.
    bool runFor(QWidget *running, int seconds)
    {
        QDeadlineTimer deadline(15000);
        while (!(data().vGetTestRunningFlag(channel) &&
                 data().m_vecRealTimeData[channel].size() >= seconds &&
                 shownSeconds(running) >= seconds - 1)) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // From the summary, a test on the channel (a flow test unless told) set up, started and
    // run for the seconds.
    template<class Running = FlowRateRunningScreen>
    Running *startTest(int seconds)
    {
        if (!ready())
            return nullptr;
        auto *running = setUp<Running>();
        return running && greenStarts() && runFor(running, seconds) ? running : nullptr;
    }

    // The green key, and whether it started a test: stop, then start.
    bool greenStarts()
    {
        sim().clearCommands();
        GuiTest::key(Qt::Key_F6);
        QDeadlineTimer deadline(3000);
        while (area.requests().size() < 2 && !deadline.hasExpired())
            QTest::qWait(20);
        return area.requests().mid(0, 2) == QStringList({on("I3"), on("I2")});
    }

    // A request to the bench's channel, as requests() shows it.
    QString on(const char *request) const
    {
        return QString::number(channel) + ' ' + QLatin1String(request);
    }
};

// What a running screen of a test type shows: where its word stands (Stopped, Ctrl stop,
// Ready) and the figures a stopped test leaves on it, with what each shows for a test that
// has measured nothing.
struct RunningScreenFigures
{
    QByteArray settings;
    const char *className;
    const char *setupClassName;
    const char *wordLabel;
    QString stoppedWord;
    QString readyWord;
    std::vector<const char *> figures;
    QStringList fresh;
    const char *ownFigure; // one that a test under way soon shows above 0
};

const RunningScreenFigures &runningScreenFigures(int type)
{
    static const RunningScreenFigures screens[] = {
        {"elapse_time=20\n", "FlowRateRunningScreen", "ManualSetup", "label_FlowRate_ElapseTime",
         "<font color='red'>Stopped</font>", "<font color='green'>Ready</font>",
         {"label_Mean_FlowRate", "label_InstFlowRate", "label_FlowRateTest_Volume", "label_Peak_FlowRate",
          "label_Min_FlowRate", "label_FlowRate_Error", "label_Ephasing_Item_Data",
          "label_FlowRate_ElapseTime_CountDown"},
         {"0.00", "0.00", "0.00", "---", "---", "---", "0.00", "00:00:20"},
         "label_FlowRateTest_Volume"},
        {"test_type=1\n", "OcclusionManualTest", "OcclusionManual_Setup", "label_OccTestStatus",
         "<font color='red'>Stopped", "<font color='green'>Ready",
         {"label_FlowRate_ElapseTime", "label_Pressure_Peak"},
         {"00:00:00", "0.00"},
         "label_Pressure_Peak"},
        {"test_type=2\nbasal_flow_rate=10\npca_elapse_time=20\n", "PCARunningScreen", "PCAManual_Setup",
         "label_FlowRate_ElapseTime", "<font color='red'>Stopped</font>", "<font color='green'>Ready</font>",
         {"label_Total_Volume", "label_Mean_Basal_Flow", "label_PCA_ElapseTime_CountDown"},
         {"0.00", "0.000", "00:00:20"},
         "label_Total_Volume"},
    };
    return screens[type];
}

// Until the running screens have refreshed once more (they refresh as the timer fires, before
// anyone else hears it): what they show then is what they show from now on.
bool screensRefreshed()
{
    QSignalSpy refreshed(TestScreen::screenRefreshTimer, &QTimer::timeout);
    return refreshed.wait(3000);
}

void addFirmwareRows()
{
    QTest::addColumn<bool>("clearsAfterStop");
    QTest::newRow("firmware holds the stopped test") << false;
    QTest::newRow("firmware zeroes the stopped test") << true;
}

} // namespace

class TestChannelRecoveryRoad : public QObject
{
    Q_OBJECT
private slots:
    void greenKeyAfterAStop_data() { addFirmwareRows(); }
    // Stopped a few seconds in, the idle controller may go on reporting those seconds:
    // the next test still starts, set up again from the summary or straight away.
    void greenKeyAfterAStop()
    {
        QFETCH(bool, clearsAfterStop);
        RecoveryBench bench("elapse_time=900\n", clearsAfterStop);
        auto *running = bench.startTest(3);
        QVERIFY(running);
        GuiTest::key(Qt::Key_F7);
        QTRY_COMPARE_WITH_TIMEOUT(bench.elapsedLabel(running),
                                  QStringLiteral("<font color='red'>Stopped</font>"), 5000);
        QTest::qWait(2500); // the idle controller answers a few polls

        GuiTest::key(Qt::Key_F1);
        QCOMPARE(bench.area.current(), static_cast<QWidget *>(bench.summary));
        QVERIFY(bench.setUp<FlowRateRunningScreen>() == running);
        QTest::qWait(2500);
        QVERIFY(bench.greenStarts());
        QVERIFY(bench.runFor(running, 2));

        GuiTest::key(Qt::Key_F7);
        QTest::qWait(2500);
        QVERIFY(bench.greenStarts());
        QTRY_VERIFY_WITH_TIMEOUT(bench.data().vGetTestRunningFlag(0), 5000);
        // Under way, the key does not start it again.
        QVERIFY(bench.runFor(running, 2));
        QVERIFY(!bench.greenStarts());
    }

    void idleChannelShowsItsPresentPressure_data() { addFirmwareRows(); }
    // An occlusion test that ran past 25 s ends at the alarm pressure; once primed, the
    // channel shows the pressure it has now, and the test's peak stays for its result.
    void idleChannelShowsItsPresentPressure()
    {
        QFETCH(bool, clearsAfterStop);
        RecoveryBench bench("test_type=1\n", clearsAfterStop);
        bench.sim().controller(0).pump().pressureRise = 250.0; // the alarm within 2 s
        QVERIFY(bench.ready());
        auto *running = bench.setUp<OcclusionManualTest>();
        QVERIFY(running);
        QVERIFY(bench.greenStarts());
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_Pressure_Peak"), QStringLiteral("500.00"), 10000);
        bench.offsetMs += 30000;
        QTRY_VERIFY_WITH_TIMEOUT(bench.data().getTestData(0).u32ElapseTime > 30, 10000);
        GuiTest::key(Qt::Key_F6); // the alarm: acknowledged
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_OccTestStatus"),
                                  QStringLiteral("<font color='blue'>Completed"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(bench.area.requests().mid(3), QStringList({"0 I3", "0 I6"}), 5000);

        GuiTest::key(Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(labelText(bench.summary, "label_Channel_1_Pressure"), QStringLiteral("0.00"),
                                  5000);
        QCOMPARE(labelText(running, "label_Pressure_Peak"), QStringLiteral("500.00"));
        QVERIFY(bench.data().getTestData(0).u32ElapseTime > 30);
    }

    void frozenTestResumes_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("jumpSeconds");
        QTest::addColumn<int>("duration");
        QTest::newRow("silent for 40 s") << true << 40 << 60;
        QTest::newRow("a step of 30 s") << false << 30 << 40;
    }
    // A running channel whose count jumps ahead (after a silence, or a step) goes on:
    // the screen follows it, the test ends at its duration, and it can be saved.
    void frozenTestResumes()
    {
        QFETCH(bool, silent);
        QFETCH(int, jumpSeconds);
        QFETCH(int, duration);
        RecoveryBench bench(QStringLiteral("elapse_time=%1\n").arg(duration).toLatin1(), false);
        auto *running = bench.startTest(2);
        QVERIFY(running);
        if (silent) {
            bench.sim().setSilent(0, true);
            QTRY_COMPARE_WITH_TIMEOUT(bench.area.board()->getChannelStatus(0), quint16(2), 15000);
        }
        bench.offsetMs += jumpSeconds * 1000;
        bench.sim().setSilent(0, false);
        const auto seconds = [&] { return int(bench.data().getTestData(0).u32ElapseTime); };
        QTRY_VERIFY_WITH_TIMEOUT(seconds() > jumpSeconds + 2, 10000);
        QCOMPARE(bench.area.board()->getChannelStatus(0), quint16(1));
        // Still running, the screen follows the count (a stalled machine may have reached
        // the end meanwhile).
        QTRY_VERIFY_WITH_TIMEOUT(!bench.data().vGetTestRunningFlag(0) || bench.shownSeconds(running) > jumpSeconds + 1,
                                 5000);

        bench.offsetMs += qMax(0, duration - seconds()) * 1000;
        QTRY_COMPARE_WITH_TIMEOUT(bench.elapsedLabel(running),
                                  QStringLiteral("<font color='blue'>Completed</font>"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(bench.area.requests().mid(2), QStringList({"0 I3", "0 I6"}), 5000);
        QVERIFY(bench.data().m_vecRealTimeData[0].size() >= duration);

        GuiTest::key(Qt::Key_F1);
        GuiTest::key(Qt::Key_F2); // SAVE
        QVERIFY(qobject_cast<ManualAssetDetails *>(bench.area.current()));
    }

    // A controller reset in the middle of a test has lost it, whether it comes back idle,
    // goes on reporting its test with zeros, or counts again from the start: the
    // instrument ends the test as stopped by its controller, primes the channel, keeps
    // what was measured, says so on the running screen and the summary, and the save
    // opens on Fail.
    void controllerResetMidTestStopsTheTest_data()
    {
        QTest::addColumn<PowerBoardSim::Fault>("reset");
        QTest::newRow("back idle") << PowerBoardSim::Fault::ResetIdle;
        QTest::newRow("test with zeros") << PowerBoardSim::Fault::ResetZeros;
        QTest::newRow("counting again") << PowerBoardSim::Fault::ResetRestart;
    }
    void controllerResetMidTestStopsTheTest()
    {
        QFETCH(PowerBoardSim::Fault, reset);
        RecoveryBench bench("elapse_time=900\n", false);
        auto *running = bench.startTest(3);
        QVERIFY(running);
        const INFUSION_PUMP_TEST_DATA before = bench.data().getTestData(0);
        QVERIFY(before.fVolume > 0);
        bench.sim().setFault(0, reset);
        const QString stopped = QStringLiteral("<font color='red'>Ctrl stop</font>");
        QTRY_COMPARE_WITH_TIMEOUT(bench.elapsedLabel(running), stopped, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(bench.area.requests().mid(2), QStringList({"0 I3", "0 I6"}), 5000);
        QCOMPARE(bench.sim().controller(0).status(), SimController::Prime);
        const INFUSION_PUMP_TEST_DATA after = bench.data().getTestData(0);
        QVERIFY(after.u32ElapseTime >= before.u32ElapseTime);
        QVERIFY(after.fVolume >= before.fVolume);
        QCOMPARE(bench.data().m_vecRealTimeData[0].size(), int(after.u32ElapseTime));

        GuiTest::key(Qt::Key_F1);
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
        QTRY_COMPARE_WITH_TIMEOUT(labelText(bench.summary, "label_Channel_1_ElaspeTime"), stopped,
                                  3000);
        GuiTest::key(Qt::Key_F2); // SAVE
        auto *save = qobject_cast<ManualAssetDetails *>(bench.area.current());
        QVERIFY(save);
        QCOMPARE(save->findChild<QComboBox *>(QStringLiteral("comboBox_status"))->currentIndex(),
                 1); // Fail

        // The channel takes a new test, which starts unmarked.
        GuiTest::key(Qt::Key_F1);
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
        QVERIFY(bench.setUp<FlowRateRunningScreen>());
        QVERIFY(bench.greenStarts());
        QVERIFY(!bench.data().testStoppedByController(0));
    }

    // A controller that answers every try of the start with an ACK of the frame before or a
    // NAK, and stays idle, or one that never hears the stop the green key sends ahead of the
    // start while it answers its polls: once the instrument gives the start up, a second or
    // two after the green key, the test has ended as its controller's stop. The stop and
    // prime go out, the running screen and the summary say so, and there is nothing to save.
    // The red key pressed while the first try of the start is out ends it at that try as the
    // operator's stop.
    void aStartTheControllerRefusedEndsAtOnce_data()
    {
        QTest::addColumn<PowerBoardSim::Fault>("fault");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("redKey");
        QTest::newRow("ACK of the frame before") << PowerBoardSim::Fault::RefuseStart << 0 << false;
        QTest::newRow("NAK") << PowerBoardSim::Fault::RefuseStart << 1 << false;
        QTest::newRow("NAK, the red key while it is out") << PowerBoardSim::Fault::RefuseStart << 1 << true;
        QTest::newRow("stop never acknowledged") << PowerBoardSim::Fault::IgnoreFrame << 1 << false;
    }
    void aStartTheControllerRefusedEndsAtOnce()
    {
        QFETCH(PowerBoardSim::Fault, fault);
        QFETCH(int, value);
        QFETCH(bool, redKey);
        const bool refused = fault == PowerBoardSim::Fault::RefuseStart;
        RecoveryBench bench("elapse_time=20\n", false);
        QVERIFY(bench.ready());
        auto *running = bench.setUp<FlowRateRunningScreen>();
        QVERIFY(running);
        bench.sim().setFault(0, fault, value);
        bool pressed = false;
        if (redKey)
            QObject::connect(&bench.sim(), &PowerBoardSim::commandReceived, running,
                             [&](int channel, const QByteArray &command) {
                                 if (channel == 0 && command == "I2" &&
                                     !std::exchange(pressed, true))
                                     GuiTest::key(Qt::Key_F7);
                             });
        if (refused) {
            QVERIFY(bench.greenStarts());
        } else {
            bench.sim().clearCommands();
            GuiTest::key(Qt::Key_F6);
        }
        // Out once the start was given up (a stop never heard is tried until it is given up
        // too), or at once after the red key's refusal; then what the running screen shows
        // from its next refresh on.
        const auto heard = [&] {
            return bench.area.requests().mid(2).filter(QRegularExpression("I[236]"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(!heard().isEmpty() && heard().last() == "0 I6", 5000);
        QVERIFY(screensRefreshed());
        const QString stopped = QStringLiteral("<font color='red'>Ctrl stop</font>");
        QCOMPARE(bench.elapsedLabel(running),
                 redKey ? QStringLiteral("<font color='green'>Ready</font>") : stopped);
        QCOMPARE(bench.data().testStoppedByController(0), !redKey);
        if (refused) {
            QCOMPARE(heard().filter(QRegularExpression("I[36]")), QStringList({"0 I3", "0 I6"}));
            QCOMPARE(bench.sim().refusedStarts(0),
                     redKey ? 1 : int(PowerBoardManager::MAX_TRANSMISSIONS));
            QCOMPARE(bench.sim().controller(0).status(), SimController::Prime);
        } else {
            QVERIFY2(!heard().contains("0 I2"), qPrintable(heard().join(", ")));
            QVERIFY(bench.sim().ignoredFrames(0) >= int(PowerBoardManager::MAX_TRANSMISSIONS));
        }

        GuiTest::key(Qt::Key_F1);
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
        QTRY_COMPARE_WITH_TIMEOUT(labelText(bench.summary, "label_Channel_1_ElaspeTime"),
                                  redKey ? QStringLiteral("Ready") : stopped, 3000);
        GuiTest::ModalAnswer refusalBox({Qt::Key_Escape}, 3000);
        GuiTest::key(Qt::Key_F2); // SAVE
        QVERIFY(refusalBox.answered());
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
    }

    void aStartNotTakenShowsNothingOfTheTestBefore_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("how");
        QTest::newRow("flow, channel lost, controller silent") << 0 << "silent";
        QTest::newRow("flow, channel lost, controller answering again from the key on") << 0 << "answers";
        QTest::newRow("flow, start refused on every try") << 0 << "refused";
        QTest::newRow("occlusion, channel lost, controller answering again from the key on")
            << 1 << "answers";
        QTest::newRow("occlusion, start refused on every try") << 1 << "refused";
        QTest::newRow("PCA, start refused on every try") << 2 << "refused";
    }
    // A test the red key stopped, then set up again on its running screen and the green key,
    // while the channel's controller is lost (the start cannot go out) or refuses every try
    // of the start: the running screen says at once, or once the tries are spent, that the
    // test did not start, and neither it nor the summary's row shows a figure of the test
    // before as this one's; nothing is stored. Until the key, the stopped test keeps its
    // figures. Once the channel is usable again, a channel set up anew says it is ready, not
    // what ended the test before, and the green key starts a test that runs and shows its
    // own figures. On each running screen: the occlusion screen and the PCA screen handle
    // the green key on their own.
    void aStartNotTakenShowsNothingOfTheTestBefore()
    {
        QFETCH(int, type);
        QFETCH(QString, how);
        const RunningScreenFigures &screen = runningScreenFigures(type);
        RecoveryBench bench(screen.settings, false);
        auto *running = bench.startTest<TestScreen>(3);
        QVERIFY(running);
        QCOMPARE(running->metaObject()->className(), screen.className);
        const auto word = [&] { return labelText(running, screen.wordLabel); };
        GuiTest::key(Qt::Key_F7);
        QTRY_COMPARE_WITH_TIMEOUT(word(), screen.stoppedWord, 5000);
        const auto shown = [&] {
            QStringList texts;
            for (const char *name : screen.figures)
                texts << labelText(running, name);
            return texts;
        };
        // A figure of the stopped test the running screen shows while it refreshes.
        const auto allMeasured = [&] {
            const QStringList texts = shown();
            for (int i = 0; i < texts.size(); ++i)
                if (texts.at(i) == screen.fresh.at(i))
                    return false;
            return true;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(allMeasured(), qPrintable(shown().join(", ")), 5000);
        const QStringList before = shown();

        if (how == "refused") {
            bench.sim().setFault(0, PowerBoardSim::Fault::RefuseStart, 1);
        } else {
            bench.sim().setSilent(0, true);
            QTRY_COMPARE_WITH_TIMEOUT(bench.area.board()->getChannelStatus(0),
                                      quint16(InfusionPumpPowerBoardManager::CHANNEL_COMMS_LOST), 20000);
        }
        GuiTest::key(Qt::Key_F3); // Setup
        QCOMPARE(bench.area.current()->metaObject()->className(), screen.setupClassName);
        GuiTest::key(Qt::Key_F4); // confirm
        QCOMPARE(bench.area.current(), static_cast<QWidget *>(running));
        QVERIFY(screensRefreshed());
        QCOMPARE(shown(), before); // set up again, the stopped test is still there to save
        QCOMPARE(word(), screen.stoppedWord);

        if (how == "answers")
            bench.sim().setSilent(0, false);
        bench.sim().clearCommands();
        GuiTest::key(Qt::Key_F6);
        const QString stopped = QStringLiteral("<font color='red'>Ctrl stop</font>");
        QTRY_COMPARE_WITH_TIMEOUT(word(), stopped, 15000);
        QVERIFY(screensRefreshed());
        QCOMPARE(word(), stopped);
        QCOMPARE(shown(), screen.fresh);
        if (!qEnvironmentVariableIsEmpty("RONDIX_TEST_SHOTS"))
            running->grab().save(qEnvironmentVariable("RONDIX_TEST_SHOTS") + "/start-not-taken-" +
                                 QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".png");
        QVERIFY(bench.data().testEnded(0));
        QCOMPARE(bench.data().m_vecRealTimeData[0].size(), 0);
        if (how == "refused")
            QCOMPARE(bench.sim().refusedStarts(0), int(PowerBoardManager::MAX_TRANSMISSIONS));
        else
            QVERIFY2(!bench.area.requests().contains("0 I2"), qPrintable(bench.area.requests().join(", ")));

        GuiTest::key(Qt::Key_F1);
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
        bench.summary->fetchData();
        const auto rowWord = [&] { return labelText(bench.summary, "label_Channel_1_ElaspeTime"); };
        const QString volume = labelText(bench.summary, "label_Channel_1_Volume");
        const QString flow = labelText(bench.summary, "label_Channel_1_FlowRate");
        if (bench.area.board()->getChannelStatus(0) == InfusionPumpPowerBoardManager::CHANNEL_USABLE) {
            QCOMPARE(rowWord(), stopped);
            QCOMPARE(volume, QStringLiteral("0.000"));
            QCOMPARE(flow, QStringLiteral("0.00"));
        } else {
            QCOMPARE(rowWord(), QStringLiteral("ER1"));
            QCOMPARE(volume, QStringLiteral("?"));
        }
        GuiTest::ModalAnswer refusalBox({Qt::Key_Escape}, 3000);
        GuiTest::key(Qt::Key_F2); // SAVE
        QVERIFY(refusalBox.answered());
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));

        if (how == "silent")
            bench.sim().setSilent(0, false);
        bench.sim().clearFault(0, PowerBoardSim::Fault::RefuseStart);
        QTRY_COMPARE_WITH_TIMEOUT(bench.area.board()->getChannelStatus(0),
                                  quint16(InfusionPumpPowerBoardManager::CHANNEL_USABLE), 10000);
        QCOMPARE(bench.setUp<TestScreen>(), running);
        QVERIFY(screensRefreshed());
        QCOMPARE(word(), screen.readyWord);
        bench.summary->fetchData();
        QCOMPARE(rowWord(), QStringLiteral("Ready"));
        QVERIFY2(bench.greenStarts(), qPrintable(bench.area.requests().join(", ")));
        QVERIFY(bench.runFor(running, 3));
        QVERIFY(!bench.data().testStoppedByController(0));
        const auto ownFigure = [&] { return labelText(running, screen.ownFigure); };
        QTRY_VERIFY2_WITH_TIMEOUT(ownFigure().toDouble() > 0, qPrintable(ownFigure()), 5000);
    }

    // A manual occlusion test that the instrument ended (its start refused, its controller
    // restarted mid-test, an auto-reverse pump done) leaves no blockage to release: set up
    // again, the green key starts the next test with its stop and start, not a release. On
    // the first channel and on the last.
    void anOcclusionTestTheInstrumentEndedLetsTheGreenKeyStartTheNext_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("channel");
        for (int channel : {0, 3}) {
            QTest::addRow("start refused, channel %d", channel + 1) << "refused" << channel;
            QTest::addRow("controller restarted, channel %d", channel + 1)
                << "restarted" << channel;
            QTest::addRow("auto-reverse pump done, channel %d", channel + 1)
                << "auto-reverse" << channel;
        }
    }
    void anOcclusionTestTheInstrumentEndedLetsTheGreenKeyStartTheNext()
    {
        QFETCH(QString, how);
        QFETCH(int, channel);
        const bool autoReverse = how == "auto-reverse";
        RecoveryBench bench(autoReverse ? "test_type=1\ninfusion_pump_type=1\n" : "test_type=1\n",
                            false, channel);
        if (autoReverse) {
            SimController::Pump &pump = bench.sim().controller(channel).pump();
            pump.alarmPressure = 400.0;
            pump.pressureRise = 400.0; // the alarm, and the pump reversing, within a second
            pump.backOffPressure = 250.0;
        }
        QVERIFY(bench.ready());
        auto *running = bench.setUp<OcclusionManualTest>();
        QVERIFY(running);
        if (how == "refused")
            bench.sim().setFault(channel, PowerBoardSim::Fault::RefuseStart, 1);
        else if (how == "restarted")
            bench.sim().setFaultInTest(channel, PowerBoardSim::Fault::ResetIdle, 2);
        GuiTest::key(Qt::Key_F6);
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_OccTestStatus"),
                                  autoReverse ? QStringLiteral("<font color='blue'>Completed")
                                              : QStringLiteral("<font color='red'>Ctrl stop</font>"),
                                  15000);
        for (PowerBoardSim::Fault fault : {PowerBoardSim::Fault::RefuseStart, PowerBoardSim::Fault::ResetIdle})
            bench.sim().clearFault(channel, fault);
        QTRY_VERIFY_WITH_TIMEOUT(bench.area.requests().contains(bench.on("I6")), 5000);

        GuiTest::key(Qt::Key_F1);
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
        // Once the summary has shown the end (its refresh, as its timer would): before,
        // MANUAL opens the running screen to show it.
        bench.summary->fetchData();
        QCOMPARE(bench.setUp<OcclusionManualTest>(), running);
        QVERIFY2(bench.greenStarts(), qPrintable(bench.area.requests().join(", ")));
        QTRY_VERIFY_WITH_TIMEOUT(bench.data().vGetTestRunningFlag(channel), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(bench.sim().controller(channel).testing(), 5000);
    }

    // A neighbour on a stuck chip-select that answers every poll of channel 1 first, with
    // channel 1's figures and a little more, leaves no answer that can be taken: the test
    // ends at its duration by the instrument's clock, its controller stopped and primed a
    // poll or so after it, with what was measured until the line was disturbed; the summary
    // says the line was disturbed, and the save opens on Fail.
    void aTestUnheardEndsAtItsDuration()
    {
        RecoveryBench bench("elapse_time=8\n", false);
        auto *running = bench.startTest(3);
        QVERIFY(running);
        bench.sim().setMimic(1, 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!bench.data().vGetTestRunningFlag(0), 15000);
        QVERIFY(bench.data().testEndedUnheard(0));
        QVERIFY(!bench.data().testStoppedByController(0));
        QTRY_COMPARE_WITH_TIMEOUT(bench.area.requests().mid(2), QStringList({"0 I3", "0 I6"}),
                                  5000);
        qint64 startedAt = -1, stoppedAt = -1;
        for (const PowerBoardSim::Command &c : bench.sim().commands()) {
            if (c.channel == 0 && c.payload == "I2" && startedAt < 0)
                startedAt = c.atMs;
            else if (c.channel == 0 && c.payload == "I3" && startedAt >= 0 && stoppedAt < 0)
                stoppedAt = c.atMs;
        }
        QVERIFY2(stoppedAt - startedAt >= 7500 && stoppedAt - startedAt <= 10500,
                 qPrintable(QString::number(stoppedAt - startedAt)));
        const INFUSION_PUMP_TEST_DATA after = bench.data().getTestData(0);
        QVERIFY(after.u32ElapseTime >= 3 && after.u32ElapseTime < 8);
        QCOMPARE(bench.data().m_vecRealTimeData[0].size(), int(after.u32ElapseTime));

        GuiTest::key(Qt::Key_F1);
        QVERIFY(qobject_cast<SummaryManualScreen *>(bench.area.current()));
        QTRY_COMPARE_WITH_TIMEOUT(labelText(bench.summary, "label_Channel_1_ElaspeTime"),
                                  QStringLiteral("<font color='red'>Line?</font>"), 3000);
        GuiTest::key(Qt::Key_F2); // SAVE
        auto *save = qobject_cast<ManualAssetDetails *>(bench.area.current());
        QVERIFY(save);
        QCOMPARE(save->findChild<QComboBox *>(QStringLiteral("comboBox_status"))->currentIndex(),
                 1); // Fail
    }
};

RONDIX_TEST(TestChannelRecoveryRoad)
#include "tst_ChannelRecoveryRoad.moc"
