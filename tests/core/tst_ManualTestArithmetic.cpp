/*
 * Table-driven Qt tests for the arithmetic behind the manual test screens. The arithmetic covers
 * time left and duration splitting, back pressure conversion, flow error and its colour, idle
 * state, channel cycling, number fitting, index stepping, the bolus table and the pass/fail
 * judgements. Each `_data` slot fills named columns and rows. The slot of the same name fetches
 * one row at a time and compares the `ManualTestArithmetic` result with the expected value, so
 * each row is a worked example of one rule.
 */
#include "ManualTestArithmetic.h"
#include "PressureEntry.h"
#include "TestLimits.h"
#include "TestRegistry.h"
#include "TestSettingRanges.h"

#include <QTest>
#include <cmath>

class TestManualTestArithmetic : public QObject
{
    Q_OBJECT
private slots:
    // Remaining time is duration minus elapsed, held at zero once elapsed reaches or passes the
    // duration. A zero duration therefore gives zero, whatever has elapsed.
    void remaining_data()
    {
        QTest::addColumn<uint>("duration");
        QTest::addColumn<uint>("elapsed");
        QTest::addColumn<uint>("remaining");
        QTest::newRow("start") << 900u << 0u << 900u;
        QTest::newRow("running") << 900u << 899u << 1u;
        QTest::newRow("at end") << 900u << 900u << 0u;
        QTest::newRow("past end clamps") << 900u << 901u << 0u;
        QTest::newRow("zero duration") << 0u << 5u << 0u;
    }
    void remaining()
    {
        QFETCH(uint, duration);
        QFETCH(uint, elapsed);
        QFETCH(uint, remaining);
        QCOMPARE(ManualTestArithmetic::remainingSeconds(duration, elapsed), remaining);
    }

