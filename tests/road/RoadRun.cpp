#include "RoadRun.h"

#include "DataManager.h"
#include "FlowRateRunningScreen.h"
#include "GuiTest.h"
#include "InfusionPumpMainScreen.h"
#include "InfusionPumpPowerBoardManager.h"
#include "ManualAssetDetails.h"
#include "ManualSetup.h"
#include "OcclusionManualTest.h"
#include "OcclusionManual_Setup.h"
#include "PCAManual_Setup.h"
#include "PCARunningScreen.h"
#include "PcRequestDispatcher.h"
#include "PowerBoardSim.h"
#include "RotaryEncoderList.h"
#include "SimController.h"
#include "SummaryManualScreen.h"
#include "TestResultElementFlowTest.h"
#include "TestResultElementOccTest.h"
#include "TestResultElementPCATest.h"
#include "TestResultManager.h"
#include "TestScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>

#include <QTest>

#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace
{

constexpr qint64 stepMs = 20;
// Longest wait of a healthy channel between two polls, for its first poll (due a second
// after start-up), and for its start-up stop and prime: half a second is the aim, and twice
// that leaves room for a loaded machine while a channel kept waiting behind another's
// failures still shows (the benchmark measures the figure itself).
constexpr qint64 maxPollGapMs = 1500;
constexpr qint64 maxFirstPollMs = 2000;
constexpr qint64 maxStartUpMs = 1000;
// A loop turn of the harness longer than this means the machine held it up.
constexpr qint64 stallMs = 250;
// A start the instrument never carried out is given up after this, and the next test begun.
constexpr qint64 startWaitMs = 10000;
// Whole replies after which a test whose controller lost it counts as never ending.
constexpr int lostTestReplies = 5;
// When the first test begins, after the board came up.
constexpr qint64 firstStartMs = 1500;
// Violations listed per schedule; the first ones tell the story.
constexpr int maxViolations = 12;
// Longest a healthy test may go without its figures moving on while its controller runs it
// and answers: a few polls.
constexpr qint64 maxStarvedMs = 4000;
// The largest step in a controller's count the instrument takes without a second reply
// confirming it.
constexpr quint32 maxHeldJump = 25;
// The most a sound controller's volume reading settles back by (with a hair for rounding).
constexpr float maxSettleBackMl = 0.0205f;
// How long a PC that has read every record of a test that ended may wait for its Stop, and
// how long the next test waits for the PC to read them.
constexpr qint64 pcStopWaitMs = 3000;
constexpr qint64 pcCatchUpMs = 30000;
// How soon a test whose start the instrument gave up must have ended: a couple of poll rounds.
constexpr qint64 maxRunAfterGiveUpMs = 2 * InfusionPumpPowerBoardManager::POLL_MS;
// How soon a start waiting behind settings or a stop its controller ignores must have been
// given up, from the first try ignored: the tries left, one a channel turn, which comes at
// least once a poll round whatever the other channels ask, and then the give-up's own time.
constexpr qint64 maxHeldStartMs = (InfusionPumpPowerBoardManager::MAX_TRANSMISSIONS - 1) *
                                      InfusionPumpPowerBoardManager::POLL_MS +
                                  maxRunAfterGiveUpMs;

QByteArray settingsFor(const RoadSchedule &s)
{
    QByteArray ini = ScreenArea::defaultSettings();
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        if (s.fromPc || s.tests[ch].isEmpty())
            continue;
        const RoadSchedule::Test &t = s.tests[ch].first();
        ini += QStringLiteral("[channel_%1]\ntest_type=%2\nelapse_time=%3\npca_elapse_time=%3\n"
                              "infusion_pump_type=%4\nwindow_size=10\nbasal_flow_rate=10\n")
                   .arg(ch)
                   .arg(int(t.type))
                   .arg(t.duration)
                   .arg(t.pumpType)
                   .toLatin1();
    }
    return ini;
}

QString originName(PowerBoardSim::Origin origin)
{
    switch (origin) {
    case PowerBoardSim::Origin::Reply:
        return QStringLiteral("reply");
    case PowerBoardSim::Origin::LateRepeat:
        return QStringLiteral("late repeat");
    case PowerBoardSim::Origin::DoubleReply:
        return QStringLiteral("second copy of a reply");
    case PowerBoardSim::Origin::Babble:
        return QStringLiteral("frame nobody asked for");
    case PowerBoardSim::Origin::StaleReply:
        return QStringLiteral("reply with its test before's data");
    case PowerBoardSim::Origin::CountLeap:
        return QStringLiteral("reply whose count leapt ahead");
    case PowerBoardSim::Origin::Overheard:
        return QStringLiteral("answer to another channel's command");
    }
    return QString();
}

// Figures as the instrument stores them from a reply's raw fields.
struct Stored {
    float volume, instant, average;
    qint16 pressure;
    bool operator<(const Stored &o) const
    {
        return std::tie(volume, instant, average, pressure) <
               std::tie(o.volume, o.instant, o.average, o.pressure);
    }
};

Stored storedOf(const SimController::Figures &f)
{
    return {float(f.volume) / 1000.0f, float(f.instant) / 1000.0f, float(f.average) / 1000.0f,
            qint16(f.pressure / 10)};
}

} // namespace

RoadRun::RoadRun(const RoadSchedule &schedule) : m_schedule(schedule), m_area(settingsFor(schedule))
{
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        int number = 0;
        for (const RoadSchedule::Test &plan : schedule.tests[ch]) {
            Test t;
            t.plan = plan;
            t.channel = ch;
            t.number = ++number;
            // The channels begin one after another, as an operator's hands would, once the
            // start-up's stop and prime are due to be over.
            t.dueMs = firstStartMs + 700 * ch;
            m_tests.append(t);
        }
    }
    m_faultSet.fill(false, schedule.faults.size());
    m_lastTaken.resize(PowerBoardSim::channels);
    m_faultCleared.fill(false, schedule.faults.size());
}

RoadRun::~RoadRun() = default;

DataManager &RoadRun::data()
{
    return m_area.board()->m_DataManager;
}

void RoadRun::violation(const QString &what)
{
    if (m_violations.size() < maxViolations)
        m_violations << what;
    else if (m_violations.size() == maxViolations)
        m_violations << QStringLiteral("(further violations left out)");
}

void RoadRun::note(const QString &what)
{
    m_notes << QStringLiteral("%1 ms: %2").arg(now(), 6).arg(what);
}

bool RoadRun::build()
{
    const RoadSchedule &s = m_schedule;
    InfusionPumpPowerBoardManager *board = m_area.startBoard([&](PowerBoardSim &sim) {
        // On the simulator's own wall clock, so that its log's times can be told in both.
        const int factor = s.clockFactor;
        PowerBoardSim *simulator = &sim;
        sim.setClock([simulator, factor] { return simulator->wallMs() * factor; });
        sim.setSeed(s.seed);
        sim.setVerbose(qEnvironmentVariableIsSet("RONDIX_ROAD_VERBOSE"));
        for (int ch = 0; ch < PowerBoardSim::channels; ++ch)
            sim.controller(ch).setClearsAfterStop(s.clearsAfterStop);
        s.applySound(sim);
        for (int i = 0; i < s.faults.size(); ++i) {
            const RoadSchedule::Fault &f = s.faults.at(i);
            if (f.fromPowerOn) {
                RoadSchedule::apply(sim, f, true);
                m_faultSet[i] = true;
            }
        }
    });
    if (!board)
        return false;
    // The instrument's clock runs as the controllers' does: what a count may have reached
    // since a start is judged on it.
    PowerBoardSim *simulator = &m_area.sim();
    const int factor = s.clockFactor;
    data().setClock([simulator, factor] { return simulator->wallMs() * factor; });
    m_boardUpMs = m_area.sim().wallMs();
    QObject::connect(board, &InfusionPumpPowerBoardManager::testDataReady, board,
                     [this](const TestData &reply) {
                         onDelivered(reply);
                         checkTaken(reply);
                         onReply(reply.m_channel);
                     });
    QObject::connect(board, &InfusionPumpPowerBoardManager::startTestDone, board,
                     [this](unsigned short channel, bool delivered, quint32) {
                         if (!delivered)
                             onStartGivenUp(channel);
                     });
    if (s.fromPc) {
        if (!m_pc.open(m_area.root().root()))
            return false;
        m_menu = new InfusionPumpMainScreen(nullptr, nullptr);
        screensBuilt();
        if (!m_area.activate())
            return false;
        m_menu->showScreen(true);
        GuiTest::turn(1); // "Remote Control"
        GuiTest::key(Qt::Key_Escape);
        if (!m_menu->getPcRequestDispatcher() || !data().m_pPacketHandler)
            return false;
        QObject::connect(m_menu->getPcRequestDispatcher(), &PcRequestDispatcher::startRequested,
                         board, [this](unsigned short channel, unsigned int) { noticeStartRaised(channel); });
    } else {
        m_summary = new SummaryManualScreen(nullptr, nullptr);
        screensBuilt();
        for (TestScreen *running : std::initializer_list<TestScreen *>{
                 m_summary->getFlowRateRunningScreen(), m_summary->getOcclusionRunningScreen(),
                 m_summary->getPCARunningScreen()})
            QObject::connect(running, &TestScreen::startTest, board,
                             [this](unsigned short channel) { noticeStartRaised(channel); });
        m_summary->showScreen(true);
        if (!m_area.activate())
            return false;
    }
    m_wall.start();
    return true;
}

