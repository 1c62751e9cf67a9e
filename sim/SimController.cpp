/*
 * Simulates one channel controller of the power board. It models a test's delivered volume, line
 * pressure and elapsed count over time, and answers each command payload with status bytes or a
 * test-data record. handle() dispatches commands: the start command runs startTest(), the stop,
 * prime and drain commands first run freeze(), and the poll calls testData(), which gets its
 * figures from measure() at the time since the start. reset() returns the controller to its
 * power-on state but keeps the pump, fault count, firmware behaviour and identity. figures()
 * decodes a record at the same fixed offsets that testData() writes.
 */
#include "SimController.h"

#include <QString>
#include <QtMath>
#include <algorithm>

namespace
{
constexpr double ripple = 0.03;       // relative flow ripple of the pump mechanism
constexpr double ripplePeriod = 20.0; // s per ripple
// measure() uses this after a release: a line held at 300 mmHg gives back 0.0006 × 300 = 0.18 ml,
// reported as 180.
constexpr double compliance = 0.0006; // ml the blocked line holds per mmHg
constexpr double releaseTime = 3.0;   // s for the line to relax after a blockage is released

void put8(QByteArray &b, quint8 v)
{
    b.append(char(v));
}
// Little-endian, low byte first; figures() reads fields back in the same order.
void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
// Rounds to thousandths, and zero or negative input becomes 0; 0.25 ml gives 250.
quint32 milli(double v)
{
    return v <= 0 ? 0u : quint32(qRound64(v * 1000.0));
}
// Clamped to the qint16 range; 12.34 mmHg gives 123.
qint16 tenths(double mmHg)
{
    return qint16(qBound(-32768.0, std::round(mmHg * 10.0), 32767.0));
}

// Six bytes: minute, hour, day and month as single bytes, then the year as a little-endian 16-bit
// value.
QByteArray picDate(int minute, int hour, int day, int month, int year)
{
    QByteArray b;
    put8(b, quint8(minute));
    put8(b, quint8(hour));
    put8(b, quint8(day));
    put8(b, quint8(month));
    put16(b, quint16(year));
    return b;
}
} // namespace

SimController::SimController(int channel) : m_channel(channel) {}

void SimController::reset()
{
    const Pump pump = m_pump; // the pump on the channel is not part of the controller
    const int channel = m_channel;
    const int faults = m_faults;
    const bool clears = m_clearsAfterStop; // firmware behaviour, not state
    const LateCount lateCount = m_lateCount;
    const int lateCountMs = m_lateCountMs;
    const AfterRelease afterRelease = m_afterRelease;
    const double clockRate = m_clockRate; // hardware, as the pump's settling is
    const int settleAt = m_settleAt;
    const int settleBack = m_settleBack;
    const QByteArray versions = m_versions;
    const QByteArray serial = m_serial;
    const int testNumber = m_testNumber;
    *this = SimController(channel);
    m_testNumber = testNumber;
    m_pump = pump;
    m_faults = faults;
    m_clearsAfterStop = clears;
    m_lateCount = lateCount;
    m_lateCountMs = lateCountMs;
    m_afterRelease = afterRelease;
    m_clockRate = clockRate;
    m_settleAt = settleAt;
    m_settleBack = settleBack;
    m_versions = versions;
    m_serial = serial;
}

void SimController::loseTest(qint64 nowMs, bool restart)
{
    // Does nothing unless a test is running. Without restart, m_zeroed makes elapsed() and
    // testData() report zeros until freeze() or startTest() clears it.
    if (!testing())
        return;
    if (restart) {
        // The run type and state stand; only the count starts again.
        m_startMs = nowMs;
        m_releaseAt = -1;
        m_releaseMs = -1;
        m_countFromMs = nowMs;
        m_peak = 0;
        return;
    }
    m_zeroed = true;
    m_peak = 0;
}

void SimController::setIdentity(const QByteArray &versions, const QByteArray &serial)
{
    m_versions = versions;
    m_serial = serial;
}

void SimController::setLateCount(LateCount kind, int ms)
{
    m_lateCount = kind;
    // A negative delay is clamped to 0.
    m_lateCountMs = qMax(0, ms);
}

bool SimController::beforeCount(qint64 nowMs) const
{
    return m_lateCount != LateCount::None && nowMs < m_countFromMs;
}

bool SimController::counting(qint64 nowMs) const
{
    return testing() && !m_zeroed && !beforeCount(nowMs) &&
           (m_releaseMs < 0 || m_afterRelease == AfterRelease::CountsOn);
}

