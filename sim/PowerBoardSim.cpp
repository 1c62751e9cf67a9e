/*
 * Simulates a multi-channel power board on the far end of a pseudo-terminal. Incoming bytes are
 * split into frames and decoded; commands go to the controller that the GPIO lines show as
 * listening. The controller's answer is reshaped by that channel's injected faults, written with
 * the board's own sequence number, and resent until the instrument acknowledges it. Only then is
 * the command itself acknowledged. All exchanges share one pending answer, so only one channel's
 * answer waits at a time. Faults can be set at once, cleared, or scheduled by wall time or test
 * time, and every command and test-data answer is recorded for later checks.
 */
#include "PowerBoardSim.h"

#include "PtyPair.h"
#include "SimFrame.h"
#include "SimGpioLines.h"

#include <QTimer>

#include <cstdio>
#include <utility>

namespace
{
// How long a controller waits for the instrument to acknowledge its answer, and how
// often it sends the answer before acknowledging the command regardless.
constexpr int replyAckTimeoutMs = 50;
// With three tries at 50 ms each, an answer that is never acknowledged holds up the command's
// acknowledgement for about 150 ms.
constexpr int replyTries = 3;
// How often timed faults are looked at.
constexpr int triggerCheckMs = 10;
} // namespace

namespace
{
// Command letters as text, argument bytes in hex: "IF2 fe ff".
QString printable(const QByteArray &payload)
{
    // Only "IF" commands carry a digit in their third byte that reads as text; every other payload
    // is printed whole as text, with no hex part.
    const int letters = payload.startsWith("IF") ? 3 : payload.size();
    QString s = QString::fromLatin1(payload.left(letters));
    if (letters < payload.size())
        s += ' ' + QString::fromLatin1(payload.mid(letters).toHex(' '));
    return s;
}
} // namespace

PowerBoardSim::PowerBoardSim(QObject *parent)
    : QObject(parent), m_line(new PtyPair(this)), m_gpio(new SimGpioLines(this)),
      m_replyTimer(new QTimer(this)), m_triggerTimer(new QTimer(this))
{
    // Each channel gets one controller and one console, indexed by channel number, so that
    // m_controllers, m_consoles and m_channel line up.
    for (int ch = 0; ch < channels; ++ch) {
        m_controllers.append(SimController(ch));
        m_consoles.append(SimConsole(ch));
    }
    m_started.start();
    // Times handed to controllers and triggers count from construction, not from the start of the
    // process.
    m_clock = [this] { return m_started.elapsed(); };
    // Each start arms one timeout; replyTimeout rearms the timer itself while tries are left.
    m_replyTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, &PowerBoardSim::replyTimeout);
    // The trigger timer only runs while some trigger is waiting: setFaultInTest and setFaultAt
    // start it, and checkTriggers stops it once none are left.
    m_triggerTimer->setInterval(triggerCheckMs);
    connect(m_triggerTimer, &QTimer::timeout, this, &PowerBoardSim::checkTriggers);
    connect(m_line, &PtyPair::bytesReceived, this, &PowerBoardSim::onBytes);
    // The channel is recorded in m_resets before the reset, so the record keeps every reset line
    // event, including repeats on one channel.
    connect(m_gpio, &SimGpioLines::controllerReset, this, [this](int ch) {
        m_resets.append(ch);
        resetController(ch);
    });
}

// Injected faults in m_channel survive a reset; only the controller, its console and the repeat
// detection start over.
void PowerBoardSim::resetController(int ch)
{
    m_controllers[ch].reset();
    m_consoles[ch].reset();
    // Forgetting the last sequence stops the next command from being taken as a retransmission and
    // answered from the old reply.
    m_channel[ch].lastSeq = -1;
    // A pending answer of this channel is dropped, so no retries go out for a controller that has
    // been reset.
    if (m_pending.active && m_pending.channel == ch) {
        m_pending.active = false;
        m_replyTimer->stop();
    }
    log(QString("ch%1 reset").arg(ch + 1));
}

PowerBoardSim::~PowerBoardSim() = default;

bool PowerBoardSim::start(const QString &root)
{
    // The GPIO tree is built first; if that fails, && keeps the line from being opened.
    return m_gpio->create(root) && m_line->open(root + "/dev/ttyAPP1");
}

QStringList PowerBoardSim::gpioWrites() const
{
    return m_gpio->writes();
}

QString PowerBoardSim::linePath() const
{
    return m_line->linkPath();
}

namespace
{
// A single table serves faultName, faultFromName and allFaults, so allFaults lists faults in table
// order, and a fault left out of it has no name and cannot be parsed.
struct FaultNameEntry {
    PowerBoardSim::Fault fault;
    const char *name;
};
const FaultNameEntry faultNames[] = {
    {PowerBoardSim::Fault::Absent, "absent"},
    {PowerBoardSim::Fault::Silent, "silent"},
    {PowerBoardSim::Fault::NakOnly, "nak-only"},
    {PowerBoardSim::Fault::ResetIdle, "reset-idle"},
    {PowerBoardSim::Fault::ResetZeros, "reset-zeros"},
    {PowerBoardSim::Fault::ResetRestart, "reset-restart"},
    {PowerBoardSim::Fault::LateRepeat, "late-repeat"},
    {PowerBoardSim::Fault::DoubleReply, "double-reply"},
    {PowerBoardSim::Fault::Babble, "babble"},
    {PowerBoardSim::Fault::ShortReply, "short-reply"},
    {PowerBoardSim::Fault::LongReply, "long-reply"},
    {PowerBoardSim::Fault::Corrupt, "corrupt"},
    {PowerBoardSim::Fault::Slow, "slow"},
    {PowerBoardSim::Fault::Unsettled, "unsettled"},
    {PowerBoardSim::Fault::VolumeZero, "volume-zero"},
    {PowerBoardSim::Fault::Replay, "replay"},
    {PowerBoardSim::Fault::PeakBack, "peak-back"},
    {PowerBoardSim::Fault::StaleStart, "stale-start"},
    {PowerBoardSim::Fault::CountLeap, "count-leap"},
    {PowerBoardSim::Fault::LateCopy, "late-copy"},
    {PowerBoardSim::Fault::LateRelease, "late-release"},
    {PowerBoardSim::Fault::RefuseStart, "refuse-start"},
    {PowerBoardSim::Fault::IgnoreFrame, "ignore-frame"},
};
} // namespace

