#include "InfusionPumpPowerBoardManager.h"

#include "GpioPinController.h"
#include "LogMarks.h"
#include "PicRunningData.h"
#include "RotaryEncoderReader.h"
#include "TtyHandler.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

#include <utility>

InfusionPumpPowerBoardManager *InfusionPumpPowerBoardManager::ms_instance = nullptr;

const int InfusionPumpPowerBoardManager::m_Gpio_pins[CHANNEL_COUNT] = {137, 84, 78, 82};
const int InfusionPumpPowerBoardManager::m_PIC_MCLR_pins[CHANNEL_COUNT] = {138, 85, 79, 81};

const char *const InfusionPumpPowerBoardManager::cmdGetIPVersion = "IV";
const char *const InfusionPumpPowerBoardManager::cmdGetIPSerial = "ICG";
const char *const InfusionPumpPowerBoardManager::cmdGetPicCalDate = "IRC";
const char *const InfusionPumpPowerBoardManager::cmdGetPicVerifyDate = "IRV";
const char *const InfusionPumpPowerBoardManager::cmdStop = "I3";
const char *const InfusionPumpPowerBoardManager::cmdFindZero = "I8";
const char *const InfusionPumpPowerBoardManager::cmdSetTestType = "IF1";
const char *const InfusionPumpPowerBoardManager::cmdSetBackPressure = "IF2";
const char *const InfusionPumpPowerBoardManager::cmdSetWindowSize = "IF4";
const char *const InfusionPumpPowerBoardManager::cmdSetInfusionPumpType = "IF5";
const char *const InfusionPumpPowerBoardManager::cmdStartPriming = "I6";
const char *const InfusionPumpPowerBoardManager::cmdStartFlowRate = "I2";
const char *const InfusionPumpPowerBoardManager::cmdGetTestData = "I4";
const char *const InfusionPumpPowerBoardManager::cmdStartDraining = "I7";
const char *const InfusionPumpPowerBoardManager::cmdStartCalibrate = "C0";
const char *const InfusionPumpPowerBoardManager::cmdStopOcclusionBlockage = "I2";
const char *const InfusionPumpPowerBoardManager::cmdStartPump = "I7";

namespace {
// Offset of the payload in a delivered frame (sequence number and two length bytes
// before it), and of the data in a date reply (that and the three reply letters).
constexpr int kPayloadOffset = 3;
constexpr int kDateReplyOffset = 6;

// The payload of a delivered frame, without its number, length and checksum.
QByteArray payloadOf(const QByteArray &packet)
{
    return packet.mid(kPayloadOffset, packet.size() - kPayloadOffset - 2);
}

// Test data as delivered: type, state, elapsed seconds and volume (see DataManager).
constexpr int kWholeTestDataSize = 3 + 30 + 2;
constexpr int kTypeOffset = 6;
constexpr int kStatusOffset = 7;
constexpr int kElapsedOffset = 10;
constexpr int kVolumeOffset = 14;
// States above this are a controller running a test.
constexpr quint8 kLastIdleStatus = 2;
// Seconds a controller's count may have moved on between two of its replies taken.
constexpr quint32 kMaxContinuedSeconds = 25;
// Polls in a row with two answers that cannot be told apart before the channel's line is
// shown as disturbed.
constexpr quint8 kDisputedPollsShown = 3;

quint32 littleEndian32(const QByteArray &bytes, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes.at(at + i));
    return v;
}

// Test data of a controller running a test, whole.
bool isRunningTestData(const QByteArray &packet)
{
    return packet.size() == kWholeTestDataSize && payloadOf(packet).startsWith("EPS") &&
           quint8(packet.at(kStatusOffset)) > kLastIdleStatus;
}

bool validChannel(int channel)
{
    return channel >= 0 && channel < InfusionPumpPowerBoardManager::CHANNEL_COUNT;
}

void putLittleEndian16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}
} // namespace

InfusionPumpPowerBoardManager::InfusionPumpPowerBoardManager(QString device, QObject *parent)
    : PowerBoardManager(device, parent)
{
    DataManager::setBoard(this);
    ms_instance = this;
    m_pRotaryEncoder = new RotaryEncoderReader(this);

    // Each controller is held in reset in turn while its chip-select keeps it off the line.
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        m_pChipSelect[ch] = new GpioPinController(QString::number(m_Gpio_pins[ch]), this);
        m_pChipSelect[ch]->createDriver();
        m_pChipSelect[ch]->setDirection(QStringLiteral("high"));
        m_pChipSelect[ch]->setValue(QStringLiteral("1"));
        m_pReset[ch] = new GpioPinController(QString::number(m_PIC_MCLR_pins[ch]), this);
        m_pReset[ch]->createDriver();
        m_pReset[ch]->setDirection(QStringLiteral("low"));
        clearFlags();
        QThread::msleep(RESET_PULSE_MS);
        m_pReset[ch]->setValue(QStringLiteral("1"));
        QThread::msleep(RESET_PULSE_MS);
    }

    m_pIdleTimer = new QTimer(this);
    m_pChipSelectSettleTimer = new QTimer(this);
    m_pPollTimer = new QTimer(this);
    // Nothing that may outlast the time left to the round begins before it (see
    // multiChannelManager): the round must not come early.
    m_pPollTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pChipSelectSettleTimer, &QTimer::timeout, this,
            &InfusionPumpPowerBoardManager::chipSelectSettleTimeOut);
    connect(this, &PowerBoardManager::txComplete, this,
            &InfusionPumpPowerBoardManager::vResetCommsErrorCounter);
    connect(this, &InfusionPumpPowerBoardManager::testDataReady, &m_DataManager,
            &DataManager::vStoreTestData);
    connect(this, &PowerBoardManager::packetReceived, this,
            &InfusionPumpPowerBoardManager::decodeCommand);
    connect(m_pPollTimer, &QTimer::timeout, this, &InfusionPumpPowerBoardManager::vUpdateChannelRsq);
    connect(this, &PowerBoardManager::txFailed, this, &InfusionPumpPowerBoardManager::vCommsPortFail);
    connect(&m_DataManager, &DataManager::stopPump, this, &InfusionPumpPowerBoardManager::vSetStopRsq);
    connect(&m_DataManager, &DataManager::prime, this,
            &InfusionPumpPowerBoardManager::vSetStartPrimingRsq);

    // One transmission an exchange: its next try waits for the channel's next turn (see
    // m_u8Tries).
    setTransmissionsAllowed(1);
    m_pPollTimer->start(POLL_MS);
    autoPrime();
}

InfusionPumpPowerBoardManager::~InfusionPumpPowerBoardManager()
{
    if (ms_instance == this)
        ms_instance = nullptr;
    if (DataManager::board == this)
        DataManager::setBoard(nullptr);
}

