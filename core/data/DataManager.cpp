#include "DataManager.h"

#include "ChannelTestSettings.h"
#include "ChannelTimer.h"
#include "LogMarks.h"
#include "SettingsConstants.h"
#include "SettingsReader.h"
#include "SettingsWriter.h"
#include "StreamHelper.h"
#include "TestSettingRanges.h"

#include <QDataStream>
#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <utility>

InfusionPumpPowerBoardManager *DataManager::board = nullptr;

namespace
{

// Offset of the first field after the reply header that ends with "EPS".
constexpr int kReplyHeaderSize = 6;
// The whole reply as delivered: sequence number, both length bytes, the 30 bytes of
// "EPS" and its fields, both checksum bytes.
constexpr int kWholeReplySize = 3 + 30 + 2;
// Replies in a row that report another type of test than the one started and end it: a
// controller that restarted between its settings and its start runs what it starts
// with, and one such frame may be another controller's.
constexpr quint8 kRepliesOfOtherTypeEndingTest = 2;
// A reply further than this from the last accepted one is taken as stale or garbled.
constexpr qint32 kMaxElapsedJump = 25;
// How far a confirmed jump may run ahead of the time that really passed since the last
// reply taken: a controller's count steps now and then, but cannot outrun the clock.
constexpr qint64 kMaxCountStep = 300;
// How far a controller's count may be ahead of the seconds since the instrument sent the
// start: the start goes out after the instrument's clock began, so only clock drift and a
// controller counting a begun second as whole.
constexpr qint64 kCountAheadSlack = 2;
// How far a sound controller's clock may run fast or slow, in percent: a free-running
// oscillator is a few percent off, and over a long test that is many seconds. Its count is
// also judged against the lead the replies taken had, which such a clock gains a fraction
// of a second at a time, so that a reply leaping a few seconds ahead still shows.
constexpr qint64 kClockDriftPercent = 10;
// Polls in a row none of whose replies could be taken (a line disturbed, a controller
// silent) after which a flow or PCA test ends once its duration has passed by the
// instrument's clock.
constexpr quint8 kUnheardPollsEndingTest = 3;
// Replies in a row from an idle controller that end the test the instrument runs on it;
// a controller may take a moment to report its test after the start.
constexpr quint8 kIdleRepliesEndingTest = 3;
// Replies in a row, each carrying on from the one before, whose count is below the last
// one taken, that end the test: one alone may be another controller's frame that reached
// the line within this channel's exchange (a stuck chip-select).
constexpr quint8 kRepliesBackEndingTest = 2;
// Replies in a row showing one count, over at least this long, that end a running test.
// Polled once a second, a counting controller moves on between the first and the last of
// them; a retried poll may bring one count more than once within a second.
constexpr quint8 kRepliesOfOneCountEndingTest = 4;
constexpr qint64 kCountStandingMs = 2500;
// Replies in a row whose volume is below the one taken last that end a running test: a
// replay of a bolus is over within them, a controller that lost what it delivered is not.
constexpr quint8 kRepliesOfVolumeBackEndingTest = 20;
// Controller status above which a running channel is measuring (flow, PCA, occlusion...).
constexpr quint8 kLastNonTestStatus = 2;
constexpr quint8 kTestTypeFlow = 0;
constexpr quint8 kTestTypeOcclusion = 1;
constexpr quint8 kTestTypePca = 2;
constexpr quint8 kAutoOccStatusReversing = 5;
// A raw back-off pressure (tenths of mmHg) must exceed this to be taken.
constexpr qint16 kMinRawBackOff = 99;
// Instantaneous flows from here up are spikes, not a peak of the pump.
constexpr float kPeakFlowCeiling = 2000.0f;
constexpr double kMinBolusVolume = 0.2;

bool validChannel(unsigned int ch)
{
    return ch < unsigned(DataManager::CHANNEL_COUNT);
}

// A number from the settings file, held to the range its set-up form allows: a
// hand-edited or damaged file must not send a controller what no screen can set. A
// value that is no number at all gives the default.
int boundedInt(const SettingsReader &settings, const QString &key, int defaultValue, int low,
               int high)
{
    bool ok = false;
    const qlonglong value = settings.value(key, defaultValue).toLongLong(&ok);
    return ok ? int(qBound<qlonglong>(low, value, high)) : defaultValue;
}

float boundedFloat(const SettingsReader &settings, const QString &key, float defaultValue,
                   float low, float high)
{
    bool ok = false;
    const double value = settings.value(key, defaultValue).toDouble(&ok);
    return ok && std::isfinite(value) ? float(qBound<double>(low, value, high)) : defaultValue;
}

} // namespace

#define CHECK_CHANNEL(ch, ...)                                                                     \
    do {                                                                                           \
        if (!validChannel(ch)) {                                                                   \
            qWarning() << Q_FUNC_INFO << "channel out of bounds" << (ch);                          \
            return __VA_ARGS__;                                                                    \
        }                                                                                          \
    } while (0)

DataManager::DataManager(QObject *parent) : QObject(parent)
{
    {
        const SettingsReader settings;
        m_currentPressureUnits = PRESSURE_UNITS(
            qBound(int(UNITS_MMHG), settings.value(SETTINGS_KEY_PRESSURE_UNITS, 0).toInt(),
                   int(UNITS_KPA)));
    }
    for (unsigned short ch = 0; ch < CHANNEL_COUNT; ++ch) {
        resetTestData(ch);
        m_TestSetting[ch].u8TestTypeSetting = 0;
        m_TestSetting[ch].fFlowRateSetting = 100.0f;
        m_TestSetting[ch].s16BackPressureSetting = 0;
        m_TestSetting[ch].u32ElapseTimeSetting = 900;
        m_TestSetting[ch].u16SamplingWindowSetting = 30;
        m_TestSetting[ch].u8ScrollingItem = 0;
        m_PCATestSetting[ch].fBasalFlowRateSetting = 10.0f;
        m_PCATestSetting[ch].fBolusVolumeSetting = 0;
        m_PCATestSetting[ch].fTotalVolumeSetting = 0;
        m_PCATestSetting[ch].fLoadingDose = 0;
        m_PCATestSetting[ch].u32ElapseTimeSetting = 900;
        m_PCATestSetting[ch].u16SamplingWindowSetting = 10;
        m_OcclusionTestSetting[ch].u8InfusionPumpType = 0;
        m_ManualPassFailLimits[ch] = TestSequencePassFailLimits();
        m_ManualPassFailLimits[ch].limitType = TestSequencePassFailLimits::AVERAGE_FLOW;
        m_TestData[ch].u8PIC_Status = 0;
    }
    vRestoreTestSetting();
    connect(this, &DataManager::checkStatus, this, &DataManager::statusProcessor);
}

DataManager::~DataManager() = default;