// value is clamped to 0..3: 0 gives "IF", 3 gives "I2", -5 gives "IF" and 9 gives "I2". onCommand
// matches by prefix, so "IF" covers every IF command.
QByteArray PowerBoardSim::ignoredCommand(int value)
{
    static const char *const kinds[] = {"IF", "I3", "I6", "I2"};
    return kinds[qBound(0, value, 3)];
}

QString PowerBoardSim::faultName(Fault fault)
{
    for (const FaultNameEntry &e : faultNames) {
        if (e.fault == fault)
            return QString::fromLatin1(e.name);
    }
    return QString();
}

// The match is exact and case-sensitive; on failure *fault is left as it was.
bool PowerBoardSim::faultFromName(const QString &name, Fault *fault)
{
    for (const FaultNameEntry &e : faultNames) {
        if (name == QLatin1String(e.name)) {
            *fault = e.fault;
            return true;
        }
    }
    return false;
}

QList<PowerBoardSim::Fault> PowerBoardSim::allFaults()
{
    QList<Fault> all;
    for (const FaultNameEntry &e : faultNames)
        all.append(e.fault);
    return all;
}

// value is read per fault: a delay, a size, a count or a percent. Flag faults ignore it.
void PowerBoardSim::setFault(int channel, Fault fault, int value)
{
    Channel &c = m_channel[channel];
    const qint64 t = now();
    log(QString("ch%1 fault %2 %3").arg(channel + 1).arg(faultName(fault)).arg(value));
    switch (fault) {
    case Fault::Absent:
        c.absent = true;
        break;
    case Fault::Silent:
        c.silent = true;
        break;
    case Fault::NakOnly:
        c.nakOnly = true;
        break;
    // This is a full reset, including dropping a pending answer of the channel.
    case Fault::ResetIdle:
        resetController(channel);
        break;
    // Unlike ResetIdle, the controller keeps its state apart from losing its test, and a pending
    // answer is left running.
    case Fault::ResetZeros:
    case Fault::ResetRestart:
        m_consoles[channel].reset();
        m_channel[channel].lastSeq = -1;
        m_controllers[channel].loseTest(t, fault == Fault::ResetRestart);
        break;
    case Fault::LateRepeat:
        // A negative value clamps to 0, so the late copy still goes out, just on the next event
        // loop turn. clearFault uses -1 for off.
        c.lateRepeatMs = qMax(0, value);
        break;
    case Fault::DoubleReply:
        c.doubleReply = true;
        break;
    case Fault::Babble:
        // The babble timer is made once per channel and kept. Setting the fault again only
        // restarts it with the new interval; a value of 0 or less becomes 1 ms.
        if (!c.babble) {
            c.babble = new QTimer(this);
            c.babble->setTimerType(Qt::PreciseTimer);
            connect(c.babble, &QTimer::timeout, this, [this, channel] { babble(channel); });
        }
        c.babbleMs = qMax(1, value);
        c.babble->start(c.babbleMs);
        break;
    case Fault::ShortReply:
        // A value of 0 truncates test data to nothing; see shapeTestData.
        c.shortReply = qMax(0, value);
        break;
    case Fault::LongReply:
        c.longReply = qMax(0, value);
        break;
    case Fault::Corrupt:
        // 0 is the same as no corruption, which is also how hasFault reads it.
        c.corruptPercent = qBound(0, value, 100);
        break;
    case Fault::Slow:
        c.slowMs = qMax(1, value);
        break;
    case Fault::Unsettled:
        c.unsettledMs = qMax(1, value);
        break;
    case Fault::VolumeZero:
        // The count of answers whose volume is zeroed; alterFigures counts it down.
        c.volumeZero = qMax(1, value);
        break;
    case Fault::Replay:
        // Clearing the queue makes the next whole test-data answer gather a fresh replay from
        // replaySource.
        c.replayCount = qMax(1, value);
        c.replay.clear();
        break;
    case Fault::PeakBack:
        c.peakBack = true;
        break;
    case Fault::StaleStart:
        c.staleStart = true;
        break;
    case Fault::CountLeap:
        c.countLeap = qMax(1, value);
        break;
    case Fault::LateCopy:
        c.lateCopy = true;
        break;
    case Fault::LateRelease:
        c.lateReleaseMs = qMax(1, value);
        break;
    case Fault::RefuseStart:
        // 0 refuses with an ACK of the sequence before the command's; any other value refuses with
        // a NAK.
        c.refuseStart = value == 0 ? 0 : 1;
        break;
    case Fault::IgnoreFrame:
        c.ignoredCommand = ignoredCommand(value);
        break;
    }
}