void InfusionPumpPowerBoardManager::clearFlags()
{
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        m_u16PicContacted[ch] = 0;
        m_u16CommsErrorCount[ch] = 0;
        m_u16ChannelStatus[ch] = CHANNEL_USABLE;
        for (PumpRequest flags : ms_pumpRequests)
            (this->*flags)[ch] = 0;
        for (const IdentityRequest &identity : ms_identityRequests) {
            (this->*identity.request)[ch] = 0;
            (this->*identity.ready)[ch] = 0;
        }
        m_bAutoMode[ch] = false;
        m_eAutoState[ch] = AUTO_COMPLETED;
        m_bPollOwed[ch] = false;
        m_u8Tries[ch] = 0;
        m_requestTries[ch].clear();
        m_bStopNotTaken[ch] = m_bSettingsNotTaken[ch] = false;
        m_baAnsweredCommand[ch].clear();
        m_bStartRetry[ch] = false;
        m_baActionRetry[ch].clear();
        m_settingsLeft[ch].clear();
    }
    m_bPicBusy = false;
    m_iHeldChannel = -1;
    m_bHeldSettings = false;
    m_bHeldStart = false;
    m_bStartExchange = false;
    m_bActionExchange = false;
}

// --- staging and accessors ---

void InfusionPumpPowerBoardManager::vSetSendToPicData_TestType(unsigned char type)
{
    m_u8SendTestType = type;
}

void InfusionPumpPowerBoardManager::vSetSendToPicData_BackPressure(short pressure)
{
    m_s16SendBackPressure = pressure;
}

void InfusionPumpPowerBoardManager::vSetSendToPicData_WindowSize(unsigned short seconds)
{
    m_u16SendWindowSize = seconds;
}

void InfusionPumpPowerBoardManager::vSetSendToPicData_InfusionPumpType(unsigned char type)
{
    m_u8SendInfusionPumpType = type;
}

unsigned short InfusionPumpPowerBoardManager::getChannelStatus(int channel) const
{
    return validChannel(channel) ? m_u16ChannelStatus[channel] : (unsigned short)CHANNEL_ABSENT;
}

bool InfusionPumpPowerBoardManager::getChannelIsAutoMode(int channel) const
{
    return validChannel(channel) && m_bAutoMode[channel];
}

void InfusionPumpPowerBoardManager::setChannelIsAutoMode(int channel, bool autoMode)
{
    if (validChannel(channel))
        m_bAutoMode[channel] = autoMode;
}

InfusionPumpPowerBoardManager::AutoState InfusionPumpPowerBoardManager::getChannelAutoState(int channel) const
{
    return validChannel(channel) ? m_eAutoState[channel] : AUTO_COMPLETED;
}

void InfusionPumpPowerBoardManager::setChannelAutoState(int channel, AutoState state)
{
    if (validChannel(channel))
        m_eAutoState[channel] = state;
}

// --- request slots ---

namespace {
// Clears a raised request flag and says whether it was raised.
template <typename Flag> bool take(Flag &flag)
{
    if (!flag)
        return false;
    flag = 0;
    return true;
}
} // namespace

bool InfusionPumpPowerBoardManager::raise(unsigned short channel, quint16 *flags, bool alsoWhenCommsLost)
{
    if (channel >= CHANNEL_COUNT)
        return false;
    const unsigned short status = m_u16ChannelStatus[channel];
    if (status != CHANNEL_USABLE && !(alsoWhenCommsLost && status == CHANNEL_COMMS_LOST))
        return false;
    flags[channel] = 1;
    return true;
}

bool InfusionPumpPowerBoardManager::raise(unsigned short channel, quint8 *flags)
{
    if (channel >= CHANNEL_COUNT || m_u16ChannelStatus[channel] != CHANNEL_USABLE)
        return false;
    flags[channel] = 1;
    return true;
}

void InfusionPumpPowerBoardManager::vSetStopRsq(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT) {
        qDebug("%s ChannelId out of bounds", Q_FUNC_INFO);
        return;
    }
    // A pump under test must be stoppable while its channel answers badly.
    if (!raise(channel, m_u16StopRsq, true))
        return;
    // A drain or the release of an occlusion waiting for its next try would set the pump
    // going again after the stop (the release is the start's own command).
    if (!m_baActionRetry[channel].isEmpty())
        m_requestTries[channel].remove(std::exchange(m_baActionRetry[channel], QByteArray()));
    // A stop of its own (not the one a start's batch begins with) ends what was asked for
    // before it: a start not carried out yet (waiting for the line, for its next try, or
    // behind the stop of its own start) must not go out after it.
    if (m_iRequestBatches > 0) {
        multiChannelManager();
        return;
    }
    refuseWaitingStarts(channel);
    multiChannelManager();
}

void InfusionPumpPowerBoardManager::refuseWaitingStarts(unsigned short channel, bool givenUp)
{
    const auto refuse = [&](quint32 request) {
        if (givenUp) {
            startGivenUp(channel, request);
            return;
        }
        emit startTestDone(channel, false, request);
        // Withdrawn before it went out, the test never set its channel running: it has
        // ended all the same, and a PC polling it is told so.
        if (request == m_u32StartTestsRaised[channel])
            m_DataManager.startWithdrawn(channel);
    };
    if (take(m_bStartRetry[channel])) {
        m_requestTries[channel].remove(cmdStartFlowRate);
        refuse(m_u32StartRetryRequest[channel]);
    }
    bool refused = take(m_u16StartFlowRateRsq[channel]);
    if (m_iHeldChannel == channel && m_bHeldStart) {
        m_bHeldStart = false;
        refused = true;
    }
    if (refused)
        refuse(m_u32StartTestsRaised[channel]);
}

