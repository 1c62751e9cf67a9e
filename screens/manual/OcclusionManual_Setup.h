/*
 * Declares the occlusion set-up screen, a SettingsScreen whose load, apply and transfer steps
 * handle the pump type and two pressure limits, with saving left empty.
 */
#pragma once

#include "PressureEntry.h"
#include "SettingsScreen.h"

namespace Ui {
class OcclusionManual_Setup;
}

// Set-up of a manual occlusion test on one channel: pump type and pressure limits.
class OcclusionManual_Setup : public SettingsScreen
{
    Q_OBJECT
public:
    OcclusionManual_Setup(QWidget *previous, TestScreen *pairedRunningScreen, QWidget *parent);
    ~OcclusionManual_Setup() override;

    // Sets unit suffix, range, step and decimals of both limit boxes.
    void setupPressureDetails();
    void setTestTypeRow(int row);

public slots:
    void showScreen(bool check) override;

protected slots:
    void changeSetupScreen();

protected:
    void vEnableItems(bool enable) override;
    void transferSettingsToPump() override;
    void loadSettings() override;
    void applySettings() override;
    void saveSettings() override {}
    void changeEvent(QEvent *event) override;

private:
    Ui::OcclusionManual_Setup *ui;
    // Holds the stored lower limit beside its shown value for conversion on apply.
    PressureEntry m_lowerLimit;
    PressureEntry m_upperLimit;
};