// Start-up builds the screens after the board manager, as the program does; how long that
// takes on this machine is not the board manager's to answer for.
void RoadRun::screensBuilt()
{
    m_stalls.append({m_boardUpMs, m_area.sim().wallMs()});
}

QStringList RoadRun::run()
{
    if (!build()) {
        violation(QStringLiteral("the bench did not come up"));
        return m_violations;
    }
    PowerBoardSim &sim = m_area.sim();
    qint64 budget = 0;
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        qint64 channelMs = firstStartMs + 700 * ch;
        for (const RoadSchedule::Test &t : m_schedule.tests[ch])
            channelMs += t.duration * 1000 / m_schedule.clockFactor + 12000;
        budget = qMax(budget, channelMs);
    }
    const auto unfinished = [this] {
        for (const Test &t : m_tests)
            if (t.phase != Phase::Ended && t.phase != Phase::NeverStarted)
                return true;
        return false;
    };
    while (unfinished() && now() < budget) {
        const qint64 before = sim.wallMs();
        QTest::qWait(int(stepMs));
        const qint64 after = sim.wallMs();
        if (after - before > stallMs)
            m_stalls.append({before, after});
        step();
    }
    for (Test &t : m_tests) {
        if (t.phase == Phase::Running || t.phase == Phase::Starting) {
            note(QStringLiteral("channel %1 test %2 still running at the end")
                     .arg(t.channel + 1)
                     .arg(t.number));
            finish(t);
        }
    }
    if (m_schedule.fromPc) {
        // The PC reads the records of the last tests to their end.
        QTest::qWait(1500);
        QVector<Test *> lastTests;
        for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
            Test *last = nullptr;
            for (Test &t : m_tests)
                if (t.channel == ch && t.startedMs >= 0)
                    last = &t;
            if (last)
                lastTests << last;
        }
        const auto waiting = [&] {
            for (Test *t : lastTests)
                if (waitsForPc(*t))
                    return true;
            return false;
        };
        while (waiting())
            QTest::qWait(int(stepMs));
        for (Test *last : lastTests) {
            last->pcRecords = m_pc.records(quint8(last->channel));
            checkPcStopped(*last);
        }
    }
    if (!m_schedule.fromPc)
        saveResults();
    for (const Test &t : m_tests) {
        if (t.phase != Phase::Ended)
            continue;
        checkFigures(t);
        checkVolumesNeverGoBack(t);
        checkBolusesWereDelivered(t);
        checkPeakNeverGoesBack(t);
    }
    checkPolls();
    return m_violations;
}

RoadRun::Test *RoadRun::current(int channel)
{
    for (Test &t : m_tests)
        if (t.channel == channel && t.phase != Phase::Ended && t.phase != Phase::NeverStarted)
            return &t;
    return nullptr;
}

void RoadRun::step()
{
    applyFaults();
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        if (Test *t = current(ch))
            advance(*t);
    }
}

void RoadRun::applyFaults()
{
    PowerBoardSim &sim = m_area.sim();
    for (int i = 0; i < m_schedule.faults.size(); ++i) {
        const RoadSchedule::Fault &f = m_schedule.faults.at(i);
        if (!m_faultSet[i] && now() >= f.atMs) {
            const bool wasTesting = sim.controller(f.channel).testing();
            RoadSchedule::apply(sim, f, true);
            m_faultSet[i] = true;
            note(QStringLiteral("channel %1: %2 set").arg(f.channel + 1).arg(f.name));
            Test *t = current(f.channel);
            if (RoadSchedule::restarts(f) && wasTesting && t && t->phase != Phase::Waiting) {
                // A count that runs again from zero before the instrument saw it move cannot
                // be told from a start that took effect a moment late: its test goes on, on
                // the new count, and that is all it is judged by.
                if (f.name == QLatin1String("reset-restart") &&
                    data().getTestData(quint16(f.channel)).u32ElapseTime == 0) {
                    note(QStringLiteral("channel %1: restarted before its count was seen to move")
                             .arg(f.channel + 1));
                } else {
                    t->controllerLostMs = now();
                    t->controllerLostSimMs = sim.now();
                    t->countWhenLost = data().getTestData(quint16(f.channel)).u32ElapseTime;
                }
            }
        }
        if (m_faultSet[i] && !m_faultCleared[i] && f.forMs >= 0 && now() >= f.atMs + f.forMs) {
            RoadSchedule::apply(sim, f, false);
            m_faultCleared[i] = true;
            note(QStringLiteral("channel %1: %2 cleared").arg(f.channel + 1).arg(f.name));
        }
    }
}

void RoadRun::advance(Test &t)
{
    DataManager &d = data();
    const int ch = t.channel;
    const bool running = d.vGetTestRunningFlag(quint16(ch)) == 1;
    switch (t.phase) {
    case Phase::Waiting:
        if (now() >= t.dueMs && !waitsForPc(t))
            startTest(t);
        return;
    case Phase::Starting:
        if (!running && t.startGivenUpMs >= 0) {
            noticeEnd(t); // ended before the road saw it run
            return;
        }
        noticeHeldStart(t);
        checkStartWithoutLine(t);
        if (running) {
            t.phase = Phase::Running;
            t.figuresMovedMs = m_area.sim().wallMs();
        } else if (now() - t.startedMs > startWaitMs && (t.heldSinceMs < 0 || t.startJudged)) {
            // (A start held behind frames its controller ignores is judged first.)
            t.phase = Phase::NeverStarted;
            note(QStringLiteral("channel %1 test %2 never started").arg(ch + 1).arg(t.number));
            if (Test *next = current(ch))
                next->dueMs = now() + 500;
        }
        checkEndsAfterGiveUp(t);
        return;
    case Phase::Running:
        break;
    default:
        return;
    }
    if (!running) {
        noticeEnd(t);
        return;
    }
    checkEndsAfterGiveUp(t);
    const INFUSION_PUMP_TEST_DATA live = d.getTestData(quint16(ch));
    if (!t.stopAsked && t.plan.stopAt >= 0 && live.u32ElapseTime >= quint32(t.plan.stopAt))
        act(t, Word::Stop);
    else if (!t.acknowledged && !t.stopAsked && t.plan.type == RoadSchedule::Occlusion &&
             t.plan.pumpType == 0 && live.s16Pressure >= 450)
        act(t, Word::Acknowledge);
    // A test that does not end is stopped (again, a few seconds apart) once its time is
    // well past: nothing here may wait for ever.
    const qint64 wallDuration = qint64(t.plan.duration) * 1000 / m_schedule.clockFactor;
    if (now() - t.startedMs > wallDuration + 8000 &&
        (t.lastActionMs < 0 || now() - t.lastActionMs > 3000)) {
        if (m_area.board()->getChannelStatus(ch) != InfusionPumpPowerBoardManager::CHANNEL_USABLE) {
            // A channel that lost its line takes no stop: its test is left as it is.
            note(QStringLiteral("channel %1 test %2 overdue on a channel without its line: left")
                     .arg(ch + 1)
                     .arg(t.number));
            finish(t);
            return;
        }
        note(QStringLiteral("channel %1 test %2 overdue: stopped").arg(ch + 1).arg(t.number));
        act(t, Word::Stop);
    }
    checkStarving(t);
    // A controller that lost the test and has told so in several whole replies since must
    // have had its test ended; one that says nothing cannot be heard.
    if (t.controllerLostMs >= 0 && t.endedBy.isEmpty() && !t.lossUnseen) {
        int told = 0;
        bool caughtUp = false;
        for (const PowerBoardSim::SentTestData &e : m_area.sim().sentTestData(ch)) {
            if (e.origin != PowerBoardSim::Origin::Reply || !e.whole ||
                e.atMs <= t.controllerLostSimMs)
                continue;
            // Lost before its count was seen to move, it cannot be told from a controller
            // whose count begins late: it has the time a count may take to begin.
            if (t.countWhenLost == 0 &&
                e.atMs < t.startedSimMs + DataManager::FIRST_COUNT_WITHIN_MS)
                continue;
            // A count that ran again from zero and is back where it stood by its second
            // reply looks like one stray frame and the count going on.
            if (++told == 2 && e.figures.status > 2 && e.figures.elapsed >= t.countWhenLost)
                caughtUp = true;
        }
        if (caughtUp) {
            note(QStringLiteral("channel %1: restarted and back at %2 s by its second reply")
                     .arg(ch + 1)
                     .arg(t.countWhenLost));
            t.lossUnseen = true;
        } else if (told >= lostTestReplies) {
            t.endedBy = QStringLiteral("-");
            violation(
                QStringLiteral("channel %1 test %2: its controller lost the test at %3 ms, and "
                               "the test still ran after %4 of its replies")
                    .arg(ch + 1)
                    .arg(t.number)
                    .arg(t.controllerLostMs)
                    .arg(told));
        }
    }
}

