#pragma once

#include "SimConsole.h"
#include "SimController.h"
#include "SimFrame.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>

class PtyPair;
class QTimer;
class SimGpioLines;

// The power board at the far end of the instrument's line: four channel controllers
// behind one serial line, each connected to it only while its chip-select line is low
// and its reset line high. The controller that hears a command answers its data (if
// the command has any) as a frame of its own, waits for the instrument to acknowledge
// that, and then acknowledges the command. Failure modes (an absent controller, one
// that falls silent, lost acknowledgements) let tests and the desktop run reach every
// channel status; the named faults below are what a controller does when it fails, for
// tests that inject them at chosen moments. Bytes outside frames reach the listening
// controller's calibration console (see SimConsole), which by default echoes them.
class PowerBoardSim : public QObject
{
    Q_OBJECT
public:
    static constexpr int channels = 4;

    // One command frame as it arrived on the line.
    struct Command {
        int channel; // the controller that heard it; -1 none, -2 several
        int seq;
        QByteArray payload;
        bool repeated; // same sequence number and payload as its previous command
        qint64 atMs;   // wall-clock milliseconds since the simulator was built
    };

    // What a failing controller does. Each is named (faultName()) for the command line.
    enum class Fault {
        Absent,       // never answers: nothing fitted (from power-on)
        Silent,       // stops answering (after contact)
        NakOnly,      // refuses every command with a NAK and carries none out
        ResetIdle,    // restarts now: idle, settings cleared, nothing measured (at once)
        ResetZeros,   // restarts now but reports its test's type and state with zero figures
        ResetRestart, // restarts now and reports its test counted again from zero
        LateRepeat,   // sends each answer again value ms after its exchange ended
        DoubleReply,  // sends each answer twice, the copy with a sequence number of its own
        Babble,       // a stuck chip-select: sends its test data every value ms, asked or not
        ShortReply,   // cuts its test data to value bytes
        LongReply,    // pads its test data with zeros to value bytes
        Corrupt,      // changes one byte of a frame it sends, with value percent chance
        Slow,         // answers each command value ms late, if it is still selected then
        Unsettled,    // misses a command that comes within value ms of its chip-select going low
        VolumeZero,   // reports a volume of 0 in its next value test-data answers of a test,
                      // once one has reported a volume
        Replay,       // sends its test's earlier delivery figures again under its running
                      // count: a PCA controller its last bolus once that has ended, another
                      // its last value answers
        PeakBack,     // reports the present pressure as its peak: a peak that falls back
        StaleStart,   // answers the first poll after each start with its test before's last data
        CountLeap,    // says value seconds more than its count in its next test data, once
        LateCopy,     // sends each answer again, a new number, on the next channel's command
        LateRelease,  // keeps listening value ms after its chip-select goes high, and answers
                      // the next channel's command
        RefuseStart,  // answers every start with an ACK of the frame number before (value 0)
                      // or a NAK (value 1) and never starts; carries out every other command
        IgnoreFrame,  // never hears one kind of frame (no ACK, no NAK, no answer): its
                      // settings (value 0), its stop (1), its prime (2) or its start (3);
                      // carries out and answers every other command
    };
    static QString faultName(Fault fault);
    // The fault of that name, false when there is none.
    static bool faultFromName(const QString &name, Fault *fault);
    static QList<Fault> allFaults();

    // Where a test-data payload the simulator sent came from.
    enum class Origin {
        Reply,       // the answer to a command of the channel
        LateRepeat,  // a copy of an answer, after its exchange
        DoubleReply, // a second copy of an answer, within its exchange
        Babble,      // nobody asked
        StaleReply,  // the last data of its test before, in answer to a poll of a new test
        CountLeap,   // an answer whose count runs ahead of the controller's own
        Overheard,   // its answer to a command meant for another channel
    };
    // One test-data payload a controller put on the line.
    struct SentTestData {
        qint64 atMs; // the simulator's clock
        int test;    // the controller's test number then (SimController::testNumber)
        Origin origin;
        bool whole; // the payload is as long as the whole record
        QByteArray payload;
        SimController::Figures figures;
        // The instrument's bytes (a command on its way) were on the line, not yet heard,
        // when it went out: whatever the instrument makes of it, it came after them.
        bool crossed = false;
        // A fault put a volume in it that is not what the controller had delivered then.
        bool falseVolume = false;
    };

    explicit PowerBoardSim(QObject *parent = nullptr);
    ~PowerBoardSim() override;

    // Lays out the GPIO tree under root and opens the line at <root>/dev/ttyAPP1.
    bool start(const QString &root);
    QString linePath() const;

    SimController &controller(int channel) { return m_controllers[channel]; }

