/*
 * Reads bytes from the PC link into a fixed receive buffer, cuts out the frames whose header fits
 * and whose check passes, and turns each into an action. The actions are poll replies built from
 * the stored test records, starts and stops of a channel's test, alarm echoes and an information
 * reply. Bytes come in through receiveBytes, or through readFrom, which pulls them from the port.
 * A wait timer runs processFrames in idle mode once the line has been quiet for m_waitMs, so a
 * partial frame or garbage left at the tail is finally dropped. Each accepted Start is recorded as
 * an owed confirmation, which onStartTestDone pays when the board manager reports the start it
 * sent. setClock lets the idle wait run on a clock other than real time.
 */
#include "PcRequestDispatcher.h"

#include "BuildVersion.h"
#include "DataManager.h"
#include "DorvalenPacket.h"
#include "DorvalenPacketHandler.h"
#include "InfusionPumpPowerBoardManager.h"
#include "KovintaPacket.h"
#include "SettingsConstants.h"
#include "SettingsReader.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QTimer>

#include <cstring>

namespace
{

// Bounds both the zero-based channel of a poll and the one-based channels of Start, Stop and
// Alarm.
constexpr int kChannels = DataManager::CHANNEL_COUNT;

// Channel numbers of Start, Stop and Alarm count from 1.
bool oneBasedChannel(unsigned char channel)
{
    // With a count of 4, channels 1 to 4 pass and 0 or 5 are refused; callers subtract 1 to reach
    // the zero-based index.
    return channel >= 1 && channel <= kChannels;
}

// Also false for NaN.
bool within(float value, float low, float high)
{
    // Both bounds are inclusive, so 1.0 and 30.0 both pass as basal flow rates.
    return value >= low && value <= high;
}

// Holds the board manager's scheduling while a request raises what belongs together.
class RequestBatch
{
public:
    // Begin and end are paired by the object's lifetime, so an early return or an exception
    // between them still ends the batch.
    explicit RequestBatch(InfusionPumpPowerBoardManager &board) : m_board(board) { m_board.vBeginRequests(); }
    ~RequestBatch() { m_board.vEndRequests(); }
    // A copy would end the batch a second time.
    RequestBatch(const RequestBatch &) = delete;
    RequestBatch &operator=(const RequestBatch &) = delete;

private:
    InfusionPumpPowerBoardManager &m_board;
};

} // namespace

// m_data is the board manager's own DataManager, so the records a poll reads and the settings a
// Start writes are the ones the board manager works from.
PcRequestDispatcher::PcRequestDispatcher(InfusionPumpPowerBoardManager &board, QObject *parent)
    : QObject(parent), m_board(board), m_data(board.m_DataManager), m_waitTimer(new QTimer(this))
{
    // Installs the default clock and stamps m_lastByteAt, so the first idle check measures from
    // construction.
    setClock({});
    m_waitTimer->setInterval(waitCheckMs);
    connect(m_waitTimer, &QTimer::timeout, this, &PcRequestDispatcher::checkWait);
    // Confirms of Starts are sent only from here, once the board manager reports the start it put
    // on the line.
    connect(&board, &InfusionPumpPowerBoardManager::startTestDone, this,
            &PcRequestDispatcher::onStartTestDone);
}

// An empty function selects the deadline-timer clock, counted in milliseconds. m_lastByteAt is
// taken again from the new clock, so the idle measure never mixes two time bases.
void PcRequestDispatcher::setClock(std::function<qint64()> clock)
{
    if (!clock)
        clock = [] { return QDeadlineTimer::current().deadline(); };
    m_clock = std::move(clock);
    m_lastByteAt = m_clock();
}

// The read asks for no more than the free room in the buffer, so one read cannot overfill it; a
// count of zero or less means nothing arrived.
void PcRequestDispatcher::readFrom(DorvalenPacketHandler &port)
{
    char chunk[PcFrameHeader::frameBufferSize];
    const long long n = port.getData(chunk, PcFrameHeader::frameBufferSize - m_u32ReceivedCount);
    if (n > 0)
        receiveBytes(chunk, int(n));
}

