#pragma once

#include "INFUSION_PUMP_REAL_TIME_DATA.h"
#include "INFUSION_PUMP_TEST_DATA.h"
#include "PcLinkClient.h"
#include "RoadSchedule.h"
#include "ScreenArea.h"
#include "TestData.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QVector>

#include <memory>
#include <set>
#include <tuple>

class DataManager;
class InfusionPumpMainScreen;
class SummaryManualScreen;

// Runs one schedule of the fault road against the instrument as start-up builds it (the
// board manager on the power-board simulator, the real screens, the PC link) and checks
// the invariants that must hold whatever the controllers do:
//  - every figure of a channel's live record, history and stored result is a figure of a
//    whole reply of that channel's controller to a command of that channel, in that test;
//  - within a test the elapsed time never goes back, nor the delivered volume of a flow or
//    PCA test, nor the peak pressure;
//  - every bolus recorded is one the controller truly delivered;
//  - every healthy channel gets its start-up stop and prime at once and is polled at least
//    every 1.5 s;
//  - a healthy test's figures move on with its controller's count: none is held without
//    them for more than a few polls, and no second whose own reply reached the instrument
//    is stored as a copy of another;
//  - a test ends only by its duration (by the instrument's clock when none of its replies
//    can be taken), the operator or the PC, the live watch, or its own controller (and is
//    then marked stopped); a sound controller's test (one that only varies as hardware
//    does: its count beginning late, or restarting, standing or idle after an occlusion's
//    release) is never ended as stopped by its controller;
//  - a sound controller (its clock a few percent off, its reading settling back a little)
//    has every reply of its test taken, and no second of a flow or PCA test holds figures
//    measured after its end;
//  - the summary's word for a test and its saved verdict agree: a controller's stop is
//    saved failed;
//  - a PC following a test that ended, however it ended, is answered with Stop once it has
//    read its records;
//  - a test whose start its controller refused or ignored, and the instrument gave up, ends
//    within a couple of poll rounds of the give-up, as stopped by its controller;
//  - a test whose start waits behind settings or a stop its controller ignores (while it
//    answers its polls) never has its start sent without them, and ends within the tries
//    they get, as stopped by its controller.
class RoadRun
{
public:
    explicit RoadRun(const RoadSchedule &schedule);
    ~RoadRun();

    // The invariants the schedule broke, one line each; empty when it kept them all.
    QStringList run();
    // What happened, for a failing schedule's report.
    QStringList notes() const { return m_notes; }
    // The healthy channels' longest wait for their start-up stop and prime, and between
    // two polls, in ms (harness stalls left out).
    qint64 worstStartUpMs() const { return m_worstStartUpMs; }
    qint64 worstPollGapMs() const { return m_worstPollGapMs; }

private:
    enum class Phase { Waiting, Starting, Running, Ended, NeverStarted };

    // The live record's figures as one reply left them.
    struct Live {
        qint64 atMs;
        quint32 elapsed;
        float volume, instant, average;
        qint16 peak;
    };

    // Figures of a reply as the link delivered it.
    struct Delivered {
        quint32 elapsed;
        float volume, instant, average;
    };

    struct Test {
        RoadSchedule::Test plan;
        int channel = 0;
        int number = 0; // of the channel's tests, from 1
        Phase phase = Phase::Waiting;
        qint64 dueMs = 0;
        qint64 startedMs = -1;
        qint64 startedSimMs = -1; // the simulator's clock then
        qint64 endedMs = -1;
        qint64 lastActionMs = -1;
        // The controller's test count before the start: its figures of this test are
        // those of its later tests.
        int controllerTestBefore = 0;
        int controllerTestAfter = 0;
        bool stopAsked = false;
        bool acknowledged = false;
        qint64 controllerLostMs = -1;
        qint64 controllerLostSimMs = -1; // the simulator's clock then
        quint32 countWhenLost = 0;       // the instrument's count then
        bool lossUnseen = false;         // the instrument could not tell it
        QVector<Live> live;
        QVector<INFUSION_PUMP_REAL_TIME_DATA> history;
        QList<PcLinkClient::Record> pcRecords;
        QVector<INFUSION_PUMP_REAL_TIME_DATA> stored; // the saved result's samples
        // The boluses and the peak pressure the test left, live and in the saved result.
        QList<PCA_TEST_DATA> boluses;
        QList<PCA_TEST_DATA> storedBoluses;
        qint16 peak = 0;
        bool saved = false;
        qint16 storedPeak = 0;
        QString endedBy;
        // The summary's word for it once it had ended, and its saved result's verdict.
        QString summaryWord;
        int storedStatus = -1;
        // What went wrong while it ran, judged with its figures at the end.
        QStringList problems;
        // Test data of a running controller the link delivered for the channel.
        QVector<Delivered> delivered;
        // When its figures last moved on (the simulator's wall clock), and whether it was
        // found starved.
        qint64 figuresMovedMs = 0;
        bool starved = false;
        // A reply of its sound controller was not taken (told once); the instrument took one.
        bool replyNotTaken = false;
        bool tookReply = false;
        // When the PC following the test had read every record the test left, and whether
        // its Stop was looked for.
        qint64 pcCaughtUpMs = -1;
        bool pcStopChecked = false;
        // Starts its controller had refused, and frames it had ignored, before this test's;
        // when the instrument gave this test's start up (the simulator's wall clock, -1: it
        // did not), and whether its controller had refused or ignored it.
        int refusedBefore = 0;
        int ignoredBefore = 0;
        qint64 startGivenUpMs = -1;
        bool startRefused = false;
        // Since when the start waited behind settings or a stop its controller ignores (-1:
        // it did not), which of them, the fault that made it ignore them, and the channel's
        // commands other controllers had answered by then.
        qint64 heldSinceMs = -1;
        QString heldBehind;
        int heldFault = -1;
        int answeredByOthersWhenHeld = 0;
        // How the test went on after its start could not be taken was judged (told once).
        bool startJudged = false;
        // When its start was raised on a channel without its line, absent or lost (the
        // simulator's wall clock, -1: it was not), and whether that start was judged.
        qint64 startWithoutLineMs = -1;
        bool startWithoutLineJudged = false;
    };

