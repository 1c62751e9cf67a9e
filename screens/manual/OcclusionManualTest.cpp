/*
 * Runs and shows a manual occlusion test on the selected channel, keeping separate state for
 * channels 0 to 3. The green key (F6) either starts a test, marking the channel as waiting for the
 * pump's alarm, or acknowledges that alarm: it emits stopOcclusionBlockage and starts a countdown
 * measured in screen refreshes. fetchData calls runCountdowns first on each refresh, so countdowns
 * advance on all channels, and a countdown that reaches zero calls endTest. The stop key (F7), the
 * data manager's stopPump signal and setRemoteRun reset the same per-channel flags. fetchData also
 * fills the status, pressure and volume labels, and the wheel picks which value is shown enlarged.
 */
#include "OcclusionManualTest.h"
#include "ui_OcclusionManualTest.h"

#include "DataManager.h"
#include "DataSeries.h"
#include "DorvalenPacketHandler.h"
#include "InfusionPumpPowerBoardManager.h"
#include "KovintaPacket.h"
#include "ManualTestArithmetic.h"
#include "OcclusionManual_Setup.h"
#include "SummaryManualScreen.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

// The value and name labels are listed in the same order, so one emphasis index selects a matching
// pair.
OcclusionManualTest::OcclusionManualTest(QWidget *previous, QWidget *parent)
    : TestScreen(previous, parent), ui(new Ui::OcclusionManualTest)
{
    ui->setupUi(this);
    m_valueLabels = {ui->label_InfusionPumpType, ui->label_Pressure, ui->label_Pressure_Peak,
                     ui->label_Pressure_BackOff, ui->label_FlowRateTest_Volume};
    m_nameLabels = {ui->label_MSG_InfusionPump_Type, ui->label_MSG_Pressure,
                    ui->label_MSG_Pressure_Peak, ui->label_MSG_Pressure_BackOff,
                    ui->label_MSG_Volume};
    // Every tick of the shared refresh timer repaints this screen.
    connect(TestScreen::screenRefreshTimer, &QTimer::timeout, this,
            QOverload<>::of(&QWidget::update));
    connect(ui->pushButtonBackward, &QPushButton::clicked, this,
            &OcclusionManualTest::onBackArrowClicked);
    connect(ui->pushButtonShowGraph, &QPushButton::clicked, this,
            &OcclusionManualTest::onGraphClicked);
    connect(ui->pushButton_SwitchChannel, &QPushButton::clicked, this,
            &OcclusionManualTest::onChannelClicked);
    connectRequests();
    // An acknowledged alarm reaches the board through this connection.
    connect(this, &OcclusionManualTest::stopOcclusionBlockage, ScreenBase::board,
            &InfusionPumpPowerBoardManager::vSetStopOcclusionBlockageRsq);
    setModeKeys(ui->pushButtonViewSetting, ui->pushButton_SwitchChannel);
    // The data manager ends a test by itself (an auto-reverse pump done, a controller
    // that runs no test or did not take its start): a run ended so, by hand or from a PC,
    // waits for no alarm any more, and the green key starts the next test rather than
    // releasing a blockage that is no longer there.
    if (ScreenBase::board)
        connect(&ScreenBase::board->m_DataManager, &DataManager::stopPump, this,
                [this](unsigned short c) {
                    // Channel numbers of 4 and above are ignored, as in the other per-channel
                    // handlers here.
                    if (c < 4) {
                        m_startedByPc[c] = false;
                        m_greenKeyState[c] = 0;
                    }
                });
}

OcclusionManualTest::~OcclusionManualTest()
{
    delete ui;
}

void OcclusionManualTest::lateSetup()
{
    // The view-settings key opens the occlusion set-up screen only when a summary screen is
    // present. The clicked signal's checked flag becomes showScreen's argument.
    if (SummaryManualScreen *summary = summaryScreen())
        connect(ui->pushButtonViewSetting, &QPushButton::clicked,
                summary->getOcclusionSetupScreen(), &OcclusionManual_Setup::showScreen);
}