qint64 DataManager::msecsNow() const
{
    if (m_clock)
        return m_clock();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// ---------------------------------------------------------------------------------------
// Live data

void DataManager::vStoreTestData(const TestData &testData)
{
    const int ch = testData.m_channel;
    if (ch < 0 || !validChannel(unsigned(ch))) {
        qWarning() << Q_FUNC_INFO << "channel out of bounds" << ch;
        return;
    }

    // A reply cut short or run long is no record: its checksum bytes, or whatever came
    // in place of fields, would be read as figures. It is refused whole, and what was
    // taken before stands.
    if (testData.m_data.size() != kWholeReplySize) {
        qWarning() << Q_FUNC_INFO << "test data of channel" << ch + 1
                   << "refused:" << testData.m_data.size() << "bytes";
        return;
    }
    QDataStream in(testData.m_data);
    StreamHelper::setup(in);
    in.skipRawData(kReplyHeaderSize);
    quint8 testType = 0, status = 0, autoOccStatus = 0;
    qint16 rawPressure = 0, rawPeak = 0, rawBackOff = 0;
    quint32 elapsed = 0, rawVolume = 0, rawInstant = 0, rawAverage = 0;
    quint16 revolution = 0;
    in >> testType >> status >> rawPressure >> elapsed >> rawVolume >> revolution >> rawInstant >>
        rawAverage >> rawPeak >> autoOccStatus >> rawBackOff;

    INFUSION_PUMP_TEST_DATA &record = m_TestData[ch];
    if (m_u8TestRunningFlag[ch] != 1 || status <= kLastNonTestStatus || m_bOcclusionReleased[ch]) {
        // A controller that runs no test has no test figures to give: what it reports as
        // elapsed time, peak or volume is either 0 or still the last test's, depending on
        // its firmware. Only its present state is taken, so an idle channel shows its
        // present pressure, and the last test's figures stay for saving and judging.
        record.s16Pressure = qint16(rawPressure / 10);
        record.u8TestType = testType;
        record.u8PIC_Status = status;
        emit checkStatus(PicStatusData(ch, status));
        if (testType == kTestTypePca)
            Pca_State[ch] = BOLUS_IDLE;
        stopCriteria[ch] = false;
        if (m_u8TestRunningFlag[ch] == 1)
            noticeIdleController(ch);
        return;
    }
    m_u8IdleRepliesWhileRunning[ch] = 0;
    if (testType != m_u8StartedTestType[ch]) {
        // Its figures are of a test nobody set up: none is taken.
        if (++m_u8RepliesOfOtherType[ch] >= kRepliesOfOtherTypeEndingTest)
            endTestByController(ch, "runs another type of test");
        return;
    }
    m_u8RepliesOfOtherType[ch] = 0;
    if (isReplyOfTestBefore(ch, elapsed, testData.m_data.mid(3, kWholeReplySize - 5)))
        return;
    if (elapsed < m_u32LastElapseTime[ch]) {
        // Within a test the count never goes back: a controller whose count started
        // again was reset and has lost the test. Its zeros replace nothing.
        if (countStartedAgain(ch, elapsed))
            endTestByController(ch, "counts from the start again");
        return;
    }
    m_u8RepliesBack[ch] = 0;
    // What a pump delivered never shrinks: a smaller volume (a reading gone wrong, a replay
    // of earlier figures) is no delivered volume, and none of its figures is taken; a reading
    // that only settled back a little is taken, its volume held (heldVolume). The volume of
    // an occlusion test is what the line gives back when released, not a delivery.
    const float volume = float(rawVolume) / 1000.0f;
    if (testType != kTestTypeOcclusion && volumeFellBack(rawVolume, m_u32HighestVolumeUl[ch])) {
        dropVolumeGoneBack(ch, rawVolume);
        if (++m_u8RepliesOfVolumeBack[ch] >= kRepliesOfVolumeBackEndingTest)
            endTestByController(ch, "reports less volume than it delivered");
        return;
    }
    m_u8RepliesOfVolumeBack[ch] = 0;
    if (!acceptElapsed(ch, elapsed))
        return;
    // A count that no longer moves is a controller that lost the test before its count
    // first moved, and reports the test's type with zeros.
    if (elapsed != m_u32LastElapseTime[ch]) {
        m_u8RepliesOfOneCount[ch] = 1;
        m_countSinceMs[ch] = msecsNow();
    } else if (++m_u8RepliesOfOneCount[ch] >= kRepliesOfOneCountEndingTest &&
               msecsNow() - m_countSinceMs[ch] >= kCountStandingMs &&
               (m_bCountBegun[ch] || !withinFirstCountTime(ch))) {
        endTestByController(ch, "no longer counts");
        return;
    }

    noteCountTaken(ch, elapsed);
    m_u32LastElapseTime[ch] = elapsed;
    m_lastRunningReply[ch] = testData.m_data.mid(3, kWholeReplySize - 5);
    m_replyOfTestBefore[ch].clear();
    record.s16Pressure = qint16(rawPressure / 10);
    record.u32ElapseTime = elapsed;
    record.u8TestType = testType;
    // A peak reached stays reached for the rest of the test, whatever the controller
    // reports later (one that reports the peak since it reversed, say).
    const qint16 peak = qint16(rawPeak / 10);
    record.s16Pressure_Peak = m_bPeakTaken[ch] ? qMax(record.s16Pressure_Peak, peak) : peak;
    m_bPeakTaken[ch] = true;
    record.u8PIC_Status = status;
    emit checkStatus(PicStatusData(ch, status));

    const qint32 endTime = durationSetting(ch, testType);

    if (testType == kTestTypeOcclusion) {
        // Only an auto-reversing pump ends the test by itself: it reports status 5 and
        // then relieves the line, which shows as a negative pressure.
        if (m_OcclusionTestSetting[ch].u8InfusionPumpType != 0 &&
            record.u8AutoOccStatus == kAutoOccStatusReversing && record.s16Pressure < 0 &&
            elapsed != 0) {
            m_u32OcclusionStopTime[ch] = elapsed;
            endTest(ch);
            m_bOcclusionTestComplete[ch] = 1;
        }
    } else if (elapsed >= quint32(endTime)) {
        endTest(ch);
    }

    record.fVolume = testType == kTestTypeOcclusion ? volume : heldVolume(ch, rawVolume);
    m_u32HighestVolumeUl[ch] = qMax(rawVolume, m_u32HighestVolumeUl[ch]);
    record.u16Revolution = revolution;
    record.fFlowRate_Ave = float(rawAverage) / 1000.0f;
    record.u8AutoOccStatus = autoOccStatus;
    if (rawBackOff > kMinRawBackOff)
        record.s16Pressure_BackOff = qint16(rawBackOff / 10);

    const float instant = float(rawInstant) / 1000.0f;
    record.fFlowRate_Instant = instant;
    if (testType == kTestTypePca) {
        runBolusDetector(ch, instant, record.fVolume);
    } else if (elapsed <= m_TestSetting[ch].u16SamplingWindowSetting) {
        record.fFlowRate_Peak = instant;
        record.fFlowRate_Min = instant;
    } else {
        if (instant > record.fFlowRate_Peak && instant < kPeakFlowCeiling)
            record.fFlowRate_Peak = instant;
        if (instant < record.fFlowRate_Min)
            record.fFlowRate_Min = instant;
    }

    if (m_u32RemoteControl != 0 && !stopCriteria[ch] && elapsed != 0)
        storeFullRecord(ch);

    if (m_TestSetting[ch].u8TestTypeSetting == kTestTypeOcclusion)
        stopCriteria[ch] = m_bOcclusionTestComplete[ch] != 0;
    else if (fullRecordLimit(ch) >= 0)
        stopCriteria[ch] = m_vecFullTestData[ch].size() >= fullRecordLimit(ch);

    storeSample(ch);
}

void DataManager::endTest(int ch)
{
    emit stopPump(ch);
    emit prime(ch);
    if (m_u8TestRunningFlag[ch] == 1)
        m_u8TestEnded[ch] = 1;
    m_u8TestRunningFlag[ch] = 0;
    m_u32LastElapseTime[ch] = 0;
    clearReplyWatch(ch);
}

// A reply far ahead of the last accepted one, or with a count the test cannot have reached
// in the time since its start (a controller still answering with its test before, or one
// reply leaping ahead), is stale or garbled, and is dropped alone: it neither ends the
// test nor fills seconds that have not passed. When the next reply carries on from it,
// though, the controller's count really moved on (a channel silent for a while, a step in
// its count): the test follows it, and the per-second history fills the gap. (A count
// that went back has ended the test before.)
bool DataManager::acceptElapsed(int ch, quint32 elapsed)
{
    const auto near = [](quint32 from, quint32 to) {
        const qint64 jump = qint64(to) - qint64(from);
        return jump >= 0 && jump <= kMaxElapsedJump;
    };
    const quint32 last = m_u32LastElapseTime[ch];
    const bool ahead = !countPossible(quint16(ch), elapsed) || countOutrunsClock(ch, elapsed);
    if (ahead && !(m_bJumpPending[ch] && near(m_u32JumpElapseTime[ch], elapsed)))
        countReplyNotOfTest(ch, "a count ahead of the time since the start", elapsed);
    bool taken = near(last, elapsed) && !ahead;
    if (!taken && m_bJumpPending[ch] && near(m_u32JumpElapseTime[ch], elapsed)) {
        // Two garbled replies that happen to agree must not grow the history by years.
        const qint64 passed = (msecsNow() - m_lastTakenMs[ch]) / 1000;
        taken = qint64(elapsed) - qint64(last) <= passed + kMaxCountStep;
    }
    m_bJumpPending[ch] = !taken;
    m_u32JumpElapseTime[ch] = elapsed;
    if (taken) {
        m_lastTakenMs[ch] = msecsNow();
        m_bTakenSincePoll[ch] = true;
        noteCountLead(ch, elapsed);
    }
    return taken;
}

// The count's lead on the time since the start jumped beyond the lead of the last replies
// taken: a clock running fast gains its lead a fraction of a second at a time, a reply
// leaping ahead gains it at once. (A reply late on its way only shortens its lead: the most
// of a few replies stands for them.)
bool DataManager::countOutrunsClock(int ch, quint32 elapsed) const
{
    const qint64 since = (msecsNow() - m_testStartMs[ch]) / 1000;
    qint64 lead = 0, at = 0;
    for (int i = 0; i < kLeadsKept; ++i) {
        if (i == 0 || m_countLeads[ch][i].lead > lead) {
            lead = m_countLeads[ch][i].lead;
            at = m_countLeads[ch][i].since;
        }
    }
    const qint64 drift = qMax<qint64>(0, since - at) * kClockDriftPercent / 100;
    return qint64(elapsed) - since > lead + drift + kCountAheadSlack;
}

void DataManager::noteCountLead(int ch, quint32 elapsed)
{
    const qint64 since = (msecsNow() - m_testStartMs[ch]) / 1000;
    CountLead *leads = m_countLeads[ch];
    std::move(leads + 1, leads + kLeadsKept, leads);
    leads[kLeadsKept - 1] = {qint64(elapsed) - since, since};
}

// A reading that settled back a little (no further than VOLUME_SETTLE_BACK_UL: one further
// back, 0, a count of the delivery lost, earlier figures replayed, is no delivered volume)
// stands at the highest volume taken until it passes it: no stored, sent or detected volume
// goes back.
float DataManager::heldVolume(int ch, quint32 volumeUl) const
{
    return float(qMax(volumeUl, m_u32HighestVolumeUl[ch])) / 1000.0f;
}

// A controller may answer the first poll after a start with the last reply of its test
// before: those are not this test's figures.
bool DataManager::isReplyOfTestBefore(int ch, quint32 elapsed, const QByteArray &payload)
{
    if (m_replyOfTestBefore[ch].isEmpty() || payload != m_replyOfTestBefore[ch])
        return false;
    countReplyNotOfTest(ch, "the last reply of the test before", elapsed);
    return true;
}

void DataManager::countReplyNotOfTest(int ch, const char *why, quint32 elapsed)
{
    if (isLogMark(++m_u32RepliesNotOfTest))
        qWarning("test data of channel %d not taken (%s, %u s); %u so far", ch + 1, why, elapsed,
                 m_u32RepliesNotOfTest);
}

// A count below the last one taken is never taken. It ends the test once the next reply
// carries on from it, still below: a single one may be a frame of another controller.
bool DataManager::countStartedAgain(int ch, quint32 elapsed)
{
    if (m_u8RepliesBack[ch] == 0 || elapsed < m_u32BackCount[ch])
        m_u8RepliesBack[ch] = 1;
    else
        ++m_u8RepliesBack[ch];
    m_u32BackCount[ch] = elapsed;
    return m_u8RepliesBack[ch] >= kRepliesBackEndingTest;
}

// A channel the instrument runs whose controller keeps reporting no test (it was reset,
// never took the start, or stopped by itself) would otherwise stay running for ever: the
// test is ended as stopped, as the red key would, and the controller is primed.
void DataManager::noticeIdleController(int ch)
{
    // Once the blockage is released, the controller's part of an occlusion test is over.
    if (m_bOcclusionReleased[ch])
        return;
    if (++m_u8IdleRepliesWhileRunning[ch] < kIdleRepliesEndingTest)
        return;
    // A start may find the controller still priming after the test before, or settling
    // before it reports its test: it has the time a count may take to begin. Once it has
    // reported its test, idle replies are a controller that lost it.
    if (!m_bCountTaken[ch] && withinFirstCountTime(ch))
        return;
    endTestByController(ch, "runs no test");
}

void DataManager::noteCountTaken(int ch, quint32 elapsed)
{
    if (m_bCountTaken[ch] && elapsed != m_u32LastElapseTime[ch])
        m_bCountBegun[ch] = true;
    m_bCountTaken[ch] = true;
}

void DataManager::clearTestCourse(int ch)
{
    m_bCountTaken[ch] = false;
    m_bCountBegun[ch] = false;
    m_bOcclusionReleased[ch] = false;
    m_u8EndedUnheard[ch] = 0;
    m_u8TestEnded[ch] = 0;
}

qint32 DataManager::durationSetting(int ch, quint8 testType) const
{
    return testType == kTestTypePca ? m_PCATestSetting[ch].u32ElapseTimeSetting
                                    : m_TestSetting[ch].u32ElapseTimeSetting;
}

// A controller may settle its back pressure or prime its line before it counts, standing
// at its first count meanwhile: a new test's first replies are taken at counts up to 25, so
// a count that begins within that time is a healthy test. A controller that lost its test
// (restarted, or never took the start) is told from it once that time has gone.
bool DataManager::withinFirstCountTime(int ch) const
{
    return msecsNow() - m_testStartMs[ch] < FIRST_COUNT_WITHIN_MS;
}

void DataManager::noteOcclusionReleased(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    if (m_u8TestRunningFlag[ch] == 1 && m_u8StartedTestType[ch] == kTestTypeOcclusion)
        m_bOcclusionReleased[ch] = true;
}

// The test ends as stopped, as the red key would end it, and is marked as ended by its
// controller so that it is shown so and is not saved as passed by default.
void DataManager::endTestByController(int ch, const char *why)
{
    qWarning("the controller of channel %d %s: its test is stopped at %u s", ch + 1, why,
             m_TestData[ch].u32ElapseTime);
    stopByController(ch);
}

void DataManager::stopByController(int ch)
{
    m_u8StoppedByController[ch] = 1;
    if (m_TestSetting[ch].u8TestTypeSetting == kTestTypeOcclusion) {
        m_u16OcclusionStopped[ch] = 1;
        m_u32OcclusionStopTime[ch] = m_TestData[ch].u32ElapseTime;
    }
    m_u8StopKeyPressed[ch] = 1;
    endTest(ch);
}

void DataManager::vCheckUnheardTests()
{
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        const bool heard = std::exchange(m_bTakenSincePoll[ch], false);
        const quint8 type = m_u8StartedTestType[ch];
        // A controller still priming or settling before its count begins is heard, though
        // none of its replies is taken yet: its duration runs from its first count.
        const bool beforeFirstCount = !m_bCountTaken[ch] && withinFirstCountTime(ch);
        if (heard || beforeFirstCount || m_u8TestRunningFlag[ch] != 1 ||
            (type != kTestTypeFlow && type != kTestTypePca)) {
            m_u8PollsUnheard[ch] = 0;
            continue;
        }
        if (m_u8PollsUnheard[ch] < 0xFF)
            ++m_u8PollsUnheard[ch];
        // Where its count stands by now, had it gone on from the last reply taken.
        const qint64 count = qint64(m_u32LastElapseTime[ch]) +
                             qMax<qint64>(0, msecsNow() - m_lastTakenMs[ch]) / 1000;
        if (m_u8PollsUnheard[ch] >= kUnheardPollsEndingTest && count >= durationSetting(ch, type))
            endTestUnheard(ch);
    }
}

