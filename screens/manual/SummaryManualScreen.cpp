/*
 * Shows one row of live readings per pump channel (four channels) and refreshes every row on a
 * one-second timer. It routes the soft keys and F6/F7 to set-up, running, asset and abort/fail
 * screens, which it creates on first request and reuses after that. The same tick drives each
 * channel's automatic sequence: after a channel's row is written, runAutoStep either watches the
 * running step's readings for a stop or advances the channel's AutoState, which the board manager
 * holds. startTest loads the step at m_testIndex from TestSequenceManager into DataManager and the
 * board, finishRunningElement judges it and stores its result in TestResultManager, and
 * saveAssetRecord saves the asset. When a step fails or is stopped, the abort/fail menu's pending
 * option decides what comes next.
 */
#include "SummaryManualScreen.h"
#include "ui_SummaryManualScreen.h"

#include "AbortFailMenu.h"
#include "AutoModeAssetDetails.h"
#include "DataManager.h"
#include "DataSeries.h"
#include "ElementJudging.h"
#include "ElementResultBuilder.h"
#include "FlowRateRunningScreen.h"
#include "GraphModeScreen.h"
#include "InfusionPumpPowerBoardManager.h"
#include "ManualAssetDetails.h"
#include "ManualSetup.h"
#include "ManualTestArithmetic.h"
#include "OcclusionManualTest.h"
#include "OcclusionManual_Setup.h"
#include "PCAManual_Setup.h"
#include "PCARunningScreen.h"
#include "RotaryEncoderMessageBox.h"
#include "ScreenMessages.h"
#include "TestElementDetails.h"
#include "TestResultManager.h"
#include "TestSequenceElementFlowTest.h"
#include "TestSequenceElementOccTest.h"
#include "TestSequenceElementPCATest.h"
#include "TestSequenceElementUserTest.h"
#include "TestSequenceManager.h"
#include "UserTestRunning.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {
// Dereferences ScreenBase::board, so the board manager must exist before any helper or slot here
// runs.
DataManager &dataManager()
{
    return ScreenBase::board->m_DataManager;
}

// Wraps a word in a rich-text font tag, so coloured("red", tr("Line?")) gives <font
// color='red'>Line?</font> in the label.
QString coloured(const char *colour, const QString &word)
{
    return QStringLiteral("<font color='%1'>").arg(QLatin1String(colour)) + word +
           QStringLiteral("</font>");
}

// A value in its column: a label cuts a text too wide for it on both sides, which
// would show another number.
void showNumber(QLabel *label, double value, int decimals)
{
    // The lambda is the fit test handed to fitNumber for each candidate text; a label not yet laid
    // out (room of zero or less) accepts any text.
    const QFontMetrics metrics(label->font());
    const int room = label->contentsRect().width();
    label->setText(ManualTestArithmetic::fitNumber(value, decimals, [&](const QString &text) {
        return room <= 0 || metrics.horizontalAdvance(text) <= room;
    }));
}
} // namespace

// Sets up the table and keys, starts the one-second refresh that also advances the automatic
// sequences, and starts with channel 0 selected.
SummaryManualScreen::SummaryManualScreen(QWidget *previous, QWidget *parent)
    : ScreenBase(previous, parent), ui(new Ui::SummaryManualScreen)
{
    ui->setupUi(this);
    keepHeadingsClear();
    // Row 0 is selected before currentRowChanged is connected below, so this first selection does
    // not reach channelSelectionChanged; m_currentChannelId is set to 0 directly at the end
    // instead.
    ui->listWidgetChannels->setCurrentRow(0);

    // Made at once, not on demand, because onAutoClicked and actOnAbortFailChoice use the menu
    // without checking for null.
    m_abortFailMenu = new AbortFailMenu(this, nullptr);

    connect(ui->pushButtonBackwardFromManualSummaryScreen, &QPushButton::clicked, this,
            &SummaryManualScreen::onBackArrowClicked);
    connect(ui->pushButtonAuto, &QPushButton::clicked, this, &SummaryManualScreen::onAutoClicked);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &SummaryManualScreen::onSaveClicked);
    connect(ui->pushButtonSetting, &QPushButton::clicked, this,
            &SummaryManualScreen::onSetUpClicked);
    // F7 and the stop watch emit stopPump and then primePump for a channel, so the board gets a
    // stop request followed by a priming request.
    connect(this, &SummaryManualScreen::stopPump, ScreenBase::board,
            &InfusionPumpPowerBoardManager::vSetStopRsq);
    connect(this, &SummaryManualScreen::primePump, ScreenBase::board,
            &InfusionPumpPowerBoardManager::vSetStartPrimingRsq);

    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &SummaryManualScreen::fetchData);
    // Each timeout calls fetchData, which rewrites all four rows and runs one automatic step per
    // channel.
    m_refreshTimer->start(1000);

    connect(ui->listWidgetChannels, &QListWidget::currentRowChanged, this,
            &SummaryManualScreen::channelSelectionChanged);
    m_currentChannelId = 0;
}

SummaryManualScreen::~SummaryManualScreen()
{
    delete ui;
}

RotaryEncoderList *SummaryManualScreen::channelList() const
{
    return ui->listWidgetChannels;
}

// The running screen is made first because the set-up screen is built on it. lateSetup runs only
// when the set-up screen is first made, so it runs once however often this is called.
void SummaryManualScreen::createFlowScreens()
{
    if (!m_flowRunning)
        m_flowRunning = new FlowRateRunningScreen(this, nullptr);
    if (!m_flowSetup) {
        m_flowSetup = new ManualSetup(this, m_flowRunning, nullptr);
        m_flowRunning->lateSetup();
    }
}

