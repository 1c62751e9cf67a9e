#include "ChannelTimer.h"
#include "DataManager.h"
#include "PowerBoardManager.h"
#include "TempRoot.h"
#include "TestRegistry.h"

#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace
{

// One test-data reply as the link delivers it: sequence number, payload length, the
// payload ("EPS" and the fields, little-endian) and the checksum.
struct Reply {
    quint8 type = 0;
    quint8 status = 3; // flow rate
    qint16 pressure = 0;
    quint32 elapsed = 0;
    quint32 volume = 0;
    quint16 revolution = 0;
    quint32 instant = 0;
    quint32 average = 0;
    qint16 peak = 0;
    quint8 autoOcc = 0;
    qint16 backOff = 0;

    QByteArray bytes() const
    {
        QByteArray b("\x02\x1e\x00EPS", 6);
        const auto le = [&b](quint64 v, int n) {
            for (int i = 0; i < n; ++i)
                b.append(char((v >> (8 * i)) & 0xFF));
        };
        le(type, 1);
        le(status, 1);
        le(quint16(pressure), 2);
        le(elapsed, 4);
        le(volume, 4);
        le(revolution, 2);
        le(instant, 4);
        le(average, 4);
        le(quint16(peak), 2);
        le(autoOcc, 1);
        le(quint16(backOff), 2);
        le(PowerBoardManager::checksum(2, b.mid(1)), 2);
        return b;
    }
};

// A data manager whose clock the test sets (the bolus stopwatch, the time since a start).
// Replies fed with feed() come when their counts say, as a controller's would: the clock
// moves on to the reply's second of the test begun last with start().
class ClockedDataManager : public DataManager
{
public:
    qint64 now = 0;
    qint64 startedAt = 0;
    bool followsCounts = true;
    void start(unsigned short ch)
    {
        startedAt = now;
        vSetTestRunningFlag(PicRunningData(ch, 1));
    }

protected:
    qint64 msecsNow() const override { return now; }
};

// Collects stopPump and prime in the order they come.
struct EndLog {
    QStringList events;
    explicit EndLog(DataManager &dm)
    {
        QObject::connect(&dm, &DataManager::stopPump,
                         [this](unsigned short ch) { events << QString("stop %1").arg(ch); });
        QObject::connect(&dm, &DataManager::prime,
                         [this](unsigned short ch) { events << QString("prime %1").arg(ch); });
    }
};

} // namespace

class TestDataManager : public QObject
{
    Q_OBJECT

    // Feeds flow replies for the given seconds on a running channel.
    static void feed(ClockedDataManager &dm, int ch, std::initializer_list<quint32> seconds,
                     Reply reply = Reply())
    {
        for (quint32 s : seconds) {
            reply.elapsed = s;
            reply.pressure = qint16(s * 10);
            reply.volume = s * 100;
            deliver(dm, ch, reply);
        }
    }

    // One reply, when its count says (see ClockedDataManager).
    static void deliver(ClockedDataManager &dm, int ch, const Reply &reply)
    {
        if (dm.followsCounts)
            dm.now = qMax(dm.now, dm.startedAt + qint64(reply.elapsed) * 1000);
        dm.vStoreTestData(TestData(ch, reply.bytes()));
    }

    // The channel set up for the test type and running; the reply its controller sends
    // while it runs that test.
    static Reply startTest(ClockedDataManager &dm, unsigned short ch, int testType)
    {
        dm.vSetTestSetting_Type(ch, quint16(testType));
        dm.start(ch);
        return runningReply(testType);
    }
    static Reply runningReply(int testType)
    {
        Reply running;
        running.type = quint8(testType);
        running.status = quint8(testType == 1 ? 5 : testType == 2 ? 4 : 3);
        return running;
    }

    // One PCA reply of a running channel at clock time ms.
    static void sendPca(ClockedDataManager &dm, int ch, qint64 ms, quint32 second, quint32 flow,
                        quint32 microlitres)
    {
        Reply r;
        r.type = 2;
        r.status = 4;
        r.elapsed = second;
        r.instant = flow * 1000;
        r.volume = microlitres;
        dm.now = ms;
        dm.vStoreTestData(TestData(ch, r.bytes()));
    }

private slots:
    void replyFieldsAreScaled()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.start(1);
        Reply r;
        r.type = 0;
        r.status = 3;
        r.pressure = 1234;
        r.elapsed = 7;
        r.volume = 12345;
        r.revolution = 65535;
        r.instant = 100500;
        r.average = 99250;
        r.peak = -1239;
        r.autoOcc = 4;
        r.backOff = 257;
        QSignalSpy status(&dm, &DataManager::checkStatus);
        deliver(dm, 1, r);