// The test ends at its duration with what was measured until its replies could no longer
// be taken; nothing measured later is its.
void DataManager::endTestUnheard(int ch)
{
    qWarning("channel %d: none of its last %u replies could be taken; its test ends at its "
             "duration by the instrument's clock, measured until %u s",
             ch + 1, unsigned(m_u8PollsUnheard[ch]), m_TestData[ch].u32ElapseTime);
    m_u8EndedUnheard[ch] = 1;
    m_u8StopKeyPressed[ch] = 1;
    endTest(ch);
}

bool DataManager::testEndedUnheard(unsigned short ch) const
{
    CHECK_CHANNEL(ch, false);
    return m_u8EndedUnheard[ch] != 0;
}

bool DataManager::testEnded(unsigned short ch) const
{
    CHECK_CHANNEL(ch, false);
    return m_u8TestEnded[ch] != 0;
}

// Counted at every reading, logged at the first and then at each tenfold, as dropped frames
// are, so that a controller whose volume stays wrong cannot fill the log.
void DataManager::dropVolumeGoneBack(int ch, quint32 volumeUl)
{
    const quint32 dropped = ++m_u32VolumesGoneBack[ch];
    if (isLogMark(dropped))
        qWarning("live data: a reply of channel %d dropped: its volume %.3f ml is below the "
                 "%.3f ml already delivered in this test; %u dropped so far",
                 ch + 1, volumeUl / 1000.0, m_u32HighestVolumeUl[ch] / 1000.0, dropped);
}