// Each fault goes back to the value hasFault reads as off: -1 for delays and sizes, 0 for percent
// and volume counts, false for flags.
void PowerBoardSim::clearFault(int channel, Fault fault)
{
    Channel &c = m_channel[channel];
    switch (fault) {
    case Fault::Absent:
        c.absent = false;
        break;
    case Fault::Silent:
        c.silent = false;
        break;
    case Fault::NakOnly:
        c.nakOnly = false;
        break;
    case Fault::ResetIdle:
    case Fault::ResetZeros:
    case Fault::ResetRestart:
        break; // done when set
    case Fault::LateRepeat:
        c.lateRepeatMs = -1;
        break;
    case Fault::DoubleReply:
        c.doubleReply = false;
        break;
    // The babble timer is stopped but kept, so setFault can restart it.
    case Fault::Babble:
        c.babbleMs = -1;
        if (c.babble)
            c.babble->stop();
        break;
    case Fault::ShortReply:
        c.shortReply = -1;
        break;
    case Fault::LongReply:
        c.longReply = -1;
        break;
    case Fault::Corrupt:
        c.corruptPercent = 0;
        break;
    case Fault::Slow:
        c.slowMs = -1;
        break;
    case Fault::Unsettled:
        c.unsettledMs = -1;
        break;
    case Fault::VolumeZero:
        c.volumeZero = 0;
        break;
    case Fault::Replay:
        c.replayCount = -1;
        c.replay.clear();
        break;
    case Fault::PeakBack:
        c.peakBack = false;
        break;
    case Fault::StaleStart:
        c.staleStart = false;
        c.staleNext.clear();
        break;
    case Fault::CountLeap:
        c.countLeap = -1;
        break;
    case Fault::LateCopy:
        c.lateCopy = false;
        c.copyNext.clear();
        break;
    case Fault::LateRelease:
        c.lateReleaseMs = -1;
        break;
    case Fault::RefuseStart:
        c.refuseStart = -1;
        break;
    case Fault::IgnoreFrame:
        c.ignoredCommand.clear();
        break;
    }
    // Scheduled ones go too, so that a fault cleared stays cleared.
    for (int i = c.triggers.size() - 1; i >= 0; --i) {
        if (c.triggers.at(i).fault == fault)
            c.triggers.removeAt(i);
    }
}

// The reset faults act once when set and leave nothing behind, so they always read as off.
bool PowerBoardSim::hasFault(int channel, Fault fault) const
{
    const Channel &c = m_channel[channel];
    switch (fault) {
    case Fault::Absent:
        return c.absent;
    case Fault::Silent:
        return c.silent;
    case Fault::NakOnly:
        return c.nakOnly;
    case Fault::ResetIdle:
    case Fault::ResetZeros:
    case Fault::ResetRestart:
        return false;
    case Fault::LateRepeat:
        return c.lateRepeatMs >= 0;
    case Fault::DoubleReply:
        return c.doubleReply;
    case Fault::Babble:
        return c.babbleMs > 0;
    case Fault::ShortReply:
        return c.shortReply >= 0;
    case Fault::LongReply:
        return c.longReply >= 0;
    case Fault::Corrupt:
        return c.corruptPercent > 0;
    case Fault::Slow:
        return c.slowMs > 0;
    case Fault::Unsettled:
        return c.unsettledMs > 0;
    case Fault::VolumeZero:
        return c.volumeZero > 0;
    case Fault::Replay:
        // Replay counts as set while its count still waits for enough answers and while queued
        // answers remain to be played.
        return c.replayCount >= 0 || !c.replay.isEmpty();
    case Fault::PeakBack:
        return c.peakBack;
    case Fault::StaleStart:
        return c.staleStart;
    case Fault::CountLeap:
        return c.countLeap > 0;
    case Fault::LateCopy:
        return c.lateCopy;
    case Fault::LateRelease:
        return c.lateReleaseMs > 0;
    case Fault::RefuseStart:
        return c.refuseStart >= 0;
    case Fault::IgnoreFrame:
        return !c.ignoredCommand.isEmpty();
    }
    return false;
}

// afterSeconds counts the controller's own test time; atMs is unused for these and left 0. A
// negative delay clamps to 0, which fires at the first check while a test runs.
void PowerBoardSim::setFaultInTest(int channel, Fault fault, int afterSeconds, int value)
{
    m_channel[channel].triggers.append({fault, value, qMax(0, afterSeconds), 0});
    m_triggerTimer->start();
}

void PowerBoardSim::setFaultAt(int channel, Fault fault, qint64 atMs, int value)
{
    // An afterSeconds of -1 marks a trigger due on the simulator clock at atMs.
    m_channel[channel].triggers.append({fault, value, -1, atMs});
    m_triggerTimer->start();
}

// Also called at the start of onCommand, so a trigger already due acts on that command rather than
// up to 10 ms later.
void PowerBoardSim::checkTriggers()
{
    const qint64 t = now();
    bool left = false;
    for (int ch = 0; ch < channels; ++ch) {
        QList<Trigger> &triggers = m_channel[ch].triggers;
        for (int i = 0; i < triggers.size();) {
            // The trigger is copied before removeAt, because a reference into the list would
            // dangle.
            const Trigger trigger = triggers.at(i);
            const SimController &ctl = m_controllers.at(ch);
            // A test-time trigger only fires while the controller is testing. For example, with
            // afterSeconds 5 it fires at the first check where elapsed is at least 5; if no test
            // ever runs, it waits forever.
            const bool due = trigger.afterSeconds < 0
                                 ? t >= trigger.atMs
                                 : ctl.testing() && ctl.elapsed(t) >= quint32(trigger.afterSeconds);
            if (!due) {
                ++i;
                continue;
            }
            // Removing the trigger keeps i on the next entry, so the loop does not advance i here.
            triggers.removeAt(i);
            setFault(ch, trigger.fault, trigger.value);
        }
        left = left || !m_channel[ch].triggers.isEmpty();
    }
    if (!left)
        m_triggerTimer->stop();
}

void PowerBoardSim::clearSentTestData()
{
    for (Channel &c : m_channel)
        c.sent.clear();
}

// The reply is first cut to shortReply, then zero-padded up to longReply. For a 30-byte payload
// with short 10 and long 20, this gives 10 bytes and then 10 zero bytes.
QByteArray PowerBoardSim::shapeTestData(int channel, const QByteArray &payload, Origin origin,
                                        bool log)
{
    const Channel &c = m_channel[channel];
    QByteArray out = payload;
    if (c.shortReply >= 0 && c.shortReply < out.size())
        out.truncate(c.shortReply);
    if (c.longReply > out.size())
        out = out.leftJustified(c.longReply, '\0');
    if (log)
        logTestData(channel, origin, out);
    return out;
}

