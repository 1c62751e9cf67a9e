/*
 * Sets up a flow test on one channel. loadSettings fills the inputs from the channel's stored test
 * setting and its manual pass/fail limits. applySettings writes the edited values back into the
 * data manager, and transferSettingsToPump then sends the stored type, back pressure and sampling
 * window to the board. Back pressure passes through a PressureEntry: on load it is given both the
 * stored setting and the value the spin box shows, and on apply it turns the spin box value back
 * into a stored value. Choosing a non-flow row in the test-type box hands over to the matching
 * set-up screen through the summary screen.
 */
#include "ManualSetup.h"
#include "ui_ManualSetup.h"

#include "DataManager.h"
#include "InfusionPumpPowerBoardManager.h"
#include "ManualTestArithmetic.h"
#include "OcclusionManual_Setup.h"
#include "PCAManual_Setup.h"
#include "SummaryManualScreen.h"
#include "TestSettingRanges.h"

namespace {
// The test type this screen sets up.
constexpr unsigned short flowTestType = 0;
} // namespace

// The back-pressure entry is built with the set-up minimum and maximum back pressure. The three
// connections tie the back arrow, the test-type box and the confirm key to this screen.
ManualSetup::ManualSetup(QWidget *previous, TestScreen *pairedRunningScreen, QWidget *parent)
    : SettingsScreen(previous, pairedRunningScreen, parent), ui(new Ui::manualSetup),
      m_backPressure(TestSettingRanges::minBackPressure, TestSettingRanges::maxBackPressure)
{
    ui->setupUi(this);
    // Starts on row 0, the flow row, before the type box's handler is connected below.
    ui->comboBox_TestType->setCurrentIndex(0);
    connect(ui->pushButtonBackwardFromSetupMode, &QPushButton::clicked, this,
            &ManualSetup::onBackArrowClicked);
    connect(ui->comboBox_TestType, &RotaryEncoderComboBox::comboBoxSelectedItemChanged, this,
            &ManualSetup::changeSetupScreen);
    connect(ui->pushButtonConfirm, &QPushButton::clicked, this, &ManualSetup::onConfirmClicked);
}

ManualSetup::~ManualSetup()
{
    delete ui;
}

// The pressure details are refreshed on every show, so the back-pressure box follows the unit set
// in the data manager at that moment.
void ManualSetup::showScreen(bool check)
{
    SettingsScreen::showScreen(check);
    ui->comboBox_TestType->setFocus();
    setupPressureDetails();
}

void ManualSetup::setTestTypeRow(int row)
{
    ui->comboBox_TestType->setCurrentIndex(row);
}

// Suffix, range, step and decimals all come from the data manager's current pressure unit details.
void ManualSetup::setupPressureDetails()
{
    const DataManager::PRESSURE_UNIT_DETAILS details =
        ScreenBase::board->m_DataManager.getPressureUnitDetails();
    QDoubleSpinBox *box = ui->spinBoxBackPressureSetting;
    box->setSuffix(QStringLiteral(" ") + details.unitName);
    box->setMaximum(details.maxValue);
    box->setMinimum(details.minValue);
    box->setSingleStep(details.stepValue);
    box->setDecimals(details.decimals);
}

void ManualSetup::loadSettings()
{
    DataManager &data = ScreenBase::board->m_DataManager;
    const unsigned short c = channel();
    // Must run before the setValue calls below, because a spin box clamps and rounds what it is
    // given to its current range and decimals.
    setupPressureDetails();
    const INFUSION_PUMP_SETTING setting = data.getTestSetting(c);
    // splitDuration breaks the stored elapse time into the hours, minutes and seconds that fill
    // the three duration boxes below.
    const auto duration = ManualTestArithmetic::splitDuration(int(setting.u32ElapseTimeSetting));
    // The type choice goes back to the flow row whatever was picked before.
    ui->comboBox_TestType->setCurrentIndex(0);
    // Channels are shown counted from one, so channel 0 appears as 1.
    ui->selectedChannel->setText(QString::number(c + 1));
    ui->spinBoxBackPressureSetting->setValue(data.getPressureValue(setting.s16BackPressureSetting));
    // Reads the value back from the box, so the entry records what is shown after clamping and
    // rounding, next to the raw stored setting.
    m_backPressure.setShown(setting.s16BackPressureSetting,
                            ui->spinBoxBackPressureSetting->value());
    ui->spinBoxSamplingWindow->setValue(setting.u16SamplingWindowSetting);
    ui->spinBoxDurationSecSetting->setValue(duration.seconds);
    ui->spinBoxDurationMinSetting->setValue(duration.minutes);
    ui->spinBoxDurationHourSetting->setValue(duration.hours);
    const TestSequencePassFailLimits limits = data.getManualPassFailLimits(c);
    ui->limitTypeComboBox->setCurrentIndex(int(limits.limitType));
    ui->spinBoxLimitLower->setValue(limits.flowLowerPct);
    ui->spinBoxLimitUpper->setValue(limits.flowUpperPct);
    ui->spinBoxLimitTarget->setValue(limits.flowTarget);
}