void InfusionPumpPowerBoardManager::vSetFindZeroRsq(unsigned short channel)
{
    if (raise(channel, m_u16FindZeroRsq))
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetStartDrainingRsq(unsigned short channel)
{
    if (raise(channel, m_u16StartDrainRsq))
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetStartPrimingRsq(unsigned short channel)
{
    if (raise(channel, m_u16StartPrimingRsq))
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetStartFlowRateRsq(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT)
        return;
    const bool usable = raise(channel, m_u16StartFlowRateRsq);
    ++m_u32StartTestsRaised[channel];
    m_DataManager.m_vecRealTimeData[channel].clear();
    if (usable) {
        multiChannelManager();
        return;
    }
    // Its controller absent or lost, the start cannot go out. Dropped without a word, the
    // PC would poll for ever and the screen would show the test before: it is given up at
    // once as a start its controller did not take, and with it any start of the channel
    // still waiting, which this one overtook.
    qWarning("power board: channel %d: start not sent, the channel is %s", channel + 1,
             m_u16ChannelStatus[channel] == CHANNEL_ABSENT ? "absent" : "lost");
    // Raised as any start, it is refused with those, under its own number.
    m_u16StartFlowRateRsq[channel] = 1;
    refuseWaitingStarts(channel, true);
}

void InfusionPumpPowerBoardManager::vSetChangeSettingRsq(unsigned short channel)
{
    if (!raise(channel, m_u16ChangeSettingRsq))
        return;
    m_changeSetting[channel] = {m_u8SendTestType, m_s16SendBackPressure, m_u16SendWindowSize,
                                m_u8SendInfusionPumpType};
    multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetStartCalibrateRsq(unsigned short channel)
{
    if (raise(channel, m_u16StartCalibrateRsq))
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetStopOcclusionBlockageRsq(unsigned short channel)
{
    if (raise(channel, m_u16StopOcclusionBlockageRsq))
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetGetTestDataRsq(unsigned short channel)
{
    if (raise(channel, m_u16GetTestDataRsq, true))
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetGetVersionRequest(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT)
        return;
    // A refused request reads as answered, so a screen waiting for it does not wait.
    m_u16VersionReady[channel] = raise(channel, m_u8GetVersionRsq) ? 0 : 1;
    multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetGetSerialNoRequest(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT)
        return;
    m_u16SerialNoReady[channel] = raise(channel, m_u8GetSerialNoRsq) ? 0 : 1;
    multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetGetCalDateRsq(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT)
        return;
    m_u16CalDateReady[channel] = raise(channel, m_u8GetCalDateRsq) ? 0 : 1;
    multiChannelManager();
}

void InfusionPumpPowerBoardManager::vSetGetVerifyDateRsq(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT)
        return;
    m_u16VerifyDateReady[channel] = raise(channel, m_u8GetVerifyDateRsq) ? 0 : 1;
    multiChannelManager();
}

quint32 InfusionPumpPowerBoardManager::pendingStartTest(unsigned short channel) const
{
    return validChannel(channel) && m_u16StartFlowRateRsq[channel] ? m_u32StartTestsRaised[channel] : 0;
}

void InfusionPumpPowerBoardManager::vBeginRequests()
{
    ++m_iRequestBatches;
}

void InfusionPumpPowerBoardManager::vEndRequests()
{
    if (m_iRequestBatches > 0 && --m_iRequestBatches == 0)
        multiChannelManager();
}

void InfusionPumpPowerBoardManager::vUpdateChannelRsq()
{
    // A test whose replies could not be taken since the last round may be past its end.
    m_DataManager.vCheckUnheardTests();
    // Every poll is raised before any is served: served as each is raised, the first
    // channel would find itself alone with a request and take the line out of turn. The
    // round goes in the channels' order: what the last one's controller sends late then
    // meets a quiet line, not the first one's poll.
    vBeginRequests();
    for (unsigned short ch = 0; ch < CHANNEL_COUNT; ++ch)
        vSetGetTestDataRsq(ch);
    m_u16NextTurn = 0;
    vEndRequests();
}

void InfusionPumpPowerBoardManager::autoPrime()
{
    for (unsigned short ch = 0; ch < CHANNEL_COUNT; ++ch) {
        vSetStopRsq(ch);
        vSetStartPrimingRsq(ch);
    }
}

// --- scheduling ---

void InfusionPumpPowerBoardManager::multiChannelManager()
{
    if (m_bPicBusy || m_bHyperterminal || m_iRequestBatches > 0)
        return;
    // The channels take turns, one exchange each, so that however many requests one
    // channel gets, every other is served, and polled, between two of its own; a start
    // under way goes on at its channel's next turn, its stop, settings and start with
    // nothing of the channel's own between them. A turn is passed over while the channel
    // has used the line for longer than the least-served one with requests: a controller
    // that does not answer, or answers slowly, holds the line for long at each turn, and
    // waits until the others have had theirs. Nor does a turn begin when the poll round is
    // due before it would end, judged by the channel's last turns: the round's polls would
    // wait behind it.
    const qint64 toRound = m_pPollTimer->isActive() ? m_pPollTimer->remainingTime() : -1;
    const auto mayServe = [&](unsigned short ch) {
        const qint64 turn = qMax(m_lastTurnsMs[ch][0], m_lastTurnsMs[ch][1]) + TURN_MARGIN_MS;
        return hasRequest(ch) && !(toRound >= 0 && toRound < turn);
    };
    qint64 least = -1;
    for (unsigned short ch = 0; ch < CHANNEL_COUNT; ++ch) {
        if (mayServe(ch) && (least < 0 || m_lineMs[ch] < least))
            least = m_lineMs[ch];
    }
    if (least < 0)
        return;
    // Time without requests earns no credit, or a channel back from a quiet spell would
    // keep the line for as long as the others had used it meanwhile.
    for (qint64 &used : m_lineMs)
        used = qMax(used, least);
    for (unsigned short i = 0; i < CHANNEL_COUNT; ++i) {
        const unsigned short ch = (m_u16NextTurn + i) % CHANNEL_COUNT;
        if (mayServe(ch) && m_lineMs[ch] <= least + LINE_SHARE_SLACK_MS && serveChannel(ch)) {
            m_u16NextTurn = (ch + 1) % CHANNEL_COUNT;
            return;
        }
    }
}

const InfusionPumpPowerBoardManager::PumpRequest InfusionPumpPowerBoardManager::ms_pumpRequests[9] = {
    &InfusionPumpPowerBoardManager::m_u16StopRsq,
    &InfusionPumpPowerBoardManager::m_u16FindZeroRsq,
    &InfusionPumpPowerBoardManager::m_u16StartPrimingRsq,
    &InfusionPumpPowerBoardManager::m_u16GetTestDataRsq,
    &InfusionPumpPowerBoardManager::m_u16StartFlowRateRsq,
    &InfusionPumpPowerBoardManager::m_u16ChangeSettingRsq,
    &InfusionPumpPowerBoardManager::m_u16StartDrainRsq,
    &InfusionPumpPowerBoardManager::m_u16StartCalibrateRsq,
    &InfusionPumpPowerBoardManager::m_u16StopOcclusionBlockageRsq};

const InfusionPumpPowerBoardManager::IdentityRequest
    InfusionPumpPowerBoardManager::ms_identityRequests[4] = {
        {&InfusionPumpPowerBoardManager::m_u8GetVersionRsq,
         &InfusionPumpPowerBoardManager::m_u16VersionReady},
        {&InfusionPumpPowerBoardManager::m_u8GetSerialNoRsq,
         &InfusionPumpPowerBoardManager::m_u16SerialNoReady},
        {&InfusionPumpPowerBoardManager::m_u8GetCalDateRsq,
         &InfusionPumpPowerBoardManager::m_u16CalDateReady},
        {&InfusionPumpPowerBoardManager::m_u8GetVerifyDateRsq,
         &InfusionPumpPowerBoardManager::m_u16VerifyDateReady}};

bool InfusionPumpPowerBoardManager::hasRequest(unsigned short ch) const
{
    if (m_iHeldChannel == ch || m_bStartRetry[ch] || !m_baActionRetry[ch].isEmpty()
        || !m_settingsLeft[ch].isEmpty())
        return true;
    for (PumpRequest flags : ms_pumpRequests)
        if ((this->*flags)[ch])
            return true;
    for (const IdentityRequest &identity : ms_identityRequests)
        if ((this->*identity.request)[ch])
            return true;
    return false;
}

void InfusionPumpPowerBoardManager::dropRequests(unsigned short ch)
{
    // Each would cost the others a second of retries, for a controller that is not there.
    refuseWaitingStarts(ch, true);
    m_baActionRetry[ch].clear();
    m_settingsLeft[ch].clear();
    m_requestTries[ch].clear();
    for (PumpRequest flags : ms_pumpRequests)
        (this->*flags)[ch] = 0;
    // The about screens wait for these: refused, they read as answered.
    for (const IdentityRequest &identity : ms_identityRequests) {
        if ((this->*identity.request)[ch])
            (this->*identity.ready)[ch] = 1;
        (this->*identity.request)[ch] = 0;
    }
    m_bPollOwed[ch] = false;
}

bool InfusionPumpPowerBoardManager::continueHeldStart()
{
    if (m_iHeldChannel < 0)
        return false;
    const unsigned short ch = static_cast<unsigned short>(m_iHeldChannel);
    if (m_bHeldSettings) {
        m_bHeldSettings = false;
        if (!m_bHeldStart)
            m_iHeldChannel = -1;
        sendSettings(ch, m_heldSetting);
        // Not sent, they are raised again as held, or the start would go out without them.
        m_reraise = settingsAgain(ch, m_heldSetting);
        return true;
    }
    m_iHeldChannel = -1;
    if (!m_bHeldStart)
        return false;
    m_bHeldStart = false;
    if (!startMayGo(ch)) {
        startGivenUp(ch, m_u32HeldStartTest);
        return false;
    }
    sendStartTest(ch, m_u32HeldStartTest);
    return true;
}

bool InfusionPumpPowerBoardManager::startMayGo(unsigned short ch) const
{
    if (!m_bStopNotTaken[ch] && !m_bSettingsNotTaken[ch])
        return true;
    qWarning("power board: channel %d: start not sent, its %s went unacknowledged", ch + 1,
             m_bStopNotTaken[ch] ? "stop" : "settings");
    return false;
}

std::function<void()> InfusionPumpPowerBoardManager::settingsAgain(unsigned short ch,
                                                                   const StagedSetting &staged)
{
    return [this, ch, staged] {
        if (!m_u16ChangeSettingRsq[ch]) {
            m_changeSetting[ch] = staged;
            m_u16ChangeSettingRsq[ch] = 1;
        }
    };
}

bool InfusionPumpPowerBoardManager::serveChannel(unsigned short ch)
{
    // The rest of a change of settings before anything else of the channel's: they go
    // together, a frame a turn.
    if (!m_settingsLeft[ch].isEmpty()) {
        if (m_u16GetTestDataRsq[ch])
            m_bPollOwed[ch] = true;
        const StagedSetting staged = m_settingsLeftStaged[ch];
        sendFrame(ch, m_settingsLeft[ch].takeFirst());
        m_reraise = settingsAgain(ch, staged);
        return true;
    }
    if (take(m_bStartRetry[ch])) {
        sendStartTest(ch, m_u32StartRetryRequest[ch], true);
        m_iRepeatSequence = m_u8StartRetrySequence[ch];
        return true;
    }
    if (!m_baActionRetry[ch].isEmpty()) {
        const QByteArray command = std::exchange(m_baActionRetry[ch], QByteArray());
        sendFrame(ch, command);
        m_iRepeatSequence = m_u8ActionRetrySequence[ch];
        m_bActionExchange = true;
        return true;
    }
    if (m_iHeldChannel == ch && continueHeldStart())
        return true;
    const auto poll = [this, ch] {
        m_bPollOwed[ch] = false;
        sendGetTestDataCommand(ch);
        m_reraise = [this, ch] { m_u16GetTestDataRsq[ch] = 1; };
        return true;
    };
    if (m_bPollOwed[ch] && take(m_u16GetTestDataRsq[ch]))
        return poll();
    // Within the turn: stop, then the rest of what acts on the pump, then the identity
    // queries (a pump left running must not wait for them); the poll after the starts,
    // but owed if passed over.
    using Sender = void (InfusionPumpPowerBoardManager::*)(unsigned short);
    const bool pollWaiting = m_u16GetTestDataRsq[ch] != 0;
    // A request may go out again at a later turn: a query, a stop, a setting do the same
    // however often they arrive. A start, a drain, a calibration and the release of an
    // occlusion go out again as the same frame (see m_bStartRetry, m_baActionRetry).
    const auto serve = [&](auto &flag, Sender send, bool action = false) {
        if (!take(flag))
            return false;
        m_bPollOwed[ch] = pollWaiting;
        (this->*send)(ch);
        m_reraise = [&flag] { flag = 1; };
        m_bActionExchange = action;
        return true;
    };
    // A start with its stop or its settings, and nothing between them in the order
    // (find zero, priming), goes out as one. It takes the three requests now, so that
    // those of a newer start make a start of their own and do not mix with this one.
    // One start is under way at a time; while another channel's is, this one's requests go
    // one by one, in the same order.
    if (m_iHeldChannel < 0 && m_u16StartFlowRateRsq[ch]
        && (m_u16StopRsq[ch] || m_u16ChangeSettingRsq[ch]) && !m_u16FindZeroRsq[ch]
        && !m_u16StartPrimingRsq[ch]) {
        m_iHeldChannel = ch;
        m_bHeldSettings = take(m_u16ChangeSettingRsq[ch]);
        m_heldSetting = m_changeSetting[ch];
        m_bHeldStart = take(m_u16StartFlowRateRsq[ch]);
        m_u32HeldStartTest = m_u32StartTestsRaised[ch];
        m_bPollOwed[ch] = pollWaiting;
        if (take(m_u16StopRsq[ch])) {
            sendStopCommand(ch);
            m_reraise = [this, ch] { m_u16StopRsq[ch] = 1; };
        } else {
            continueHeldStart();
        }
        return true;
    }
    // A start whose turn has come behind a stop or settings that were given up is given up
    // too (its stop and prime are then served first).
    if (m_u16StartFlowRateRsq[ch] && !m_u16StopRsq[ch] && !m_u16FindZeroRsq[ch] &&
        !m_u16ChangeSettingRsq[ch] && !m_u16StartPrimingRsq[ch] && !startMayGo(ch)) {
        m_u16StartFlowRateRsq[ch] = 0;
        startGivenUp(ch, m_u32StartTestsRaised[ch]);
    }
    if (serve(m_u16StopRsq[ch], &InfusionPumpPowerBoardManager::sendStopCommand) ||
        serve(m_u16FindZeroRsq[ch], &InfusionPumpPowerBoardManager::sendFindZeroCommand) ||
        serve(m_u16ChangeSettingRsq[ch],
              &InfusionPumpPowerBoardManager::sendChangeSettingCommand) ||
        serve(m_u16StartPrimingRsq[ch], &InfusionPumpPowerBoardManager::sendStartPrimingCommand) ||
        serve(m_u16StartFlowRateRsq[ch],
              &InfusionPumpPowerBoardManager::sendStartFlowRateCommand) ||
        serve(m_u8GetVersionRsq[ch], &InfusionPumpPowerBoardManager::sendGetVersionCommand) ||
        serve(m_u8GetSerialNoRsq[ch], &InfusionPumpPowerBoardManager::sendGetSerialNoCommand) ||
        serve(m_u8GetCalDateRsq[ch], &InfusionPumpPowerBoardManager::sendGetCalDateCommand) ||
        serve(m_u8GetVerifyDateRsq[ch], &InfusionPumpPowerBoardManager::sendGetVerifyDateCommand))
        return true;
    if (take(m_u16GetTestDataRsq[ch]))
        return poll();
    return serve(m_u16StartDrainRsq[ch], &InfusionPumpPowerBoardManager::sendStartDrainCommand, true)
        || serve(m_u16StartCalibrateRsq[ch], &InfusionPumpPowerBoardManager::sendStartCalibrateCommand, true)
        || serve(m_u16StopOcclusionBlockageRsq[ch], &InfusionPumpPowerBoardManager::sendStopOcclusionBlockageCommand, true);
}

void InfusionPumpPowerBoardManager::vPicChipSelect(unsigned short channel)
{
    for (GpioPinController *line : m_pChipSelect)
        line->setValue(QStringLiteral("1"));
    m_pChipSelect[channel]->setValue(QStringLiteral("0"));
}

bool InfusionPumpPowerBoardManager::beginExchange(unsigned short channel)
{
    if (m_bPicBusy)
        return false;
    m_u16CurrentChannel = channel;
    vPicChipSelect(channel);
    m_bPicBusy = true;
    m_turnClock.start();
    m_reraise = nullptr;
    m_bActionExchange = false;
    m_iRepeatSequence = -1;
    m_u32TransmissionsBefore = transmissions();
    m_u32TimeoutsBefore = timeouts();
    return true;
}

void InfusionPumpPowerBoardManager::startSending()
{
    // The controller needs a moment on the line before it listens.
    m_pChipSelectSettleTimer->start(CHIP_SELECT_SETTLE_MS);
}

void InfusionPumpPowerBoardManager::chipSelectSettleTimeOut()
{
    m_pChipSelectSettleTimer->stop();
    // Handed over as its first frame goes out, so that nothing of an exchange that never
    // went out (the calibration terminal took the line meanwhile) lingers in the link.
    if (m_iRepeatSequence >= 0)
        reuseSequence(quint8(m_iRepeatSequence));
    sendNextCommand();
}

void InfusionPumpPowerBoardManager::sendSimpleCommand(unsigned short channel, const char *command)
{
    sendFrame(channel, QByteArray(command));
}

void InfusionPumpPowerBoardManager::sendFrame(unsigned short channel, const QByteArray &command)
{
    if (!beginExchange(channel))
        return;
    m_tx_queue.enqueue(command);
    startSending();
}

void InfusionPumpPowerBoardManager::sendGetVersionCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdGetIPVersion);
}

void InfusionPumpPowerBoardManager::sendGetSerialNoCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdGetIPSerial);
}