void SummaryManualScreen::createOccScreens()
{
    if (!m_occRunning)
        m_occRunning = new OcclusionManualTest(this, nullptr);
    if (!m_occSetup) {
        m_occSetup = new OcclusionManual_Setup(this, m_occRunning, nullptr);
        m_occRunning->lateSetup();
    }
}

void SummaryManualScreen::createPcaScreens()
{
    if (!m_pcaRunning)
        m_pcaRunning = new PCARunningScreen(this, nullptr);
    if (!m_pcaSetup) {
        m_pcaSetup = new PCAManual_Setup(this, m_pcaRunning, nullptr);
        m_pcaRunning->lateSetup();
    }
}

// The graph is built on the flow running screen, so the flow screens are created first.
void SummaryManualScreen::createGraphScreens()
{
    createFlowScreens();
    if (!m_graph)
        m_graph = new GraphModeScreen(m_flowRunning, nullptr);
}

// Each getter creates its screens on first use and returns the same object after that, so callers
// never test for null.
FlowRateRunningScreen *SummaryManualScreen::getFlowRateRunningScreen()
{
    createFlowScreens();
    return m_flowRunning;
}

ManualSetup *SummaryManualScreen::getFlowRateSetupScreen()
{
    createFlowScreens();
    return m_flowSetup;
}

OcclusionManualTest *SummaryManualScreen::getOcclusionRunningScreen()
{
    createOccScreens();
    return m_occRunning;
}

OcclusionManual_Setup *SummaryManualScreen::getOcclusionSetupScreen()
{
    createOccScreens();
    return m_occSetup;
}

PCARunningScreen *SummaryManualScreen::getPCARunningScreen()
{
    createPcaScreens();
    return m_pcaRunning;
}

PCAManual_Setup *SummaryManualScreen::getPCASetupScreen()
{
    createPcaScreens();
    return m_pcaSetup;
}

GraphModeScreen *SummaryManualScreen::getGraphModeScreen()
{
    createGraphScreens();
    return m_graph;
}

// 0 opens the flow set-up, 1 the occlusion set-up and 2 the PCA set-up, each with its test-type
// row set to match; any other value opens nothing.
void SummaryManualScreen::openSetupScreen(int testType)
{
    switch (testType) {
    case 0:
        getFlowRateSetupScreen()->setTestTypeRow(0);
        getFlowRateSetupScreen()->showScreen(true);
        break;
    case 1:
        getOcclusionSetupScreen()->setTestTypeRow(1);
        getOcclusionSetupScreen()->showScreen(true);
        break;
    case 2:
        getPCASetupScreen()->setTestTypeRow(2);
        getPCASetupScreen()->showScreen(true);
        break;
    default:
        break;
    }
}

// The user test has no set-up screen; its running screen is the only one it has.
UserTestRunning *SummaryManualScreen::getUserTestScreen()
{
    if (!m_userTest)
        m_userTest = new UserTestRunning(this, nullptr);
    return m_userTest;
}

ManualAssetDetails *SummaryManualScreen::getManualAsssetScreen()
{
    if (!m_manualAsset)
        m_manualAsset = new ManualAssetDetails(this, nullptr);
    return m_manualAsset;
}

// The connection is made only when the screen is first created, so each asset confirmation starts
// the sequence once, for the channel the screen reports.
AutoModeAssetDetails *SummaryManualScreen::getAutoModeAssetDetailsScreen()
{
    if (!m_autoAsset) {
        m_autoAsset = new AutoModeAssetDetails(this, nullptr);
        connect(m_autoAsset, &AutoModeAssetDetails::assetConfirmed, this,
                &SummaryManualScreen::startAutoSequence);
    }
    return m_autoAsset;
}

// Gives the word shown in the time column for an automatic channel with no test running; a state
// outside 0 to 6 gives an empty string, which blanks the cell.
QString SummaryManualScreen::autoStateWord(int state)
{
    switch (state) {
    case 0:
        return coloured("green", tr("Completed"));
    case 1:
        return coloured("orange", tr("Asset"));
    case 2:
        return coloured("orange", tr("Setup"));
    case 3:
        return coloured("orange", tr("Paused"));
    case 4:
        return coloured("green", tr("Saving"));
    case 5:
        return coloured("red", tr("Stopped"));
    case 6:
        return coloured("red", tr("Failed"));
    default:
        return QString();
    }
}