void OcclusionManualTest::showScreen(bool check)
{
    TestScreen::showScreen(check);
    const DataManager &data = ScreenBase::board->m_DataManager;
    // The pressure name labels carry the unit that is set at the moment the screen is shown.
    const QString unit = data.getPressureUnitString(data.getPressureUnits());
    ui->label_MSG_Pressure->setText(tr("Current %1:").arg(unit));
    ui->label_MSG_Pressure_Peak->setText(tr("Peak %1:").arg(unit));
    ui->label_MSG_Pressure_BackOff->setText(tr("Back-off %1:").arg(unit));
}

// Ends the test on one channel. It clears the key and PC flags and records the stop time, which
// fetchData later shows as the completed time. It then asks for the test to stop and the line to
// prime, clears the running flag and marks the occlusion test complete.
void OcclusionManualTest::endTest(unsigned short channel, unsigned int stopTime)
{
    DataManager &data = ScreenBase::board->m_DataManager;
    m_greenKeyState[channel] = 0;
    m_startedByPc[channel] = false;
    data.m_u32OcclusionStopTime[channel] = stopTime;
    emit stopTest(channel);
    emit prime(channel);
    data.vSetTestRunningFlag(PicRunningData(channel, 0));
    data.setOcclusionTestcomplete(channel, true);
}

void OcclusionManualTest::onGreenKeyPressed()
{
    onGreenKeyPressed(getChannelId());
}

// A run started from a PC waits for the alarm (key state 1); a PC stop puts the channel back to
// idle (0).
void OcclusionManualTest::setRemoteRun(unsigned short c, bool running)
{
    if (c >= 4)
        return;
    m_greenKeyState[c] = running ? 1 : 0;
    m_startedByPc[c] = running;
    // A countdown of an earlier run must neither end this one nor end it at once.
    m_countdownActive[c] = false;
    if (running)
        m_countdownCompleted[c] = false;
}

bool OcclusionManualTest::waitsForRemoteAlarm(unsigned short c) const
{
    // True only for a PC-started run that still waits for the alarm while the data manager reports
    // the channel as running.
    return c < 4 && m_startedByPc[c] && m_greenKeyState[c] == 1 &&
           ScreenBase::board->m_DataManager.vGetTestRunningFlag(c) != 0;
}

// The key's meaning comes from m_greenKeyState: 0 starts a test and 1 acknowledges the alarm.
void OcclusionManualTest::onGreenKeyPressed(unsigned short c)
{
    if (c >= 4)
        return;
    DataManager &data = ScreenBase::board->m_DataManager;
    // In a run the key acknowledges the alarm or starts a step not yet measured; a step
    // that has ended (or is counting down to its end) waits for its judgement untouched.
    if (m_greenKeyState[c] == 0 && ScreenBase::board->getChannelIsAutoMode(c) && !mayStart(c))
        return;
    // The live data is read before any flag below changes.
    const INFUSION_PUMP_TEST_DATA live = data.getTestData(c);
    // A test that its controller gave up is over: nothing waits for an alarm any more.
    if (data.m_u16OcclusionStopped[c] == 1 && !data.vGetTestRunningFlag(c))
        m_greenKeyState[c] = 0;
    // Every press that gets this far clears the stopped mark, after the check just above has used
    // it.
    data.m_u16OcclusionStopped[c] = 0;
    // During the countdown the old test counts as over, so the key may start a new one.
    const unsigned int elapsed = m_countdownActive[c] ? 0u : live.u32ElapseTime;

    // A start needs an idle key state and either a running countdown or greenKeyStarts allowing
    // it. Both countdown flags are cleared so the old countdown can neither end the new test nor
    // let the check at the end end it.
    if (m_greenKeyState[c] == 0 && (m_countdownActive[c] || greenKeyStarts(c))) {
        m_countdownActive[c] = false;
        m_countdownCompleted[c] = false;
        // Waiting for the alarm from before the request: a start given up at once (a lost
        // channel) ends the test inside it, and that end must not be overwritten.
        m_greenKeyState[c] = 1;
        m_startedByPc[c] = false; // started by hand
        requestNewTest(c);
        data.clearAccumulators(c);
        DataSeries::setScaleMode(0);
    } else if (m_greenKeyState[c] == 1) {
        // Acknowledges the alarm: asks the board to release the blockage, returns the key to idle
        // and starts the countdown.
        emit stopOcclusionBlockage(c);
        m_greenKeyState[c] = 0;
        m_countdownActive[c] = true;
        // If countdownRefreshes were 3, runCountdowns would take it to 2, 1 and 0 on three
        // refreshes and end the test on the fourth.
        m_countdown[c] = countdownRefreshes;
        // Under remote control, an alarm packet carrying the channel number is also sent back
        // through the packet handler.
        if (data.getRemoteControl() == 1) {
            KovintaPacket alarm;
            alarm.alarm(static_cast<unsigned char>(c));
            DorvalenPacketHandler::sendReply(data.m_pPacketHandler, alarm);
        }
    }
    // Only a countdown that ran out sets this flag, and a start above clears it. So this ends the
    // test again only on a press that started nothing, using the elapsed time taken above.
    if (m_countdownCompleted[c])
        endTest(c, elapsed);
}