// Copies the bytes in pieces no larger than the free room and processes frames after each piece,
// so a burst longer than the buffer still goes through in order. With 10 bytes free and 25
// arriving, the first pass copies 10 and handles frames before the rest is tried.
void PcRequestDispatcher::receiveBytes(const char *data, int size)
{
    if (size > 0)
        m_lastByteAt = m_clock();
    // Every frame that fits the buffer is complete once the buffer is full, and is then
    // taken out or skipped, so there is always room for more after processFrames().
    while (size > 0) {
        const int room = PcFrameHeader::frameBufferSize - int(m_u32ReceivedCount);
        const int n = qMin(size, room);
        std::memcpy(m_receiveBuffer + m_u32ReceivedCount, data, size_t(n));
        m_u32ReceivedCount += unsigned(n);
        data += n;
        size -= n;
        processFrames(false);
    }
    // The wait timer runs only while bytes are held, so an empty buffer leaves no timer ticking.
    if (m_u32ReceivedCount == 0)
        m_waitTimer->stop();
    else if (!m_waitTimer->isActive())
        m_waitTimer->start();
}

// Runs every waitCheckMs while bytes are held. It acts only after the line has been quiet for
// m_waitMs, which processFrames sets on each pass and lengthens while an oversized frame is
// awaited.
void PcRequestDispatcher::checkWait()
{
    if (m_u32ReceivedCount == 0) {
        m_waitTimer->stop();
        return;
    }
    if (m_clock() - m_lastByteAt < m_waitMs)
        return;
    // A busy event loop may not have passed on bytes that came in time.
    if (m_data.m_pPacketHandler)
        readFrom(*m_data.m_pPacketHandler);
    // Checked again after the read: bytes that came in move m_lastByteAt, and the wait starts
    // over.
    if (m_u32ReceivedCount > 0 && m_clock() - m_lastByteAt >= m_waitMs)
        lineIdle();
}

// Idle mode drops whatever cannot complete: a header with too few bytes behind it, and a tail too
// short to hold a header.
void PcRequestDispatcher::lineIdle()
{
    m_waitTimer->stop();
    processFrames(true);
}

// Drops the held bytes and the garbage count without writing a report.
void PcRequestDispatcher::clearReceiveBuffer()
{
    m_u32ReceivedCount = 0;
    m_u32SkippedCount = 0;
    m_waitTimer->stop();
}

// count must not exceed m_u32ReceivedCount; the bytes left over move to the start of the buffer.
void PcRequestDispatcher::dropReceived(unsigned int count)
{
    m_u32ReceivedCount -= count;
    std::memmove(m_receiveBuffer, m_receiveBuffer + count, m_u32ReceivedCount);
}