SimController::Status SimController::reportedStatus(qint64 nowMs) const
{
    // With a priming late count, the channel reports Prime until its count begins. After a release
    // with GoesIdle, it reports Idle while m_status still holds Occlusion.
    if (testing() && m_lateCount == LateCount::Priming && beforeCount(nowMs))
        return Prime;
    if (testing() && m_releaseMs >= 0 && m_afterRelease == AfterRelease::GoesIdle)
        return Idle;
    return m_status;
}

// The checks run in order. Not testing or zeroed gives the frozen count. A count standing at one
// gives 1 before the count begins. Restarts counts from the release. Any other mode except
// CountsOn holds the count taken at the release.
quint32 SimController::elapsed(qint64 nowMs) const
{
    if (!testing() || m_zeroed)
        return m_frozenElapsed;
    if (m_lateCount == LateCount::StandsAtOne && beforeCount(nowMs))
        return 1;
    if (m_releaseMs >= 0 && m_afterRelease == AfterRelease::Restarts)
        return countSince(m_releaseMs, nowMs);
    if (m_releaseMs >= 0 && m_afterRelease != AfterRelease::CountsOn)
        return m_countAtRelease;
    return countSince(m_startMs, nowMs);
}

// Whole seconds the controller's own clock counted from fromMs to nowMs.
quint32 SimController::countSince(qint64 fromMs, qint64 nowMs) const
{
    // Whole seconds, truncated. For 2500 ms at rate 1.02 the result is 2550 ms, reported as 2; at
    // rate 1 it is 2500 / 1000 = 2.
    const qint64 ms = std::max<qint64>(0, nowMs - fromMs);
    if (m_clockRate != 1.0)
        return quint32(ms * m_clockRate / 1000.0);
    return quint32(ms / 1000);
}

double SimController::deliveredMl(double t) const
{
    if (t <= 0)
        return 0;
    // PCA run: basal flow, plus a bolus starting at firstBolus and again every bolusInterval. Each
    // bolus adds bolusRate × min(time since its start, duration) / 3600. For 1 ml at 60 ml/h the
    // duration is 60 s, so 30 s into a bolus it adds 0.5 ml. A zero rate or interval adds no
    // boluses.
    if (m_runType == 2) {
        double ml = m_pump.basalRate * t / 3600.0;
        const double duration =
            m_pump.bolusRate > 0 ? m_pump.bolusVolume / m_pump.bolusRate * 3600.0 : 0;
        if (duration > 0 && m_pump.bolusInterval > 0) {
            for (double s = m_pump.firstBolus; s < t; s += m_pump.bolusInterval)
                ml += m_pump.bolusRate / 3600.0 * std::min(t - s, duration);
        }
        return ml;
    }
    const double w = 2 * M_PI / ripplePeriod;
    // Integral of rate × (1 + ripple × cos(w·t)), which is a flow varying ±3% over a 20 s period.
    return m_pump.rate / 3600.0 * (t + ripple / w * std::sin(w * t));
}

double SimController::blockedPressure(double at, quint8 *autoOcc) const
{
    const double bp = m_backPressure;
    const double alarm = std::max(m_pump.alarmPressure, bp);
    // The pressure rises linearly from the back pressure until it reaches the alarm pressure. For
    // example, back pressure 10, alarm 300 and a rise of 29 per second reach the alarm at 10 s,
    // with autoOcc 1 while rising.
    const double tAlarm = m_pump.pressureRise > 0 ? (alarm - bp) / m_pump.pressureRise : 0;
    if (at < tAlarm) {
        *autoOcc = 1;
        return bp + m_pump.pressureRise * at;
    }
    *autoOcc = 2;
    if (m_pumpType == 0)
        return alarm; // a manual pump waits for the operator
    // An auto-reverse pump holds, backs off, and then lets the line go.
    const double u = at - tAlarm;
    if (u < 2)
        return alarm;
    *autoOcc = u < 4 ? 3 : u < 7 ? 4 : 5;
    if (u < 4)
        return alarm;
    if (u < 7)
        return alarm - (alarm - m_pump.backOffPressure) * (u - 4) / 3;
    return u < 10 ? m_pump.backOffPressure : -2.0;
}

