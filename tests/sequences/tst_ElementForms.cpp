/*
 * Tests for the sequence element forms (flow, occlusion, PCA and user) on a SequenceBench. Each
 * test binds an element to a form through openForm and drives the form by keys, wheel turns or
 * direct spin-box values. It then confirms with F4 or leaves with F1, and checks the element's
 * fields, its serialized bytes or the texts its boxes show. Pressure tests are data-driven over
 * the pressure unit, which is set on the bench's data manager before the form opens; a form
 * reopened after a unit change shows the new unit. Re-opening the same form object after a confirm
 * is how each test reads back what the form makes of the stored value.
 */
#include "AutoFlowTestSettings.h"
#include "AutoOccTestSettings.h"
#include "AutoPCATestSettings.h"
#include "AutoUserTestSettings.h"
#include "DataManager.h"
#include "GuiTest.h"
#include "SequenceBench.h"
#include "TestRegistry.h"
#include "TestSequenceEdit.h"
#include "TestSequenceElementFlowTest.h"
#include "TestSequenceElementOccTest.h"
#include "TestSequenceElementPCATest.h"
#include "TestSequenceElementUserTest.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace GuiTest;

// Registers the unit enum as a metatype so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(DataManager::PRESSURE_UNITS)

namespace
{
// QVERIFY inside this void helper returns only from the helper, so a failed activation marks the
// test failed but the calling test keeps running.
template <class Form, class Element>
void openForm(SequenceBench &bench, Form *form, Element *element, bool viewOnly = false)
{
    // The element is bound before the screen is shown, and the form's boxes are filled from it
    // when it opens.
    form->setTestData(element);
    form->setViewOnly(viewOnly);
    form->showScreen(true);
    QVERIFY(bench.area.activate());
}

// A combo box is looked up before any kind of spin box. A name matching neither yields a "<no
// name>" text, so a compare fails and shows the missing widget's name instead of dereferencing
// null.
QString text(QWidget *form, const char *box)
{
    if (auto *combo = form->findChild<QComboBox *>(QLatin1String(box)))
        return combo->currentText();
    auto *spin = form->findChild<QAbstractSpinBox *>(QLatin1String(box));
    return spin ? spin->text() : QStringLiteral("<no %1>").arg(QLatin1String(box));
}

QDoubleSpinBox *decimalBox(QWidget *form, const char *box)
{
    return form->findChild<QDoubleSpinBox *>(QLatin1String(box));
}

// Serializes the whole element into a byte array. Comparing two of these arrays shows whether any
// serialized field changed, without naming each field.
QByteArray bytes(const TestSequenceElement &element)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    element.serialize(out, true);
    return data;
}

// A stored float written out in full, so that a compare is exact, not fuzzy.
QString exact(float mmHg)
{
    // Nine significant digits are enough to tell any two floats apart, so equal strings mean equal
    // floats. The 'g' format drops trailing zeros, so whole values print as "516" or "10".
    return QString::number(double(mmHg), 'g', 9);
}

void addUnits()
{
    // Adds only the unit column; each _data function appends its own columns after it, in the same
    // order its rows stream their values.
    QTest::addColumn<DataManager::PRESSURE_UNITS>("unit");
}
} // namespace

