#include "RoadSchedule.h"

#include "DataManager.h"

#include <QStringList>

#include <random>

namespace
{

// A number in [low, high], from the schedule's generator only.
int pick(std::mt19937 &random, int low, int high)
{
    return low + int(random() % quint32(high - low + 1));
}

bool chance(std::mt19937 &random, int percent)
{
    return pick(random, 0, 99) < percent;
}

// What a fault's value means, chosen for each kind: the delay of a late repeat lands in
// the next exchange's chip-select settle or just after, babble comes faster than the
// poll, replies are cut or padded around the whole record's 30 bytes, a volume runs back in
// one reply or a few, a replay sends a few replies again.
int valueFor(std::mt19937 &random, const QString &name)
{
    if (name == QLatin1String("late-repeat"))
        return pick(random, 1, 12);
    if (name == QLatin1String("babble"))
        return pick(random, 40, 700);
    if (name == QLatin1String("short-reply"))
        return pick(random, 3, 29);
    if (name == QLatin1String("long-reply"))
        return pick(random, 31, 64);
    if (name == QLatin1String("corrupt"))
        return pick(random, 5, 60);
    if (name == QLatin1String("slow"))
        return pick(random, 150, 1300);
    // Settling times a controller may need, within what the instrument waits.
    if (name == QLatin1String("unsettled"))
        return pick(random, 1, 4);
    if (name == QLatin1String("volume-zero"))
        return pick(random, 1, 2);
    if (name == QLatin1String("replay"))
        return pick(random, 2, 6);
    if (name == QLatin1String("count-leap"))
        return pick(random, 6, 40);
    if (name == QLatin1String("late-release"))
        return pick(random, 8, 40);
    return 1;
}

const QString absent = QStringLiteral("absent");
const QString dropAcks = QStringLiteral("drop-acks");
const QString nakWithStrayAck = QStringLiteral("nak-with-stray-ack");
const QString refuseStart = QStringLiteral("refuse-start");
const QString ignoreFrame = QStringLiteral("ignore-frame");

// When a fault most schedules go without is set and cleared: from power-on (that percent of
// them) or at up to latestMs; cleared (that percent of them) after shortestMs to longestMs.
struct LoneTiming {
    int fromPowerOnPercent;
    int latestMs;
    int clearedPercent;
    int shortestMs;
    int longestMs;
};

// Such a fault, on a channel with a fault already (the healthy ones stay healthy); its value
// is the caller's to draw next, from the same generator.
RoadSchedule::Fault loneFault(std::mt19937 &random, const RoadSchedule &s, const QString &name,
                              const LoneTiming &timing)
{
    RoadSchedule::Fault f;
    f.channel = s.faults.at(pick(random, 0, s.faults.size() - 1)).channel;
    f.name = name;
    f.fromPowerOn = chance(random, timing.fromPowerOnPercent);
    f.atMs = pick(random, 0, timing.latestMs);
    if (chance(random, timing.clearedPercent))
        f.forMs = pick(random, timing.shortestMs, timing.longestMs);
    return f;
}

} // namespace