SimController::Sample SimController::measure(double t) const
{
    Sample s;
    if (m_runType == 1) {
        // After a release, the pressure moves from the held pressure towards releasedPressure over
        // releaseTime. The volume grows to compliance × held pressure over the same time.
        if (m_releaseAt >= 0 && t >= m_releaseAt) {
            // Released: the line relaxes and what it held comes out as one bolus.
            quint8 ignored;
            const double held = blockedPressure(m_releaseAt, &ignored);
            const double f = std::min(1.0, (t - m_releaseAt) / releaseTime);
            s.pressure = tenths(held + (m_pump.releasedPressure - held) * f);
            s.volume = milli(compliance * std::max(0.0, held) * f);
        } else {
            s.pressure = tenths(blockedPressure(t, &s.autoOcc));
        }
        // The back-off figure is reported only in phase 5 of an auto-reverse pump, and only before
        // any release.
        if (m_pumpType != 0 && s.autoOcc == 5 && m_releaseAt < 0)
            s.backOff = tenths(m_pump.backOffPressure);
        return s;
    }
    const double ml = deliveredMl(t);
    s.volume = milli(ml);
    // Once the controller's own clock (t × clockRate) reaches m_settleAt, the volume drops by
    // m_settleBack thousandths, floored at 0.
    if (m_settleAt >= 0 && m_settleBack > 0 && t * m_clockRate >= m_settleAt)
        s.volume = s.volume > quint32(m_settleBack) ? s.volume - quint32(m_settleBack) : 0u;
    if (t > 0) {
        // The window is at least 1 s and never longer than the run so far. The instant rate is the
        // volume delivered over that window, scaled to ml/h.
        const double window = std::min<double>(std::max<quint16>(m_windowSize, 1), t);
        s.instant = milli((ml - deliveredMl(t - window)) / window * 3600.0);
        s.average = milli(ml / t * 3600.0);
    }
    const double w = 2 * M_PI / ripplePeriod;
    double p = m_backPressure + 1.5 + 0.8 * std::sin(w * t);
    // A bolus is judged to be running when the instant rate exceeds twice the basal rate.
    if (m_runType == 2 && s.instant > milli(2 * m_pump.basalRate))
        p += 6.0; // a bolus pushes the line pressure up
    s.pressure = tenths(p);
    return s;
}

void SimController::startTest(qint64 nowMs)
{
    // Test types above 2 run as type 0, the flow-rate test.
    m_runType = m_testType <= 2 ? m_testType : 0;
    m_status = m_runType == 1 ? Occlusion : m_runType == 2 ? Pca : FlowRate;
    m_startMs = nowMs;
    m_countFromMs = nowMs;
    // For example, a 2000 ms late count started at 10000 gives m_countFromMs 12000. With
    // StandsAtOne, m_startMs is 11000, so the count reads 1 at 12000 and carries on from there.
    if (m_lateCount != LateCount::None) {
        // Its test's clock begins then, from 0; a count standing at 1 meanwhile carries on
        // from 1.
        m_countFromMs = nowMs + m_lateCountMs;
        m_startMs = m_lateCount == LateCount::StandsAtOne ? m_countFromMs - 1000 : m_countFromMs;
    }
    m_releaseAt = -1;
    m_releaseMs = -1;
    m_peak = 0;
    m_frozen = Sample();
    m_frozenElapsed = 0;
    m_zeroed = false;
    ++m_testNumber;
}

void SimController::freeze(qint64 nowMs)
{
    if (!testing())
        return;
    // Keeps the figures of the moment so later polls report them. A zeroed test freezes zeros, and
    // m_clearsAfterStop discards even those.
    const double t = std::max<qint64>(0, nowMs - m_startMs) / 1000.0;
    m_frozen = m_zeroed ? Sample() : measure(t);
    m_frozenElapsed = elapsed(nowMs);
    m_zeroed = false;
    if (m_clearsAfterStop) {
        m_frozen = Sample();
        m_frozenElapsed = 0;
        m_peak = 0;
    }
}