class TestElementForms : public QObject
{
    Q_OBJECT
private slots:
    void flowBackPressureInEachUnit_data()
    {
        addUnits();
        // Value typed into the back-pressure box, in the row's unit.
        QTest::addColumn<double>("entered");
        // What the element keeps, as whole mmHg.
        QTest::addColumn<int>("stored");
        // Text the box shows when the form is reopened on the stored value.
        QTest::addColumn<QString>("shownAgain");
        // Box texts at its clamped minimum and maximum; in mmHg the range is -200 to 600.
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        // clang-format off
        QTest::newRow("mmHg") << DataManager::UNITS_MMHG << -20.0 << -20 << "-20 mmHg" << "-200 mmHg" << "600 mmHg";
        // The stored value is whole mmHg, so the round trip can show a different figure. 1 PSI is
        // about 51.7 mmHg and is stored as 52, and 52 mmHg reads back as about 1.0055 PSI, shown
        // as 1.01. Likewise 7 kPa is 52.5 mmHg, stored as 53, which reads back as 7.07 kPa.
        QTest::newRow("PSI") << DataManager::UNITS_PSI << 1.0 << 52 << "1.01 PSI" << "-3.87 PSI" << "11.60 PSI";
        QTest::newRow("Bar") << DataManager::UNITS_BAR << 0.07 << 53 << "0.07 Bar" << "-0.27 Bar" << "0.80 Bar";
        QTest::newRow("kPa") << DataManager::UNITS_KPA << 7.0 << 53 << "7.07 kPa" << "-26.66 kPa" << "79.99 kPa";
        // clang-format on
    }
    // The box must hold the focus as soon as the form opens. Out-of-range values clamp to the
    // range, F4 stores the rounded mmHg value and returns to the editor, and reopening shows it
    // converted back.
    void flowBackPressureInEachUnit()
    {
        QFETCH(DataManager::PRESSURE_UNITS, unit);
        QFETCH(double, entered);
        QFETCH(int, stored);
        QFETCH(QString, shownAgain);
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        SequenceBench bench;
        bench.data().setPressureUnits(unit);
        AutoFlowTestSettings *form = bench.editor()->flowForm();
        TestSequenceElementFlowTest element;
        openForm(bench, form, &element);
        QDoubleSpinBox *box = decimalBox(form, "spinBoxBackPressureSetting");
        QVERIFY(box->hasFocus());
        // setValue clamps to the box's range, so these two calls expose the range's ends as the
        // unit displays them.
        box->setValue(-1e6);
        QCOMPARE(box->text(), lowest);
        box->setValue(1e6);
        QCOMPARE(box->text(), highest);
        box->setValue(entered);
        key(Qt::Key_F4);
        QCOMPARE(bench.area.current(), bench.editor());
        QCOMPARE(int(element.setting.s16BackPressureSetting), stored);
        // Reopening the same form reuses the same box pointer, which now holds the value read back
        // from the element.
        openForm(bench, form, &element);
        QCOMPARE(box->text(), shownAgain);
    }

    void occlusionLimitsInEachUnit_data()
    {
        addUnits();
        QTest::addColumn<double>("entered");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAgain");
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        // clang-format off
        QTest::newRow("mmHg") << DataManager::UNITS_MMHG << 300.0 << 300.0 << "300 mmHg" << "-500 mmHg" << "2500 mmHg";
        // Occlusion limits are kept as unrounded floats, so 10 PSI becomes 10 × 51.71493 =
        // 517.1493 mmHg. The range of -500 to 2500 mmHg shows as -9.67 to 48.34 PSI.
        QTest::newRow("PSI") << DataManager::UNITS_PSI << 10.0 << 517.1493 << "10.00 PSI" << "-9.67 PSI" << "48.34 PSI";
        QTest::newRow("Bar") << DataManager::UNITS_BAR << 0.4 << 300.0246 << "0.40 Bar" << "-0.67 Bar" << "3.33 Bar";
        QTest::newRow("kPa") << DataManager::UNITS_KPA << 40.0 << 300.0246 << "40.00 kPa" << "-66.66 kPa" << "333.31 kPa";
        // clang-format on
    }
    void occlusionLimitsInEachUnit()
    {
        QFETCH(DataManager::PRESSURE_UNITS, unit);
        QFETCH(double, entered);
        QFETCH(double, stored);
        QFETCH(QString, shownAgain);
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        SequenceBench bench;
        bench.data().setPressureUnits(unit);
        AutoOccTestSettings *form = bench.editor()->occlusionForm();
        TestSequenceElementOccTest element;
        openForm(bench, form, &element);
        // Both limit boxes share one range, so the same ends are checked on each.
        for (const char *name : {"spinBoxLimitUpper", "spinBoxLimitLower"}) {
            QDoubleSpinBox *box = decimalBox(form, name);
            box->setValue(-1e6);
            QCOMPARE(box->text(), lowest);
            box->setValue(1e6);
            QCOMPARE(box->text(), highest);
        }
        decimalBox(form, "spinBoxLimitUpper")->setValue(entered);
        decimalBox(form, "spinBoxLimitLower")
            ->setValue(2 * entered); // above the upper: taken as it is
        key(Qt::Key_F4);
        QCOMPARE(bench.area.current(), bench.editor());
        // Stored unrounded, as the entry divided by the size of one mmHg in the unit.
        QVERIFY2(qAbs(element.limits.upperPressure - stored) < 1e-3,
                 qPrintable(QString::number(element.limits.upperPressure, 'f', 6)));
        // The lower limit is twice the upper one, so its allowed error is doubled as well.
        QVERIFY2(qAbs(element.limits.lowerPressure - 2 * stored) < 2e-3,
                 qPrintable(QString::number(element.limits.lowerPressure, 'f', 6)));
        openForm(bench, form, &element);
        // On reopening, the stored 517.1493 mmHg shows rounded to the unit's two decimals, as
        // 10.00 PSI.
        QCOMPARE(text(form, "spinBoxLimitUpper"), shownAgain);
    }

