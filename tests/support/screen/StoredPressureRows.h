#pragma once

#include "DataManager.h"

#include <QString>
#include <QTest>

// Rows of a unit and what a form shows in it for the stored pressures a back pressure of
// 100 mmHg and occlusion limits of 300 / 100 mmHg: the rounding each unit's box applies.
inline void addStoredPressureRows()
{
    QTest::addColumn<DataManager::PRESSURE_UNITS>("unit");
    QTest::addColumn<QString>("backPressure");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // clang-format off
    QTest::newRow("mmHg") << DataManager::UNITS_MMHG << "100 mmHg" << "300 mmHg" << "100 mmHg";
    QTest::newRow("PSI") << DataManager::UNITS_PSI << "1.93 PSI" << "5.80 PSI" << "1.93 PSI";
    QTest::newRow("Bar") << DataManager::UNITS_BAR << "0.13 Bar" << "0.40 Bar" << "0.13 Bar";
    QTest::newRow("kPa") << DataManager::UNITS_KPA << "13.33 kPa" << "40.00 kPa" << "13.33 kPa";
    // clang-format on
}