void InfusionPumpPowerBoardManager::sendGetCalDateCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdGetPicCalDate);
}

void InfusionPumpPowerBoardManager::sendGetVerifyDateCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdGetPicVerifyDate);
}

void InfusionPumpPowerBoardManager::sendStopCommand(unsigned short channel)
{
    if (!beginExchange(channel))
        return;
    m_tx_queue.enqueue(QByteArray(cmdStop));
    m_DataManager.vSetTestRunningFlag(PicRunningData(channel, 0));
    startSending();
}

void InfusionPumpPowerBoardManager::sendFindZeroCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdFindZero);
}

void InfusionPumpPowerBoardManager::sendChangeSettingCommand(unsigned short channel)
{
    sendSettings(channel, m_changeSetting[channel]);
}

void InfusionPumpPowerBoardManager::sendSettings(unsigned short channel, const StagedSetting &staged)
{
    if (!beginExchange(channel))
        return;
    QByteArray type(cmdSetTestType);
    type.append(char(staged.testType));
    QByteArray backPressure(cmdSetBackPressure);
    putLittleEndian16(backPressure, quint16(staged.backPressure));
    QByteArray window(cmdSetWindowSize);
    putLittleEndian16(window, staged.windowSize);
    QByteArray pumpType(cmdSetInfusionPumpType);
    pumpType.append(char(staged.infusionPumpType));
    // The first frame now, the others at the channel's next turns: a slow controller's
    // four answers would hold the line for most of a poll round.
    m_tx_queue << type;
    m_settingsLeft[channel] = {backPressure, window, pumpType};
    m_settingsLeftStaged[channel] = staged;
    startSending();
}