void OcclusionManualTest::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F6:
        onGreenKeyPressed();
        break;
    // Ends the selected channel's test by hand. Unlike endTest, it sets the stopped mark, which
    // fetchData shows as Stopped, records the stop-key press and does not mark the test complete.
    case Qt::Key_F7: {
        DataManager &data = ScreenBase::board->m_DataManager;
        const unsigned short c = getChannelId();
        m_greenKeyState[c] = 0;
        m_startedByPc[c] = false;
        m_countdownActive[c] = false;
        data.m_u16OcclusionStopped[c] = 1;
        data.m_u32OcclusionStopTime[c] = data.getTestData(c).u32ElapseTime;
        emit stopTest(c);
        emit prime(c);
        data.vSetTestRunningFlag(PicRunningData(c, 0));
        data.m_u8StopKeyPressed[c] = 1;
        forgetShownRun(c);
        break;
    }
    default:
        // Every other key goes to the base screen's handling.
        ScreenBase::keyPressEvent(event);
        break;
    }
}

// Checks all four channels, not just the one shown.
void OcclusionManualTest::runCountdowns()
{
    DataManager &data = ScreenBase::board->m_DataManager;
    for (unsigned short c = 0; c < 4; ++c) {
        if (!m_countdownActive[c])
            continue;
        if (m_countdown[c] > 0) {
            --m_countdown[c];
            continue;
        }
        // At zero the test ends with the pump's current elapsed time. The completed flag lets a
        // later green key press see that the countdown ran out.
        endTest(c, data.getTestData(c).u32ElapseTime);
        m_countdownActive[c] = false;
        m_countdownCompleted[c] = true;
    }
}