// Fills one table row from the labels named after the one-based row, e.g. channel 2 writes
// label_Channel_3_Volume. The lookups are not checked, so the form must hold all seven labels for
// each of rows 1 to 4. Status 1 shows live data, 2 shows "?" and ER1, 0 shows N/A and dashes, and
// any other status leaves the row unchanged.
void SummaryManualScreen::writeRow(unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    DataManager &data = dataManager();
    const int row = channel + 1;
    QLabel *type = findChild<QLabel *>(QStringLiteral("label_Channel_%1_TestType").arg(row));
    QLabel *volume = findChild<QLabel *>(QStringLiteral("label_Channel_%1_Volume").arg(row));
    QLabel *pressure = findChild<QLabel *>(QStringLiteral("label_Channel_%1_Pressure").arg(row));
    QLabel *flow = findChild<QLabel *>(QStringLiteral("label_Channel_%1_FlowRate").arg(row));
    QLabel *duration = findChild<QLabel *>(QStringLiteral("label_Channel_%1_ElaspeTime").arg(row));
    QLabel *mode = findChild<QLabel *>(QStringLiteral("label_Channel_%1_Mode").arg(row));
    QLabel *asset = findChild<QLabel *>(QStringLiteral("label_Channel_%1_Asset_Id").arg(row));

    switch (manager->getChannelStatus(channel)) {
    case 1: {
        // One copy of the live readings is taken, so volume, pressure, flow and time all come from
        // the same moment.
        const INFUSION_PUMP_TEST_DATA live = data.getTestData(channel);
        const int testType = data.getTestSetting(channel).u8TestTypeSetting;
        static const char *const types[] = {QT_TR_NOOP("Flow"), QT_TR_NOOP("Occ"),
                                            QT_TR_NOOP("PCA"), QT_TR_NOOP("User")};
        // A test type outside 0..3 leaves the previous text in the type cell.
        if (testType >= 0 && testType <= 3)
            type->setText(tr(types[testType]));
        showNumber(volume, live.fVolume, 3);
        // The raw pressure is converted with getPressureValue before it is shown.
        showNumber(pressure, data.getPressureValue(live.s16Pressure), 2);
        showNumber(flow, live.fFlowRate_Ave, 2);
        const bool automatic = manager->getChannelIsAutoMode(channel);
        // Records whether this row last showed a running test. onSetUpClicked uses it to keep a
        // test that ended after this write on its running screen.
        m_rowShowsRunning[channel] = data.vGetTestRunningFlag(channel);
        // Checked in order: a running test with a disturbed line shows "Line?" instead of its
        // time. An idle automatic channel shows its state word, so "Ctrl stop" and the unheard-end
        // "Line?" appear only on manual channels.
        if (data.vGetTestRunningFlag(channel) && manager->lineDisturbed(channel))
            duration->setText(coloured("red", tr("Line?")));
        else if (data.vGetTestRunningFlag(channel))
            duration->setText(formatTimeFromPic(live.u32ElapseTime));
        else if (automatic)
            duration->setText(autoStateWord(manager->getChannelAutoState(channel)));
        else if (data.testStoppedByController(channel))
            duration->setText(coloured("red", tr("Ctrl stop")));
        else if (data.testEndedUnheard(channel))
            duration->setText(coloured("red", tr("Line?")));
        else
            duration->setText(tr("Ready"));
        // Only automatic channels show the asset being tested; a manual row's asset cell is
        // cleared.
        asset->setText(automatic ? TestResultManager::getInstance()->getCurrentAssetId(channel)
                                 : QString());
        mode->setText(automatic ? tr("Auto: ") : tr("Manual "));
        break;
    }
    case 2:
        m_rowShowsRunning[channel] = false;
        // In this state the type cell of channel 0 keeps whatever it last showed; only rows 2 to 4
        // get "?".
        if (channel != 0)
            type->setText(tr("?"));
        volume->setText(tr("?"));
        pressure->setText(tr("?"));
        flow->setText(tr("?"));
        duration->setText(QStringLiteral("ER1"));
        asset->clear();
        mode->clear();
        break;
    case 0:
        m_rowShowsRunning[channel] = false;
        type->setText(tr("N/A"));
        volume->setText(tr("---"));
        pressure->setText(tr("---"));
        flow->setText(tr("---"));
        duration->setText(tr("---"));
        asset->clear();
        mode->clear();
        break;
    default:
        break;
    }
}

// Channels are handled in order 0 to 3, each row written and then stepped before the next channel,
// so a row shows the state from before this tick's step.
void SummaryManualScreen::fetchData()
{
    for (unsigned short channel = 0; channel < 4; ++channel) {
        writeRow(channel);
        runAutoStep(channel);
    }
}

// An automatic channel enables AUTO and disables SET-UP. A manual channel always enables SET-UP
// and enables AUTO only while no test is running on it.
void SummaryManualScreen::applySoftKeyRule(unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    if (manager->getChannelIsAutoMode(channel)) {
        ui->pushButtonAuto->setEnabled(true);
        ui->pushButtonSetting->setEnabled(false);
    } else {
        ui->pushButtonAuto->setEnabled(dataManager().vGetTestRunningFlag(channel) == 0);
        ui->pushButtonSetting->setEnabled(true);
    }
}

void SummaryManualScreen::setChannelIsAutoMode(unsigned short channel, bool automatic)
{
    ScreenBase::board->setChannelIsAutoMode(channel, automatic);
    // The keys act on the selected channel, so they follow it, whichever channel's run
    // has just started or ended.
    applySoftKeyRule(m_currentChannelId);
}

// Focus goes to the channel list so the keys act on the rows. Key states are recomputed because a
// channel's mode may have changed while another screen was shown.
void SummaryManualScreen::showScreen(bool check)
{
    ScreenBase::showScreen(check);
    ui->listWidgetChannels->setFocus();
    applySoftKeyRule(m_currentChannelId);
}

// A row of -1 (no selection) or past the fourth channel is ignored, so the last selected channel
// keeps the keys.
void SummaryManualScreen::channelSelectionChanged(int row)
{
    if (row < 0 || row > 3)
        return;
    m_currentChannelId = static_cast<unsigned short>(row);
    applySoftKeyRule(m_currentChannelId);
}

// Escape and F6 press AUTO for an automatic channel and SET-UP otherwise, with no selection taken
// as manual. F7 stops and then primes the selected channel, and does nothing without a selection.
// Every other key goes to ScreenBase.
void SummaryManualScreen::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F6: {
        const int row = ui->listWidgetChannels->currentRow();
        const bool automatic = row >= 0 && ScreenBase::board->getChannelIsAutoMode(row);
        (automatic ? ui->pushButtonAuto : ui->pushButtonSetting)->click();
        break;
    }
    case Qt::Key_F7: {
        const int row = ui->listWidgetChannels->currentRow();
        if (row >= 0) {
            emit stopPump(static_cast<unsigned short>(row));
            emit primePump(static_cast<unsigned short>(row));
        }
        break;
    }
    default:
        ScreenBase::keyPressEvent(event);
        break;
    }
}