    // A limit entered in one unit shows rounded in another; confirmed there untouched, it
    // keeps what was stored, and only an entry changed there is taken from the box.
    void occlusionLimitShownRoundedKeepsItsValue()
    {
        SequenceBench bench;
        bench.data().setPressureUnits(DataManager::UNITS_PSI);
        AutoOccTestSettings *form = bench.editor()->occlusionForm();
        TestSequenceElementOccTest element;
        openForm(bench, form, &element);
        decimalBox(form, "spinBoxLimitUpper")->setValue(10.0);
        key(Qt::Key_F4);
        // The entry in PSI is kept as the float 517.1493 mmHg, not as a rounded figure.
        const float entered = element.limits.upperPressure;
        QVERIFY2(qAbs(entered - 517.1493f) < 1e-3f, qPrintable(QString::number(entered, 'f', 6)));
        bench.data().setPressureUnits(DataManager::UNITS_MMHG);
        openForm(bench, form, &element);
        // In mmHg the same value is shown rounded to 517.
        QCOMPARE(text(form, "spinBoxLimitUpper"), QString("517 mmHg"));
        key(Qt::Key_F4);
        // Confirming without touching the box keeps the exact stored float rather than the 517 it
        // displayed.
        QCOMPARE(exact(element.limits.upperPressure), exact(entered));
        // The lower limit was never touched and keeps the element's default of 10.
        QCOMPARE(exact(element.limits.lowerPressure), QString("10"));

        openForm(bench, form, &element);
        // Escape acts as the select key and toggles editing of the focused box.
        turn(1); // to the upper limit
        key(Qt::Key_Escape);
        turn(-1);
        // One step down and one back leaves the display as it was, so the stored float still
        // survives the confirm.
        turn(1); // and back: the box shows what it was given
        key(Qt::Key_Escape);
        key(Qt::Key_F4);
        QCOMPARE(exact(element.limits.upperPressure), exact(entered));
        openForm(bench, form, &element);
        turn(1);
        key(Qt::Key_Escape);
        turn(-1);
        key(Qt::Key_Escape);
        key(Qt::Key_F4);
        // A single step down is a real change, so the box's whole-mmHg text, 517 − 1 = 516,
        // replaces the stored float.
        QCOMPARE(exact(element.limits.upperPressure), QString("516"));
    }