// Each record keeps the time, the controller's test number, the origin, whether the payload has
// the full test-data size, its parsed figures, whether unread input was waiting on the line, and
// whether the volume was faked.
void PowerBoardSim::logTestData(int channel, Origin origin, const QByteArray &payload,
                                bool falseVolume)
{
    m_channel[channel].sent.append({now(), m_controllers.at(channel).testNumber(), origin,
                                    payload.size() == SimController::testDataSize, payload,
                                    SimController::figures(payload), m_line->pendingInput() > 0,
                                    falseVolume});
}

namespace
{
// Where the figures lie in a test-data payload ("EPS" first).
constexpr int pressureAt = 5;
constexpr int volumeAt = 11;
constexpr int deliveryAt = 11; // volume, revolutions, instantaneous and average flow
// The delivery block covers bytes 11 through 24 and ends just before the peak at 25.
constexpr int deliverySize = 14;
constexpr int peakAt = 25;
constexpr int elapsedAt = 7;

// Writes a figure of a payload in place, four bytes, low first.
void putFigure(QByteArray &payload, int at, quint32 value)
{
    // Little-endian: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        payload[at + i] = char((value >> (8 * i)) & 0xFF);
}
} // namespace

// Only the controller's own whole test data, taken during a test, is altered. Anything else passes
// through and ends a replay in progress.
QByteArray PowerBoardSim::alterFigures(int channel, const QByteArray &payload, bool *falseVolume)
{
    *falseVolume = false;
    Channel &c = m_channel[channel];
    if (!m_controllers.at(channel).testing() || payload.size() != SimController::testDataSize) {
        c.replay.clear(); // a replay ends with its test
        return payload;
    }
    QByteArray out = payload;
    // replayCount is set to -1 once a replay is gathered, so each Replay fault plays once. If
    // replaySource finds too little, the count stays and the next poll tries again.
    if (c.replay.isEmpty() && c.replayCount >= 0) {
        c.replay = replaySource(channel);
        if (!c.replay.isEmpty()) {
            c.replayCount = -1;
            log(QString("ch%1 replays %2 answers").arg(channel + 1).arg(c.replay.size()));
        }
    }
    // Each poll takes one queued answer and swaps in its delivery block, so time, pressure and
    // status stay current while the delivery figures run back.
    if (!c.replay.isEmpty())
        out.replace(deliveryAt, deliverySize, c.replay.takeFirst().mid(deliveryAt, deliverySize));
    // A 0 before any volume was reported is no volume gone back: it waits for one.
    bool delivered = false;
    // Only genuine replies of the current test whose volume was not faked count as a delivered
    // volume.
    for (const SentTestData &e : c.sent)
        delivered = delivered || (e.origin == Origin::Reply &&
                                  e.test == m_controllers.at(channel).testNumber() &&
                                  !e.falseVolume && e.figures.volume > 0);
    if (c.volumeZero > 0 && delivered) {
        --c.volumeZero;
        out.replace(volumeAt, 4, QByteArray(4, '\0'));
    }
    if (c.peakBack)
        out.replace(peakAt, 2, out.mid(pressureAt, 2));
    *falseVolume = out.mid(volumeAt, 4) != payload.mid(volumeAt, 4);
    return out;
}

// Candidates are the whole, unfaked replies of the current test, in the order they were sent.
QList<QByteArray> PowerBoardSim::replaySource(int channel)
{
    SimController &ctl = m_controllers[channel];
    QList<QByteArray> answers;
    for (const SentTestData &e : m_channel[channel].sent)
        if (e.origin == Origin::Reply && e.whole && !e.falseVolume && e.test == ctl.testNumber())
            answers.append(e.payload);
    // For other run types, the replay is the last replayCount answers, and at least two are
    // needed. With 5 answers and a count of 3 it returns answers 2 to 4; with a count of 10 it
    // returns all 5.
    if (ctl.runType() != 2) // once there is something to go back to
        return answers.size() < 2
                   ? QList<QByteArray>()
                   : answers.mid(qMax(0, answers.size() - m_channel[channel].replayCount));
    // The last bolus as the instrument saw it: the answer before its high flow, the high
    // flow, and the answer after, once there is one.
    const quint32 high = quint32(qRound64(2 * ctl.pump().basalRate * 1000.0));
    const auto isHigh = [&](int i) { return SimController::figures(answers.at(i)).instant > high; };
    // The search runs from the end for an answer that is not high right after one that is. For
    // instants L L H H L, end is 4 and from steps back to 2 and then to 1, so answers 1 to 4 are
    // returned. An empty list is returned if no high run has ended yet.
    for (int end = answers.size() - 1; end >= 1; --end) {
        if (isHigh(end) || !isHigh(end - 1))
            continue;
        int from = end - 1;
        while (from > 0 && isHigh(from - 1))
            --from;
        from = qMax(0, from - 1);
        return answers.mid(from, end - from + 1);
    }
    return {};
}

void PowerBoardSim::writeFrame(int channel, const QByteArray &frame)
{
    // Frames with no channel, such as a negative one, are never corrupted.
    const int percent = channel >= 0 ? m_channel[channel].corruptPercent : 0;
    // With 30 percent, a draw of 0..29 from the modulo corrupts the frame; one byte at a random
    // position is changed.
    if (percent > 0 && !frame.isEmpty() && int(m_random() % 100) < percent) {
        QByteArray bad = frame;
        const int at = int(m_random() % quint32(bad.size()));
        // Any other value: a byte that stays what it was is no corruption.
        bad[at] = char(quint8(bad.at(at)) ^ quint8(1 + m_random() % 255));
        log(QString("ch%1 corrupts byte %2 of %3")
                .arg(channel + 1)
                .arg(at)
                .arg(QString::fromLatin1(frame.toHex(' '))));
        m_line->write(bad);
        return;
    }
    m_line->write(frame);
}