void SummaryManualScreen::onSaveClicked(bool)
{
    // With no row selected, currentRow is -1 and the save acts on channel 0.
    m_currentChannelId = static_cast<unsigned short>(qMax(0, ui->listWidgetChannels->currentRow()));
    const unsigned short channel = m_currentChannelId;
    DataManager &data = dataManager();
    // A save needs a channel with status 1, no test running and at least one recorded sample;
    // anything else gets the warning box.
    const bool valid = data.vGetTestRunningFlag(channel) == 0 &&
                       ScreenBase::board->getChannelStatus(channel) == 1 &&
                       !data.m_vecRealTimeData[channel].isEmpty();
    if (valid) {
        getManualAsssetScreen()->setChannel(channel);
        getManualAsssetScreen()->showScreen(true);
        return;
    }
    ScreenMessages::run(this, QMessageBox::Warning, tr("Save Asset"),
                        tr("No Valid Data to Save or test in progress"), QMessageBox::Cancel);
}

// An idle channel is reset and its set-up opens. A running test, or one whose end the row has not
// yet shown, opens its running screen with its data kept.
void SummaryManualScreen::onSetUpClicked(bool)
{
    m_currentChannelId = static_cast<unsigned short>(qMax(0, ui->listWidgetChannels->currentRow()));
    const unsigned short channel = m_currentChannelId;
    DataManager &data = dataManager();
    const bool usable = ScreenBase::board->getChannelStatus(channel) == 1;
    const int type = data.getTestSetting(channel).u8TestTypeSetting;
    // A test that ended after the row last showed it running is taken as the row shows
    // it: its running screen opens and shows the end, rather than a reset wiping it.
    const bool endNotShown =
        m_rowShowsRunning[channel] && !data.m_vecRealTimeData[channel].isEmpty();
    // For example, the row showed channel 1 running, the test then ended with 30 samples recorded:
    // endNotShown is true, so the else path opens the running screen on those samples instead of
    // resetting them.
    if (!data.vGetTestRunningFlag(channel) && !endNotShown) {
        // The reset happens before the usable check, so even a channel with another status has its
        // test data cleared.
        data.resetTestData(channel);
        if (!usable)
            return;
        switch (type) {
        case 0:
            getFlowRateRunningScreen()->vSetChannel(channel);
            getFlowRateSetupScreen()->showScreen(true);
            break;
        case 1:
            getOcclusionRunningScreen()->vSetChannel(channel);
            getOcclusionSetupScreen()->showScreen(true);
            break;
        case 2:
            getPCARunningScreen()->vSetChannel(channel);
            getPCASetupScreen()->showScreen(true);
            break;
        case 3:
            // A user test has no set-up, so its running screen opens at once.
            getUserTestScreen()->vSetChannel(channel);
            getUserTestScreen()->showScreen(true);
            break;
        default:
            break;
        }
        return;
    }
    if (!usable)
        return;
    switch (type) {
    case 2:
        getPCARunningScreen()->vSetChannel(channel);
        getPCARunningScreen()->showScreen(true);
        break;
    case 3:
        getUserTestScreen()->vSetChannel(channel);
        getUserTestScreen()->showScreen(true);
        break;
    case 1:
        getOcclusionRunningScreen()->vSetChannel(channel);
        getOcclusionRunningScreen()->showScreen(true);
        break;
    // A running test of any type other than 1, 2 or 3 opens the flow running screen.
    default:
        getFlowRateRunningScreen()->vSetChannel(channel);
        getFlowRateRunningScreen()->showScreen(true);
        break;
    }
}

void SummaryManualScreen::changeEvent(QEvent *event)
{
    ScreenBase::changeEvent(event);
    // retranslateUi puts back the heading texts, so their widths are measured again for the new
    // language.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        keepHeadingsClear();
    }
}

// Each heading's minimum width is its text width plus both frame edges plus 4 pixels; a 40-pixel
// word in a 1-pixel frame gets 40 + 2 + 4 = 46.
void SummaryManualScreen::keepHeadingsClear()
{
    // The table is tight: without a floor, a column is squeezed until its heading's
    // word touches the box around it.
    for (QLabel *heading : {ui->label_MSG_Test_Type_6, ui->label_MSG_Test_Type, ui->label_MSG_Volume,
                            ui->label_MSG_mmhg, ui->label_MSG_Test_Type_7, ui->label_MSG_hhmm})
        heading->setMinimumWidth(heading->fontMetrics().horizontalAdvance(heading->text())
                                 + 2 * heading->frameWidth() + 4);
}

// ---------------------------------------------------------------------------------
// Automatic sequence engine. Each channel runs its own sequence; its state is the
// channel's AutoState on the board manager, and it advances only in this screen's
// one-second tick, after the channel's row is written.
// ---------------------------------------------------------------------------------

namespace {
// Shorthand for the sequence singleton, which gives each channel's steps by index and the sequence
// length.
TestSequenceManager *sequences()
{
    return TestSequenceManager::getInstance();
}

// Shorthand for the result singleton, which holds each channel's step results, overall status and
// asset record.
TestResultManager *results()
{
    return TestResultManager::getInstance();
}
} // namespace