QByteArray SimController::testData(qint64 nowMs)
{
    Sample s = m_frozen;
    const quint32 secs = elapsed(nowMs);
    // Before the count begins, the figures are those at t = 0. When not testing, the pressure is 0
    // while Idle, otherwise the back pressure plus 0.5, and the other figures stay frozen.
    if (testing() && beforeCount(nowMs))
        s = measure(0); // nothing delivered before the count begins
    else if (testing())
        s = m_zeroed ? Sample() : measure(std::max<qint64>(0, nowMs - m_startMs) / 1000.0);
    else
        s.pressure = tenths(m_status == Idle ? 0.0 : m_backPressure + 0.5);
    if (testing())
        m_peak = std::max(m_peak, s.pressure);

    // Record layout: "EPS", type, status, pressure, elapsed, volume, revolutions, instant,
    // average, peak, autoOcc, back-off. These sit at offsets 3, 4, 5, 7, 11, 15, 17, 21, 25, 27
    // and 28, as figures() reads them.
    QByteArray b("EPS");
    // Reports the run type while testing or once a stopped test left a count, and the configured
    // test type otherwise.
    put8(b, testing() || m_frozenElapsed ? m_runType : m_testType);
    put8(b, reportedStatus(nowMs));
    put16(b, quint16(s.pressure));
    put32(b, secs);
    put32(b, s.volume);
    put16(b, quint16(s.volume / 20)); // one revolution of the measuring wheel per 20 µl
    put32(b, s.instant);
    put32(b, s.average);
    put16(b, quint16(m_peak));
    put8(b, s.autoOcc);
    put16(b, quint16(s.backOff));
    return b;
}

SimController::Figures SimController::figures(const QByteArray &testData)
{
    // Pads a short record with zeros and cuts a long one to testDataSize, so fields a cut answer
    // lacks decode as 0.
    const QByteArray p = testData.leftJustified(testDataSize, '\0', true);
    auto u8 = [&](int i) { return quint8(p.at(i)); };
    auto u16 = [&](int i) { return quint16(u8(i) | (u8(i + 1) << 8)); };
    auto u32 = [&](int i) { return quint32(u16(i) | (quint32(u16(i + 2)) << 16)); };
    Figures f;
    f.type = u8(3);
    f.status = u8(4);
    f.pressure = qint16(u16(5));
    f.elapsed = u32(7);
    f.volume = u32(11);
    f.revolutions = u16(15);
    f.instant = u32(17);
    f.average = u32(21);
    f.peak = qint16(u16(25));
    f.autoOcc = u8(27);
    f.backOff = qint16(u16(28));
    return f;
}

QByteArray SimController::handle(const QByteArray &command, qint64 nowMs)
{
    const QByteArray es = QByteArray("ES");
    auto status = [&] { return es + char(m_status); };
    // A little-endian 16-bit argument; each caller checks the command's length first.
    const auto arg16 = [&](int at) {
        return quint16(quint8(command.at(at)) | (quint8(command.at(at + 1)) << 8));
    };

    if (command == "I4")
        return testData(nowMs);
    if (command == "I3" || command == "I6" || command == "I7") {
        // freeze() runs before the status changes, so it still sees the running test.
        freeze(nowMs);
        m_status = command == "I3" ? Idle : command == "I6" ? Prime : Drain;
        return status();
    }
    // During an occlusion test not yet released, the start command releases the line instead of
    // starting a test. A second one then starts a new test.
    if (command == "I2") {
        // The same command releases a blocked line during an occlusion test.
        if (m_status == Occlusion && m_releaseAt < 0) {
            m_countAtRelease = elapsed(nowMs);
            m_releaseAt = std::max<qint64>(0, nowMs - m_startMs) / 1000.0;
            m_releaseMs = nowMs;
        } else
            startTest(nowMs);
        return status();
    }
    if (command == "I8" || command == "C0")
        return status();
    if (command.startsWith("IF1") && command.size() == 4) {
        m_testType = quint8(command.at(3));
        return status();
    }
    if (command.startsWith("IF2") && command.size() == 5) {
        m_backPressure = qint16(arg16(3));
        return status();
    }
    if (command.startsWith("IF4") && command.size() == 5) {
        m_windowSize = arg16(3);
        return status();
    }
    if (command.startsWith("IF5") && command.size() == 4) {
        m_pumpType = quint8(command.at(3));
        return status();
    }
    if (command == "IV")
        return QByteArray("NV") + (m_versions.isEmpty() ? QByteArray("2.07,PB-C") : m_versions);
    if (command == "ICG") {
        const QByteArray serial =
            m_serial.isEmpty() ? QString("PB2403-%1").arg(101 + m_channel).toLatin1() : m_serial;
        // The serial is followed by CR, LF and a NUL byte, three bytes in all.
        return QByteArray("EN") + serial + QByteArray("\r\n\0", 3);
    }
    if (command == "IRC")
        return QByteArray("ECD") + picDate(5, 14, 12 + m_channel, 3, 2026);
    if (command == "IRV")
        return QByteArray("ECV") + picDate(30, 9, 2, 4, 2026);
    // Any command not matched above counts as a fault and is answered with "EE".
    ++m_faults;
    return QByteArray("EE");
}