void PowerBoardSim::babble(int channel)
{
    // c refers to the same entry as m_channel[channel], which is written below. Silent does not
    // stop babbling; only being absent or having the reset line low does.
    const Channel &c = m_channel[channel];
    m_gpio->update();
    if (c.absent || !m_gpio->resetHigh(channel))
        return;
    const QByteArray payload =
        shapeTestData(channel, m_controllers[channel].testData(now()), Origin::Babble);
    // Babble frames have their own sequence counter, apart from m_txSeq, and they never wait for
    // an acknowledgement.
    const int seq = c.babbleSeq;
    m_channel[channel].babbleSeq = SimFrame::nextSequence(seq);
    log(QString("ch%1 babbles %2").arg(channel + 1).arg(seq));
    writeFrame(channel, SimFrame::encode(seq, payload));
}

void PowerBoardSim::setAbsent(int channel, bool absent)
{
    m_channel[channel].absent = absent;
}

void PowerBoardSim::setSilent(int channel, bool silent)
{
    m_channel[channel].silent = silent;
}

void PowerBoardSim::setSilentDuringTest(int channel, int fromSeconds, int forSeconds)
{
    m_channel[channel].silentFrom = fromSeconds;
    m_channel[channel].silentFor = forSeconds;
}

void PowerBoardSim::setLineStalled(bool stalled)
{
    m_line->setStalled(stalled);
}

int PowerBoardSim::lineOutputFlushes() const
{
    return m_line->outputFlushes();
}

// A positive count drops that many acknowledgements. A negative one drops every acknowledgement
// until reset, because acknowledgeCommand only counts positive values down.
void PowerBoardSim::setDropAcks(int channel, int count)
{
    m_channel[channel].dropAcks = count;
}

// Gaps are measured between the channel's exact payload matches from fromMs on, including the
// stretch from fromMs to the first and from the last to now. Commands at 100 and 250 with fromMs 0
// and now at 300 give gaps of 100, 150 and 50, so the result is 150. With no match, the result is
// now minus fromMs.
qint64 PowerBoardSim::longestGap(int channel, const QByteArray &payload, qint64 fromMs) const
{
    qint64 last = fromMs;
    qint64 longest = 0;
    for (const Command &c : m_commands) {
        if (c.channel != channel || c.payload != payload || c.atMs < fromMs)
            continue;
        longest = qMax(longest, c.atMs - last);
        last = c.atMs;
    }
    return qMax(longest, wallMs() - last);
}

void PowerBoardSim::setNakWithStrayAck(int channel, bool on)
{
    m_channel[channel].nakWithStrayAck = on;
}

// m_faults collects what the other side of the line did wrong, as seen by the simulator.
void PowerBoardSim::fault(const QString &what)
{
    m_faults.append(what);
    log("fault: " + what);
}

void PowerBoardSim::log(const QString &line) const
{
    if (m_verbose)
        std::fprintf(stderr, "powerboard_sim: %6lld ms: %s\n", wallMs(), qPrintable(line));
}

// m_inFrame and m_frame persist between calls, so a frame split across reads is put back together.
void PowerBoardSim::onBytes(const QByteArray &bytes)
{
    QByteArray console;
    for (char c : bytes) {
        // A new start byte inside a frame discards the partial frame and begins again.
        if (c == SimFrame::STX) {
            if (m_inFrame)
                fault("frame cut short by a new start byte");
            m_inFrame = true;
            m_frame.clear();
        } else if (c == SimFrame::ETX && m_inFrame) {
            m_inFrame = false;
            onFrame(m_frame);
        } else if (m_inFrame) {
            m_frame.append(c);
        } else {
            fault(QString("byte %1 outside a frame").arg(quint8(c), 2, 16, QChar('0')));
            console.append(c);
        }
    }
    // Stray bytes are console input. They are answered once per read, after all the frames in it,
    // by the console of the listening channel.
    if (console.isEmpty())
        return;
    m_gpio->update();
    const int ch = m_gpio->listeningChannel();
    if (ch >= 0 && answers(ch))
        m_line->write(m_consoles[ch].answer(console));
}

void PowerBoardSim::setConsole(SimConsole::Mode mode)
{
    for (SimConsole &console : m_consoles)
        console.setMode(mode);
}

void PowerBoardSim::onFrame(const QByteArray &inner)
{
    // Chip-select and reset writes made before these bytes were sent must count.
    m_gpio->update();
    // Releases are noted before the command is handled, so overhear sees a chip-select that went
    // high just before it.
    noteReleases();
    const SimFrame::Received r = SimFrame::decode(inner);
    switch (r.kind) {
    case SimFrame::Received::Ack:
        for (int ch = 0; ch < channels; ++ch) {
            Channel &c = m_channel[ch];
            // A channel that answered another's command waits for this ACK of its own answer, then
            // acknowledges the command it overheard.
            if (c.overheardSeq >= 0 && r.seq == c.overheardSeq) {
                // Its answer taken, it acknowledges the command it was not meant to hear.
                c.overheardSeq = -1;
                writeFrame(ch, SimFrame::acknowledgement(SimFrame::ACK, c.overheardCommandSeq));
            }
        }
        if (m_pending.active && r.seq == m_txSeq) {
            m_replyTimer->stop();
            // The board's sequence number only moves on when an answer is acknowledged. A double
            // reply used the next number as well, so both are skipped.
            m_txSeq = SimFrame::nextSequence(m_txSeq);
            if (m_pending.copySent)
                m_txSeq = SimFrame::nextSequence(m_txSeq);
            endExchange();
        }
        return;
    case SimFrame::Received::Nak:
        if (m_pending.active) {
            // A NAK resends at once and counts as a try. At the last try it ends the exchange as
            // never acknowledged.
            m_replyTimer->stop();
            replyTimeout();
        }
        return;
    case SimFrame::Received::Bad: {
        fault("bad frame " + inner.toHex(' '));
        const int ch = m_gpio->listeningChannel();
        if (ch >= 0 && answers(ch))
            writeFrame(ch, SimFrame::acknowledgement(SimFrame::NAK, m_lastRxSeq));
        return;
    }
    case SimFrame::Received::Data:
        onCommand(r.seq, r.payload);
        return;
    }
}