// Acts on the selected channel, or channel 0 with none selected, and only when its status is 1. It
// first handles the state that waits for the user, then opens the running screen of a step that is
// ready to run.
void SummaryManualScreen::onAutoClicked(bool)
{
    m_currentChannelId = static_cast<unsigned short>(qMax(0, ui->listWidgetChannels->currentRow()));
    const unsigned short channel = m_currentChannelId;
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    if (manager->getChannelStatus(channel) != 1)
        return;
    switch (manager->getChannelAutoState(channel)) {
    case InfusionPumpPowerBoardManager::AUTO_COMPLETED:
        // The state moves to asset entry before the asset screen opens; the tick leaves that state
        // alone until assetConfirmed calls startAutoSequence.
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_ASSET_ENTRY);
        getAutoModeAssetDetailsScreen()->setChannel(channel);
        getAutoModeAssetDetailsScreen()->showScreen(true);
        return;
    case InfusionPumpPowerBoardManager::AUTO_STOPPED:
        m_abortFailMenu->vSetChannel(channel);
        // NO_OPTION means the menu holds no choice yet, so the menu opens and nothing else
        // happens.
        if (m_abortFailMenu->getOption() == AbortFailMenu::NO_OPTION) {
            m_abortFailMenu->showScreen(true);
            return;
        }
        // A choice made and not yet read is taken now rather than dropped by opening
        // the menu again.
        actOnAbortFailChoice(channel);
        break;
    case InfusionPumpPowerBoardManager::AUTO_FAILED:
        // The asset record could not be saved; its results are still held, so AUTO
        // tries the save again.
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_SAVING);
        return;
    default:
        break;
    }
    // A step due to be set up is set up now, so that the screen opened shows it and
    // its first green key starts it; the tick would set it up only later, and a start
    // before then would run the set-up of the step before.
    if (manager->getChannelAutoState(channel) ==
        InfusionPumpPowerBoardManager::AUTO_SETUP_NEXT_TEST)
        setUpCurrentElement(channel);
    // Only a step in the running state has a screen to open. For example, an abort choice taken
    // above leaves the channel completed, and the method returns here.
    if (manager->getChannelAutoState(channel) != InfusionPumpPowerBoardManager::AUTO_TEST_RUNNING)
        return;
    // Can be null when the index has moved past the end of the sequence; in that case nothing
    // opens.
    TestSequenceElement *element = sequences()->getTestElementPtr(m_testIndex[channel], channel);
    if (!element)
        return;
    switch (element->id) {
    case TestElementDetails::USER_TEST:
        getUserTestScreen()->vSetChannel(channel);
        getUserTestScreen()->showScreen(true);
        break;
    case TestElementDetails::FLOW_TEST:
        getFlowRateRunningScreen()->vSetChannel(channel);
        getFlowRateRunningScreen()->showScreen(true);
        break;
    case TestElementDetails::PCA_TEST:
        getPCARunningScreen()->vSetChannel(channel);
        getPCARunningScreen()->showScreen(true);
        break;
    case TestElementDetails::OCCLUSION_TEST:
        getOcclusionRunningScreen()->vSetChannel(channel);
        getOcclusionRunningScreen()->showScreen(true);
        break;
    default:
        qWarning() << Q_FUNC_INFO << "unknown id";
        break;
    }
}

// Reached through assetConfirmed. The index returns to 0 and the channel enters automatic mode,
// which also updates the keys. Reached from AUTO on a completed channel, the state is still asset
// entry here, and startTest takes that to mean the first step.
void SummaryManualScreen::startAutoSequence(unsigned short channel)
{
    if (channel > 3)
        return;
    m_testIndex[channel] = 0;
    setChannelIsAutoMode(channel, true);
    if (TestSequenceElement *element = currentElement(channel, Q_FUNC_INFO))
        startTest(element, channel);
}

// Returns the step at the channel's index or null. On null it logs the caller and the one-based
// channel and ends the run, so every caller must stop when it gets null.
TestSequenceElement *SummaryManualScreen::currentElement(unsigned short channel, const char *caller)
{
    TestSequenceElement *element = sequences()->getTestElementPtr(m_testIndex[channel], channel);
    if (!element) {
        qWarning().noquote() << caller
                             << QStringLiteral("no step %1 in the sequence of channel %2; the run ends")
                                    .arg(m_testIndex[channel])
                                    .arg(channel + 1);
        endRun(channel);
    }
    return element;
}

// Only marks the run completed; the next tick's completed case then clears the samples and returns
// the channel to manual. No results are saved or deleted here.
void SummaryManualScreen::endRun(unsigned short channel)
{
    ScreenBase::board->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_COMPLETED);
}

// Returns the channel of whichever running or graph screen is current, or -1 when none is, e.g.
// while the summary itself is shown. Each call creates every one of these screens if it does not
// exist yet.
int SummaryManualScreen::visibleChannel()
{
    if (getFlowRateRunningScreen()->isCurrentWidget())
        return getFlowRateRunningScreen()->getChannelId();
    if (getPCARunningScreen()->isCurrentWidget())
        return getPCARunningScreen()->getChannelId();
    if (getOcclusionRunningScreen()->isCurrentWidget())
        return getOcclusionRunningScreen()->getChannelId();
    if (getUserTestScreen()->isCurrentWidget())
        return getUserTestScreen()->getChannelId();
    if (getGraphModeScreen()->isCurrentWidget())
        return DataSeries::getChannelId();
    return -1;
}

