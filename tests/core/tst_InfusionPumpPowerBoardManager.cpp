#include "InfusionPumpPowerBoardManager.h"
#include "PowerBoardSim.h"
#include "SimFrame.h"
#include "TempRoot.h"
#include "TestRegistry.h"
#include "TtyHandler.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(PowerBoardSim::Fault)

namespace {
// The payload of a delivered frame, without its number, length and checksum.
QByteArray payloadOf(const QByteArray &frame)
{
    return frame.mid(3, frame.size() - 5);
}

// What a channel took that its own controller never sent in answer to its polls, as
// "channel <n> took <payload in hex>"; empty when every reply taken is its channel's own.
QString replyNotOwn(PowerBoardSim &sim, const QList<TestData> &taken)
{
    for (const TestData &t : taken) {
        const QByteArray payload = payloadOf(t.m_data);
        bool own = false;
        for (const PowerBoardSim::SentTestData &d : sim.sentTestData(t.m_channel))
            own = own || (d.payload == payload && d.origin == PowerBoardSim::Origin::Reply);
        if (!own)
            return QString("channel %1 took %2")
                .arg(t.m_channel + 1)
                .arg(QString(payload.toHex(' ')));
    }
    return QString();
}

// "<channel> <command letters> <argument bytes in hex>", e.g. "2 IF2 fe ff".
QString line(const PowerBoardSim::Command &c)
{
    // The change-setting commands are three letters and binary arguments.
    int letters = c.payload.startsWith("IF") ? 3 : c.payload.size();
    QString s = QString("%1 %2").arg(c.channel).arg(QString::fromLatin1(c.payload.left(letters)));
    if (letters < c.payload.size())
        s += ' ' + QString::fromLatin1(c.payload.mid(letters).toHex(' '));
    return s;
}

// Whether a start went out whole, as its controller heard it ("<command letters>" or
// "<channel> <command letters>" a frame): its stop first, its settings and its start last.
// (A loaded machine may see an answer late and send a part again between them.)
bool wentOutWhole(const QStringList &heard)
{
    QStringList letters;
    for (const QString &h : heard)
        letters << h.section(' ', -1);
    return letters.value(0) == "I3" &&
           letters.mid(letters.size() - 5) == QStringList({"IF1", "IF2", "IF4", "IF5", "I2"});
}

// The instrument's board manager on the simulated power board.
struct Bench
{
    TempRoot root;
    PowerBoardSim sim;
    std::unique_ptr<InfusionPumpPowerBoardManager> board;

    Bench() { QVERIFY(sim.start(root.root())); }
    void start() { board.reset(new InfusionPumpPowerBoardManager("/dev/ttyAPP1")); }

    QStringList lines(int channel = -3) const
    {
        QStringList out;
        for (const PowerBoardSim::Command &c : sim.commands())
            if (channel == -3 || c.channel == channel)
                out << line(c);
        return out;
    }
    // Until the start-up stop and prime of every channel and one whole poll have gone
    // out: the line is then quiet for most of a second.
    bool settle()
    {
        const int before = sim.commands().size();
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            QTest::qWait(10);
            const QStringList l = lines().mid(before);
            if (l.contains("3 I6") && !l.isEmpty() && l.last() == "3 I4") {
                QTest::qWait(30);
                return true;
            }
        }
        return false;
    }
    // A start as the screens and the PC raise it: its stop, settings and start together.
    void raiseStart(unsigned short channel)
    {
        board->vBeginRequests();
        board->vSetStopRsq(channel);
        board->vSetChangeSettingRsq(channel);
        board->vSetStartFlowRateRsq(channel);
        board->vEndRequests();
    }
    // The channel's commands from the from-th of all on, as "<channel> <command letters>".
    QStringList heard(int channel, int from) const
    {
        QStringList out;
        for (const PowerBoardSim::Command &c : sim.commands().mid(from))
            if (c.channel == channel)
                out << line(c).section(' ', 0, 1);
        return out;
    }
    // Started and settled, then without poll rounds: what goes on the line is what the test
    // raises.
    bool settledWithoutPolls()
    {
        start();
        if (!settle())
            return false;
        for (QTimer *t : board->findChildren<QTimer *>())
            if (t->interval() == InfusionPumpPowerBoardManager::POLL_MS && !t->isSingleShot())
                t->stop();
        return true;
    }
    QByteArray gpio(int number) const
    {
        return root.readFile(QString("/sys/class/gpio/gpio%1/value").arg(number));
    }
};

} // namespace

class TestInfusionPumpPowerBoardManager : public QObject
{
    Q_OBJECT
private slots:
    void startUpResetsThenStopsAndPrimesEveryChannel()
    {
        Bench b;
        b.start();
        QSignalSpy initialised(b.board.get(), &InfusionPumpPowerBoardManager::initializeDone);
        QVERIFY(b.settle());
        // Each controller held in reset for its turn, its chip-select driven high first.
        // (Chip-select value files are written again by every exchange, so only their
        // direction writes can be read back in order.)
        QStringList expected;
        for (int ch = 0; ch < 4; ++ch) {
            const int cs = InfusionPumpPowerBoardManager::m_Gpio_pins[ch];
            const int reset = InfusionPumpPowerBoardManager::m_PIC_MCLR_pins[ch];
            expected << QString("%1 direction high").arg(cs) << QString("%1 direction low").arg(reset)
                     << QString("%1 value 1").arg(reset);
        }
        QStringList writes = b.sim.gpioWrites();
        for (int cs : InfusionPumpPowerBoardManager::m_Gpio_pins)
            writes = writes.filter(QRegularExpression(QString("^(?!%1 value)").arg(cs)));
        QCOMPARE(QStringList(writes.mid(0, 12)), expected);
        QCOMPARE(b.sim.resets(), QList<int>({0, 1, 2, 3}));
        // The channels take turns on the line: every stop, then every prime.
        QCOMPARE(QStringList(b.lines().mid(0, 12)), QStringList({"0 I3", "1 I3", "2 I3", "3 I3", "0 I6", "1 I6", "2 I6",
                                                    "3 I6", "0 I4", "1 I4", "2 I4", "3 I4"}));
        QCOMPARE(initialised.size(), 4);
        for (int ch = 0; ch < 4; ++ch) {
            QCOMPARE(initialised.at(ch).at(0).value<unsigned short>(), ch);
            QCOMPARE(b.board->getChannelStatus(ch), ushort(1));
            QCOMPARE(b.sim.controller(ch).status(), SimController::Prime);
        }
        QVERIFY(b.sim.faults().isEmpty());
        QCOMPARE(InfusionPumpPowerBoardManager::getInstance(), b.board.get());
        QCOMPARE(DataManager::board, b.board.get());
    }

    // A controller that never answers costs the others one retransmission time per turn
    // of its own: each healthy channel has its start-up stop and prime before that
    // controller's second try. Five tries in all make it absent, and what it still had
    // waiting (the about pages' questions among it) is refused, not tried a second each.
    void channelThatNeverAnswersIsAbsentAndNotPolled_data()
    {
        QTest::addColumn<int>("absent");
        QTest::newRow("first channel") << 0;
        QTest::newRow("third channel") << 2;
    }
    void channelThatNeverAnswersIsAbsentAndNotPolled()
    {
        QFETCH(int, absent);
        Bench b;
        b.sim.setAbsent(absent, true);
        b.start();
        QSignalSpy monitor(b.board.get(), &InfusionPumpPowerBoardManager::updateMonitor);
        for (unsigned short ch = 0; ch < 4; ++ch) {
            b.board->vSetGetVersionRequest(ch);
            b.board->vSetGetSerialNoRequest(ch);
            b.board->vSetGetCalDateRsq(ch);
            b.board->vSetGetVerifyDateRsq(ch);
        }
        QTRY_COMPARE_WITH_TIMEOUT(b.board->getChannelStatus(absent), ushort(0), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(
            b.lines((absent + 1) % 4).count(QString("%1 I4").arg((absent + 1) % 4)) >= 2, 15000);
        const QStringList all = b.lines();
        const QString who = QString::number(absent) + ' ';
        int secondTry = -1;
        for (int i = 0, tries = 0; i < all.size() && secondTry < 0; ++i) {
            if (all.at(i).startsWith(who) && ++tries == 2)
                secondTry = i;
        }
        QVERIFY(secondTry > 0);
        for (int ch = 0; ch < 4; ++ch) {
            if (ch == absent)
                continue;
            for (const char *command : {"I3", "I6"}) {
                const int at = all.indexOf(QString("%1 %2").arg(ch).arg(command));
                QVERIFY2(at >= 0 && at < secondTry, qPrintable(all.join(", ")));
            }
            QCOMPARE(b.board->getChannelStatus(ch), ushort(1));
            QCOMPARE(b.board->m_u16VersionReady[ch], ushort(1));
        }
        QCOMPARE(b.lines(absent).size(), 5);
        QCOMPARE(monitor.size(), 1);
        const MonitorData m = monitor.at(0).at(0).value<MonitorData>();
        QCOMPARE(m.m_iChannel, absent);
        QCOMPARE(m.m_u16MonitorCode, ushort(12));
        QCOMPARE(b.board->m_u16VersionReady[absent], ushort(1));
        QCOMPARE(b.board->m_u16SerialNoReady[absent], ushort(1));
        QCOMPARE(b.board->m_u16CalDateReady[absent], ushort(1));
        QCOMPARE(b.board->m_u16VerifyDateReady[absent], ushort(1));

        // Refused requests read as answered and leave what was stored.
        b.board->m_baVersionReply[absent] = "old";
        b.board->vSetGetVersionRequest(absent);
        b.board->vSetStopRsq(absent);
        QCOMPARE(b.board->m_u16VersionReady[absent], ushort(1));
        QCOMPARE(b.board->m_baVersionReply[absent], QByteArray("old"));
        QTest::qWait(2500);
        QCOMPARE(b.lines(absent).size(), 5);
    }

    void lowerChannelsAndStopGoFirst()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.sim.clearCommands();
        b.board->vSetGetVersionRequest(0); // on the line at once; the rest must wait
        b.board->vSetStopRsq(2);
        b.board->vSetStopRsq(2);
        b.board->vSetGetTestDataRsq(1);
        b.board->vSetGetTestDataRsq(3);
        b.board->vSetStopRsq(3);
        QTRY_VERIFY(b.lines().size() >= 5);
        QTest::qWait(100);
        QStringList l = b.lines();
        l.removeAll("0 I4"); // a poll may come in between
        l.removeAll("2 I4");
        QCOMPARE(l.mid(0, 5), QStringList({"0 IV", "1 I4", "2 I3", "3 I3", "3 I4"}));
        QCOMPARE(l.count("2 I3"), 1); // raised twice before it went: one command
    }