    // An absent controller never answers (nothing is fitted on that channel).
    void setAbsent(int channel, bool absent);
    // A silent controller stops answering until told otherwise.
    void setSilent(int channel, bool silent);
    // Falls silent once its test has run fromSeconds, for forSeconds (< 0: for good).
    void setSilentDuringTest(int channel, int fromSeconds, int forSeconds = -1);
    // A stalled line: the board hears nothing until the stall ends, and then hears what
    // the instrument's port still held, for whichever controller is selected then.
    void setLineStalled(bool stalled);
    int lineOutputFlushes() const;
    // Drops the acknowledgements of the next count commands (< 0: all of them); the
    // commands themselves are still carried out and answered.
    void setDropAcks(int channel, int count);
    // Answers every command with a NAK and then an ACK of another sequence number (as a
    // second controller on a stuck chip-select might), and never carries one out.
    void setNakWithStrayAck(int channel, bool on);
    // The fault from now on (a reset happens once, at once); value as the fault says.
    void setFault(int channel, Fault fault, int value = 1);
    void clearFault(int channel, Fault fault);
    bool hasFault(int channel, Fault fault) const;
    // The fault once the channel's test has run afterSeconds (checked as commands arrive
    // and every few milliseconds), or at the simulator's clock atMs. Each fires once.
    void setFaultInTest(int channel, Fault fault, int afterSeconds, int value = 1);
    void setFaultAt(int channel, Fault fault, qint64 atMs, int value = 1);
    // A neighbour on a stuck chip-select that mimics: while the target channel's test count
    // is from fromCount to toCount (< 0: no end), the channel's controller answers every poll
    // of the target first, with the target's figures of that moment and 10 µl more, so that
    // neither answer can be told for the target's. (A late release answers with its own.)
    void setMimic(int channel, int target, int fromCount, int toCount = -1);
    void clearMimic(int channel);
    // Seeds what a fault leaves to chance (which byte is corrupted, and whether).
    void setSeed(quint32 seed) { m_random.seed(seed); }
    // Every test-data payload the channel's controller sent, in order.
    QList<SentTestData> sentTestData(int channel) const { return m_channel[channel].sent; }
    // Commands the channel's controller missed for coming too soon after its chip-select
    // went low (Fault::Unsettled); logged as heard by none.
    int missedUnsettled(int channel) const { return m_channel[channel].missedUnsettled; }
    // Starts the channel's controller refused (Fault::RefuseStart), each try counted.
    int refusedStarts(int channel) const { return m_channel[channel].refusedStarts; }
    // Frames the channel's controller ignored (Fault::IgnoreFrame), each try counted.
    int ignoredFrames(int channel) const { return m_channel[channel].ignoredFrames; }
    // Commands to the channel that another controller answered (Fault::LateRelease): to the
    // instrument they are acknowledged, whatever the channel's own controller did.
    int answeredByOthers(int channel) const { return m_channel[channel].answeredByOthers; }
    // The command letters of the kind of frame Fault::IgnoreFrame with this value ignores.
    static QByteArray ignoredCommand(int value);
    void clearSentTestData();

    // How every controller's calibration console answers.
    void setConsole(SimConsole::Mode mode);

    // Milliseconds of the simulator's clock; tests may drive it themselves.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }

    QList<Command> commands() const { return m_commands; }
    // Wall-clock milliseconds since the simulator was built (whatever setClock() says).
    qint64 wallMs() const { return m_started.elapsed(); }
    // The longest stretch from fromMs until now in which the channel's controller heard
    // no command with this payload (the ends of the stretch count as bounds).
    qint64 longestGap(int channel, const QByteArray &payload, qint64 fromMs) const;
    void clearCommands() { m_commands.clear(); }
    // Channels whose reset line was pulsed, in the order seen.
    QList<int> resets() const { return m_resets; }
    // Writes to the chip-select and reset lines, in order (see SimGpioLines::writes).
    QStringList gpioWrites() const;
    // Faults seen on the line (bad frames, unknown commands, collisions).
    QStringList faults() const { return m_faults; }