// Writes the step's settings into DataManager, sends the pump settings to the board for every type
// but the user test, opens the step's screen when it should be seen, and marks the step running.
void SummaryManualScreen::startTest(TestSequenceElement *element, unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    DataManager &data = dataManager();
    data.resetTestData(channel);
    // The step's class must match its type; a step that does not is treated as unknown.
    auto *user = element->id == TestElementDetails::USER_TEST
        ? dynamic_cast<TestSequenceElementUserTest *>(element) : nullptr;
    auto *flow = element->id == TestElementDetails::FLOW_TEST
        ? dynamic_cast<TestSequenceElementFlowTest *>(element) : nullptr;
    auto *pca = element->id == TestElementDetails::PCA_TEST
        ? dynamic_cast<TestSequenceElementPCATest *>(element) : nullptr;
    auto *occ = element->id == TestElementDetails::OCCLUSION_TEST
        ? dynamic_cast<TestSequenceElementOccTest *>(element) : nullptr;
    // Only true when the state is still asset entry, i.e. the step that follows asset
    // confirmation; later steps come from the set-up state.
    const bool firstElement =
        manager->getChannelAutoState(channel) == InfusionPumpPowerBoardManager::AUTO_ASSET_ENTRY;
    // The first step always takes the display. A later step opens its screen only if the user is
    // already watching this channel, so a channel in the background never replaces the screen in
    // front.
    const bool shown = firstElement || visibleChannel() == channel;
    // Test type and back pressure as the channel's setting now holds them.
    const auto stage = [&](unsigned short windowSize) {
        // Read when called, after the branch has written the step's settings, so the board is
        // given the new type and back pressure, not the previous step's.
        const INFUSION_PUMP_SETTING setting = data.getTestSetting(channel);
        manager->vSetSendToPicData_TestType(setting.u8TestTypeSetting);
        manager->vSetSendToPicData_BackPressure(setting.s16BackPressureSetting);
        manager->vSetSendToPicData_WindowSize(windowSize);
    };

    if (user) {
        // A user test only sets the type and loads its question; nothing is sent to the board.
        data.vSetTestSetting_Type(channel, 3);
        // Loading the question neither moves a prompt that shows another channel nor
        // puts this question, or that channel's value, under its channel number.
        getUserTestScreen()->setTestData(channel, user);
    } else if (flow) {
        data.vSetTestSetting_ElapseTime(channel, flow->setting.u32ElapseTimeSetting);
        data.vSetTestSetting_Type(channel, 0);
        data.vSetTestSetting_BackPressure(channel, flow->setting.s16BackPressureSetting);
        data.vSetTestSetting_WindowSize(channel, flow->setting.u16SamplingWindowSetting);
        data.setManualPassFailLimits(channel, flow->limits);
        stage(data.getTestSetting(channel).u16SamplingWindowSetting);
        manager->vSetChangeSettingRsq(channel);
    } else if (pca) {
        data.vSetPCATestSetting_ElapseTime(channel, pca->setting.u32ElapseTimeSetting);
        data.vSetTestSetting_Type(channel, 2);
        data.vSetPCABasalFlowRate(channel, pca->setting.fBasalFlowRateSetting);
        data.vSetPCABolusVolume(channel, pca->setting.fBolusVolumeSetting);
        data.setManualPassFailLimits(channel, pca->limits);
        // The PCA window size is worked out from the basal flow rate instead of taken from the
        // sampling-window setting.
        stage(ManualTestArithmetic::pcaWindowSize(data.getPCATestSetting(channel).fBasalFlowRateSetting));
        manager->vSetChangeSettingRsq(channel);
    } else if (occ) {
        data.vSetTestSetting_Type(channel, 1);
        data.vSetOcclusionInfusionPumpType(channel, occ->setting.u8InfusionPumpType);
        data.setManualPassFailLimits(channel, occ->limits);
        // Clearing the completion flag and the stop time keeps elementComplete from seeing the end
        // of an earlier occlusion step as the end of this one.
        data.setOcclusionTestcomplete(channel, false);
        data.m_u32OcclusionStopTime[channel] = 0;
        stage(data.getTestSetting(channel).u16SamplingWindowSetting);
        manager->vSetSendToPicData_InfusionPumpType(data.getOcclusionTestSetting(channel));
        manager->vSetChangeSettingRsq(channel);
        getOcclusionRunningScreen()->m_greenKeyState[channel] = 0;
    } else {
        // The run ends without the running state being set, and no result is stored.
        qWarning() << Q_FUNC_INFO << "unknown id";
        endRun(channel);
        return;
    }

    if (shown)
        showElementScreen(*element, channel, firstElement);
    // Set after the screen is shown, so watchRunningElement and finishRunningElement act on this
    // step from the next tick on.
    manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_TEST_RUNNING);
}

// Picks the running screen for the step's type and gives it the channel; a user test or any
// unknown id opens the user-test screen.
void SummaryManualScreen::showElementScreen(const TestSequenceElement &element,
                                            unsigned short channel, bool firstElement)
{
    TestScreen *running = nullptr;
    switch (element.id) {
    case TestElementDetails::FLOW_TEST:
        running = getFlowRateRunningScreen();
        break;
    case TestElementDetails::PCA_TEST:
        running = getPCARunningScreen();
        break;
    case TestElementDetails::OCCLUSION_TEST:
        running = getOcclusionRunningScreen();
        break;
    default:
        getUserTestScreen()->vSetChannel(channel);
        getUserTestScreen()->showScreen(true);
        return;
    }
    running->vSetChannel(channel);
    // The start flag is raised only for the first step of a run, and never for an occlusion step.
    if (firstElement && element.id != TestElementDetails::OCCLUSION_TEST)
        running->m_u16StartFlag = 1;
    running->showScreen(true);
}

// Skips channels whose status is not 1 and manual channels. While a test runs, the only work is
// the stop watch in the running state; states change only once the test has stopped.
void SummaryManualScreen::runAutoStep(unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    if (manager->getChannelStatus(channel) != 1 || !manager->getChannelIsAutoMode(channel))
        return;
    if (dataManager().vGetTestRunningFlag(channel)) {
        if (manager->getChannelAutoState(channel) == InfusionPumpPowerBoardManager::AUTO_TEST_RUNNING)
            watchRunningElement(channel);
        return;
    }
    stepAutoState(channel);
}