void ManualSetup::applySettings()
{
    DataManager &data = ScreenBase::board->m_DataManager;
    const unsigned short c = channel();
    // joinDuration rebuilds the elapse time from the three duration boxes, the reverse of
    // splitDuration in loadSettings.
    data.vSetTestSetting_ElapseTime(
        c, ManualTestArithmetic::joinDuration(ui->spinBoxDurationHourSetting->value(),
                                              ui->spinBoxDurationMinSetting->value(),
                                              ui->spinBoxDurationSecSetting->value()));
    // This screen sets up a flow test whatever its type choice shows: another choice
    // opens the other set-up screen, which confirms its own type.
    data.vSetTestSetting_Type(c, flowTestType);
    // The entry turns the shown back pressure back into a stored value, using the display value of
    // one stored unit as the conversion factor.
    data.vSetTestSetting_BackPressure(
        c, m_backPressure.wholeMmHg(ui->spinBoxBackPressureSetting->value(),
                                    data.getPressureValue(1.0f)));
    data.vSetTestSetting_WindowSize(c, static_cast<unsigned short>(ui->spinBoxSamplingWindow->value()));
    // Starts from the stored limits, so fields this screen has no input for, such as the occlusion
    // pressure limits, keep their values.
    TestSequencePassFailLimits limits = data.getManualPassFailLimits(c);
    // currentIndex is -1 when the box has no selection, and qMax turns that into 0.
    limits.limitType = static_cast<quint32>(qMax(0, ui->limitTypeComboBox->currentIndex()));
    limits.flowLowerPct = static_cast<quint8>(ui->spinBoxLimitLower->value());
    limits.flowUpperPct = static_cast<quint8>(ui->spinBoxLimitUpper->value());
    limits.flowTarget = static_cast<float>(ui->spinBoxLimitTarget->value());
    data.setManualPassFailLimits(c, limits);
}

// Sends what the data manager holds, so the board gets the values of the last applySettings, not
// unapplied edits.
void ManualSetup::transferSettingsToPump()
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    const INFUSION_PUMP_SETTING setting = manager->m_DataManager.getTestSetting(channel());
    manager->vSetSendToPicData_TestType(setting.u8TestTypeSetting);
    manager->vSetSendToPicData_BackPressure(setting.s16BackPressureSetting);
    manager->vSetSendToPicData_WindowSize(setting.u16SamplingWindowSetting);
}

void ManualSetup::changeSetupScreen()
{
    // Changing the type choice discards the channel's collected real-time samples.
    ScreenBase::board->m_DataManager.m_vecRealTimeData[channel()].clear();
    const int row = ui->comboBox_TestType->currentIndex();
    auto *summary = qobject_cast<SummaryManualScreen *>(previousScreen());
    // Picking the flow row again does nothing more. The hand-over also needs the previous screen
    // to be a SummaryManualScreen; otherwise the choice just stays changed.
    if (summary && row != flowTestType)
        summary->openSetupScreen(row);
}

// Switches wheel navigation, moves focus onto the screen itself and switches all ten inputs
// together.
void ManualSetup::vEnableItems(bool enable)
{
    setWheelNavigation(enable);
    setFocus();
    enableInputs({ui->comboBox_TestType, ui->spinBoxBackPressureSetting,
                  ui->spinBoxSamplingWindow, ui->spinBoxDurationHourSetting,
                  ui->spinBoxDurationMinSetting, ui->spinBoxDurationSecSetting,
                  ui->limitTypeComboBox, ui->spinBoxLimitTarget, ui->spinBoxLimitUpper,
                  ui->spinBoxLimitLower},
                 enable);
}

void ManualSetup::enableInputs(const QList<QWidget *> &inputs, bool enable)
{
    // Each input is either enabled with tab focus or disabled with no focus, so a disabled input
    // cannot be reached.
    for (QWidget *input : inputs) {
        input->setEnabled(enable);
        input->setFocusPolicy(enable ? Qt::TabFocus : Qt::NoFocus);
        // The same grey background is set in both states.
        input->setStyleSheet(QStringLiteral(" background-color: rgba(231, 231, 231, 231);"));
    }
}

void ManualSetup::changeEvent(QEvent *event)
{
    SettingsScreen::changeEvent(event);
    // On a language change the generated form retranslates its texts after the base class has
    // handled the event.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