    void threeFailedExchangesLoseAChannelAndTestDataRestoresIt()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy monitor(b.board.get(), &InfusionPumpPowerBoardManager::updateMonitor);
        // Channel 1 fails twice, answers once, then fails for good.
        QList<int> statusAfterFailure;
        int goodExchanges = 0;
        auto lastChannel = [&] { return b.sim.commands().isEmpty() ? -1 : b.sim.commands().last().channel; };
        QObject::connect(b.board.get(), &PowerBoardManager::txFailed, [&] {
            if (lastChannel() != 1)
                return;
            statusAfterFailure << b.board->getChannelStatus(1);
            if (statusAfterFailure.size() == 2)
                b.sim.setSilent(1, false);
        });
        QObject::connect(b.board.get(), &PowerBoardManager::txComplete, [&] {
            if (lastChannel() == 1 && statusAfterFailure.size() == 2 && ++goodExchanges == 1)
                b.sim.setSilent(1, true);
        });
        b.sim.setSilent(1, true);
        QTRY_VERIFY_WITH_TIMEOUT(b.board->getChannelStatus(1) == 2, 20000);
        // A failed exchange is five unanswered transmissions, one a turn; the good exchange
        // between starts the count again.
        QList<int> expected;
        for (int i = 0; i < 2 + 3 * PowerBoardManager::MAX_TRANSMISSIONS - 1; ++i)
            expected << 1;
        expected << 2;
        QCOMPARE(statusAfterFailure, expected);
        QCOMPARE(monitor.size(), 1);
        QCOMPARE(monitor.at(0).at(0).value<MonitorData>().m_u16MonitorCode, ushort(14));
        QCOMPARE(monitor.at(0).at(0).value<MonitorData>().m_iChannel, 1);