// Only flow and occlusion steps are watched; PCA and user steps run to their own end. A stop sets
// the state to stopped, so the tick after the test has stopped passes the step to the abort/fail
// menu.
void SummaryManualScreen::watchRunningElement(unsigned short channel)
{
    DataManager &data = dataManager();
    const TestSequenceElement *element =
        sequences()->getTestElementPtr(m_testIndex[channel], channel);
    if (!element)
        return; // the step is looked for again when the test has stopped
    const INFUSION_PUMP_TEST_DATA live = data.getTestData(channel);
    bool stop = false;
    switch (data.getTestSetting(channel).u8TestTypeSetting) {
    case 0:
        // m_inBandCount is the flow watch's per-channel counter, carried across ticks; it is set
        // to zero when a step is set up and when a run completes.
        stop = ElementJudging::flowWatchStops(element->limits, live.fFlowRate_Instant,
                                              m_inBandCount[channel]);
        break;
    case 1:
        stop = ElementJudging::occlusionWatchStops(element->limits, live.s16Pressure_Peak);
        break;
    default:
        break;
    }
    if (stop) {
        emit stopPump(channel);
        emit primePump(channel);
        ScreenBase::board->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_STOPPED);
    }
}

// Runs only when the channel is automatic and no test is running on it, so each state change takes
// place between tests.
void SummaryManualScreen::stepAutoState(unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    DataManager &data = dataManager();
    switch (manager->getChannelAutoState(channel)) {
    case InfusionPumpPowerBoardManager::AUTO_COMPLETED:
        // Clears the samples and returns the channel to manual, which also updates the keys for
        // the selected channel.
        data.m_vecRealTimeData[channel].clear();
        setChannelIsAutoMode(channel, false);
        m_inBandCount[channel] = 0;
        // The run's last step no longer stands for the channel: MANUAL finds the set-up
        // a fresh channel has, never the run's user prompt or its step's limits.
        data.restoreChannelSetting(channel);
        break;
    case InfusionPumpPowerBoardManager::AUTO_SETUP_NEXT_TEST:
        setUpCurrentElement(channel);
        break;
    case InfusionPumpPowerBoardManager::AUTO_TEST_RUNNING:
        finishRunningElement(channel);
        break;
    case InfusionPumpPowerBoardManager::AUTO_SAVING:
        saveAssetRecord(channel);
        break;
    case InfusionPumpPowerBoardManager::AUTO_STOPPED:
        actOnAbortFailChoice(channel);
        break;
    default:
        // Asset entry waits for the asset screen; a failed save waits for AUTO.
        break;
    }
}

// Clears the sample history and the flow watch counter so elementComplete's count starts from
// zero, then starts the step at the current index; RESTART_TEST therefore reruns the same step.
void SummaryManualScreen::setUpCurrentElement(unsigned short channel)
{
    dataManager().m_vecRealTimeData[channel].clear();
    m_inBandCount[channel] = 0;
    if (TestSequenceElement *element = currentElement(channel, Q_FUNC_INFO))
        startTest(element, channel);
}

// True when the step recorded any sample, its stop key was pressed or an occlusion finished; a
// channel past 3 gives false.
bool SummaryManualScreen::stepHasMeasured(unsigned short channel)
{
    if (channel > 3)
        return false;
    const DataManager &data = dataManager();
    return !data.m_vecRealTimeData[channel].isEmpty() || data.m_u8StopKeyPressed[channel] ||
           data.getOcclusionTestComplete(channel);
}

// Flow and PCA are complete once their sample count reaches their duration setting, occlusion once
// its completion flag is set, and a user test once it has any answer; an unknown type is never
// complete.
bool SummaryManualScreen::elementComplete(unsigned short channel)
{
    DataManager &data = dataManager();
    // At or past the duration: the history can grow by more than one sample between two
    // ticks, and a count that skipped the duration must still complete the step.
    const int samples = data.m_vecRealTimeData[channel].size();
    switch (data.getTestSetting(channel).u8TestTypeSetting) {
    case 0:
        // For example, a duration setting of 60 seen at 59 samples on one tick and 61 on the next
        // completes on the second tick.
        return samples >= data.getTestSetting(channel).u32ElapseTimeSetting;
    case 1:
        return data.getOcclusionTestComplete(channel);
    case 2:
        return samples >= data.getPCATestSetting(channel).u32ElapseTimeSetting;
    case 3:
        return getUserTestScreen()->getTestStatus(channel) != TEST_NOT_ANSWERED;
    default:
        return false;
    }
}

// Hands every measurement a type might need to ElementJudging::verdict, which picks what the type
// uses and checks it against the step's limits.
TEST_RESULT_STATUS SummaryManualScreen::judgeElement(unsigned short channel,
                                                     const TestSequenceElement &element)
{
    DataManager &data = dataManager();
    return ElementJudging::verdict(data.getTestSetting(channel).u8TestTypeSetting, element.limits,
                                   data.getTestData(channel), data.m_listPcaTestData[channel],
                                   getUserTestScreen()->getTestStatus(channel),
                                   data.m_vecRealTimeData[channel].size());
}

// Runs when the step is in the running state but no test is running. A complete step that passes
// is stored and the index moves on; one that does not pass is stopped for the menu. A step that
// has not yet measured anything is left running, waiting for its start.
void SummaryManualScreen::finishRunningElement(unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    DataManager &data = dataManager();
    if (elementComplete(channel)) {
        const TestSequenceElement *element = currentElement(channel, Q_FUNC_INFO);
        if (!element)
            return;
        // A failed step is not stored here; the menu's choice decides whether it is stored as
        // failed, retried or dropped.
        if (judgeElement(channel, *element) != TEST_PASS) {
            manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_STOPPED);
            return;
        }
        createCurrentTestResult(channel, TEST_PASS);
        results()->storeCurrentTestResult(channel);
        ++m_testIndex[channel];
        // For example, with 3 steps, passing step index 2 makes the index 3, so the next state is
        // saving, not another set-up.
        manager->setChannelAutoState(channel,
                                     m_testIndex[channel] < sequences()->getCurrentTestSequenceSize(channel)
                                         ? InfusionPumpPowerBoardManager::AUTO_SETUP_NEXT_TEST
                                         : InfusionPumpPowerBoardManager::AUTO_SAVING);
    } else if (stepHasMeasured(channel)) {
        // Stopped part-way, by the red key or by any other stop (the summary's red key,
        // the PC): the green key no longer starts a step that has measured, so the menu
        // decides what comes next.
        data.m_u8StopKeyPressed[channel] = 0;
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_STOPPED);
    }
}

