/*
 * Drives the manual flow and occlusion set-up screens through key presses and encoder turns on a
 * simulated bench, then checks the boxes' text, the stored test settings and limits, the settings
 * file and the controller commands sent. Pressures are stored in mmHg and shown in the configured
 * unit. The tests check that an untouched value survives a confirm exactly, that only an edited
 * value is converted back from the shown unit, and that back pressure is clamped at each end of
 * its range. The helpers build the settings, limits and edits that every test shares.
 */
#include "DataManager.h"
#include "FlowRateRunningScreen.h"
#include "GuiTest.h"
#include "ManualAssetDetails.h"
#include "ManualBench.h"
#include "ManualSetup.h"
#include "OcclusionManualTest.h"
#include "OcclusionManual_Setup.h"
#include "RotaryEncoderComboBox.h"
#include "RotaryEncoderDoubleSpinBox.h"
#include "SimController.h"
#include "StoredPressureRows.h"
#include "SummaryManualScreen.h"
#include "TestRegistry.h"

#include <QSettings>
#include <QTest>

// Lets the unit enum be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(DataManager::PRESSURE_UNITS)

namespace
{

// Channel 1 with the given keys, the pressure unit set to unit.
QByteArray settingsIn(DataManager::PRESSURE_UNITS unit, const QByteArray &channelKeys)
{
    // Channel keys go under a new channel_0 section after the unit, so each caller's keys must end
    // in a newline, as every call here does.
    return ScreenArea::defaultSettings() + "PressureUnits=" + QByteArray::number(int(unit)) +
           "\n[channel_0]\n" + channelKeys;
}

// Occlusion limits of 300 / 100 mmHg beside an average flow limit of 100 ml/h +-10 %.
TestSequencePassFailLimits occlusionLimits(float upper = 300.0f, float lower = 100.0f)
{
    TestSequencePassFailLimits limits;
    limits.limitType = TestSequencePassFailLimits::AVERAGE_FLOW;
    limits.flowTarget = 100.0f;
    limits.flowUpperPct = 10;
    limits.flowLowerPct = 10;
    limits.upperPressure = upper;
    limits.lowerPressure = lower;
    return limits;
}

// A missing box yields a placeholder naming it, so a compare fails with a readable message rather
// than dereferencing null.
QString boxText(const QWidget *screen, const char *box)
{
    const auto *spin = screen->findChild<QAbstractSpinBox *>(QLatin1String(box));
    return spin ? spin->text() : QStringLiteral("<no %1>").arg(QLatin1String(box));
}

// The operator's turns step a box once per detent, however fast a test turns.
void stepOncePerDetent(QWidget *screen)
{
    for (auto *box : screen->findChildren<RotaryEncoderDoubleSpinBox *>())
        box->setAccelerationParameters(1e9f, 1.0f);
}

// Selects the focused box, turns it by detents and selects again.
void edit(int detents)
{
    GuiTest::key(Qt::Key_Escape);
    GuiTest::turn(detents);
    GuiTest::key(Qt::Key_Escape);
}

void savePng(QWidget *screen, const QString &name)
{
    if (qEnvironmentVariableIsSet("RONDIX_PNG_DIR"))
        GuiTest::savePng(screen, qEnvironmentVariable("RONDIX_PNG_DIR") + QLatin1Char('/') + name);
}

// A stored float written out in full, so that a compare is exact, not fuzzy.
QString exact(float mmHg)
{
    // Nine significant digits are enough to write any float so it reads back unchanged, so a drift
    // of one bit still shows.
    return QString::number(double(mmHg), 'g', 9);
}

void addUnits()
{
    QTest::addColumn<DataManager::PRESSURE_UNITS>("unit");
}
} // namespace