    void entriesStayWithinRange_data()
    {
        addUnits();
        QTest::addColumn<QString>("lowestBackPressure");
        QTest::addColumn<QString>("lowestLimit");
        QTest::addColumn<QString>("storedLimit");
        // The back pressure is -200 mmHg in every unit.
        // clang-format off
        QTest::newRow("mmHg") << DataManager::UNITS_MMHG << "-200 mmHg" << "-500 mmHg" << "-500";
        // In PSI and Bar the shown lowest converts to below -500 mmHg (-9.67 PSI is about
        // -500.08), yet the element keeps -500.
        QTest::newRow("PSI") << DataManager::UNITS_PSI << "-3.87 PSI" << "-9.67 PSI" << "-500";
        QTest::newRow("Bar") << DataManager::UNITS_BAR << "-0.27 Bar" << "-0.67 Bar" << "-500";
        // -66.66 kPa is about -499.991 mmHg. That is inside the range, so it is kept as converted.
        QTest::newRow("kPa") << DataManager::UNITS_KPA << "-26.66 kPa" << "-66.66 kPa" << "-499.991089";
        // clang-format on
    }
    // A box turned to its lowest shows the range rounded outwards to the unit's decimals;
    // what is stored stays within the range in mmHg.
    void entriesStayWithinRange()
    {
        QFETCH(DataManager::PRESSURE_UNITS, unit);
        QFETCH(QString, lowestBackPressure);
        QFETCH(QString, lowestLimit);
        QFETCH(QString, storedLimit);
        SequenceBench bench;
        bench.data().setPressureUnits(unit);
        TestSequenceElementFlowTest flow;
        // The value starts near the bottom so that eighty steps down surely reach the minimum.
        flow.setting.s16BackPressureSetting = -195;
        AutoFlowTestSettings *flowForm = bench.editor()->flowForm();
        openForm(bench, flowForm, &flow);
        key(Qt::Key_Escape); // the back pressure has the focus
        turn(-80);
        key(Qt::Key_Escape);
        QCOMPARE(text(flowForm, "spinBoxBackPressureSetting"), lowestBackPressure);
        key(Qt::Key_F4);
        // The back pressure lands on -200 mmHg whatever unit it was edited in.
        QCOMPARE(int(flow.setting.s16BackPressureSetting), -200);

        TestSequenceElementOccTest occlusion;
        // This value also starts close to the bottom so that the turns reach the minimum.
        occlusion.limits.lowerPressure = -495.0f;
        AutoOccTestSettings *occlusionForm = bench.editor()->occlusionForm();
        openForm(bench, occlusionForm, &occlusion);
        turn(2); // past the pump type and the upper limit
        key(Qt::Key_Escape);
        turn(-80);
        key(Qt::Key_Escape);
        QCOMPARE(text(occlusionForm, "spinBoxLimitLower"), lowestLimit);
        key(Qt::Key_F4);
        QCOMPARE(exact(occlusion.limits.lowerPressure), storedLimit);
        // The upper limit was passed over untouched and keeps its default of 10.
        QCOMPARE(exact(occlusion.limits.upperPressure), QString("10"));
    }

    void newElementsShowTheirDefaults()
    {
        SequenceBench bench;
        TestSequenceElementFlowTest flow;
        openForm(bench, bench.editor()->flowForm(), &flow);
        QWidget *form = bench.editor()->flowForm();
        QCOMPARE(QStringList({text(form, "spinBoxBackPressureSetting"),
                              text(form, "spinBoxSamplingWindow"),
                              text(form, "spinBoxDurationHourSetting"),
                              text(form, "spinBoxDurationMinSetting"),
                              text(form, "spinBoxDurationSecSetting"),
                              text(form, "limitTypeComboBox"), text(form, "spinBoxLimitTarget"),
                              text(form, "spinBoxLimitUpper"), text(form, "spinBoxLimitLower")}),
                 QStringList({"0 mmHg", "30 sec", "0hr", "15min", "0sec", "Average Flow", "100.00",
                              "10 %", "10 %"}));
        // Saves a screenshot of the form to the temp directory; only the success of the save is
        // checked.
        QVERIFY(bench.area.savePng(QDir::temp().filePath("AutoFlowSettings.png")));

        TestSequenceElementOccTest occlusion;
        form = bench.editor()->occlusionForm();
        openForm(bench, bench.editor()->occlusionForm(), &occlusion);
        QCOMPARE(QStringList({text(form, "comboBox_pump_type"), text(form, "spinBoxLimitUpper"),
                              text(form, "spinBoxLimitLower")}),
                 QStringList({"Manual", "10 mmHg", "10 mmHg"}));
        QVERIFY(bench.area.savePng(QDir::temp().filePath("AutoOccSettings.png")));

        TestSequenceElementPCATest pca;
        form = bench.editor()->pcaForm();
        openForm(bench, bench.editor()->pcaForm(), &pca);
        QCOMPARE(
            QStringList({text(form, "doubleSpinBox_BasalFlowRateSetting"),
                         text(form, "spinBoxBasalVolumeSetting"), text(form, "spinBoxLimitUpper"),
                         text(form, "spinBoxLimitLower"), text(form, "spinBoxDurationHourSetting"),
                         text(form, "spinBoxDurationMinSetting"),
                         text(form, "spinBoxDurationSecSetting")}),
            QStringList({"10.00 ml/h", "100.0 ml", "10 %", "10 %", "0hr", "15min", "0sec"}));
        QVERIFY(bench.area.savePng(QDir::temp().filePath("AutoPCASettings.png")));

        // The user element is filled only so that its screenshot shows text; no field is compared.
        TestSequenceElementUserTest user;
        user.testText =
            "Check that the occlusion alarm sounds within ten seconds of blocking the line";
        user.units = "s";
        openForm(bench, bench.editor()->userForm(), &user);
        QVERIFY(bench.area.savePng(QDir::temp().filePath("AutoUserSettings.png")));
    }