void OcclusionManualTest::fetchData()
{
    // Countdowns run first on every refresh, whichever channel is displayed.
    runCountdowns();
    DataManager &data = ScreenBase::board->m_DataManager;
    const unsigned short c = getChannelId();
    ui->label_Selected_Channel->setText(QString::number(c + 1));
    const INFUSION_PUMP_TEST_DATA live = data.getTestData(c);
    const int testType = data.getTestSetting(c).u8TestTypeSetting;
    const int pumpType = data.getOcclusionTestSetting(c);
    const bool running = data.vGetTestRunningFlag(c) != 0;
    if (running && testType != 1)
        return; // another test type runs on the channel

    if (running) {
        ui->label_FlowRate_ElapseTime->setText(formatTimeFromPic(live.u32ElapseTime));
        // For an auto-reverse pump, status values up to 3 show the wait for the reverse; higher
        // values leave the status label as it was.
        if (pumpType != 0) {
            if (live.u8AutoOccStatus <= 3)
                ui->label_OccTestStatus->setText("<font color='green'>" +
                                                 tr("Waiting for Pump to Reverse"));
        } else {
            // A manual pump whose line pressure falls below zero has released the
            // blockage by itself: the test is over.
            if (m_greenKeyState[c] == 0 && live.s16Pressure < 0 && live.u32ElapseTime != 0) {
                // Clearing the countdown keeps runCountdowns from ending this test a second time.
                // This path needs an idle key, pressure below zero and some elapsed time.
                m_countdownActive[c] = false;
                endTest(c, live.u32ElapseTime);
            }
            if (m_greenKeyState[c] == 1)
                ui->label_OccTestStatus->setText("<font color='green'>" +
                                                 tr("Press Green Button When Alarm Sounds"));
        }
    } else if (data.m_u16OcclusionStopped[c] == 1) {
        // Status priority: a running test, then the stopped mark, then a nonzero stop time shown
        // as Completed, else Ready. A stopped test shows the time recorded when it stopped.
        ui->label_FlowRate_ElapseTime->setText(formatTimeFromPic(data.m_u32OcclusionStopTime[c]));
        ui->label_OccTestStatus->setText(data.testStoppedByController(c)
                                             ? stoppedByControllerWord()
                                             : "<font color='red'>" + tr("Stopped"));
    } else if (data.m_u32OcclusionStopTime[c] != 0) {
        ui->label_FlowRate_ElapseTime->setText(formatTimeFromPic(data.m_u32OcclusionStopTime[c]));
        ui->label_OccTestStatus->setText("<font color='blue'>" + tr("Completed"));
    } else {
        ui->label_FlowRate_ElapseTime->setText(formatTimeFromPic(0));
        ui->label_OccTestStatus->setText("<font color='green'>" + tr("Ready"));
    }

    // Back-off pressure exists only for auto-reverse pumps; a manual pump shows dashes in a
    // disabled label.
    if (pumpType != 0) {
        ui->label_InfusionPumpType->setText(tr("Auto reverse"));
        ui->label_Pressure_BackOff->setEnabled(true);
        ui->label_Pressure_BackOff->setText(
            QString::number(data.getPressureValue(live.s16Pressure_BackOff), 'f', 2));
    } else {
        ui->label_InfusionPumpType->setText(tr("Manual"));
        ui->label_Pressure_BackOff->setEnabled(false);
        ui->label_Pressure_BackOff->setText(QStringLiteral("---"));
    }
    ui->label_Pressure_Peak->setText(
        QString::number(data.getPressureValue(live.s16Pressure_Peak), 'f', 2));

    const TestSequencePassFailLimits limits = data.getManualPassFailLimits(c);
    const QString name = tr("Current %1:").arg(data.getPressureUnitString(data.getPressureUnits()));
    const QString value = QString::number(data.getPressureValue(live.s16Pressure), 'f', 2);
    // An idle channel's pressure before the test has measured is judged against nothing.
    const ManualTestArithmetic::Judgement judgement =
        data.m_vecRealTimeData[c].isEmpty()
            ? ManualTestArithmetic::Unjudged
            : ManualTestArithmetic::judgePressure(live.s16Pressure, limits);
    // The judgement only colours the current-pressure name and value: green inside the manual
    // limits, red outside, and plain when unjudged.
    switch (judgement) {
    case ManualTestArithmetic::Unjudged:
        ui->label_MSG_Pressure->setText(name);
        ui->label_Pressure->setText(value);
        break;
    case ManualTestArithmetic::Inside:
        ui->label_MSG_Pressure->setText(QStringLiteral("<font color='green'>%1</font>").arg(name));
        ui->label_Pressure->setText(QStringLiteral("<font color='green'>%1</font>").arg(value));
        break;
    case ManualTestArithmetic::Outside:
        ui->label_MSG_Pressure->setText(QStringLiteral("<font color='red'>%1</font>").arg(name));
        ui->label_Pressure->setText(QStringLiteral("<font color='red'>%1</font>").arg(value));
        break;
    }
    // Volume is shown with one decimal, pressures with two.
    ui->label_FlowRateTest_Volume->setText(QString::number(live.fVolume, 'f', 1));
    // Runs after all labels are set, so the enlarged copy shows this refresh's text.
    fillEmphasis();
}

void OcclusionManualTest::fillEmphasis()
{
    // Copies the text of the value label and name label at the emphasis index into the enlarged
    // pair.
    showEmphasised(ui->label_Ephasing_Item_Data, m_valueLabels.at(m_emphasisIndex)->text());
    ui->labe_Ephasing_Item_Name->setText(m_nameLabels.at(m_emphasisIndex)->text());
}

void OcclusionManualTest::wheelEvent(QWheelEvent *event)
{
    // stepIndex moves the emphasis index by the wheel's vertical delta within the five label
    // pairs.
    m_emphasisIndex = ManualTestArithmetic::stepIndex(m_emphasisIndex, m_valueLabels.size(),
                                                      event->angleDelta().y());
    fillEmphasis();
    // repaint draws the enlarged pair at once instead of waiting for the next refresh.
    ui->label_Ephasing_Item_Data->repaint();
    ui->labe_Ephasing_Item_Name->repaint();
}

void OcclusionManualTest::changeEvent(QEvent *event)
{
    TestScreen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