void RoadRun::startTest(Test &t)
{
    PowerBoardSim &sim = m_area.sim();
    const int ch = t.channel;
    SimController::Pump &pump = sim.controller(ch).pump();
    pump.pressureRise = t.plan.pressureRise;
    // Boluses short enough that a test of the road's length sees one begin and end, and the
    // next begin a while later.
    pump.firstBolus = 4.0;
    pump.bolusVolume = 0.5;
    pump.bolusRate = 600.0;
    pump.bolusInterval = 30.0;
    for (Test &before : m_tests)
        if (before.channel == ch && before.number == t.number - 1)
            checkPcStopped(before);
    t.controllerTestBefore = sim.controller(ch).testNumber();
    t.refusedBefore = sim.refusedStarts(ch);
    t.ignoredBefore = sim.ignoredFrames(ch);
    t.startedMs = now();
    t.startedSimMs = sim.now();
    t.phase = Phase::Starting;
    note(QStringLiteral("channel %1 test %2 started").arg(ch + 1).arg(t.number));
    if (m_schedule.fromPc) {
        // The records of the channel's test before are the PC's until it follows this one.
        for (Test &before : m_tests)
            if (before.channel == ch && before.number == t.number - 1)
                before.pcRecords = m_pc.records(quint8(ch));
        const quint8 wire = quint8(ch + 1);
        switch (t.plan.type) {
        case RoadSchedule::Flow:
            m_pc.startFlow(wire, quint32(t.plan.duration), 0, 10);
            break;
        case RoadSchedule::Occlusion:
            m_pc.startOcclusion(wire, quint8(t.plan.pumpType));
            break;
        case RoadSchedule::Pca:
            m_pc.startPca(wire, quint32(t.plan.duration), 10.0f, 1.0f);
            break;
        }
        m_pc.follow(quint8(ch), 200);
        return;
    }
    if (!manualStart(ch)) {
        t.phase = Phase::NeverStarted;
        note(QStringLiteral("channel %1 test %2: its set-up did not open")
                 .arg(ch + 1)
                 .arg(t.number));
        if (Test *next = current(ch))
            next->dueMs = now() + 500;
    }
}

void RoadRun::act(Test &t, Word word)
{
    const bool stop = word == Word::Stop;
    (stop ? t.stopAsked : t.acknowledged) = true;
    t.lastActionMs = now();
    note(QStringLiteral("channel %1 test %2: %3")
             .arg(t.channel + 1)
             .arg(t.number)
             .arg(stop ? QStringLiteral("stopped") : QStringLiteral("alarm acknowledged")));
    const quint8 wire = quint8(t.channel + 1);
    if (!m_schedule.fromPc)
        manualOnRunningScreen(t.channel, stop ? Qt::Key_F7 : Qt::Key_F6);
    else if (stop)
        m_pc.stop(wire);
    else
        m_pc.alarm(wire);
}

void RoadRun::onReply(int channel)
{
    if (channel < 0 || channel >= PowerBoardSim::channels)
        return;
    Test *t = current(channel);
    if (!t || (t->phase != Phase::Starting && t->phase != Phase::Running))
        return;
    DataManager &d = data();
    const bool running = d.vGetTestRunningFlag(quint16(channel)) == 1;
    if (t->phase == Phase::Starting && !running)
        return;
    if (t->phase != Phase::Running)
        t->figuresMovedMs = m_area.sim().wallMs();
    t->phase = Phase::Running;
    const INFUSION_PUMP_TEST_DATA r = d.getTestData(quint16(channel));
    const Live l{now(),           r.u32ElapseTime,   r.fVolume, r.fFlowRate_Instant,
                 r.fFlowRate_Ave, r.s16Pressure_Peak};
    const Live last = t->live.isEmpty() ? Live{0, 0, 0, 0, 0, 0} : t->live.last();
    if (t->live.isEmpty() && l.elapsed == 0 && l.volume == 0 && l.instant == 0 && l.average == 0)
        return; // the cleared record of a test not yet measured
    if (l.elapsed != last.elapsed || l.volume != last.volume || l.instant != last.instant ||
        l.average != last.average || l.peak != last.peak || t->live.isEmpty()) {
        if (!t->live.isEmpty() && l.elapsed < last.elapsed)
            t->problems
                << (QStringLiteral(
                        "channel %1 test %2: the elapsed time went back from %3 s to %4 s at %5 ms")
                        .arg(channel + 1)
                        .arg(t->number)
                        .arg(last.elapsed)
                        .arg(l.elapsed)
                        .arg(now()));
        if (t->live.isEmpty() || l.elapsed > last.elapsed)
            t->figuresMovedMs = m_area.sim().wallMs();
        t->live.append(l);
    }
    // A test the reply ended is judged now, while the marks its end left are fresh.
    if (!running)
        noticeEnd(*t);
}

void RoadRun::finish(Test &t)
{
    t.phase = Phase::Ended;
    t.endedMs = now();
    t.history = data().m_vecRealTimeData[t.channel];
    t.boluses = data().m_listPcaTestData[t.channel];
    t.peak = data().getTestData(quint16(t.channel)).s16Pressure_Peak;
    t.controllerTestAfter = m_area.sim().controller(t.channel).testNumber();
    if (Test *next = current(t.channel))
        next->dueMs = now() + 800;
}