void DataManager::clearReplyWatch(int ch)
{
    m_bJumpPending[ch] = false;
    m_lastTakenMs[ch] = msecsNow();
    m_u8IdleRepliesWhileRunning[ch] = 0;
    m_u8RepliesOfOneCount[ch] = 0;
    m_countSinceMs[ch] = m_lastTakenMs[ch];
    m_u8RepliesBack[ch] = 0;
    m_u8RepliesOfOtherType[ch] = 0;
    m_u8RepliesOfVolumeBack[ch] = 0;
    m_bTakenSincePoll[ch] = false;
    m_u8PollsUnheard[ch] = 0;
}

qint64 DataManager::fullRecordLimit(int ch) const
{
    switch (m_TestSetting[ch].u8TestTypeSetting) {
    case 0:
        return qMax(0, m_TestSetting[ch].u32ElapseTimeSetting);
    case kTestTypePca:
        return qMax(0, m_PCATestSetting[ch].u32ElapseTimeSetting);
    default:
        return -1;
    }
}

// Entry i holds the record of second i + 1; seconds skipped by the poll are filled with
// copies of the newest record. An elapsed time below the length (a controller restarted
// its count) cuts the history back rather than growing it without end. A flow or PCA
// history ends at the test's last second even when a late reply reaches past it: the PC
// reads the test's end from there.
void DataManager::storeFullRecord(int ch)
{
    QVector<INFUSION_PUMP_TEST_DATA> &history = m_vecFullTestData[ch];
    const INFUSION_PUMP_TEST_DATA &record = m_TestData[ch];
    const qint64 elapsed = record.u32ElapseTime;
    const qint64 limit = fullRecordLimit(ch);
    if (limit >= 0 && elapsed > limit) {
        for (qint64 second = history.size() + 1; second <= limit; ++second) {
            INFUSION_PUMP_TEST_DATA fill = record;
            fill.u32ElapseTime = quint32(second);
            history.append(fill);
        }
        return;
    }
    for (qint64 gap = elapsed - history.size(); gap > 1; --gap) {
        INFUSION_PUMP_TEST_DATA fill = record;
        fill.u32ElapseTime = quint32(elapsed - gap + 1);
        history.append(fill);
    }
    if (history.size() >= elapsed)
        history.resize(int(elapsed - 1));
    history.append(record);
}