// The flow and occlusion set-up screens show the stored pressures in the operator's unit
// and write back only what the operator changed.
class TestSetupPressures : public QObject
{
    Q_OBJECT
private slots:
    // Rows come from the stored-pressure helper and give the unit, back pressure, upper and lower
    // columns fetched below.
    void untouchedConfirmKeepsStoredPressures_data() { addStoredPressureRows(); }
    // MANUAL, F4 on the flow set-up, back, MANUAL, the occlusion set-up, F4: nothing
    // turned, so nothing stored or sent changes.
    void untouchedConfirmKeepsStoredPressures()
    {
        QFETCH(DataManager::PRESSURE_UNITS, unit);
        QFETCH(QString, backPressure);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        ManualBench bench(settingsIn(unit, "back_pressure=100\n"));
        QVERIFY(bench.area.settle());
        DataManager &data = bench.data();
        data.setManualPassFailLimits(0, occlusionLimits());
        // Writing the limits to the settings file first means the file check at the end shows what
        // the untouched confirm wrote back.
        QVERIFY(data.vSaveTestLimits(0));
        bench.summary->showScreen(true);
        QVERIFY(bench.area.activate());

        GuiTest::key(Qt::Key_F4); // MANUAL
        auto *flow = qobject_cast<ManualSetup *>(bench.area.current());
        QVERIFY(flow);
        QCOMPARE(boxText(flow, "spinBoxBackPressureSetting"), backPressure);
        savePng(flow, QStringLiteral("ManualSetup-%1.png").arg(QTest::currentDataTag()));
        GuiTest::key(Qt::Key_F4);
        QVERIFY(qobject_cast<FlowRateRunningScreen *>(bench.area.current()));
        // Still exactly 100: the value was not round-tripped through the shown unit, which in PSI,
        // Bar or kPa would not return 100.
        QCOMPARE(int(data.getTestSetting(0).s16BackPressureSetting), 100);
        // The occlusion confirm later sends the same four commands, except that IF1 ends in 01
        // instead of 00.
        const QStringList flowCommands = {"0 IF1 00", "0 IF2 64 00", "0 IF4 1e 00", "0 IF5 00"};
        QTRY_COMPARE_WITH_TIMEOUT(bench.area.requests(), flowCommands, 10000);

        GuiTest::key(Qt::Key_F1); // back to the summary
        GuiTest::key(Qt::Key_F4); // MANUAL, and on to the occlusion set-up
        // Selecting the test type choice, turning it one row back and selecting again opens the
        // occlusion set-up, as the cast below checks.
        edit(-1);
        auto *occlusion = qobject_cast<OcclusionManual_Setup *>(bench.area.current());
        QVERIFY(occlusion);
        QCOMPARE(boxText(occlusion, "spinBoxLimitUpper"), upper);
        QCOMPARE(boxText(occlusion, "spinBoxLimitLower"), lower);
        savePng(occlusion, QStringLiteral("OcclusionSetup-%1.png").arg(QTest::currentDataTag()));
        GuiTest::key(Qt::Key_F4);
        QVERIFY(qobject_cast<OcclusionManualTest *>(bench.area.current()));
        // Exact compares prove the untouched limits were kept as stored, not converted to the
        // shown unit and back.
        QCOMPARE(exact(data.getManualPassFailLimits(0).upperPressure), QString("300"));
        QCOMPARE(exact(data.getManualPassFailLimits(0).lowerPressure), QString("100"));
        QTRY_COMPARE_WITH_TIMEOUT(
            bench.area.requests(),
            flowCommands + QStringList({"0 IF1 01", "0 IF2 64 00", "0 IF4 1e 00", "0 IF5 00"}),
            10000);
        const QSettings ini(bench.area.settingsPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("channel_0/back_pressure").toInt(), 100);
        // clang-format off
        QCOMPARE(ini.value("channel_0/manualTestLimits").toByteArray().toHex(),
                 QByteArray("00" "0000000000000000" "00"   // bolus: lower, target, upper
                            "0a" "0000000000005940" "01" "0a" // flow: lower, 100, average, upper
                            "0000000000005940"                // lower pressure 100
                            "0000000000c07240"));             // upper pressure 300
        // clang-format on
    }