void RoadRun::noticeEnd(Test &t)
{
    PowerBoardSim &sim = m_area.sim();
    DataManager &d = data();
    const int ch = t.channel;
    noticeHeldStart(t);
    finish(t);

    const INFUSION_PUMP_TEST_DATA live = d.getTestData(quint16(ch));
    // A controller that restarted between its settings and its start runs a test of
    // another type: not the one set up, so lost as well.
    const SimController &controller = sim.controller(ch);
    const bool controllerLost = t.controllerLostMs >= 0 || !controller.testing() ||
                                controller.runType() != quint8(t.plan.type);
    const bool marked = d.testStoppedByController(quint16(ch));
    QString by;
    if (t.stopAsked)
        by = m_schedule.fromPc ? QStringLiteral("the PC") : QStringLiteral("the operator");
    else if (t.acknowledged)
        by = QStringLiteral("the acknowledged alarm");
    else if (t.plan.type != RoadSchedule::Occlusion &&
             live.u32ElapseTime >= quint32(t.plan.duration))
        by = QStringLiteral("its duration");
    else if (t.plan.type == RoadSchedule::Occlusion && t.plan.pumpType == 1 &&
             d.getOcclusionTestComplete(quint16(ch)))
        by = QStringLiteral("the live watch");
    else if (controllerLost && marked)
        by = QStringLiteral("its controller");
    else if (t.startGivenUpMs >= 0 && marked)
        by = QStringLiteral("its start given up");
    else if (t.plan.type != RoadSchedule::Occlusion && d.testEndedUnheard(quint16(ch)) &&
             (now() - t.startedMs) * m_schedule.clockFactor >= 900 * qint64(t.plan.duration))
        by = QStringLiteral("its duration, none of its last replies taken");
    if (t.endedBy.isEmpty() && by.isEmpty()) {
        t.problems
            << (QStringLiteral(
                    "channel %1 test %2 ended at %3 ms by nothing that may end it (elapsed %4 s of "
                    "%5 s; its controller %6; %7)")
                    .arg(ch + 1)
                    .arg(t.number)
                    .arg(now())
                    .arg(live.u32ElapseTime)
                    .arg(t.plan.duration)
                    .arg(controllerLost ? QStringLiteral("lost the test")
                                        : QStringLiteral("still runs it"))
                    .arg(marked ? QStringLiteral("marked stopped")
                                : QStringLiteral("not marked stopped")));
    }
    checkEndsAfterGiveUp(t);
    // A start may be given up on a sound controller whose acknowledgements the line lost.
    if (marked && m_schedule.healthy(ch) && t.startGivenUpMs < 0)
        t.problems << QStringLiteral("channel %1 test %2: a sound controller's test ended at %3 s "
                                     "as stopped by its controller")
                          .arg(ch + 1)
                          .arg(t.number)
                          .arg(live.u32ElapseTime);
    if (t.endedBy.isEmpty())
        t.endedBy = by;
    note(QStringLiteral("channel %1 test %2 ended by %3 at %4 s")
             .arg(ch + 1)
             .arg(t.number)
             .arg(by)
             .arg(live.u32ElapseTime));
}

// ---------------------------------------------------------------------------------------
// The key pad

bool RoadRun::toSummary()
{
    for (int i = 0; i < 4 && m_area.current() != m_summary; ++i)
        GuiTest::key(Qt::Key_F1);
    return m_area.current() == m_summary;
}

void RoadRun::selectChannel(int channel)
{
    RotaryEncoderList *list = m_summary->channelList();
    GuiTest::turn(channel - list->currentRow());
    if (list->currentRow() != channel) {
        note(QStringLiteral("the encoder did not reach channel %1").arg(channel + 1));
        list->setCurrentRow(channel);
    }
}

bool RoadRun::manualStart(int channel)
{
    if (!toSummary())
        return false;
    selectChannel(channel);
    GuiTest::key(Qt::Key_F4); // MANUAL: the set-up of the channel's test type
    QWidget *page = m_area.current();
    if (page != m_summary->getFlowRateSetupScreen() &&
        page != m_summary->getOcclusionSetupScreen() && page != m_summary->getPCASetupScreen()) {
        toSummary();
        return false;
    }
    GuiTest::key(Qt::Key_F4); // confirm: the running screen
    GuiTest::key(Qt::Key_F6); // green: start
    toSummary();
    return true;
}

void RoadRun::manualOnRunningScreen(int channel, int key)
{
    if (!toSummary())
        return;
    selectChannel(channel);
    GuiTest::key(Qt::Key_F4); // MANUAL: a running test's own screen
    QWidget *page = m_area.current();
    if (page == m_summary->getFlowRateRunningScreen() ||
        page == m_summary->getOcclusionRunningScreen() || page == m_summary->getPCARunningScreen())
        GuiTest::key(key);
    toSummary();
}

namespace
{
template <class Element>
const QVector<INFUSION_PUMP_REAL_TIME_DATA> *samplesOf(TestResultElement *element)
{
    auto *e = dynamic_cast<Element *>(element);
    return e ? &e->samples : nullptr;
}
} // namespace

void RoadRun::saveResults()
{
    TestResultManager *results = TestResultManager::getInstance();
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        Test *last = nullptr;
        for (Test &t : m_tests)
            if (t.channel == ch && t.phase == Phase::Ended)
                last = &t;
        if (!last || last->history.isEmpty() || !toSummary())
            continue;
        selectChannel(ch);
        if (QLabel *word = m_summary->findChild<QLabel *>(
                QStringLiteral("label_Channel_%1_ElaspeTime").arg(ch + 1)))
            last->summaryWord = word->text();
        {
            GuiTest::ModalAnswer refusal({Qt::Key_Escape}, 1000);
            GuiTest::key(Qt::Key_F2); // SAVE
            if (refusal.answered()) {
                note(QStringLiteral("channel %1: SAVE refused: %2")
                         .arg(ch + 1)
                         .arg(refusal.dialogText()));
                continue;
            }
        }
        auto *asset = qobject_cast<ManualAssetDetails *>(m_area.current());
        if (!asset)
            continue;
        QDeadlineTimer focus(2000);
        while (!(asset->focusWidget() && asset->focusWidget()->hasFocus()) && !focus.hasExpired())
            QTest::qWait(10);
        const QString name = QStringLiteral("ROAD%1").arg(ch + 1);
        GuiTest::typeIntoFocusedField(name, 12); // over what the last save left
        {
            GuiTest::ModalAnswer outcome({Qt::Key_Escape}, 3000);
            GuiTest::key(Qt::Key_F4); // confirm
            note(QStringLiteral("channel %1 saved: %2").arg(ch + 1).arg(outcome.dialogText()));
        }
        toSummary();
        const QStringList files = QDir(TestResultManager::directory())
                                      .entryList({name + QStringLiteral("_*")}, QDir::Files);
        if (files.size() != 1 || !results->openApplianceResult(files.first(), true) ||
            results->getCurrentTestResultSize() < 1)
            continue;
        TestResultElement *element = results->getTestResultPtr(0);
        last->storedStatus = element ? int(element->getStatus()) : -1;
        if (last->summaryWord.contains(QStringLiteral("Ctrl stop")) &&
            last->storedStatus != int(TEST_FAIL))
            violation(QStringLiteral("channel %1 test %2: the summary said \"%3\", and it was "
                                     "saved as %4")
                          .arg(ch + 1)
                          .arg(last->number)
                          .arg(last->summaryWord)
                          .arg(last->storedStatus));
        const QVector<INFUSION_PUMP_REAL_TIME_DATA> *samples =
            samplesOf<TestResultElementFlowTest>(element);
        if (!samples)
            samples = samplesOf<TestResultElementOccTest>(element);
        if (!samples)
            samples = samplesOf<TestResultElementPCATest>(element);
        if (samples)
            last->stored = *samples;
        if (auto *flow = dynamic_cast<TestResultElementFlowTest *>(element)) {
            last->storedPeak = flow->testData.s16Pressure_Peak;
            last->saved = true;
        } else if (auto *occ = dynamic_cast<TestResultElementOccTest *>(element)) {
            last->storedPeak = occ->testData.s16Pressure_Peak;
            last->saved = true;
        } else if (auto *pca = dynamic_cast<TestResultElementPCATest *>(element)) {
            last->storedPeak = pca->testData.s16Pressure_Peak;
            last->storedBoluses = pca->boluses;
            last->saved = true;
        }
        note(QStringLiteral("channel %1: the result file holds %2 samples")
                 .arg(ch + 1)
                 .arg(last->stored.size()));
    }
}

// ---------------------------------------------------------------------------------------
// The invariants that are judged once the schedule has run