void DataManager::storeSample(int ch)
{
    QVector<INFUSION_PUMP_REAL_TIME_DATA> &history = m_vecRealTimeData[ch];
    const INFUSION_PUMP_TEST_DATA &record = m_TestData[ch];
    const qint64 elapsed = record.u32ElapseTime;
    if (elapsed == 0 || elapsed <= history.size())
        return;
    INFUSION_PUMP_REAL_TIME_DATA sample;
    sample.s16Pressure = record.s16Pressure;
    sample.u32ElapseTime = record.u32ElapseTime;
    sample.fVolume = record.fVolume;
    sample.fFlowRate_Instant = record.fFlowRate_Instant;
    sample.fFlowRate_Ave = record.fFlowRate_Ave;
    for (qint64 gap = elapsed - history.size(); gap > 1; --gap) {
        INFUSION_PUMP_REAL_TIME_DATA fill = sample;
        fill.u32ElapseTime = quint32(elapsed - gap + 1);
        history.append(fill);
    }
    history.append(sample);
}

void DataManager::runBolusDetector(int ch, float instantFlow, float volume)
{
    const double flow = instantFlow;
    const double basal = m_PCATestSetting[ch].fBasalFlowRateSetting;
    switch (Pca_State[ch]) {
    case BOLUS_IDLE:
        if (flow > 2 * basal) {
            Pca_State[ch] = BOLUS_RISING;
            m_bolusStartMs[ch] = msecsNow();
            fVolume_PCA_Start[ch] = volume;
        }
        break;
    case BOLUS_RISING:
        if (flow < 2 * basal)
            Pca_State[ch] = BOLUS_IDLE;
        else if (flow > 3 * basal)
            Pca_State[ch] = BOLUS_ACTIVE;
        break;
    case BOLUS_ACTIVE:
        if (flow <= 2 * basal) {
            Pca_State[ch] = BOLUS_ENDED;
            if (double(volume) - double(fVolume_PCA_Start[ch]) >= kMinBolusVolume)
                recordBolus(ch, volume);
        }
        break;
    default:
        Pca_State[ch] = BOLUS_IDLE;
        break;
    }
}

void DataManager::recordBolus(int ch, float volume)
{
    INFUSION_PUMP_TEST_DATA &record = m_TestData[ch];
    PCA_TEST_DATA &bolus = record.Pca_Test_Data;
    fVolume_PCA_End[ch] = volume;
    bolus.u16BolusCount += 1;
    const qint64 now = msecsNow();
    const qint64 ms = m_bolusStartMs[ch] < 0 ? 0 : qMax<qint64>(0, now - m_bolusStartMs[ch]);
    m_bolusStartMs[ch] = now;
    bolus.u32BolusDuration = quint32(ms / 1000);
    bolus.fVolume_Bolus = fVolume_PCA_End[ch] - fVolume_PCA_Start[ch];
    // A bolus shorter than a second has no measurable rate; 0 keeps inf out of the
    // averages and the stored results.
    bolus.fFlowRate_Bolus = bolus.u32BolusDuration == 0
                                ? 0.0f
                                : float(bolus.fVolume_Bolus / bolus.u32BolusDuration * 3600.0);
    const quint16 count = bolus.u16BolusCount;
    m_fBolusVolumeSum[ch] += bolus.fVolume_Bolus;
    record.fVolume_Bolus_Ave = m_fBolusVolumeSum[ch] / count;
    m_fBolusFlowRateSum[ch] += bolus.fFlowRate_Bolus;
    record.fFlowRate_Bolus_Ave = m_fBolusFlowRateSum[ch] / count;
    m_u32BolusDurationSum[ch] += bolus.u32BolusDuration;
    record.u32BolusDuration_Ave = m_u32BolusDurationSum[ch] / count;
    m_listPcaTestData[ch].append(bolus);
}

void DataManager::resetBolusDetector(int ch)
{
    Pca_State[ch] = BOLUS_IDLE;
    fVolume_PCA_Start[ch] = 0;
    fVolume_PCA_End[ch] = 0;
    m_bolusStartMs[ch] = -1;
}

INFUSION_PUMP_TEST_DATA DataManager::getTestData(unsigned short ch) const
{
    CHECK_CHANNEL(ch, INFUSION_PUMP_TEST_DATA());
    return m_TestData[ch];
}

void DataManager::resetTestData(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    resetBolusDetector(ch);
    m_u8TestRunningFlag[ch] = 0;
    m_fBolusVolumeSum[ch] = 0;
    m_fBolusFlowRateSum[ch] = 0;
    m_u32BolusDurationSum[ch] = 0;
    m_u32WaitingForPacket[ch] = 0;
    m_u32IndexSent[ch] = 0;
    const quint8 status = m_TestData[ch].u8PIC_Status;
    m_TestData[ch] = INFUSION_PUMP_TEST_DATA();
    m_TestData[ch].u8PIC_Status = status;
    m_listPcaTestData[ch].clear();
    m_vecRealTimeData[ch].clear();
    m_u32OcclusionStopTime[ch] = 0;
    m_u16OcclusionStopped[ch] = 0;
    m_u8StopKeyPressed[ch] = 0;
    // Nor does what ended it: a test cleared away is no longer shown as its controller's stop.
    m_u8StoppedByController[ch] = 0;
    m_bOcclusionTestComplete[ch] = 0;
    m_u32LastElapseTime[ch] = 0;
    m_u32HighestVolumeUl[ch] = 0;
    m_bPeakTaken[ch] = false;
    clearTestCourse(ch);
    clearReplyWatch(ch);
}

void DataManager::clearAccumulators(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    m_fBolusVolumeSum[ch] = 0;
    m_fBolusFlowRateSum[ch] = 0;
    m_u32BolusDurationSum[ch] = 0;
    INFUSION_PUMP_TEST_DATA &record = m_TestData[ch];
    record.fVolume_Bolus_Ave = 0;
    record.fFlowRate_Bolus_Ave = 0;
    record.u32BolusDuration_Ave = 0;
    record.Pca_Test_Data.u16BolusCount = 0;
    record.s16Pressure_BackOff = 0;
}