bool PowerBoardSim::answers(int channel)
{
    const Channel &c = m_channel[channel];
    if (c.absent || c.silent)
        return false;
    const SimController &ctl = m_controllers.at(channel);
    // For example, silentFrom 10 and silentFor 5 keep the channel mute for test seconds 10 to 14.
    // A negative silentFor keeps it mute from 10 to the end of the test, and a negative silentFrom
    // turns the window off.
    if (c.silentFrom >= 0 && ctl.testing()) {
        const int t = int(ctl.elapsed(now()));
        if (t >= c.silentFrom && (c.silentFor < 0 || t < c.silentFrom + c.silentFor))
            return false;
    }
    return true;
}

void PowerBoardSim::onCommand(int seq, const QByteArray &payload)
{
    checkTriggers();
    // -1 means no controller is selected and -2 means several; in both cases nobody answers.
    int ch = m_gpio->listeningChannel();
    // A controller selected a moment ago is not listening yet: the command reaches nobody,
    // and the next copy of it is the first the controller hears.
    if (ch >= 0 && m_channel[ch].unsettledMs > 0 &&
        m_gpio->selectedForNs(ch) < qint64(m_channel[ch].unsettledMs) * 1000000) {
        ++m_channel[ch].missedUnsettled;
        log(QString("ch%1 misses %2 %3 us after its chip-select went low")
                .arg(ch + 1)
                .arg(printable(payload))
                .arg(m_gpio->selectedForNs(ch) / 1000));
        ch = -1;
    }
    // A command is a retransmission only if both the sequence and the payload match the last one
    // the same channel acted on.
    const bool repeated =
        ch >= 0 && m_channel[ch].lastSeq == seq && m_channel[ch].lastPayload == payload;
    // Every command is recorded, including those nobody hears.
    m_commands.append({ch, seq, payload, repeated, wallMs()});
    emit commandReceived(ch, payload);
    if (ch == -2)
        fault("several controllers selected for " + QString::fromLatin1(payload.toHex(' ')));
    log(QString("ch%1 <- %2%3")
            .arg(ch + 1)
            .arg(printable(payload))
            .arg(repeated ? " (again)" : ""));
    // Other controllers' faults come first on the line: they were listening already.
    for (int other = 0; other < channels; ++other) {
        Channel &c = m_channel[other];
        if (other == ch || c.copyNext.isEmpty())
            continue;
        // The copy is taken out before the checks, so a late copy that cannot be sent is lost
        // rather than kept for later.
        const QByteArray copy = std::exchange(c.copyNext, QByteArray());
        if (!answers(other) || !m_gpio->resetHigh(other))
            continue;
        if (c.copyIsTestData)
            logTestData(other, Origin::LateRepeat, copy);
        log(QString("ch%1 sends a copy of its answer on another channel's command").arg(other + 1));
        writeFrame(other, SimFrame::encode(freshSequence(other), copy));
    }
    overhear(ch, seq, payload);
    if (ch >= 0 && payload == "I4")
        mimic(ch);
    // Nothing is written for an unheard command, so the instrument sees no acknowledgement and
    // retries.
    if (ch < 0 || !answers(ch))
        return;

    // A new command ends any answer still waiting for its acknowledgement.
    m_replyTimer->stop();
    // m_txSeq is not advanced here, so the next answer reuses the sequence number of the one that
    // was dropped.
    m_pending.active = false;

    Channel &c = m_channel[ch];
    if (c.nakWithStrayAck) {
        // The sequence number before the command's: never the frame that is out.
        const int stray = seq == SimFrame::firstSequence ? SimFrame::lastSequence : seq - 1;
        log(QString("ch%1 NAK and a stray ACK of %2").arg(ch + 1).arg(stray));
        writeFrame(ch, SimFrame::acknowledgement(SimFrame::NAK, seq) +
                           SimFrame::acknowledgement(SimFrame::ACK, stray));
        return;
    }
    if (c.nakOnly) {
        writeFrame(ch, SimFrame::acknowledgement(SimFrame::NAK, seq));
        return;
    }
    if (!c.ignoredCommand.isEmpty() && payload.startsWith(c.ignoredCommand)) {
        ++c.ignoredFrames;
        log(QString("ch%1 ignores %2").arg(ch + 1).arg(printable(payload)));
        return;
    }
    // Only an exact "I2" payload is refused; refusals are counted in refusedStarts.
    if (c.refuseStart >= 0 && payload == "I2") {
        ++c.refusedStarts;
        const int before = seq == SimFrame::firstSequence ? SimFrame::lastSequence : seq - 1;
        log(QString("ch%1 refuses the start").arg(ch + 1));
        writeFrame(ch, c.refuseStart == 0 ? SimFrame::acknowledgement(SimFrame::ACK, before)
                                          : SimFrame::acknowledgement(SimFrame::NAK, seq));
        return;
    }
    // Only commands the channel takes on set m_lastRxSeq, which is what a NAK of a bad frame
    // refers to.
    m_lastRxSeq = seq;
    QByteArray reply;
    bool testData = c.lastReplyIsTestData;
    if (repeated) {
        reply = c.lastReply; // a retransmission: answer again, do not act twice
    } else {
        const int faultsBefore = m_controllers[ch].faults();
        reply = m_controllers[ch].handle(payload, now());
        // The "EPS" prefix marks test data; other replies are never logged as test data.
        testData = reply.startsWith("EPS");
        Origin origin = Origin::Reply;
        reply = replyFaults(ch, reply, &origin);
        c.lastReplyOrigin = origin;
        bool falseVolume = false;
        // Logged when it reaches the line (a slow answer may never). Figures that run back
        // are a fault of the controller's own answers, not of a stale or leaping one.
        if (testData)
            reply = shapeTestData(
                ch, origin == Origin::Reply ? alterFigures(ch, reply, &falseVolume) : reply, origin,
                false);
        c.lastReplyFalseVolume = falseVolume;
        // A new flag is made per new reply, shared by every send of it, so a retransmitted or slow
        // answer is logged only once.
        c.lastReplyLogged = std::make_shared<bool>(false);
        if (m_controllers[ch].faults() != faultsBefore)
            fault(QString("ch%1 unknown command %2")
                      .arg(ch + 1)
                      .arg(QString::fromLatin1(payload.toHex(' '))));
        // The cache is updated only for new commands, so a retransmission always gets the exact
        // bytes of the first answer.
        c.lastSeq = seq;
        c.lastPayload = payload;
        c.lastReply = reply;
        c.lastReplyIsTestData = testData;
    }
    // A slow answer may reach the line after a newer one was made: it is logged then all
    // the same, once however often it is sent.
    const std::shared_ptr<bool> logged = c.lastReplyLogged;
    const Origin origin = c.lastReplyOrigin;
    const bool falseVolume = c.lastReplyFalseVolume;
    const auto send = [this, ch, seq, reply, testData, logged, origin, falseVolume] {
        if (testData && !*logged) {
            logTestData(ch, origin, reply, falseVolume);
            *logged = true;
        }
        answerCommand(ch, seq, reply, testData);
    };
    // A slow answer is sent only if the channel is still the one listening when the delay ends,
    // and it still answers then.
    if (c.slowMs > 0) {
        QTimer::singleShot(c.slowMs, Qt::PreciseTimer, this, [this, ch, send] {
            m_gpio->update();
            // Deselected meanwhile, its answer never reaches the line.
            if (m_gpio->listeningChannel() == ch && answers(ch))
                send();
        });
        return;
    }
    send();
}