void RoadRun::checkFigures(const Test &t)
{
    PowerBoardSim &sim = m_area.sim();
    const int ch = t.channel;
    // What the channel's controller measured in this test: its whole replies to commands
    // of the channel, from its tests started after this one's start.
    std::set<std::tuple<quint32, float, float, float>> liveFigures;
    std::multimap<Stored, quint32> counts; // figures -> the elapsed times they were sent at
    // A reading that settled back a little is taken with the volume held at the highest one
    // taken: its count, flows and pressure are its own, its volume one reported before.
    struct Sent {
        quint32 elapsed;
        float volume;
        qint16 pressure;
    };
    std::multimap<std::pair<float, float>, Sent> byFlows;
    std::set<float> volumesReported;
    for (const PowerBoardSim::SentTestData &e : sim.sentTestData(ch)) {
        if (e.origin != PowerBoardSim::Origin::Reply || !e.whole ||
            e.test <= t.controllerTestBefore || e.test > t.controllerTestAfter)
            continue;
        const Stored s = storedOf(e.figures);
        liveFigures.insert({e.figures.elapsed, s.volume, s.instant, s.average});
        counts.insert({s, e.figures.elapsed});
        byFlows.insert({{s.instant, s.average}, {e.figures.elapsed, s.volume, s.pressure}});
        if (!e.falseVolume)
            volumesReported.insert(s.volume);
    }
    // The first count at or after the second (exactly it, for the live record) of a reply
    // whose figures the sample holds, as they are or with its volume held; -1: none.
    const auto replyOf = [&](quint32 elapsed, bool exact, const Stored &s, bool withPressure) {
        qint64 first = -1;
        const auto take = [&](quint32 at) {
            if ((exact ? at == elapsed : at >= elapsed) && (first < 0 || at < first))
                first = at;
        };
        if (withPressure) {
            const auto own = counts.equal_range(s);
            for (auto it = own.first; it != own.second; ++it)
                take(it->second);
        }
        const auto held = byFlows.equal_range({s.instant, s.average});
        for (auto it = held.first; it != held.second; ++it) {
            const Sent &e = it->second;
            if ((withPressure && e.pressure != s.pressure) ||
                !(e.volume <= s.volume && s.volume <= e.volume + maxSettleBackMl) ||
                (e.volume != s.volume && !volumesReported.count(s.volume)))
                continue;
            take(e.elapsed);
        }
        return first;
    };
    // A flow or PCA test's seconds hold nothing measured after its end: a reply that ends
    // it may overshoot the end by what one poll spans, no more.
    const bool endsByDuration = t.plan.type != RoadSchedule::Occlusion;
    const qint64 endReach = qint64(t.plan.duration) + 2 * m_schedule.clockFactor + 3;
    // A frame nobody asked for is never an answer, even one that crossed a poll of this
    // channel on the line: the controller's own answer disputes it, and without that
    // answer the command is never acknowledged. So no figure is excused for being equal
    // to such a frame.
    const qint64 factor = m_schedule.clockFactor;
    QVector<qint64> heard;
    for (const PowerBoardSim::Command &c : sim.commands())
        if (c.channel == ch)
            heard << c.atMs;
    // Where figures no reply of this test gave came from, to tell the story.
    // Frames nobody asked for first (a late repeat copies a reply), with when they went out.
    const auto whence = [&](const Stored &s, quint32 elapsed) {
        for (bool stray : {true, false}) {
            for (int other = 0; other < PowerBoardSim::channels; ++other) {
                for (const PowerBoardSim::SentTestData &e : sim.sentTestData(other)) {
                    const Stored o = storedOf(e.figures);
                    if ((e.origin != PowerBoardSim::Origin::Reply) != stray ||
                        o.volume != s.volume || o.instant != s.instant || o.average != s.average ||
                        e.figures.elapsed < elapsed)
                        continue;
                    QString when;
                    if (stray) {
                        const qint64 wall = e.atMs / factor;
                        qint64 next = -1;
                        for (qint64 c : heard)
                            if (c >= wall && next < 0)
                                next = c;
                        when =
                            QStringLiteral(", sent %1 ms after the board came up, %2, %3")
                                .arg(wall - m_boardUpMs)
                                .arg(e.crossed
                                         ? QStringLiteral("bytes of the instrument on their way")
                                         : QStringLiteral(
                                               "none of the instrument's bytes on their way"))
                                .arg(next < 0 ? QStringLiteral("no later command of this channel")
                                              : QStringLiteral(
                                                    "this channel's next command heard %1 ms later")
                                                    .arg(next - wall));
                    }
                    return QStringLiteral("as in a %1%2 of channel %3's controller (its test %4%5)")
                        .arg(e.whole ? QString() : QStringLiteral("cut or padded "))
                        .arg(originName(e.origin))
                        .arg(other + 1)
                        .arg(e.test)
                        .arg(when);
                }
            }
        }
        return QStringLiteral("in no payload any controller sent");
    };
    const QString which = QStringLiteral("channel %1 test %2").arg(ch + 1).arg(t.number);
    for (const Live &l : t.live) {
        if (liveFigures.count({l.elapsed, l.volume, l.instant, l.average}) ||
            replyOf(l.elapsed, true, {l.volume, l.instant, l.average, 0}, false) >= 0)
            continue;
        violation(
            QStringLiteral(
                "%1: the live record at %2 ms (%3 s, %4 ml, %5 ml/h, %6 ml/h) is no whole reply of "
                "its controller in this test, %7")
                .arg(which)
                .arg(l.atMs)
                .arg(l.elapsed)
                .arg(double(l.volume))
                .arg(double(l.instant))
                .arg(double(l.average))
                .arg(whence({l.volume, l.instant, l.average, 0}, l.elapsed)));
        break;
    }
    const auto check = [&](const QString &what, quint32 elapsed, const Stored &s) {
        const qint64 measuredAt = replyOf(elapsed, false, s, true);
        if (measuredAt >= 0 && endsByDuration && elapsed <= quint32(t.plan.duration) &&
            measuredAt > endReach) {
            violation(QStringLiteral("%1: %2 of second %3 holds figures its controller measured "
                                     "at %4 s, after the test's end at %5 s")
                          .arg(which)
                          .arg(what)
                          .arg(elapsed)
                          .arg(measuredAt)
                          .arg(t.plan.duration));
            return false;
        }
        if (measuredAt >= 0)
            return true;
        violation(
            QStringLiteral(
                "%1: %2 of second %3 (%4 ml, %5 ml/h, %6 ml/h, %7 mmHg) is no whole reply of its "
                "controller in this test, %8")
                .arg(which)
                .arg(what)
                .arg(elapsed)
                .arg(double(s.volume))
                .arg(double(s.instant))
                .arg(double(s.average))
                .arg(s.pressure)
                .arg(whence(s, elapsed)));
        return false;
    };
    for (const INFUSION_PUMP_REAL_TIME_DATA &h : t.history)
        if (!check(QStringLiteral("the history's sample"), h.u32ElapseTime,
                   {h.fVolume, h.fFlowRate_Instant, h.fFlowRate_Ave, h.s16Pressure}))
            break;
    for (const INFUSION_PUMP_REAL_TIME_DATA &h : t.stored)
        if (!check(QStringLiteral("the stored result's sample"), h.u32ElapseTime,
                   {h.fVolume, h.fFlowRate_Instant, h.fFlowRate_Ave, h.s16Pressure}))
            break;
    for (const PcLinkClient::Record &r : t.pcRecords)
        if (!check(QStringLiteral("the PC's record"), r.elapsed,
                   {r.volume, r.flowInstant, r.flowAverage, r.pressure}))
            break;
    checkCopies(t, liveFigures);
    for (const QString &p : t.problems)
        violation(p);
}