RoadSchedule RoadSchedule::make(quint32 seed)
{
    std::mt19937 random(seed);
    RoadSchedule s;
    s.seed = seed;
    s.fromPc = chance(random, 50);
    s.clockFactor = pick(random, 4, 8);
    s.clearsAfterStop = chance(random, 30);
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        const int count = chance(random, 25) ? 2 : 1;
        for (int n = 0; n < count; ++n) {
            Test t;
            t.type = TestType(pick(random, 0, 2));
            t.duration = pick(random, 3, 8) * s.clockFactor;
            if (chance(random, 25))
                t.stopAt = pick(random, 2, qMax(2, t.duration - 2));
            t.pumpType = chance(random, 40) ? 1 : 0;
            t.pressureRise = pick(random, 40, 160);
            if (!s.fromPc && n > 0) {
                // By hand a channel's next test is set up as its last one was.
                const Test &first = s.tests[ch].first();
                t.type = first.type;
                t.duration = first.duration;
                t.pumpType = first.pumpType;
            }
            s.tests[ch].append(t);
        }
    }

    // One or two controllers misbehave; the others are the healthy ones the invariants
    // watch for waiting.
    const QStringList kinds = faultNames();
    const int faulty = chance(random, 35) ? 2 : 1;
    QList<int> channels = {0, 1, 2, 3};
    for (int n = 0; n < faulty; ++n) {
        const int channel = channels.takeAt(pick(random, 0, channels.size() - 1));
        const int faults = chance(random, 30) ? 2 : 1;
        for (int k = 0; k < faults; ++k) {
            Fault f;
            f.channel = channel;
            f.name = kinds.at(pick(random, 0, kinds.size() - 1));
            f.fromPowerOn = f.name == absent || chance(random, 10);
            f.atMs = pick(random, 0, 6000);
            if (f.name != absent && chance(random, 50))
                f.forMs = pick(random, 300, 4000);
            f.value = valueFor(random, f.name);
            s.faults.append(f);
        }
    }

    // From a generator of their own, so that the draws above name the same schedules as
    // before these were drawn.
    std::mt19937 soundRandom(seed ^ 0x5f3759dfu);
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        Sound &sound = s.sound[ch];
        const bool late = chance(soundRandom, 40);
        const int lateKind = pick(soundRandom, 1, 3);
        // Begun in time for the instrument to see it begin within the time it allows: its
        // next poll comes up to one and a half seconds later, on the road's faster clock as
        // many times longer.
        const int latest = int(DataManager::FIRST_COUNT_WITHIN_MS) - 2 * 1500 * s.clockFactor;
        const int lateMs =
            qMin(latest, pick(soundRandom, 1, 20) * 1000 + pick(soundRandom, 0, 999));
        const int afterRelease = chance(soundRandom, 60) ? pick(soundRandom, 1, 3) : 0;
        const bool releasedAbove = chance(soundRandom, 50);
        if (!s.healthy(ch))
            continue;
        if (late) {
            sound.lateCount = lateKind;
            sound.lateCountMs = lateMs;
        }
        sound.afterRelease = afterRelease;
        sound.releasedPressure = releasedAbove ? 5.0 : -1.5;
    }

    // Drawn after everything else, so that a seed keeps the tests and faults it had.
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        if (chance(random, 50))
            s.sound[ch].clockPermille = pick(random, -50, 50);
        if (chance(random, 30)) {
            s.sound[ch].settleAt = pick(random, 1, 40);
            s.sound[ch].settleBackUl = pick(random, 1, 15);
        }
    }
    if (chance(random, 20)) {
        s.mimic.channel = s.faults.first().channel;
        QList<int> others = {0, 1, 2, 3};
        others.removeAll(s.mimic.channel);
        s.mimic.target = others.at(pick(random, 0, others.size() - 1));
        s.mimic.from = pick(random, 2, 40);
        s.mimic.to = s.mimic.from + pick(random, 2 * s.clockFactor, 60);
    }

    // Faults most schedules go without, each from a generator of its own, so that every draw
    // above names the same schedules as before it was drawn.
    // A controller that refuses its starts: mostly before the channel's first start (from
    // 1.5 s on), which it then meets.
    std::mt19937 refuseRandom(seed ^ 0x2545f491u);
    if (chance(refuseRandom, 25)) {
        Fault f = loneFault(refuseRandom, s, refuseStart, {40, 4000, 30, 2000, 8000});
        f.value = pick(refuseRandom, 0, 1); // an ACK of the frame before, or a NAK
        s.faults.append(f);
    }
    // A controller that answers its polls but never hears one kind of frame, mostly the
    // settings or the stop a start goes out behind: from power-on or around the channels'
    // first starts, and mostly kept, so that it meets a start and outlasts the instrument's
    // tries.
    std::mt19937 ignoreRandom(seed ^ 0x68e31da4u);
    if (chance(ignoreRandom, 30)) {
        Fault f = loneFault(ignoreRandom, s, ignoreFrame, {30, 5000, 25, 1000, 10000});
        // Settings (0) and stop (1) hold a start back; a prime (2) delays it; a start (3)
        // goes unacknowledged.
        f.value = chance(ignoreRandom, 80) ? pick(ignoreRandom, 0, 1) : pick(ignoreRandom, 2, 3);
        s.faults.append(f);
    }
    return s;
}

void RoadSchedule::applySound(PowerBoardSim &sim) const
{
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        const Sound &s = sound[ch];
        SimController &controller = sim.controller(ch);
        controller.setLateCount(SimController::LateCount(s.lateCount), s.lateCountMs);
        controller.setAfterRelease(SimController::AfterRelease(s.afterRelease));
        controller.pump().releasedPressure = s.releasedPressure;
        controller.setClockRate(1.0 + s.clockPermille / 1000.0);
        controller.setSettleBack(s.settleAt, s.settleBackUl);
        // A reading settles back on a slow pump: there it stays below the highest one for
        // many polls.
        if (s.settleAt >= 0) {
            controller.pump().rate = 1.0;
            controller.pump().basalRate = 1.0;
        }
    }
    if (mimic.channel >= 0)
        sim.setMimic(mimic.channel, mimic.target, mimic.from, mimic.to);
}