// If this channel's screen is in front, the summary comes back first. A successful save completes
// the run; a failed one keeps the results and moves the channel to the failed state.
void SummaryManualScreen::saveAssetRecord(unsigned short channel)
{
    if (visibleChannel() == channel)
        showScreen(true);
    results()->setApplianceResults(channel);
    if (results()->saveCurrentApplianceResult(channel)) {
        ScreenBase::board->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_COMPLETED);
        return;
    }
    // Never shown as completed: the results stay held for another try from AUTO.
    ScreenBase::board->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_FAILED);
    reportSaveFailure(channel);
}

// A single box is reused: a second failure while it is still shown changes its text to the later
// channel's number.
void SummaryManualScreen::reportSaveFailure(unsigned short channel)
{
    qWarning() << Q_FUNC_INFO << "the asset record of channel" << channel + 1 << "was not saved";
    // Not modal: a dialog's own event loop inside the tick would run further ticks in it.
    const QString text = tr("The results of channel %1 could not be saved. "
                            "Press AUTO on the channel to try again.")
                             .arg(channel + 1);
    if (!m_saveFailedBox) {
        m_saveFailedBox = new RotaryEncoderMessageBox(this);
        m_saveFailedBox->setAttribute(Qt::WA_DeleteOnClose);
        ScreenMessages::setUp(*m_saveFailedBox, QMessageBox::Critical, tr("Save Asset"), text,
                              QMessageBox::Ok);
    } else {
        m_saveFailedBox->setText(text);
    }
    m_saveFailedBox->show();
}

// Acts on the choice pending in the menu for this channel and opens the menu if the user is
// watching the channel. Without a choice it returns with the state still stopped, so each tick
// asks again. A choice is cleared only after it has been acted on.
void SummaryManualScreen::actOnAbortFailChoice(unsigned short channel)
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    m_abortFailMenu->vSetChannel(channel);
    if (visibleChannel() == channel)
        m_abortFailMenu->showScreen(true);
    // Read before any option moves the index, so NEXT_TEST compares the new index against the full
    // sequence.
    const int sequenceSize = sequences()->getCurrentTestSequenceSize(channel);
    switch (m_abortFailMenu->getOption()) {
    case AbortFailMenu::RESTART_TEST:
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_SETUP_NEXT_TEST);
        break;
    case AbortFailMenu::RESTART_PROTOCOL:
        // The index returns to the first step and all stored results of the channel are deleted
        // before the first step is set up again.
        m_testIndex[channel] = 0;
        results()->deleteAllTestResults(channel);
        // The run starts over: a step skipped before counts no more.
        results()->setCurrentOverallStatus(TEST_PASS, channel);
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_SETUP_NEXT_TEST);
        break;
    case AbortFailMenu::NEXT_TEST:
        // A step that failed or was stopped is not passed by skipping it: it is stored
        // as failed and fails the asset, as ending the protocol on it would.
        createCurrentTestResult(channel, TEST_FAIL);
        results()->storeCurrentTestResult(channel);
        ++m_testIndex[channel];
        manager->setChannelAutoState(channel, m_testIndex[channel] < sequenceSize
                                                  ? InfusionPumpPowerBoardManager::AUTO_SETUP_NEXT_TEST
                                                  : InfusionPumpPowerBoardManager::AUTO_SAVING);
        break;
    case AbortFailMenu::END_PROTOCOL:
        createCurrentTestResult(channel, TEST_FAIL);
        results()->storeCurrentTestResult(channel);
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_SAVING);
        break;
    // All results are dropped and the run completes with no asset saved.
    case AbortFailMenu::ABORT_PROTOCOL:
        results()->deleteAllTestResults(channel);
        manager->setChannelAutoState(channel, InfusionPumpPowerBoardManager::AUTO_COMPLETED);
        break;
    default:
        return;
    }
    m_abortFailMenu->clearOption();
}

// Builds the result for the step at the current index, so callers must call it before they move
// the index, as finishRunningElement and NEXT_TEST do. A TEST_FAIL also marks the channel's
// overall status failed, even when no result can be built.
void SummaryManualScreen::createCurrentTestResult(unsigned short channel, TEST_RESULT_STATUS status)
{
    if (status == TEST_FAIL)
        results()->setCurrentOverallStatus(TEST_FAIL, channel);
    const ElementResultBuilder::SerialNumbers serials = ElementResultBuilder::readSerialNumbers(channel);
    const TestSequenceElement *element = sequences()->getTestElementPtr(m_testIndex[channel], channel);
    TestResultElement *result = nullptr;
    if (element) {
        DataManager &data = dataManager();
        ElementResultBuilder::Measurements measured;
        measured.live = data.getTestData(channel);
        measured.samples = data.m_vecRealTimeData[channel];
        measured.boluses = data.m_listPcaTestData[channel];
        measured.userValue = getUserTestScreen()->getTestResult(channel);
        result = ElementResultBuilder::build(*element, status, channel, serials, measured);
    }
    if (!result)
        qWarning().noquote() << Q_FUNC_INFO << ":: unknown asset type";
    // Nothing staged for an unknown step, so the store that follows stores nothing.
    results()->setCurrentTestResult(result, channel);
}