    // A pump whose alarm stops it at exactly the upper limit passes: green while it
    // holds there, and the verdict the asset screen opens on is a pass.
    void peakOnTheLimitPassesAfterAnUntouchedConfirm()
    {
        ManualBench bench(settingsIn(DataManager::UNITS_PSI, "test_type=1\n"));
        // The simulated pump stops at exactly the 300 mmHg upper limit set just below, so the peak
        // sits on the bound.
        bench.sim().controller(0).pump().alarmPressure = 300.0;
        bench.sim().controller(0).pump().pressureRise = 250.0;
        QVERIFY(bench.area.settle());
        bench.data().setManualPassFailLimits(0, occlusionLimits());
        bench.summary->showScreen(true);
        QVERIFY(bench.area.activate());

        GuiTest::key(Qt::Key_F4); // MANUAL: the occlusion set-up
        auto *setup = qobject_cast<OcclusionManual_Setup *>(bench.area.current());
        QVERIFY(setup);
        // 300 mmHg shown in PSI rounds to 5.80.
        QCOMPARE(boxText(setup, "spinBoxLimitUpper"), QStringLiteral("5.80 PSI"));
        GuiTest::key(Qt::Key_F4);
        auto *running = qobject_cast<OcclusionManualTest *>(bench.area.current());
        QVERIFY(running);
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_OccTestStatus"),
                                  QStringLiteral("<font color='green'>Ready"), 10000);
        GuiTest::key(Qt::Key_F6); // start
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_Pressure_Peak"), QStringLiteral("5.80"),
                                  10000);
        // On the bound counts as within the limits, so the live pressure is green.
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_Pressure"),
                                  QStringLiteral("<font color='green'>5.80</font>"), 5000);
        GuiTest::key(Qt::Key_F6); // the alarm sounded
        QTRY_COMPARE_WITH_TIMEOUT(labelText(running, "label_OccTestStatus"),
                                  QStringLiteral("<font color='blue'>Completed"), 10000);

        GuiTest::key(Qt::Key_F1);
        QCOMPARE(bench.area.current(), static_cast<QWidget *>(bench.summary));
        GuiTest::key(Qt::Key_F2); // SAVE
        auto *asset = qobject_cast<ManualAssetDetails *>(bench.area.current());
        QVERIFY(asset);
        // Index 0 of the status choice is the pass verdict this test expects.
        QCOMPARE(asset->findChild<RotaryEncoderComboBox *>("comboBox_status")->currentIndex(), 0);
    }

    void onlyTheChangedLimitIsConvertedBack_data()
    {
        addUnits();
        QTest::addColumn<int>("detents");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("stored");
        // From an upper limit of 310 mmHg down to the entry.
        // clang-format off
        QTest::newRow("mmHg") << DataManager::UNITS_MMHG << -10 << "300 mmHg" << 300.0f;
        // Not 300: the stored value is 5.80 PSI converted back to mmHg, because the operator
        // edited the PSI value.
        QTest::newRow("PSI") << DataManager::UNITS_PSI << -19 << "5.80 PSI" << 299.9466f;
        // 310 mmHg shows as 0.41 Bar, and one detent down gives 0.40 Bar, which converts back to
        // about 300.0246 mmHg.
        QTest::newRow("Bar") << DataManager::UNITS_BAR << -1 << "0.40 Bar" << 300.0246f;
        // 310 mmHg shows as 41.33 kPa, and 133 detents of 0.01 give 40.00 kPa, which is about
        // 300.0246 mmHg.
        QTest::newRow("kPa") << DataManager::UNITS_KPA << -133 << "40.00 kPa" << 300.0246f;
        // clang-format on
    }
    void onlyTheChangedLimitIsConvertedBack()
    {
        QFETCH(DataManager::PRESSURE_UNITS, unit);
        QFETCH(int, detents);
        QFETCH(QString, shown);
        QFETCH(float, stored);
        ManualBench bench(settingsIn(unit, "test_type=1\n"));
        QVERIFY(bench.area.settle());
        DataManager &data = bench.data();
        data.setManualPassFailLimits(0, occlusionLimits(310.0f));
        bench.summary->showScreen(true);
        QVERIFY(bench.area.activate());
        GuiTest::key(Qt::Key_F4); // MANUAL: the occlusion set-up
        auto *setup = qobject_cast<OcclusionManual_Setup *>(bench.area.current());
        QVERIFY(setup);
        // Without this, fast synthetic turns could accelerate and the detent counts in the rows
        // would not land on the listed values.
        stepOncePerDetent(setup);
        GuiTest::turn(2); // past the pump type to the upper limit
        // Checking focus first makes sure the edit below changes the upper limit and no other
        // input.
        QVERIFY(setup->findChild<QWidget *>("spinBoxLimitUpper")->hasFocus());
        edit(detents);
        QCOMPARE(boxText(setup, "spinBoxLimitUpper"), shown);
        GuiTest::key(Qt::Key_F4);
        QVERIFY(qobject_cast<OcclusionManualTest *>(bench.area.current()));
        const TestSequencePassFailLimits limits = data.getManualPassFailLimits(0);
        // The tolerance allows for float rounding in the unit conversion. The lower limit, left
        // alone, must stay exactly 100.
        QVERIFY2(qAbs(limits.upperPressure - stored) < 1e-3f,
                 qPrintable(QString::number(limits.upperPressure, 'f', 6)));
        QCOMPARE(exact(limits.lowerPressure), QString("100"));

        // The stored value converted back to the unit gives the same text the operator entered.
        GuiTest::key(Qt::Key_F1); // the summary; the set-up shows the entry again
        GuiTest::key(Qt::Key_F4);
        QCOMPARE(bench.area.current(), static_cast<QWidget *>(setup));
        QCOMPARE(boxText(setup, "spinBoxLimitUpper"), shown);
    }

    void backPressureStaysWithinRange_data()
    {
        addUnits();
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("detents");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("mmHg");
        QTest::addColumn<QString>("sent");
        // From 5 mmHg inside an end of the range, turned on past that end.
        // clang-format off
        QTest::newRow("mmHg lowest") << DataManager::UNITS_MMHG << -195 << -80 << "-200 mmHg" << -200 << "38 ff";
        QTest::newRow("PSI lowest") << DataManager::UNITS_PSI << -195 << -80 << "-3.87 PSI" << -200 << "38 ff";
        QTest::newRow("Bar lowest") << DataManager::UNITS_BAR << -195 << -80 << "-0.27 Bar" << -200 << "38 ff";
        QTest::newRow("kPa lowest") << DataManager::UNITS_KPA << -195 << -80 << "-26.66 kPa" << -200 << "38 ff";
        // At the top end the box stops at 600 mmHg, shown as 11.60 PSI, 0.80 Bar or 79.99 kPa.
        // Every unit sends the same command bytes.
        QTest::newRow("mmHg highest") << DataManager::UNITS_MMHG << 595 << 80 << "600 mmHg" << 600 << "58 02";
        QTest::newRow("PSI highest") << DataManager::UNITS_PSI << 595 << 80 << "11.60 PSI" << 600 << "58 02";
        QTest::newRow("Bar highest") << DataManager::UNITS_BAR << 595 << 80 << "0.80 Bar" << 600 << "58 02";
        QTest::newRow("kPa highest") << DataManager::UNITS_KPA << 595 << 80 << "79.99 kPa" << 600 << "58 02";
        // clang-format on
    }
    void backPressureStaysWithinRange()
    {
        QFETCH(DataManager::PRESSURE_UNITS, unit);
        QFETCH(int, stored);
        QFETCH(int, detents);
        QFETCH(QString, shown);
        QFETCH(int, mmHg);
        QFETCH(QString, sent);
        ManualBench bench(settingsIn(unit, "back_pressure=" + QByteArray::number(stored) + "\n"));
        QVERIFY(bench.area.settle());
        bench.summary->showScreen(true);
        QVERIFY(bench.area.activate());
        GuiTest::key(Qt::Key_F4); // MANUAL
        auto *setup = qobject_cast<ManualSetup *>(bench.area.current());
        QVERIFY(setup);
        stepOncePerDetent(setup);
        // One turn moves focus from the first input to the back pressure box, which the next line
        // checks before editing.
        GuiTest::turn(1);
        QVERIFY(setup->findChild<QWidget *>("spinBoxBackPressureSetting")->hasFocus());
        edit(detents);
        QCOMPARE(boxText(setup, "spinBoxBackPressureSetting"), shown);
        GuiTest::key(Qt::Key_F4);
        QVERIFY(qobject_cast<FlowRateRunningScreen *>(bench.area.current()));
        // Stored in mmHg whatever unit was shown, so the clamped end is -200 or 600 exactly.
        QCOMPARE(int(bench.data().getTestSetting(0).s16BackPressureSetting), mmHg);
        // IF2 carries the back pressure, the only command that differs between rows at the same
        // end of the range.
        QTRY_COMPARE_WITH_TIMEOUT(
            bench.area.requests(),
            QStringList({"0 IF1 00", "0 IF2 " + sent, "0 IF4 1e 00", "0 IF5 00"}), 10000);
        const QSettings ini(bench.area.settingsPath(), QSettings::IniFormat);
        // The settings file also keeps mmHg, matching the stored setting.
        QCOMPARE(ini.value("channel_0/back_pressure").toInt(), mmHg);
    }
};

RONDIX_TEST(TestSetupPressures)
#include "tst_SetupPressures.moc"