void InfusionPumpPowerBoardManager::sendStartPrimingCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdStartPriming);
}

void InfusionPumpPowerBoardManager::sendStartFlowRateCommand(unsigned short channel)
{
    sendStartTest(channel, m_u32StartTestsRaised[channel]);
}

void InfusionPumpPowerBoardManager::sendStartTest(unsigned short channel, quint32 request,
                                                  bool sentAgain)
{
    if (!beginExchange(channel))
        return;
    m_tx_queue.enqueue(QByteArray(cmdStartFlowRate));
    m_bStartExchange = true;
    m_u32StartTestOnLine = request;
    // Another try of a start is the test its first try began.
    if (sentAgain)
        m_DataManager.startSentAgain(channel);
    else
        m_DataManager.vSetTestRunningFlag(PicRunningData(channel, 1));
    startSending();
}

void InfusionPumpPowerBoardManager::startGivenUp(unsigned short channel, quint32 request)
{
    // What this raises (its stop and prime, or a request of whoever hears of it) waits for
    // the scheduler at the end of the exchange being closed, which this may not start
    // another within: that one would be taken for the exchange being closed.
    ++m_iRequestBatches;
    emit startTestDone(channel, false, request);
    // A newer start begins a test of its own.
    if (request == m_u32StartTestsRaised[channel])
        m_DataManager.startNotTaken(channel);
    --m_iRequestBatches;
}