// An empty reply has nothing to confirm, so the command is acknowledged at once; otherwise the
// acknowledgement waits for the answer's.
void PowerBoardSim::answerCommand(int channel, int seq, const QByteArray &reply, bool testData)
{
    if (reply.isEmpty())
        acknowledgeCommand(channel, seq);
    else
        sendReply(channel, seq, reply, testData);
}

void PowerBoardSim::sendReply(int channel, int commandSeq, const QByteArray &reply, bool testData)
{
    // Only one answer can be pending, across all channels, and sending a new one replaces it.
    m_pending.active = true;
    m_pending.channel = channel;
    m_pending.commandSeq = commandSeq;
    m_pending.frame = SimFrame::encode(m_txSeq, reply);
    m_pending.payload = reply;
    m_pending.testData = testData;
    // The first send counts as try 1, so replyTimeout resends at most twice.
    m_pending.tries = 1;
    m_pending.copySent = false;
    writeFrame(channel, m_pending.frame);
    if (m_channel[channel].doubleReply) {
        // The copy is a frame of its own, not a retransmission the link could tell.
        m_pending.copySent = true;
        if (m_pending.testData)
            logTestData(channel, Origin::DoubleReply, reply);
        writeFrame(channel, SimFrame::encode(SimFrame::nextSequence(m_txSeq), reply));
    }
    m_replyTimer->start(replyAckTimeoutMs);
}

// Each resend is the same frame with the same sequence number. After the last try, the command is
// acknowledged anyway, but m_txSeq does not move.
void PowerBoardSim::replyTimeout()
{
    if (!m_pending.active)
        return;
    if (m_pending.tries < replyTries) {
        ++m_pending.tries;
        writeFrame(m_pending.channel, m_pending.frame);
        m_replyTimer->start(replyAckTimeoutMs);
        return;
    }
    fault(QString("ch%1 answer never acknowledged").arg(m_pending.channel + 1));
    endExchange();
}

void PowerBoardSim::endExchange()
{
    m_pending.active = false;
    const int ch = m_pending.channel;
    acknowledgeCommand(ch, m_pending.commandSeq);
    // The answer is kept to be resent on the next command meant for another channel; see
    // onCommand.
    if (m_channel[ch].lateCopy) {
        m_channel[ch].copyNext = m_pending.payload;
        m_channel[ch].copyIsTestData = m_pending.testData;
    }
    const int delay = m_channel[ch].lateRepeatMs;
    if (delay < 0)
        return;
    const QByteArray frame = m_pending.frame;
    const QByteArray payload = m_pending.payload;
    const bool testData = m_pending.testData;
    // At send time only being absent stops the late copy; silence and the reset line are not
    // checked.
    QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, ch, frame, payload, testData] {
        if (m_channel[ch].absent)
            return;
        if (testData)
            logTestData(ch, Origin::LateRepeat, payload);
        log(QString("ch%1 repeats its answer late").arg(ch + 1));
        writeFrame(ch, frame);
    });
}

void PowerBoardSim::acknowledgeCommand(int channel, int seq)
{
    Channel &c = m_channel[channel];
    if (c.dropAcks != 0) {
        if (c.dropAcks > 0)
            --c.dropAcks;
        log(QString("ch%1 acknowledgement dropped").arg(channel + 1));
        return;
    }
    writeFrame(channel, SimFrame::acknowledgement(SimFrame::ACK, seq));
}