// Scans forward one byte at a time until a header passes headerFit, the whole frame (length plus
// CRC) is present and its check passes. The frame is then copied out, removed together with the
// garbage before it, and handed to displayPacket.
void PcRequestDispatcher::processFrames(bool idle)
{
    // Bytes before this offset are known not to start a frame. They leave the buffer
    // together, and before a frame is handled, so the buffer is in order whatever the
    // request does.
    unsigned int skipped = 0;
    // Reset on each pass, so the longer wait holds only while an oversized frame is the one being
    // awaited.
    m_waitMs = requestWaitMs;
    for (;;) {
        unsigned char *at = m_receiveBuffer + skipped;
        const unsigned int left = m_u32ReceivedCount - skipped;
        // Too few bytes for a header: outside idle mode, wait for more; in idle mode no more are
        // coming, so the tail counts as garbage.
        if (left < unsigned(PcFrameHeader::bodyOffset)) {
            if (idle)
                skipped = m_u32ReceivedCount;
            break;
        }
        PcFrameHeader header;
        header.readFromBuffer(at + PcFrameHeader::headerOffset);
        const DorvalenPacket::HeaderFit fit = DorvalenPacket::headerFit(header);
        // Not a plausible header at this offset: slide by one byte and try again.
        if (fit == DorvalenPacket::HeaderFit::None) {
            ++skipped;
            continue;
        }
        // length counts everything before the CRC; a length of 20 with a crcSize of 2 needs 22
        // bytes from the start of the frame.
        const unsigned int frameSize = header.length + PcFrameHeader::crcSize;
        // The frame is not all there yet. Outside idle mode the scan stops and waits; in idle mode
        // this start is taken as garbage and the scan moves on.
        if (left < frameSize) {
            if (!idle) {
                if (fit == DorvalenPacket::HeaderFit::Oversized)
                    m_waitMs = oversizedWaitMs;
                break;
            }
            ++skipped;
            continue;
        }
        // A failed check at a plausible header slides on by one byte only, so a real frame that
        // begins inside it is still found.
        if (!header.checks(at)) {
            ++skipped;
            continue;
        }
        // The frame is copied out before dropReceived shifts the buffer beneath it.
        auto *frame = new unsigned char[frameSize];
        std::memcpy(frame, at, frameSize);
        // Garbage before the frame is counted and reported before the frame is handled, so the
        // warning comes ahead of anything the request logs.
        m_u32SkippedCount += skipped;
        dropReceived(skipped + frameSize);
        skipped = 0;
        reportSkipped();

        DorvalenPacket packet;
        packet.setDataPtr(frame, int(frameSize));
        displayPacket(packet);
    }
    // Skipped bytes left over leave the buffer now. Outside idle mode their count is kept, so a
    // stretch of garbage that spans several reads gives one warning.
    m_u32SkippedCount += skipped;
    dropReceived(skipped);
    if (idle)
        reportSkipped();
}

void PcRequestDispatcher::reportSkipped()
{
    // Once per stretch of garbage, not per byte.
    if (m_u32SkippedCount > 0)
        qWarning() << "PC link:" << m_u32SkippedCount << "bytes that start no frame dropped";
    m_u32SkippedCount = 0;
}

// Dispatches by opcode. An exception from a handler is logged and that request dropped, so it
// never propagates out through processFrames.
void PcRequestDispatcher::displayPacket(DorvalenPacket &packet)
{
    try {
        // A body shorter than its opcode needs is ignored without a reply.
        if (!packet.hasCompleteBody())
            return;
        switch (packet.getPacketType()) {
        case DorvalenPacket::OPCODE_POLL:
            handlePoll(packet);
            break;
        case DorvalenPacket::OPCODE_START:
            handleStart(packet);
            break;
        case DorvalenPacket::OPCODE_STOP:
            handleStop(packet);
            break;
        case DorvalenPacket::OPCODE_ALARM:
            handleAlarm(packet);
            break;
        case DorvalenPacket::OPCODE_REQUEST_INFO:
            handleRequestInfo(packet);
            break;
        default:
            // RequestPacket and anything else: no action, no reply.
            break;
        }
    } catch (const std::exception &e) {
        qWarning() << "PC link: request dropped:" << e.what();
    } catch (...) {
        qWarning() << "PC link: request dropped";
    }
}

void PcRequestDispatcher::send(const KovintaPacket &reply)
{
    DorvalenPacketHandler::sendReply(m_data.m_pPacketHandler, reply);
}

// Whether a poll index lies at or past the end of the channel's test. Flow and PCA compare the
// index with their set elapse time, occlusion uses its completion flag, and any other type is
// never finished. A flow test set to 600 is finished for index 600 and above.
bool PcRequestDispatcher::testFinished(unsigned short channel, unsigned int index) const
{
    switch (m_data.getTestSetting(channel).u8TestTypeSetting) {
    case DorvalenPacket::TEST_FLOW:
        return qint64(index) >= m_data.getTestSetting(channel).u32ElapseTimeSetting;
    case DorvalenPacket::TEST_OCCLUSION:
        return m_data.getOcclusionTestComplete(channel);
    case DorvalenPacket::TEST_PCA:
        return qint64(index) >= m_data.getPCATestSetting(channel).u32ElapseTimeSetting;
    default:
        return false;
    }
}