void InfusionPumpPowerBoardManager::sendGetTestDataCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdGetTestData);
}

void InfusionPumpPowerBoardManager::sendStartDrainCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdStartDraining);
}

void InfusionPumpPowerBoardManager::sendStartCalibrateCommand(unsigned short channel)
{
    sendSimpleCommand(channel, cmdStartCalibrate);
}

void InfusionPumpPowerBoardManager::sendStopOcclusionBlockageCommand(unsigned short channel)
{
    // The release is the start's command: the controller may take it for one.
    m_DataManager.noteOcclusionReleased(channel);
    sendSimpleCommand(channel, cmdStopOcclusionBlockage);
}

// --- end of an exchange ---

void InfusionPumpPowerBoardManager::vResetCommsErrorCounter()
{
    takeAnswer();
    const unsigned short ch = m_u16CurrentChannel;
    if (m_u16ChannelStatus[ch] == CHANNEL_USABLE)
        m_u16CommsErrorCount[ch] = 0;
    m_requestTries[ch].remove(commandOnLine());
    if (commandOnLine() == cmdStop)
        m_bStopNotTaken[ch] = false;
    else if (commandOnLine().startsWith(cmdSetInfusionPumpType)) // the last of the settings
        m_bSettingsNotTaken[ch] = false;
    turnOffUartTimeOut(ExchangeEnd::Delivered);
}

void InfusionPumpPowerBoardManager::vCommsPortFail()
{
    const unsigned short ch = m_u16CurrentChannel;
    // A stalled line may still hold copies of the given-up command, or the end of its
    // answer: once the chip-select moves on, another controller would act on them.
    getTtyHandler()->discardQueued();
    // Without the controller's acknowledgement no answer is its.
    m_baCandidate.clear();
    const bool contacted = m_u16PicContacted[ch] != 0;
    const QByteArray command = commandOnLine();
    // One try a turn: the request waits for the channel's next turn and its next try.
    // At its last try the request has failed: a contacted channel's is given up, however
    // much else of the channel was answered between its tries; a channel not heard from
    // yet is given up at its last unanswered transmission in a row, and what it had
    // waiting is refused with it.
    if (m_u8Tries[ch] < MAX_TRANSMISSIONS)
        ++m_u8Tries[ch];
    const quint8 tries = ++m_requestTries[ch][command];
    const bool lastTry = (contacted ? tries : m_u8Tries[ch]) >= MAX_TRANSMISSIONS;
    if (m_bStartExchange) {
        // A start waits for its next try, not yet undelivered; unless a stop was raised
        // while it was on the line (see vSetStopRsq), or this was its last try.
        if (!lastTry && !m_u16StopRsq[ch]) {
            m_bStartRetry[ch] = true;
            m_u8StartRetrySequence[ch] = givenUpSequence();
            m_u32StartRetryRequest[ch] = m_u32StartTestOnLine;
            m_bStartExchange = false;
        }
    } else if (m_bActionExchange) {
        if (!lastTry) {
            m_baActionRetry[ch] = command;
            m_u8ActionRetrySequence[ch] = givenUpSequence();
        }
    } else if (m_reraise && (!lastTry || !contacted)) {
        m_reraise();
    }
    if (!lastTry) {
        turnOffUartTimeOut(ExchangeEnd::TryAgain, contacted);
        return;
    }
    m_u8Tries[ch] = 0;
    m_requestTries[ch].remove(command);
    if (contacted) {
        if (m_u16CommsErrorCount[ch] < 0xFFFF)
            ++m_u16CommsErrorCount[ch];
        if (m_u16ChannelStatus[ch] != CHANNEL_ABSENT && m_u16CommsErrorCount[ch] > 2) {
            m_u16ChannelStatus[ch] = CHANNEL_COMMS_LOST;
            emit updateMonitor(MonitorData(ch, MONITOR_COMMS_LOST));
        }
        requestGivenUp(ch, command);
    } else {
        m_u16ChannelStatus[ch] = CHANNEL_ABSENT;
        emit updateMonitor(MonitorData(ch, MONITOR_ABSENT));
    }
    turnOffUartTimeOut(ExchangeEnd::GivenUp);
}

void InfusionPumpPowerBoardManager::requestGivenUp(unsigned short ch, const QByteArray &command)
{
    // A poll given up shows in the channel's status; anything else the channel was asked
    // to do is said, once, since nothing else tells the engineer.
    if (command == cmdGetTestData)
        return;
    // The settings frames carry their values after three letters.
    const bool settings = command.startsWith("IF");
    if (command == cmdStop)
        m_bStopNotTaken[ch] = true;
    else if (settings)
        m_bSettingsNotTaken[ch] = true;
    const QByteArray name = settings ? command.left(3) : command;
    qWarning("power board: channel %d: \"%s\" given up, unacknowledged at %d tries", ch + 1,
             name.constData(), int(MAX_TRANSMISSIONS));
}