// A pump delivers or stands; what it delivered never shrinks. A volume below the one before
// is no delivered volume, whichever record of the test holds it.
void RoadRun::checkVolumesNeverGoBack(const Test &t)
{
    if (t.plan.type == RoadSchedule::Occlusion)
        return;
    const QString which = QStringLiteral("channel %1 test %2").arg(t.channel + 1).arg(t.number);
    const auto check = [&](const QString &what, const QVector<QPair<quint32, float>> &volumes) {
        for (int i = 1; i < volumes.size(); ++i) {
            if (volumes.at(i).second >= volumes.at(i - 1).second)
                continue;
            violation(QStringLiteral("%1: %2 went back from %3 ml at %4 s to %5 ml at %6 s")
                          .arg(which)
                          .arg(what)
                          .arg(double(volumes.at(i - 1).second))
                          .arg(volumes.at(i - 1).first)
                          .arg(double(volumes.at(i).second))
                          .arg(volumes.at(i).first));
            return;
        }
    };
    QVector<QPair<quint32, float>> v;
    for (const Live &l : t.live)
        v.append({l.elapsed, l.volume});
    check(QStringLiteral("the live volume"), v);
    const auto ofSamples = [](const QVector<INFUSION_PUMP_REAL_TIME_DATA> &samples) {
        QVector<QPair<quint32, float>> out;
        for (const INFUSION_PUMP_REAL_TIME_DATA &h : samples)
            out.append({h.u32ElapseTime, h.fVolume});
        return out;
    };
    check(QStringLiteral("the history's volume"), ofSamples(t.history));
    check(QStringLiteral("the stored result's volume"), ofSamples(t.stored));
    v.clear();
    for (const PcLinkClient::Record &r : t.pcRecords)
        v.append({r.elapsed, r.volume});
    check(QStringLiteral("the PC's volume"), v);
}

// Each bolus recorded is the growth of the controller's true volume between two of its
// replies of this test, each bolus after the one before: a volume a fault made run back
// (a reading of 0, a replay of a bolus) delivered nothing.
void RoadRun::checkBolusesWereDelivered(const Test &t)
{
    if (t.plan.type != RoadSchedule::Pca)
        return;
    QVector<float> delivered;
    for (const PowerBoardSim::SentTestData &e : m_area.sim().sentTestData(t.channel)) {
        if (e.origin == PowerBoardSim::Origin::Reply && e.whole && !e.falseVolume &&
            e.test > t.controllerTestBefore && e.test <= t.controllerTestAfter)
            delivered.append(float(e.figures.volume) / 1000.0f);
    }
    const auto check = [&](const QString &what, const QList<PCA_TEST_DATA> &boluses) {
        int from = 0; // the reply the last bolus ended on
        for (const PCA_TEST_DATA &b : boluses) {
            int found = -1;
            for (int end = from; end < delivered.size() && found < 0; ++end) {
                for (int start = from; start <= end; ++start) {
                    const float grown = delivered.at(end) - delivered.at(start);
                    if (qAbs(grown - b.fVolume_Bolus) <= 1e-6f) {
                        found = end;
                        break;
                    }
                }
            }
            if (found < 0) {
                violation(
                    QStringLiteral("channel %1 test %2: %3 bolus %4 of %5 ml is no volume its "
                                   "controller delivered after the bolus before it")
                        .arg(t.channel + 1)
                        .arg(t.number)
                        .arg(what)
                        .arg(b.u16BolusCount)
                        .arg(double(b.fVolume_Bolus)));
                return;
            }
            from = found;
        }
    };
    check(QStringLiteral("the live"), t.boluses);
    check(QStringLiteral("the stored result's"), t.storedBoluses);
}

// A peak reached stays reached for the rest of the test: shown, stored and sent to a PC.
void RoadRun::checkPeakNeverGoesBack(const Test &t)
{
    const QString which = QStringLiteral("channel %1 test %2").arg(t.channel + 1).arg(t.number);
    qint16 highest = 0;
    quint32 highestAt = 0;
    bool seen = false;
    for (const Live &l : t.live) {
        if (seen && l.peak < highest) {
            violation(QStringLiteral("%1: the live peak went back from %2 mmHg at %3 s to %4 mmHg "
                                     "at %5 s")
                          .arg(which)
                          .arg(highest)
                          .arg(highestAt)
                          .arg(l.peak)
                          .arg(l.elapsed));
            return;
        }
        highest = l.peak;
        highestAt = l.elapsed;
        seen = true;
    }
    if (seen && t.peak < highest)
        violation(QStringLiteral("%1: the peak it ended with, %2 mmHg, is below %3 mmHg reached at "
                                 "%4 s")
                      .arg(which)
                      .arg(t.peak)
                      .arg(highest)
                      .arg(highestAt));
    if (seen && t.saved && t.storedPeak < highest)
        violation(QStringLiteral("%1: the stored peak, %2 mmHg, is below %3 mmHg reached at %4 s")
                      .arg(which)
                      .arg(t.storedPeak)
                      .arg(highest)
                      .arg(highestAt));
    for (int i = 1; i < t.pcRecords.size(); ++i) {
        if (t.pcRecords.at(i).pressurePeak >= t.pcRecords.at(i - 1).pressurePeak)
            continue;
        violation(QStringLiteral("%1: the PC's peak went back from %2 mmHg at %3 s to %4 mmHg at "
                                 "%5 s")
                      .arg(which)
                      .arg(t.pcRecords.at(i - 1).pressurePeak)
                      .arg(t.pcRecords.at(i - 1).elapsed)
                      .arg(t.pcRecords.at(i).pressurePeak)
                      .arg(t.pcRecords.at(i).elapsed));
        break;
    }
}

// A second filled with a copy of a later reply is one the instrument had no reply for: a
// second whose own reply reached the instrument is stored as that reply, never as a copy.
void RoadRun::checkCopies(const Test &t,
                          const std::set<std::tuple<quint32, float, float, float>> &genuine)
{
    std::set<quint32> delivered;
    for (const Delivered &d : t.delivered)
        if (genuine.count({d.elapsed, d.volume, d.instant, d.average}))
            delivered.insert(d.elapsed);
    // Its own reply as it came, or with the volume held at the highest taken where the
    // reading settled back a little.
    const auto own = [&](const INFUSION_PUMP_REAL_TIME_DATA &h) {
        const float lowest = std::numeric_limits<float>::lowest();
        for (auto it = genuine.lower_bound({h.u32ElapseTime, lowest, lowest, lowest});
             it != genuine.end() && std::get<0>(*it) == h.u32ElapseTime; ++it) {
            const float volume = std::get<1>(*it);
            if (std::get<2>(*it) == h.fFlowRate_Instant && std::get<3>(*it) == h.fFlowRate_Ave &&
                volume <= h.fVolume && h.fVolume <= volume + maxSettleBackMl)
                return true;
        }
        return false;
    };
    const auto copied = [&](const INFUSION_PUMP_REAL_TIME_DATA &h) {
        return !own(h) && delivered.count(h.u32ElapseTime);
    };
    const QString which = QStringLiteral("channel %1 test %2").arg(t.channel + 1).arg(t.number);
    for (const auto *samples : {&t.history, &t.stored}) {
        for (const INFUSION_PUMP_REAL_TIME_DATA &h : *samples) {
            if (!copied(h))
                continue;
            violation(QStringLiteral("%1: second %2 of %3 is a copy of another reply, though "
                                     "its own reply reached the instrument")
                          .arg(which)
                          .arg(h.u32ElapseTime)
                          .arg(samples == &t.history ? QStringLiteral("the history")
                                                     : QStringLiteral("the stored result")));
            break;
        }
    }
}

void RoadRun::onDelivered(const TestData &reply)
{
    Test *t = current(reply.m_channel);
    if (!t || (t->phase != Phase::Starting && t->phase != Phase::Running))
        return;
    // The frame as delivered: sequence number and length, then the payload.
    const SimController::Figures f =
        SimController::figures(reply.m_data.mid(3, reply.m_data.size() - 5));
    if (reply.m_data.size() != 3 + SimController::testDataSize + 2 ||
        f.status <= SimController::Prime)
        return;
    // A reply the instrument never takes is no second's own reply: a count below one
    // delivered before (a controller that restarted; the instrument has filled that second
    // already), or in a flow or PCA test a volume below one delivered before (a reading gone
    // wrong, a replay, a restart).
    // Nor is a count more than 25 s past the last one delivered (the test's start at
    // first): the instrument holds such a jump until the next reply confirms it, and fills
    // the seconds up to that reply from it.
    const Stored s = storedOf(f);
    const bool delivers = t->plan.type != RoadSchedule::Occlusion;
    quint32 last = 0;
    for (const Delivered &d : t->delivered) {
        if (f.elapsed < d.elapsed || (delivers && s.volume < d.volume))
            return;
        last = qMax(last, d.elapsed);
    }
    if (f.elapsed > last + maxHeldJump)
        return;
    t->delivered.append({f.elapsed, s.volume, s.instant, s.average});
}