// Answers at most one record per poll. An index that names a stored record gets that record, and
// the first index has cases of its own. An index past the records gets a Stop once the test is
// finished or has ended, and otherwise no reply.
void PcRequestDispatcher::handlePoll(const DorvalenPacket &packet)
{
    const DorvalenPacket::OpCodePoll poll = packet.getPoll();
    // Poll channels count from 0, unlike those of Start, Stop and Alarm.
    if (poll.channel >= kChannels)
        return;
    const unsigned short c = poll.channel;
    // By reference: a poll late in a day-long test costs what an early one does.
    const QVector<INFUSION_PUMP_TEST_DATA> &history = m_data.m_vecFullTestData[c];
    KovintaPacket reply;
    if (poll.index == DorvalenPacket::firstRecordIndex) {
        if (history.isEmpty() && m_data.testEnded(c)) {
            reply.stop(c); // ended before its first record was stored
        } else if (history.isEmpty()) {
            INFUSION_PUMP_TEST_DATA none;
            none.u32ElapseTime = 0xFFFFFFFFu;
            reply.data(c, none);
        } else {
            reply.data(c, history.first());
        }
    } else if (poll.index >= 1 && poll.index < unsigned(history.size())) {
        reply.data(c, history.at(int(poll.index)));
    } else if (testFinished(c, poll.index) ||
               (poll.index >= unsigned(history.size()) && m_data.testEnded(c))) {
        // A test the instrument ended before its duration has no more records to come.
        reply.stop(c);
    } else {
        return; // the record is not due yet
    }
    send(reply);
}

// Refuses a Start whose channel is out of range, whose test type is unknown, or whose settings
// fall outside their bounds; a refused Start changes nothing and gets no reply.
bool PcRequestDispatcher::startIsValid(const DorvalenPacket &packet) const
{
    if (!oneBasedChannel(packet.getStart().channel))
        return false;
    switch (packet.getTestType()) {
    case DorvalenPacket::TEST_FLOW: {
        const DorvalenPacket::DataConfigFlowRate flow = packet.getFlowRateDetails();
        // A flow Start with a back pressure of 650 or a window size of 0 is refused.
        return flow.testTime <= maxTestTime && flow.backPressure >= minBackPressure &&
               flow.backPressure <= maxBackPressure && flow.windowSize >= minWindowSize &&
               flow.windowSize <= maxWindowSize;
    }
    case DorvalenPacket::TEST_OCCLUSION:
        // Occlusion carries only a pump type to check.
        return packet.getOcclusionDetails().pumpType <= maxPumpType;
    case DorvalenPacket::TEST_PCA: {
        const DorvalenPacket::DataConfigPCA pca = packet.getPCADetails();
        return pca.testTime <= maxTestTime &&
               within(pca.basalFlowRate, minBasalFlowRate, maxBasalFlowRate) &&
               within(pca.bolusVolume, 0.0f, maxBolusVolume);
    }
    default:
        return false;
    }
}

// Copies the channel's stored type and back pressure into the board manager's outgoing data. A
// negative windowSize keeps the stored sampling window; any other value replaces it, as PCA does
// with pcaWindowSize.
void PcRequestDispatcher::stageSettings(unsigned short channel, int windowSize)
{
    const INFUSION_PUMP_SETTING setting = m_data.getTestSetting(channel);
    m_board.vSetSendToPicData_TestType(setting.u8TestTypeSetting);
    m_board.vSetSendToPicData_BackPressure(setting.s16BackPressureSetting);
    m_board.vSetSendToPicData_WindowSize(windowSize >= 0 ? static_cast<unsigned short>(windowSize)
                                                         : setting.u16SamplingWindowSetting);
}