void DataManager::vSetTestRunningFlag(const PicRunningData &running)
{
    const int ch = running.m_iChannel;
    if (ch < 0 || !validChannel(unsigned(ch))) {
        qWarning() << Q_FUNC_INFO << "channel out of bounds" << ch;
        return;
    }
    if (running.m_u8Running != 0 && m_u8TestRunningFlag[ch] != 1) {
        // A start sent again after a lost acknowledgement is still the same test.
        m_testStartMs[ch] = msecsNow();
        m_replyOfTestBefore[ch] = m_lastRunningReply[ch];
        clearTestCourse(ch);
        std::fill(m_countLeads[ch], m_countLeads[ch] + kLeadsKept, CountLead());
    } else if (running.m_u8Running == 0 && m_u8TestRunningFlag[ch] == 1) {
        m_u8TestEnded[ch] = 1;
    }
    m_u8TestRunningFlag[ch] = running.m_u8Running;
    clearReplyWatch(ch);
    // A new test counts from 0, whatever the last one reached.
    m_u32LastElapseTime[ch] = 0;
    if (running.m_u8Running != 0) {
        m_u8StoppedByController[ch] = 0;
        // What the settings sent with the start told the controller to run.
        m_u8StartedTestType[ch] = m_TestSetting[ch].u8TestTypeSetting;
        resetBolusDetector(ch); // a new test must not inherit a half-seen bolus
        // Nor the volume delivered or the peak reached in the last.
        m_u32HighestVolumeUl[ch] = 0;
        m_bPeakTaken[ch] = false;
    }
}

void DataManager::startSentAgain(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    // Nothing of the test is forgotten: the count, volume and peak taken, the bolus under
    // way, nor how its replies have gone; the controller may well count from the first try.
    if (m_u8TestRunningFlag[ch] != 1)
        vSetTestRunningFlag(PicRunningData(ch, 1));
}

// Ended whether or not the start had set the running flag: one given up behind its own stop
// or settings never did.
void DataManager::startNotTaken(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    m_u8TestEnded[ch] = 1;
    // No elapsed time: the test is taken as one that never ran.
    qWarning("the controller of channel %d did not take its start: its test has ended", ch + 1);
    stopByController(ch);
}

void DataManager::startWithdrawn(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    m_u8TestEnded[ch] = 1;
}

bool DataManager::testStoppedByController(unsigned short ch) const
{
    CHECK_CHANNEL(ch, false);
    return m_u8StoppedByController[ch] != 0;
}

bool DataManager::countPossible(unsigned short ch, quint32 elapsed) const
{
    CHECK_CHANNEL(ch, false);
    const qint64 since = (msecsNow() - m_testStartMs[ch]) / 1000;
    return qint64(elapsed) <= since + since * kClockDriftPercent / 100 + kCountAheadSlack;
}

quint8 DataManager::startedTestType(unsigned short ch) const
{
    CHECK_CHANNEL(ch, 0);
    return m_u8StartedTestType[ch];
}

unsigned char DataManager::vGetTestRunningFlag(unsigned short ch) const
{
    CHECK_CHANNEL(ch, 0);
    return m_u8TestRunningFlag[ch];
}

void DataManager::setOcclusionTestcomplete(unsigned short ch, bool complete)
{
    CHECK_CHANNEL(ch);
    m_bOcclusionTestComplete[ch] = complete ? 1 : 0;
}

bool DataManager::getOcclusionTestComplete(unsigned short ch) const
{
    CHECK_CHANNEL(ch, false);
    return m_bOcclusionTestComplete[ch] != 0;
}

quint16 DataManager::getPCATestDataCount(unsigned short ch) const
{
    CHECK_CHANNEL(ch, 0);
    return quint16(m_listPcaTestData[ch].size());
}

PCA_TEST_DATA DataManager::getPCATestData_History(unsigned short ch, unsigned short n) const
{
    CHECK_CHANNEL(ch, PCA_TEST_DATA());
    if (n < 1 || n > m_listPcaTestData[ch].size())
        return PCA_TEST_DATA();
    return m_listPcaTestData[ch].at(n - 1);
}

QString DataManager::getPICStatusString(unsigned short ch) const
{
    CHECK_CHANNEL(ch, QStringLiteral("UNKNOWN"));
    static const char *const names[] = {"PIC_IDLE",      "PIC_MOTOR_ERROR", "PIC_PRIME_MODE",
                                        "PIC_FLOW_RATE", "PIC_PCA",         "PIC_OCC",
                                        "PIC_DRAIN",     "PIC_MAX"};
    const quint8 status = m_TestData[ch].u8PIC_Status;
    return status < 8 ? QString::fromLatin1(names[status]) : QStringLiteral("UNKNOWN");
}

void DataManager::vResetPCA_AverageParameter(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    INFUSION_PUMP_TEST_DATA &record = m_TestData[ch];
    record.Pca_Test_Data = PCA_TEST_DATA();
    record.fVolume_Bolus_Ave = 0;
    record.fFlowRate_Bolus_Ave = 0;
    record.u32BolusDuration_Ave = 0;
    m_fBolusVolumeSum[ch] = 0;
    m_fBolusFlowRateSum[ch] = 0;
    m_u32BolusDurationSum[ch] = 0;
    m_listPcaTestData[ch].clear();
}

void DataManager::vResetOcclusionTimer(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    m_TestData[ch].u32OcclusionTime = 0;
    m_TestData[ch].u8AutoOccStatus = 0;
    m_TestData[ch].s16Pressure_BackOff = 0;
}

void DataManager::vOcclusionTestTimer()
{
    const auto *timer = qobject_cast<const ChannelTimer *>(sender());
    if (!timer)
        return;
    const unsigned short ch = timer->getChannel_Id();
    CHECK_CHANNEL(ch);
    m_TestData[ch].u32OcclusionTime += 1;
}

void DataManager::statusProcessor(const PicStatusData &) {}

unsigned int DataManager::getWaitingForPacket(unsigned int ch) const
{
    CHECK_CHANNEL(ch, 0);
    return m_u32WaitingForPacket[ch];
}

void DataManager::setWaitingForPacket(unsigned int ch, unsigned int value)
{
    CHECK_CHANNEL(ch);
    m_u32WaitingForPacket[ch] = value;
}

unsigned int DataManager::getIndexSent(unsigned int ch) const
{
    CHECK_CHANNEL(ch, 0);
    return m_u32IndexSent[ch];
}

void DataManager::setIndexSent(unsigned int ch, unsigned int value)
{
    CHECK_CHANNEL(ch);
    m_u32IndexSent[ch] = value;
}

// ---------------------------------------------------------------------------------------
// Test settings and limits

INFUSION_PUMP_SETTING DataManager::getTestSetting(unsigned short ch) const
{
    CHECK_CHANNEL(ch, INFUSION_PUMP_SETTING());
    return m_TestSetting[ch];
}