void RoadRun::checkTaken(const TestData &reply)
{
    const int ch = reply.m_channel;
    Test *t = current(ch);
    if (!t || (t->phase != Phase::Starting && t->phase != Phase::Running) ||
        reply.m_data.size() != 3 + SimController::testDataSize + 2)
        return;
    const QByteArray payload = reply.m_data.mid(3, SimController::testDataSize);
    const SimController::Figures f = SimController::figures(payload);
    if (f.status <= SimController::Prime)
        return;
    DataManager &d = data();
    const INFUSION_PUMP_TEST_DATA r = d.getTestData(quint16(ch));
    const bool running = d.vGetTestRunningFlag(quint16(ch)) == 1;
    const bool taken =
        running && r.u32ElapseTime == f.elapsed && r.s16Pressure == qint16(f.pressure / 10);
    // Until it has taken a reply of the test, the instrument takes none that is the very
    // last one it took in the test before: a controller may answer a start with it. A
    // sound reply alike to the byte (a manual occlusion standing at its alarm, polled at
    // the same count in both tests) cannot be told from it.
    const bool likeTestBefore = !t->tookReply && payload == m_lastTaken.value(ch);
    if (taken) {
        t->tookReply = true;
        m_lastTaken[ch] = payload;
    }
    // Once an occlusion's blockage is released the controller's part is over: what its
    // count does then is no figure of the test.
    if (t->phase != Phase::Running || t->replyNotTaken || !m_schedule.healthy(ch) ||
        t->acknowledged || likeTestBefore)
        return;
    // Only its own controller's answer to its poll (another's taken in error is judged by
    // the figures).
    const QList<PowerBoardSim::SentTestData> sent = m_area.sim().sentTestData(ch);
    bool own = false;
    for (int i = sent.size() - 1; i >= 0 && i >= sent.size() - 8 && !own; --i)
        own = sent.at(i).origin == PowerBoardSim::Origin::Reply && sent.at(i).payload == payload;
    // A test over before it came takes none; a count far past the last one taken waits for
    // the next reply to confirm it.
    if (!own || !running || f.elapsed > r.u32ElapseTime + maxHeldJump || taken)
        return;
    t->replyNotTaken = true;
    t->problems << QStringLiteral(
                       "channel %1 test %2: its sound controller's reply of %3 s was not "
                       "taken (the live record stands at %4 s)")
                       .arg(ch + 1)
                       .arg(t->number)
                       .arg(f.elapsed)
                       .arg(r.u32ElapseTime);
}

bool RoadRun::waitsForPc(Test &next)
{
    if (!m_schedule.fromPc)
        return false;
    for (Test &t : m_tests) {
        if (t.channel != next.channel ||
            (t.number != next.number - 1 && !(&t == &next && t.phase == Phase::Ended)))
            continue;
        if (t.phase != Phase::Ended || t.endedBy.isEmpty() || t.pcStopChecked ||
            m_pc.finished(quint8(t.channel)) || now() - t.endedMs > pcCatchUpMs)
            return false;
        if (t.pcCaughtUpMs < 0 &&
            m_pc.records(quint8(t.channel)).size() >= data().m_vecFullTestData[t.channel].size())
            t.pcCaughtUpMs = now();
        return t.pcCaughtUpMs < 0 || now() - t.pcCaughtUpMs < pcStopWaitMs;
    }
    return false;
}

void RoadRun::checkPcStopped(Test &t)
{
    if (!m_schedule.fromPc || t.phase != Phase::Ended || t.endedBy.isEmpty() || t.pcStopChecked)
        return;
    t.pcStopChecked = true;
    if (m_pc.finished(quint8(t.channel)))
        return;
    violation(QStringLiteral("channel %1 test %2 ended by %3 with %4 records stored, and the PC "
                             "that read %5 of them was never answered with Stop")
                  .arg(t.channel + 1)
                  .arg(t.number)
                  .arg(t.endedBy)
                  .arg(data().m_vecFullTestData[t.channel].size())
                  .arg(m_pc.records(quint8(t.channel)).size()));
}

// A healthy channel's test whose controller runs it and answers must have its figures move
// on with the controller's count; one held for several polls is starved.
void RoadRun::checkStarving(Test &t)
{
    // A neighbour that mimics the channel's answers leaves none that can be taken.
    if (t.starved || t.phase != Phase::Running || !m_schedule.healthy(t.channel) ||
        m_schedule.mimic.target == t.channel)
        return;
    PowerBoardSim &sim = m_area.sim();
    // Nor while its count has not begun, nor after an occlusion's release, which ends the
    // test at the countdown with the figures reached before it.
    if (!sim.controller(t.channel).counting(sim.now()) || t.acknowledged) {
        t.figuresMovedMs = sim.wallMs();
        return;
    }
    const qint64 held = sim.wallMs() - t.figuresMovedMs - heldUpMs(t.figuresMovedMs, sim.wallMs());
    if (held <= maxStarvedMs)
        return;
    t.starved = true;
    t.problems << QStringLiteral("channel %1 test %2: its figures stood at %3 s for %4 ms while "
                                 "its controller ran the test and answered")
                      .arg(t.channel + 1)
                      .arg(t.number)
                      .arg(data().getTestData(quint16(t.channel)).u32ElapseTime)
                      .arg(held);
}

void RoadRun::onStartGivenUp(int channel)
{
    Test *t = current(channel);
    // A stop the operator or the PC gave ends a start still waiting as well.
    if (!t || t->stopAsked || t->startGivenUpMs >= 0 ||
        (t->phase != Phase::Starting && t->phase != Phase::Running))
        return;
    PowerBoardSim &sim = m_area.sim();
    t->startGivenUpMs = sim.wallMs();
    const int ignoring = ignoringFault(channel);
    const bool ignored = ignoring >= 0 && sim.ignoredFrames(channel) > t->ignoredBefore &&
                         PowerBoardSim::ignoredCommand(m_schedule.faults.at(ignoring).value) ==
                             InfusionPumpPowerBoardManager::cmdStartFlowRate;
    t->startRefused = sim.refusedStarts(channel) > t->refusedBefore || ignored;
    QString why;
    if (t->startRefused)
        why = ignored ? QStringLiteral(", ignored by its controller")
                      : QStringLiteral(", refused by its controller");
    else if (t->heldSinceMs >= 0)
        why = QStringLiteral(", %1 ms after its controller first ignored its %2")
                  .arg(t->startGivenUpMs - t->heldSinceMs)
                  .arg(t->heldBehind);
    note(QStringLiteral("channel %1 test %2: its start given up%3")
             .arg(channel + 1)
             .arg(t->number)
             .arg(why));
    checkNothingOfTheTestBefore(*t);
}

// A start given up before a figure of its test was taken leaves nothing measured on the
// running screen and the summary: the live record is cleared, or holds a whole reply of this
// test (one that ended it as it was taken), never the test before's figures.
void RoadRun::checkNothingOfTheTestBefore(const Test &t)
{
    if (!t.live.isEmpty())
        return;
    const INFUSION_PUMP_TEST_DATA r = data().getTestData(quint16(t.channel));
    if (r.u32ElapseTime == 0 && r.fVolume == 0 && r.fFlowRate_Instant == 0 && r.fFlowRate_Ave == 0)
        return;
    for (const PowerBoardSim::SentTestData &e : m_area.sim().sentTestData(t.channel))
        if (e.origin == PowerBoardSim::Origin::Reply && e.whole && e.test > t.controllerTestBefore &&
            e.figures.elapsed == r.u32ElapseTime)
            return;
    violation(QStringLiteral("channel %1 test %2: its start given up before any figure of it was "
                             "taken, the live record shows %3 s, %4 ml, %5 ml/h, %6 ml/h, which "
                             "this test did not measure")
                  .arg(t.channel + 1)
                  .arg(t.number)
                  .arg(r.u32ElapseTime)
                  .arg(double(r.fVolume))
                  .arg(double(r.fFlowRate_Instant))
                  .arg(double(r.fFlowRate_Ave)));
}

