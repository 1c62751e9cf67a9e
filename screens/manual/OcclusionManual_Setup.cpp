/*
 * Sets up a manual occlusion test on one channel: the infusion pump type and the lower and upper
 * pressure limits. loadSettings fills the inputs from the data manager, converting the stored
 * limits into the current pressure unit, and gives each limit's PressureEntry both the stored
 * value and the shown value. applySettings stores test type 1, the pump type and the limits
 * converted back through those entries. transferSettingsToPump sends the stored setting and the
 * pump type to the board. Picking a non-occlusion row in the type box hands over to another set-up
 * screen through the summary screen.
 */
#include "OcclusionManual_Setup.h"
#include "ui_OcclusionManual_Setup.h"

#include "DataManager.h"
#include "InfusionPumpPowerBoardManager.h"
#include "ManualSetup.h"
#include "PCAManual_Setup.h"
#include "SummaryManualScreen.h"
#include "TestSettingRanges.h"

namespace {
// The test type this screen sets up.
constexpr unsigned short occlusionTestType = 1;
} // namespace

// Both limit entries share the pressure-limit range from TestSettingRanges.
OcclusionManual_Setup::OcclusionManual_Setup(QWidget *previous, TestScreen *pairedRunningScreen,
                                             QWidget *parent)
    : SettingsScreen(previous, pairedRunningScreen, parent), ui(new Ui::OcclusionManual_Setup),
      m_lowerLimit(TestSettingRanges::minPressureLimit, TestSettingRanges::maxPressureLimit),
      m_upperLimit(TestSettingRanges::minPressureLimit, TestSettingRanges::maxPressureLimit)
{
    ui->setupUi(this);
    connect(ui->pushButtonBackward, &QPushButton::clicked, this,
            &OcclusionManual_Setup::onBackArrowClicked);
    connect(ui->comboBox_TestType, &RotaryEncoderComboBox::comboBoxSelectedItemChanged, this,
            &OcclusionManual_Setup::changeSetupScreen);
    connect(ui->pushButtonSaveSetting, &QPushButton::clicked, this,
            &OcclusionManual_Setup::onConfirmClicked);
}

OcclusionManual_Setup::~OcclusionManual_Setup()
{
    delete ui;
}

void OcclusionManual_Setup::setTestTypeRow(int row)
{
    ui->comboBox_TestType->setCurrentIndex(row);
}

void OcclusionManual_Setup::showScreen(bool check)
{
    SettingsScreen::showScreen(check);
    ui->comboBox_TestType->setFocus();
    setupPressureDetails();
}

void OcclusionManual_Setup::setupPressureDetails()
{
    // Unlike the flow screen's back pressure, the range here is the limit range converted into the
    // current unit. Only suffix, step and decimals come from the unit details.
    const DataManager &data = ScreenBase::board->m_DataManager;
    const DataManager::PRESSURE_UNIT_DETAILS details = data.getPressureUnitDetails();
    // The occlusion limits span their whole mmHg range whatever the unit.
    for (QDoubleSpinBox *box : {static_cast<QDoubleSpinBox *>(ui->spinBoxLimitLower),
                                static_cast<QDoubleSpinBox *>(ui->spinBoxLimitUpper)}) {
        box->setSuffix(QStringLiteral(" ") + details.unitName);
        box->setMaximum(data.getPressureValue(TestSettingRanges::maxPressureLimit));
        box->setMinimum(data.getPressureValue(TestSettingRanges::minPressureLimit));
        box->setSingleStep(details.stepValue);
        box->setDecimals(details.decimals);
    }
}

void OcclusionManual_Setup::loadSettings()
{
    DataManager &data = ScreenBase::board->m_DataManager;
    const unsigned short c = channel();
    // Runs before the values are set, so setValue clamps and rounds against the current unit.
    setupPressureDetails();
    // Row 1 is the occlusion row, matching occlusionTestType.
    ui->comboBox_TestType->setCurrentIndex(1);
    ui->selectedChannel->setText(QString::number(c + 1));
    // The stored pump type is used directly as the combo box row.
    ui->comboBox_InfusionPumpType->setCurrentIndex(data.getOcclusionTestSetting(c));
    const TestSequencePassFailLimits limits = data.getManualPassFailLimits(c);
    ui->spinBoxLimitLower->setValue(data.getPressureValue(limits.lowerPressure));
    ui->spinBoxLimitUpper->setValue(data.getPressureValue(limits.upperPressure));
    // Each entry keeps the stored limit beside the value its box ended up showing.
    m_lowerLimit.setShown(limits.lowerPressure, ui->spinBoxLimitLower->value());
    m_upperLimit.setShown(limits.upperPressure, ui->spinBoxLimitUpper->value());
}

void OcclusionManual_Setup::applySettings()
{
    DataManager &data = ScreenBase::board->m_DataManager;
    const unsigned short c = channel();
    // This screen sets up an occlusion test whatever its type choice shows.
    data.vSetTestSetting_Type(c, occlusionTestType);
    data.vSetOcclusionInfusionPumpType(
        c, static_cast<unsigned char>(qMax(0, ui->comboBox_InfusionPumpType->currentIndex())));
    // Starts from the stored limits, so the flow limits set by ManualSetup keep their values.
    TestSequencePassFailLimits limits = data.getManualPassFailLimits(c);
    // The display value of one stored unit, which the entries use to convert the shown limits
    // back.
    const double unit = data.getPressureValue(1.0f);
    limits.lowerPressure = m_lowerLimit.mmHg(ui->spinBoxLimitLower->value(), unit);
    limits.upperPressure = m_upperLimit.mmHg(ui->spinBoxLimitUpper->value(), unit);
    data.setManualPassFailLimits(c, limits);
}

void OcclusionManual_Setup::transferSettingsToPump()
{
    InfusionPumpPowerBoardManager *manager = ScreenBase::board;
    DataManager &data = manager->m_DataManager;
    const INFUSION_PUMP_SETTING setting = data.getTestSetting(channel());
    manager->vSetSendToPicData_TestType(setting.u8TestTypeSetting);
    manager->vSetSendToPicData_BackPressure(setting.s16BackPressureSetting);
    manager->vSetSendToPicData_WindowSize(setting.u16SamplingWindowSetting);
    // Unlike the flow screen, this also sends the pump type to the board.
    manager->vSetSendToPicData_InfusionPumpType(data.getOcclusionTestSetting(channel()));
}

void OcclusionManual_Setup::changeSetupScreen()
{
    // As on the flow screen, changing the type choice clears the channel's real-time samples, and
    // choosing the occlusion row again opens nothing.
    ScreenBase::board->m_DataManager.m_vecRealTimeData[channel()].clear();
    const int row = ui->comboBox_TestType->currentIndex();
    auto *summary = qobject_cast<SummaryManualScreen *>(previousScreen());
    if (summary && row != occlusionTestType)
        summary->openSetupScreen(row);
}

void OcclusionManual_Setup::vEnableItems(bool enable)
{
    setWheelNavigation(enable);
    setFocus();
    // Uses the flow screen's shared helper, so both screens enable and style their inputs alike.
    ManualSetup::enableInputs({ui->comboBox_TestType, ui->comboBox_InfusionPumpType,
                               ui->spinBoxLimitLower, ui->spinBoxLimitUpper},
                              enable);
}

void OcclusionManual_Setup::changeEvent(QEvent *event)
{
    SettingsScreen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
