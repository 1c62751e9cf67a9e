/*
 * Fills a form from one flow element of a sequence and writes the form back into that same element
 * on confirm. setTestData fills the boxes and only then remembers the element, so a confirm before
 * any element is remembered writes nothing and just goes back. Back pressure goes through a
 * PressureEntry that holds both the stored figure and the figure its box showed.
 */
#include "AutoFlowTestSettings.h"
#include "ui_AutoFlowSettings.h"

#include "DataManager.h"
#include "ElementForm.h"
#include "TestSequenceElementFlowTest.h"
#include "TestSettingRanges.h"

AutoFlowTestSettings::AutoFlowTestSettings(QWidget *previousScreen, QWidget *parent)
    : ScreenBase(previousScreen, parent), ui(new Ui::AutoFlowSettings),
      m_backPressure(TestSettingRanges::minBackPressure, TestSettingRanges::maxBackPressure)
{
    ui->setupUi(this);
    connect(ui->pushButtonBack, &QPushButton::clicked, this,
            &AutoFlowTestSettings::onBackArrowClicked);
    connect(ui->pushButtonConfirm, &QPushButton::clicked, this,
            &AutoFlowTestSettings::confirmButtonClicked);
}

AutoFlowTestSettings::~AutoFlowTestSettings()
{
    delete ui;
}

void AutoFlowTestSettings::setupPressureDetails()
{
    const DataManager::PRESSURE_UNIT_DETAILS details = ElementForm::data().getPressureUnitDetails();
    ElementForm::setupPressureBox(ui->spinBoxBackPressureSetting, details.maxValue,
                                  details.minValue);
}

void AutoFlowTestSettings::setTestData(TestSequenceElementFlowTest *element)
{
    if (!element)
        return;
    // The box is set up for the current pressure unit before a value is put into it, so the value
    // is taken under that unit's limits.
    setupPressureDetails();
    const INFUSION_PUMP_SETTING &setting = element->setting;
    const TestSequencePassFailLimits &limits = element->limits;
    ui->spinBoxBackPressureSetting->setValue(
        ElementForm::data().getPressureValue(float(setting.s16BackPressureSetting)));
    // Read back from the box rather than taken from the value just set, since the spin box rounds
    // and clamps what it is given; the entry keeps the pair the operator actually saw.
    m_backPressure.setShown(setting.s16BackPressureSetting,
                            ui->spinBoxBackPressureSetting->value());
    ElementForm::showDuration(setting.u32ElapseTimeSetting, ui->spinBoxDurationHourSetting,
                              ui->spinBoxDurationMinSetting, ui->spinBoxDurationSecSetting);
    ui->spinBoxSamplingWindow->setValue(setting.u16SamplingWindowSetting);
    ui->limitTypeComboBox->setCurrentIndex(int(limits.limitType));
    ui->spinBoxLimitLower->setValue(limits.flowLowerPct);
    ui->spinBoxLimitTarget->setValue(limits.flowTarget);
    ui->spinBoxLimitUpper->setValue(limits.flowUpperPct);
    // Remembered last: a null element returns above and leaves any element remembered earlier in
    // place.
    m_testElement = element;
}

void AutoFlowTestSettings::setViewOnly(bool viewOnly)
{
    ElementForm::setViewOnly(ui->verticalLayout, ui->pushButtonConfirm, viewOnly);
}

void AutoFlowTestSettings::showScreen(bool state)
{
    ScreenBase::showScreen(state);
    ui->spinBoxBackPressureSetting->setFocus();
    // Set up again on each showing, so a pressure unit changed since setTestData is the one the
    // box uses.
    setupPressureDetails();
}

void AutoFlowTestSettings::confirmButtonClicked()
{
    if (m_testElement) {
        INFUSION_PUMP_SETTING &setting = m_testElement->setting;
        TestSequencePassFailLimits &limits = m_testElement->limits;
        // getPressureValue(1.0f) is one stored pressure unit expressed in the operator's unit, the
        // scale the entry converts the box's figure back with.
        setting.s16BackPressureSetting = m_backPressure.wholeMmHg(
            ui->spinBoxBackPressureSetting->value(), ElementForm::data().getPressureValue(1.0f));
        setting.u16SamplingWindowSetting = quint16(ui->spinBoxSamplingWindow->value());
        setting.u32ElapseTimeSetting = ElementForm::enteredDuration(ui->spinBoxDurationHourSetting,
                                                                    ui->spinBoxDurationMinSetting,
                                                                    ui->spinBoxDurationSecSetting);
        limits.flowLowerPct = quint8(ui->spinBoxLimitLower->value());
        limits.flowTarget = float(ui->spinBoxLimitTarget->value());
        // A combo with no current item gives -1, which is stored as 0.
        limits.limitType = quint32(qMax(0, ui->limitTypeComboBox->currentIndex()));
        limits.flowUpperPct = quint8(ui->spinBoxLimitUpper->value());
    }
    // Leaves through the back key, the same way as F1, once the element is written.
    ui->pushButtonBack->click();
}

void AutoFlowTestSettings::changeEvent(QEvent *event)
{
    ScreenBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