        // While lost it is polled, may be stopped, and nothing else is accepted.
        const int before = b.sim.commands().size();
        b.board->vSetStartPrimingRsq(1);
        b.board->vSetStopRsq(1);
        QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).contains("1 I3"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).contains("1 I4"), 5000);
        QVERIFY(!b.lines().mid(before).contains("1 I6"));

        b.sim.setSilent(1, false);
        QTRY_COMPARE_WITH_TIMEOUT(b.board->getChannelStatus(1), ushort(1), 10000);
        QCOMPARE(monitor.last().at(0).value<MonitorData>().m_u16MonitorCode, ushort(15));
    }

    void silentLowChannelDoesNotStarveTheOthers()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.sim.setSilent(0, true);
        QTRY_VERIFY_WITH_TIMEOUT(b.board->getChannelStatus(0) == 2, 20000);
        // Each failed poll of channel 0 lasts about a second, as long as the poll period.
        const int before = b.sim.commands().size();
        QTest::qWait(5000);
        const QStringList l = b.lines().mid(before);
        QVERIFY2(l.count("3 I4") >= 3, qPrintable(l.join(", ")));
        QVERIFY2(l.count("1 I4") >= 3, qPrintable(l.join(", ")));
        QCOMPARE(b.board->getChannelStatus(3), ushort(1));
        // The lost channel is still polled, and comes back when it answers again.
        b.sim.setSilent(0, false);
        QTRY_COMPARE_WITH_TIMEOUT(b.board->getChannelStatus(0), ushort(1), 10000);
    }

    // A controller that fails or drags after contact holds the line for one retransmission
    // time at a turn, and the others are polled about once a second meanwhile.
    void failingControllerCannotHoldTheLine_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("status"); // the failing channel's within 10 s; -1 either
        QTest::addColumn<bool>("timesOut"); // each of its transmissions
        // A NAK and then an ACK of another number: refused, like a silent one.
        QTest::newRow("nak with stray ack") << "nak-with-stray-ack" << 2 << false;
        QTest::newRow("silent") << "silent" << 2 << true;
        // Its answers still come, and restore it whenever it was found lost.
        QTest::newRow("acknowledgements lost") << "drop-acks" << -1 << true;
        // Answers each command 800 ms late: after its turn, when it is no longer selected.
        QTest::newRow("slow") << "slow" << -1 << true;
        // Every other frame it sends damaged: most exchanges still get through.
        QTest::newRow("corrupt") << "corrupt" << 1 << false;
    }

    void failingControllerCannotHoldTheLine()
    {
        QFETCH(QString, how);
        QFETCH(int, status);
        QFETCH(bool, timesOut);
        Bench b;
        b.start();
        QVERIFY(b.settle());
        const auto fail = [&](bool on) {
            if (how == "nak-with-stray-ack")
                b.sim.setNakWithStrayAck(0, on);
            else if (how == "silent")
                b.sim.setSilent(0, on);
            else if (how == "drop-acks")
                b.sim.setDropAcks(0, on ? -1 : 0);
            else if (how == "slow")
                on ? b.sim.setFault(0, PowerBoardSim::Fault::Slow, 800)
                   : b.sim.clearFault(0, PowerBoardSim::Fault::Slow);
            else
                on ? b.sim.setFault(0, PowerBoardSim::Fault::Corrupt, 50)
                   : b.sim.clearFault(0, PowerBoardSim::Fault::Corrupt);
        };
        // When each poll round was raised, on the simulator's clock.
        QList<qint64> rounds;
        for (QTimer *t : b.board->findChildren<QTimer *>())
            if (t->interval() == InfusionPumpPowerBoardManager::POLL_MS && !t->isSingleShot())
                QObject::connect(t, &QTimer::timeout, [&] { rounds << b.sim.wallMs(); });
        fail(true);
        const int before = b.sim.commands().size();
        const qint64 from = b.sim.wallMs();
        QTest::qWait(6000);
        QVERIFY(rounds.size() >= 5);
        QList<qint64> gaps;
        for (int ch = 0; ch < 4; ++ch)
            gaps << b.sim.longestGap(ch, "I4", from);
        qInfo("longest gaps between polls over 6 s (ms): %lld %lld %lld %lld", gaps[0], gaps[1], gaps[2],
              gaps[3]);
        const QStringList l = b.lines().mid(before);
        for (int ch : {1, 2, 3}) {
            QVERIFY2(gaps[ch] < 1500, qPrintable(QString("channel %1: %2 ms").arg(ch).arg(gaps[ch])));
            QCOMPARE(b.board->getChannelStatus(ch), ushort(1));
        }
        // It is still tried: at most five transmissions for each poll.
        QVERIFY2(l.count("0 I4") >= 3 && l.count("0 I4") <= 5 * 8, qPrintable(QString::number(l.count("0 I4"))));
        // A transmission that will time out never keeps a poll round waiting: once one
        // went unanswered, none went out while a round's polls waited, or so shortly before
        // the round was due that its polls waited behind it. A loaded machine may begin a
        // transmission a little after it was decided: the round is given that much.
        if (timesOut) {
            constexpr qint64 loadMs = 50;
            qint64 failingFrom = -1;
            bool first = true;
            for (const PowerBoardSim::Command &c : b.sim.commands()) {
                if (c.atMs < from)
                    continue;
                if (c.channel == 0) {
                    failingFrom = first ? -1 : c.atMs;
                    first = false;
                    continue;
                }
                if (c.payload != "I4" || failingFrom < 0 ||
                    c.atMs - failingFrom >= PowerBoardManager::RETRANSMIT_MS +
                                                InfusionPumpPowerBoardManager::TURN_MARGIN_MS)
                    continue;
                qint64 round = -1;
                for (qint64 r : rounds)
                    if (r <= c.atMs)
                        round = r;
                QVERIFY2(round - failingFrom >= PowerBoardManager::RETRANSMIT_MS - loadMs,
                         qPrintable(QString("channel %1 polled %2 ms after a transmission to the "
                                            "failing one, its round raised %3 ms after it")
                                        .arg(c.channel + 1)
                                        .arg(c.atMs - failingFrom)
                                        .arg(round - failingFrom)));
            }
        }
        // Three failed exchanges of five tries, a try or more a poll round.
        if (status >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(b.board->getChannelStatus(0), ushort(status), 4000);
        fail(false);
        QTRY_COMPARE_WITH_TIMEOUT(b.board->getChannelStatus(0), ushort(1), 10000);
    }

    // A start to a controller whose acknowledgements are lost is tried once a turn as well,
    // the same frame each time: the others are polled meanwhile, the controller starts its
    // test once, and the start is reported undelivered once, after its five tries. A stop
    // of its own given while a start waits for its next try ends the start: the controller
    // hears it once, then the stop.
    void startToAFailingControllerWaitsItsTurns_data()
    {
        QTest::addColumn<QString>("stopAt"); // the red key; empty: never
        QTest::addColumn<int>("acksLost");   // -1 all
        QTest::newRow("given up") << QString() << -1;
        // Once the start is heard: its try is out or waits, as the line's timing falls.
        QTest::newRow("stopped while it waits") << "heard" << -1;
        // Its try fails with the stop raised: it is not tried again, though the controller
        // would acknowledge the next try.
        QTest::newRow("stopped while its try is out") << "out" << 1;
        // Another channel has the line after the first try went unanswered: the next try,
        // which the controller would acknowledge, is withdrawn.
        QTest::newRow("stopped while its next try waits") << "next try" << 1;
    }
    void startToAFailingControllerWaitsItsTurns()
    {
        QFETCH(QString, stopAt);
        QFETCH(int, acksLost);
        const bool stopMeanwhile = !stopAt.isEmpty();
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy done(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone);
        // Channel 2 (index 1) hears every command and carries it out, but its ACKs never come.
        b.sim.setDropAcks(1, acksLost);
        const qint64 from = b.sim.wallMs();
        const int before = b.sim.commands().size();
        const int testsBefore = b.sim.controller(1).testNumber();
        bool startHeard = false;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived, b.board.get(),
                         [&](int channel, const QByteArray &command) {
                             if (stopAt == "out" && channel == 1 && command == "I2" &&
                                 b.board->commandOut())
                                 b.board->vSetStopRsq(1);
                             if (stopAt != "next try")
                                 return;
                             // Another channel's request goes before the start's next try.
                             if (channel == 1 && command == "I2" && !startHeard) {
                                 startHeard = true;
                                 b.board->vSetGetVersionRequest(3);
                             } else if (startHeard && channel >= 0 && channel != 1) {
                                 startHeard = false;
                                 b.board->vSetStopRsq(1);
                             }
                         });
        b.board->vSetStartFlowRateRsq(1);
        if (stopAt == "heard") {
            QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).contains("1 I2"), 3000);
            b.board->vSetStopRsq(1);
        }
        QTest::qWait(3000);
        for (int ch : {0, 2, 3})
            QVERIFY2(b.sim.longestGap(ch, "I4", from) < 1500,
                     qPrintable(QString("channel %1: %2 ms").arg(ch).arg(b.sim.longestGap(ch, "I4", from))));
        const QStringList heard = b.lines().mid(before);
        if (stopMeanwhile) {
            // Nothing of the start after the stop.
            const int stop = heard.indexOf("1 I3");
            QVERIFY2(stop >= 0 && heard.lastIndexOf("1 I2") < stop, qPrintable(heard.join(", ")));
            // (Raised once it is heard, the stop may come after its next try on a loaded
            // machine.)
            if (stopAt != "heard")
                QVERIFY2(heard.count("1 I2") == 1, qPrintable(heard.join(", ")));
        } else {
            QCOMPARE(heard.count("1 I2"), PowerBoardManager::MAX_TRANSMISSIONS);
        }
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.at(0).at(0).value<unsigned short>(), ushort(1));
        QCOMPARE(done.at(0).at(1).toBool(), false);
        // Each try is the same frame: the controller started its test once.
        QCOMPARE(b.sim.controller(1).testNumber(), testsBefore + 1);
        // What the summary shows and a PC is told: a start given up is a test its
        // controller did not start; a stopped one is the stop of whoever stopped it.
        const DataManager &data = b.board->m_DataManager;
        QVERIFY(data.testEnded(1));
        QCOMPARE(data.testStoppedByController(1), !stopMeanwhile);
    }

    // A start raised on a channel whose controller has not answered yet, before its start-up
    // stop has failed for good: once the channel is found absent the start is given up, and
    // its test has ended as one its controller did not start, so a PC polling it is told.
    void startOnAChannelFoundAbsentEndsItsTest()
    {
        Bench b;
        b.sim.setAbsent(1, true);
        b.start();
        QSignalSpy done(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone);
        DataManager &data = b.board->m_DataManager;
        data.resetTestData(1);
        b.board->vSetStartFlowRateRsq(1);
        QCOMPARE(b.board->pendingStartTest(1), 1u);
        QTRY_COMPARE_WITH_TIMEOUT(b.board->getChannelStatus(1), ushort(0), 5000);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.at(0).at(1).toBool(), false);
        QVERIFY(data.testEnded(1));
        QVERIFY(data.testStoppedByController(1));
        QVERIFY(!data.vGetTestRunningFlag(1));
    }

    // Channel 2 is found lost with a start of its own still waiting (raised at the try that
    // lost it), and a second start is raised, as the PC or the green key raise it, while
    // channel 4's start goes out, channel 2's controller answering again from then on.
    // Both of channel 2's are given up at once, under the newer number: its controller
    // hears the stop and settings still waiting, never a start, and its test has ended as
    // one its controller did not take. Channel 4's start goes out whole.
    void startOnALostChannelWhileAnotherHasTheLine()
    {
        Bench b;
        QVERIFY(b.settledWithoutPolls());
        InfusionPumpPowerBoardManager *board = b.board.get();
        QSignalSpy done(board, &InfusionPumpPowerBoardManager::startTestDone);
        constexpr int tries = PowerBoardManager::MAX_TRANSMISSIONS;
        const auto status = [board] { return int(board->getChannelStatus(1)); };
        // Channel 2's polls, one exchange after another, until three have failed. At the
        // failure before the last, its last try has begun already: nothing else waited.
        int failures = 0;
        int statusAtFirst = -1;
        QObject::connect(board, &PowerBoardManager::txFailed, board, [&] {
            if (b.sim.commands().last().channel != 1)
                return;
            if (++failures == 3 * tries - 1) {
                statusAtFirst = status();
                b.raiseStart(1);
                b.raiseStart(3);
            } else if (failures < 3 * tries && failures % tries == 0) {
                board->vSetGetTestDataRsq(1);
            }
        });
        int second = -1;
        int statusAtSecond = -1;
        int samplesAfterSecond = -1;
        DataManager &data = board->m_DataManager;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived, board,
                         [&](int channel, const QByteArray &command) {
                             if (channel == 3 && command == "I3" && second < 0) {
                                 second = b.sim.commands().size();
                                 statusAtSecond = status();
                                 b.sim.setSilent(1, false);
                                 // A sample of a test before: none may stay to be saved
                                 // as the start's.
                                 data.m_vecRealTimeData[1].append(INFUSION_PUMP_REAL_TIME_DATA());
                                 b.raiseStart(1);
                                 samplesAfterSecond = data.m_vecRealTimeData[1].size();
                             }
                             // A poll behind the settings: what else waits goes before it.
                             if (channel == 1 && command.startsWith("IF5"))
                                 board->vSetGetTestDataRsq(1);
                         });
        b.sim.setSilent(1, true);
        board->vSetGetTestDataRsq(1);
        QTRY_VERIFY_WITH_TIMEOUT(second >= 0 && b.heard(1, second).contains("1 I4"), 15000);
        QCOMPARE(statusAtFirst, int(InfusionPumpPowerBoardManager::CHANNEL_USABLE));
        QCOMPARE(statusAtSecond, int(InfusionPumpPowerBoardManager::CHANNEL_COMMS_LOST));
        const QStringList heard = b.heard(1, second);
        QVERIFY2(heard.value(0) == "1 I3" && !heard.contains("1 I2"), qPrintable(heard.join(", ")));
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QStringList said;
        for (const QList<QVariant> &d : done)
            said << QString("channel %1 start %2 %3")
                        .arg(d.at(0).value<unsigned short>() + 1)
                        .arg(d.at(2).value<quint32>())
                        .arg(d.at(1).toBool() ? "delivered" : "refused");
        QCOMPARE(said, QStringList({"channel 2 start 2 refused", "channel 4 start 1 delivered"}));
        QVERIFY(!b.sim.controller(1).testing());
        QTRY_VERIFY(b.sim.controller(3).testing());
        const QStringList other = b.heard(3, second - 1);
        QVERIFY2(wentOutWhole(other), qPrintable(other.join(", ")));
        QCOMPARE(samplesAfterSecond, 0);
        // The running screen shows "Ctrl stop", and a PC polling it is answered Stop.
        QVERIFY(data.testEnded(1));
        QVERIFY(data.testStoppedByController(1));
        QVERIFY(!data.testEnded(3));
    }

    // A start sent with its stop and settings, whose stop goes unanswered: at a try short
    // of the last the whole start goes at the channel's next turn; at the last it is given
    // up and said so, since the start screen or the PC waits for its word.
    void heldStartWhoseStopFails_data()
    {
        QTest::addColumn<int>("acksLost"); // -1 all
        QTest::addColumn<bool>("delivered");
        QTest::newRow("stop answered at its second try") << 1 << true;
        QTest::newRow("stop never answered") << -1 << false;
    }
    void heldStartWhoseStopFails()
    {
        QFETCH(int, acksLost);
        QFETCH(bool, delivered);
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy done(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone);
        const int before = b.sim.commands().size();
        const quint32 timeoutsBefore = b.board->timeouts();
        b.sim.setDropAcks(2, acksLost);
        b.raiseStart(2);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        QCOMPARE(done.at(0).at(0).value<unsigned short>(), ushort(2));
        QCOMPARE(done.at(0).at(1).toBool(), delivered);
        QCOMPARE(done.at(0).at(2).value<quint32>(), 1u);
        QStringList mine;
        for (const PowerBoardSim::Command &c : b.sim.commands().mid(before))
            if (c.channel == 2 && c.payload != "I4")
                mine << line(c).section(' ', 0, 1);
        if (delivered) {
            // A loaded machine may see another answer late and send a part again: the
            // start still goes last, right behind its settings.
            if (b.board->timeouts() - timeoutsBefore == 1)
                QCOMPARE(mine, QStringList({"2 I3", "2 I3", "2 IF1", "2 IF2", "2 IF4", "2 IF5", "2 I2"}));
            else
                QCOMPARE(mine.mid(mine.size() - 5), QStringList({"2 IF1", "2 IF2", "2 IF4", "2 IF5", "2 I2"}));
            QTRY_VERIFY(b.sim.controller(2).testing());
        } else {
            QCOMPARE(mine.filter("I2"), QStringList());
            QCOMPARE(mine.filter("IF"), QStringList());
        }
        // Given up, the start has ended its test as its controller's stop: the summary says
        // so and a PC polling it is answered Stop.
        const DataManager &data = b.board->m_DataManager;
        QCOMPARE(data.testEnded(2), !delivered);
        QCOMPARE(data.testStoppedByController(2), !delivered);
    }

    // A start given up with its stop (its controller NAKs every command) while another
    // channel's start waits for the line, raised as the stop went out for the last time:
    // that start still goes out whole, stop, settings and start, and is answered, and the
    // one given up has ended its test as its controller's stop.
    void startGivenUpWhileAnotherWaits()
    {
        Bench b;
        // No polls: the stop's fifth transmission is its last try, however tries are
        // counted.
        QVERIFY(b.settledWithoutPolls());
        InfusionPumpPowerBoardManager *board = b.board.get();
        int stops = 0;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived, board,
                         [&](int channel, const QByteArray &command) {
                             if (channel == 1 && command == "I3" &&
                                 ++stops == PowerBoardManager::MAX_TRANSMISSIONS)
                                 b.raiseStart(2);
                         });
        QSignalSpy done(board, &InfusionPumpPowerBoardManager::startTestDone);
        bool otherWaited = false;
        QObject::connect(board, &InfusionPumpPowerBoardManager::startTestDone,
                         [&](unsigned short channel) {
                             if (channel == 1)
                                 otherWaited = board->pendingStartTest(2) != 0;
                         });
        const int before = b.sim.commands().size();
        // What the channel's controller heard since, each frame once.
        const auto heard = [&](int channel) {
            QStringList out;
            for (const PowerBoardSim::Command &c : b.sim.commands().mid(before))
                if (c.channel == channel && !c.repeated)
                    out << line(c).section(' ', 1, 1);
            return out;
        };
        b.sim.setFault(1, PowerBoardSim::Fault::NakOnly);
        b.raiseStart(1);
        QTRY_VERIFY2_WITH_TIMEOUT(done.size() == 2 && b.sim.controller(2).testing(),
                                  qPrintable("channel 3 heard " + heard(2).join(", ")), 5000);
        QVERIFY(otherWaited);
        for (int i : {0, 1}) {
            QCOMPARE(done.at(i).at(0).value<unsigned short>(), ushort(i + 1));
            QCOMPARE(done.at(i).at(1).toBool(), i == 1);
            QCOMPARE(done.at(i).at(2).value<quint32>(), 1u);
        }
        QVERIFY2(heard(1).filter(QRegularExpression("^I(2|F)")).isEmpty(),
                 qPrintable(heard(1).join(", ")));
        const QStringList other = heard(2);
        QVERIFY2(wentOutWhole(other), qPrintable(other.join(", ")));
        const DataManager &data = board->m_DataManager;
        QVERIFY(data.testEnded(1));
        QVERIFY(data.testStoppedByController(1));
    }

    // A start whose stop or settings its controller never hears, while it answers its polls:
    // each frame has its own five tries, whatever is answered between them, so the start is
    // given up after them and never sent (and the stop that ends its test has tries of its
    // own); a frame heard at its fourth try, with polls answered between its tries, lets the
    // start go out whole, and so does a controller that hears again after a give-up.
    void aFrameTheControllerIgnoresHasItsOwnTries_data()
    {
        QTest::addColumn<int>("kind");    // the fault's value: 0 settings, 1 stop
        QTest::addColumn<int>("ignored"); // tries it ignores, -1 all
        QTest::newRow("settings never heard") << 0 << -1;
        QTest::newRow("stop never heard") << 1 << -1;
        QTest::newRow("settings heard at the fourth try") << 0 << 3;
        QTest::newRow("stop heard at the fourth try") << 1 << 3;
    }
    void aFrameTheControllerIgnoresHasItsOwnTries()
    {
        QFETCH(int, kind);
        QFETCH(int, ignored);
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy done(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone);
        const QString tried = kind == 0 ? "2 IF1" : "2 I3";
        b.sim.setFault(2, PowerBoardSim::Fault::IgnoreFrame, kind);
        // A poll of the channel after every try it ignores: it waits for the channel's next
        // turn and goes before the next try, and is answered.
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived, b.board.get(),
                         [&](int channel, const QByteArray &command) {
                             if (channel != 2 || !command.startsWith(PowerBoardSim::ignoredCommand(kind)))
                                 return;
                             if (ignored >= 0 && b.sim.ignoredFrames(2) >= ignored)
                                 b.sim.clearFault(2, PowerBoardSim::Fault::IgnoreFrame);
                             else
                                 QTimer::singleShot(0, b.board.get(), [&] { b.board->vSetGetTestDataRsq(2); });
                         });
        const int before = b.sim.commands().size();
        int untilDone = -1;
        QObject::connect(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone, b.board.get(),
                         [&] { untilDone = b.sim.commands().size(); });
        b.raiseStart(2);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        QStringList mine;
        for (const PowerBoardSim::Command &c : b.sim.commands().mid(before, untilDone - before))
            if (c.channel == 2)
                mine << line(c).section(' ', 0, 1);
        const int first = mine.indexOf(tried);
        const int last = mine.lastIndexOf(tried);
        QCOMPARE(mine.count(tried), ignored < 0 ? int(PowerBoardManager::MAX_TRANSMISSIONS) : ignored + 1);
        QVERIFY2(mine.mid(first, last - first).contains("2 I4"), qPrintable(mine.join(", ")));
        QCOMPARE(done.at(0).at(1).toBool(), ignored >= 0);
        if (ignored >= 0) {
            QVERIFY(mine.contains("2 I2"));
            QTRY_VERIFY(b.sim.controller(2).testing());
            QVERIFY(!b.board->m_DataManager.testStoppedByController(2));
        } else {
            QVERIFY2(!mine.contains("2 I2"), qPrintable(mine.join(", ")));
            QVERIFY(b.board->m_DataManager.testStoppedByController(2));
            QCOMPARE(b.board->getChannelStatus(2), ushort(1));
            // The instrument then stops the test it ended, its prime behind the stop: a stop
            // is tried afresh, though the one it follows was given up.
            QTRY_VERIFY_WITH_TIMEOUT(b.heard(2, untilDone).contains("2 I6"), 10000);
            const QStringList ended = b.heard(2, untilDone);
            QVERIFY2(ended.mid(0, ended.indexOf("2 I6")).count("2 I3") ==
                         (kind == 1 ? int(PowerBoardManager::MAX_TRANSMISSIONS) : 1),
                     qPrintable(ended.join(", ")));
            // A controller that hears again takes the next start whole: a stop or settings
            // given up once do not hold back a start whose own were acknowledged.
            b.sim.clearFault(2, PowerBoardSim::Fault::IgnoreFrame);
            const int again = b.sim.commands().size();
            b.raiseStart(2);
            QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 10000);
            QVERIFY2(done.at(1).at(1).toBool(), qPrintable(b.heard(2, again).join(", ")));
            QTRY_VERIFY(b.sim.controller(2).testing());
            QVERIFY(!b.board->m_DataManager.testStoppedByController(2));
            QVERIFY(!b.board->m_DataManager.testEnded(2));
        }
    }

    // A stop acknowledged at its third try leaves no tries spent to the channel's next stop:
    // the red key pressed while the start's settings go out gives a controller that ignores
    // that stop all five tries, its prime behind them.
    void aStopAcknowledgedLateLeavesNoTriesSpent()
    {
        Bench b;
        QVERIFY(b.settledWithoutPolls());
        InfusionPumpPowerBoardManager *board = b.board.get();
        int settings = -1;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived, board,
                         [&](int channel, const QByteArray &command) {
                             if (channel != 2 || !command.startsWith("IF1") || settings >= 0)
                                 return;
                             settings = b.sim.commands().size() - 1;
                             b.sim.setFault(2, PowerBoardSim::Fault::IgnoreFrame, 1);
                             board->vSetStopRsq(2);
                             board->vSetStartPrimingRsq(2);
                         });
        const int before = b.sim.commands().size();
        b.sim.setDropAcks(2, 2);
        b.raiseStart(2);
        QTRY_VERIFY_WITH_TIMEOUT(settings >= 0 && b.heard(2, settings).contains("2 I6"), 10000);
        const QStringList start = b.heard(2, before);
        // (A loaded machine may see an answer late and send the stop once more.)
        QVERIFY2(start.mid(0, start.indexOf("2 IF1")).count("2 I3") >= 3, qPrintable(start.join(", ")));
        const QStringList red = b.heard(2, settings);
        QVERIFY2(red.mid(0, red.indexOf("2 I6")).count("2 I3") ==
                     int(PowerBoardManager::MAX_TRANSMISSIONS),
                 qPrintable(red.join(", ")));
        QVERIFY2(!start.contains("2 I2"), qPrintable(start.join(", ")));
    }

    // A start raised on its own while the channel's stop goes out for its last try is given
    // up once that stop is, and said once: it never goes out, not even once the controller
    // hears again and the instrument's stop and prime get through. A start raised with a
    // stop of its own (the green key) while another channel's start goes out, after a stop
    // was given up, waits for that stop, and goes out once it is acknowledged.
    void startBehindAStopGivenUp_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::newRow("raised alone at the stop's last try") << true;
        QTest::newRow("the green key while another start goes out") << false;
    }
    void startBehindAStopGivenUp()
    {
        QFETCH(bool, alone);
        Bench b;
        QVERIFY(b.settledWithoutPolls());
        InfusionPumpPowerBoardManager *board = b.board.get();
        QSignalSpy done(board, &InfusionPumpPowerBoardManager::startTestDone);
        QSignalSpy failed(board, &PowerBoardManager::txFailed);
        int stops = 0;
        bool greenKey = false;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived, board,
                         [&](int channel, const QByteArray &command) {
                             if (alone && channel == 2 && command == "I3" &&
                                 ++stops == PowerBoardManager::MAX_TRANSMISSIONS)
                                 board->vSetStartFlowRateRsq(2);
                             // A poll behind the prime: what else of the channel's waits
                             // goes before it.
                             if (channel == 2 && command == "I6")
                                 board->vSetGetTestDataRsq(2);
                             if (!alone && channel == 1 && command == "I3" && !greenKey) {
                                 greenKey = true;
                                 board->vSetStopRsq(2);
                                 board->vSetStartFlowRateRsq(2);
                             }
                         });
        // The controller hears again once the instrument has given the start up.
        QObject::connect(board, &InfusionPumpPowerBoardManager::startTestDone, board,
                         [&] { b.sim.clearFault(2, PowerBoardSim::Fault::NakOnly); });
        const int before = b.sim.commands().size();
        b.sim.setFault(2, PowerBoardSim::Fault::NakOnly);
        board->vSetStopRsq(2);
        const DataManager &data = board->m_DataManager;
        if (alone) {
            const auto pollAfterPrime = [&] {
                const QStringList h = b.heard(2, before);
                return h.contains("2 I6") && h.indexOf("2 I4", h.indexOf("2 I6")) > 0;
            };
            QTRY_VERIFY_WITH_TIMEOUT(pollAfterPrime(), 10000);
            const QStringList heard = b.heard(2, before);
            QVERIFY2(!heard.contains("2 I2"), qPrintable(heard.join(", ")));
            QCOMPARE(done.size(), 1);
            QCOMPARE(done.at(0).at(0).value<unsigned short>(), ushort(2));
            QCOMPARE(done.at(0).at(1).toBool(), false);
            QVERIFY(!b.sim.controller(2).testing());
            // The summary shows the controller's stop, and a PC polling it is answered Stop.
            QVERIFY(data.testEnded(2));
            QVERIFY(data.testStoppedByController(2));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), int(PowerBoardManager::MAX_TRANSMISSIONS), 5000);
        b.sim.clearFault(2, PowerBoardSim::Fault::NakOnly);
        const int again = b.sim.commands().size();
        b.raiseStart(1);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QVERIFY(greenKey);
        for (const QList<QVariant> &d : done)
            QVERIFY2(d.at(1).toBool(), qPrintable(QString("channel %1 refused; channel 3 heard %2")
                                                      .arg(d.at(0).value<unsigned short>() + 1)
                                                      .arg(b.heard(2, again).join(", "))));
        // A loaded machine may see an answer late and send a frame again.
        const QStringList heard = b.heard(2, again);
        QVERIFY2(heard.value(0) == "2 I3" && heard.last() == "2 I2",
                 qPrintable(heard.join(", ")));
        QTRY_VERIFY(b.sim.controller(2).testing());
        QVERIFY(!data.testEnded(2));
        QVERIFY(!data.testStoppedByController(2));
    }

    // Two starts raised together: one goes out as a whole, the other's requests one by one
    // meanwhile, in the same order: its stop before its new settings, which must not reach
    // a controller still running its old test.
    void twoStartsAtOnceEachStopFirst()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy done(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone);
        const int before = b.sim.commands().size();
        const quint32 timeoutsBefore = b.board->timeouts();
        b.board->vBeginRequests();
        for (unsigned short ch : {1, 2}) {
            b.board->vSetStopRsq(ch);
            b.board->vSetChangeSettingRsq(ch);
            b.board->vSetStartFlowRateRsq(ch);
        }
        b.board->vEndRequests();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        for (int ch : {1, 2}) {
            QStringList mine;
            for (const PowerBoardSim::Command &c : b.sim.commands().mid(before))
                if (c.channel == ch && c.payload != "I4" && !c.repeated)
                    mine << line(c).section(' ', 1, 1);
            // A loaded machine may see an answer late and send a part again: the stop
            // still comes first.
            if (b.board->timeouts() == timeoutsBefore)
                QCOMPARE(mine, QStringList({"I3", "IF1", "IF2", "IF4", "IF5", "I2"}));
            else
                QCOMPARE(mine.value(0), QString("I3"));
        }
        for (const QList<QVariant> &d : done)
            QVERIFY(d.at(1).toBool());
    }

    // A poll round goes in the channels' order, whichever channel had the line last: the
    // last controller's late frame then meets a quiet line, not the first one's poll.
    void pollRoundStartsAtTheFirstChannel()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        for (unsigned short ch : {0, 1, 2}) {
            const int rounds = b.lines().count("3 I4");
            QTRY_VERIFY_WITH_TIMEOUT(b.lines().count("3 I4") > rounds, 3000);
            const int before = b.sim.commands().size();
            b.board->vSetGetVersionRequest(ch);
            QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).contains("3 I4"), 3000);
            const QStringList heard = b.lines().mid(before);
            QVERIFY2(heard.indexOf(QString("%1 IV").arg(ch)) == 0, qPrintable(heard.join(", ")));
            QCOMPARE(heard.filter(" I4"), QStringList({"0 I4", "1 I4", "2 I4", "3 I4"}));
        }
    }

    // A controller needs a moment after its chip-select goes low before it listens: each
    // exchange's first frame waits for it, so a controller that takes most of that moment
    // hears its commands the first time.
    void firstFrameWaitsForTheChipSelectToSettle()
    {
        Bench b;
        b.sim.setFault(1, PowerBoardSim::Fault::Unsettled, 3);
        b.start();
        QVERIFY(b.settle());
        QTest::qWait(2500);
        const QStringList heard = b.lines(1);
        QCOMPARE(b.board->getChannelStatus(1), ushort(1));
        QVERIFY2(heard.count("1 I4") >= 2, qPrintable(heard.join(", ")));
        // A loaded machine may now and then look at the chip-select late, and the frame
        // is tried again; missing most of them is the instrument's doing.
        const int missed = b.sim.missedUnsettled(1);
        QVERIFY2(missed * 4 <= heard.size(),
                 qPrintable(QString("%1 missed, %2 heard").arg(missed).arg(heard.size())));
    }

    // A start to a controller that answers within the link's time, but slowly, goes out
    // part by part at its channel's turns: in order, nothing of the channel's own between
    // its parts, the other channels' exchanges between them.
    void startToASlowControllerLetsTheOthersIn()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy done(b.board.get(), &InfusionPumpPowerBoardManager::startTestDone);
        b.sim.setFault(1, PowerBoardSim::Fault::Slow, 160);
        const qint64 from = b.sim.wallMs();
        const int before = b.sim.commands().size();
        const quint32 timeoutsBefore = b.board->timeouts();
        QTest::qWait(500); // halfway between two polls
        for (int i = 0; i < 3; ++i) {
            b.board->vSetStopRsq(1);
            b.board->vSetChangeSettingRsq(1);
            b.board->vSetStartFlowRateRsq(1);
            QTRY_COMPARE_WITH_TIMEOUT(done.size(), i + 1, 5000);
            QVERIFY(done.last().at(1).toBool());
            QTest::qWait(300);
        }
        QTest::qWait(1000);
        for (int ch : {0, 2, 3})
            QVERIFY2(b.sim.longestGap(ch, "I4", from) < 1500,
                     qPrintable(QString("channel %1: %2 ms").arg(ch).arg(b.sim.longestGap(ch, "I4", from))));
        // A retransmission is the same frame, which the controller takes for one.
        QStringList mine;
        for (const PowerBoardSim::Command &c : b.sim.commands().mid(before))
            if (c.channel == 1 && !c.repeated)
                mine << line(c).section(' ', 0, 1);
        QCOMPARE(mine.count("1 I2"), 3);
        if (b.board->timeouts() == timeoutsBefore) {
            const QStringList unit = {"1 I3", "1 IF1", "1 IF2", "1 IF4", "1 IF5", "1 I2"};
            QCOMPARE(mine.count("1 I3"), 3);
            for (int i = mine.indexOf("1 I3"); i >= 0; i = mine.indexOf("1 I3", i + 1))
                QVERIFY2(mine.mid(i, unit.size()) == unit, qPrintable(mine.join(", ")));
        } else {
            // A loaded machine saw an answer past the retransmission time: what went
            // unanswered went again, the settings whole; each start still follows its
            // settings with nothing between.
            const QStringList settings = {"1 IF1", "1 IF2", "1 IF4", "1 IF5"};
            for (int i = mine.indexOf("1 I2"); i >= 0; i = mine.indexOf("1 I2", i + 1))
                QVERIFY2(i >= 4 && mine.mid(i - 4, 4) == settings, qPrintable(mine.join(", ")));
        }
    }

    // A change of settings goes out a frame a turn: a slow controller's four answers would
    // hold the line for most of a poll round, and a round due meanwhile would wait behind
    // them. Its frames still go in order, with nothing of the channel's own between them.
    void changeOfSettingsGoesAFrameATurn()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.sim.setFault(1, PowerBoardSim::Fault::Slow, 160);
        const int before = b.sim.commands().size();
        b.board->vSetSendToPicData_BackPressure(-2);
        b.board->vBeginRequests();
        b.board->vSetChangeSettingRsq(1);
        b.board->vSetGetTestDataRsq(1);
        for (unsigned short ch : {0, 2, 3})
            b.board->vSetGetTestDataRsq(ch);
        b.board->vEndRequests();
        // The poll owed goes out once the settings are through. A loaded machine may see an
        // answer past the retransmission time: the settings then go again, whole.
        QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).contains("1 IF5 00") &&
                                     b.lines(1).lastIndexOf("1 I4") >
                                         b.lines(1).lastIndexOf("1 IF5 00"),
                                 5000);
        const QStringList heard = b.lines().mid(before);
        const int last = heard.indexOf("1 IF5 00");
        for (const char *other : {"0 I4", "2 I4", "3 I4"})
            QVERIFY2(heard.indexOf(other) >= 0 && heard.indexOf(other) < last, qPrintable(heard.join(", ")));
        QCOMPARE(b.lines(1).mid(b.lines(1).lastIndexOf("1 IF1 00"), 5),
                 QStringList({"1 IF1 00", "1 IF2 fe ff", "1 IF4 1e 00", "1 IF5 00", "1 I4"}));
    }

    // Copies of a command the link gave up on, still queued on a stalled line, must not
    // reach the controller selected next; the channel's own next try may.
    void givenUpCommandLeavesTheLine()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy failed(b.board.get(), &PowerBoardManager::txFailed);
        const int before = b.sim.commands().size();
        b.sim.setLineStalled(true);
        b.board->vSetStopRsq(1);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QTest::qWait(100); // the next exchange has begun on another channel
        b.sim.setLineStalled(false);
        QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).count("3 I4") >= 1, 5000);
        const QStringList heard = b.lines().mid(before);
        QVERIFY2(heard.filter("I3") == QStringList({"1 I3"}), qPrintable(heard.join(", ")));
        for (int ch = 0; ch < 4; ++ch)
            QCOMPARE(b.sim.controller(ch).status(), ch == 1 ? SimController::Idle : SimController::Prime);
        QCOMPARE(b.sim.lineOutputFlushes(), 1);
    }

    // A drain, like a start, is tried once a turn, the same frame each time: the others are
    // polled between its tries, the controller drains once however often it heard it, and
    // the drain is given up after its fifth try. A stop given while it waits for its next
    // try ends it: nothing sets the pump going again after the stop.
    void lostAcknowledgementsAreRetransmitted_data()
    {
        QTest::addColumn<int>("dropped");
        QTest::addColumn<bool>("stopMeanwhile");
        QTest::newRow("four lost: the fifth transmission succeeds") << 4 << false;
        QTest::newRow("five lost: the exchange fails") << 5 << false;
        QTest::newRow("stopped while it waits") << 5 << true;
    }
    void lostAcknowledgementsAreRetransmitted()
    {
        QFETCH(int, dropped);
        QFETCH(bool, stopMeanwhile);
        Bench b;
        b.start();
        QVERIFY(b.settle());
        QSignalSpy failed(b.board.get(), &PowerBoardManager::txFailed);
        b.sim.clearCommands();
        const qint64 from = b.sim.wallMs();
        b.sim.setDropAcks(3, dropped);
        b.board->vSetStartDrainingRsq(3);
        if (stopMeanwhile) {
            // The line held elsewhere (a batch open) while the drain waits for its next try.
            QTRY_VERIFY_WITH_TIMEOUT(b.lines(3).contains("3 I7"), 3000);
            b.board->vBeginRequests();
            QTRY_VERIFY_WITH_TIMEOUT(failed.size() == 1, 3000);
            b.sim.setDropAcks(3, 0);
            b.board->vSetStopRsq(3);
            b.board->vEndRequests();
            QTRY_VERIFY_WITH_TIMEOUT(b.lines(3).contains("3 I3"), 3000);
            QTest::qWait(1500);
            const QStringList heard = b.lines(3);
            QVERIFY2(heard.count("3 I7") == 1 && heard.indexOf("3 I7") < heard.indexOf("3 I3"),
                     qPrintable(heard.join(", ")));
            QCOMPARE(b.sim.controller(3).status(), SimController::Idle);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(b.lines(3).count("3 I7") >= 5, 5000);
        QTest::qWait(1500);
        QCOMPARE(b.lines(3).count("3 I7"), 5);
        // Each unanswered try failed alone; nothing else did.
        QCOMPARE(int(failed.size()), dropped);
        for (int ch : {0, 1, 2})
            QVERIFY2(b.sim.longestGap(ch, "I4", from) < 1500,
                     qPrintable(QString("channel %1: %2 ms").arg(ch).arg(b.sim.longestGap(ch, "I4", from))));
        // The controller acted once however often it heard the command, and one failed
        // exchange of a contacted channel is not yet a lost channel.
        QCOMPARE(b.sim.controller(3).status(), SimController::Drain);
        QCOMPARE(b.board->getChannelStatus(3), ushort(1));
    }

    void changeSettingSendsTheStagedValues_data()
    {
        QTest::addColumn<bool>("stage");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing staged yet") << false << QStringList({"2 IF1 00", "2 IF2 00 00", "2 IF4 1e 00", "2 IF5 00"});
        QTest::newRow("staged") << true << QStringList({"2 IF1 01", "2 IF2 fe ff", "2 IF4 2c 01", "2 IF5 01"});
    }
    void changeSettingSendsTheStagedValues()
    {
        QFETCH(bool, stage);
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.sim.clearCommands();
        if (stage) {
            b.board->vSetSendToPicData_TestType(1);
            b.board->vSetSendToPicData_BackPressure(-2);
            b.board->vSetSendToPicData_WindowSize(300);
            b.board->vSetSendToPicData_InfusionPumpType(1);
        }
        b.board->vSetChangeSettingRsq(2);
        QTRY_VERIFY(b.lines(2).size() >= 4);
        QTEST(QStringList(b.lines(2).mid(0, 4)), "expected");
        QTRY_COMPARE(b.sim.controller(2).pumpType(), quint8(stage ? 1 : 0));
        QCOMPARE(b.sim.controller(2).backPressure(), qint16(stage ? -2 : 0));
    }

    // Two channels set up while the line is busy, each with its own values: each gets
    // the values staged when its request was raised, not the last ones staged.
    void waitingChangeSettingKeepsItsOwnValues()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.sim.clearCommands();
        b.board->vSetGetVersionRequest(0); // on the line at once; the rest must wait
        b.board->vSetSendToPicData_TestType(1);
        b.board->vSetSendToPicData_BackPressure(-2);
        b.board->vSetSendToPicData_WindowSize(300);
        b.board->vSetSendToPicData_InfusionPumpType(1);
        b.board->vSetChangeSettingRsq(1);
        b.board->vSetSendToPicData_TestType(0);
        b.board->vSetSendToPicData_BackPressure(5);
        b.board->vSetSendToPicData_WindowSize(30); // the pump type stays as staged last
        b.board->vSetChangeSettingRsq(2);
        QTRY_VERIFY(b.lines(2).size() >= 4);
        QCOMPARE(b.lines(1).mid(0, 4), QStringList({"1 IF1 01", "1 IF2 fe ff", "1 IF4 2c 01", "1 IF5 01"}));
        QCOMPARE(b.lines(2).mid(0, 4), QStringList({"2 IF1 00", "2 IF2 05 00", "2 IF4 1e 00", "2 IF5 01"}));
    }

    void identityRepliesAreStored()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.board->vSetGetVersionRequest(1);
        b.board->vSetGetSerialNoRequest(1);
        b.board->vSetGetCalDateRsq(1);
        b.board->vSetGetVerifyDateRsq(1);
        QCOMPARE(b.board->m_u16VersionReady[1] + b.board->m_u16SerialNoReady[1] + b.board->m_u16CalDateReady[1]
                     + b.board->m_u16VerifyDateReady[1],
                 0);
        QTRY_VERIFY(b.board->m_u16VersionReady[1] && b.board->m_u16SerialNoReady[1] && b.board->m_u16CalDateReady[1]
                    && b.board->m_u16VerifyDateReady[1]);
        // Whole frames: sequence number, length, payload, checksum.
        const QByteArray version = b.board->m_baVersionReply[1];
        QCOMPARE(version.size(), 3 + 11 + 2);
        QCOMPARE(version.mid(1, 2), QByteArray("\x0b\x00", 2));
        QCOMPARE(version.mid(3, 11), QByteArray("NV2.07,PB-C"));
        QCOMPARE(b.board->m_baSerialNoReply[1].mid(3, 15), QByteArray("ENPB2403-102\r\n\0", 15));
        // Dates from the date bytes on: minute, hour, day, month, year (low byte first).
        QCOMPARE(b.board->m_baCalDateReply[1].size(), 8);
        QCOMPARE(b.board->m_baCalDateReply[1].left(6).toHex(' '), QByteArray("05 0e 0d 03 ea 07"));
        QCOMPARE(b.board->m_baVerifyDateReply[1].left(6).toHex(' '), QByteArray("1e 09 02 04 ea 07"));
        QCOMPARE(b.board->m_baVersionReply[0], QByteArray());
    }

    void flowTestReachesLiveData()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        DataManager &data = b.board->m_DataManager;
        data.m_vecRealTimeData[0].append(INFUSION_PUMP_REAL_TIME_DATA());
        b.board->vSetStartFlowRateRsq(0);
        QVERIFY(data.m_vecRealTimeData[0].isEmpty()); // cleared when raised, not when sent
        QTRY_COMPARE(data.vGetTestRunningFlag(0), quint8(1));
        QTRY_VERIFY_WITH_TIMEOUT(data.getTestData(0).u32ElapseTime >= 2, 10000);
        const INFUSION_PUMP_TEST_DATA live = data.getTestData(0);
        QCOMPARE(live.u8PIC_Status, quint8(3));
        QVERIFY(live.fVolume > 0);
        QVERIFY(!data.m_vecRealTimeData[0].isEmpty());
        b.board->vSetStopRsq(0);
        QTRY_COMPARE(data.vGetTestRunningFlag(0), quint8(0));
        QTRY_COMPARE(b.sim.controller(0).status(), SimController::Idle);
    }

    // A frame is a channel's reply only as the one answer, of the kind asked for, to the
    // command on the line: a repeat landing while the next channel's chip-select settles
    // or after its command went out, a frame nobody asked for between exchanges, a second
    // answer and an answer of another kind are all dropped and counted, and never end a
    // test. Two flow tests run (200 and 100 ml/h); what each channel took must be what its
    // own controller sent.
    void onlyTheAnswerToTheCommandOnTheLineIsTaken_data()
    {
        QTest::addColumn<QString>("stray");
        QTest::newRow("repeat while the next chip-select settles") << "repeat";
        QTest::newRow("repeat after the next command went out") << "late";
        QTest::newRow("frames nobody asked for") << "unasked";
        QTest::newRow("a second copy of the answer") << "second";
        // Another controller's frame after every other poll went out, ahead of the answer:
        // neither is taken.
        QTest::newRow("a different frame crossing the answer") << "crossing";
        QTest::newRow("an answer of another kind") << "kind";
    }
    void onlyTheAnswerToTheCommandOnTheLineIsTaken()
    {
        QFETCH(QString, stray);
        Bench b;
        b.sim.controller(0).pump().rate = 200;
        b.sim.controller(1).pump().rate = 100;
        b.start();
        QVERIFY(b.settle());
        InfusionPumpPowerBoardManager *board = b.board.get();
        // An idle controller's test data, as a controller on a stuck chip-select sends it.
        const QByteArray idle = QByteArray("EPS") + QByteArray(27, '\0');
        QByteArray lastAnswer = idle;
        int lastAnswerSeq = -1;
        int seq = 4;
        int injected = 0;
        const auto inject = [&](const QByteArray &payload) {
            ++injected;
            seq = SimFrame::nextSequence(seq);
            board->receiveBytes(SimFrame::encode(seq, payload));
        };
        QList<TestData> taken;
        QObject::connect(board, &InfusionPumpPowerBoardManager::testDataReady,
                         [&](const TestData &t) {
                             taken << t;
                             lastAnswer = payloadOf(t.m_data);
                             lastAnswerSeq = quint8(t.m_data.at(0));
                         });
        // The controller's answer again, as a frame of its own, before its acknowledgement.
        bool copying = false;
        QObject::connect(board, &PowerBoardManager::packetReceived, [&](const QByteArray &p) {
            if (stray == "second" && !copying && board->commandOut() && p.mid(3, 3) == "EPS") {
                copying = true;
                inject(payloadOf(p));
                copying = false;
            }
        });
        int polls[4] = {};
        // The end of an exchange has the next one begin at once: its chip-select settles.
        QObject::connect(board, &PowerBoardManager::txComplete, [&] {
            if (stray == "repeat")
                inject(lastAnswer);
        });
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived,
                         [&](int channel, const QByteArray &command) {
                             if (stray == "kind")
                                 inject(command == "I4" ? QByteArray("ES\x03") : idle);
                             if (stray == "crossing" && command == "I4" && channel >= 0 &&
                                 ++polls[channel] % 2)
                                 inject(idle);
                             // The frame itself again, its number and all, before the
                             // controller polled answers.
                             if (stray == "late" && command == "I4" && lastAnswerSeq >= 0) {
                                 ++injected;
                                 board->receiveBytes(SimFrame::encode(lastAnswerSeq, lastAnswer));
                             }
                         });
        QTimer unasked;
        QObject::connect(&unasked, &QTimer::timeout, [&] {
            if (!board->commandOut())
                inject(idle);
        });
        if (stray == "unasked")
            unasked.start(7);

        DataManager &data = board->m_DataManager;
        for (unsigned short ch : {0, 1}) {
            board->vSetStopRsq(ch);
            board->vSetStartFlowRateRsq(ch);
        }
        QTRY_VERIFY_WITH_TIMEOUT(data.getTestData(1).u32ElapseTime >= 4, 15000);
        unasked.stop();
        for (unsigned short ch : {0, 1})
            QCOMPARE(int(data.vGetTestRunningFlag(ch)), 1);
        QVERIFY(injected > 3);
        // Crossing frames take the answer they dispute with them.
        QCOMPARE(board->droppedFrames(), quint32(injected * (stray == "crossing" ? 2 : 1)));
        for (const TestData &t : taken) {
            const QByteArray payload = payloadOf(t.m_data);
            bool sent = false;
            for (const PowerBoardSim::SentTestData &d : b.sim.sentTestData(t.m_channel))
                sent = sent || d.payload == payload;
            QVERIFY2(sent, qPrintable(QString("channel %1 took %2")
                                          .arg(t.m_channel)
                                          .arg(QString(payload.toHex(' ')))));
        }
        QVERIFY(qAbs(data.getTestData(0).fFlowRate_Ave - 200) < 20);
        QVERIFY(qAbs(data.getTestData(1).fFlowRate_Ave - 100) < 10);
    }

    // A neighbour's faulty controller costs a healthy channel nothing: one that sends each
    // answer again under a number of its own when the next channel's command is out, or
    // one that still listens after its chip-select went high and answers the next
    // channel's command with its own figures. Channel 2 takes only its own controller's
    // answers and its count runs on with its controller's.
    void neighbourAnsweringAnotherCommandTakesNothing_data()
    {
        QTest::addColumn<PowerBoardSim::Fault>("fault");
        QTest::addColumn<int>("value");
        QTest::newRow("late copies with a number of their own")
            << PowerBoardSim::Fault::LateCopy << 1;
        QTest::newRow("a chip-select released late") << PowerBoardSim::Fault::LateRelease << 20;
    }
    void neighbourAnsweringAnotherCommandTakesNothing()
    {
        QFETCH(PowerBoardSim::Fault, fault);
        QFETCH(int, value);
        Bench b;
        b.sim.controller(0).pump().rate = 200;
        b.start();
        QVERIFY(b.settle());
        InfusionPumpPowerBoardManager *board = b.board.get();
        QList<TestData> taken;
        QObject::connect(board, &InfusionPumpPowerBoardManager::testDataReady,
                         [&](const TestData &t) { taken << t; });
        for (unsigned short ch : {0, 1}) {
            board->vSetStopRsq(ch);
            board->vSetStartFlowRateRsq(ch);
        }
        DataManager &data = board->m_DataManager;
        QTRY_VERIFY_WITH_TIMEOUT(data.getTestData(0).u32ElapseTime >= 1, 5000);
        b.sim.setFault(0, fault, value);
        QTRY_VERIFY_WITH_TIMEOUT(data.getTestData(1).u32ElapseTime >= 7, 12000);
        QCOMPARE(int(data.vGetTestRunningFlag(1)), 1);
        QVERIFY(!board->lineDisturbed(1));
        int foreign = 0;
        for (const PowerBoardSim::SentTestData &d : b.sim.sentTestData(0))
            foreign += d.origin != PowerBoardSim::Origin::Reply;
        QVERIFY(foreign >= 3); // the fault was on the line
        const QString notOwn = replyNotOwn(b.sim, taken);
        QVERIFY2(notOwn.isEmpty(), qPrintable(notOwn));
        QVERIFY(qAbs(data.getTestData(1).fFlowRate_Ave - 100) < 10);
    }

    // Where two answers to a channel's polls cannot be told apart, neither is taken, and
    // once that keeps happening (three polls in a row) the channel's line is shown as
    // disturbed; an answer taken again ends it. Here another flow test's data, just begun,
    // crosses every answer from the start of a flow test.
    void answersThatCannotBeToldApartShowTheLineDisturbed()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        InfusionPumpPowerBoardManager *board = b.board.get();
        DataManager &data = board->m_DataManager;
        QByteArray other = QByteArray("EPS") + QByteArray(27, '\0');
        other[3] = 0;
        other[4] = 3;
        bool crossing = true;
        int seq = 60;
        // What the line shows as each poll goes out: after every poll before it.
        QList<bool> shownAtPoll;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived,
                         [&](int channel, const QByteArray &command) {
                             if (crossing && channel == 1 && command == "I4") {
                                 if (!b.sim.commands().last().repeated)
                                     shownAtPoll << board->lineDisturbed(1);
                                 seq = SimFrame::nextSequence(seq);
                                 board->receiveBytes(SimFrame::encode(seq, other));
                             }
                         });
        board->vSetStopRsq(1);
        board->vSetStartFlowRateRsq(1);
        QTRY_VERIFY_WITH_TIMEOUT(shownAtPoll.size() >= 5, 8000);
        QCOMPARE(shownAtPoll.mid(0, 5), QList<bool>({false, false, false, true, true}));
        QVERIFY(board->lineDisturbed(1));
        QCOMPARE(int(data.vGetTestRunningFlag(1)), 1);
        const quint32 held = data.getTestData(1).u32ElapseTime;
        crossing = false;
        QTRY_VERIFY_WITH_TIMEOUT(!board->lineDisturbed(1), 3000);
        QVERIFY(data.getTestData(1).u32ElapseTime > held);
    }

    // Two answers to a poll of a test just begun, neither carrying on from anything taken:
    // the channel's own is the one of the type of test it started, with a count its test
    // can have reached; the other (a neighbour's test begun as well, a garbled count) is
    // dropped. The channel's test runs on its controller's figures alone.
    void answerOfTheTestJustBegunIsTold_data()
    {
        QTest::addColumn<int>("type");      // of the test whose data crosses the answers
        QTest::addColumn<quint32>("count"); // it says
        QTest::newRow("a PCA test begun") << 2 << 0u;
        QTest::newRow("an occlusion test begun") << 1 << 1u;
        QTest::newRow("a flow test far ahead of the start") << 0 << 600u;
    }
    void answerOfTheTestJustBegunIsTold()
    {
        QFETCH(int, type);
        QFETCH(quint32, count);
        Bench b;
        b.start();
        QVERIFY(b.settle());
        InfusionPumpPowerBoardManager *board = b.board.get();
        DataManager &data = board->m_DataManager;
        QByteArray other = QByteArray("EPS") + QByteArray(27, '\0');
        other[3] = char(type);
        other[4] = char(type == 1 ? 5 : type == 2 ? 4 : 3);
        for (int i = 0; i < 4; ++i)
            other[7 + i] = char((count >> (8 * i)) & 0xFF); // elapsed seconds
        int seq = 60;
        int crossed = 0;
        QObject::connect(&b.sim, &PowerBoardSim::commandReceived,
                         [&](int channel, const QByteArray &command) {
                             if (channel == 1 && command == "I4") {
                                 ++crossed;
                                 seq = SimFrame::nextSequence(seq);
                                 board->receiveBytes(SimFrame::encode(seq, other));
                             }
                         });
        QList<TestData> taken;
        QObject::connect(board, &InfusionPumpPowerBoardManager::testDataReady,
                         [&](const TestData &t) { taken << t; });
        board->vSetStopRsq(1);
        board->vSetStartFlowRateRsq(1);
        QTRY_VERIFY_WITH_TIMEOUT(data.getTestData(1).u32ElapseTime >= 4, 10000);
        QCOMPARE(int(data.vGetTestRunningFlag(1)), 1);
        QVERIFY(!data.testStoppedByController(1));
        QVERIFY(!board->lineDisturbed(1));
        QVERIFY(crossed >= 4);
        const QString notOwn = replyNotOwn(b.sim, taken);
        QVERIFY2(notOwn.isEmpty(), qPrintable(notOwn));
    }

    // A neighbour on a stuck chip-select answers a channel's polls first with the channel's
    // figures and a little more volume, from the moment the channel's slow pump reading
    // settles back a little: the channel's own answer, no further back than a sound reading
    // settles, carries on from its last one as the copy does, so neither is taken. The copy
    // is never taken as the channel's figures, and the test runs on.
    void neighbourCopyingASettlingReadingIsNotTaken()
    {
        Bench b;
        b.sim.controller(1).pump().rate = 1.0; // 0.28 µl a second: it stays back for long
        b.sim.controller(1).setSettleBack(3, 6);
        b.sim.setMimic(2, 1, 3, 6);
        b.start();
        QVERIFY(b.settle());
        InfusionPumpPowerBoardManager *board = b.board.get();
        DataManager &data = board->m_DataManager;
        QList<TestData> taken;
        QObject::connect(board, &InfusionPumpPowerBoardManager::testDataReady,
                         [&](const TestData &t) { taken << t; });
        board->vSetStopRsq(1);
        board->vSetStartFlowRateRsq(1);
        QTRY_VERIFY_WITH_TIMEOUT(data.getTestData(1).u32ElapseTime >= 9, 15000);
        QCOMPARE(int(data.vGetTestRunningFlag(1)), 1);
        QVERIFY(!data.testStoppedByController(1));
        int copies = 0;
        for (const PowerBoardSim::SentTestData &d : b.sim.sentTestData(2))
            copies += d.origin == PowerBoardSim::Origin::Overheard;
        QVERIFY(copies >= 2); // the copies were on the line
        const QString notOwn = replyNotOwn(b.sim, taken);
        QVERIFY2(notOwn.isEmpty(), qPrintable(notOwn));
    }

    void hyperterminalHandsTheLineToOneController()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        b.board->hyperterminalMode(2);
        for (int ch = 0; ch < 4; ++ch) {
            QCOMPARE(b.gpio(InfusionPumpPowerBoardManager::m_Gpio_pins[ch]), QByteArray(ch == 2 ? "0" : "1"));
            QCOMPARE(b.gpio(InfusionPumpPowerBoardManager::m_PIC_MCLR_pins[ch]), QByteArray(ch == 2 ? "1" : "0"));
        }
        // The caller now has the raw line; the manager neither polls nor sends.
        const int before = b.sim.commands().size();
        b.board->vSetStopRsq(2);
        TtyHandler *port = b.board->getTtyHandler();
        port->write("CAL?");
        QByteArray echoed;
        QTRY_COMPARE((echoed += port->readAll()), QByteArray("CAL?"));
        QTest::qWait(1500);
        QCOMPARE(b.sim.commands().size(), before);

        b.board->restoreNormality();
        QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).count("3 I8") == 1, 5000);
        QCOMPARE(b.lines().mid(before, 4), QStringList({"0 I8", "1 I8", "2 I8", "3 I8"}));
        QTRY_VERIFY_WITH_TIMEOUT(b.lines().mid(before).contains("3 I4"), 5000);
    }

    void channelOutOfRangeIsRefused()
    {
        Bench b;
        b.start();
        QVERIFY(b.settle());
        const int before = b.sim.commands().size();
        QTest::ignoreMessage(QtDebugMsg,
                             "void InfusionPumpPowerBoardManager::vSetStopRsq(short unsigned int) ChannelId out of bounds");
        b.board->vSetStopRsq(4);
        b.board->vSetStartFlowRateRsq(4);
        b.board->vSetGetVersionRequest(7);
        b.board->vSetGetTestDataRsq(65535);
        QTest::qWait(100);
        QCOMPARE(b.sim.commands().size(), before);
    }
};

RONDIX_TEST(TestInfusionPumpPowerBoardManager)
#include "tst_InfusionPumpPowerBoardManager.moc"