    void setVerbose(bool verbose) { m_verbose = verbose; }

signals:
    void commandReceived(int channel, const QByteArray &payload);

private:
    struct Trigger {
        Fault fault;
        int value;
        int afterSeconds; // < 0: atMs instead
        qint64 atMs;
    };
    struct Channel {
        bool absent = false;
        bool silent = false;
        bool nakOnly = false;
        int lateRepeatMs = -1;
        int slowMs = -1;
        int unsettledMs = -1;
        int missedUnsettled = 0;
        bool doubleReply = false;
        int babbleMs = -1;
        int shortReply = -1;
        int longReply = -1;
        int corruptPercent = 0;
        bool staleStart = false;
        int countLeap = -1;
        bool lateCopy = false;
        int lateReleaseMs = -1;
        int refuseStart = -1; // see Fault::RefuseStart
        int refusedStarts = 0;
        QByteArray ignoredCommand; // see Fault::IgnoreFrame; empty: none
        int ignoredFrames = 0;
        int answeredByOthers = 0;
        int mimicTarget = -1; // see setMimic
        int mimicFrom = 0;
        int mimicTo = -1;
        // The last test data it sent while it ran a test, and that data held for the first
        // poll after a start.
        QByteArray lastRunningData;
        QByteArray staleNext;
        int testsSeen = 0;
        // An answer waiting for the next command to another channel to be sent again.
        QByteArray copyNext;
        bool copyIsTestData = false;
        // Sequence numbers of its frames outside the exchanges, when its chip-select went
        // high (wall ms, -1: selected or never), and an overheard answer waiting for the
        // instrument's acknowledgement before the command's.
        int ownSeq = SimFrame::firstSequence;
        qint64 releasedAtMs = -1;
        bool lastSelected = false;
        int overheardSeq = -1;
        int overheardCommandSeq = -1;
        int babbleSeq = SimFrame::firstSequence;
        int volumeZero = 0;       // answers of a test left to report a volume of 0
        int replayCount = -1;     // answers a replay sends again (< 0: none armed)
        QList<QByteArray> replay; // the answers being sent again, oldest first
        bool peakBack = false;
        QList<Trigger> triggers;
        QList<SentTestData> sent;
        QTimer *babble = nullptr;
        int silentFrom = -1;
        int silentFor = -1;
        int dropAcks = 0;
        bool nakWithStrayAck = false;
        int lastSeq = -1;
        QByteArray lastPayload;
        QByteArray lastReply;
        bool lastReplyIsTestData = false;
        bool lastReplyFalseVolume = false;
        Origin lastReplyOrigin = Origin::Reply;
        // The last answer made has reached the line (and, as test data, is in sent); shared
        // with each sending of it.
        std::shared_ptr<bool> lastReplyLogged = std::make_shared<bool>(false);
    };
    struct Pending {
        bool active = false;
        int channel = -1;
        int commandSeq = 0;
        QByteArray frame;
        QByteArray payload;
        bool testData = false;
        int tries = 0;
        bool copySent = false; // a second answer went out with the next sequence number
    };

    void onBytes(const QByteArray &bytes);
    void onFrame(const QByteArray &inner);
    void onCommand(int seq, const QByteArray &payload);
    bool answers(int channel);
    void sendReply(int channel, int commandSeq, const QByteArray &reply, bool testData);
    // The answer to a command: its data (if it has any), else its acknowledgement.
    void answerCommand(int channel, int seq, const QByteArray &reply, bool testData);
    void replyTimeout();
    void acknowledgeCommand(int channel, int seq);
    // The answer's exchange is over: the command is acknowledged (and a late repeat of
    // the answer scheduled where the controller's faults say).
    void endExchange();
    void fault(const QString &what);
    void resetController(int channel);
    void checkTriggers();
    void babble(int channel);
    // A controller's test data as it goes out (cut or padded as its faults say), logged.
    QByteArray shapeTestData(int channel, const QByteArray &payload, Origin origin,
                             bool log = true);
    void logTestData(int channel, Origin origin, const QByteArray &payload,
                     bool falseVolume = false);
    // A running controller's answer as its figure faults change it; *falseVolume tells
    // whether its volume is still what was delivered.
    QByteArray alterFigures(int channel, const QByteArray &payload, bool *falseVolume);
    // The answers a replay sends again, from this test's answers; empty while there are
    // none to replay yet.
    QList<QByteArray> replaySource(int channel);
    // Writes a frame of the channel's controller, corrupted as its faults say.
    void writeFrame(int channel, const QByteArray &frame);
    void log(const QString &line) const;
    // A sequence number for a frame a controller sends outside the exchange on the line:
    // never the one the exchange uses, nor the next.
    int freshSequence(int channel);
    // Notes when chip-selects went high (call after the lines were updated).
    void noteReleases();
    // Controllers that still listen after their release answer the command too.
    void overhear(int listening, int seq, const QByteArray &payload);
    // Neighbours that mimic the polled channel answer its poll first (see setMimic).
    void mimic(int target);
    // The answer of a controller with its reply faults applied (stale first reply after a
    // start, a leap in its count), and where it came from.
    QByteArray replyFaults(int channel, QByteArray reply, Origin *origin);

    PtyPair *m_line;
    SimGpioLines *m_gpio;
    QTimer *m_replyTimer;
    QTimer *m_triggerTimer;
    QList<SimController> m_controllers;
    QList<SimConsole> m_consoles;
    Channel m_channel[channels];
    QByteArray m_frame;
    bool m_inFrame = false;
    int m_txSeq = 4;
    int m_lastRxSeq = 4;
    Pending m_pending;
    QElapsedTimer m_started;
    std::function<qint64()> m_clock;
    QList<Command> m_commands;
    QList<int> m_resets;
    QStringList m_faults;
    bool m_verbose = false;
    std::mt19937 m_random;
};