    bool build();
    void screensBuilt();
    void step();
    void applyFaults();
    void onReply(int channel);
    void advance(Test &t);
    void startTest(Test &t);
    // The operator's or the PC's word on a running test.
    enum class Word { Stop, Acknowledge };
    void act(Test &t, Word word);
    void noticeEnd(Test &t);
    // The test is over (whoever ended it): what it left is kept, the channel's next is due.
    void finish(Test &t);
    Test *current(int channel);

    // The key pad: the summary, its channel row, and the running or set-up screen behind it.
    bool toSummary();
    void selectChannel(int channel);
    bool manualStart(int channel);
    void manualOnRunningScreen(int channel, int key);
    // SAVE of each channel's last test, and what the result file then holds.
    void saveResults();

    void checkFigures(const Test &t);
    void checkNothingOfTheTestBefore(const Test &t);
    void checkVolumesNeverGoBack(const Test &t);
    void checkBolusesWereDelivered(const Test &t);
    void checkPeakNeverGoesBack(const Test &t);
    void checkCopies(const Test &t,
                     const std::set<std::tuple<quint32, float, float, float>> &genuine);
    void onDelivered(const TestData &reply);
    // A sound controller's reply of the running test is taken.
    void checkTaken(const TestData &reply);
    // Whether a PC test's successor waits for the PC to read the records it left.
    bool waitsForPc(Test &next);
    // A PC test that ended is answered with Stop once the PC asks beyond its records.
    void checkPcStopped(Test &t);
    void checkStarving(Test &t);
    // The instrument said it gave up a start of the channel (see startTestDone).
    void onStartGivenUp(int channel);
    // The index of the channel's ignore-frame fault in force, -1: none.
    int ignoringFault(int channel) const;
    // A start waiting for the line behind settings or a stop its controller ignored.
    void noticeHeldStart(Test &t);
    // A test whose start its controller cannot take ends at once as its controller's stop.
    void checkEndsAfterGiveUp(Test &t);
    // A start raised on a channel without its line is given up at once.
    void noticeStartRaised(int channel);
    void checkStartWithoutLine(Test &t);
    // How long the harness itself was held up between two moments of the simulator's clock.
    qint64 heldUpMs(qint64 from, qint64 to) const;
    void checkPolls();
    void violation(const QString &what);
    void note(const QString &what);
    qint64 now() const { return m_wall.elapsed(); }
    DataManager &data();

    RoadSchedule m_schedule;
    ScreenArea m_area;
    PcLinkClient m_pc;
    InfusionPumpMainScreen *m_menu = nullptr;
    SummaryManualScreen *m_summary = nullptr;
    QElapsedTimer m_wall;
    qint64 m_boardUpMs = 0; // the simulator's wall clock when the board manager was built
    qint64 m_worstStartUpMs = 0;
    qint64 m_worstPollGapMs = 0;
    QVector<Test> m_tests;
    QVector<bool> m_faultSet;
    QVector<bool> m_faultCleared;
    // Each channel's last reply the instrument took in a test, as a payload.
    QVector<QByteArray> m_lastTaken;
    // Stretches in which the harness itself was held up (a loaded machine), in the
    // simulator's wall clock: a gap they explain is not the instrument's.
    QVector<QPair<qint64, qint64>> m_stalls;
    QStringList m_violations;
    QStringList m_notes;
};