// The number skips m_txSeq and the one after it, which a pending answer and its double copy may
// carry. For example, if ownSeq equals m_txSeq, it skips twice, and the counter continues after
// the number chosen.
int PowerBoardSim::freshSequence(int channel)
{
    Channel &c = m_channel[channel];
    int seq = c.ownSeq;
    while (seq == m_txSeq || seq == SimFrame::nextSequence(m_txSeq))
        seq = SimFrame::nextSequence(seq);
    c.ownSeq = SimFrame::nextSequence(seq);
    return seq;
}

// A release is stamped when the next frame shows chip-select no longer low, not when the line
// actually changed. Selecting the channel again clears the stamp.
void PowerBoardSim::noteReleases()
{
    for (int ch = 0; ch < channels; ++ch) {
        Channel &c = m_channel[ch];
        const bool selected = m_gpio->chipSelectLow(ch);
        if (c.lastSelected && !selected)
            c.releasedAtMs = wallMs();
        if (selected)
            c.releasedAtMs = -1;
        c.lastSelected = selected;
    }
}

void PowerBoardSim::overhear(int listening, int seq, const QByteArray &payload)
{
    for (int ch = 0; ch < channels; ++ch) {
        Channel &c = m_channel[ch];
        // Only a channel released within lateReleaseMs of now, still out of reset and answering,
        // overhears. The command's own channel never does.
        if (ch == listening || c.lateReleaseMs <= 0 || c.releasedAtMs < 0 ||
            wallMs() - c.releasedAtMs > c.lateReleaseMs || !m_gpio->resetHigh(ch) || !answers(ch))
            continue;
        // It answers as it would its own command, without carrying it out: its own figures
        // to a poll, its state to anything else.
        SimController &ctl = m_controllers[ch];
        QByteArray answer;
        if (payload == "I4")
            answer = shapeTestData(ch, ctl.testData(now()), Origin::Overheard);
        else
            answer = QByteArray("ES") + char(ctl.status());
        // The answer's sequence is remembered so that its ACK, seen in onFrame, triggers the ACK
        // of the overheard command.
        c.overheardSeq = freshSequence(ch);
        c.overheardCommandSeq = seq;
        log(QString("ch%1 answers another channel's %2").arg(ch + 1).arg(printable(payload)));
        // No count is kept when nobody was listening, such as for a missed unsettled command.
        if (listening >= 0)
            ++m_channel[listening].answeredByOthers;
        writeFrame(ch, SimFrame::encode(c.overheardSeq, answer));
    }
}

QByteArray PowerBoardSim::replyFaults(int channel, QByteArray reply, Origin *origin)
{
    Channel &c = m_channel[channel];
    const SimController &ctl = m_controllers.at(channel);
    // A change in the controller's test number is taken as a test start; this is checked for every
    // reply, test data or not.
    if (ctl.testNumber() != c.testsSeen) {
        // A test was started: the first poll is answered with the last one's data.
        c.testsSeen = ctl.testNumber();
        // Only data from a previous test's running state is reused, and only when one exists.
        if (c.staleStart && !c.lastRunningData.isEmpty())
            c.staleNext = c.lastRunningData;
    }
    if (!reply.startsWith("EPS"))
        return reply;
    if (!c.staleNext.isEmpty()) {
        *origin = Origin::StaleReply;
        log(QString("ch%1 answers with its test before's data").arg(channel + 1));
        return std::exchange(c.staleNext, QByteArray());
    }
    // Data is stored only when its status is past Prime, so the stale answer comes from a running
    // test.
    if (SimController::figures(reply).status > SimController::Prime)
        c.lastRunningData = reply;
    // This fires once: 30 s with a leap of 5 reads 35 s, and then the fault is off.
    if (c.countLeap > 0 && ctl.testing() && reply.size() >= elapsedAt + 4) {
        const quint32 elapsed = SimController::figures(reply).elapsed + quint32(c.countLeap);
        putFigure(reply, elapsedAt, elapsed);
        c.countLeap = -1;
        *origin = Origin::CountLeap;
        log(QString("ch%1 says %2 s").arg(channel + 1).arg(elapsed));
    }
    return reply;
}

// An invalid target, or the channel itself, turns mimicking off, though the log still prints the
// target given. A negative fromCount becomes 0, and a negative toCount has no upper bound.
void PowerBoardSim::setMimic(int channel, int target, int fromCount, int toCount)
{
    Channel &c = m_channel[channel];
    c.mimicTarget = target >= 0 && target < channels && target != channel ? target : -1;
    c.mimicFrom = qMax(0, fromCount);
    c.mimicTo = toCount;
    log(QString("ch%1 mimics ch%2 from %3 s to %4 s")
            .arg(channel + 1)
            .arg(target + 1)
            .arg(fromCount)
            .arg(toCount));
}

void PowerBoardSim::clearMimic(int channel)
{
    m_channel[channel].mimicTarget = -1;
}

// Runs on each "I4" poll to target while it is testing. Every channel mimicking it within its
// count window sends target's data with 10 more volume, logged as Overheard with false volume.
// Silence is not checked here; being absent or having the reset line low stops it.
void PowerBoardSim::mimic(int target)
{
    SimController &victim = m_controllers[target];
    if (!victim.testing())
        return;
    const qint64 count = victim.elapsed(now());
    for (int other = 0; other < channels; ++other) {
        const Channel &c = m_channel[other];
        // For example, from 10 to 20 answers polls at counts 10 through 20; with to -1 it answers
        // every poll from 10 on.
        if (other == target || c.mimicTarget != target || c.absent || !m_gpio->resetHigh(other) ||
            count < c.mimicFrom || (c.mimicTo >= 0 && count > c.mimicTo))
            continue;
        QByteArray answer = victim.testData(now());
        putFigure(answer, volumeAt, SimController::figures(answer).volume + 10);
        logTestData(other, Origin::Overheard, answer, true);
        log(QString("ch%1 answers ch%2's poll with its figures and 10 ul more")
                .arg(other + 1)
                .arg(target + 1));
        writeFrame(other, SimFrame::encode(freshSequence(other), answer));
    }
}