QStringList RoadSchedule::faultNames()
{
    QStringList names;
    for (PowerBoardSim::Fault f : PowerBoardSim::allFaults())
        names << PowerBoardSim::faultName(f);
    // Drawn on their own (see make).
    names.removeAll(refuseStart);
    names.removeAll(ignoreFrame);
    names << dropAcks << nakWithStrayAck;
    return names;
}

void RoadSchedule::apply(PowerBoardSim &sim, const Fault &fault, bool on)
{
    PowerBoardSim::Fault named;
    if (PowerBoardSim::faultFromName(fault.name, &named)) {
        if (on)
            sim.setFault(fault.channel, named, fault.value);
        else
            sim.clearFault(fault.channel, named);
    } else if (fault.name == dropAcks) {
        sim.setDropAcks(fault.channel, on ? -1 : 0);
    } else if (fault.name == nakWithStrayAck) {
        sim.setNakWithStrayAck(fault.channel, on);
    }
}

bool RoadSchedule::restarts(const Fault &fault)
{
    return fault.name.startsWith(QLatin1String("reset-"));
}

bool RoadSchedule::healthy(int channel) const
{
    for (const Fault &f : faults)
        if (f.channel == channel)
            return false;
    return true;
}

QString RoadSchedule::describe() const
{
    static const char *const typeNames[] = {"flow", "occlusion", "PCA"};
    QStringList lines;
    lines << QStringLiteral("seed %1: %2, controllers' clock x%3")
                     .arg(seed)
                     .arg(fromPc ? QStringLiteral("from a PC") : QStringLiteral("by hand"))
                     .arg(clockFactor) +
                 (clearsAfterStop ? QStringLiteral(", figures cleared after a stop") : QString());
    for (int ch = 0; ch < PowerBoardSim::channels; ++ch) {
        QStringList tests;
        for (const Test &t : this->tests[ch]) {
            QString d = QString::fromLatin1(typeNames[t.type]);
            if (t.type == Occlusion)
                d += t.pumpType ? QStringLiteral(" auto-reverse") : QStringLiteral(" manual");
            else
                d += QStringLiteral(" %1 s").arg(t.duration);
            if (t.stopAt >= 0)
                d += QStringLiteral(", stopped at %1 s").arg(t.stopAt);
            tests << d;
        }
        static const char *const lateNames[] = {"", "standing at 0", "standing at 1", "priming"};
        static const char *const releaseNames[] = {"goes on", "restarts", "stands", "stands, idle"};
        const Sound &so = sound[ch];
        QString how;
        if (so.lateCount != 0)
            how += QStringLiteral("; counts %1 ms late, %2")
                       .arg(so.lateCountMs)
                       .arg(QString::fromLatin1(lateNames[so.lateCount]));
        how += QStringLiteral("; after a release its count %1, the line at %2 mmHg")
                   .arg(QString::fromLatin1(releaseNames[so.afterRelease]))
                   .arg(so.releasedPressure);
        if (so.clockPermille != 0)
            how += QStringLiteral("; clock %1 %").arg(so.clockPermille / 10.0, 0, 'f', 1);
        if (so.settleAt >= 0)
            how += QStringLiteral("; reading settles back %1 ul at %2 s")
                       .arg(so.settleBackUl)
                       .arg(so.settleAt);
        lines << QStringLiteral("  channel %1: %2%3")
                     .arg(ch + 1)
                     .arg(tests.join(QStringLiteral("; then ")))
                     .arg(how);
    }
    if (mimic.channel >= 0)
        lines << QStringLiteral("  channel %1: mimics channel %2's answers from %3 s to %4 s")
                     .arg(mimic.channel + 1)
                     .arg(mimic.target + 1)
                     .arg(mimic.from)
                     .arg(mimic.to);
    for (const Fault &f : faults) {
        QString when = f.fromPowerOn ? QStringLiteral("from power-on")
                                     : QStringLiteral("at %1 ms").arg(f.atMs);
        if (f.forMs >= 0)
            when += QStringLiteral(" for %1 ms").arg(f.forMs);
        lines << QStringLiteral("  channel %1: %2 (%3) %4")
                     .arg(f.channel + 1)
                     .arg(f.name)
                     .arg(f.value)
                     .arg(when);
    }
    return lines.join(QLatin1Char('\n'));
}