    void durationsDropWholeDays()
    {
        SequenceBench bench;
        TestSequenceElementFlowTest flow;
        // 90000 s is 25 hours, so the hours box alone cannot hold it.
        flow.setting.u32ElapseTimeSetting = 90000; // a day and an hour
        QWidget *form = bench.editor()->flowForm();
        openForm(bench, bench.editor()->flowForm(), &flow);
        // The whole day is dropped from the display, which leaves 1hr0min0sec.
        QCOMPARE(text(form, "spinBoxDurationHourSetting") +
                     text(form, "spinBoxDurationMinSetting") +
                     text(form, "spinBoxDurationSecSetting"),
                 QString("1hr0min0sec"));
        key(Qt::Key_F4);
        // Confirming stores what the boxes show, so the element shrinks to 3600 s.
        QCOMPARE(flow.setting.u32ElapseTimeSetting, 3600u);

        TestSequenceElementPCATest pca;
        pca.setting.u32ElapseTimeSetting = 86400 + 3661;
        form = bench.editor()->pcaForm();
        openForm(bench, bench.editor()->pcaForm(), &pca);
        QCOMPARE(text(form, "spinBoxDurationHourSetting") +
                     text(form, "spinBoxDurationMinSetting") +
                     text(form, "spinBoxDurationSecSetting"),
                 QString("1hr1min1sec"));
        key(Qt::Key_F4);
        // 86400 + 3661 s shows as 1hr1min1sec and is stored as 3661: only the day goes.
        QCOMPARE(pca.setting.u32ElapseTimeSetting, 3661u);
    }

    void pcaBolusBoxStandsForVolumeAndTarget()
    {
        SequenceBench bench;
        TestSequenceElementPCATest pca;
        pca.setting.fBasalFlowRateSetting = 0;
        pca.setting.fBolusVolumeSetting = 5;
        pca.limits.bolusTarget = 12.34f;
        pca.setting.fLoadingDose = 7;
        pca.setting.fTotalVolumeSetting = 8;
        pca.setting.u16SamplingWindowSetting = 10;
        QWidget *form = bench.editor()->pcaForm();
        openForm(bench, bench.editor()->pcaForm(), &pca);
        // The volume box shows the bolus target (12.34, rounded to one decimal), not the bolus
        // volume of 5.
        QCOMPARE(text(form, "spinBoxBasalVolumeSetting"), QString("12.3 ml"));
        // A basal flow of 0 shows as 0.10 ml/h, and confirming stores that 0.1.
        QCOMPARE(text(form, "doubleSpinBox_BasalFlowRateSetting"), QString("0.10 ml/h"));
        key(Qt::Key_F4);
        // On confirm the one box sets both the bolus volume and the bolus target to 12.3.
        QCOMPARE(pca.setting.fBolusVolumeSetting, 12.3f);
        QCOMPARE(pca.limits.bolusTarget, 12.3f);
        QCOMPARE(pca.setting.fBasalFlowRateSetting, 0.1f);
        // Fields this form does not show (loading dose, total volume, sampling window) come
        // through the confirm unchanged.
        QCOMPARE(pca.setting.fLoadingDose, 7.0f);
        QCOMPARE(pca.setting.fTotalVolumeSetting, 8.0f);
        QCOMPARE(pca.setting.u16SamplingWindowSetting, quint16(10));
    }

    void backKeyLeavesTheElementAsItWas()
    {
        SequenceBench bench;
        TestSequenceElementFlowTest flow;
        const QByteArray before = bytes(flow);
        openForm(bench, bench.editor()->flowForm(), &flow);
        // Select, seven turns and select again change the focused box on screen only. F1 leaves
        // without writing, so the serialized bytes match.
        key(Qt::Key_Escape);
        turn(7);
        key(Qt::Key_Escape);
        key(Qt::Key_F1);
        QCOMPARE(bench.area.current(), bench.editor());
        QCOMPARE(bytes(flow), before);
        // The next opening shows the element, not what was turned.
        openForm(bench, bench.editor()->flowForm(), &flow);
        QCOMPARE(text(bench.editor()->flowForm(), "spinBoxBackPressureSetting"), QString("0 mmHg"));

        TestSequenceElementUserTest user;
        openForm(bench, bench.editor()->userForm(), &user);
        // Select on the user form opens the Data Entry dialog and "X" is typed into it. Leaving
        // with F1 still leaves the test text empty.
        QCOMPARE(dialogs(press(Qt::Key_Escape), {type("X")}), QStringList({"Data Entry"}));
        key(Qt::Key_F1);
        QCOMPARE(user.testText, QString(""));
    }