INFUSION_PUMP_PCA_SETTING DataManager::getPCATestSetting(unsigned short ch) const
{
    CHECK_CHANNEL(ch, INFUSION_PUMP_PCA_SETTING());
    return m_PCATestSetting[ch];
}

unsigned char DataManager::getOcclusionTestSetting(unsigned short ch) const
{
    CHECK_CHANNEL(ch, 0);
    return m_OcclusionTestSetting[ch].u8InfusionPumpType;
}

void DataManager::vSetTestSetting_Type(unsigned short ch, unsigned short type)
{
    CHECK_CHANNEL(ch);
    m_TestSetting[ch].u8TestTypeSetting = quint8(type & 0xFF);
}

void DataManager::vSetTestSetting_FlowRate(unsigned short ch, float rate)
{
    CHECK_CHANNEL(ch);
    m_TestSetting[ch].fFlowRateSetting = rate;
}

void DataManager::vSetTestSetting_BackPressure(unsigned short ch, short pressure)
{
    CHECK_CHANNEL(ch);
    m_TestSetting[ch].s16BackPressureSetting = pressure;
}

void DataManager::vSetTestSetting_ElapseTime(unsigned short ch, int seconds)
{
    CHECK_CHANNEL(ch);
    m_TestSetting[ch].u32ElapseTimeSetting = seconds;
}

void DataManager::vSetTestSetting_WindowSize(unsigned short ch, unsigned short seconds)
{
    CHECK_CHANNEL(ch);
    m_TestSetting[ch].u16SamplingWindowSetting = seconds;
}

void DataManager::vSetTestSetting_ScrollingItem(unsigned short ch, unsigned char item)
{
    CHECK_CHANNEL(ch);
    m_TestSetting[ch].u8ScrollingItem = item;
}

void DataManager::vSetPCABasalFlowRate(unsigned short ch, float rate)
{
    CHECK_CHANNEL(ch);
    m_PCATestSetting[ch].fBasalFlowRateSetting = rate;
}

void DataManager::vSetPCABolusVolume(unsigned short ch, float volume)
{
    CHECK_CHANNEL(ch);
    m_PCATestSetting[ch].fBolusVolumeSetting = volume;
}

void DataManager::vSetPCATotalVolume(unsigned short ch, float volume)
{
    CHECK_CHANNEL(ch);
    m_PCATestSetting[ch].fTotalVolumeSetting = volume;
}

void DataManager::vSetPCATestSetting_LoadingDose(unsigned short ch, float volume)
{
    CHECK_CHANNEL(ch);
    m_PCATestSetting[ch].fLoadingDose = volume;
}

void DataManager::vSetPCATestSetting_ElapseTime(unsigned short ch, int seconds)
{
    CHECK_CHANNEL(ch);
    m_PCATestSetting[ch].u32ElapseTimeSetting = seconds;
}

void DataManager::vSetOcclusionInfusionPumpType(unsigned short ch, unsigned char type)
{
    CHECK_CHANNEL(ch);
    m_OcclusionTestSetting[ch].u8InfusionPumpType = type;
}

TestSequencePassFailLimits DataManager::getManualPassFailLimits(unsigned short ch) const
{
    CHECK_CHANNEL(ch, TestSequencePassFailLimits());
    return m_ManualPassFailLimits[ch];
}

void DataManager::setManualPassFailLimits(unsigned short ch,
                                          const TestSequencePassFailLimits &limits)
{
    CHECK_CHANNEL(ch);
    m_ManualPassFailLimits[ch] = limits;
}

void DataManager::clearManualPassFailLimits(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    m_ManualPassFailLimits[ch] = TestSequencePassFailLimits();
}

// ---------------------------------------------------------------------------------------
// Settings file

void DataManager::vRestoreTestSetting()
{
    restoreSettings(0, CHANNEL_COUNT);
}

void DataManager::restoreChannelSetting(unsigned short ch)
{
    CHECK_CHANNEL(ch);
    restoreSettings(ch, ch + 1);
}

void DataManager::restoreSettings(int first, int end)
{
    const SettingsReader settings;
    for (int n = first; n < end; ++n) {
        TestSequencePassFailLimits limits;
        QDataStream in(
            settings.value(ChannelTestSettings::manualTestLimits(n), QByteArray()).toByteArray());
        StreamHelper::setup(in);
        in >> limits;
        m_ManualPassFailLimits[n] = limits;

        using R = TestSettingRanges;
        INFUSION_PUMP_SETTING &flow = m_TestSetting[n];
        flow.u8TestTypeSetting = quint8(
            boundedInt(settings, ChannelTestSettings::testTypeSetting(n), 0, 0, R::maxTestType));
        flow.fFlowRateSetting =
            settings.value(ChannelTestSettings::flowRateSetting(n), 100).toFloat();
        flow.s16BackPressureSetting =
            qint16(boundedInt(settings, ChannelTestSettings::backPressureSetting(n), 0,
                              R::minBackPressure, R::maxBackPressure));
        flow.u32ElapseTimeSetting =
            boundedInt(settings, ChannelTestSettings::elapseTimeSetting(n), 900, 0, R::maxTestTime);
        flow.u8ScrollingItem =
            quint8(settings.value(ChannelTestSettings::scrollingItemSetting(n), 0).toInt());
        flow.u16SamplingWindowSetting =
            quint16(boundedInt(settings, ChannelTestSettings::windowSizeSetting(n), 30,
                               R::minWindowSize, R::maxWindowSize));

        INFUSION_PUMP_PCA_SETTING &pca = m_PCATestSetting[n];
        pca.fBasalFlowRateSetting =
            boundedFloat(settings, ChannelTestSettings::PCABasalFlowRateSetting(n), 10,
                         R::minBasalFlowRate, R::maxBasalFlowRate);
        pca.fBolusVolumeSetting = boundedFloat(
            settings, ChannelTestSettings::PCABolusVolumeSetting(n), 0, 0, R::maxBolusVolume);
        pca.fTotalVolumeSetting =
            settings.value(ChannelTestSettings::PCATotalVolumeSetting(n), 0).toFloat();
        // The PCA window shares the flow window's key.
        pca.u16SamplingWindowSetting =
            quint16(boundedInt(settings, ChannelTestSettings::windowSizeSetting(n), 10,
                               R::minWindowSize, R::maxWindowSize));
        pca.u32ElapseTimeSetting = boundedInt(
            settings, ChannelTestSettings::PCAElapseTimeSetting(n), 900, 0, R::maxTestTime);
        pca.fLoadingDose =
            settings.value(ChannelTestSettings::PCALoadingDoseSetting(n), 0).toFloat();

        m_OcclusionTestSetting[n].u8InfusionPumpType =
            quint8(boundedInt(settings, ChannelTestSettings::occlusionInfusionPumpTypeSetting(n), 0,
                              0, R::maxPumpType));
    }
}