void PcRequestDispatcher::handleStart(const DorvalenPacket &packet)
{
    if (!startIsValid(packet))
        return;
    // The one-based Start channel becomes zero-based here; startIsValid has already refused 0.
    const unsigned short c = packet.getStart().channel - 1;
    const unsigned int type = packet.getTestType();
    // A channel in an automatic run belongs to its run: a test of the PC's would replace
    // the step's measurement (or one awaiting its verdict) and be judged as the step.
    if (m_board.getChannelIsAutoMode(c)) {
        qWarning() << "PC link: Start refused, channel" << c + 1 << "runs an automatic sequence";
        return;
    }

    // Records of the previous test are cleared before any setting changes, so a poll that follows
    // reads no record of the old test.
    m_data.m_vecFullTestData[c].clear();
    m_data.resetTestData(c);
    // The settings change and the stop and start that the signal raises reach the board
    // manager as one, so the start goes out whole.
    RequestBatch batch(m_board);
    switch (type) {
    case DorvalenPacket::TEST_FLOW: {
        const DorvalenPacket::DataConfigFlowRate flow = packet.getFlowRateDetails();
        // Settings go into DataManager first, and stageSettings then copies them from there, so
        // the board and the data hold the same values.
        m_data.vSetTestSetting_ElapseTime(c, int(flow.testTime));
        m_data.vSetTestSetting_Type(c, DorvalenPacket::TEST_FLOW);
        m_data.vSetTestSetting_BackPressure(c, flow.backPressure);
        m_data.vSetTestSetting_WindowSize(c, flow.windowSize);
        stageSettings(c);
        m_board.vSetChangeSettingRsq(c);
        break;
    }
    case DorvalenPacket::TEST_OCCLUSION:
        // The completion flag is cleared so that testFinished does not report the new occlusion
        // test as done.
        m_data.setOcclusionTestcomplete(c, false);
        m_data.vSetTestSetting_Type(c, DorvalenPacket::TEST_OCCLUSION);
        m_data.vSetOcclusionInfusionPumpType(c, packet.getOcclusionDetails().pumpType);
        stageSettings(c);
        m_board.vSetSendToPicData_InfusionPumpType(m_data.getOcclusionTestSetting(c));
        m_board.vSetChangeSettingRsq(c);
        m_data.clearAccumulators(c);
        break;
    case DorvalenPacket::TEST_PCA: {
        const DorvalenPacket::DataConfigPCA pca = packet.getPCADetails();
        m_data.m_listPcaTestData[c].clear();
        m_data.clearAccumulators(c);
        m_data.vSetPCATestSetting_ElapseTime(c, int(pca.testTime));
        m_data.vSetTestSetting_Type(c, DorvalenPacket::TEST_PCA);
        m_data.vSetPCABasalFlowRate(c, pca.basalFlowRate);
        m_data.vSetPCABolusVolume(c, pca.bolusVolume);
        stageSettings(c, pcaWindowSize);
        m_board.vSetChangeSettingRsq(c);
        break;
    }
    }
    // Listeners of startRequested act while the batch still holds the board manager, so their stop
    // and start go out with these settings.
    emit startRequested(c, type);
    // Still inside the batch, so nothing has gone out yet: a start the board manager
    // refused (its channel absent or lost) is never confirmed.
    const quint32 request = m_board.pendingStartTest(c);
    // 0 means no start is pending on the channel.
    if (request == 0)
        return;
    QVector<quint32> &owed = m_owedConfirms[c];
    // A request number already last in the list is owed once, so one delivery sends one Confirm.
    if (owed.isEmpty() || owed.last() != request)
        owed.append(request);
    // Only the latest Start decides whether the PCA settings are saved when it is confirmed.
    m_bPcaSaveOwed[c] = type == DorvalenPacket::TEST_PCA;
}

