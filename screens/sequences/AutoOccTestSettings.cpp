/*
 * Fills a form from one occlusion element, then writes the pump type and the lower and upper
 * pressure limits back into that element on confirm and leaves by the back key. setTestData sets
 * up the boxes for the current unit and fills them. It records each limit with the figure its box
 * shows, and only then remembers the element. Confirm changes no element until one has been
 * remembered.
 */
#include "AutoOccTestSettings.h"
#include "ui_AutoOccSettings.h"

#include "DataManager.h"
#include "ElementForm.h"
#include "TestSequenceElementOccTest.h"
#include "TestSettingRanges.h"

AutoOccTestSettings::AutoOccTestSettings(QWidget *previousScreen, QWidget *parent)
    : ScreenBase(previousScreen, parent), ui(new Ui::AutoOccSettings),
      m_lowerLimit(TestSettingRanges::minPressureLimit, TestSettingRanges::maxPressureLimit),
      m_upperLimit(TestSettingRanges::minPressureLimit, TestSettingRanges::maxPressureLimit)
{
    ui->setupUi(this);
    connect(ui->pushButtonBack, &QPushButton::clicked, this,
            &AutoOccTestSettings::onBackArrowClicked);
    connect(ui->pushButtonConfirm, &QPushButton::clicked, this,
            &AutoOccTestSettings::confirmButtonClicked);
}

AutoOccTestSettings::~AutoOccTestSettings()
{
    delete ui;
}

void AutoOccTestSettings::setupPressureDetails()
{
    // The limits span what an occlusion can reach, wider than the back-pressure range.
    const DataManager &data = ElementForm::data();
    // Both limit boxes get the same range: the pressure-limit bounds converted to the operator's
    // unit.
    for (QDoubleSpinBox *box : {ui->spinBoxLimitLower, ui->spinBoxLimitUpper})
        ElementForm::setupPressureBox(box,
                                      data.getPressureValue(TestSettingRanges::maxPressureLimit),
                                      data.getPressureValue(TestSettingRanges::minPressureLimit));
}

void AutoOccTestSettings::setTestData(TestSequenceElementOccTest *element)
{
    if (!element)
        return;
    const DataManager &data = ElementForm::data();
    setupPressureDetails();
    ui->comboBox_pump_type->setCurrentIndex(element->setting.u8InfusionPumpType);
    ui->spinBoxLimitLower->setValue(data.getPressureValue(element->limits.lowerPressure));
    ui->spinBoxLimitUpper->setValue(data.getPressureValue(element->limits.upperPressure));
    // Each limit is recorded with the box's own value after the box's rounding and clamping, not
    // with the stored figure converted.
    m_lowerLimit.setShown(element->limits.lowerPressure, ui->spinBoxLimitLower->value());
    m_upperLimit.setShown(element->limits.upperPressure, ui->spinBoxLimitUpper->value());
    m_testElement = element;
}

void AutoOccTestSettings::setViewOnly(bool viewOnly)
{
    ElementForm::setViewOnly(ui->verticalLayout, ui->pushButtonConfirm, viewOnly);
}

void AutoOccTestSettings::showScreen(bool state)
{
    ScreenBase::showScreen(state);
    ui->comboBox_pump_type->setFocus();
    setupPressureDetails();
}

void AutoOccTestSettings::confirmButtonClicked()
{
    if (m_testElement) {
        // One stored pressure unit in the operator's unit, taken once so both limits convert with
        // the same scale.
        const double unit = ElementForm::data().getPressureValue(1.0f);
        // An empty pump-type choice (-1) is stored as type 0.
        m_testElement->setting.u8InfusionPumpType =
            quint8(qMax(0, ui->comboBox_pump_type->currentIndex()));
        m_testElement->limits.lowerPressure =
            m_lowerLimit.mmHg(ui->spinBoxLimitLower->value(), unit);
        m_testElement->limits.upperPressure =
            m_upperLimit.mmHg(ui->spinBoxLimitUpper->value(), unit);
    }
    ui->pushButtonBack->click();
}

void AutoOccTestSettings::changeEvent(QEvent *event)
{
    ScreenBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