void InfusionPumpPowerBoardManager::turnOffUartTimeOut(ExchangeEnd end, bool contacted)
{
    const unsigned short ch = m_u16CurrentChannel;
    const bool completed = end == ExchangeEnd::Delivered;
    // No transmission holds the line for longer than its answer may take; a turn that
    // seemed to take longer was the program busy elsewhere, not the channel's doing. A
    // slow controller holds the line at every turn, the program is busy only now and then:
    // a turn is charged the shorter of what it and the channel's turn before held.
    const qint64 sent = transmissions() - m_u32TransmissionsBefore;
    const qint64 least =
        FRAME_LINE_MS * sent + RETRANSMIT_MS * qint64(timeouts() - m_u32TimeoutsBefore);
    const qint64 held = qBound(least, m_turnClock.elapsed(),
                               CHIP_SELECT_SETTLE_MS + (FRAME_LINE_MS + RETRANSMIT_MS) * sent);
    m_lineMs[ch] += qMax(least, qMin(held, m_lastTurnsMs[ch][0]));
    m_lastTurnsMs[ch][1] = m_lastTurnsMs[ch][0];
    m_lastTurnsMs[ch][0] = held;
    if (contacted)
        m_u16PicContacted[ch] = 1;
    if (completed)
        m_u8Tries[ch] = 0;
    else
        m_settingsLeft[ch].clear(); // raised again whole, or given up (see m_reraise)
    vPicChipSelect(ch);
    m_bPicBusy = false;
    // A start whose stop or settings went unanswered lets the others have the line: at a
    // try short of the last, what is left of it is raised again for the channel's next
    // turn (unless a newer start raised its own); at the last, the start is given up.
    if (!completed && m_iHeldChannel == ch) {
        m_iHeldChannel = -1;
        if (end == ExchangeEnd::TryAgain) {
            // Its part waits for the next try (raised again already): the rest with it.
            if (m_bHeldSettings && !m_u16ChangeSettingRsq[ch]) {
                m_changeSetting[ch] = m_heldSetting;
                m_u16ChangeSettingRsq[ch] = 1;
            }
            if (m_bHeldStart)
                m_u16StartFlowRateRsq[ch] = 1;
        } else if (m_bHeldStart) {
            // Its stop or its settings could not be delivered: the start is not sent
            // without them.
            startGivenUp(ch, m_u32HeldStartTest);
        }
        m_bHeldSettings = m_bHeldStart = false;
    }
    if (m_bStartExchange) {
        m_bStartExchange = false;
        // Undelivered, it failed at its last try, or a stop raised while it was out ends it.
        if (completed)
            emit startTestDone(ch, true, m_u32StartTestOnLine);
        else if (m_u16StopRsq[ch])
            emit startTestDone(ch, false, m_u32StartTestOnLine);
        else
            startGivenUp(ch, m_u32StartTestOnLine);
    }
    if (m_u16ChannelStatus[ch] == CHANNEL_ABSENT)
        dropRequests(ch);
    // Nothing of the channel's waits to be tried again: no count is left to a request
    // that was dropped or overtaken, for a new one of the same command to inherit.
    if (!hasRequest(ch))
        m_requestTries[ch].clear();
    multiChannelManager();
}

// --- replies ---

bool InfusionPumpPowerBoardManager::answersCommand(const QByteArray &command,
                                                   const QByteArray &payload)
{
    static const struct {
        const char *command;
        const char *reply;
    } replies[] = {{cmdGetTestData, "EPS"},
                   {cmdGetIPVersion, "NV"},
                   {cmdGetIPSerial, "EN"},
                   {cmdGetPicCalDate, "ECD"},
                   {cmdGetPicVerifyDate, "ECV"}};
    for (const auto &r : replies) {
        if (command == r.command)
            return payload.startsWith(r.reply);
    }
    // Every other command is answered with the controller's state.
    return payload.startsWith("ES");
}

void InfusionPumpPowerBoardManager::earlierFrameDropped()
{
    dropFrame("in the input before the command went out");
}

void InfusionPumpPowerBoardManager::dropFrame(const char *why)
{
    // Counted at every frame; a babbling controller cannot fill the log.
    if (isLogMark(++m_u32DroppedFrames))
        qWarning("power board: frame dropped (%s) while channel %d had the line; %u dropped so far",
                 why, m_u16CurrentChannel + 1, m_u32DroppedFrames);
}

void InfusionPumpPowerBoardManager::decodeCommand(QByteArray packet)
{
    const QByteArray payload = packet.mid(kPayloadOffset);
    // The only frame that is the channel's reply is the one answer to its command on the
    // line: not one before the command went out (a controller repeating itself while the
    // next one's chip-select settles), after its exchange ended, one of two different
    // answers, or an answer of another kind (a controller on a stuck chip-select talking
    // unasked).
    if (!m_bPicBusy || !commandOut()) {
        dropFrame("no command on the line");
        return;
    }
    if (!answersCommand(commandOnLine(), payload)) {
        dropFrame("not an answer to the command");
        return;
    }
    // A controller that repeats its answer late sends the very frame again, number and
    // all; landing after the next channel's command went out, it is still no answer to it.
    // (Only test data: identity answers of controllers alike are alike, number and all.)
    if (payload.startsWith("EPS") && packet == m_baLastTestDataTaken) {
        dropFrame("a copy of the last test data taken");
        return;
    }
    // The answer is taken once the controller has acknowledged its command (see
    // takeAnswer): a frame nobody asked for that crossed the command on the line is of
    // the right kind as often as not, and only a second, different answer tells it.
    if (m_u32CandidateCommand != commandsSent()) {
        m_u32CandidateCommand = commandsSent();
        m_baCandidate = packet;
        m_bCandidateDisputed = false;
    } else if (payloadOf(packet) == payloadOf(m_baCandidate)) {
        dropFrame("a second copy of the answer");
    } else if (const int answer = m_bCandidateDisputed ? -1 : answerOfTwo(m_baCandidate, packet);
               answer >= 0) {
        dropFrame("another answer crossing the answer");
        if (answer == 1)
            m_baCandidate = packet;
    } else {
        // Neither can be told for the answer: both go (the first counted as it is disputed).
        if (!m_bCandidateDisputed)
            dropFrame("two different answers to one command");
        m_bCandidateDisputed = true;
        dropFrame("two different answers to one command");
    }
}

// Two different frames answer one command. A repeat of another channel's answer taken
// already (a controller sending its answer again late, under a number of its own) is not
// the answer; nor is test data that carries on from another channel's last test data where
// the other does not (a controller still listening after its chip-select was released
// answers the next channel's command with its own figures). Anything else cannot be told:
// neither. (An idle controller's data is taken for another's repeat only while the
// channel runs a test: idle controllers alike say alike.)
int InfusionPumpPowerBoardManager::answerOfTwo(const QByteArray &first,
                                               const QByteArray &second) const
{
    const bool running = m_DataManager.vGetTestRunningFlag(m_u16CurrentChannel);
    const auto takenAlready = [this, running](const QByteArray &packet) {
        if (!isRunningTestData(packet) && !running)
            return false;
        for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
            if (ch != m_u16CurrentChannel && !m_baLastTestData[ch].isEmpty() &&
                payloadOf(packet) == payloadOf(m_baLastTestData[ch]))
                return true;
        }
        return false;
    };
    const bool firstTaken = takenAlready(first);
    if (firstTaken != takenAlready(second))
        return firstTaken ? 1 : 0;
    // Only two running tests' data can be told apart by what they carry on from.
    if (firstTaken || !isRunningTestData(first) || !isRunningTestData(second))
        return -1;
    const int ch = m_u16CurrentChannel;
    const int a = continuedChannel(first);
    const int b = continuedChannel(second);
    const auto others = [ch](int owner) { return owner >= 0 && owner != ch; };
    if (a == ch && b != ch && b != -2)
        return 0;
    if (b == ch && a != ch && a != -2)
        return 1;
    if (others(b) && a == -1)
        return 0;
    if (others(a) && b == -1)
        return 1;
    // Neither carries on from anything taken (two tests begun): the channel's is of the
    // type of test it was started with, with a count its test can have reached.
    const auto fits = [this, ch, running](const QByteArray &packet) {
        return running && quint8(packet.at(kTypeOffset)) == m_DataManager.startedTestType(ch) &&
               m_DataManager.countPossible(ch, littleEndian32(packet, kElapsedOffset));
    };
    if (a == -1 && b == -1 && fits(first) != fits(second))
        return fits(first) ? 0 : 1;
    return -1;
}