void PcRequestDispatcher::onStartTestDone(unsigned short channel, bool delivered, quint32 request)
{
    if (channel >= kChannels)
        return;
    // The start on the line answers for the Starts up to its request (those before it
    // were overtaken while they waited), not for any that came after it.
    QVector<quint32> &owed = m_owedConfirms[channel];
    int answered = 0;
    // Request numbers are taken as ascending. With owed [3, 5, 8] and request 5, the first two are
    // answered and [8] is left.
    while (answered < owed.size() && owed.at(answered) <= request)
        ++answered;
    // A report for a start that no owed Start waits on sends nothing.
    if (answered == 0)
        return;
    owed.remove(0, answered);
    // standing: nothing owed and nothing pending on the board, so the settings of the last Start
    // are the ones that run.
    const bool standing = owed.isEmpty() && m_board.pendingStartTest(channel) == 0;
    // A start that was not delivered sends no Confirm. Its PCA save is dropped only once no other
    // Start is left to carry it.
    if (!delivered) {
        if (standing)
            m_bPcaSaveOwed[channel] = false;
        return;
    }
    // Saved once the settings stand, not for every request that brought them.
    if (standing && m_bPcaSaveOwed[channel]) {
        m_bPcaSaveOwed[channel] = false;
        m_data.vSavePCACurrentSetting(channel);
    }
    // One Confirm goes out for each delivered report that answered at least one Start, even when
    // it answered several.
    KovintaPacket reply;
    reply.confirm(static_cast<unsigned char>(channel));
    send(reply);
}

// Setting the occlusion flag makes testFinished report an occlusion test as done, so the next poll
// past its records gets a Stop. No reply is sent here.
void PcRequestDispatcher::handleStop(const DorvalenPacket &packet)
{
    const unsigned char channel = packet.getStop().channel;
    if (!oneBasedChannel(channel))
        return;
    const unsigned short c = channel - 1;
    m_data.setOcclusionTestcomplete(c, true);
    emit stopRequested(c);
}

// The alarm is echoed for any valid channel, but alarmRequested is raised only while that
// channel's set test type is occlusion.
void PcRequestDispatcher::handleAlarm(const DorvalenPacket &packet)
{
    const unsigned char channel = packet.getAlarm().channel;
    if (!oneBasedChannel(channel))
        return;
    const unsigned short c = channel - 1;
    KovintaPacket reply;
    reply.alarm(static_cast<unsigned char>(c));
    send(reply);
    if (m_data.getTestSetting(c).u8TestTypeSetting == DorvalenPacket::TEST_OCCLUSION)
        emit alarmRequested(c);
}

// Counts every channel the board manager does not report as absent. A channel out of range still
// gets a reply, with its three channel fields set to a marker text.
void PcRequestDispatcher::handleRequestInfo(const DorvalenPacket &packet)
{
    const unsigned char n = packet.getRequestInfo().channel;
    const SettingsReader settings;
    unsigned int channelCount = 0;
    for (int c = 0; c < kChannels; ++c) {
        if (m_board.getChannelStatus(c) != InfusionPumpPowerBoardManager::CHANNEL_ABSENT)
            ++channelCount;
    }
    const QString serialNumber =
        settings.value(SETTINGS_KEY_SERIAL_NUM, QStringLiteral("????????")).toString();
    QString channelSerial, firmware, calDate;
    if (oneBasedChannel(n)) {
        const QString number = QString::number(n);
        // Per-channel keys are the key followed by the one-based channel number, so channel 2
        // reads each key with "2" appended.
        channelSerial = settings.value(SETTINGS_KEY_CHANNEL_SERIAL_NUMBER + number).toString();
        firmware = settings.value(SETTINGS_KEY_CHANNEL_FIRMWARE_VERSION + number).toString();
        calDate = settings.value(SETTINGS_KEY_CHANNEL_CAL_DATE + number).toString();
    } else {
        channelSerial = firmware = calDate = QStringLiteral("INCORRECT ID");
    }
    KovintaPacket reply;
    reply.requestPacket(n, channelCount, serialNumber, QString::fromLatin1(git_build_version),
                        channelSerial, firmware, calDate);
    send(reply);
}