bool DataManager::vSaveCurrentSetting(unsigned short ch)
{
    CHECK_CHANNEL(ch, false);
    const INFUSION_PUMP_SETTING &flow = m_TestSetting[ch];
    SettingsWriter settings;
    settings.setValue(ChannelTestSettings::testTypeSetting(ch), int(flow.u8TestTypeSetting));
    settings.setValue(ChannelTestSettings::flowRateSetting(ch), QVariant(flow.fFlowRateSetting));
    settings.setValue(ChannelTestSettings::backPressureSetting(ch),
                      int(flow.s16BackPressureSetting));
    settings.setValue(ChannelTestSettings::elapseTimeSetting(ch), int(flow.u32ElapseTimeSetting));
    settings.setValue(ChannelTestSettings::windowSizeSetting(ch),
                      int(flow.u16SamplingWindowSetting));
    settings.setValue(ChannelTestSettings::scrollingItemSetting(ch), int(flow.u8ScrollingItem));
    return settings.commit();
}

bool DataManager::vSavePCACurrentSetting(unsigned short ch)
{
    CHECK_CHANNEL(ch, false);
    const INFUSION_PUMP_PCA_SETTING &pca = m_PCATestSetting[ch];
    // The PC may start the same PCA test again and again: what is stored already costs
    // no write.
    return SettingsWriter::writeChanged({
        {ChannelTestSettings::testTypeSetting(ch), int(m_TestSetting[ch].u8TestTypeSetting)},
        {ChannelTestSettings::PCABasalFlowRateSetting(ch), QVariant(pca.fBasalFlowRateSetting)},
        {ChannelTestSettings::PCABolusVolumeSetting(ch), QVariant(pca.fBolusVolumeSetting)},
        {ChannelTestSettings::PCATotalVolumeSetting(ch), QVariant(pca.fTotalVolumeSetting)},
        {ChannelTestSettings::PCAElapseTimeSetting(ch), int(pca.u32ElapseTimeSetting)},
        {ChannelTestSettings::PCALoadingDoseSetting(ch), QVariant(pca.fLoadingDose)},
    });
}

bool DataManager::vSaveOcclusionCurrentSetting(unsigned short ch)
{
    CHECK_CHANNEL(ch, false);
    SettingsWriter settings;
    settings.setValue(ChannelTestSettings::testTypeSetting(ch),
                      int(m_TestSetting[ch].u8TestTypeSetting));
    settings.setValue(ChannelTestSettings::occlusionInfusionPumpTypeSetting(ch),
                      int(m_OcclusionTestSetting[ch].u8InfusionPumpType));
    return settings.commit();
}

bool DataManager::vSaveTestLimits(unsigned short ch)
{
    CHECK_CHANNEL(ch, false);
    QByteArray blob;
    {
        QDataStream out(&blob, QIODevice::WriteOnly);
        StreamHelper::setup(out);
        out << m_ManualPassFailLimits[ch];
    }
    return SettingsWriter::write(ChannelTestSettings::manualTestLimits(ch), blob);
}

namespace
{
QString loadString(const QString &key, const QString &defaultValue)
{
    const SettingsReader settings;
    return settings.value(key, defaultValue).toString();
}
} // namespace

bool DataManager::vSaveSerialNum(const QString &serial)
{
    return SettingsWriter::write(SETTINGS_KEY_SERIAL_NUM, serial);
}

QString DataManager::vLoadSerialNum() const
{
    return loadString(SETTINGS_KEY_SERIAL_NUM, SETTINGS_DEFAULT_SERIAL_NUM);
}

bool DataManager::vSaveDateFormat(const QString &format)
{
    return SettingsWriter::write(SETTINGS_KEY_DATE_FORMAT, format);
}

QString DataManager::vLoadDateFormat() const
{
    return loadString(SETTINGS_KEY_DATE_FORMAT, QStringLiteral("dd.MM.yyyy"));
}

bool DataManager::vSaveTimeFormat(const QString &format)
{
    return SettingsWriter::write(SETTINGS_KEY_TIME_FORMAT, format);
}

QString DataManager::vLoadTimeFormat() const
{
    return loadString(SETTINGS_KEY_TIME_FORMAT, QStringLiteral("hh:mm:ss ap"));
}

// ---------------------------------------------------------------------------------------
// Pressure units

namespace
{
// Factor from mmHg to each unit, in unit order.
constexpr double kUnitFactor[] = {1.0, 0.0193367747, 0.00133322368, 0.133322368};
} // namespace

bool DataManager::setPressureUnits(PRESSURE_UNITS unit)
{
    if (unit < UNITS_MMHG || unit > UNITS_KPA) {
        qWarning() << Q_FUNC_INFO << "Unknown pressure unit" << int(unit);
        return false;
    }
    m_currentPressureUnits = unit;
    return SettingsWriter::write(SETTINGS_KEY_PRESSURE_UNITS, int(unit));
}

QString DataManager::getPressureUnitString(PRESSURE_UNITS unit)
{
    switch (unit) {
    case UNITS_MMHG:
        return tr("mmHg");
    case UNITS_PSI:
        return tr("PSI");
    case UNITS_BAR:
        return tr("Bar");
    case UNITS_KPA:
        return tr("kPa");
    }
    return QString();
}

QStringList DataManager::getPressureUnitsList()
{
    return {getPressureUnitString(UNITS_MMHG), getPressureUnitString(UNITS_PSI),
            getPressureUnitString(UNITS_BAR), getPressureUnitString(UNITS_KPA)};
}

float DataManager::getPressureValue(float mmHg) const
{
    if (m_currentPressureUnits <= UNITS_MMHG || m_currentPressureUnits > UNITS_KPA)
        return mmHg;
    return float(double(mmHg) * kUnitFactor[m_currentPressureUnits]);
}

DataManager::PRESSURE_UNIT_DETAILS DataManager::getPressureUnitDetails() const
{
    PRESSURE_UNIT_DETAILS details;
    int unit = m_currentPressureUnits;
    if (unit < UNITS_MMHG || unit > UNITS_KPA) {
        qWarning() << Q_FUNC_INFO << "Unknown m_currentPressureUnits" << unit;
        unit = UNITS_MMHG; // the mmHg range, with no unit name to show
    } else {
        details.unitName = getPressureUnitString(PRESSURE_UNITS(unit));
    }
    details.maxValue = float(TestSettingRanges::maxBackPressure * kUnitFactor[unit]);
    details.minValue = float(TestSettingRanges::minBackPressure * kUnitFactor[unit]);
    details.stepValue = unit == UNITS_MMHG ? 1.0f : 0.01f;
    details.decimals = unit == UNITS_MMHG ? 0 : 2;
    return details;
}