    void userFieldsTakeTheirLengths()
    {
        SequenceBench bench;
        TestSequenceElementUserTest user;
        openForm(bench, bench.editor()->userForm(), &user);
        int textLimit = 0, unitLimit = 0;
        // Builds a dialog handler that records the maximum length of the keyboard's line edit into
        // the given int, then presses F7.
        const auto limitOf = [](int *limit) {
            return [limit](QWidget *keyboard) {
                *limit = keyboard->findChild<QLineEdit *>()->maxLength();
                key(Qt::Key_F7);
            };
        };
        // The first box selected is the test text; one turn then moves to the units box.
        dialogs(press(Qt::Key_Escape), {limitOf(&textLimit)});
        turn(1);
        dialogs(press(Qt::Key_Escape), {limitOf(&unitLimit)});
        QCOMPARE(unitLimit, 25);
        QVERIFY(textLimit >= 100); // room for a sentence put to the operator
    }

    void viewOnlyFormsChangeNothing_data()
    {
        // The index selects the same position in the elements and forms arrays below: 0 user, 1
        // flow, 2 PCA, 3 occlusion.
        QTest::addColumn<int>("type");
        QTest::newRow("user") << 0;
        QTest::newRow("flow") << 1;
        QTest::newRow("PCA") << 2;
        QTest::newRow("occlusion") << 3;
    }
    void viewOnlyFormsChangeNothing()
    {
        QFETCH(int, type);
        SequenceBench bench;
        TestSequenceEdit *editor = bench.editor();
        TestSequenceElementUserTest user;
        TestSequenceElementFlowTest flow;
        TestSequenceElementPCATest pca;
        TestSequenceElementOccTest occlusion;
        TestSequenceElement *elements[] = {&user, &flow, &pca, &occlusion};
        QWidget *forms[] = {editor->userForm(), editor->flowForm(), editor->pcaForm(),
                            editor->occlusionForm()};
        const auto open = [&](bool viewOnly) {
            switch (type) {
            case 0:
                openForm(bench, editor->userForm(), &user, viewOnly);
                break;
            case 1:
                openForm(bench, editor->flowForm(), &flow, viewOnly);
                break;
            case 2:
                openForm(bench, editor->pcaForm(), &pca, viewOnly);
                break;
            default:
                openForm(bench, editor->occlusionForm(), &occlusion, viewOnly);
                break;
            }
        };
        // The element's bytes are taken before the view-only opening, so any write by the form
        // would show as a difference.
        const QByteArray before = bytes(*elements[type]);
        open(true);
        // A view-only form disables its confirm button and clears the button's icon.
        auto *confirm = forms[type]->findChild<QPushButton *>("pushButtonConfirm");
        QVERIFY(!confirm->isEnabled());
        QVERIFY(confirm->icon().isNull());
        // Select opens no keyboard and changes no box; F4 neither writes nor leaves.
        QCOMPARE(dialogs(press(Qt::Key_Escape), {}), QStringList());
        turn(3);
        key(Qt::Key_F4);
        // In view-only mode F4 leaves the form on screen.
        QCOMPARE(bench.area.current(), forms[type]);
        QCOMPARE(bytes(*elements[type]), before);
        key(Qt::Key_F1);
        QCOMPARE(bench.area.current(), editor);

        // Opening the same form editable again enables the same button and restores its icon, so
        // the view-only state does not carry over.
        open(false);
        QVERIFY(confirm->isEnabled());
        QVERIFY(!confirm->icon().isNull());
        key(Qt::Key_F4);
        QCOMPARE(bench.area.current(), editor);
    }
};

RONDIX_TEST(TestElementForms)
#include "tst_ElementForms.moc"