int InfusionPumpPowerBoardManager::continuedChannel(const QByteArray &packet) const
{
    const quint32 elapsed = littleEndian32(packet, kElapsedOffset);
    const quint32 volume = littleEndian32(packet, kVolumeOffset);
    int owner = -1;
    quint32 closest = 0;
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        const QByteArray &last = m_baLastTestData[ch];
        if (!isRunningTestData(last) || last.at(kTypeOffset) != packet.at(kTypeOffset))
            continue;
        const quint32 lastElapsed = littleEndian32(last, kElapsedOffset);
        if (elapsed < lastElapsed || elapsed - lastElapsed > kMaxContinuedSeconds ||
            DataManager::volumeFellBack(volume, littleEndian32(last, kVolumeOffset)))
            continue;
        const quint32 step = elapsed - lastElapsed;
        if (owner == -1 || step < closest) {
            owner = ch;
            closest = step;
        } else if (step == closest) {
            owner = -2;
        }
    }
    return owner;
}

bool InfusionPumpPowerBoardManager::lineDisturbed(int channel) const
{
    return validChannel(channel) && m_u8DisputedPolls[channel] >= kDisputedPollsShown;
}

void InfusionPumpPowerBoardManager::takeAnswer()
{
    // Its command acknowledged, the exchange's answer is the channel's: once, and only
    // when nothing disputes it.
    if (m_u32CandidateCommand != commandsSent() || m_baCandidate.isEmpty())
        return;
    const QByteArray packet = std::exchange(m_baCandidate, QByteArray());
    const unsigned short ch = m_u16CurrentChannel;
    if (m_bCandidateDisputed) {
        // A poll whose answers could not be told apart: the operator is shown the channel's
        // line as disturbed once it keeps happening, rather than figures that stand still.
        if (commandOnLine() == cmdGetTestData && m_u8DisputedPolls[ch] < 0xFF &&
            ++m_u8DisputedPolls[ch] == kDisputedPollsShown)
            qWarning("power board: channel %d: two answers to its polls, its line is disturbed",
                     ch + 1);
        return;
    }
    if (commandOnLine() == cmdGetTestData)
        m_u8DisputedPolls[ch] = 0;
    const QByteArray payload = packet.mid(kPayloadOffset);
    // A controller takes a frame with the number and command of the last one it heard for
    // a retransmission of it, and answers again what it answered then: an answer taken
    // already, not a new measurement (a poll retried after its acknowledgement was lost).
    if (commandOnLine() == m_baAnsweredCommand[ch] && sequenceOnLine() == m_u8AnsweredSequence[ch]) {
        dropFrame("an answer taken already");
        return;
    }
    m_baAnsweredCommand[ch] = commandOnLine();
    m_u8AnsweredSequence[ch] = sequenceOnLine();
    if (payload.startsWith("EN")) {
        m_baSerialNoReply[ch] = packet;
        m_u16SerialNoReady[ch] = 1;
    } else if (payload.startsWith("NV")) {
        m_baVersionReply[ch] = packet;
        m_u16VersionReady[ch] = 1;
    } else if (payload.startsWith("ECD")) {
        m_baCalDateReply[ch] = packet.mid(kDateReplyOffset);
        m_u16CalDateReady[ch] = 1;
    } else if (payload.startsWith("ECV")) {
        m_baVerifyDateReply[ch] = packet.mid(kDateReplyOffset);
        m_u16VerifyDateReady[ch] = 1;
    } else if (payload.startsWith("EPS")) {
        // Usable again before the data is handed on: a test that ends on this very reply
        // must be able to stop and prime its channel.
        if (m_u16ChannelStatus[ch] == CHANNEL_COMMS_LOST) {
            m_u16ChannelStatus[ch] = CHANNEL_USABLE;
            emit updateMonitor(MonitorData(ch, MONITOR_COMMS_RESTORED));
        }
        m_baLastTestData[ch] = packet;
        m_baLastTestDataTaken = packet;
        emit testDataReady(TestData(ch, packet));
    } else if (payload.startsWith("ES")) {
        if (!m_u16PicContacted[ch]) {
            m_u16ChannelStatus[ch] = CHANNEL_USABLE;
            emit initializeDone(ch);
        }
    }
}

// --- raw line for the calibration terminal ---

void InfusionPumpPowerBoardManager::hyperterminalMode(unsigned short channel)
{
    if (channel >= CHANNEL_COUNT)
        return;
    m_bHyperterminal = true;
    stop_m_tx_timer();
    m_pChipSelectSettleTimer->stop();
    m_pPollTimer->stop();
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        m_pReset[ch]->setValue(QStringLiteral("0"));
        m_pChipSelect[ch]->setValue(QStringLiteral("1"));
    }
    m_pChipSelect[channel]->setValue(QStringLiteral("0"));
    QThread::msleep(HYPERTERMINAL_RESET_MS);
    // The terminal gets the line clean: replies still on their way from the exchanges
    // before the switch are protocol, not what the channel says to the engineer.
    disconnect(getTtyHandler(), &QIODevice::readyRead, this, &PowerBoardManager::processRxData);
    getTtyHandler()->readAll();
    getTtyHandler()->discardQueued();
    m_pReset[channel]->setValue(QStringLiteral("1"));
}

void InfusionPumpPowerBoardManager::restoreNormality()
{
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        m_pChipSelect[ch]->setValue(QStringLiteral("1"));
        m_pReset[ch]->setValue(QStringLiteral("0"));
    }
    QThread::msleep(3);
    getTtyHandler()->readAll();
    m_tx_queue.clear();
    for (GpioPinController *line : m_pReset)
        line->setValue(QStringLiteral("1"));
    QThread::msleep(HYPERTERMINAL_RESET_MS);
    clearFlags();
    m_bHyperterminal = false;
    connect(getTtyHandler(), &QIODevice::readyRead, this, &PowerBoardManager::processRxData,
            Qt::UniqueConnection);
    m_pPollTimer->start(POLL_MS);
    for (unsigned short ch = 0; ch < CHANNEL_COUNT; ++ch)
        vSetFindZeroRsq(ch);
    m_pIdleTimer->setSingleShot(true);
    m_pIdleTimer->start(2000);
}