    void duration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::newRow("zero") << 0 << 0 << 0 << 0;
        // 3725 = 3600 + 2 × 60 + 5, so the split is 1 h 2 min 5 s; 86399 likewise splits to
        // 23:59:59.
        QTest::newRow("3725") << 3725 << 1 << 2 << 5;
        QTest::newRow("15 min") << 900 << 0 << 15 << 0;
        QTest::newRow("a day less 1 s") << 86399 << 23 << 59 << 59;
    }
    void duration()
    {
        QFETCH(int, seconds);
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        const auto split = ManualTestArithmetic::splitDuration(seconds);
        QCOMPARE(split.hours, h);
        QCOMPARE(split.minutes, m);
        QCOMPARE(split.seconds, s);
        // The same row drives both directions, so every row's h, m and s must join back to exactly
        // its seconds.
        QCOMPARE(ManualTestArithmetic::joinDuration(h, m, s), seconds);
    }

    // The entered value in the operator's unit is divided by that unit's size in mmHg and rounded
    // half away from zero. For example, 1.00 PSI / 0.0193367747 ≈ 51.7 gives 52, and 0.13 bar /
    // 0.00133322368 ≈ 97.5 gives 98.
    void backPressure_data()
    {
        QTest::addColumn<double>("entered");
        QTest::addColumn<double>("unitPerMmHg");
        QTest::addColumn<int>("mmHg");
        QTest::newRow("mmHg 120") << 120.0 << 1.0 << 120;
        QTest::newRow("mmHg -20 stays -20") << -20.0 << 1.0 << -20;
        QTest::newRow("mmHg -200") << -200.0 << 1.0 << -200;
        // Each factor is rounded to float before widening, so the expected numbers hold for a
        // factor kept at single precision.
        QTest::newRow("1.00 PSI is 52") << 1.00 << double(float(0.0193367747)) << 52;
        QTest::newRow("-1.00 PSI is -52") << -1.00 << double(float(0.0193367747)) << -52;
        QTest::newRow("0.13 Bar is 98") << 0.13 << double(float(0.00133322368)) << 98;
        QTest::newRow("-0.13 Bar is -98") << -0.13 << double(float(0.00133322368)) << -98;
        QTest::newRow("13.40 kPa is 101") << 13.40 << double(float(0.133322368)) << 101;
        QTest::newRow("-13.40 kPa is -101") << -13.40 << double(float(0.133322368)) << -101;
        QTest::newRow("half up") << 2.5 << 1.0 << 3;
        // Halves round away from zero on both sides, so -2.5 gives -3 and not -2, while -2.4 gives
        // -2.
        QTest::newRow("half away from zero") << -2.5 << 1.0 << -3;
        QTest::newRow("below half") << -2.4 << 1.0 << -2;
        // A factor of zero stands for a unit with no known size and yields 0, not a division
        // result.
        QTest::newRow("unknown unit") << 5.0 << 0.0 << 0;
    }
    void backPressure()
    {
        QFETCH(double, entered);
        QFETCH(double, unitPerMmHg);
        QFETCH(int, mmHg);
        QCOMPARE(int(ManualTestArithmetic::backPressureToMmHg(entered, unitPerMmHg)), mmHg);
        // A back pressure the operator changed on a set-up form comes to the same.
        const PressureEntry entry(TestSettingRanges::minBackPressure,
                                  TestSettingRanges::maxBackPressure);
        // The form's `PressureEntry` path, built over the setting range for back pressure, must
        // give the same whole mmHg as the plain conversion on every row.
        QCOMPARE(int(entry.wholeMmHg(entered, unitPerMmHg)), mmHg);
    }

    // Limit type 0 judges the instantaneous rate, 1 the average and 2 the delivered volume, with
    // an unknown type read as 0. The shown percent is the deviation from the expected value; red
    // marks a value past a bound, not one on it.
    void flowError_data()
    {
        QTest::addColumn<int>("limitType");
        QTest::addColumn<float>("target");
        QTest::addColumn<float>("average");
        QTest::addColumn<float>("instant");
        QTest::addColumn<float>("volume");
        QTest::addColumn<uint>("duration");
        QTest::addColumn<uint>("lastSample");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        // Limits upper 10 %, lower 5 % throughout.
        QTest::newRow("inst at upper bound") << 0 << 100.f << 0.f << 110.f << 0.f << 900u << 0u << "10.0" << false;
        // 110.01 still shows as 10.0 at one decimal but lies past the 10 % bound, so the colour
        // comes from the value and not from the rounded text.
        QTest::newRow("inst beyond upper") << 0 << 100.f << 0.f << 110.01f << 0.f << 900u << 0u << "10.0" << true;
        QTest::newRow("inst at lower bound") << 0 << 100.f << 0.f << 95.f << 0.f << 900u << 0u << "-5.0" << false;
        QTest::newRow("inst beyond lower") << 0 << 100.f << 0.f << 94.99f << 0.f << 900u << 0u << "-5.0" << true;
        // On a bound that a single-precision error puts a hair outside: the judge
        // passes it, so it is green.
        QTest::newRow("inst on the 0.1 lower bound") << 0 << 0.1f << 0.f << 0.095f << 0.f << 900u << 0u << "-5.0" << false;
        QTest::newRow("average on the 0.5 upper bound") << 1 << 0.5f << 0.55f << 0.f << 0.f << 900u << 0u << "10.0" << false;
        QTest::newRow("average judged") << 1 << 50.f << 40.f << 50.f << 0.f << 900u << 0u << "-20.0" << true;
        // A zero target switches the judgement off and shows 0.0 instead of dividing by zero.
        QTest::newRow("target 0 is off") << 1 << 0.f << 40.f << 50.f << 0.f << 900u << 0u << "0.0" << false;
        // For volume, the expected amount grows with the last sample over the duration: 10 × 50 /
        // 100 = 5. Delivering 5.5 is then +10 %, on the bound; 4 is -20 %, past the 5 % lower
        // bound.
        QTest::newRow("volume expected 5 of 10") << 2 << 10.f << 0.f << 0.f << 5.5f << 100u << 50u << "10.0" << false;
        QTest::newRow("volume short") << 2 << 10.f << 0.f << 0.f << 4.f << 100u << 50u << "-20.0" << true;
        // With no samples yet, nothing is expected, so the row shows 0.0 and is not red.
        QTest::newRow("volume empty history") << 2 << 10.f << 0.f << 0.f << 4.f << 100u << 0u << "0.0" << false;
        // Once the duration has run the whole target is expected, as the judge expects it;
        // a test of no duration has run it from the start.
        QTest::newRow("volume at the end, on the bound") << 2 << 0.7f << 0.f << 0.f << 0.77f << 9u << 9u << "10.0" << false;
        // Sample 120 lies past the 100 s duration, so the whole 10 is expected and 10 delivered is
        // 0 %. With duration 0, the whole 10 is expected at once and 4 is -60 %.
        QTest::newRow("volume past the end") << 2 << 10.f << 0.f << 0.f << 10.f << 100u << 120u << "0.0" << false;
        QTest::newRow("volume duration 0") << 2 << 10.f << 0.f << 0.f << 4.f << 0u << 50u << "-60.0" << true;
        // The judge passes a limit type it does not know: no red for it either.
        QTest::newRow("unknown type is inst, unjudged") << 7 << 100.f << 0.f << 120.f << 0.f << 900u << 0u << "20.0" << false;
    }
    void flowError()
    {
        QFETCH(int, limitType);
        QFETCH(float, target);
        QFETCH(float, average);
        QFETCH(float, instant);
        QFETCH(float, volume);
        QFETCH(uint, duration);
        QFETCH(uint, lastSample);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        INFUSION_PUMP_TEST_DATA live;
        live.fFlowRate_Ave = average;
        live.fFlowRate_Instant = instant;
        live.fVolume = volume;
        const auto e = ManualTestArithmetic::flowError(flowLimits(quint32(limitType), target, 10, 5),
                                                       live, duration, lastSample);
        // Every row must give a finite percent, so zero targets, zero durations and empty
        // histories must not reach the display as infinity or NaN.
        QVERIFY(std::isfinite(e.percent));
        QCOMPARE(QString::number(e.percent, 'f', 1), shown);
        QCOMPARE(e.red, red);
    }

    // The state follows the sample count against the duration: none gives Ready, fewer gives
    // Stopped, and as many or more gives Completed.
    void idleState_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<uint>("duration");
        QTest::addColumn<int>("state");
        QTest::newRow("no samples") << 0 << 900u << int(ManualTestArithmetic::Ready);
        QTest::newRow("some") << 10 << 900u << int(ManualTestArithmetic::Stopped);
        QTest::newRow("all") << 900 << 900u << int(ManualTestArithmetic::Completed);
        QTest::newRow("more") << 901 << 900u << int(ManualTestArithmetic::Completed);
        // A fresh channel set to a zero duration has not completed anything.
        QTest::newRow("none of zero") << 0 << 0u << int(ManualTestArithmetic::Ready);
    }
    void idleState()
    {
        QFETCH(int, samples);
        QFETCH(uint, duration);
        QFETCH(int, state);
        QCOMPARE(int(ManualTestArithmetic::idleState(samples, duration)), state);
    }

    // The list is each channel's status, so its length, 4, is the number of channels. Only status
    // 1 is usable; 0 and 2 are passed over.
    void nextUsableChannel_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("looks");
        QTest::newRow("next") << 0 << QList<int>{1, 1, 1, 1} << 1 << 1;
        QTest::newRow("wraps") << 3 << QList<int>{1, 1, 1, 1} << 0 << 1;
        QTest::newRow("skips absent and lost") << 0 << QList<int>{1, 0, 2, 1} << 3 << 3;
        QTest::newRow("only itself") << 2 << QList<int>{0, 2, 1, 0} << 2 << 4;
        // When no channel, the shown one included, has status 1, the result is -1 after all four
        // looks.
        QTest::newRow("none usable") << 1 << QList<int>{0, 0, 2, 0} << -1 << 4;
    }
    void nextUsableChannel()
    {
        QFETCH(int, shown);
        QFETCH(QList<int>, statuses);
        QFETCH(int, found);
        QFETCH(int, looks);
        int count = 0;
        // The callback counts its calls. The search starts at the channel after the shown one,
        // wraps past the last, and looks at each channel at most once, the shown one last.
        const int result = ManualTestArithmetic::nextUsableChannel(shown, [&](int c) {
            ++count;
            return statuses.at(c);
        });
        QCOMPARE(result, found);
        QCOMPARE(count, looks);
    }

    // Volumes show three significant digits. Values at 1000 or above switch to exponent form, as
    // 1234.5 becomes 1.23e+03.
    void formatVolume_data()
    {
        QTest::addColumn<float>("volume");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.f << "0.00";
        QTest::newRow("12.3456") << 12.3456f << "12.3";
        QTest::newRow("1234.5") << 1234.5f << "1.23e+03";
        QTest::newRow("0.5") << 0.5f << "0.500";
    }
    void formatVolume()
    {
        QFETCH(float, volume);
        QFETCH(QString, text);
        QCOMPARE(ManualTestArithmetic::formatVolume(volume), text);
    }
    // The number is tried with the given decimals, then fewer, then none, then in power-of-ten
    // form with fewer digits. The first text the callback accepts is returned, and "#" if none
    // fits.
    void fitNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("room"); // characters
        QTest::addColumn<QString>("text");
        QTest::newRow("fits as it is") << 12.3456 << 3 << 9 << "12.346";
        // 4294967.295 at 3 decimals is 11 characters and at 2 is 10, both over 9, so one decimal,
        // 4294967.3 (9 characters), is taken.
        QTest::newRow("fewer decimals") << 4294967.295 << 3 << 9 << "4294967.3";
        QTest::newRow("no decimals") << 4294967.295 << 3 << 7 << "4294967";
        QTest::newRow("power of ten") << 4294967.295 << 3 << 6 << "4.29e6";
        QTest::newRow("fewer digits") << 4294967.295 << 2 << 4 << "4e6";
        // Rounding keeps the sign: -3276.8 with no decimals is -3277, six characters.
        QTest::newRow("negative") << -3276.8 << 2 << 6 << "-3277";
        QTest::newRow("negative power of ten") << -32768000.0 << 2 << 6 << "-3.3e7";
        // A tiny value stays in fixed form, 0.00, rather than switching to a power of ten.
        QTest::newRow("small") << 0.000123 << 2 << 8 << "0.00";
        QTest::newRow("nothing fits") << 4294967.295 << 3 << 2 << "#";
    }
    void fitNumber()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, room);
        QFETCH(QString, text);
        // The room is counted in characters of the candidate text, so the minus sign and decimal
        // point each take one.
        QCOMPARE(ManualTestArithmetic::fitNumber(value, decimals,
                                                 [room](const QString &t) { return t.size() <= room; }),
                 text);
    }

    // Only the sign of delta matters: 120 steps one item, and a zero delta counts as a step back.
    void stepIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("next");
        // Seven items, as on the flow running screen.
        QTest::newRow("forward") << 0 << 120 << 1;
        QTest::newRow("forward wraps") << 6 << 120 << 0;
        QTest::newRow("back wraps") << 0 << -120 << 6;
        QTest::newRow("zero delta goes back") << 3 << 0 << 2;
    }
    void stepIndex()
    {
        QFETCH(int, index);
        QFETCH(int, delta);
        QFETCH(int, next);
        // Seven items, so 6 forward wraps to 0 and 0 back wraps to 6.
        QCOMPARE(ManualTestArithmetic::stepIndex(index, 7, delta), next);
    }

    // Three rows of the table are shown, counted from 1. The offset scrolls back from the newest,
    // and the largest offset is how far the oldest three lie behind it.
    void bolusTable_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("maxOffset");
        QTest::newRow("none") << 0 << 0 << 1 << 0;
        QTest::newRow("one") << 1 << 0 << 1 << 0;
        QTest::newRow("two") << 2 << 0 << 1 << 0;
        QTest::newRow("three") << 3 << 0 << 1 << 0;
        // Five boluses with offset 0 show numbers 3 to 5, and offset 2 reaches back to 1. With
        // three or fewer, the table starts at 1 and cannot scroll.
        QTest::newRow("five newest") << 5 << 0 << 3 << 2;
        QTest::newRow("five scrolled back") << 5 << 2 << 1 << 2;
    }
    void bolusTable()
    {
        QFETCH(int, count);
        QFETCH(int, offset);
        QFETCH(int, first);
        QFETCH(int, maxOffset);
        QCOMPARE(ManualTestArithmetic::firstShownBolus(count, offset), first);
        QCOMPARE(ManualTestArithmetic::maxBolusOffset(count), maxOffset);
    }

    // A basal rate up to and including 5.00 gets a window of 30; anything above, as 5.10, gets 10.
    void pcaWindow_data()
    {
        QTest::addColumn<float>("basal");
        QTest::addColumn<int>("window");
        QTest::newRow("1.00") << 1.0f << 30;
        QTest::newRow("5.00") << 5.0f << 30;
        QTest::newRow("5.10") << 5.1f << 10;
        QTest::newRow("30.00") << 30.0f << 10;
    }
    void pcaWindow()
    {
        QFETCH(float, basal);
        QFETCH(int, window);
        QCOMPARE(int(ManualTestArithmetic::pcaWindowSize(basal)), window);
    }

    // Both bounds are inclusive: target 10 with upper 20 % and lower 10 % accepts 9.0 to 12.0.
    void bolusJudgement_data()
    {
        QTest::addColumn<float>("volume");
        QTest::addColumn<float>("target");
        QTest::addColumn<int>("judgement");
        // Upper 20 %, lower 10 %.
        QTest::newRow("low bound") << 9.0f << 10.f << int(ManualTestArithmetic::Inside);
        QTest::newRow("high bound") << 12.0f << 10.f << int(ManualTestArithmetic::Inside);
        QTest::newRow("below") << 8.99f << 10.f << int(ManualTestArithmetic::Outside);
        QTest::newRow("above") << 12.01f << 10.f << int(ManualTestArithmetic::Outside);
        // A target of zero leaves the volume unjudged, however large it is.
        QTest::newRow("no target") << 50.f << 0.f << int(ManualTestArithmetic::Unjudged);
    }
    void bolusJudgement()
    {
        QFETCH(float, volume);
        QFETCH(float, target);
        QFETCH(int, judgement);
        QCOMPARE(int(ManualTestArithmetic::judgeBolusVolume(volume, target, 20, 10)), judgement);
    }

    // Both pressure bounds are inclusive, from the fixed lower 50 mmHg to the row's upper limit.
    void pressureJudgement_data()
    {
        QTest::addColumn<float>("pressure");
        QTest::addColumn<float>("upper");
        QTest::addColumn<int>("judgement");
        // Lower limit 50 mmHg.
        QTest::newRow("at lower") << 50.f << 300.f << int(ManualTestArithmetic::Inside);
        QTest::newRow("at upper") << 300.f << 300.f << int(ManualTestArithmetic::Inside);
        QTest::newRow("below") << 49.f << 300.f << int(ManualTestArithmetic::Outside);
        QTest::newRow("above") << 301.f << 300.f << int(ManualTestArithmetic::Outside);
        // An upper limit of zero leaves the pressure unjudged, even with a lower limit set.
        QTest::newRow("no upper limit") << 900.f << 0.f << int(ManualTestArithmetic::Unjudged);
    }
    void pressureJudgement()
    {
        QFETCH(float, pressure);
        QFETCH(float, upper);
        QFETCH(int, judgement);
        TestSequencePassFailLimits limits;
        limits.lowerPressure = 50.f;
        limits.upperPressure = upper;
        QCOMPARE(int(ManualTestArithmetic::judgePressure(pressure, limits)), judgement);
    }
};

RONDIX_TEST(TestManualTestArithmetic)
#include "tst_ManualTestArithmetic.moc"