int RoadRun::ignoringFault(int channel) const
{
    for (int i = 0; i < m_schedule.faults.size(); ++i) {
        const RoadSchedule::Fault &f = m_schedule.faults.at(i);
        PowerBoardSim::Fault named;
        if (f.channel == channel && m_faultSet[i] && !m_faultCleared[i] &&
            PowerBoardSim::faultFromName(f.name, &named) &&
            named == PowerBoardSim::Fault::IgnoreFrame)
            return i;
    }
    return -1;
}

void RoadRun::noticeHeldStart(Test &t)
{
    PowerBoardSim &sim = m_area.sim();
    const int ch = t.channel;
    if (t.heldSinceMs >= 0 || t.phase != Phase::Starting ||
        sim.ignoredFrames(ch) <= t.ignoredBefore)
        return;
    const int ignoring = ignoringFault(ch);
    if (ignoring < 0)
        return;
    const QByteArray command = PowerBoardSim::ignoredCommand(m_schedule.faults.at(ignoring).value);
    if (command == InfusionPumpPowerBoardManager::cmdStop)
        t.heldBehind = QStringLiteral("stop");
    else if (command.startsWith("IF"))
        t.heldBehind = QStringLiteral("settings");
    else
        return; // a prime only delays it, a start is judged once given up
    t.heldSinceMs = sim.wallMs();
    t.heldFault = ignoring;
    t.answeredByOthersWhenHeld = sim.answeredByOthers(ch);
    note(QStringLiteral("channel %1 test %2: its controller ignores its %3 before the test runs")
             .arg(ch + 1)
             .arg(t.number)
             .arg(t.heldBehind));
}

// A start its controller refused or ignored is given up after its tries, and its test then
// ends at once; one that waits behind settings or a stop its controller ignores is never
// sent without them, and is given up with them after their tries. Either way the test ends
// as its controller's stop: marked so, and ended for a PC following it.
void RoadRun::checkEndsAfterGiveUp(Test &t)
{
    const bool held = t.heldSinceMs >= 0;
    if (t.startJudged || (!held && (t.startGivenUpMs < 0 || !t.startRefused)))
        return;
    // Heard again once its fault was cleared, the frame may yet be delivered and the start
    // sent behind it: the test runs as any other.
    if (held && m_faultCleared[t.heldFault]) {
        t.startJudged = true;
        return;
    }
    const qint64 since = held ? t.heldSinceMs : t.startGivenUpMs;
    const qint64 at = m_area.sim().wallMs();
    const qint64 ran = at - since - heldUpMs(since, at);
    const bool late = ran > (held ? maxHeldStartMs : maxRunAfterGiveUpMs);
    const bool sent = held && t.phase == Phase::Running;
    if (!late && !sent && t.phase != Phase::Ended)
        return;
    const int ch = t.channel;
    const bool controllersStop = t.phase == Phase::Ended &&
                                 data().testStoppedByController(quint16(ch)) &&
                                 data().testEnded(quint16(ch));
    t.startJudged = true;
    if (!late && !sent && controllersStop)
        return;
    // Another controller that answered the channel's commands acknowledged them for it, as
    // far as the instrument can tell.
    if (sent && m_area.sim().answeredByOthers(ch) > t.answeredByOthersWhenHeld)
        return;
    QString outcome;
    if (sent)
        outcome = QStringLiteral("ran without them");
    else if (t.phase != Phase::Ended)
        outcome = held ? QStringLiteral("had neither run nor ended") : QStringLiteral("still ran");
    else
        outcome = controllersStop ? QStringLiteral("ended")
                                  : QStringLiteral("ended, not as its controller's stop,");
    // Told now: a start that never went out leaves no test to judge at the end.
    violation(QStringLiteral("channel %1 test %2: %3; the test %4 %5 ms later")
                  .arg(ch + 1)
                  .arg(t.number)
                  .arg(held ? QStringLiteral("its controller ignored its %1 before the test ran")
                                  .arg(t.heldBehind)
                            : QStringLiteral("its controller did not take the start, which the "
                                             "instrument gave up"))
                  .arg(outcome)
                  .arg(ran));
}

void RoadRun::noticeStartRaised(int channel)
{
    Test *t = current(channel);
    if (t && t->phase == Phase::Starting &&
        m_area.board()->getChannelStatus(channel) != InfusionPumpPowerBoardManager::CHANNEL_USABLE)
        t->startWithoutLineMs = m_area.sim().wallMs();
}

// Such a start cannot go out: dropped without a word, the PC would poll for ever and the
// screen would show the test before.
void RoadRun::checkStartWithoutLine(Test &t)
{
    if (t.startWithoutLineMs < 0 || t.startWithoutLineJudged || t.startGivenUpMs >= 0 || t.stopAsked)
        return;
    const qint64 since = t.startWithoutLineMs;
    const qint64 at = m_area.sim().wallMs();
    const qint64 waited = at - since - heldUpMs(since, at);
    if (waited <= maxRunAfterGiveUpMs)
        return;
    t.startWithoutLineJudged = true;
    violation(QStringLiteral("channel %1 test %2: its start was raised while the channel was "
                             "without its line, and the instrument had not given it up %3 ms later")
                  .arg(t.channel + 1)
                  .arg(t.number)
                  .arg(waited));
}

qint64 RoadRun::heldUpMs(qint64 from, qint64 to) const
{
    qint64 held = 0;
    for (const auto &stall : m_stalls)
        held += qMax<qint64>(0, qMin(to, stall.second) - qMax(from, stall.first));
    return held;
}

void RoadRun::checkPolls()
{
    PowerBoardSim &sim = m_area.sim();
    const qint64 endMs = sim.wallMs();
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        if (!m_schedule.healthy(ch))
            continue;
        // The poll begins a second after start-up, behind start-up's own requests: the first
        // poll is given longer than the gaps between polls.
        qint64 firstPoll = -1;
        qint64 last = -1;
        qint64 worst = 0, worstFrom = 0;
        qint64 stopped = -1, primed = -1;
        const auto polled = [&](qint64 at) {
            if (last < 0) {
                firstPoll = at - m_boardUpMs - heldUpMs(m_boardUpMs, at);
            } else {
                const qint64 g = at - last - heldUpMs(last, at);
                if (g > worst) {
                    worst = g;
                    worstFrom = last;
                }
            }
            last = at;
        };
        for (const PowerBoardSim::Command &c : sim.commands()) {
            if (c.channel != ch || c.atMs < m_boardUpMs)
                continue;
            if (c.payload == "I3" && stopped < 0)
                stopped = c.atMs;
            if (c.payload == "I6" && primed < 0 && stopped >= 0)
                primed = c.atMs;
            if (c.payload == "I4")
                polled(c.atMs);
        }
        polled(endMs);
        // From a PC the main menu first asks every controller who it is, as start-up does, so
        // start-up is judged by hand only.
        if (firstPoll > maxFirstPollMs && !m_schedule.fromPc)
            violation(
                QStringLiteral("healthy channel %1 was first polled %2 ms after the board came up")
                    .arg(ch + 1)
                    .arg(firstPoll));
        if (worst > maxPollGapMs)
            violation(QStringLiteral(
                          "healthy channel %1 was not polled for %2 ms, from %3 ms after the board "
                          "came up")
                          .arg(ch + 1)
                          .arg(worst)
                          .arg(worstFrom - m_boardUpMs));
        const qint64 startUp =
            primed < 0 ? endMs - m_boardUpMs : primed - m_boardUpMs - heldUpMs(m_boardUpMs, primed);
        if (startUp > maxStartUpMs && !m_schedule.fromPc)
            violation(QStringLiteral("healthy channel %1 got its start-up stop and prime %2 ms "
                                     "after the board came up")
                          .arg(ch + 1)
                          .arg(primed < 0 ? QStringLiteral("never, not in %1").arg(startUp)
                                          : QString::number(startUp)));
        m_worstStartUpMs = qMax(m_worstStartUpMs, startUp);
        m_worstPollGapMs = qMax(m_worstPollGapMs, worst);
        m_notes << QStringLiteral("healthy channel %1: start-up stop and prime %2 ms, first poll "
                                  "%3 ms, longest poll gap %4 ms")
                       .arg(ch + 1)
                       .arg(startUp)
                       .arg(firstPoll)
                       .arg(worst);
    }
}