        const INFUSION_PUMP_TEST_DATA d = dm.getTestData(1);
        QCOMPARE(d.u8TestType, quint8(0));
        QCOMPARE(d.u8PIC_Status, quint8(3));
        QCOMPARE(d.s16Pressure, qint16(123));
        QCOMPARE(d.u32ElapseTime, quint32(7));
        QCOMPARE(d.fVolume, 12.345f);
        QCOMPARE(d.u16Revolution, quint32(65535));
        QCOMPARE(d.fFlowRate_Instant, 100.5f);
        QCOMPARE(d.fFlowRate_Ave, 99.25f);
        QCOMPARE(d.s16Pressure_Peak, qint16(-123));
        QCOMPARE(d.u8AutoOccStatus, quint8(4));
        QCOMPARE(d.s16Pressure_BackOff, qint16(25));
        QCOMPARE(status.count(), 1);
        const auto sent = status.at(0).at(0).value<PicStatusData>();
        QCOMPARE(sent.m_iChannel, 1);
        QCOMPARE(sent.m_iStatus, 3);
        // Other channels untouched.
        QCOMPARE(dm.getTestData(0).u32ElapseTime, quint32(0));
    }

    void pressureDivision_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("mmHg");
        QTest::newRow("-0.5 truncates to 0") << -5 << 0;
        QTest::newRow("-1.5 truncates to -1") << -15 << -1;
        QTest::newRow("1.9") << 19 << 1;
        QTest::newRow("-32768") << -32768 << -3276;
        QTest::newRow("32767") << 32767 << 3276;
    }
    void pressureDivision()
    {
        QFETCH(int, raw);
        QFETCH(int, mmHg);
        TempRoot root;
        ClockedDataManager dm;
        dm.start(0);
        Reply r;
        r.elapsed = 1;
        r.pressure = qint16(raw);
        r.peak = qint16(raw);
        deliver(dm, 0, r);
        QCOMPARE(int(dm.getTestData(0).s16Pressure), mmHg);
        QCOMPARE(int(dm.getTestData(0).s16Pressure_Peak), mmHg);
    }

    void backOffNeedsTenMmHg()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.start(0);
        Reply r;
        r.elapsed = 1;
        r.backOff = 100;
        deliver(dm, 0, r);
        QCOMPARE(dm.getTestData(0).s16Pressure_BackOff, qint16(10));
        r.elapsed = 2;
        r.backOff = 99;
        deliver(dm, 0, r);
        QCOMPARE(dm.getTestData(0).s16Pressure_BackOff, qint16(10));
    }

    // A reply shorter or longer than the whole record, in a whole frame with its own
    // length and checksum, has no figures of this test: those before it stand.
    void replyNotOfTheWholeRecordIsRefused_data()
    {
        QTest::addColumn<int>("payloadSize");
        QTest::newRow("cut to 14 bytes") << 14;
        QTest::newRow("one byte short") << 29;
        QTest::newRow("one byte long") << 31;
        QTest::newRow("padded to 40 bytes") << 40;
        QTest::newRow("the letters alone") << 3;
    }
    void replyNotOfTheWholeRecordIsRefused()
    {
        QFETCH(int, payloadSize);
        TempRoot root;
        ClockedDataManager dm;
        dm.start(0);
        feed(dm, 0, {1, 2, 3, 4});
        Reply r;
        r.elapsed = 5;
        r.volume = 9000;
        r.average = 108000;
        QByteArray payload = r.bytes().mid(3, 30).leftJustified(payloadSize, '\x41', true);
        QByteArray frame("\x02", 1);
        frame.append(char(payload.size())).append('\0').append(payload);
        const quint16 sum = PowerBoardManager::checksum(2, frame.mid(1));
        frame.append(char(sum & 0xFF)).append(char(sum >> 8));
        dm.vStoreTestData(TestData(0, frame));
        const INFUSION_PUMP_TEST_DATA d = dm.getTestData(0);
        QCOMPARE(d.u32ElapseTime, quint32(4));
        QCOMPARE(d.fVolume, 0.4f);
        QCOMPARE(d.fFlowRate_Ave, 0.0f);
        QCOMPARE(dm.m_vecRealTimeData[0].size(), 4);
        QCOMPARE(int(dm.vGetTestRunningFlag(0)), 1);
        feed(dm, 0, {5});
        QCOMPARE(dm.getTestData(0).u32ElapseTime, quint32(5));
    }

    void elapsedJumpFilter_data()
    {
        QTest::addColumn<QList<quint32>>("sent");     // elapsed times of a running flow test
        QTest::addColumn<QList<quint32>>("recorded"); // the record's elapsed time after each
        QTest::newRow("first reply of a test: at most 25 s")
            << QList<quint32>{26, 25} << QList<quint32>{0, 25};
        QTest::newRow("the same second again is taken")
            << QList<quint32>{10, 10} << QList<quint32>{10, 10};
        QTest::newRow("one garbled reply is dropped")
            << QList<quint32>{10, 11, 5000, 12} << QList<quint32>{10, 11, 11, 12};
        QTest::newRow("two garbled replies that do not agree")
            << QList<quint32>{10, 5000, 9000, 11} << QList<quint32>{10, 10, 10, 11};
        QTest::newRow("after 40 s of silence the second reply is followed")
            << QList<quint32>{20, 60, 61, 62} << QList<quint32>{20, 20, 61, 62};
        QTest::newRow("a step of 30 s that the next reply confirms")
            << QList<quint32>{10, 41, 42} << QList<quint32>{10, 10, 42};
    }
    void elapsedJumpFilter()
    {
        QFETCH(QList<quint32>, sent);
        QFETCH(QList<quint32>, recorded);
        TempRoot root;
        ClockedDataManager dm;
        dm.start(2);
        QList<quint32> seen;
        for (quint32 s : sent) {
            feed(dm, 2, {s});
            seen << dm.getTestData(2).u32ElapseTime;
        }
        QCOMPARE(seen, recorded);
    }

    // A running test's count never goes back: a controller whose count did was reset
    // and lost the test, whether it reports its test with zeros, counts again from the
    // start, or is a second behind. Once a second reply carries on below, the test ends as
    // stopped by its controller, with what was measured before; nothing after replaces it.
    // One reply back alone may be another controller's frame and is only dropped.
    void countGoingBackEndsTheTestAsStoppedByItsController_data()
    {
        QTest::addColumn<int>("testType");
        QTest::addColumn<QList<quint32>>("back"); // counts after 1 to 5 s were taken
        QTest::addColumn<bool>("ended");
        QTest::newRow("reset, test with zeros") << 0 << QList<quint32>{0, 0} << true;
        QTest::newRow("count started again") << 0 << QList<quint32>{1, 2} << true;
        QTest::newRow("one second back") << 0 << QList<quint32>{4, 4} << true;
        QTest::newRow("PCA reset") << 2 << QList<quint32>{0, 0} << true;
        QTest::newRow("occlusion reset") << 1 << QList<quint32>{0, 0} << true;
        QTest::newRow("a stray frame, then the count goes on")
            << 0 << QList<quint32>{2, 6} << false;
        QTest::newRow("strays that do not carry on") << 0 << QList<quint32>{3, 1, 5, 2, 6} << false;
    }
    void countGoingBackEndsTheTestAsStoppedByItsController()
    {
        QFETCH(int, testType);
        QFETCH(QList<quint32>, back);
        QFETCH(bool, ended);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        Reply running = startTest(dm, 1, testType);
        running.average = 111000;
        feed(dm, 1, {1, 2, 3, 4, 5}, running);
        Reply zeros = running;
        zeros.average = 0;
        for (int i = 0; i < back.size(); ++i) {
            QVERIFY(!dm.testStoppedByController(1));
            // Nothing below the count is ever shown.
            QVERIFY(dm.getTestData(1).u32ElapseTime >= 5);
            zeros.elapsed = back.at(i);
            zeros.volume = back.at(i) * 100; // a count that goes on delivers on
            deliver(dm, 1, zeros);
        }
        if (!ended) {
            QCOMPARE(int(dm.vGetTestRunningFlag(1)), 1);
            QCOMPARE(dm.getTestData(1).u32ElapseTime, back.last());
            QVERIFY(log.events.isEmpty());
            return;
        }
        QCOMPARE(log.events, QStringList({"stop 1", "prime 1"}));
        QCOMPARE(int(dm.vGetTestRunningFlag(1)), 0);
        QVERIFY(dm.testStoppedByController(1));
        QCOMPARE(int(dm.m_u8StopKeyPressed[1]), 1);
        QCOMPARE(int(dm.m_u16OcclusionStopped[1]), testType == 1 ? 1 : 0);
        // Replies after the end (zeros, the controller's count going on) change nothing.
        feed(dm, 1, {0, 2, 3}, zeros);
        const INFUSION_PUMP_TEST_DATA d = dm.getTestData(1);
        QCOMPARE(d.u32ElapseTime, quint32(5));
        QCOMPARE(d.fVolume, 0.5f);
        QCOMPARE(d.fFlowRate_Ave, 111.0f);
        QCOMPARE(dm.m_vecRealTimeData[1].size(), 5);
        QCOMPARE(log.events.size(), 2);
        // The next test starts unmarked, from 0.
        dm.start(1);
        QVERIFY(!dm.testStoppedByController(1));
        feed(dm, 1, {1}, running);
        QCOMPARE(dm.getTestData(1).u32ElapseTime, quint32(1));
    }

    // A controller that restarted between its settings and its start runs the type of test
    // it starts with (flow): none of its figures are the test's, and two such replies in a
    // row end it as stopped by its controller. The type the test started with counts, not
    // the setting as changed since.
    void controllerRunningAnotherTypeEndsTheTest_data()
    {
        QTest::addColumn<int>("started");
        QTest::addColumn<int>("settingAfterStart"); // -1: unchanged
        QTest::addColumn<QList<int>>("replyTypes"); // after 1 to 3 s were taken
        QTest::addColumn<bool>("ended");
        QTest::newRow("occlusion run as flow") << 1 << -1 << QList<int>{0, 0} << true;
        QTest::newRow("PCA run as flow") << 2 << -1 << QList<int>{0, 0} << true;
        QTest::newRow("flow run as PCA") << 0 << -1 << QList<int>{2, 2} << true;
        QTest::newRow("one stray frame of another type") << 1 << -1 << QList<int>{0, 1, 1} << false;
        QTest::newRow("setting changed after the start") << 0 << 1 << QList<int>{0, 0} << false;
    }
    void controllerRunningAnotherTypeEndsTheTest()
    {
        QFETCH(int, started);
        QFETCH(int, settingAfterStart);
        QFETCH(QList<int>, replyTypes);
        QFETCH(bool, ended);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(2, 100);
        dm.vSetPCATestSetting_ElapseTime(2, 100);
        const Reply running = startTest(dm, 2, started);
        feed(dm, 2, {1, 2, 3}, running);
        if (settingAfterStart >= 0)
            dm.vSetTestSetting_Type(2, quint16(settingAfterStart));
        quint32 second = 4;
        for (int type : replyTypes) {
            Reply r = runningReply(type);
            r.volume = 99000;
            r.elapsed = second++;
            deliver(dm, 2, r);
        }
        QCOMPARE(int(dm.vGetTestRunningFlag(2)), ended ? 0 : 1);
        QCOMPARE(dm.testStoppedByController(2), ended);
        QCOMPARE(log.events, ended ? QStringList({"stop 2", "prime 2"}) : QStringList());
        // No figure of a frame of another type is ever the test's.
        QVERIFY(dm.getTestData(2).fVolume != 99.0f || replyTypes.last() == started);
        if (ended) {
            QCOMPARE(dm.getTestData(2).u32ElapseTime, quint32(3));
            QCOMPARE(dm.m_vecRealTimeData[2].size(), 3);
            QCOMPARE(int(dm.m_u16OcclusionStopped[2]), started == 1 ? 1 : 0);
        }
    }

    // A controller restarted before its count first moved, reporting its test's type with
    // zeros, never goes back: a count that stands still over four polls has stopped.
    void countStandingStillEndsTheTest_data()
    {
        QTest::addColumn<QList<quint32>>("counts");
        QTest::addColumn<int>("everyMs"); // the instrument's clock between replies
        QTest::addColumn<bool>("ended");
        // Standing from the start, only once the time a count may take to begin has gone.
        QTest::newRow("never moved")
            << QVector<quint32>(int(DataManager::FIRST_COUNT_WITHIN_MS / 1000), 0).toList() << 1000
            << true;
        QTest::newRow("stopped part-way") << QList<quint32>({1, 2, 3, 3, 3, 3}) << 1000 << true;
        QTest::newRow("three polls in one second")
            << QList<quint32>({0, 0, 0, 1, 1, 1, 2}) << 1000 << false;
        // A poll retried within its second brings the same count again.
        QTest::newRow("retried polls")
            << QList<quint32>({1, 1, 1, 1, 1, 2, 2, 2, 2, 2}) << 200 << false;
    }
    void countStandingStillEndsTheTest()
    {
        QFETCH(QList<quint32>, counts);
        QFETCH(int, everyMs);
        QFETCH(bool, ended);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        Reply running = startTest(dm, 3, 0);
        for (int i = 0; i < counts.size(); ++i) {
            QVERIFY2(dm.vGetTestRunningFlag(3) == 1,
                     qPrintable(QString("ended before reply %1").arg(i)));
            dm.now += everyMs;
            feed(dm, 3, {counts.at(i)}, running);
        }
        QCOMPARE(int(dm.vGetTestRunningFlag(3)), ended ? 0 : 1);
        QCOMPARE(dm.testStoppedByController(3), ended);
        QCOMPARE(log.events, ended ? QStringList({"stop 3", "prime 3"}) : QStringList());
    }

    // A controller may take a moment after the start before it counts: it reports its test
    // with the count standing at 0 or at 1, or it is still priming after the test before.
    // A count that begins within the time a first reply is taken in is a healthy test: it
    // runs its 30 s and ends with its own figures, in its history and the PC's records. A
    // controller that never begins is ended as stopped once that time has gone, not before.
    // A row whose count begins runs two tests in a row on the channel, started as the PC
    // starts one: the second begins as late as the first, and is given the same time.
    void aCountBeginningLateIsAHealthyTest_data()
    {
        QTest::addColumn<quint8>("status"); // what it reports before it counts
        QTest::addColumn<quint32>("shown"); // the count it shows meanwhile
        QTest::addColumn<int>("beginsMs");  // when its count begins; -1: never
        QTest::addColumn<int>("duration");  // s
        QTest::newRow("standing at 0 for 4.5 s") << quint8(3) << 0u << 4500 << 30;
        QTest::newRow("standing at 1 for 4.5 s") << quint8(3) << 1u << 4500 << 30;
        QTest::newRow("priming for 3.5 s") << quint8(2) << 0u << 3500 << 30;
        QTest::newRow("standing at 0 for 24 s") << quint8(3) << 0u << 24000 << 30;
        QTest::newRow("priming for 24 s") << quint8(2) << 0u << 24000 << 30;
        // Its duration runs from its first count, not by the instrument's clock from the start.
        QTest::newRow("priming for longer than an 8 s test") << quint8(2) << 0u << 20000 << 8;
        QTest::newRow("standing at 0 for good") << quint8(3) << 0u << -1 << 30;
        QTest::newRow("standing at 1 for good") << quint8(3) << 1u << -1 << 30;
        QTest::newRow("priming for good") << quint8(2) << 0u << -1 << 30;
    }
    void aCountBeginningLateIsAHealthyTest()
    {
        QFETCH(quint8, status);
        QFETCH(quint32, shown);
        QFETCH(int, beginsMs);
        QFETCH(int, duration);
        TempRoot root;
        ClockedDataManager dm;
        dm.setRemoteControl(1);
        dm.vSetTestSetting_ElapseTime(0, duration);
        EndLog log(dm);
        qint64 endedAt = -1;
        QObject::connect(&dm, &DataManager::stopPump, [&] { endedAt = dm.now - dm.startedAt; });
        for (int test = 1; test <= 2; ++test) {
            const QByteArray which = "test " + QByteArray::number(test);
            log.events.clear();
            dm.now += 5000;
            dm.m_vecFullTestData[0].clear();
            dm.resetTestData(0);
            startTest(dm, 0, 0);
            for (int poll = 0; poll < 90 && dm.vGetTestRunningFlag(0) == 1; ++poll) {
                const qint64 t = 300 + poll * 1000; // ms since the start
                dm.now = dm.startedAt + t;
                Reply r;
                if (beginsMs < 0 || t < beginsMs) {
                    r.status = status;
                    r.elapsed = shown;
                } else {
                    // Counting on from the count shown; a primed controller from 0.
                    const quint32 counted = quint32((t - beginsMs) / 1000);
                    r.elapsed = status == 2 ? counted : shown + 1 + counted;
                    r.volume = r.elapsed * 100;
                    r.average = 100000;
                }
                dm.vStoreTestData(TestData(0, r.bytes()));
                dm.vCheckUnheardTests(); // the poll round's end
            }
            QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
            if (beginsMs < 0) {
                QVERIFY2(dm.testStoppedByController(0), which);
                QVERIFY2(endedAt >= DataManager::FIRST_COUNT_WITHIN_MS &&
                             endedAt < DataManager::FIRST_COUNT_WITHIN_MS + 3000,
                         qPrintable(QString("%1 ended %2 ms after the start")
                                        .arg(QString::fromLatin1(which))
                                        .arg(endedAt)));
                // A second test's standing replies would be, byte for byte, the last reply
                // of this one, which is no reply of that test: the rows that begin counting
                // try the second test.
                return;
            }
            QVERIFY2(!dm.testStoppedByController(0),
                     qPrintable(QString("%1 ended as its controller's stop %2 ms after the start")
                                    .arg(QString::fromLatin1(which))
                                    .arg(endedAt)));
            QVERIFY2(dm.m_u8StopKeyPressed[0] == 0, which);
            QVERIFY2(!dm.testEndedUnheard(0), which);
            const INFUSION_PUMP_TEST_DATA d = dm.getTestData(0);
            QCOMPARE(d.u32ElapseTime, quint32(duration));
            QCOMPARE(d.fVolume, duration / 10.0f);
            QCOMPARE(d.fFlowRate_Ave, 100.0f);
            QCOMPARE(dm.m_vecRealTimeData[0].size(), duration);
            QCOMPARE(dm.m_vecFullTestData[0].size(), duration);
            QCOMPARE(dm.m_vecRealTimeData[0].last().fVolume, duration / 10.0f);
        }
    }

    // The release of a manual pump's blocked line is the start's command. Its controller may
    // take it so and count again from 0, let its count stand, or stand and report itself
    // idle (its part of the test is over). None of that is a controller's fault: the test
    // runs on to the countdown that ends it, keeps the time and peak reached before the
    // release, and takes no figures from those replies; it shows the line's pressure. Until
    // the release, the same replies are a controller that lost its test.
    void repliesAfterAnOcclusionReleaseAreNoFault_data()
    {
        QTest::addColumn<int>("kind"); // 0 restarts, 1 stands, 2 stands idle
        QTest::addColumn<bool>("released");
        QTest::newRow("count restarts from 0") << 0 << true;
        QTest::newRow("count stands") << 1 << true;
        QTest::newRow("count stands, controller idle") << 2 << true;
        QTest::newRow("count restarts, no release sent") << 0 << false;
        QTest::newRow("controller idle, no release sent") << 2 << false;
    }
    void repliesAfterAnOcclusionReleaseAreNoFault()
    {
        QFETCH(int, kind);
        QFETCH(bool, released);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetOcclusionInfusionPumpType(1, 0); // manual
        Reply r = startTest(dm, 1, 1);
        for (quint32 s = 1; s <= 8; ++s) {
            r.elapsed = s;
            r.pressure = qint16(qMin<quint32>(s * 500, 2000)); // 200.0 mmHg from 4 s on
            r.peak = r.pressure;
            deliver(dm, 1, r);
        }
        if (released)
            dm.noteOcclusionReleased(1);
        for (quint32 n = 1; n <= 8; ++n) {
            dm.now += 1000;
            Reply after = r;
            after.pressure = 50; // 5.0 mmHg: the line let go
            after.peak = kind == 0 ? 50 : 2000;
            after.elapsed = kind == 0 ? n - 1 : 8;
            after.volume = 1200;
            if (kind == 2)
                after.status = 0;
            dm.vStoreTestData(TestData(1, after.bytes()));
        }
        if (!released) {
            QVERIFY(dm.testStoppedByController(1));
            return;
        }
        QVERIFY(log.events.isEmpty());
        QCOMPARE(int(dm.vGetTestRunningFlag(1)), 1);
        QVERIFY(!dm.testStoppedByController(1));
        QCOMPARE(int(dm.m_u8StopKeyPressed[1]), 0);
        QCOMPARE(int(dm.m_u16OcclusionStopped[1]), 0);
        const INFUSION_PUMP_TEST_DATA d = dm.getTestData(1);
        QCOMPARE(d.u32ElapseTime, 8u);
        QCOMPARE(d.s16Pressure_Peak, qint16(200));
        QCOMPARE(d.s16Pressure, qint16(5));
        QCOMPARE(d.fVolume, 0.0f);
        QCOMPARE(dm.m_vecRealTimeData[1].size(), 8);
        QCOMPARE(dm.m_vecRealTimeData[1].last().s16Pressure, qint16(200));
        // The next test is judged afresh.
        dm.vSetTestRunningFlag(PicRunningData(1, 0));
        startTest(dm, 1, 1);
        feed(dm, 1, {1, 2, 3, 4}, runningReply(1));
        Reply back = runningReply(1);
        for (quint32 s : {0u, 1u}) {
            back.elapsed = s;
            dm.vStoreTestData(TestData(1, back.bytes()));
        }
        QVERIFY(dm.testStoppedByController(1));
    }

    // Two replies that agree on a count far beyond the time that really passed are
    // garbage however well they agree (the history would take the gap in memory); a
    // silence as long as the jump, or a step of the controller's count, is followed.
    void aConfirmedJumpMustFitTheTimeThatPassed_data()
    {
        QTest::addColumn<qint64>("silence"); // seconds of the clock before the jump
        QTest::addColumn<quint32>("target");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a week ahead at once") << qint64(0) << quint32(10 + 604800) << false;
        QTest::newRow("a day ahead after a second") << qint64(1) << quint32(10 + 86400) << false;
        QTest::newRow("a day ahead after a day") << qint64(86400) << quint32(10 + 86400) << true;
        // The confirming reply, a second later, is the one measured.
        QTest::newRow("a step of 300 s at once") << qint64(0) << quint32(10 + 299) << true;
        QTest::newRow("a step of 301 s at once") << qint64(0) << quint32(10 + 300) << false;
    }
    void aConfirmedJumpMustFitTheTimeThatPassed()
    {
        QFETCH(qint64, silence);
        QFETCH(quint32, target);
        QFETCH(bool, taken);
        TempRoot root;
        ClockedDataManager dm;
        dm.start(2);
        feed(dm, 2, {9, 10});
        // From here the clock moves only by the silence.
        dm.followsCounts = false;
        dm.now += silence * 1000;
        feed(dm, 2, {target, target + 1});
        QCOMPARE(dm.getTestData(2).u32ElapseTime, taken ? target + 1 : 10);
        QCOMPARE(dm.m_vecRealTimeData[2].size(), int(taken ? target + 1 : 10));
    }

    // A reply no controller measured in the test that runs gives it no figures, neither
    // ends it nor fills seconds: the last reply of the test before answering the first
    // poll after the start (within the time since the start, or beyond it), and one reply
    // whose count leaps ahead of the clock. The test runs to its duration on its own
    // figures; a poll answered so is a second without a reply.
    void aReplyNotOfTheTestGivesNoFigures_data()
    {
        QTest::addColumn<int>("before");   // seconds the test before ran (0: none)
        QTest::addColumn<int>("bogusAt");  // the poll answered with the bogus reply
        QTest::addColumn<quint32>("leap"); // the count that reply says; 0: the test before's
        QTest::addColumn<bool>("exact");   // the test before's last reply byte for byte
        QTest::newRow("the test before's last reply, 2 s") << 2 << 1 << 0u << true;
        QTest::newRow("the test before's last reply, 15 s") << 15 << 1 << 0u << true;
        QTest::newRow("the test before's figures, ahead of the clock") << 15 << 1 << 0u << false;
        QTest::newRow("one reply leaping ahead to the end") << 0 << 9 << 31u << false;
        QTest::newRow("one reply leaping ahead within the test") << 0 << 9 << 15u << false;
    }
    void aReplyNotOfTheTestGivesNoFigures()
    {
        QFETCH(int, before);
        QFETCH(int, bogusAt);
        QFETCH(quint32, leap);
        QFETCH(bool, exact);
        TempRoot root;
        ClockedDataManager dm;
        dm.followsCounts = false;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(0, 20);
        // Replies of the test that runs carry 0.1 ml a second, those of the test before 0.3.
        const auto own = [](quint32 s, quint32 perSecond) {
            Reply r;
            r.elapsed = s;
            r.volume = s * perSecond;
            r.pressure = qint16(s * 10);
            return r;
        };
        Reply last;
        if (before > 0) {
            dm.start(0);
            for (int s = 1; s <= before; ++s) {
                dm.now = dm.startedAt + s * 1000;
                last = own(quint32(s), 300);
                dm.vStoreTestData(TestData(0, last.bytes()));
            }
            dm.vSetTestRunningFlag(PicRunningData(0, 0)); // stopped, or over at its duration
            dm.resetTestData(0);
            dm.now += 3000;
        }
        log.events.clear();
        dm.start(0);
        for (int poll = 1; poll <= 20; ++poll) {
            QVERIFY2(log.events.isEmpty(), qPrintable(QString("ended before poll %1").arg(poll)));
            dm.now = dm.startedAt + poll * 1000;
            Reply r = own(quint32(poll), 100);
            if (poll == bogusAt && leap > 0) {
                r.elapsed = leap; // every other figure as measured
            } else if (poll == bogusAt) {
                r = last;
                if (!exact)
                    r.pressure += 10; // measured again when asked
            }
            dm.vStoreTestData(TestData(0, r.bytes()));
        }
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        const QVector<INFUSION_PUMP_REAL_TIME_DATA> &history = dm.m_vecRealTimeData[0];
        QCOMPARE(history.size(), 20);
        for (const INFUSION_PUMP_REAL_TIME_DATA &h : history) {
            // Its own reply, or a copy of the next where the poll brought none of its own.
            const float own = h.u32ElapseTime * 0.1f;
            const bool copyOfNext = int(h.u32ElapseTime) == bogusAt;
            QVERIFY2(qFuzzyCompare(h.fVolume, own) ||
                         (copyOfNext && qFuzzyCompare(h.fVolume, own + 0.1f)),
                     qPrintable(
                         QString("second %1: %2 ml").arg(h.u32ElapseTime).arg(double(h.fVolume))));
        }
    }

    // A start sent again after its acknowledgement was lost (the controller took the first
    // and counts from it) is the test already running: it keeps the clock its counts are
    // judged by, and the seconds after it are taken in their own seconds, from their own
    // replies, to the end of the test.
    void startSentAgainKeepsTheTestsClock_data()
    {
        QTest::addColumn<int>("sentAgainAt"); // seconds after the first start
        QTest::newRow("a second later") << 1;
        QTest::newRow("seconds later") << 4;
        QTest::newRow("late in the test") << 12;
    }
    void startSentAgainKeepsTheTestsClock()
    {
        QFETCH(int, sentAgainAt);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(0, 20);
        dm.start(0);
        for (quint32 s = 1; s <= 20; ++s) {
            if (int(s) == sentAgainAt + 1) {
                dm.now = dm.startedAt + sentAgainAt * 1000 + 300;
                dm.vSetTestRunningFlag(PicRunningData(0, 1));
            }
            feed(dm, 0, {s});
            QVERIFY2(s == 20 || log.events.isEmpty(), qPrintable(QString("ended at %1 s").arg(s)));
        }
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        const QVector<INFUSION_PUMP_REAL_TIME_DATA> &history = dm.m_vecRealTimeData[0];
        QCOMPARE(history.size(), 20);
        for (int i = 0; i < history.size(); ++i) {
            QCOMPARE(history.at(i).u32ElapseTime, quint32(i + 1));
            QCOMPARE(history.at(i).s16Pressure, qint16(i + 1)); // its own reply, no copy
        }
    }

    // Another try of a start, sent 10 s into its test after its acknowledgement was lost, is
    // that test: a reading settling back 10 µl after it is held at the 1.000 ml delivered, a
    // lower peak leaves the 100 mmHg reached, and the test runs on to its duration.
    void startSentAgainForgetsNothingOfTheTest()
    {
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(0, 20);
        Reply r = startTest(dm, 0, 0);
        const auto send = [&](quint32 s, quint32 microlitres, qint16 peak) {
            r.elapsed = s;
            r.volume = microlitres;
            r.peak = peak;
            r.pressure = peak;
            deliver(dm, 0, r);
        };
        for (quint32 s = 1; s <= 10; ++s)
            send(s, s * 100, qint16(s * 100));
        QCOMPARE(dm.getTestData(0).s16Pressure_Peak, qint16(100));
        dm.now = dm.startedAt + 10300;
        dm.startSentAgain(0);
        send(11, 990, 500);
        QCOMPARE(dm.getTestData(0).u32ElapseTime, 11u);
        QCOMPARE(dm.getTestData(0).fVolume, 1.0f);
        QCOMPARE(dm.m_vecRealTimeData[0].last().fVolume, 1.0f);
        QCOMPARE(dm.getTestData(0).s16Pressure_Peak, qint16(100));
        for (quint32 s = 12; s <= 20; ++s)
            send(s, 990 + (s - 11) * 100, 500);
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        QCOMPARE(dm.m_vecRealTimeData[0].size(), 20);
        QCOMPARE(dm.getTestData(0).fVolume, 1.89f);
    }

    // A bolus under way when the start goes out again is recorded at its end, from the
    // volume it began at.
    void startSentAgainKeepsTheBolusUnderWay()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetPCABasalFlowRate(0, 10.0f);
        startTest(dm, 0, 2);
        sendPca(dm, 0, 1000, 1, 10, 100);
        sendPca(dm, 0, 2000, 2, 25, 200);
        sendPca(dm, 0, 3000, 3, 35, 400);
        dm.startSentAgain(0);
        sendPca(dm, 0, 4000, 4, 18, 700);
        QCOMPARE(int(dm.getPCATestDataCount(0)), 1);
        QCOMPARE(dm.getPCATestData_History(0, 1).fVolume_Bolus, 0.700f - 0.200f);
    }

    // A controller whose clock runs a few percent fast or slow, steadily, has every reply
    // taken in its own second, from the first to the one that ends the test; one reply
    // that leaps ahead of such a count is still held and dropped.
    void aControllerClockOffByAFewPercentKeepsEveryReply_data()
    {
        QTest::addColumn<double>("rate"); // the controller's seconds per second
        QTest::addColumn<int>("leapAt");  // the poll whose reply says 6 s more (0: none)
        QTest::newRow("5 % fast") << 1.05 << 0;
        QTest::newRow("5 % slow") << 0.95 << 0;
        QTest::newRow("3 % fast, one reply leaping ahead") << 1.03 << 45;
        QTest::newRow("5 % slow, one reply leaping ahead") << 0.95 << 45;
    }
    void aControllerClockOffByAFewPercentKeepsEveryReply()
    {
        QFETCH(double, rate);
        QFETCH(int, leapAt);
        TempRoot root;
        ClockedDataManager dm;
        dm.followsCounts = false;
        EndLog log(dm);
        dm.setRemoteControl(1);
        dm.vSetTestSetting_ElapseTime(0, 60);
        dm.start(0);
        // Second -> the volume of its first reply (the samples keep it) and of its last (the
        // PC's records keep it).
        QMap<quint32, float> first, last;
        for (int poll = 1; poll <= 80 && log.events.isEmpty(); ++poll) {
            // Polled 0.68 s into each second since the start went out.
            const double t = poll + 0.68;
            dm.now = dm.startedAt + qint64(t * 1000);
            Reply r;
            r.elapsed = quint32(rate * t);
            r.volume = quint32(std::lround(300.0 / 3.6 * t)); // 300 ml/h, true volume
            r.pressure = qint16(poll * 10);
            if (poll == leapAt) {
                r.elapsed += 6;
                dm.vStoreTestData(TestData(0, r.bytes()));
                QVERIFY(dm.getTestData(0).u32ElapseTime < r.elapsed);
                continue;
            }
            dm.vStoreTestData(TestData(0, r.bytes()));
            QVERIFY2(
                dm.getTestData(0).u32ElapseTime == r.elapsed,
                qPrintable(
                    QString("poll %1: the reply of %2 s was not taken").arg(poll).arg(r.elapsed)));
            QCOMPARE(dm.getTestData(0).fVolume, float(r.volume) / 1000.0f);
            if (!first.contains(r.elapsed))
                first.insert(r.elapsed, float(r.volume) / 1000.0f);
            last.insert(r.elapsed, float(r.volume) / 1000.0f);
        }
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        // Each second whose reply came holds it, in the samples and in the PC's records.
        const auto &samples = dm.m_vecRealTimeData[0];
        const auto &full = dm.m_vecFullTestData[0];
        QCOMPARE(full.size(), 60);
        for (auto it = first.cbegin(); it != first.cend(); ++it) {
            if (it.key() == 0 || it.key() > 60)
                continue;
            const int i = int(it.key()) - 1;
            QCOMPARE(samples.at(i).fVolume, it.value());
            QCOMPARE(full.at(i).fVolume, last.value(it.key()));
        }
    }

    // A controller a few percent fast gains its lead on the instrument's clock while none of
    // its replies can be taken: the first reply after a silence of many seconds is taken in
    // its own second, as is every one after it, though polled later in the second than
    // before the silence.
    void aFastClockKeepsItsFirstReplyAfterASilence_data()
    {
        QTest::addColumn<double>("rate");     // the controller's seconds per second
        QTest::addColumn<int>("silentFrom");  // the first poll whose reply is lost
        QTest::addColumn<int>("silentPolls"); // polls in a row whose reply is lost
        QTest::newRow("6 % fast, silent 20 s from 31 s") << 1.06 << 31 << 20;
        QTest::newRow("7 % fast, silent 18 s from 11 s") << 1.07 << 11 << 18;
    }
    void aFastClockKeepsItsFirstReplyAfterASilence()
    {
        QFETCH(double, rate);
        QFETCH(int, silentFrom);
        QFETCH(int, silentPolls);
        TempRoot root;
        ClockedDataManager dm;
        dm.followsCounts = false;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(0, 60);
        dm.start(0);
        QMap<quint32, float> volumeOf; // second -> the volume of its first reply taken
        for (int poll = 1; poll <= 70 && log.events.isEmpty(); ++poll) {
            if (poll >= silentFrom && poll < silentFrom + silentPolls)
                continue;
            // Early in each second before the silence, late in it after.
            const double t = poll + (poll < silentFrom ? 0.05 : 0.95);
            dm.now = dm.startedAt + qint64(t * 1000);
            Reply r;
            r.elapsed = quint32(rate * t);
            r.volume = quint32(std::lround(300.0 / 3.6 * t));
            dm.vStoreTestData(TestData(0, r.bytes()));
            QVERIFY2(
                dm.getTestData(0).u32ElapseTime == r.elapsed,
                qPrintable(
                    QString("poll %1: the reply of %2 s was not taken").arg(poll).arg(r.elapsed)));
            if (!volumeOf.contains(r.elapsed))
                volumeOf.insert(r.elapsed, float(r.volume) / 1000.0f);
        }
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        const auto &samples = dm.m_vecRealTimeData[0];
        QCOMPARE(samples.size(), 60);
        for (auto it = volumeOf.cbegin(); it != volumeOf.cend(); ++it) {
            if (it.key() >= 1 && it.key() <= 60)
                QCOMPARE(samples.at(int(it.key()) - 1).fVolume, it.value()); // its own, no copy
        }
    }

    // A flow or PCA test whose replies cannot be taken (a line disturbed, a controller
    // silent) ends at its duration by the instrument's clock, a poll or so after it, with
    // what was measured until then; no second holds figures of a reply from after its end,
    // and it shows that it ended unheard. A test whose replies are taken, on a clock a
    // little slow, or one missing a poll or two, runs to its controller's count.
    void aTestNotHeardEndsAtItsDurationByTheInstrumentsClock_data()
    {
        QTest::addColumn<int>("testType");
        QTest::addColumn<int>("heardUntil"); // the last poll whose reply is taken
        QTest::addColumn<int>("heardAgain"); // the first poll whose reply is taken again
        QTest::addColumn<double>("rate");    // the controller's seconds per second
        QTest::addColumn<int>("endsAt");     // the poll at which the stop is raised
        QTest::addColumn<bool>("unheard");
        QTest::newRow("flow, disturbed from 30 s to 57 s") << 0 << 29 << 57 << 1.0 << 40 << true;
        QTest::newRow("PCA, silent from 30 s") << 2 << 29 << 999 << 1.0 << 40 << true;
        QTest::newRow("flow, disturbed from 38 s") << 0 << 37 << 999 << 1.0 << 41 << true;
        QTest::newRow("flow, heard throughout") << 0 << 999 << 0 << 1.0 << 40 << false;
        QTest::newRow("flow, 5 % slow, heard throughout") << 0 << 999 << 0 << 0.95 << 43 << false;
        QTest::newRow("flow, 5 % slow, two polls unheard at the end")
            << 0 << 38 << 41 << 0.95 << 43 << false;
    }
    void aTestNotHeardEndsAtItsDurationByTheInstrumentsClock()
    {
        QFETCH(int, testType);
        QFETCH(int, heardUntil);
        QFETCH(int, heardAgain);
        QFETCH(double, rate);
        QFETCH(int, endsAt);
        QFETCH(bool, unheard);
        TempRoot root;
        ClockedDataManager dm;
        dm.followsCounts = false;
        EndLog log(dm);
        dm.setRemoteControl(1);
        dm.vSetTestSetting_ElapseTime(0, 40);
        dm.vSetPCATestSetting_ElapseTime(0, 40);
        Reply r = startTest(dm, 0, testType);
        int endedAt = 0;
        for (int poll = 1; poll <= 70; ++poll) {
            dm.now = dm.startedAt + poll * 1000;
            // Once a second the poll round comes, and then its reply.
            dm.vCheckUnheardTests();
            if (!log.events.isEmpty() && endedAt == 0)
                endedAt = poll;
            if (poll > heardUntil && poll < heardAgain)
                continue;
            r.elapsed = quint32(rate * poll);
            r.volume = quint32(std::lround(100.0 / 3.6 * rate * poll)); // 100 ml/h
            r.pressure = qint16(poll * 10);
            deliver(dm, 0, r);
            if (!log.events.isEmpty() && endedAt == 0)
                endedAt = poll;
        }
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QCOMPARE(endedAt, endsAt);
        QCOMPARE(dm.testEndedUnheard(0), unheard);
        QVERIFY(!dm.testStoppedByController(0));
        for (const auto *samples : {&dm.m_vecRealTimeData[0]}) {
            for (const INFUSION_PUMP_REAL_TIME_DATA &h : *samples) {
                // 100 ml/h: each second's volume is that of a reply of that second or later,
                // and of no reply after the 40 s.
                QVERIFY2(h.fVolume <= 100.0f / 3600.0f * 41.0f,
                         qPrintable(QString("second %1 holds %2 ml")
                                        .arg(h.u32ElapseTime)
                                        .arg(double(h.fVolume))));
            }
        }
        for (const INFUSION_PUMP_TEST_DATA &f : dm.m_vecFullTestData[0])
            QVERIFY2(f.fVolume <= 100.0f / 3600.0f * 41.0f,
                     qPrintable(QString("the PC's record of second %1 holds %2 ml")
                                    .arg(f.u32ElapseTime)
                                    .arg(double(f.fVolume))));
        if (unheard) {
            QCOMPARE(dm.getTestData(0).u32ElapseTime, quint32(heardUntil));
            QCOMPARE(dm.m_vecRealTimeData[0].size(), heardUntil);
            // A new test starts afresh.
            dm.start(0);
            QVERIFY(!dm.testEndedUnheard(0));
        }
    }

    // A channel that was silent resumes ahead of its history: the history fills the gap
    // with copies of the first reply taken, and a duration passed meanwhile ends the test.
    void silenceIsBridged()
    {
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(1, 60);
        dm.start(1);
        feed(dm, 1, {1, 2, 3});
        feed(dm, 1, {44, 45});
        const auto &h = dm.m_vecRealTimeData[1];
        QCOMPARE(h.size(), 45);
        QCOMPARE(h.at(2).s16Pressure, qint16(3));
        QCOMPARE(h.at(3).u32ElapseTime, quint32(4));
        QCOMPARE(h.at(3).s16Pressure, qint16(45));
        QCOMPARE(h.at(44).u32ElapseTime, quint32(45));
        QVERIFY(log.events.isEmpty());
        feed(dm, 1, {50, 90, 91});
        QCOMPARE(log.events, QStringList({"stop 1", "prime 1"}));
        QCOMPARE(int(dm.vGetTestRunningFlag(1)), 0);
        QCOMPARE(h.size(), 91);
    }

    // A running channel whose controller reports no test three times in a row (it was
    // reset, or never took the start) is ended as stopped; fewer are waited out.
    void controllerThatRunsNoTestEndsTheTest_data()
    {
        QTest::addColumn<int>("testType");
        QTest::newRow("flow") << 0;
        QTest::newRow("occlusion") << 1;
    }
    void controllerThatRunsNoTestEndsTheTest()
    {
        QFETCH(int, testType);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        const Reply running = startTest(dm, 3, testType);
        Reply idle;
        idle.status = 0;
        feed(dm, 3, {1, 2, 3}, running);
        feed(dm, 3, {0, 1}, idle);
        feed(dm, 3, {4}, running);
        feed(dm, 3, {0, 0}, idle);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(int(dm.vGetTestRunningFlag(3)), 1);
        feed(dm, 3, {0}, idle);
        QCOMPARE(log.events, QStringList({"stop 3", "prime 3"}));
        QCOMPARE(int(dm.vGetTestRunningFlag(3)), 0);
        QCOMPARE(int(dm.m_u8StopKeyPressed[3]), 1);
        QCOMPARE(dm.getTestData(3).u32ElapseTime, quint32(4));
        QCOMPARE(dm.m_vecRealTimeData[3].size(), 4);
        QCOMPARE(int(dm.m_u16OcclusionStopped[3]), testType == 1 ? 1 : 0);
        QCOMPARE(dm.m_u32OcclusionStopTime[3], quint32(testType == 1 ? 4 : 0));
        QVERIFY(dm.testStoppedByController(3));
        QVERIFY(!dm.getOcclusionTestComplete(3));
        feed(dm, 3, {0, 0, 0}, idle);
        QCOMPARE(log.events.size(), 2);
    }

    // Whatever a stopped controller reports (in prime or idle: its last test's readings,
    // or zeros), the finished test keeps its time and peak, a record reset for the next
    // test stays at 0 seconds, so that test can be started, and the next test's first
    // seconds are taken. The line pressure is taken.
    void stoppedControllerReadingsAreNotTheChannels_data()
    {
        QTest::addColumn<quint32>("reportedTime");
        QTest::addColumn<qint16>("reportedPeak");
        QTest::newRow("last test's readings") << quint32(3) << qint16(4000);
        QTest::newRow("readings of a test past 25 s") << quint32(40) << qint16(4000);
        QTest::newRow("cleared") << quint32(0) << qint16(0);
    }
    void stoppedControllerReadingsAreNotTheChannels()
    {
        QFETCH(quint32, reportedTime);
        QFETCH(qint16, reportedPeak);
        TempRoot root;
        ClockedDataManager dm;
        dm.start(1);
        Reply running;
        running.peak = 4000;
        running.average = 99000;
        feed(dm, 1, {1, 2, 3}, running);
        dm.vSetTestRunningFlag(PicRunningData(1, 0));
        Reply stopped;
        stopped.elapsed = reportedTime;
        stopped.peak = reportedPeak;
        stopped.pressure = 55;
        stopped.volume = reportedTime * 1000;
        QSignalSpy statusSignals(&dm, &DataManager::checkStatus);
        for (quint8 status : {2, 0}) {
            stopped.status = status;
            deliver(dm, 1, stopped);
            QCOMPARE(dm.getTestData(1).u32ElapseTime, quint32(3));
            QCOMPARE(dm.getTestData(1).s16Pressure_Peak, qint16(400));
            QCOMPARE(dm.getTestData(1).s16Pressure, qint16(5));
            QCOMPARE(dm.getTestData(1).u8PIC_Status, status);
            QCOMPARE(dm.getTestData(1).fVolume, 0.3f);
            QCOMPARE(dm.getTestData(1).fFlowRate_Ave, 99.0f);
        }
        QCOMPARE(statusSignals.count(), 2);
        QCOMPARE(dm.m_vecRealTimeData[1].size(), 3);
        QVERIFY(!dm.testStoppedByController(1)); // the instrument stopped it
        dm.resetTestData(1);
        for (quint8 status : {2, 0}) {
            stopped.status = status;
            deliver(dm, 1, stopped);
            QCOMPARE(dm.getTestData(1).u32ElapseTime, quint32(0));
            QCOMPARE(dm.getTestData(1).s16Pressure_Peak, qint16(0));
            QCOMPARE(dm.getTestData(1).s16Pressure, qint16(5));
        }
        dm.start(1);
        feed(dm, 1, {1});
        QCOMPARE(dm.getTestData(1).u32ElapseTime, quint32(1));
    }

    void historyFillsGapsWithTheNewestSample()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.start(3);
        feed(dm, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14});
        const auto &h = dm.m_vecRealTimeData[3];
        QCOMPARE(h.size(), 14);
        for (int i = 0; i < 14; ++i)
            QCOMPARE(h.at(i).u32ElapseTime, quint32(i + 1));
        QCOMPARE(h.at(10).s16Pressure, qint16(11));
        for (int i : {11, 12, 13}) {
            QCOMPARE(h.at(i).s16Pressure, qint16(14));
            QCOMPARE(h.at(i).fVolume, 1.4f);
        }
        // A repeated second adds nothing.
        feed(dm, 3, {14});
        QCOMPARE(h.size(), 14);

        // The first reply of a test, at 3, fills seconds 1 and 2 with copies of itself.
        dm.resetTestData(3);
        dm.start(3);
        feed(dm, 3, {3});
        QCOMPARE(h.size(), 3);
        QCOMPARE(h.at(0).u32ElapseTime, quint32(1));
        QCOMPARE(h.at(0).s16Pressure, qint16(3));
        QCOMPARE(h.at(2).u32ElapseTime, quint32(3));

        // Not running, or a non-test status: no history.
        dm.resetTestData(3);
        feed(dm, 3, {1, 2});
        QCOMPARE(h.size(), 0);
        dm.start(3);
        Reply prime;
        prime.status = 2;
        feed(dm, 3, {3}, prime);
        QCOMPARE(h.size(), 0);
    }

    void flowTestEndsOnceAtItsDuration()
    {
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetTestSetting_ElapseTime(1, 900);
        dm.start(1);
        for (quint32 s = 1; s <= 899; ++s)
            feed(dm, 1, {s});
        QVERIFY(log.events.isEmpty());
        feed(dm, 1, {900});
        QCOMPARE(log.events, QStringList({"stop 1", "prime 1"}));
        QCOMPARE(int(dm.vGetTestRunningFlag(1)), 0);
        // The ending reply still reaches the history.
        QCOMPARE(dm.m_vecRealTimeData[1].last().u32ElapseTime, quint32(900));
        feed(dm, 1, {901, 902});
        QCOMPARE(log.events.size(), 2);

        // Skipping over the end time ends it on the first reply beyond.
        ClockedDataManager other;
        EndLog otherLog(other);
        other.vSetTestSetting_ElapseTime(0, 20);
        other.start(0);
        feed(other, 0, {18, 23});
        QCOMPARE(otherLog.events, QStringList({"stop 0", "prime 0"}));

        // A PCA reply ends at the PCA duration, not the flow one.
        ClockedDataManager pca;
        EndLog pcaLog(pca);
        pca.vSetTestSetting_ElapseTime(2, 5);
        pca.vSetPCATestSetting_ElapseTime(2, 10);
        const Reply r = startTest(pca, 2, 2);
        feed(pca, 2, {5, 9}, r);
        QVERIFY(pcaLog.events.isEmpty());
        feed(pca, 2, {10}, r);
        QCOMPARE(pcaLog.events, QStringList({"stop 2", "prime 2"}));
    }

    void occlusionEndsOnlyForAutoReverse()
    {
        TempRoot root;
        for (const quint8 pumpType : {quint8(0), quint8(1)}) {
            ClockedDataManager dm;
            EndLog log(dm);
            dm.vSetOcclusionInfusionPumpType(0, pumpType);
            dm.vSetTestSetting_ElapseTime(0, 5); // never used for occlusion
            Reply r = startTest(dm, 0, 1);
            const auto send = [&](quint32 s, qint16 p, quint8 autoOcc) {
                r.elapsed = s;
                r.pressure = p;
                r.autoOcc = autoOcc;
                deliver(dm, 0, r);
            };
            send(10, 3000, 0);
            send(11, -30, 0); // negative, but no status 5 before it
            send(12, 3000, 5);
            send(13, -5, 5); // -0.5 mmHg is stored as 0: not negative
            QVERIFY(log.events.isEmpty());
            send(14, -30, 0);
            if (pumpType == 0) {
                QVERIFY(log.events.isEmpty());
                QVERIFY(!dm.getOcclusionTestComplete(0));
                QCOMPARE(int(dm.vGetTestRunningFlag(0)), 1);
            } else {
                QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
                QVERIFY(dm.getOcclusionTestComplete(0));
                QCOMPARE(dm.m_u32OcclusionStopTime[0], quint32(14));
                QCOMPARE(int(dm.vGetTestRunningFlag(0)), 0);
            }
        }
    }

    // A controller still showing the last test's reversal (status 5, then the relieved
    // line) before its count starts does not end the new test at 0 s.
    void occlusionNotEndedBeforeTheCountStarts()
    {
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetOcclusionInfusionPumpType(0, 1);
        Reply r = startTest(dm, 0, 1);
        const auto send = [&](quint32 s, qint16 p, quint8 autoOcc) {
            r.elapsed = s;
            r.pressure = p;
            r.autoOcc = autoOcc;
            dm.vStoreTestData(TestData(0, r.bytes()));
        };
        send(0, 3000, 5);
        send(0, -30, 5);
        QVERIFY(log.events.isEmpty());
        QVERIFY(!dm.getOcclusionTestComplete(0));
        QCOMPARE(int(dm.vGetTestRunningFlag(0)), 1);
        send(1, 3000, 5);
        send(2, -30, 0);
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QCOMPARE(dm.m_u32OcclusionStopTime[0], quint32(2));
    }

    void peakAndMinimumFlow()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetTestSetting_WindowSize(0, 3);
        dm.start(0);
        Reply r;
        const auto send = [&](quint32 s, quint32 flow) {
            r.elapsed = s;
            r.instant = flow * 1000;
            deliver(dm, 0, r);
            return qMakePair(dm.getTestData(0).fFlowRate_Peak, dm.getTestData(0).fFlowRate_Min);
        };
        QCOMPARE(send(1, 500), qMakePair(500.0f, 500.0f));
        QCOMPARE(send(3, 100), qMakePair(100.0f, 100.0f)); // inside the window: both follow
        QCOMPARE(send(4, 150), qMakePair(150.0f, 100.0f));
        QCOMPARE(send(5, 2000), qMakePair(150.0f, 100.0f)); // a spike is no peak
        QCOMPARE(send(6, 1999), qMakePair(1999.0f, 100.0f));
        QCOMPARE(send(7, 50), qMakePair(1999.0f, 50.0f));
    }

    // A pump delivers or stands: a reply whose volume is below the last one taken in the
    // test (a reading gone wrong, earlier figures replayed) leaves no trace, and its second
    // is filled as a missed one is. An occlusion test's volume is what the released line
    // gives back, not a delivery, and its replies still end the test.
    void volumeGoneBackIsNoDeliveredVolume_data()
    {
        QTest::addColumn<int>("testType");
        QTest::addColumn<QList<int>>("volumes"); // µl of the replies of seconds 1, 2, ...
        QTest::addColumn<QList<int>>("stored");  // µl of the samples of seconds 1, 2, ...
        QTest::addColumn<bool>("dropped");
        QTest::newRow("flow, one reading of 0")
            << 0 << QList<int>{83, 167, 250, 333, 417, 500, 583, 667, 750, 0, 917, 1000}
            << QList<int>{83, 167, 250, 333, 417, 500, 583, 667, 750, 917, 917, 1000} << true;
        QTest::newRow("flow, earlier readings replayed")
            << 0 << QList<int>{100, 200, 300, 400, 150, 250, 350, 500}
            << QList<int>{100, 200, 300, 400, 500, 500, 500, 500} << true;
        QTest::newRow("PCA, one reading of 0")
            << 2 << QList<int>{100, 200, 0, 300} << QList<int>{100, 200, 300, 300} << true;
        QTest::newRow("a pump that stands")
            << 0 << QList<int>{100, 100, 200} << QList<int>{100, 100, 200} << false;
        QTest::newRow("occlusion")
            << 1 << QList<int>{0, 500, 200} << QList<int>{0, 500, 200} << false;
    }
    void volumeGoneBackIsNoDeliveredVolume()
    {
        QFETCH(int, testType);
        QFETCH(QList<int>, volumes);
        QFETCH(QList<int>, stored);
        QFETCH(bool, dropped);
        TempRoot root;
        ClockedDataManager dm;
        dm.setRemoteControl(1);
        Reply r = startTest(dm, 0, testType);
        if (dropped) // counted in the log as dropped frames are: the first, then each tenfold
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("a reply of channel 1 dropped: its volume .* "
                                                    "below .* in this test; 1 dropped so far"));
        float shown = 0;
        for (int i = 0; i < volumes.size(); ++i) {
            r.elapsed = quint32(i + 1);
            r.volume = quint32(volumes.at(i));
            deliver(dm, 0, r);
            if (testType != 1)
                QVERIFY(dm.getTestData(0).fVolume >= shown);
            shown = dm.getTestData(0).fVolume;
        }
        const auto &samples = dm.m_vecRealTimeData[0];
        const auto &full = dm.m_vecFullTestData[0];
        QCOMPARE(samples.size(), stored.size());
        QCOMPARE(full.size(), stored.size());
        for (int i = 0; i < stored.size(); ++i) {
            QCOMPARE(samples.at(i).u32ElapseTime, quint32(i + 1));
            QCOMPARE(samples.at(i).fVolume, float(stored.at(i)) / 1000.0f);
            QCOMPARE(full.at(i).fVolume, float(stored.at(i)) / 1000.0f);
        }
    }

    // A controller whose volume stays below what it delivered has lost its count of it: the
    // test ends as stopped by its controller, what it measured until then kept. A replay of
    // a bolus is over long before. Readings of 0 now and then, each run of them followed by
    // a good reading, never add up to that over a long test: it runs to its duration.
    void volumeStayingBackEndsTheTest_data()
    {
        QTest::addColumn<int>("repliesBack"); // in a row
        QTest::addColumn<int>("runs");        // of them, a good reply between two runs
        QTest::addColumn<bool>("ended");
        QTest::newRow("19 replies") << 19 << 1 << false;
        QTest::newRow("20 replies") << 20 << 1 << true;
        QTest::newRow("readings of 0 scattered, 24 in all") << 2 << 12 << false;
    }
    void volumeStayingBackEndsTheTest()
    {
        QFETCH(int, repliesBack);
        QFETCH(int, runs);
        QFETCH(bool, ended);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.vSetPCATestSetting_ElapseTime(0, 60);
        Reply r = startTest(dm, 0, 2);
        feed(dm, 0, {1, 2, 3}, r);
        quint32 second = 3;
        for (int run = 0; run < runs; ++run) {
            if (run > 0)
                feed(dm, 0, {++second}, r);
            const quint32 taken = second;
            for (int i = 0; i < repliesBack; ++i) {
                r.elapsed = ++second;
                r.volume = 0;
                deliver(dm, 0, r);
            }
            QCOMPARE(dm.getTestData(0).u32ElapseTime, taken);
            QCOMPARE(dm.getTestData(0).fVolume, float(taken) / 10.0f);
        }
        QCOMPARE(dm.testStoppedByController(0), ended);
        QCOMPARE(int(dm.vGetTestRunningFlag(0)), ended ? 0 : 1);
        QCOMPARE(log.events.size(), ended ? 2 : 0);
        if (ended)
            return;
        while (second < 60)
            feed(dm, 0, {++second}, r);
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        QCOMPARE(dm.m_vecRealTimeData[0].size(), 60);
        QCOMPARE(dm.getTestData(0).fVolume, 6.0f);
    }

    // A slow pump's volume reading that settles back a little is a sound reading: the test
    // runs its duration, each second keeps its own count, pressure and flows, and no stored
    // or sent volume goes back (the volume stands at the highest taken until the reading
    // passes it), by keys or from a PC.
    void aVolumeSettlingBackALittleKeepsTheTestRunning_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::newRow("by keys") << false;
        QTest::newRow("from a PC") << true;
    }
    void aVolumeSettlingBackALittleKeepsTheTestRunning()
    {
        QFETCH(bool, remote);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.setRemoteControl(remote ? 1 : 0);
        dm.vSetTestSetting_ElapseTime(0, 60);
        Reply r = startTest(dm, 0, 0);
        // 1 ml/h; from count 20 the reading is 6 µl short of the true volume.
        const auto reading = [](quint32 s) {
            return quint32(std::lround(s * 1000.0 / 3600.0)) - (s >= 20 ? 6u : 0u);
        };
        for (quint32 s = 1; s <= 60; ++s) {
            QVERIFY2(log.events.isEmpty(), qPrintable(QString("ended before %1 s").arg(s)));
            r.elapsed = s;
            r.volume = reading(s);
            r.pressure = qint16(s * 10);
            r.instant = 1000 + s; // each reply's own flows
            r.average = 2000 + s;
            deliver(dm, 0, r);
            QCOMPARE(dm.getTestData(0).u32ElapseTime, s);
        }
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        QVERIFY(!dm.testStoppedByController(0));
        const auto &samples = dm.m_vecRealTimeData[0];
        QCOMPARE(samples.size(), 60);
        float highest = 0;
        for (quint32 s = 1; s <= 60; ++s) {
            const INFUSION_PUMP_REAL_TIME_DATA &h = samples.at(int(s) - 1);
            QCOMPARE(h.u32ElapseTime, s);
            QCOMPARE(h.s16Pressure, qint16(s));
            QCOMPARE(h.fFlowRate_Instant, float(1000 + s) / 1000.0f);
            QCOMPARE(h.fFlowRate_Ave, float(2000 + s) / 1000.0f);
            highest = qMax(highest, float(reading(s)) / 1000.0f);
            QCOMPARE(h.fVolume, highest);
            if (remote) {
                QCOMPARE(dm.m_vecFullTestData[0].at(int(s) - 1).fVolume, highest);
                QCOMPARE(dm.m_vecFullTestData[0].at(int(s) - 1).s16Pressure, qint16(s));
            }
        }
    }

    // The settle-back limit is the controller's whole microlitres, the same at every volume: a
    // pump that pauses (flows 0, its count going on) and whose reading settles back exactly
    // the limit runs its test, its volume held at the highest taken; a reading one microlitre
    // further back is no delivered volume, and standing there ends the test as its
    // controller's stop.
    void theSettleBackLimitIsTheSameAtEveryVolume_data()
    {
        QTest::addColumn<int>("peak"); // µl reached at count 10, at 36 ml/h
        QTest::addColumn<int>("back"); // µl the reading settles back at count 15
        QTest::addColumn<bool>("taken");
        QTest::newRow("20 µl back from 0.100 ml") << 100 << 20 << true;
        QTest::newRow("20 µl back from 0.200 ml") << 200 << 20 << true;
        QTest::newRow("20 µl back from 100.010 ml") << 100010 << 20 << true;
        QTest::newRow("19 µl back from 0.100 ml") << 100 << 19 << true;
        QTest::newRow("21 µl back from 0.100 ml") << 100 << 21 << false;
        QTest::newRow("21 µl back from 0.200 ml") << 200 << 21 << false;
        QTest::newRow("21 µl back from 100.010 ml") << 100010 << 21 << false;
    }
    void theSettleBackLimitIsTheSameAtEveryVolume()
    {
        QFETCH(int, peak);
        QFETCH(int, back);
        QFETCH(bool, taken);
        TempRoot root;
        ClockedDataManager dm;
        EndLog log(dm);
        dm.setRemoteControl(1);
        dm.vSetTestSetting_ElapseTime(0, 60);
        Reply r = startTest(dm, 0, 0);
        if (!taken) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("a reply of channel 1 dropped"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("channel 1 reports less volume"));
        }
        for (quint32 s = 1; s <= 60 && log.events.isEmpty(); ++s) {
            r.elapsed = s;
            r.volume = quint32(peak - 10 * (10 - int(qMin(s, 10u))) - (s >= 15 ? back : 0));
            r.instant = s <= 10 ? 36000 : 0;
            deliver(dm, 0, r);
        }
        const float held = float(peak) / 1000.0f;
        QCOMPARE(dm.getTestData(0).fVolume, held);
        QCOMPARE(dm.testStoppedByController(0), !taken);
        QCOMPARE(log.events, QStringList({"stop 0", "prime 0"}));
        if (!taken) {
            QCOMPARE(dm.getTestData(0).u32ElapseTime, 14u); // the 20th reply back ended it
            QCOMPARE(dm.m_vecRealTimeData[0].size(), 14);
            return;
        }
        QCOMPARE(dm.getTestData(0).u32ElapseTime, 60u);
        QCOMPARE(dm.m_vecRealTimeData[0].size(), 60);
        QCOMPARE(dm.m_vecFullTestData[0].size(), 60);
        for (int i = 9; i < 60; ++i) {
            QCOMPARE(dm.m_vecRealTimeData[0].at(i).fVolume, held);
            QCOMPARE(dm.m_vecFullTestData[0].at(i).fVolume, held);
        }
    }

    // A bolus starting on a reading that settled back starts at the volume already taken,
    // never below it.
    void aBolusStartsAtNoVolumeBelowOneTaken()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetPCABasalFlowRate(0, 10.0f);
        startTest(dm, 0, 2);
        const QList<int> flows{10, 10, 25, 35, 18};
        const QList<int> volumes{90, 100, 94, 250, 400}; // µl; the third settled back
        for (int i = 0; i < flows.size(); ++i)
            sendPca(dm, 0, 1000 * i, quint32(i + 1), quint32(flows.at(i)), quint32(volumes.at(i)));
        QCOMPARE(int(dm.getPCATestDataCount(0)), 1);
        QCOMPARE(dm.getPCATestData_History(0, 1).fVolume_Bolus, 0.400f - 0.100f);
    }

    // The peak of a test, shown and stored, never falls below a peak its controller
    // reported earlier in it (one that reports the peak since it reversed, say); the next
    // test starts from its own.
    void peakReachedStaysReached_data()
    {
        QTest::addColumn<int>("testType");
        QTest::addColumn<QList<int>>("reported"); // 0.1 mmHg
        QTest::addColumn<QList<int>>("shown");    // mmHg
        QTest::newRow("occlusion, the peak since the reversal")
            << 1 << QList<int>{2000, 4000, 4000, 2500, 2500, -20}
            << QList<int>{200, 400, 400, 400, 400, 400};
        QTest::newRow("flow") << 0 << QList<int>{30, 25, 40} << QList<int>{3, 3, 4};
    }
    void peakReachedStaysReached()
    {
        QFETCH(int, testType);
        QFETCH(QList<int>, reported);
        QFETCH(QList<int>, shown);
        TempRoot root;
        ClockedDataManager dm;
        Reply r = startTest(dm, 0, testType);
        for (int i = 0; i < reported.size(); ++i) {
            r.elapsed = quint32(i + 1);
            r.peak = qint16(reported.at(i));
            r.pressure = qint16(reported.at(i));
            deliver(dm, 0, r);
            QCOMPARE(int(dm.getTestData(0).s16Pressure_Peak), shown.at(i));
        }
        dm.vSetTestRunningFlag(PicRunningData(0, 0));
        r.elapsed = 1;
        r.peak = 10;
        deliver(dm, 0, r); // a stopped controller's peak is not taken
        QCOMPARE(int(dm.getTestData(0).s16Pressure_Peak), shown.last());
        dm.vSetTestRunningFlag(PicRunningData(0, 1));
        deliver(dm, 0, r);
        QCOMPARE(int(dm.getTestData(0).s16Pressure_Peak), 1);
    }

    // The detector runs on instantaneous flows of a running PCA channel.
    void bolusDetector_data()
    {
        QTest::addColumn<QList<int>>("flows");   // ml/h
        QTest::addColumn<QList<int>>("volumes"); // µl
        QTest::addColumn<int>("boluses");
        QTest::newRow("25 35 18 with 0.3 ml")
            << QList<int>{25, 35, 18} << QList<int>{1000, 1100, 1300} << 1;
        QTest::newRow("too small a volume")
            << QList<int>{25, 35, 18} << QList<int>{1000, 1100, 1190} << 0;
        QTest::newRow("exactly 2x basal starts nothing")
            << QList<int>{20, 35, 18} << QList<int>{1000, 1100, 1300} << 0;
        QTest::newRow("fall back below 2x before 3x")
            << QList<int>{25, 19, 35, 18} << QList<int>{1000, 1100, 1200, 1300} << 0;
        QTest::newRow("a fall to exactly 2x ends it")
            << QList<int>{25, 35, 20} << QList<int>{1000, 1100, 1300} << 1;
        QTest::newRow("between 2x and 3x stays rising")
            << QList<int>{25, 28, 28, 18} << QList<int>{1000, 1100, 1200, 1300} << 0;
        QTest::newRow("exactly 3x basal is no bolus")
            << QList<int>{25, 30, 30, 18} << QList<int>{1000, 1100, 1200, 1300} << 0;
        QTest::newRow("two boluses") << QList<int>{25, 35, 18, 10, 25, 35, 18}
                                     << QList<int>{1000, 1100, 1300, 1300, 1300, 1500, 1800} << 2;
        // Readings whose volume went back are no start or end of a bolus.
        QTest::newRow("a start reading of 0 grows no small bolus")
            << QList<int>{10, 25, 35, 35, 18} << QList<int>{1000, 0, 1050, 1100, 1190} << 0;
        QTest::newRow("a bolus replayed is no new bolus")
            << QList<int>{10, 25, 35, 18, 10, 25, 35, 18, 10}
            << QList<int>{1000, 1000, 1250, 1500, 1510, 1000, 1250, 1500, 1520} << 1;
    }
    void bolusDetector()
    {
        QFETCH(QList<int>, flows);
        QFETCH(QList<int>, volumes);
        QFETCH(int, boluses);
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetPCABasalFlowRate(0, 10.0f);
        startTest(dm, 0, 2);
        for (int i = 0; i < flows.size(); ++i)
            sendPca(dm, 0, 1000 * i, quint32(i + 1), quint32(flows.at(i)), quint32(volumes.at(i)));
        QCOMPARE(int(dm.getPCATestDataCount(0)), boluses);
        QCOMPARE(int(dm.getTestData(0).Pca_Test_Data.u16BolusCount), boluses);
    }

    void bolusRecordAndAverages()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetPCABasalFlowRate(1, 10.0f);
        startTest(dm, 1, 2);
        const auto send = [&dm](qint64 ms, quint32 s, quint32 flow, quint32 microlitres) {
            sendPca(dm, 1, ms, s, flow, microlitres);
        };
        send(0, 1, 25, 1000); // start: 1.0 ml
        send(1000, 2, 35, 1250);
        send(4900, 3, 18, 1500); // end: 0.5 ml over 4.9 s, counted as 4 s
        send(5000, 4, 10, 1500);
        send(6000, 5, 25, 1500); // second bolus: 0.25 ml over 2 s
        send(7000, 6, 35, 1600);
        send(8000, 7, 18, 1750);

        QCOMPARE(int(dm.getPCATestDataCount(1)), 2);
        const PCA_TEST_DATA first = dm.getPCATestData_History(1, 1);
        QCOMPARE(first.u16BolusCount, quint16(1));
        QCOMPARE(first.u32BolusDuration, quint32(4));
        QCOMPARE(first.fVolume_Bolus, 0.5f);
        QCOMPARE(first.fFlowRate_Bolus, 450.0f);
        const PCA_TEST_DATA second = dm.getPCATestData_History(1, 2);
        QCOMPARE(second.u16BolusCount, quint16(2));
        QCOMPARE(second.u32BolusDuration, quint32(2));
        QCOMPARE(second.fVolume_Bolus, 0.25f);
        QCOMPARE(second.fFlowRate_Bolus, 450.0f);
        const INFUSION_PUMP_TEST_DATA d = dm.getTestData(1);
        QCOMPARE(d.fVolume_Bolus_Ave, 0.375f);
        QCOMPARE(d.fFlowRate_Bolus_Ave, 450.0f);
        QCOMPARE(d.u32BolusDuration_Ave, quint32(3));
        QCOMPARE(dm.getPCATestData_History(1, 0).u16BolusCount, quint16(0));
        QCOMPARE(dm.getPCATestData_History(1, 3).u16BolusCount, quint16(0));

        dm.clearAccumulators(1);
        QCOMPARE(dm.getTestData(1).fVolume_Bolus_Ave, 0.0f);
        QCOMPARE(dm.getTestData(1).Pca_Test_Data.u16BolusCount, quint16(0));
        dm.vResetPCA_AverageParameter(1);
        QCOMPARE(int(dm.getPCATestDataCount(1)), 0);
        QCOMPARE(dm.getTestData(1).Pca_Test_Data.fVolume_Bolus, 0.0f);
    }

    void bolusUnderASecondHasNoFlow()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.now = -3000; // the test began a few seconds before the bolus
        startTest(dm, 0, 2);
        const auto send = [&dm](qint64 ms, quint32 s, quint32 flow, quint32 microlitres) {
            sendPca(dm, 0, ms, s, flow, microlitres);
        };
        send(0, 1, 25, 1000);
        send(300, 2, 35, 1200);
        send(900, 3, 18, 1400);
        QCOMPARE(int(dm.getPCATestDataCount(0)), 1);
        const PCA_TEST_DATA bolus = dm.getPCATestData_History(0, 1);
        QCOMPARE(bolus.u32BolusDuration, quint32(0));
        QCOMPARE(bolus.fFlowRate_Bolus, 0.0f);
        QVERIFY(qIsFinite(dm.getTestData(0).fFlowRate_Bolus_Ave));
        QCOMPARE(dm.getTestData(0).fFlowRate_Bolus_Ave, 0.0f);
    }

    // A bolus half seen in one test must not be completed by the next.
    void bolusDetectorStartsAfreshOnResetAndStart_data()
    {
        QTest::addColumn<bool>("byReset");
        QTest::newRow("resetTestData") << true;
        QTest::newRow("start") << false;
    }
    void bolusDetectorStartsAfreshOnResetAndStart()
    {
        QFETCH(bool, byReset);
        TempRoot root;
        ClockedDataManager dm;
        startTest(dm, 0, 2);
        const auto send = [&dm](quint32 s, quint32 flow, quint32 microlitres) {
            sendPca(dm, 0, 1000 * s, s, flow, microlitres);
        };
        send(1, 25, 1000);
        send(2, 35, 1100); // bolus under way
        if (byReset)
            dm.resetTestData(0);
        dm.start(0);
        send(3, 18, 1500);
        QCOMPARE(int(dm.getPCATestDataCount(0)), 0);
    }

    void fullRecordHistoryInRemoteMode()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetTestSetting_ElapseTime(0, 100);
        feed(dm, 0, {1}); // not remote yet, not running
        dm.setRemoteControl(1);
        dm.start(0);
        feed(dm, 0, {1, 2, 5});
        const auto &full = dm.m_vecFullTestData[0];
        QCOMPARE(full.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(full.at(i).u32ElapseTime, quint32(i + 1));
        QCOMPARE(full.at(2).s16Pressure, qint16(5));
        QCOMPARE(full.at(1).s16Pressure, qint16(2));
        feed(dm, 0, {5});
        QCOMPARE(full.size(), 5);

        // A test restarted without clearing the history: the count falls back below the
        // length, and the history is cut back to it.
        dm.vSetTestRunningFlag(PicRunningData(0, 0));
        dm.start(0);
        feed(dm, 0, {2});
        QCOMPARE(full.size(), 2);
        QCOMPARE(full.at(1).u32ElapseTime, quint32(2));
    }

    void fullRecordHistoryStopsAtTheDuration()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.vSetTestSetting_ElapseTime(0, 4);
        dm.setRemoteControl(1);
        dm.start(0);
        feed(dm, 0, {1, 2, 3, 4});
        QCOMPARE(dm.m_vecFullTestData[0].size(), 4);
        // The channel stays running by the PC's hand; the history is complete.
        dm.start(0);
        feed(dm, 0, {5, 6});
        QCOMPARE(dm.m_vecFullTestData[0].size(), 4);

        // A reply late enough to reach past the end (a missed poll) fills the history up
        // to the test's last second and no further, on flow and PCA alike.
        dm.vSetPCATestSetting_ElapseTime(1, 6);
        dm.vSetTestSetting_ElapseTime(1, 100);
        feed(dm, 1, {1, 2, 9}, startTest(dm, 1, 2));
        const auto &full = dm.m_vecFullTestData[1];
        QCOMPARE(full.size(), 6);
        QCOMPARE(full.last().u32ElapseTime, 6u);
        QCOMPARE(full.last().s16Pressure, qint16(9)); // the newest record's values
        QCOMPARE(full.at(1).s16Pressure, qint16(2));
    }

    void resetTestDataKeepsOnlyTheStatus()
    {
        TempRoot root;
        ClockedDataManager dm;
        dm.start(2);
        Reply r;
        r.status = 6;
        r.pressure = 100;
        feed(dm, 2, {1, 2}, r);
        dm.m_u8StopKeyPressed[2] = 1;
        dm.m_u32OcclusionStopTime[2] = 9;
        dm.setOcclusionTestcomplete(2, true);
        dm.resetTestData(2);
        const INFUSION_PUMP_TEST_DATA d = dm.getTestData(2);
        QCOMPARE(d.u8PIC_Status, quint8(6));
        QCOMPARE(d.u32ElapseTime, quint32(0));
        QCOMPARE(d.fVolume, 0.0f);
        QCOMPARE(int(dm.vGetTestRunningFlag(2)), 0);
        QVERIFY(dm.m_vecRealTimeData[2].isEmpty());
        QCOMPARE(int(dm.m_u8StopKeyPressed[2]), 0);
        QCOMPARE(dm.m_u32OcclusionStopTime[2], quint32(0));
        QVERIFY(!dm.getOcclusionTestComplete(2));
        QCOMPARE(dm.getPICStatusString(2), QString("PIC_DRAIN"));
    }

    // Channel numbers also come from the PC link: a bad one changes nothing anywhere.
    void badChannelNumbersAreIgnored()
    {
        TempRoot root;
        ClockedDataManager dm;
        static int warnings;
        warnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg && text.contains("channel out of bounds"))
                    ++warnings;
            });
        QSignalSpy status(&dm, &DataManager::checkStatus);
        Reply r;
        r.elapsed = 1;
        for (int ch : {4, -1, 1000})
            deliver(dm, ch, r);
        QCOMPARE(status.count(), 0);
        for (unsigned short ch : {4, 65535}) {
            dm.start(ch);
            dm.vSetTestSetting_Type(ch, 2);
            dm.vSetTestSetting_ElapseTime(ch, 1);
            dm.vSetPCABasalFlowRate(ch, 1.0f);
            dm.vSetOcclusionInfusionPumpType(ch, 1);
            dm.setOcclusionTestcomplete(ch, true);
            dm.setWaitingForPacket(ch, 5);
            dm.setIndexSent(ch, 5);
            dm.resetTestData(ch);
            dm.clearAccumulators(ch);
            dm.vResetPCA_AverageParameter(ch);
            dm.vResetOcclusionTimer(ch);
            TestSequencePassFailLimits limits;
            limits.flowTarget = 5;
            dm.setManualPassFailLimits(ch, limits);
            QCOMPARE(int(dm.vGetTestRunningFlag(ch)), 0);
            QCOMPARE(dm.getTestSetting(ch).u32ElapseTimeSetting, 0);
            QCOMPARE(dm.getPCATestSetting(ch).fBasalFlowRateSetting, 0.0f);
            QCOMPARE(int(dm.getOcclusionTestSetting(ch)), 0);
            QCOMPARE(dm.getManualPassFailLimits(ch).flowTarget, 0.0f);
            QCOMPARE(dm.getTestData(ch).u32ElapseTime, quint32(0));
            QCOMPARE(int(dm.getPCATestDataCount(ch)), 0);
            QCOMPARE(dm.getPICStatusString(ch), QString("UNKNOWN"));
            QVERIFY(!dm.getOcclusionTestComplete(ch));
            QCOMPARE(dm.getWaitingForPacket(ch), 0u);
        }
        qInstallMessageHandler(previous);
        QCOMPARE(warnings, 3 + 2 * 23);
        for (unsigned short ch = 0; ch < 4; ++ch) {
            QCOMPARE(int(dm.vGetTestRunningFlag(ch)), 0);
            QCOMPARE(int(dm.getTestSetting(ch).u8TestTypeSetting), 0);
            QCOMPARE(dm.getTestSetting(ch).u32ElapseTimeSetting, 900);
            QCOMPARE(dm.getPCATestSetting(ch).fBasalFlowRateSetting, 10.0f);
            QVERIFY(!dm.getOcclusionTestComplete(ch));
            QCOMPARE(dm.getManualPassFailLimits(ch).flowTarget, 0.0f);
        }
    }

    void occlusionTimerCountsOnItsChannel()
    {
        TempRoot root;
        ClockedDataManager dm;
        ChannelTimer timer(2, nullptr);
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &dm, &DataManager::vOcclusionTestTimer);
        timer.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(dm.getTestData(2).u32OcclusionTime, quint32(1), 10000);
        QCOMPARE(dm.getTestData(1).u32OcclusionTime, quint32(0));
        dm.vResetOcclusionTimer(2);
        QCOMPARE(dm.getTestData(2).u32OcclusionTime, quint32(0));
    }
};

RONDIX_TEST(TestDataManager)
#include "tst_DataManager.moc"
